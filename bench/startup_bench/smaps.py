"""Where each program's memory is at the end of its start, mapping by mapping: the memory
maps that `bench/startup --smaps DIR` keeps of every measured start, summed by what each
mapping holds (a file, the heap, anonymous memory), the median of the rounds for each
program, and Vavavad less the floor, largest first.

    python3 bench/startup_bench/smaps.py DIR [--desktop KIND] [--all]

Resident sizes (Rss) are what the peak memory of bench/startup counts. Of them, the
private dirty pages are those the process wrote (the heap, a relocated page of a file),
which cannot be read again from a file; a file's pages count as dirty too while the file
itself has not yet been written back to the disk (a program just built).
"""
import argparse
import collections
import glob
import os
import re
import statistics

FIELDS = ("Rss", "Private_Dirty", "Anonymous")
HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")


def mappings(path):
    """{what the mapping holds: {field: KiB}} of one smaps file, summed over the mappings
    of one file (its sections) or of one kind of anonymous memory."""
    totals = collections.defaultdict(lambda: dict.fromkeys(FIELDS, 0))
    name = None
    with open(path) as f:
        for line in f:
            if HEADER.match(line):
                parts = line.split(None, 5)
                name = parts[5].strip() if len(parts) > 5 else "[anonymous]"
                name = re.sub(r" \(deleted\)$", "", name)
                totals[name]  # a mapping with nothing resident is still listed
            else:
                field, _, value = line.partition(":")
                if field in FIELDS:
                    totals[name][field] += int(value.split()[0])
    return totals


def peak_kib(path):
    with open(path + ".status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def medians(files):
    """{mapping: {field: median KiB}} over the rounds, a mapping missing in a round counted
    as 0 there; the median of the rounds' totals ({field: KiB}); and the median VmHWM."""
    rounds = [mappings(f) for f in files]
    names = set().union(*rounds)
    result = {name: {field: statistics.median(r[name][field] if name in r else 0
                                              for r in rounds) for field in FIELDS}
              for name in names}
    totals = {field: statistics.median(sum(m[field] for m in r.values()) for r in rounds)
              for field in FIELDS}
    return result, totals, statistics.median(peak_kib(f) for f in files)


def compare(folder, kind, everything):
    runs = {}
    for program in ("floor", "Vavavad"):
        files = sorted(glob.glob(os.path.join(folder, f"{kind}-{program}-*.smaps")))
        if not files:
            return False
        runs[program] = medians(files) + (len(files),)
    (floor, floor_total, floor_peak, n), (app, app_total, app_peak, _) = (runs["floor"],
                                                                          runs["Vavavad"])
    print(f"\n{kind}: median of {n} rounds, MiB resident (of them private dirty), "
          f"Vavavad - floor")
    print(f"{'':60}{'floor':>14}{'Vavavad':>14}{'difference':>16}")
    names = set(floor) | set(app)
    zero = dict.fromkeys(FIELDS, 0)
    rows = []
    for name in names:
        f, a = floor.get(name, zero), app.get(name, zero)
        rows.append((a["Rss"] - f["Rss"], a["Private_Dirty"] - f["Private_Dirty"], name, f, a))
    rows.sort(key=lambda row: -abs(row[0]))
    shown = rows if everything else [row for row in rows if abs(row[0]) >= 64 or
                                      abs(row[1]) >= 64]
    mib = lambda kib: kib / 1024  # noqa: E731
    for rss, dirty, name, f, a in shown:
        label = name if len(name) <= 58 else "..." + name[-55:]
        print(f"{label:60}{mib(f['Rss']):7.2f} ({mib(f['Private_Dirty']):4.1f})"
              f"{mib(a['Rss']):7.2f} ({mib(a['Private_Dirty']):4.1f})"
              f"{mib(rss):+9.2f} ({mib(dirty):+5.2f})")
    rest = [row for row in rows if row not in shown]
    if rest:
        print(f"{f'{len(rest)} other mappings, each under 64 KiB apart':60}{'':28}"
              f"{mib(sum(r[0] for r in rest)):+9.2f} ({mib(sum(r[1] for r in rest)):+5.2f})")
    print(f"{'all mappings (median of the rounds)':60}{mib(floor_total['Rss']):7.2f} "
          f"({mib(floor_total['Private_Dirty']):4.1f}){mib(app_total['Rss']):7.2f} "
          f"({mib(app_total['Private_Dirty']):4.1f})"
          f"{mib(app_total['Rss'] - floor_total['Rss']):+9.2f}")
    print(f"{'peak so far (VmHWM)':60}{mib(floor_peak):14.2f}{mib(app_peak):14.2f}"
          f"{mib(app_peak - floor_peak):+9.2f}")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--desktop", action="append",
                        help="only this desktop (default: every one found)")
    parser.add_argument("--all", action="store_true",
                        help="every mapping, not only those 64 KiB or more apart")
    args = parser.parse_args()
    kinds = args.desktop or sorted({os.path.basename(f).split("-")[0] for f in
                                    glob.glob(os.path.join(args.folder, "*.smaps"))})
    if not any([compare(args.folder, kind, args.all) for kind in kinds]):
        raise SystemExit(f"no memory maps of both programs in {args.folder}")


if __name__ == "__main__":
    main()
