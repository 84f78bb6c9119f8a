#!/usr/bin/env bash
# The enemy scenes on the command line: the gallery's dump lists the kinds and the shots in flight
# and replays exactly; a bad enemy value fails the load with one line naming the file and field.
source "$(dirname "$0")/lib/common.sh"
cat >"$tmp/input.txt" <<'IN'
200 axis Horizontal 1
IN
run() { "$game" --headless --scene EnemiesGallery --frames 560 --seed 5 --prefs-dir "$tmp/prefs" --input "$tmp/input.txt" --dump "$1" 2>/dev/null; }
run "$tmp/a.json" || fail "EnemiesGallery run"
run "$tmp/b.json" || fail "EnemiesGallery rerun"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "the same seed and input gave another dump"
python3 - "$tmp/a.json" <<'PY' || fail "the gallery's dump lacks the enemies"
import json, sys
d = json.load(open(sys.argv[1]))
kinds = [e["kind"] for e in d["enemies"]]
assert {"Lie", "Sea", "Spinner"} <= set(kinds), kinds
for e in d["enemies"]:
    assert set(e) == {"kind", "name", "x", "y", "heath", "state"}, e
    assert e["state"] in ("Sleep", "Open", "Live", "Death"), e
assert isinstance(d["projectiles"], int), d["projectiles"]
PY

mkdir -p "$tmp/content/Scenes"
cat >"$tmp/content/Scenes/BadLie.json" <<'JSON'
{"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}, {"type": "GalleryLevel"}]},
             {"name": "Lie 1", "components": [{"type": "Lie", "heath": -2}]}]}
JSON
GRITMARCH_CONTENT="$tmp/content" "$game" --headless --scene BadLie --frames 1 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "a negative heath exited $code"
[ "$(grep -c '^gritmarch:' "$tmp/err")" -eq 1 ] || fail "not one error line: $(cat "$tmp/err")"
grep -q "Scenes/BadLie.json.*Lie.heath on 'Lie 1'" "$tmp/err" || fail "the error does not name the file and field: $(cat "$tmp/err")"
echo "enemies ok"
