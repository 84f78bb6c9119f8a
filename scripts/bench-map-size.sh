#!/bin/sh
# How drawing and loading grow with the size of a level's map: Level_1's art repeated to more
# columns (or rows) by scripts/widen-map.py, in a copy of content/, played by the bot with the
# game's --bench. One line a size: the size, then renderMeanMs, renderP99Ms, loadMs and dumpHash
# (the same on every size: the play is the same).
#
#   scripts/bench-map-size.sh [build] [columns|rows] [sizes...]
#   FRAMES (1200) frames a run, RUNS (3) runs a size (the median is printed), PIN (0,1) the cores.
set -eu
build=${1:-build}
axis=${2:-columns}
[ $# -ge 2 ] && shift 2 || shift $#
sizes=${*:-280 1120 4480 17920 71680}
frames=${FRAMES:-1200}
runs=${RUNS:-3}
pin=${PIN:-0,1}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/content" "$work/content"
prefs=$(mktemp -d)
trap 'rm -rf "$work" "$prefs"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.*\"$1\": *\([^,}]*\).*/\1/p"; }

printf '%-8s %10s %10s %8s %s\n' "$axis" renderMs renderP99 loadMs dumpHash
for size in $sizes; do
    python3 "$here/scripts/widen-map.py" "$here/content/Maps/Level_1.tmx" "$work/content/Maps/Level_1.tmx" --"$axis" "$size"
    : >"$work/lines"
    i=0
    while [ "$i" -lt "$runs" ]; do
        SDL_AUDIODRIVER=dummy \
            taskset -c "$pin" "$build/gritmarch" --bench --scene Level_1 --frames "$frames" \
            --autoplay --cheat invincible --seed 1 --content-dir "$work/content" --prefs-dir "$prefs" 2>/dev/null | grep '"bench"' >>"$work/lines"
        i=$((i + 1))
    done
    render=$(field renderMeanMs <"$work/lines" | median)
    p99=$(field renderP99Ms <"$work/lines" | median)
    load=$(field loadMs <"$work/lines" | median)
    hash=$(field dumpHash <"$work/lines" | head -1)
    printf '%-8s %10s %10s %8s %s\n' "$size" "$render" "$p99" "$load" "$hash"
done
