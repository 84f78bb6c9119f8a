#!/usr/bin/env bash
# The shipped game starts at the splash and reaches the main menu; --ads is listed and checked; a
# scripted walk to the mission select and a level shows in the dump's ui and loading keys.
source "$(dirname "$0")/lib/common.sh"

"$game" --help | grep -q -- '--ads fill|none|slow' || fail "--help does not list --ads"
"$game" --headless --ads maybe --frames 1 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "a bad --ads value exited $code"
grep -q "'maybe'" "$tmp/err" || fail "the bad --ads value is not named: $(cat "$tmp/err")"

cat >"$tmp/input.txt" <<'IN'
20 click ButtonPlay
40 click Mission_1
41 click Mission_1
IN
"$game" --headless --prefs-dir "$tmp/prefs" --frames 21 --input "$tmp/input.txt" --dump "$tmp/menu.json" 2>/dev/null \
  || fail "run to the menu"
"$game" --headless --prefs-dir "$tmp/prefs2" --ads none --frames 60 --input "$tmp/input.txt" --dump "$tmp/level.json" \
  2>/dev/null || fail "run to the level"
python3 - "$tmp/menu.json" "$tmp/level.json" <<'PY' || fail "the walk from the splash went wrong"
import json, sys
menu, level = (json.load(open(p)) for p in sys.argv[1:3])
assert menu["scene"] == "MainMenu", menu["scene"]
assert menu["loading"] == "Loading.", menu["loading"]
assert menu["prefs"].get("version") == "2021_11_4", menu["prefs"]
assert level["scene"] == "Level_1" and level["currLevel"] == 1, (level["scene"], level.get("currLevel"))
assert level["ui"] == ["ButtonPause"], level["ui"]
assert level["continueLifeCount"] == 3 and level["toast"] is None and level["loading"] is None
assert level["ads"] == {"isInit": True, "interstitialLoaded": False, "rewardLoaded": False, "showing": False}, level["ads"]
PY
# Keyboard only: Enter on play and on the first tile, Escape in the level, right twice to the pause
# panel's menu, Enter; the same script replays to the same dump.
cat >"$tmp/keys.txt" <<'IN'
30 key Return down
31 key Return up
60 key Return down
61 key Return up
400 key Escape down
401 key Escape up
430 key Right down
431 key Right up
432 key Right down
433 key Right up
460 key Return down
461 key Return up
IN
for run in 1 2; do
  "$game" --headless --prefs-dir "$tmp/keys$run" --frames 480 --input "$tmp/keys.txt" --dump "$tmp/keys$run.json" \
    2>/dev/null || fail "keyboard run $run"
done
cmp -s "$tmp/keys1.json" "$tmp/keys2.json" || fail "the keyboard walk does not replay to the same dump"
python3 - "$tmp/keys1.json" <<'PY' || fail "the keyboard walk did not come back to the mission select"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["scene"] == "Mission" and d["timeScale"] == 1, (d["scene"], d["timeScale"])
assert d["ui"] == ["Mission_1", "ButtonBack"], d["ui"]
PY
echo "screens ok"
