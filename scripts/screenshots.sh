#!/usr/bin/env bash
# Screenshots of what a player sees, for the store page and for looking at changes: the menu, the
# mission select, level 1's start, the river, the turrets, the boss fight and the clear panel;
# level 2's start, the middle of its climb and its boss fight; level 3's start, a climb, a flame
# corridor and the fortress fight. The bot plays each level once to find the moments, then again
# (the same run: same seed, same input) to take the pictures.
set -euo pipefail
build_dir="${1:-build}"
out="$build_dir/screenshots"
game="$build_dir/gritmarch"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '60 click ButtonPlay\n140 click Mission_1\n' >"$work/menus.txt"
run() { "$game" --headless --prefs-dir "$work/prefs-$1" --autoplay --cheat invincible --frames 14000 \
          --input "$work/menus.txt" "${@:2}" 2>/dev/null; }
run find --trace "$work/run.jsonl"
shots=$(python3 - "$work/run.jsonl" "$out" <<'PY'
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
out = sys.argv[2]
def first(test, after=0):
    for f in frames:
        if f["frame"] >= after and test(f): return f["frame"]
    raise SystemExit("no frame for a screenshot")
hero_x = lambda f, x: f["scene"] == "Level_1" and f.get("hero") and f["hero"]["x"] > x and not f["panels"]["ready"]
start = first(lambda f: f["scene"] == "Level_1" and f.get("gameState") == "Playing") + 40
picks = {
    "menu": 50, "mission": 130, "level-start": start,
    "river": first(lambda f: hero_x(f, 64)),
    "turrets": first(lambda f: hero_x(f, 110)),
    "boss": first(lambda f: f["scene"] == "Level_1" and (f.get("boss") or {}).get("begun")) + 90,
    "clear": first(lambda f: f["scene"] == "Level_1" and f["panels"]["clear"]) + 60,
}
print(" ".join("--screenshot %d:%s/%s.png" % (n, out, name) for name, n in picks.items()))
PY
)
# shellcheck disable=SC2086
run take $shots

climb() { "$game" --headless --scene Level_2 --prefs-dir "$work/prefs2-$1" --autoplay --cheat invincible --frames 9000 \
            "${@:2}" 2>/dev/null; }
climb find --trace "$work/climb.jsonl"
shots=$(python3 - "$work/climb.jsonl" "$out" <<'PY'
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
out = sys.argv[2]
def first(test):
    for f in frames:
        if test(f): return f["frame"]
    raise SystemExit("no frame for a level 2 screenshot")
playing = lambda f: f.get("gameState") == "Playing" and not f["panels"]["ready"]
picks = {
    "level2-start": first(playing) + 40,
    "level2-middle": first(lambda f: playing(f) and f["camera"]["y"] > 44),
    "level2-boss": first(lambda f: (f.get("boss") or {}).get("begun")) + 150,
}
print(" ".join("--screenshot %d:%s/%s.png" % (n, out, name) for name, n in picks.items()))
PY
)
# shellcheck disable=SC2086
climb take $shots

# Level 3, from a store with levels 1 and 2 cleared, the same way: a run to find, a run to take.
mkdir -p "$work/prefs3"
printf '{"ints": {"LV_1_SCORE": %d, "LV_2_SCORE": %d}, "strings": {"version": "2021_11_4"}}\n' \
  $((12000 ^ 0x5A3)) $((9000 ^ 0x5A3)) >"$work/prefs3/prefs.json"
printf '60 click ButtonPlay\n140 click Mission_3\n' >"$work/menus3.txt"
run3() { rm -rf "$work/prefs3-$1"; cp -r "$work/prefs3" "$work/prefs3-$1"
         "$game" --headless --prefs-dir "$work/prefs3-$1" --autoplay --cheat invincible --frames 9000 \
           --input "$work/menus3.txt" "${@:2}" 2>/dev/null; }
run3 find --trace "$work/run3.jsonl"
shots3=$(python3 - "$work/run3.jsonl" "$out" <<'PY'
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
out = sys.argv[2]
def first(test):
    for f in frames:
        if test(f): return f["frame"]
    raise SystemExit("no frame for a level 3 screenshot")
hero_x = lambda f, x: f["scene"] == "Level_3" and f.get("hero") and f["hero"]["x"] > x and not f["panels"]["ready"]
picks = {
    "level3-start": first(lambda f: f["scene"] == "Level_3" and f.get("gameState") == "Playing") + 40,
    "level3-climb": first(lambda f: hero_x(f, 65)),
    "level3-flames": first(lambda f: hero_x(f, 76)),
    "level3-fortress": first(lambda f: f["scene"] == "Level_3" and (f.get("boss") or {}).get("begun")) + 200,
}
print(" ".join("--screenshot %d:%s/%s.png" % (n, out, name) for name, n in picks.items()))
PY
)
# shellcheck disable=SC2086
run3 take $shots3
ls "$out"/*.png
