#!/usr/bin/env bash
# Level 2 from end to end: from a store where level 1 is cleared, the mission select's tile 2
# leads to the waterfall climb; the bot (with the invincibility cheat) climbs it to its clear
# panel within 8 game minutes, the score is stored as the level's best and back on the mission
# select tile 3 is open. The bot and the person model replay the same run from the same seed.
source "$(dirname "$0")/lib/common.sh"

mkdir -p "$tmp/prefs"
# Level 1's best of 5000, stored as the game stores it (under its mask).
python3 -c 'import json; json.dump({"ints": {"LV_1_SCORE": 5000 ^ 0x5A3}, "strings": {"version": "2021_11_4"}}, open("'"$tmp"'/prefs/prefs.json", "w"))'
cat >"$tmp/menus.txt" <<'IN'
20 click ButtonPlay
40 click Mission_2
IN
"$game" --headless --prefs-dir "$tmp/prefs" --autoplay --cheat invincible --frames 28800 --input "$tmp/menus.txt" \
  --trace "$tmp/run.jsonl" --trace-every 30 --dump "$tmp/end.json" 2>"$tmp/err" || fail "the level run failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/run.jsonl" "$tmp/end.json" <<'PY' || fail "level 2 was not played to its end"
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
end = json.load(open(sys.argv[2]))
level = [f for f in frames if f["scene"] == "Level_2"]
assert level, "never reached Level_2: scenes %s" % sorted({f["scene"] for f in frames})
assert level[0]["currLevel"] == 2, level[0]["currLevel"]
cleared = [f for f in level if f["panels"]["clear"]]
assert cleared, "no clear panel; last state: %s" % {k: level[-1].get(k) for k in ("hero", "camera", "gameState", "boss")}
first = cleared[0]
assert first["gameState"] == "End", first["gameState"]
assert first["score"] > 0, first["score"]
assert first["levelScores"][0] == 5000, first["levelScores"]
assert first["levelScores"][1] == first["score"], (first["levelScores"], first["score"])
assert first["boss"]["kind"] == "Boss_2" and first["boss"]["begun"] and first["boss"]["heath"] == 0, first["boss"]
# The camera climbed: its x stayed put and it ended at the arena's height.
assert all(f["camera"]["x"] == 0 for f in level), "the camera's x moved"
assert first["camera"]["y"] == first["camera"]["max"][1], first["camera"]
assert end["scene"] == "Mission", end["scene"]
assert "Mission_3" in end["ui"], end["ui"]
print("cleared at frame %d with %d points" % (first["frame"] - level[0]["frame"], first["score"]))
PY
for bot in autoplay autoplay-player; do
  for i in 1 2; do
    "$game" --headless --scene Level_2 --prefs-dir "$tmp/prefs-det$bot$i" --$bot --seed 5 --frames 2400 \
      --dump "$tmp/det$bot$i.json" 2>/dev/null || fail "--$bot run $i failed"
  done
  cmp -s "$tmp/det${bot}1.json" "$tmp/det${bot}2.json" || fail "two --$bot runs with one seed differ"
done
echo "level 2 ok"
