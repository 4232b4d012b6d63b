"""One start of a program, timed: under /usr/bin/time (for its peak memory), watched on X
or through its Wayland log, its processor time read from the kernel at the map; and the
rounds of starts on one desktop."""
import os
import select
import signal
import subprocess
import sys
import time

from harness.processes import tie_to_parent
from startup_bench.wayland import ProtocolLog
from startup_bench.xwatch import Display

def peak_rss_kib(report):
    for line in report.splitlines():
        if "Maximum resident set size" in line:
            return int(line.rsplit(":", 1)[1])
    raise RuntimeError("no peak memory in /usr/bin/time's report:\n" + report)


def child_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            children = f.read().split()
    except OSError:
        return None
    return int(children[0]) if children else None


def program_process(timer, program):
    """The process running `program`, which /usr/bin/time started: the one process whose
    processor time is read, and whose peak memory time reports. It is time's child, which
    exec'd the program: on Linux directly; under Wine through the `wine` shell script and
    Wine's loader (wine64), each exec'ing the next in the same process, which then runs the
    .exe. That is checked by the process's name, which the kernel takes from the file
    exec'd and Wine then sets to the .exe's (15 characters kept): any other process here
    (a launcher left in between, such as Wine's start.exe for console programs) would be
    measured in the program's place."""
    pid = child_of(timer.pid)
    if pid is None:
        return None
    try:
        with open(f"/proc/{pid}/comm") as f:
            name = f.read().rstrip("\n")
    except OSError:
        return None
    if name != os.path.basename(program)[:15]:
        raise RuntimeError(f"the process that /usr/bin/time started runs {name}, "
                           f"not {os.path.basename(program)}")
    return pid


def cpu_ms(pid):
    """The processor time the process has had so far, all its threads together (those that
    have ended included), in ms: the kernel's processor clock of that process, in
    nanoseconds, far finer than the clock ticks of /proc/PID/stat. (The clock's id is the
    one clock_getcpuclockid gives: the complement of the pid, shifted by 3, with 2 for the
    scheduler's count of the whole process.)"""
    if pid is None:
        return None
    try:
        return time.clock_gettime_ns(((~pid) << 3) | 2) / 1e6
    except OSError:
        return None


def start_timed(program, launcher, env, report, **pipes):
    return subprocess.Popen(["/usr/bin/time", "-v", "-o", report, *launcher, program], env=env,
                            cwd=env["HOME"], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, preexec_fn=tie_to_parent,
                            **pipes)


def end_timed(timer, program, smaps=None):
    """Ends the program that /usr/bin/time started, and waits for time's report. With
    `smaps`, a file name, the program's memory map is copied there first (/proc/PID/smaps,
    and its status beside it, with the peak so far): each mapping's resident size at the
    same moment of each program's start, the settling time after its first frame."""
    program_pid = child_of(timer.pid)
    if program_pid is None:
        raise RuntimeError(f"cannot find the process of {program}")
    if smaps is not None:
        for part, name in (("smaps", smaps), ("status", smaps + ".status")):
            with open(f"/proc/{program_pid}/{part}") as source, open(name, "w") as kept:
                kept.write(source.read())
    os.kill(program_pid, signal.SIGTERM)
    timer.wait(timeout=30)


def kill_timed(timer):
    if timer.poll() is None:
        pid = child_of(timer.pid)
        if pid is not None:
            os.kill(pid, signal.SIGKILL)
        timer.wait()


