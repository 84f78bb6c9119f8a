#!/usr/bin/env bash
# The windowed game's cost on a virtual display (Xvfb with Mesa's software OpenGL), pinned to two
# cores: CPU seconds per second of play and the wall time of FRAMES frames (FRAMES / 60 s when it
# keeps up). Installs Xvfb and Mesa when missing (scripts/install-deps.sh --window-bench).
set -eu
build=${1:-build}
scene=${2:-Sandbox}
frames=${FRAMES:-600}
scripts/install-deps.sh --window-bench
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -gt 2 ]; then pin=(taskset -c 0,1); fi
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" \
    python3 - "${pin[@]}" "$build/gritmarch" --scene "$scene" --frames "$frames" <<'PY'
import os, sys, time
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.execvp(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
wall = time.monotonic() - start
cpu = usage.ru_utime + usage.ru_stime
frames = int(sys.argv[sys.argv.index("--frames") + 1])
print(f"windowed {sys.argv[sys.argv.index('--scene') + 1]}: {frames} frames in {wall:.2f} s wall, "
      f"{cpu:.2f} CPU s = {cpu / wall:.2f} cores, peak RSS {usage.ru_maxrss / 1024:.0f} MB, exit {os.waitstatus_to_exitcode(status)}")
PY
