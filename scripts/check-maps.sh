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
# Tiled writes an object's properties sorted by name; the game reads them by name, so they are
# compared so too.
summary() { GRITMARCH_CONTENT="$2" "$tmxdump" "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
d.pop("log", None)
for g in d["groups"]:
    for o in g["objects"]:
        pairs = sorted(zip(o.pop("propertyNames"), o.pop("properties")))
        o["properties"] = [list(p) for p in pairs]
print(json.dumps(d, sort_keys=True))'; }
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
# A map placing one of every template: Tiled re-saves it and the game reads the same things.
python3 - "$work/content/Maps/AllTemplates.tmx" content/Maps/Templates <<'PY'
import os, sys
names = sorted(f for f in os.listdir(sys.argv[2]) if f.endswith(".tx"))
objects = "".join(f'  <object id="{i + 1}" template="Templates/{n}" x="{128 + 192 * i}" y="640"/>\n' for i, n in enumerate(names))
open(sys.argv[1], "w").write(f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{len(names) * 3 + 4}" height="12" tilewidth="64" tileheight="64" infinite="0" nextlayerid="3" nextobjectid="{len(names) + 1}">
 <tileset firstgid="1" name="level1" tilewidth="64" tileheight="64" tilecount="40" columns="8">
  <image source="../Images/Tiles/Level_1/level1.png" width="512" height="320"/>
 </tileset>
 <objectgroup id="2" name="Things">
{objects} </objectgroup>
</map>
""")
PY
all="content/Maps/AllTemplates.tmx"
if tiled --export-map tmx "$work/$all" "$work/$all.saved.tmx" >"$work/tiled.log" 2>&1 && [ -s "$work/$all.saved.tmx" ]; then
  before=$(summary "$work/$all" "$work/content")
  mv "$work/$all.saved.tmx" "$work/$all"
  if [ "$before" != "$(summary "$work/$all" "$work/content")" ]; then
    echo "check-maps: a map of every template reads differently after Tiled saved it" >&2; failed=1
  fi
else
  echo "check-maps: Tiled could not open and save a map of every template:" >&2; cat "$work/tiled.log" >&2; failed=1
fi
# Small hand-made maps of every Tiled feature the reader honours: what the game reads of each is
# what Tiled's own export of it shows (scripts/compare-tiled-export.py).
for map in tests/data/maps/kit/*.tmx; do
  count=$((count + 1))
  if ! tiled --export-map json --detach-templates "$map" "$work/kit.json" >"$work/tiled.log" 2>&1; then
    echo "check-maps: Tiled could not export $map:" >&2; cat "$work/tiled.log" >&2; failed=1; continue
  fi
  "$tmxdump" "$map" >"$work/kit.dump.json" || { failed=1; continue; }
  python3 scripts/compare-tiled-export.py "$work/kit.dump.json" "$work/kit.json" >&2 || { echo "check-maps: $map: the game reads it otherwise than Tiled shows it" >&2; failed=1; }
done
[ "$failed" = 0 ] && echo "check-maps: $count maps open and re-save in Tiled with the same layers and objects"
exit "$failed"
