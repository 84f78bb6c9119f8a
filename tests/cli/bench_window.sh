#!/usr/bin/env bash
# --bench-window plays in a window (SDL's dummy display here) and prints one JSON line of the frame
# pacing at exit; the game it plays is the headless one, frame for frame, whatever was drawn.
source "$(dirname "$0")/lib/common.sh"
printf '5 key Right down\n30 key Space down\n34 key Space up\n' >"$tmp/input.txt"
run() { "$game" --scene Sandbox --frames 90 --seed 3 --input "$tmp/input.txt" --prefs-dir "$tmp/prefs" "$@"; }
run --headless --dump "$tmp/plain.json" >/dev/null 2>&1 || fail "plain run"
rm -rf "$tmp/prefs"
run --bench-window --dump "$tmp/window.json" >"$tmp/out.txt" 2>/dev/null || fail "windowed run"
cmp -s "$tmp/plain.json" "$tmp/window.json" || fail "the windowed run played another game than the headless one"
python3 - "$tmp/out.txt" <<'PY' || fail "bad pacing line: $(cat "$tmp/out.txt")"
import json, sys
lines = [l for l in open(sys.argv[1]).read().splitlines() if l.strip()]
assert len(lines) == 1, lines
b = json.loads(lines[0])
keys = ["bench", "scene", "framesDue", "framesShown", "gapP50Ms", "gapP99Ms", "gapMaxMs", "drawMeanMs", "drawP99Ms",
        "playSeconds", "cpuSeconds", "cpuPerSecond", "peakRssMb"]
assert list(b) == keys, list(b)
assert b["bench"] == "gritmarch-window" and b["scene"] == "Sandbox", b
assert b["framesDue"] >= 60 and 0 < b["framesShown"] <= b["framesDue"], b  # the first 30 frames are not counted
assert 0 < b["gapP50Ms"] <= b["gapP99Ms"] <= b["gapMaxMs"] and 0 < b["drawMeanMs"] <= b["drawP99Ms"], b
assert b["playSeconds"] > 1 and b["cpuSeconds"] > 0 and b["peakRssMb"] > 1, b
PY
for other in --headless --bench; do
  "$game" --bench-window "$other" --scene Sandbox --frames 5 >"$tmp/out.txt" 2>"$tmp/err.txt"
  [ $? = 2 ] || fail "--bench-window with $other was not refused"
  grep -q -- "--bench-window.*$other" "$tmp/err.txt" || fail "no error naming both flags: $(cat "$tmp/err.txt")"
done
"$game" --help | grep -q -- '--bench-window' || fail "--help does not list --bench-window"
echo "bench_window ok"
