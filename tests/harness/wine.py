"""The Windows session under Wine: a private prefix with French regional settings, no
network, and Wine's own Tahoma, as the tests, the start-up measurement and the Windows
screenshots all have it.

The tests make the prefix once per run, as a template (wineboot takes seconds), and each
test works in a throw-away copy of it."""
import os
import shutil
import subprocess

from harness.processes import HarnessError

LOCALE = "fr_FR.UTF-8"
FONTS = (("/usr/share/wine/fonts/tahoma.ttf", "Tahoma"),
         ("/usr/share/wine/fonts/tahomabd.ttf", "Tahoma Bold"))
# Where Windows programs look for the browser; the template has the stand-in there.
BROWSERS = ("windows/system32/iexplore.exe", "Program Files/Internet Explorer/iexplore.exe")


def wine_env(prefix):
    """What Wine is run with. No Mono or Gecko installer is asked for (there is no network),
    and the browser stand-in, which replaces Wine's own browser program in the prefix, runs
    as the Windows program it is. Wine's menu builder, which copies Start menu entries into
    the Linux desktop's menus under HOME, is off: the prefix is its whole world."""
    return {"WINEPREFIX": prefix, "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=;iexplore.exe=n;winemenubuilder.exe=d"}


def french_env(locales):
    """The French regional settings of what Wine runs: Wine takes the user's locale from the
    environment, through the C library, which needs the locale itself; the machine need not
    have it installed, so it is built into a folder of the run's (build_locale), and so the
    ANSI code page is 1252. Only for Wine: LOCPATH would hide every other locale from the
    other programs."""
    return {"LOCPATH": locales, "LANG": LOCALE, "LC_ALL": LOCALE}


def build_locale(locales):
    os.makedirs(locales, exist_ok=True)
    subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8", os.path.join(locales, LOCALE)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def boot(prefix, env, log, **run):
    """Makes the prefix with `wineboot -i`, as on Wine's first start: its registry and its
    Windows folders, with the session's service processes started; its output goes to
    `log`. The fonts are add_fonts'. `env` is everything Wine is run with."""
    with open(log, "w") as out:
        subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL, stdout=out,
                       stderr=subprocess.STDOUT, check=True, **run)


def add_fonts(prefix, env, **run):
    """Wine's own Tahoma in the prefix's Fonts folder, registered as Windows registers a
    font it installs: Wine 10 loads from that folder only the fonts the registry names
    (Wine 8 took every file there). `env` is everything Wine is run with."""
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
    for font, name in FONTS:
        shutil.copy(font, fonts)
        subprocess.run(["wine", "reg", "add", key, "/v", f"{name} (TrueType)", "/t", "REG_SZ",
                        "/d", os.path.basename(font), "/f"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, **run)


def make_template(template, standin):
    """The template that the tests copy: the prefix in template/prefix, the locale in
    template/locale, and `standin` as "iexplore.exe", a program that appends its arguments
    to C:\\iexplore.log."""
    shutil.rmtree(template, ignore_errors=True)
    locales = os.path.join(template, "locale")
    prefix = os.path.join(template, "prefix")
    build_locale(locales)
    env = {**os.environ, **wine_env(prefix), **french_env(locales)}
    boot(prefix, env, os.path.join(template, "wineboot.log"))
    subprocess.run(["wineserver", "-w"], env=env, check=True)
    add_fonts(prefix, env)
    subprocess.run(["wineserver", "-w"], env=env, check=True)
    for browser in BROWSERS:
        shutil.copy(standin, os.path.join(prefix, "drive_c", browser))


def servers_folder(prefix):
    """Debian's wineserver keeps its sockets in a folder of the temporary folder that the
    prefix names in its file "wineserver" ("wine-" and six letters or digits), shared by
    every copy of the prefix; None where the prefix names none."""
    try:
        with open(os.path.join(prefix, "wineserver")) as f:
            name = f.read().strip()
    except OSError:
        return None
    if not (name.startswith("wine-") and len(name) == 11 and name[5:].isalnum()):
        return None
    return os.path.join(os.environ.get("TMPDIR", "/tmp"), name)


def clean_template(template):
    """The servers' folder of the template's prefix (see servers_folder), which wineserver
    leaves behind: once every session that copies the prefix is done, it goes."""
    folder = servers_folder(os.path.join(template, "prefix"))
    if folder is not None:
        shutil.rmtree(folder, ignore_errors=True)


def copy_template(template, prefix):
    """A throw-away copy of the template's prefix at `prefix`, for one session. Returns the
    environment to run Wine in it with, the French settings included."""
    if not os.path.isdir(os.path.join(template, "prefix")):
        raise HarnessError(f"no prefix in {template}: the windows.prefix test makes it")
    subprocess.run(["cp", "-a", os.path.join(template, "prefix"), prefix], check=True)
    return {**wine_env(prefix), **french_env(os.path.join(template, "locale"))}


def end_session(prefix, own_prefix=False):
    """Ends every process of the prefix's session and its server, and removes the server's
    folder. The folder that holds that one is shared by the copies of a template (see
    clean_template); a prefix of its own (own_prefix) has it to itself, and it goes too."""
    env = {**os.environ, **wine_env(prefix)}
    subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    folder = server_folder(prefix)
    if folder is not None:
        shutil.rmtree(folder, ignore_errors=True)
        if own_prefix:
            try:
                os.rmdir(os.path.dirname(folder))
            except OSError:
                pass


def server_folder(prefix):
    """The folder a prefix's wineserver works in: server-<device>-<inode> of the prefix
    folder, in its servers' folder (see servers_folder)."""
    folder = servers_folder(prefix)
    try:
        st = os.stat(prefix)
    except OSError:
        return None
    if folder is None:
        return None
    return os.path.join(folder, f"server-{st.st_dev:x}-{st.st_ino:x}")
