#!/usr/bin/env bash
# --bench prints one JSON line of timings at exit, and drawing every frame for it changes nothing
# in the game: the dump is the one of a plain headless run, and dumpHash is that dump's hash.
source "$(dirname "$0")/lib/common.sh"
printf '5 key Right down\n30 key Space down\n34 key Space up\n' >"$tmp/input.txt"
run() { "$game" --scene Sandbox --frames 90 --seed 3 --input "$tmp/input.txt" --prefs-dir "$tmp/prefs" "$@"; }
run --headless --dump "$tmp/plain.json" >/dev/null 2>&1 || fail "plain run"
rm -rf "$tmp/prefs"
run --bench --dump "$tmp/bench.json" >"$tmp/out.txt" 2>/dev/null || fail "bench run"
cmp -s "$tmp/plain.json" "$tmp/bench.json" || fail "the benchmark changed the game's dump"
python3 - "$tmp/out.txt" "$tmp/bench.json" <<'PY' || fail "bad bench line: $(cat "$tmp/out.txt")"
import json, sys
lines = [l for l in open(sys.argv[1]).read().splitlines() if l.strip()]
assert len(lines) == 1, lines
b = json.loads(lines[0])
keys = ["bench", "scene", "frames", "simMeanMs", "simP99Ms", "simMaxMs", "simMaxFrame", "physicsMeanMs",
        "box2dMeanMs", "renderMeanMs", "renderP99Ms", "loadMs", "peakRssMb", "dumpHash"]
assert list(b) == keys, list(b)
assert b["bench"] == "gritmarch" and b["scene"] == "Sandbox" and b["frames"] == 90, b
assert 0 < b["simMeanMs"] <= b["simP99Ms"] <= b["simMaxMs"] and 2 <= b["simMaxFrame"] <= 90, b
assert 0 < b["box2dMeanMs"] <= b["physicsMeanMs"] <= b["simMeanMs"], b
assert 0 < b["renderMeanMs"] <= b["renderP99Ms"] and b["loadMs"] > 0 and b["peakRssMb"] > 1, b
h = 1469598103934665603
for c in open(sys.argv[2], "rb").read().rstrip(b"\n"):
    h = ((h ^ c) * 1099511628211) % 2**64
assert b["dumpHash"] == "%016x" % h, (b["dumpHash"], "%016x" % h)
PY
"$game" --bench --scene NoSuchScene --frames 5 >"$tmp/out.txt" 2>"$tmp/err.txt" && fail "a missing scene passed"
grep -q "NoSuchScene" "$tmp/err.txt" || fail "no error naming the scene: $(cat "$tmp/err.txt")"
[ -s "$tmp/out.txt" ] && fail "a failed start printed a bench line"
echo "bench ok"
