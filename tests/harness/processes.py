"""The harness's own processes: each is tied to the one that starts it (the kernel ends it
when that one ends, even by SIGKILL), stopped with SIGTERM and waited for."""
import ctypes
import signal
import subprocess
import time

_libc = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


class HarnessError(RuntimeError):
    """A part of the harness that failed: says nothing of the program under test."""


def tie_to_parent():
    # Run in the child before it starts its program: the kernel sends it SIGTERM when its
    # parent ends, so that no server outlives a test or a run.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def spawn(command, log, env, stdin=subprocess.DEVNULL, tied=True, cwd=None):
    """Starts `command` in the background with its output into the file `log`."""
    with open(log, "w") as out:
        return subprocess.Popen(command, env=env, stdin=stdin, stdout=out,
                                stderr=subprocess.STDOUT, cwd=cwd,
                                preexec_fn=tie_to_parent if tied else None)


def stop(process):
    """Ends a process and waits for it to be gone: a server still going away could take the
    socket of the next one, numbered the same, with it."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for(ready, process, seconds, what, log=None):
    """Waits until ready() is true; fails if `process` ends first or the time runs out."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise HarnessError(f"{what} did not start (exit code {process.returncode})"
                               + logged(log))
        if ready():
            return
        time.sleep(0.05)
    raise HarnessError(f"{what} was not ready within {seconds} s" + logged(log))


def logged(log):
    if log is None:
        return ""
    try:
        with open(log, errors="replace") as f:
            return "\n" + f.read()
    except OSError:
        return ""
