"""What a person reads: each desktop's table, the state of the machine meanwhile, and the
summary of all desktops."""
import operator
import statistics


def report(kind, results, runs, loads):
    """Prints one desktop's table; returns its per-round figures for the summary."""
    columns = ("ms to mapped", "ms to 1st frame", "processor ms", "peak RSS MiB")
    print(f"\n{kind}: {runs} rounds, each starting both programs (in turn first); medians.")
    print(f"Load average {loads[0]} before the rounds, {loads[1]} after; steal (time the "
          f"hypervisor gave elsewhere) {loads[2]:.1f}% of the processors' time.")
    print(f"{'':9}" + "".join(f"{c:>16}{'(min - max)':>17}" for c in columns))
    medians = {}
    for name, rows in results.items():
        medians[name] = [statistics.median(column) for column in zip(*rows)]
        line = f"{name:9}"
        for median, column in zip(medians[name], zip(*rows)):
            line += f"{median:16.1f}{f'({min(column):.1f} - {max(column):.1f})':>17}"
        print(line)

    # Each round starts the two programs back to back, so the round's own ratio cancels most
    # of what a busy machine does to both; the median of those ratios is the figure to read.
    # The ratio of the two medians is shown beside it: on a quiet machine the two agree.
    def paired(column, compare):
        return statistics.median(compare(a[column], f[column])
                                 for a, f in zip(results["Vavavad"], results["floor"]))

    floor, app = medians["floor"], medians["Vavavad"]
    ratio, difference = operator.truediv, operator.sub
    figures = (paired(0, ratio), paired(1, ratio), paired(3, difference), paired(2, ratio))
    print(f"{'':38}{'per round':>10}{'of medians':>12}")
    print(f"{'time to mapped, Vavavad / floor':38}{figures[0]:10.2f}{app[0] / floor[0]:12.2f}"
          "   goal: at most 1.10")
    print(f"{'time to first frame, Vavavad / floor':38}{figures[1]:10.2f}"
          f"{app[1] / floor[1]:12.2f}   goal: at most 1.20")
    print(f"{'peak memory, Vavavad - floor (MiB)':38}{figures[2]:+10.1f}"
          f"{app[3] - floor[3]:+12.1f}   goal: at most +4")
    print(f"{'processor ms to mapped, Vavavad / floor':38}{figures[3]:10.2f}"
          f"{app[2] / floor[2]:12.2f}")
    return figures


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def processor_times():
    """The machine's processor time so far, all processors, and the share of it that the
    hypervisor gave to other machines (steal), in clock ticks: on a virtual machine a run
    can be slowed by work that no load average shows."""
    with open("/proc/stat") as f:
        ticks = [int(n) for n in f.readline().split()[1:9]]
    return sum(ticks), ticks[7]


def summary(figures, runs, seconds):
    """The desktops side by side: Vavavad against the floor, per round."""
    print(f"\nVavavad against the floor, median of the rounds' own figures "
          f"({runs} rounds a desktop, {seconds:.0f} s in all):")
    print(f"{'':9}{'mapped':>9}{'1st frame':>11}{'memory':>10}{'processor':>11}")
    for kind, row in figures.items():
        print(f"{kind:9}{row[0]:9.2f}{row[1]:11.2f}{row[2]:+10.1f}{row[3]:11.2f}")
    print(f"{'goal':9}{'<= 1.10':>9}{'<= 1.20':>11}{'<= +4':>10}")
