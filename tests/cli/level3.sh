#!/usr/bin/env bash
# Level 3 from end to end: from a store with levels 1 and 2 cleared, the mission select's tile 3
# opens the fortress staircase; the bot (with the invincibility cheat) plays it to its clear panel
# within 8 game minutes; the panel has no next-level button, the score is stored as the level's
# best, and back on the mission select tile 4 still says the level is coming soon.
# Then the whole game from a fresh store: splash, menu, mission select, and missions 1, 2 and 3
# in turn through each clear panel's next-level button, ending on level 3's clear panel with three
# stored scores.
source "$(dirname "$0")/lib/common.sh"

mask=$((0x5A3))  # the store keeps each score xor this
mkdir -p "$tmp/prefs"
cat >"$tmp/prefs/prefs.json" <<JSON
{"ints": {"LV_1_SCORE": $((12000 ^ mask)), "LV_2_SCORE": $((9000 ^ mask))}, "strings": {"version": "2021_11_4"}}
JSON
{
  echo "20 click ButtonPlay"
  echo "40 click Mission_3"
  # Back on the mission select after the clear panel: the tile past the last level.
  for f in $(seq 6000 200 28000); do echo "$f click Mission_4"; done
} >"$tmp/menus.txt"
"$game" --headless --prefs-dir "$tmp/prefs" --autoplay --cheat invincible --frames 28800 --input "$tmp/menus.txt" \
  --trace "$tmp/run.jsonl" --trace-every 30 2>"$tmp/err" || fail "the level run failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/run.jsonl" <<'PY' || fail "level 3 was not played to its end"
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
level = [f for f in frames if f["scene"] == "Level_3"]
assert level, "never reached Level_3"
cleared = [f for f in level if f["panels"]["clear"]]
assert cleared, "no clear panel; last state: %s" % {k: level[-1].get(k) for k in ("hero", "gameState", "score", "boss")}
first = cleared[0]
assert first["frame"] <= 8 * 60 * 60, first["frame"]
assert first["gameState"] == "End", first["gameState"]
# The fortress removes itself as the panel opens; before that it was down.
assert any((f.get("boss") or {}).get("state") == "Death" for f in level), "the fortress never fell"
assert first["score"] > 0 and first["levelScores"][2] == first["score"], (first["levelScores"], first["score"])
assert first["levelScores"][:2] == [12000, 9000], first["levelScores"]
# The last level's clear panel offers the menu and a replay, not a next level.
assert "ButtonContinue" not in cleared[-1]["ui"], cleared[-1]["ui"]
after = [f for f in frames if f["frame"] > first["frame"] and f["scene"] == "Mission"]
assert after, "never back on the mission select"
notices = {f["toast"] for f in after if f["toast"]}
assert notices == {"Level Comming Soon"}, notices
print("cleared at frame %d with %d points" % (first["frame"], first["score"]))
PY

# The whole game: whichever clear panel is showing, its next-level button is clicked.
{
  echo "60 click ButtonPlay"
  echo "140 click Mission_1"
  for f in $(seq 400 30 60000); do echo "$f click ButtonContinue"; done
} >"$tmp/game.txt"
"$game" --headless --prefs-dir "$tmp/prefs-game" --autoplay --cheat invincible --frames 60000 --input "$tmp/game.txt" \
  --trace "$tmp/game.jsonl" --trace-every 30 2>"$tmp/err" || fail "the whole-game run failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/game.jsonl" <<'PY'
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
scenes = []
for f in frames:
    if not scenes or scenes[-1] != f["scene"]: scenes.append(f["scene"])
played = [s for s in scenes if s.startswith("Level_")]
assert played == ["Level_1", "Level_2", "Level_3"], scenes
assert scenes[0] in ("Splash", "MainMenu") and "Mission" in scenes[:3], scenes
last = [f for f in frames if f["scene"] == "Level_3" and f["panels"]["clear"]]
assert last, "no clear panel on level 3"
scores = last[0]["levelScores"][:3]
assert all(s > 0 for s in scores), scores
print("the whole game played to level 3's clear panel; scores %s" % scores)
PY
[ $? -eq 0 ] || fail "the whole game was not played through"
echo "level 3 ok"
