#!/usr/bin/env bash
# Keystroke settle time in the game window with no wallpaper and with an
# animation stretched as the wallpaper and playing: a real window under a
# private Xvfb, driven as a user drives it (xdotool), timed from key press
# to pixels by keylat. The animation (bench/animationfiles.h) is by default
# the 1000 x 500 x 8 at 40 ms, one of 25 frames a second; WALLPAPER=800x600
# picks the 800 x 600 x 40 whose frames last 50 to 80 ms.
#
# Usage: [WALLPAPER=1000x500|800x600] bench/keylat-wallpaper.sh [PROGRAM] [ROUNDS]
#   PROGRAM: the program built (default build/brillorn beside this script)
#   ROUNDS:  runs of each kind, alternated (default 5); each run types
#            a..z at 200 ms in a fresh program
# Needs: xvfb xdotool g++ pkg-config qtbase5-dev libx11-dev libxtst-dev
# libxdamage-dev, and the keylat tool's sources (KEYLAT_SRC, default
# /work/shared/tools/keylat), which it builds into its own folder.
#
# Each run: start the program with a home of its own, click Start on the
# menu; for the wallpaper, Show Advanced Options, Pictures' Open, the
# wallpaper's Add, the file's path typed into the dialog, Stretch to Fit
# Yes, Close Advanced Options, and 5 s to settle; then Strict, Start, the
# scoreboard's Off, Highlight and Lines, the pointer parked at 0,0, and
# `keylat -w GAME -t abcdefghijklmnopqrstuvwxyz -i 200`. The program's CPU
# time over the typing comes from /proc/PID/stat, split by the kind of
# thread (window, workers, pool, other) from /proc/PID/task.
# Prints each run's figures, then per kind the median and p90 of settle_ms
# and first_ms over every keystroke, and the median share of a core.
set -u
here=$(cd "$(dirname "$0")" && pwd)
prog=$(readlink -f "${1:-$here/../build/brillorn}")
rounds=${2:-5}
keylat_src=${KEYLAT_SRC:-/work/shared/tools/keylat}
wallpaper=${WALLPAPER:-1000x500}
case $wallpaper in
  1000x500 | 800x600) ;;
  *) echo "WALLPAPER is 1000x500 or 800x600, not $wallpaper" >&2; exit 2 ;;
esac
for t in Xvfb xdotool g++ pkg-config cc; do
  command -v $t >/dev/null || { echo "missing: $t" >&2; exit 2; }
done
[ -x "$prog" ] || { echo "no program at $prog" >&2; exit 2; }

