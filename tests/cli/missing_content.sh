#!/usr/bin/env bash
# Missing and broken content on a copy of the content folder (--content-dir): at start the game
# exits 2 with one line naming the file; during the game a scene change that cannot be made keeps
# the running scene going; a missing sound plays nothing.
source "$(dirname "$0")/lib/common.sh"

"$game" --help | grep -q -- '--content-dir' || fail "--help does not list --content-dir"
"$game" --headless --content-dir "$tmp/nowhere" --frames 1 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "a missing content folder exited $code"
[ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q -- "--content-dir.*nowhere" "$tmp/err" || fail "missing folder not named: $(cat "$tmp/err")"

fresh() { rm -rf "$tmp/content"; cp -r content "$tmp/content"; }
run() { "$game" --headless --content-dir "$tmp/content" --prefs-dir "$tmp/prefs" "$@"; }
last_log() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["scene"], d["frame"]); print("\n".join(d["log"]))' "$1"; }

# At start: one error line naming the missing file, exit code 2.
for missing in Prefabs/PowerUp/PowerUpCapsule.json Images/Games/Background/clouds.png; do
  fresh; rm "$tmp/content/$missing"
  run --scene Sandbox --frames 5 2>"$tmp/err"; code=$?
  [ $code -eq 2 ] || fail "Sandbox without $missing exited $code"
  [ "$(grep -c '^gritmarch:' "$tmp/err")" -eq 1 ] || fail "without $missing: not one error line: $(cat "$tmp/err")"
  name=$(basename "${missing%.*}")
  grep -q "$name" "$tmp/err" || fail "without $missing: the error does not name it: $(cat "$tmp/err")"
done

# A missing sound clip plays nothing: the hero still runs, jumps and fires.
fresh; rm -r "$tmp/content/Sounds/FX"
printf '5 key Right down\n20 key Space down\n30 key Space up\n' >"$tmp/play.txt"
run --scene Sandbox --frames 120 --input "$tmp/play.txt" --dump "$tmp/d.json" 2>"$tmp/err" || fail "Sandbox without sounds exited $?"
grep -q "Sounds/FX" "$tmp/d.json" || fail "the missing sounds are not named in the log"

# During the game: a failed scene change keeps the running scene (its delayed log line at half a
# second still comes), names the file, and the next good change still works.
fresh
echo '{"objects": [{"name": "A", "template": "Prefabs/Gone"}]}' >"$tmp/content/Scenes/NoTemplate.json"
echo '{"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Images/Gone:0"}]}]}' \
  >"$tmp/content/Scenes/NoSheet.json"
for target in Nowhere:Scenes/Nowhere.json NoTemplate:Prefabs/Gone NoSheet:Images/Gone; do
  scene=${target%%:*} named=${target#*:}
  printf '10 scene %s\n' "$scene" >"$tmp/change.txt"
  run --scene EngineTest --frames 60 --input "$tmp/change.txt" --dump "$tmp/d.json" 2>"$tmp/err" ||
    fail "a failed change to $scene exited $?"
  last_log "$tmp/d.json" >"$tmp/log"
  head -1 "$tmp/log" | grep -q "^EngineTest 60$" || fail "change to $scene: not still in EngineTest: $(head -1 "$tmp/log")"
  grep -q "$named" "$tmp/log" || fail "change to $scene: $named not named"
  grep -q "half a second" "$tmp/log" || fail "change to $scene: the running scene stopped"
done
printf '10 scene ParallaxTest\n' >"$tmp/change.txt"
run --scene EngineTest --frames 20 --input "$tmp/change.txt" --dump "$tmp/d.json" 2>/dev/null || fail "a good change failed"
last_log "$tmp/d.json" | head -1 | grep -q "^ParallaxTest 20$" || fail "the good change did not happen"

# A map that turns out broken while the new scene wakes: a fresh copy of the old scene stands in.
mkdir -p "$tmp/content/Maps"
echo '<map width="2" height="1" tilewidth="32"' >"$tmp/content/Maps/broken.tmx"
echo '{"objects": [{"name": "Ground", "components": [{"type": "TMXMap", "levelText": "Maps/broken"}]}]}' \
  >"$tmp/content/Scenes/BadMap.json"
printf '10 scene BadMap\n' >"$tmp/change.txt"
run --scene EngineTest --frames 60 --input "$tmp/change.txt" --dump "$tmp/d.json" 2>"$tmp/err" || fail "a broken map mid-game exited $?"
last_log "$tmp/d.json" >"$tmp/log"
head -1 "$tmp/log" | grep -q "^EngineTest 60$" || fail "after the broken map: $(head -1 "$tmp/log")"
grep -q "Maps/broken.tmx" "$tmp/log" || fail "the broken map is not named"
echo "missing content ok"
