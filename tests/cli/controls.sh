#!/usr/bin/env bash
# The controls as a player's hands use them, through the shipped screens and level 1: a quick
# flick of the thumb runs the way it flicked, taps between two frames count in menus and as a
# jump, and a recorded tap replays as the same press.
source "$(dirname "$0")/lib/common.sh"

# A 160-unit flick right on the joystick (the base follows the finger past its range).
cat >"$tmp/flick.txt" <<'IN'
300 pointer down 300 800 1
302 pointer move 460 800 1
IN
"$game" --headless --scene Level_1 --frames 360 --prefs-dir "$tmp/prefs" --input "$tmp/flick.txt" \
  --dump "$tmp/flick.json" 2>/dev/null || fail "the flick run"
python3 - "$tmp/flick.json" <<'PY' || fail "the flick did not run the hero right"
import json, sys
h = json.load(open(sys.argv[1]))["hero"]
assert h["facing"] == 1 and h["velocity"][0] == 4 and h["x"] > -1, h
PY

# Menus: Enter, Down and Enter again, each pressed and let go between two frames: the mission
# select opens, the choice moves down to its back button, which leads back to the main menu.
cat >"$tmp/menu.txt" <<'IN'
200 key Return down
200 key Return up
300 key Down down
300 key Down up
302 key Return down
302 key Return up
IN
"$game" --headless --frames 400 --prefs-dir "$tmp/prefs" --input "$tmp/menu.txt" --dump "$tmp/menu.json" 2>/dev/null ||
  fail "the menu run"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["scene"] == "MainMenu", d["scene"]' "$tmp/menu.json" ||
  fail "a tapped key was lost in the menus"

# A jump key tapped between two frames jumps; recorded, the tap replays the same run.
cat >"$tmp/tap.txt" <<'IN'
320 key Space down
320 key Space up
IN
run() { "$game" --headless --scene Level_1 --frames 335 --seed 4 --prefs-dir "$tmp/prefs" "$@" 2>/dev/null; }
run --input "$tmp/tap.txt" --record "$tmp/rec.txt" --trace "$tmp/tap.jsonl" --dump "$tmp/a.json" || fail "the tap run"
grep -q "^320 key Space down" "$tmp/rec.txt" && grep -q "^320 key Space up" "$tmp/rec.txt" ||
  fail "the recording lacks the tap: $(cat "$tmp/rec.txt")"
run --input "$tmp/rec.txt" --dump "$tmp/b.json" || fail "the replay"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "the replayed tap plays differently"
python3 - "$tmp/tap.jsonl" <<'PY' || fail "the tapped jump key did not jump"
import json, sys
frames = {d["frame"]: d["hero"] for d in map(json.loads, open(sys.argv[1]))}
assert frames[319]["state"] == "Ground", frames[319]
assert frames[321]["state"] == "Jump" and frames[321]["velocity"][1] > 5, frames[321]
PY
echo "controls ok"
