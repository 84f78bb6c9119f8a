#!/usr/bin/env bash
# Files named on the command line are checked before the first frame: a path that cannot be used
# stops the run with exit code 2 and one line naming the flag and the path, and no folder is made
# for it. A screenshot whose frame the run never reaches is reported too.
source "$(dirname "$0")/lib/common.sh"

echo x >"$tmp/plain"
mkdir "$tmp/folder"
echo "30 quit" >"$tmp/quit.txt"

# flag | path | the problem named (grep -E)
cases=(
  "--dump|$tmp/missing/d.json|folder .* does not exist"
  "--dump|$tmp/plain/d.json|not a folder"
  "--dump|$tmp/folder|is a folder"
  "--dump|/proc/gritmarch-dump.json|."
  "--trace|$tmp/missing/t.jsonl|folder .* does not exist"
  "--trace|$tmp/plain/t.jsonl|not a folder"
  "--trace|$tmp/folder|is a folder"
  "--record|$tmp/missing/r.txt|folder .* does not exist"
  "--record|$tmp/plain/r.txt|not a folder"
  "--record|$tmp/folder|is a folder"
  "--input|$tmp/missing.txt|no such file"
  "--input|$tmp/folder|is a folder"
  "--screenshot|10:$tmp/missing/s.png|folder .* does not exist"
  "--screenshot|10:$tmp/plain/s.png|not a folder"
  "--screenshot|10:$tmp/folder|is a folder"
  "--screenshot|500:$tmp/late.png|the run ends at frame 60"
  "--screenshot|0:$tmp/zero.png|counted from 1"
  "--prefs-dir|$tmp/plain|not a folder"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r flag path expect <<<"$entry"
  "$game" --headless --scene EngineTest --frames 60 --prefs-dir "$tmp/prefs" "$flag" "$path" >"$tmp/out" 2>"$tmp/err"
  code=$?
  [ $code -eq 2 ] || fail "$flag $path: exited $code, not 2"
  [ "$(grep -c '^gritmarch:' "$tmp/err")" -eq 1 ] || fail "$flag $path: not one error line: $(cat "$tmp/err")"
  grep '^gritmarch:' "$tmp/err" | grep -qF -- "$flag $path: " || fail "$flag $path: the line does not name them: $(cat "$tmp/err")"
  grep '^gritmarch:' "$tmp/err" | grep -qE -- "$expect" || fail "$flag $path: the line does not say /$expect/: $(cat "$tmp/err")"
done
[ ! -e "$tmp/missing" ] || fail "a missing folder was created"
[ "$(cat "$tmp/plain")" = x ] || fail "a file was changed by the checks"
ls "$tmp/folder" | grep -q . && fail "something was written into the folder"

# A run that ends before its screenshot frame fails, naming the screenshot.
"$game" --headless --scene EngineTest --input "$tmp/quit.txt" --screenshot 100:"$tmp/s.png" >"$tmp/out" 2>"$tmp/err"
code=$?
[ $code -ne 0 ] || fail "a screenshot never taken exited 0"
grep -q -- "--screenshot 100:$tmp/s.png: not taken, the run ended at frame 30" "$tmp/err" || fail "the missed screenshot is not named: $(cat "$tmp/err")"

# Good paths still work, and an existing dump is only replaced at the end.
"$game" --headless --scene EngineTest --frames 5 --dump "$tmp/d.json" --trace "$tmp/t.jsonl" --record "$tmp/r.txt" \
  --screenshot 5:"$tmp/s.png" --input "$tmp/quit.txt" --prefs-dir "$tmp/prefs" 2>"$tmp/err" || fail "a run with good paths failed: $(cat "$tmp/err")"
for f in d.json t.jsonl r.txt s.png; do [ -s "$tmp/$f" ] || fail "$f was not written"; done
# A store that cannot be read (a folder in its place) is one warning; the game runs on in memory.
mkdir -p "$tmp/blocked/prefs.json"
"$game" --headless --scene Sandbox --frames 30 --prefs-dir "$tmp/blocked" >"$tmp/out" 2>&1 || fail "a blocked store stopped the game: $(tail -3 "$tmp/out")"
[ "$(grep -c "$tmp/blocked/prefs.json" "$tmp/out")" -eq 1 ] || fail "the blocked store is not one warning: $(grep prefs "$tmp/out")"
grep -q "exception" "$tmp/out" && fail "the store threw into a component: $(grep exception "$tmp/out")"
[ -d "$tmp/blocked/prefs.json" ] || fail "the blocked store was replaced"
echo "output paths ok"
