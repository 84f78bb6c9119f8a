#!/usr/bin/env bash
# The Tiled project and object types file in content/Maps are what mapkit makes from the game's
# components and templates; a changed template shows as out of date, naming the file.
source "$(dirname "$0")/lib/common.sh"
mapkit=$(runnable "$build/mapkit")
"$mapkit" --check content/Maps 2>"$tmp/err" || fail "the committed files are out of date: $(cat "$tmp/err")"
cp -r content "$tmp/content"
python3 - "$tmp/content/Prefabs/Enemies/Tank_1.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
for c in d["components"]:
    if c["type"] == "Tank_1": c["heath"] = 5
json.dump(d, open(sys.argv[1], "w"))
PY
if GRITMARCH_CONTENT="$tmp/content" "$mapkit" --check "$tmp/content/Maps" 2>"$tmp/err"; then fail "a changed template went unnoticed"; fi
grep -q "objecttypes.json is out of date" "$tmp/err" || fail "no line naming the stale file: $(cat "$tmp/err")"
GRITMARCH_CONTENT="$tmp/content" "$mapkit" --out "$tmp/content/Maps" || fail "mapkit could not write"
python3 - "$tmp/content/Maps/objecttypes.json" "$tmp/content/Maps/Gritmarch.tiled-project" <<'PY' || fail "the new default is not offered"
import json, sys
types = {t["name"]: t for t in json.load(open(sys.argv[1]))}
tank = {m["name"]: m for m in types["Enemies/Tank_1"]["members"]}
assert tank["heath"] == {"name": "heath", "type": "int", "value": 5}, tank
project = json.load(open(sys.argv[2]))
assert project["objectTypesFile"] == "objecttypes.json"
names = {p["name"]: p for p in project["propertyTypes"]}
assert names["BulletType"]["values"] == ["N", "B", "F", "L", "M", "R", "S", "Bomb"]
box = {m["name"]: m for m in names["PowerUp/PowerUpBox"]["members"]}
assert box["bulletType"]["propertyType"] == "BulletType" and names["PowerUp/PowerUpBox"]["useAs"] == ["object"], box
assert "Ground" in types and "oneWay" in {m["name"] for m in types["Ground"]["members"]}
PY
echo "ok"
