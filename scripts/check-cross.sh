#!/usr/bin/env bash
# Replays that play the same on every machine: runs recorded by this machine's game (NATIVE build)
# are replayed by the game built for another machine (CROSS build, run through its emulator), and
# the final dumps must be byte for byte the same. Three runs:
#  - the Sandbox's scripted route (the benchmarks' scripted player: running right, jumping, aiming);
#  - level 1 played by the bot with the hero invincible, recorded, then replayed without the bot;
#  - level 1 played by the person model (no cheat), recorded, then replayed without it.
# The bot runs are also played live by the other machine's bot, which must choose the same presses.
# On a difference it names the first frame and the first value of the dump that differ.
# usage: scripts/check-cross.sh NATIVE_BUILD CROSS_BUILD   (env: CROSS_FRAMES, default 2400)
set -euo pipefail
native=$1
cross=$2
frames=${CROSS_FRAMES:-2400}
# Above 2^32, so that a seed read through a 32-bit long would show.
seed=5000000011
emulator=$(cat "$cross/emulator.txt" 2>/dev/null || true)
[ -n "$emulator" ] || { echo "check-cross: $cross/emulator.txt is missing: not a cross build" >&2; exit 2; }
out=$cross/cross-replays
rm -rf "$out" && mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
python3 scripts/scripted-player.py "$frames" >"$out/route.txt"

here() { "$native/gritmarch" --headless --frames "$frames" --seed "$seed" "$@" 2>/dev/null; }
# shellcheck disable=SC2086  # the emulator is a line of words
there() { $emulator "$cross/gritmarch" --headless --frames "$frames" --seed "$seed" "$@" 2>/dev/null; }

# first_difference A.jsonl B.jsonl: the first frame of two traces that differ, and the first value.
first_difference() {
  python3 - "$1" "$2" <<'PY'
import json, sys
def flat(v, path=""):
    if isinstance(v, dict):
        for k in v: yield from flat(v[k], f"{path}.{k}" if path else k)
    elif isinstance(v, list):
        for i, x in enumerate(v): yield from flat(x, f"{path}[{i}]")
    else:
        yield path, v
for a, b in zip(open(sys.argv[1]), open(sys.argv[2])):
    if a != b:
        fa, fb = dict(flat(json.loads(a))), dict(flat(json.loads(b)))
        key = next((k for k in fa if fa.get(k) != fb.get(k)), next((k for k in fb if k not in fa), "?"))
        print(f"first at frame {json.loads(a).get('frame')}: {key} = {fa.get(key)!r} here, {fb.get(key)!r} there")
        break
else:
    print("the traces agree frame by frame; only the final dumps differ")
PY
}

failed=0
# compare NAME ARGS...: replays $out/NAME.rec (or plays ARGS live) on both machines, dumps compared.
compare() {
  local name=$1; shift
  here "$@" --dump "$out/$name.here.json" || { echo "FAIL $name: the run here failed"; failed=1; return; }
  there "$@" --dump "$out/$name.there.json" || { echo "FAIL $name: the run there failed"; failed=1; return; }
  if cmp -s "$out/$name.here.json" "$out/$name.there.json"; then
    echo "same  $name: dump $(wc -c <"$out/$name.here.json") bytes"
    return
  fi
  here "$@" --trace "$out/$name.here.jsonl" >/dev/null || true
  there "$@" --trace "$out/$name.there.jsonl" >/dev/null || true
  echo "FAIL $name: the dumps differ, $(first_difference "$out/$name.here.jsonl" "$out/$name.there.jsonl")"
  failed=1
}

# record NAME ARGS...: a run of this machine's game, its input written to $out/NAME.rec.
record() {
  local name=$1; shift
  here "$@" --prefs-dir "$out/prefs-rec-$name" --record "$out/$name.rec" >/dev/null ||
    { echo "FAIL $name: the recording run failed"; failed=1; }
}

record sandbox --scene Sandbox --input "$out/route.txt"
record level1-bot --scene Level_1 --autoplay --cheat invincible
record level1-person --scene Level_1 --autoplay-player
compare sandbox --scene Sandbox --input "$out/sandbox.rec" --prefs-dir "$out/prefs-sandbox"
compare level1-bot --scene Level_1 --input "$out/level1-bot.rec" --cheat invincible --prefs-dir "$out/prefs-bot"
compare level1-person --scene Level_1 --input "$out/level1-person.rec" --prefs-dir "$out/prefs-person"
compare level1-bot-live --scene Level_1 --autoplay --cheat invincible --prefs-dir "$out/prefs-bot-live"
exit $failed
