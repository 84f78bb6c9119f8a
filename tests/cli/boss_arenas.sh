#!/usr/bin/env bash
# The boss arenas from the command line: the first fight starts by walking into it, the dump
# shows the boss and the level script, and the same seed and input play the fight the same way.
source "$(dirname "$0")/lib/common.sh"
cat >"$tmp/walk.txt" <<'IN'
# walk right past the boss lock at x 160, then stand and fire
260 axis Horizontal 1
386 axis Horizontal 0
IN
run() { "$game" --headless --frames 700 --seed 3 --prefs-dir "$tmp/prefs" "$@" 2>/dev/null; }
run --scene Boss1Arena --input "$tmp/walk.txt" --dump "$tmp/a.json" || fail "Boss1Arena run"
run --scene Boss1Arena --input "$tmp/walk.txt" --dump "$tmp/b.json" || fail "Boss1Arena replay"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "the same run dumps differently"
python3 - "$tmp/a.json" <<'PY' || fail "the first fight did not start as in the level"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"] == {"kind": "Level_1", "bossLock": True, "maxRunner": 2}, d["level"]
b = d["boss"]
assert b["kind"] == "Boss_1" and b["begun"] and b["state"] == "Live", b
assert [p["name"] for p in b["parts"]] == ["Core", "Gun1", "Gun2"], b["parts"]
assert all(p["state"] == "Live" for p in b["parts"]), b["parts"]
assert d["camera"]["x"] == d["camera"]["max"][0], d["camera"]
PY
for n in 2 3; do
  run --scene Boss${n}Arena --frames 60 --dump "$tmp/d$n.json" || fail "Boss${n}Arena does not run"
  python3 - "$tmp/d$n.json" "$n" <<'PY' || fail "Boss${n}Arena's dump"
import json, sys
d, n = json.load(open(sys.argv[1])), sys.argv[2]
assert d["level"]["kind"] == "Level_" + n and d["level"]["bossLock"] is False, d["level"]
assert d["boss"]["kind"] == "Boss_" + n and d["boss"]["begun"] is False and len(d["boss"]["parts"]) == 4, d["boss"]
PY
done
run --scene Sandbox --frames 5 --dump "$tmp/s.json" || fail "Sandbox"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["boss"] is None and d["level"]["kind"] == "SandboxLevel", d["level"]' "$tmp/s.json" || fail "Sandbox has no boss"
echo "boss arenas ok"
