"""The Wine session's watchdog: waits for SIGTERM, which the kernel sends it when
bench/startup ends (it is started tied to the script), then ends the Wine session and its
server, whose process id it is given.

    python3 wine_watchdog.py SERVER_PID

It is a process of its own, in the session's environment (WINEPREFIX names the session),
so that it can still do this once the script is gone."""
import os
import signal
import subprocess
import sys


def main():
    server = int(sys.argv[1])
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
    signal.sigwait({signal.SIGTERM})
    try:
        subprocess.run(["wineserver", "-k"], timeout=20)
    finally:
        try:
            os.kill(server, signal.SIGKILL)
        except OSError:
            pass


if __name__ == "__main__":
    main()
