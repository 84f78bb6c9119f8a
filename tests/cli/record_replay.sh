#!/usr/bin/env bash
# A scripted game recorded with --record replays to the same state, byte for byte.
source "$(dirname "$0")/lib/common.sh"
cat >"$tmp/input.txt" <<'IN'
# pause during play, then continue
5 key Right down
40 key Right up
300 click ButtonPause
330 click ButtonContinue
340 pointer down 200 900
350 pointer move 320 900
360 pointer up 320 900
IN
run() { "$game" --headless --scene LevelTest --frames 400 --seed 5 --prefs-dir "$tmp/prefs" "$@" 2>/dev/null; }
run --input "$tmp/input.txt" --record "$tmp/rec.txt" --dump "$tmp/a.json" || fail "scripted run"
[ -s "$tmp/rec.txt" ] || fail "nothing recorded"
grep -q "click ButtonPause" "$tmp/rec.txt" || grep -q "pointer" "$tmp/rec.txt" || fail "the recording lacks the clicks: $(cat "$tmp/rec.txt")"
run --input "$tmp/rec.txt" --dump "$tmp/b.json" || fail "replay"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "the replay's dump differs: $(diff <(tr ',' '\n' <"$tmp/a.json") <(tr ',' '\n' <"$tmp/b.json") | head -5)"
python3 - "$tmp/a.json" <<'PY' || fail "the pause did not happen and end"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["gameState"] == "Playing" and d["panels"]["pause"] is False, d
assert abs(d["time"] - (400 - 30) / 60.0) < 0.05, d["time"]  # 30 frames frozen by the pause
PY
# Bytes that are not UTF-8 in a script (an object name) reach the log, the dump and the trace as
# replacement characters: the run ends as it should, with every output valid UTF-8.
printf '3 click Button\xff\xfeX\n' >"$tmp/bytes.txt"
"$game" --headless --scene LevelTest --frames 10 --prefs-dir "$tmp/prefs" --input "$tmp/bytes.txt" \
  --dump "$tmp/bytes.json" --trace "$tmp/bytes.jsonl" 2>"$tmp/bytes.err" || fail "bad bytes in a script: exit $?: $(tail -3 "$tmp/bytes.err")"
python3 - "$tmp/bytes.json" "$tmp/bytes.jsonl" "$tmp/bytes.err" <<'PY' || fail "an output is not UTF-8"
import json, sys
for path in sys.argv[1:3]:
    for line in open(path, "rb").read().splitlines():
        json.loads(line.decode("utf-8"))
open(sys.argv[3], "rb").read().decode("utf-8")
PY
echo "record and replay ok"
