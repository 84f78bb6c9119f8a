#!/usr/bin/env bash
# The command line: flags, exit codes, dumps and determinism, as scripts and checks use them.
source "$(dirname "$0")/lib/common.sh"

"$game" --help >"$tmp/help" || fail "--help failed"
# Every flag the help explains is in its synopsis, the game's own flags too.
python3 - "$tmp/help" <<'PY' || fail "the synopsis of --help misses flags"
import re, sys
text = open(sys.argv[1]).read()
synopsis, _, body = text.partition("\n  --")
explained = set(re.findall(r"^  (--[a-z-]+)", "  --" + body, re.M))
listed = set(re.findall(r"\[(--[a-z-]+)", synopsis))
assert {"--headless", "--ads", "--autoplay", "--autoplay-player", "--cheat", "--version"} <= listed, listed
assert explained <= listed, explained - listed
assert max(len(line) for line in synopsis.splitlines()) <= 100
PY
# --version: the release the metainfo names last.
release=$(grep -o 'release version="[^"]*"' packaging/org.gritmarch.gritmarch.metainfo.xml | head -1 | cut -d'"' -f2)
[ "$("$game" --version)" = "gritmarch $release" ] || fail "--version says '$("$game" --version)', not gritmarch $release"
# A window where no display can show one: one line pointing to --headless, exit 2.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 5 --prefs-dir "$tmp/nodisplay" >"$tmp/out" 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "a run without a display exited $code"
[ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q -- "--headless" "$tmp/err" || fail "without a display: $(cat "$tmp/err")"
[ -f LICENSE ] && grep -q "MIT License" LICENSE && grep -q "the Gritmarch developers" LICENSE || fail "no MIT LICENSE file"

for bad in "--bogus" "--frames" "--frames x" "--frames 99999999999999999999" "--screenshot 10" "--trace-every 0" "--seed 18446744073709551616"; do
  # shellcheck disable=SC2086
  "$game" --headless $bad >"$tmp/out" 2>"$tmp/err"; code=$?
  [ $code -eq 2 ] || fail "'$bad' exited $code, not 2"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "'$bad' did not give exactly one error line: $(cat "$tmp/err")"
done
grep -q "'--bogus'" <(  "$game" --bogus 2>&1 ) || fail "unknown flag not named"

"$game" --headless --scene NoSuchScene --frames 1 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "missing scene exited $code"
grep -q "NoSuchScene" "$tmp/err" || fail "missing scene not named"

# Malformed content: one error line naming the file, exit code 2, no crash.
mkdir -p "$tmp/content/Scenes"
echo '{"objects": [{"name": "A", "components": [{"type": "Nope"}]}]}' >"$tmp/content/Scenes/Bad.json"
echo '{"objects": [' >"$tmp/content/Scenes/Cut.json"
echo '{"objects": [{"name": "A", "template": "Prefabs/Missing"}]}' >"$tmp/content/Scenes/NoTemplate.json"
mkdir -p "$tmp/content/Maps"
echo '<map width="2" height="1" tilewidth="32"' >"$tmp/content/Maps/broken.tmx"
echo '{"objects": [{"name": "Ground", "components": [{"type": "TMXMap", "levelText": "Maps/broken"}]}]}' >"$tmp/content/Scenes/BadMap.json"
GRITMARCH_CONTENT="$tmp/content" "$game" --headless --scene BadMap --frames 1 2>"$tmp/err"; code=$?
[ $code -eq 2 ] || fail "a scene with a broken map exited $code"
grep -q "^gritmarch: .*Maps/broken.tmx" "$tmp/err" || fail "the broken map is not named: $(cat "$tmp/err")"
for scene in Bad Cut NoTemplate; do
  GRITMARCH_CONTENT="$tmp/content" "$game" --headless --scene $scene --frames 1 2>"$tmp/err"; code=$?
  [ $code -eq 2 ] || fail "malformed scene $scene exited $code"
  [ "$(grep -c '^gritmarch:' "$tmp/err")" -eq 1 ] || fail "scene $scene: not one error line: $(cat "$tmp/err")"
  grep -q "Scenes/$scene.json" "$tmp/err" || fail "scene $scene: the error does not name the file"
done

"$game" --headless --scene EngineTest --frames 90 --seed 3 --dump "$tmp/a.json" || fail "EngineTest run failed"
python3 - "$tmp/a.json" <<'PY' || fail "dump lacks keys"
import json, sys
d = json.load(open(sys.argv[1]))
for key in ("frame", "time", "timeScale", "scene", "log"):
    assert key in d, key
assert d["frame"] == 90, d["frame"]
assert abs(d["time"] - 1.5) < 1e-3, d["time"]
assert d["scene"] == "EngineTest"
PY
"$game" --headless --scene EngineTest --frames 90 --seed 3 --dump "$tmp/b.json" --trace "$tmp/t.jsonl" --trace-every 30 || fail "second run failed"
cmp -s "$tmp/a.json" "$tmp/b.json" || fail "two runs with one seed gave different dumps"
[ "$(wc -l <"$tmp/t.jsonl")" -eq 3 ] || fail "trace every 30 frames over 90 frames is not 3 lines"
# Debug lines (a map looking up its tileset) are kept in the dump's log but printed only with
# --verbose or GRITMARCH_LOG=debug.
printf '1 scene MainMenu\n' >"$tmp/menu.txt"
for how in plain verbose env; do
  flags=(--headless --scene Mission --frames 3 --prefs-dir "$tmp/p-$how" --input "$tmp/menu.txt" --dump "$tmp/$how.json")
  case $how in
    plain) "$game" "${flags[@]}" 2>"$tmp/$how.err" ;;
    verbose) "$game" "${flags[@]}" --verbose 2>"$tmp/$how.err" ;;
    env) GRITMARCH_LOG=debug "$game" "${flags[@]}" 2>"$tmp/$how.err" ;;
  esac || fail "$how run failed"
  grep -q '"Vao han day"' "$tmp/$how.json" || fail "$how: the dump's log lacks the debug line"
  if [ $how = plain ]; then ! grep -q '^\[debug\]' "$tmp/$how.err" || fail "debug lines printed by default: $(head -2 "$tmp/$how.err")"
  else grep -q '^\[debug\] Vao han day' "$tmp/$how.err" || fail "$how: the debug line is not printed"; fi
