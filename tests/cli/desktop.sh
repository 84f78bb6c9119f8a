#!/usr/bin/env bash
# What a desktop player meets: keys of their own, the window going to the background, a pad
# pulled out, and the menu's demo, each through scripted input as a player would cause it.
source "$(dirname "$0")/lib/common.sh"

dump() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }

# Keys of their own: with L bound to "Right" the hero runs on L, and the arrow no longer moves him.
mkdir -p "$tmp/bound"
echo '{"ints": {}, "strings": {"keys_Right": "L"}}' >"$tmp/bound/prefs.json"
printf '260 key L down\n' >"$tmp/l.txt"
printf '260 key Right down\n' >"$tmp/right.txt"
"$game" --headless --scene Level_1 --frames 400 --prefs-dir "$tmp/bound" --input "$tmp/l.txt" --dump "$tmp/l.json" 2>/dev/null ||
  fail "the run with a bound key failed"
"$game" --headless --scene Level_1 --frames 400 --prefs-dir "$tmp/bound" --input "$tmp/right.txt" --dump "$tmp/right.json" 2>/dev/null ||
  fail "the run with the old key failed"
"$game" --headless --scene Level_1 --frames 400 --prefs-dir "$tmp/plain" --input "$tmp/right.txt" --dump "$tmp/plain.json" 2>/dev/null ||
  fail "the run with the default keys failed"
still=$(dump "$tmp/right.json" "d['hero']['x']")
[ "$(dump "$tmp/l.json" "d['hero']['x'] > $still + 3")" = True ] || fail "the bound key L does not run the hero right"
[ "$(dump "$tmp/plain.json" "d['hero']['x'] > $still + 3")" = True ] || fail "by default the right arrow does not run the hero"

# The window in the background pauses the level and it stays paused when the window comes back.
printf '300 focus lost\n330 focus gained\n' >"$tmp/focus.txt"
"$game" --headless --scene Level_1 --frames 400 --prefs-dir "$tmp/focus" --input "$tmp/focus.txt" --dump "$tmp/focus.json" 2>/dev/null ||
  fail "the focus run failed"
[ "$(dump "$tmp/focus.json" "d['panels']['pause'] and d['timeScale'] == 0")" = True ] || fail "focus loss did not pause the level"
# A pad pulled out in play does the same.
printf '300 pad unplugged\n' >"$tmp/pad.txt"
"$game" --headless --scene Level_1 --frames 320 --prefs-dir "$tmp/pad" --input "$tmp/pad.txt" --dump "$tmp/pad.json" 2>/dev/null ||
  fail "the pad run failed"
[ "$(dump "$tmp/pad.json" "d['panels']['pause'] and d['toast'] == 'Game pad unplugged'")" = True ] || fail "an unplugged pad did not pause the level with a notice"

# The demo: after 30 s of nothing the menu plays the recorded run, exactly as a replay of the
# recording from its level does; a key brings the menu back; a key before 30 s puts it off.
"$game" --headless --scene MainMenu --frames 1795 --prefs-dir "$tmp/d1" --dump "$tmp/before.json" 2>/dev/null || fail "menu run"
[ "$(dump "$tmp/before.json" "d['scene']")" = MainMenu ] || fail "the demo started before 30 s"
"$game" --headless --scene MainMenu --frames $((1801 + 600)) --prefs-dir "$tmp/d2" --dump "$tmp/demo.json" 2>/dev/null || fail "demo run"
"$game" --headless --scene Level_1 --frames 600 --prefs-dir "$tmp/d3" --input content/Demo/Level_1.txt --dump "$tmp/direct.json" \
  2>/dev/null || fail "direct replay"
python3 - "$tmp/demo.json" "$tmp/direct.json" <<'PY' || fail "the demo differs from the replay of its recording"
import json, sys
demo, direct = (json.load(open(p)) for p in sys.argv[1:])
assert demo["scene"] == "Level_1" and demo.get("demo") is True, demo["scene"]
for d in (demo, direct):
    d.pop("log"); d.pop("demo", None)
assert demo == direct, [k for k in demo if demo[k] != direct.get(k)]
PY
printf '2000 key Space down\n2001 key Space up\n' >"$tmp/end.txt"
"$game" --headless --scene MainMenu --frames 2010 --prefs-dir "$tmp/d4" --input "$tmp/end.txt" --dump "$tmp/end.json" 2>/dev/null ||
  fail "demo end run"
[ "$(dump "$tmp/end.json" "(d['scene'], 'demo' in d, d['prefs'])")" = "('MainMenu', False, {})" ] ||
  fail "a key did not end the demo cleanly: $(dump "$tmp/end.json" "(d['scene'], d['prefs'])")"
# A session that ended the demo with a touch, recorded, replays to the same end.
printf '1990 pointer down 900 500\n1991 pointer up 900 500\n' >"$tmp/touch.txt"
"$game" --headless --scene MainMenu --frames 2010 --prefs-dir "$tmp/d6" --input "$tmp/touch.txt" --record "$tmp/session.txt" \
  --dump "$tmp/touch.json" 2>/dev/null || fail "demo touch run"
"$game" --headless --scene MainMenu --frames 2010 --prefs-dir "$tmp/d7" --input "$tmp/session.txt" --dump "$tmp/session.json" \
  2>/dev/null || fail "session replay"
[ "$(dump "$tmp/touch.json" "d['scene']")" = MainMenu ] || fail "a touch did not end the demo"
cmp -s <(dump "$tmp/touch.json" "{k: v for k, v in d.items() if k != 'log'}") \
  <(dump "$tmp/session.json" "{k: v for k, v in d.items() if k != 'log'}") || fail "the recorded session does not replay"
printf '1000 key Left down\n1001 key Left up\n' >"$tmp/late.txt"
"$game" --headless --scene MainMenu --frames 2700 --prefs-dir "$tmp/d5" --input "$tmp/late.txt" --dump "$tmp/late.json" 2>/dev/null ||
  fail "menu run with a key"
[ "$(dump "$tmp/late.json" "d['scene']")" = MainMenu ] || fail "a key at 1000 did not put the demo off"
echo ok
