#!/usr/bin/env bash
# Runs every case of bench_animations (or those FILTER matches) as a program
# of its own, ROUNDS times over, and prints one Markdown table: a row for
# each run, with the machine's load average (1 min) just before it. Each
# case alone, so that one case's threads and memory are gone before the
# next starts; rounds one after another, so that a burst of load elsewhere
# shows as one odd row rather than a whole column. The column "fps/own"
# gives each target's frames shown a second against its own, "speed" the
# least of their ratios.
#
# Usage: bench/animations-table.sh [BENCH] [ROUNDS] [FILTER]
#   BENCH:  the benchmark program (default build/bench/bench_animations)
#   ROUNDS: runs of each case (default 2)
#   FILTER: a regular expression for the cases' names (default all)
set -u
here=$(cd "$(dirname "$0")" && pwd)
bench=$(readlink -f "${1:-$here/../build/bench/bench_animations}")
rounds=${2:-2}
filter=${3:-.}
[ -x "$bench" ] || { echo "no benchmark at $bench" >&2; exit 2; }
work=$(mktemp -d /tmp/animations-table.XXXXXX)
trap 'rm -rf "$work"' EXIT

cases=$("$bench" --benchmark_list_tests 2>/dev/null | grep -E -- "$filter" | sed 's,/iterations:1$,,')
for c in $cases; do echo "${c##*/}"; done >"$work/order"
for r in $(seq 1 "$rounds"); do
  for c in $cases; do
    load=$(cut -d' ' -f1 /proc/loadavg)
    "$bench" --benchmark_filter="^$c/" --benchmark_format=json >"$work/$r.${c##*/}.json" 2>/dev/null
    echo "$load" >"$work/$r.${c##*/}.load"
    echo "round $r: ${c##*/} done (load $load)" >&2
  done
done

python3 - "$work" <<'PY'
import glob, json, os, sys
work = sys.argv[1]
columns = [  # (heading, counter, digits)
    ("core", "core", 2), ("window", "core_window", 2), ("workers", "core_workers", 2),
    ("pool", "core_pool", 2), ("other+ended", None, 2), ("turn ms", "turn_ms", 0),
    ("choice turn ms", "choice_turn_ms", 0), ("shown", "shown", 0), ("decoded", "decoded", 0),
    ("decoded/shown", "decoded_per_shown", 2), ("kept MB", "kept_MB", 1), ("paused", "paused", 2),
    ("anims", "animations", 0), ("close ms", "close_ms", 0), ("close turn ms", "close_turn_ms", 0),
    ("speed", "speed", 2),
]


def fps(b):
    """Each target's frames shown a second over its own: "wallpaper 10.5/15.4"."""
    return ", ".join("%s %.1f/%.1f" % (k[4:], v, b.get("own_" + k, 0))
                     for k, v in sorted(b.items()) if k.startswith("fps_"))


print("| case | run | load | " + " | ".join(h for h, _, _ in columns) + " | fps/own | label |")
print("|" + "---|" * (len(columns) + 5))
with open(os.path.join(work, "order")) as f:
    order = f.read().split()
rows = []
for path in glob.glob(os.path.join(work, "*.json")):
    run, name = os.path.basename(path)[:-5].split(".", 1)
    with open(path) as f:
        try:
            b = json.load(f)["benchmarks"][0]
        except (ValueError, KeyError, IndexError):
            rows.append((order.index(name), run, "| %s | %s | | failed |" % (name, run)))
            continue
    with open(path[:-5] + ".load") as f:
        load = f.read().strip()
    cells = []
    for _, counter, digits in columns:
        value = b.get("core_other", 0) + b.get("core_ended", 0) if counter is None else b.get(counter)
        # Clock noise can leave "other+ended" a hair below zero.
        cells.append("" if value is None else "%.*f" % (digits, max(value, 0.0)))
    label = b.get("label", b.get("error_message", ""))
    rows.append((order.index(name), run,
                 "| %s | %s | %s | %s | %s | %s |" % (name, run, load, " | ".join(cells), fps(b), label)))
for _, _, row in sorted(rows):
    print(row)
PY
