#!/usr/bin/env bash
# Every map of the game must open in Tiled as it stands and survive being saved again by it:
# each map is re-saved by Debian's Tiled into a copy of content/, and our reader must read the
# copy with the same layers, colliders and placed objects as the original.
set -euo pipefail
build_dir="${1:-build}"
tmxdump="$build_dir/tmxdump"
[ -x "$tmxdump" ] || { echo "check-maps: $tmxdump not built" >&2; exit 2; }
command -v tiled >/dev/null || { echo "check-maps: tiled is not installed" >&2; exit 2; }
# The Tiled project and its object types are made from the game's components and templates.
[ -x "$build_dir/mapkit" ] || { echo "check-maps: $build_dir/mapkit not built" >&2; exit 2; }
"$build_dir/mapkit" --check content/Maps || { echo "check-maps: run $build_dir/mapkit and commit what it writes" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -a content "$work/content"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
failed=0
count=0
# What a read keeps, without the log (the saved copy may word its numbers differently).
summary() { GRITMARCH_CONTENT="$2" "$tmxdump" "$1" | python3 -c 'import json,sys; d=json.load(sys.stdin); d.pop("log",None); print(json.dumps(d,sort_keys=True))'; }
while IFS= read -r map; do
  count=$((count + 1))
  copy="$work/$map"
  if ! tiled --export-map tmx "$copy" "$copy.saved.tmx" >"$work/tiled.log" 2>&1 || [ ! -s "$copy.saved.tmx" ]; then
    echo "check-maps: Tiled could not open and save $map:" >&2; cat "$work/tiled.log" >&2; failed=1; continue
  fi
  mv "$copy.saved.tmx" "$copy"
  if ! grep -q 'tilecount="[1-9]' "$copy"; then
    echo "check-maps: Tiled did not find the tileset image of $map (it saved no tiles)" >&2; failed=1; continue
  fi
  if ! diff <(summary "$map" content) <(summary "$copy" "$work/content") >"$work/diff.txt"; then
    echo "check-maps: $map reads differently after Tiled saved it:" >&2; head -c 2000 "$work/diff.txt" >&2; echo >&2; failed=1
  fi
done < <(find content -name '*.tmx' | sort)
[ "$failed" = 0 ] && echo "check-maps: $count maps open and re-save in Tiled with the same layers and objects"
exit "$failed"
