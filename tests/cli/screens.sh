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
echo "screens ok"
