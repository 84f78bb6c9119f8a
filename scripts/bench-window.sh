#!/usr/bin/env bash
# The windowed game's cost on a virtual display (Xvfb with Mesa's software OpenGL), pinned to two
# cores: CPU seconds per second of play and the wall time of FRAMES frames (FRAMES / 60 s when it
# keeps up), then the game's own --bench-window line (displayed frames against due ones, the gaps
# between displayed frames). Installs Xvfb and Mesa when missing (scripts/install-deps.sh --window-bench).
#   scripts/bench-window.sh [build] [scene] [game flags...]   e.g. build Level_1 --autoplay --cheat invincible
#   PIN=4,5 chooses the cores (default 0,1); FRAMES the length of the run (default 600).
set -eu
build=${1:-build}
scene=${2:-Sandbox}
shift $(( $# < 2 ? $# : 2 ))
frames=${FRAMES:-600}
scripts/install-deps.sh --window-bench
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -gt 2 ]; then pin=(taskset -c "${PIN:-0,1}"); fi
# A preference store of its own: the player's is left alone, and every run starts alike.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out.txt"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
    python3 - "$out" "${pin[@]}" "$build/gritmarch" --scene "$scene" --frames "$frames" --bench-window \
    --prefs-dir "$work/prefs" "$@" <<'PY'
import json, os, sys
import time
start = time.monotonic()
out = open(sys.argv[1], "w")
pid = os.fork()
if pid == 0:
    os.dup2(out.fileno(), 1)
    os.execvp(sys.argv[2], sys.argv[2:])
_, status, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
cpu = usage.ru_utime + usage.ru_stime
args = sys.argv[2:]
frames = int(args[args.index("--frames") + 1])
print(f"windowed {args[args.index('--scene') + 1]}: {frames} frames in {wall:.2f} s wall, "
      f"{cpu:.2f} CPU s = {cpu / wall:.2f} cores, peak RSS {usage.ru_maxrss / 1024:.0f} MB, "
      f"exit {os.waitstatus_to_exitcode(status)}")
for line in open(sys.argv[1]):
    if line.startswith('{"bench"'):
        b = json.loads(line)
        print(f"  shown {b['framesShown']} of {b['framesDue']} due, gap p50 {b['gapP50Ms']} ms, "
              f"p99 {b['gapP99Ms']} ms, max {b['gapMaxMs']} ms, {b['cpuPerSecond']} CPU s per s of play")
        print("  " + line.strip())
PY