work=$(mktemp -d /tmp/keylat-wallpaper.XXXXXX)
cc -O2 -o "$work/keylat" "$keylat_src/keylat.c" -lX11 -lXtst -lXdamage || exit 2
cat > "$work/writegif.cpp" <<'CPP'
#include "animationfiles.h"
#include <QFile>
int main(int, char **argv)
{
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = animationfiles::ANIMATION();
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
CPP
g++ -O2 -fPIC -std=c++17 -DANIMATION="ordinary$wallpaper" -I"$here" "$work/writegif.cpp" -o "$work/writegif" \
  $(pkg-config --cflags --libs Qt5Gui) || exit 2
gif=$work/wallpaper$wallpaper.gif
"$work/writegif" "$gif" || exit 2

# The server picks a free display itself and writes its number once it
# takes clients.
Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb=$!
prog_pid=""
trap '[ -n "$prog_pid" ] && kill $prog_pid 2>/dev/null; kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for i in $(seq 1 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$(head -1 "$work/display")

# The first visible window titled `title` of `size` (WxH), waited for.
window() {
  local title=$1 size=$2 w
  for i in $(seq 1 200); do
    for w in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
      xdotool getwindowgeometry "$w" | grep -q "Geometry: $size" && { echo "$w"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# Clicks at x,y within window w, then lets the program answer.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep "${4:-0.5}"; }

chooseWallpaper() {
  local game=$1 dialog
  click "$game" 1051 75 1 # Show Advanced Options
  click "$game" 1140 379 1 # Pictures: Open
  click "$game" 825 117 0  # Wallpaper: Add
  dialog=$(window '^Open Picture$' '[0-9]*x[0-9]*') || { echo "no file dialog" >&2; return 1; }
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 5 "$gif"
  sleep 0.3
  xdotool key Return
  sleep 2
  click "$game" 906 158 1 # Stretch to Fit: Yes
  click "$game" 934 661 5 # Close Advanced Options, and settle
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Each thread of process $1: its id, ns on a CPU so far, and name.
threads() {
  local t ns name
  for t in /proc/$1/task/*; do
    read -r ns _ <"$t/schedstat" && read -r name <"$t/comm" && echo "${t##*/} $ns $name"
  done 2>/dev/null
}

# The share of a core of each kind of thread of process $1 between the
# samples in files $2 and $3, $4 ns apart (as bench/threadcpu.h splits it).
split() {
  awk -v pid="$1" -v ns="$4" '
    FNR == NR { start[$1] = $2; next }
    { tid = $1; used = $2 - start[tid]; $1 = $2 = ""; name = substr($0, 3)
      if (tid == pid) { main = name; kind = "window" }
      else if (name == "Thread (pooled)") kind = "pool"
      else kind = "t:" name
      share[kind] += used / ns }
    END { for (k in share) {
            if (k == "t:" main || k == "t:brillorn frames") workers += share[k]
            else if (k ~ /^t:/) other += share[k]
          }
          printf "window %.2f workers %.2f pool %.2f other %.2f\n", share["window"], workers, share["pool"], other }
  ' "$2" "$3"
}

# One run: keylat's lines in $work/$kind.$round.keys, the program's share of a
# core over the typing added to $work/$kind.core.
run() {
  local kind=$1 round=$2 menu game t0 t1 c0 c1
  mkdir -p "$work/home.$kind.$round"
  HOME=$work/home.$kind.$round XDG_RUNTIME_DIR=$work "$prog" >"$work/log.$kind.$round" 2>&1 &
  prog_pid=$!
  menu=$(window '^Brillorn: English$' 700x551) || { echo "no menu" >&2; return 1; }
  sleep 1
  click "$menu" 340 217 1 # Start
  game=$(window '^Brillorn: English$' 1211x695) || { echo "no game window" >&2; return 1; }
  sleep 1
  [ "$kind" = wallpaper ] && { chooseWallpaper "$game" || return 1; }
  click "$game" 790 42  # Strict
  click "$game" 479 89  # Start
  click "$game" 63 93   # the scoreboard's Off
  click "$game" 931 71  # Highlight
  click "$game" 894 95  # Lines
  xdotool mousemove 0 0
  sleep 1
  threads $prog_pid > "$work/threads0"
  c0=$(cpu_ticks $prog_pid); t0=$(date +%s%N)
  "$work/keylat" -w "$game" -t abcdefghijklmnopqrstuvwxyz -i 200 > "$work/$kind.$round.keys"
  c1=$(cpu_ticks $prog_pid); t1=$(date +%s%N)
  threads $prog_pid > "$work/threads1"
  split $prog_pid "$work/threads0" "$work/threads1" $((t1 - t0)) > "$work/$kind.$round.split"
  kill $prog_pid; wait $prog_pid 2>/dev/null; prog_pid=""
  awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((t1 - t0)) \
    'BEGIN { printf "%.2f\n", c / hz / (ns / 1e9) }' >> "$work/$kind.core"
}

# Median and p90 (nearest rank) of column `col` of the files given.
stats() {
  local col=$1; shift
  awk -v c="$col" '$c >= 0 { print $c }' "$@" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) { print "none"; exit }
          m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.9 + 0.999)]
          printf "median %.1f ms, p90 %.1f ms (%d keystrokes)", m, p, NR }'
}

echo "wallpaper: $wallpaper stretched; load before: $(cat /proc/loadavg)"
for r in $(seq 1 "$rounds"); do
  for kind in none wallpaper; do
    run $kind $r || { echo "run $kind $r failed:" >&2; tail -5 "$work/log.$kind.$r" >&2; exit 1; }
    echo "run $r $kind: core $(tail -1 "$work/$kind.core") ($(cat "$work/$kind.$r.split")), settle $(stats 4 "$work/$kind.$r.keys"), load $(cut -d' ' -f1 /proc/loadavg)"
  done
done
for kind in none wallpaper; do
  echo "$kind: settle $(stats 4 "$work"/$kind.*.keys); first $(stats 3 "$work"/$kind.*.keys);" \
    "core median $(sort -n "$work/$kind.core" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
done
echo "load after: $(cat /proc/loadavg)"