done
cmp -s "$tmp/plain.json" "$tmp/verbose.json" || fail "--verbose changed the dump"
# SIGTERM and SIGINT end the game at once, whether it is still loading or playing: the run quits
# as it always does (the dump is written) and exits 128 + the signal. One that has not ended 10 s
# after the signal hangs: it is killed and the check fails.
for sig in TERM INT; do
  for when in loading playing; do
    rm -f "$tmp/sig.json" "$tmp/sig.jsonl"
    "$game" --headless --scene Level_1 --frames 100000000 --prefs-dir "$tmp/prefs" --dump "$tmp/sig.json" \
      --trace "$tmp/sig.jsonl" --trace-every 1 >/dev/null 2>&1 </dev/null &
    pid=$!
    if [ $when = loading ]; then
      sleep 0.2
    else  # once frames are being played (the trace has lines)
      for _ in $(seq 300); do [ -s "$tmp/sig.jsonl" ] && break; sleep 0.1; done
    fi
    kill -s "$sig" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; wait "$pid"; fail "SIG$sig while $when: still running 10 s later"; fi
    wait "$pid"; code=$?
    want=$((128 + $(kill -l "$sig")))
    [ $code -eq $want ] || fail "SIG$sig while $when: exit $code, not $want"
    [ $when = loading ] || [ -s "$tmp/sig.json" ] || fail "SIG$sig while playing: no dump written"
  done
done
echo "command line ok"
