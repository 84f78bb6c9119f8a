#!/usr/bin/env bash
# `make install`: the installed game runs from its prefix with its own content, and the desktop
# files pass the validators a packager and a software centre use.
source "$(dirname "$0")/lib/common.sh"

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
share="$prefix/share"
for f in bin/gritmarch share/gritmarch/content/Scenes/Splash.json share/applications/org.gritmarch.gritmarch.desktop \
         share/metainfo/org.gritmarch.gritmarch.metainfo.xml share/man/man6/gritmarch.6; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/gritmarch.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  python3 - "$icon" "$size" <<'PY' || fail "the ${size}px icon has the wrong size"
import struct, sys
data = open(sys.argv[1], 'rb').read(24)
w, h = struct.unpack('>II', data[16:24])
sys.exit(0 if w == h == int(sys.argv[2]) else 1)
PY
done

if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$share/applications/org.gritmarch.gritmarch.desktop" 2>&1) || fail "desktop file: $out"
  [ -z "$out" ] || fail "desktop file warnings: $out"
fi
if command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate --no-net --pedantic "$share/metainfo/org.gritmarch.gritmarch.metainfo.xml" 2>&1) ||
    fail "metainfo: $out"
  echo "$out" | grep -qE '^[EWIP]:' && fail "metainfo remarks: $out"
fi

# The manual page reads without a warning from the formatter (as lintian checks it).
if command -v man >/dev/null; then
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man6/gritmarch.6" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "manual page warnings: $out"
fi
# Every flag of --help is in the manual page.
installed=$(runnable "$prefix/bin/gritmarch")
for flag in $("$installed" --help | grep -oE -- '--[a-z-]+' | sort -u); do
  grep -q -- "${flag//-/\\\\-}" "$share/man/man6/gritmarch.6" || fail "the manual page lacks $flag"
done

# The installed program reads the installed content: a scene only the prefix has loads, from any
# working folder and without the build's environment.
cp "$share/gritmarch/content/Scenes/EngineTest.json" "$share/gritmarch/content/Scenes/InstalledOnly.json"
(cd "$tmp" && env -u GRITMARCH_CONTENT "$installed" --headless --scene InstalledOnly --frames 30 \
   --prefs-dir "$tmp/prefs" --dump "$tmp/dump.json") || fail "the installed game does not run from its prefix"
grep -q '"scene":"InstalledOnly"' "$tmp/dump.json" || fail "the installed run ended elsewhere"
if "$installed" --help | grep -q -- '--content-dir'; then
  (cd "$tmp" && "$installed" --headless --content-dir "$build/content" --scene InstalledOnly --frames 1 \
     --prefs-dir "$tmp/prefs" 2>/dev/null) && fail "--content-dir does not win over the installed content"
fi
echo ok
