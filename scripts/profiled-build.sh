#!/usr/bin/env bash
# `make profiled`: the game built with profile feedback, as it is installed and benchmarked.
#
# A frame's simulation is a few hundred small functions run once each, right after a frame of
# drawing has pushed them out of the processor's caches: much of its time goes on fetching code.
# Built once with counters, played through, and built again with what the counters saw, GCC
# puts the code a frame runs side by side and moves the code it never runs out of the way.
#
# usage: profiled-build.sh OUT_DIR [JOBS]
#   OUT_DIR/profile-gen   the build with counters (the game's program only)
#   OUT_DIR/profile-data  what the training run counted
#   OUT_DIR               the Release build made with it: the game's program and the desktop icons
# The training run: each level played through by the bot, the Sandbox and the stress scene by a
# scripted player and the main menu, all headless and drawn off screen as --bench draws.
set -eu
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
gen=$out/profile-gen
data=$out/profile-data
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B "$gen" -DCMAKE_BUILD_TYPE=Release -DGRITMARCH_PROFILE=generate -DGRITMARCH_PROFILE_DIR="$data" >/dev/null
cmake --build "$gen" -j "$jobs" --target gritmarch

play=$(mktemp -d)
trap 'rm -rf "$play"' EXIT
python3 scripts/scripted-player.py 3600 >"$play/input.txt"
train() {
    echo "training: $*"
    "$gen/gritmarch" --bench --prefs-dir "$play/prefs" --seed 5 "$@" >/dev/null 2>&1
}
train_all() {
    rm -rf "$data"
    for level in content/Scenes/Level_*.json; do
        [ -e "$level" ] && train --scene "$(basename "$level" .json)" --frames 3600 --autoplay --cheat invincible
    done
    train --scene Sandbox --frames 3600 --input "$play/input.txt"
    train --scene BenchCrowd --frames 1800 --input "$play/input.txt"
    train --scene MainMenu --frames 600
}

# The training plays the same game every time (seeded, scripted): a program with counters that
# has not changed since the last training would count the same again. New counters: every object
# of the game's code is built again with them.
stamp=$out/profile-data.stamp
trained=$(sha256sum "$gen/gritmarch" | cut -d' ' -f1)
if [ "$trained" != "$(cat "$stamp" 2>/dev/null)" ]; then
    rm -f "$stamp"
    train_all
    find "$out/CMakeFiles/engine.dir" "$out/CMakeFiles/game.dir" -name '*.o' -delete 2>/dev/null || true
    echo "$trained" >"$stamp"
fi

cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DGRITMARCH_PROFILE=use -DGRITMARCH_PROFILE_DIR="$data" >/dev/null
cmake --build "$out" -j "$jobs" --target gritmarch icons
echo "profiled build: $out/gritmarch"
