#!/usr/bin/env bash
# Level 1 from end to end: from a fresh store, the splash, the menu and the mission select lead to
# level 1; the bot (with the invincibility cheat) plays it to its clear panel within 8 game
# minutes, the score is stored as the level's best and back on the mission select tile 2 is open.
# Without the cheat, a hero who stops at the first wall dies into the game-over panel, and the
# rewarded continue (the built-in sponsor break) brings him back.
source "$(dirname "$0")/lib/common.sh"

cat >"$tmp/menus.txt" <<'IN'
20 click ButtonPlay
40 click Mission_1
IN
"$game" --headless --prefs-dir "$tmp/prefs" --autoplay --cheat invincible --frames 28800 --input "$tmp/menus.txt" \
  --trace "$tmp/run.jsonl" --trace-every 30 --dump "$tmp/end.json" 2>"$tmp/err" || fail "the level run failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/run.jsonl" "$tmp/end.json" <<'PY' || fail "level 1 was not played to its end"
import json, sys
frames = [json.loads(line) for line in open(sys.argv[1])]
end = json.load(open(sys.argv[2]))
level = [f for f in frames if f["scene"] == "Level_1"]
assert level, "never reached Level_1"
cleared = [f for f in level if f["panels"]["clear"]]
assert cleared, "no clear panel; last state: %s" % {k: level[-1].get(k) for k in ("hero", "gameState", "score", "boss")}
first = cleared[0]
assert first["gameState"] == "End", first["gameState"]
assert first["score"] > 0, first["score"]
assert first["levelScores"][0] == first["score"], (first["levelScores"], first["score"])
assert first["boss"]["state"] == "Death", first["boss"]
assert end["scene"] == "Mission", end["scene"]
assert "Mission_2" in end["ui"], end["ui"]
print("cleared at frame %d with %d points" % (first["frame"], first["score"]))
PY

# Both game-over runs below look for the first game over and the first frame of play after it.
cat >"$tmp/revival.py" <<'PY'
import json
def game_over_and_back(path):
    frames = [json.loads(line) for line in open(path)]
    over = next((i for i, f in enumerate(frames) if f["panels"]["over"]), None)
    assert over is not None, "never game over"
    back = next((f for f in frames[over:] if not f["panels"]["over"] and f["hero"] and not f["hero"]["isDeath"]), None)
    return frames, over, back
PY
export PYTHONPATH="$tmp"

# Run to the first wall and stand there: the foot soldiers get him three times over.
{
  echo "300 axis Horizontal 1"
  echo "1180 axis Horizontal 0"
  for f in $(seq 3000 60 12000); do echo "$f click ButtonContinue"; done
} >"$tmp/stand.txt"
"$game" --headless --scene Level_1 --prefs-dir "$tmp/prefs2" --frames 12000 --input "$tmp/stand.txt" \
  --trace "$tmp/stand.jsonl" --trace-every 30 2>"$tmp/err" || fail "the standing run failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/stand.jsonl" <<'PY' || fail "no game over and continue"
import sys
from revival import game_over_and_back
frames, over, back = game_over_and_back(sys.argv[1])
assert back is not None, "the continue did not revive the hero"
assert back["continueLifeCount"] == 2, back["continueLifeCount"]
assert back["gameState"] == "Playing", back["gameState"]
PY
# Without the cheat the bot, out of lives, takes a continue from the game-over panel and plays on.
"$game" --headless --scene Level_1 --prefs-dir "$tmp/prefs-cont" --autoplay --seed 3 --frames 6000 \
  --trace "$tmp/cont.jsonl" --trace-every 30 2>"$tmp/err" || fail "the bot's run with continues failed: $(tail -3 "$tmp/err")"
python3 - "$tmp/cont.jsonl" <<'PY' || fail "the bot took no continue"
import sys
from revival import game_over_and_back
frames, over, back = game_over_and_back(sys.argv[1])
assert back is not None and back["continueLifeCount"] < 3, "not revived by a continue"
clear = next((f["frame"] for f in frames if f["panels"]["clear"]), None)
print("bot without the cheat: game over at frame %d, %s" % (frames[over]["frame"],
      "cleared at frame %d" % clear if clear else "not cleared in 6000 frames"))
PY
# The bot draws nothing at random of its own, and the player model draws its reaction times from
# the seeded source: with either, the same seed plays the same run.
for bot in autoplay autoplay-player; do
  for i in 1 2; do
    "$game" --headless --scene Level_1 --prefs-dir "$tmp/prefs-det$bot$i" --$bot --seed 7 --frames 1500 \
      --dump "$tmp/det$bot$i.json" 2>/dev/null || fail "--$bot run $i failed"
  done
  cmp -s "$tmp/det${bot}1.json" "$tmp/det${bot}2.json" || fail "two --$bot runs with one seed differ"
done
echo "level 1 ok"