def run_on_x(x, program, launcher, env, report, settle, smaps=None):
    """One start on an X desktop: (ms to mapped, ms to first frame, processor ms at the map)."""
    x.drain()
    start = time.monotonic_ns()
    timer = start_timed(program, launcher, env, report, stderr=subprocess.DEVNULL)
    mapped_at = drawn_at = cpu = None
    deadline = time.monotonic() + 30
    try:
        while drawn_at is None:
            if timer.poll() is not None:
                raise RuntimeError(f"{program} ended before showing its window")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{program} showed no window, or drew nothing, in 30 s")
            mapped, drawn = x.wait(0.5)
            if drawn:
                drawn_at = drawn[0]
            for stamp, window in mapped:
                window = x.program_window(window) if mapped_at is None else None
                if window is not None:
                    mapped_at = stamp
                    # Read at once: the program goes on working (painting) meanwhile.
                    cpu = cpu_ms(program_process(timer, program))
                    x.watch(window)
                    # Drawings are reported from the watch on: one made between the map and
                    # now would never be (the floor, which draws nothing after its first
                    # frame, did so under openbox in some starts), so the window is read
                    # once here.
                    if drawn_at is None and x.shows_a_frame(window):
                        drawn_at = time.monotonic_ns()
        x.unwatch()
        # Time to settle after the first paint, so that the peak includes it.
        until = time.monotonic() + settle / 1000
        while time.monotonic() < until:
            x.wait(until - time.monotonic())
        end_timed(timer, program, smaps)
    finally:
        x.unwatch()
        kill_timed(timer)
    return (mapped_at - start) / 1e6, (drawn_at - start) / 1e6, cpu


def run_on_wayland(program, env, report, settle, smaps=None):
    """One start on Wayland: (ms to mapped, ms to first frame, processor ms at the map)."""
    start = time.clock_gettime_ns(time.CLOCK_REALTIME)
    timer = start_timed(program, (), env, report, stderr=subprocess.PIPE)
    log = ProtocolLog(start)
    cpu = None
    fd = timer.stderr.fileno()
    deadline = time.monotonic() + 30

    def read(seconds):
        # Reads the log as it comes, so that the program never waits on a full pipe.
        if not select.select([fd], [], [], max(seconds, 0))[0]:
            return True
        data = os.read(fd, 1 << 16)
        if log.feed(data):
            nonlocal cpu
            cpu = cpu_ms(program_process(timer, program))
        return bool(data)

    try:
        while log.drawn is None:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{program} showed no window, or drew nothing, in 30 s")
            if not read(0.5):
                raise RuntimeError(f"{program} ended before showing its window")
        until = time.monotonic() + settle / 1000
        while time.monotonic() < until and read(until - time.monotonic()):
            pass
        end_timed(timer, program, smaps)
    finally:
        kill_timed(timer)
        timer.stderr.close()
    return log.mapped, log.drawn, cpu


def measure(desktop, programs, runs, settle, smaps=None):
    """The rounds on one desktop: {program name: [(mapped, frame, processor, MiB)]}. With
    `smaps`, a folder, each measured start's memory map is kept there, as
    <desktop>-<program>-<round>.smaps."""
    env = desktop.program_env()
    report = os.path.join(desktop.work, "time.txt")
    x = None if desktop.wayland else Display(desktop.display)

    def once(program, kept=None):
        if x is None:
            row = run_on_wayland(program, env, report, settle, kept)
        else:
            row = run_on_x(x, program, desktop.launcher, env, report, settle, kept)
        if row[2] is None:
            raise RuntimeError(f"cannot read the processor time of {program}")
        with open(report) as f:
            return row + (peak_rss_kib(f.read()) / 1024,)

    results = {name: [] for name in programs}
    for program in programs.values():
        once(program)
    desktop.settle()
    for i in range(runs):
        # Alternated, and each goes first half of the time, so that a slow spell of the
        # machine falls on both alike.
        order = list(programs) if i % 2 == 0 else list(reversed(programs))
        for name in order:
            kept = None if smaps is None else os.path.join(
                smaps, f"{desktop.kind}-{name}-{i + 1:02}.smaps")
            row = once(programs[name], kept)
            results[name].append(row)
            print(f"  {desktop.kind:7} run {i + 1:2} {name:8} mapped {row[0]:6.1f} ms, first "
                  f"frame {row[1]:6.1f} ms, {row[2]:6.1f} processor ms, {row[3]:5.1f} MiB",
                  file=sys.stderr)
    return results
