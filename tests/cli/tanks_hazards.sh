#!/usr/bin/env bash
# The tank and hazard scenes load, play and replay exactly: a walk past the bomb thrower and the
# bomb hole (random throws) gives the same dump twice, and the dump names the kinds.
source "$(dirname "$0")/lib/common.sh"
cat >"$tmp/input.txt" <<'IN'
250 axis Horizontal 1
380 axis Horizontal 0
IN
run() { "$game" --headless --scene "$1" --frames 700 --seed 7 --prefs-dir "$tmp/prefs" --input "$tmp/input.txt" --dump "$2" 2>/dev/null; }
run HazardTest "$tmp/a.json" || fail "HazardTest run"
run HazardTest "$tmp/b.json" || fail "HazardTest rerun"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "the same seed and input gave another dump: $(diff <(tr ',' '\n' <"$tmp/a.json") <(tr ',' '\n' <"$tmp/b.json") | head -5)"
run TankTest "$tmp/t.json" || fail "TankTest run"
python3 - "$tmp/a.json" "$tmp/t.json" <<'PY' || fail "the dumps lack the kinds"
import json, sys
hazards, tanks = (json.load(open(p)) for p in sys.argv[1:])
kinds = {e["kind"] for e in hazards["enemies"]}
assert {"BombHole", "FireHorizontal"} <= kinds, kinds
# The bunker's wreck stays in the level; the tank shot on the way is gone.
assert tanks["enemies"][0]["kind"] == "Tank_1" and tanks["enemies"][0]["state"] in ("Live", "Death"), tanks["enemies"]
assert all(e["kind"].startswith("Tank_") for e in tanks["enemies"]), tanks["enemies"]
PY
echo "tanks and hazards ok"
