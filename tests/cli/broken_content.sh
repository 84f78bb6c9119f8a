#!/usr/bin/env bash
# Broken content files, as a player editing the game's data could leave them: each run stops at
# once with exit code 2 and one error line naming the file and what in it is wrong, never a crash
# or a hang. Each case breaks one file of a fresh copy of the content.
source "$(dirname "$0")/lib/common.sh"
src="$(pwd)/content"

# edit FILE PYTHON: runs PYTHON with d = the file's JSON and writes d back; a value DEEP becomes
# 100,000 nested lists.
edit() {
  python3 - "$1" "$2" <<'PY'
import json, sys
path, code = sys.argv[1], sys.argv[2]
d = json.load(open(path))
DEEP = "@deep@"
exec(code)
open(path, "w").write(json.dumps(d).replace('"@deep@"', "[" * 100000 + "]" * 100000))
PY
}
# A scene of one object with n levels of children below it.
nested_children() {
  python3 -c "
s = '{\"name\": \"A\"}'
for i in range($1): s = '{\"name\": \"A\", \"children\": [' + s + ']}'
print('{\"objects\": [' + s + ']}')"
}
# tmx FILE PYTHON: runs PYTHON with t = the map's text and writes t back.
tmx() {
  python3 - "$1" "$2" <<'PY'
import sys
path, code = sys.argv[1], sys.argv[2]
t = open(path).read()
exec(code)
open(path, "w").write(t)
PY
}
# The first property of level 1's object (by its Tiled id) set to NAME TYPE VALUE.
prop() { tmx Maps/Level_1.tmx "import re; t = re.sub(r'(<object id=\"$1\".*?<property )name=\"[^\"]*\" type=\"[^\"]*\" value=\"[^\"]*\"', r'\g<1>name=\"$2\" type=\"$3\" value=\"$4\"', t, count=1, flags=re.S)"; }
# Level 1's object of that id given another class.
klass() { tmx Maps/Level_1.tmx "t = t.replace('<object id=\"$1\" name=\"bridge1\" template=\"Templates/Level_1_Bridge.tx\"', '<object id=\"$1\" name=\"bridge1\" type=\"$2\"')"; }
top=Animations/Hero/HeroTop.json
sheet=Images/Games/Hero/hero_top.sheet.json

# name | scene | what the error names (grep -E, after the file) | the change
cases=(
  "deep scene|Sandbox|Scenes/Sandbox.json.*nested deeper|edit Scenes/Sandbox.json \"d['objects'] = DEEP\""
  "deep children|Kids|Scenes/Kids.json.*nested deeper|nested_children 20000 >Scenes/Kids.json"
  "deep position|Sandbox|Scenes/Sandbox.json.*'Main Camera' position|edit Scenes/Sandbox.json \"d['objects'][0]['position'] = json.loads('['*150 + ']'*150)\""
  "deep sheet rect|Sandbox|hero_top.sheet.json.*nested deeper|edit $sheet \"d['sprites'][0]['rect'] = DEEP\""
  "deep controller sheet|Sandbox|HeroTop.json.*nested deeper|edit $top \"d['sheet'] = DEEP\""
  "self template|Loop|template cycle: Prefabs/Loop -> Prefabs/Loop|echo '{\"template\": \"Prefabs/Loop\"}' >Prefabs/Loop.json && echo '{\"objects\": [{\"template\": \"Prefabs/Loop\"}]}' >Scenes/Loop.json"
  "template cycle|Ring|Prefabs/Ring/A -> Prefabs/Ring/B -> Prefabs/Ring/A|mkdir -p Prefabs/Ring && echo '{\"name\": \"A\", \"children\": [{\"template\": \"Prefabs/Ring/B\"}]}' >Prefabs/Ring/A.json && echo '{\"name\": \"B\", \"children\": [{\"template\": \"Prefabs/Ring/A\"}]}' >Prefabs/Ring/B.json && echo '{\"objects\": [{\"template\": \"Prefabs/Ring/A\"}]}' >Scenes/Ring.json"
  "infinite frame time|Sandbox|HeroTop.json.*clip 'Normal' frameTime|edit $top \"d['clips']['Normal']['frameTime'] = 1e300\""
  "huge range|Sandbox|HeroTop.json.*clip 'Normal'.*range|edit $top \"c = d['clips']['Normal']; del c['frames']; c['range'] = [0, 2000000000]\""
  "frame outside the sheet|Sandbox|HeroTop.json.*clip 'Normal' frame 2: sprite 999 is outside|edit $top \"d['clips']['Normal']['frames'] = [0, 1, 999]\""
  "stoi-sized index|Sandbox|HeroTop.json.*clip 'Normal' frame 0.*sprite index 99999999999|edit $top \"d['clips']['Normal']['frames'] = ['Images/Games/Hero/hero_top:99999999999', 1]\""
  "missing controller|Sandbox|Animations/Hero/HeroTop'|rm $top"
  "empty map|Sandbox|Maps/Sandbox.tmx.*empty|: >Maps/Sandbox.tmx"
  "map tile width 0|Sandbox|Maps/Sandbox.tmx.*tile size 0 x 64|sed -i '0,/tilewidth=\"64\"/s//tilewidth=\"0\"/' Maps/Sandbox.tmx"
  "gid out of the tileset|Sandbox|Maps/Sandbox.tmx.*tile 4294967295|sed -i '0,/^0,0,0,/s//4294967295,0,0,/' Maps/Sandbox.tmx"
  "garbage background map|ParallaxTest|Maps/Background/bg1_far.tmx.*not a readable XML|echo 'garbage' >Maps/Background/bg1_far.tmx"
  "missing Layers.json|Sandbox|Layers.json|rm Settings/Layers.json"
  "Layers.json folder|Sandbox|Settings/Layers.json.*folder|rm Settings/Layers.json && mkdir Settings/Layers.json"
  "Layers.json key|Sandbox|Settings/Layers.json.*key \"x8\"|edit Settings/Layers.json \"d['layers']['x8'] = d['layers'].pop('8')\""
  "unknown object key|Sandbox|Scenes/Sandbox.json.*unknown key \"positon\" on object 'Main Camera'|edit Scenes/Sandbox.json \"d['objects'][0]['positon'] = [0, 0]\""
  "huge layer|Sandbox|Scenes/Sandbox.json.*'Main Camera' layer.*99999999999|edit Scenes/Sandbox.json \"d['objects'][0]['layer'] = 99999999999\""
  "infinite position|Sandbox|Scenes/Sandbox.json.*'Main Camera' position.*out of range|edit Scenes/Sandbox.json \"d['objects'][0]['position'] = [1e39, 0, -10]\""
  "infinite rotation|Sandbox|Scenes/Sandbox.json.*'Main Camera' rotation.*out of range|edit Scenes/Sandbox.json \"d['objects'][0]['rotation'] = 1e300\""
  "tiny pixelsPerUnit|Sandbox|hero_top.sheet.json.*pixelsPerUnit|edit $sheet \"d['pixelsPerUnit'] = 1e-45\""
  "map as wide as an int|Sandbox|Maps/Sandbox.tmx.*map's 'width' is 2147483647|sed -i '0,/width=\"64\" height=\"12\"/s//width=\"2147483647\" height=\"0\"/' Maps/Sandbox.tmx"
  "tileset that is a FIFO|Sandbox|Maps/Sandbox.tmx.*external tileset 'fifo.tsx' is not a plain file|tmx Maps/Sandbox.tmx \"import re; t = re.sub(r'<tileset .*?</tileset>', '<tileset firstgid=\\\"1\\\" source=\\\"fifo.tsx\\\"/>', t, flags=re.S)\" && mkfifo Maps/fifo.tsx"
  "Layers.json a FIFO|Sandbox|Settings/Layers.json.*not a plain file|rm Settings/Layers.json && mkfifo Settings/Layers.json"
  "bridge of two million planks|Level_1|Maps/Level_1.tmx.*BridgePieces.pieces on 'bridge1'.*2000000, it must be from 1 to 300|prop 25 pieces int 2000000"
  "bridge of -5 planks|Level_1|Maps/Level_1.tmx.*BridgePieces.pieces on 'bridge1'.*-5|prop 25 pieces int -5"
  "health past a level's use|Level_1|Maps/Level_1.tmx.*heath.*21474837, it must be from 0 to 10000|prop 30 heath int 21474837"
  "box of bullet kind 99|Level_1|Maps/Level_1.tmx.*bulletType on 'BoxSpread'.*99|prop 24 bulletType int 99"
  "active maybe|Level_1|Maps/Level_1.tmx.*object 25 'bridge1'.*'active' is not a bool: 'maybe'|prop 25 active bool maybe"
  "z beyond a float|Level_1|Maps/Level_1.tmx.*object 25 'bridge1'.*'z': the number 1e300 is out of range|prop 25 z float 1e300"
  "class out of the content|Level_1|Maps/Level_1.tmx.*object 25 'bridge1' \\(class '../../../../tmp/x/evil'\\).*Prefabs folder|klass 25 ../../../../tmp/x/evil"
  "class naming a scene|Level_1|Maps/Level_1.tmx.*class '../Scenes/Sandbox'.*Prefabs folder|klass 25 ../Scenes/Sandbox"
  "mesh grid of 640 million cells|Grid|Scenes/Grid.json.*MeshCreator.grid has 640000000 cells|echo '{\"objects\": [{\"name\": \"Water\", \"components\": [{\"type\": \"MeshCreator\", \"grid\": [64000, 10000]}]}]}' >Scenes/Grid.json"
  "tileset image outside|Sandbox|Maps/Sandbox.tmx.*image '/etc/passwd' lies outside the content folder|sed -i 's|../Images/Tiles/Level_1/level1.png|/etc/passwd|' Maps/Sandbox.tmx"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name scene expect change <<<"$entry"
  rm -rf "$tmp/c" && cp -a "$src" "$tmp/c"
  (cd "$tmp/c" && eval "$change") || fail "$name: the change could not be made"
  GRITMARCH_CONTENT="$tmp/c" timeout 20 "$game" --headless --frames 60 --scene "$scene" >"$tmp/out" 2>"$tmp/err"
  code=$?
  [ $code -eq 2 ] || fail "$name: exited $code, not 2: $(tail -3 "$tmp/err")"
  # Under a sanitizer build (pass its folder), its reports count as failures too.
  grep -qE "Sanitizer|runtime error:" "$tmp/err" && fail "$name: $(grep -E -m3 "Sanitizer|runtime error:" "$tmp/err")"
  [ "$(grep -c '^gritmarch:' "$tmp/err")" -eq 1 ] || fail "$name: not one error line: $(cat "$tmp/err")"
  [ -n "${VERBOSE:-}" ] && echo "$name: $(grep "^gritmarch:" "$tmp/err" | cut -c1-300)"
  grep '^gritmarch:' "$tmp/err" | grep -qE -- "$expect" || fail "$name: the error does not say /$expect/: $(grep '^gritmarch:' "$tmp/err")"
done
echo "broken content ok"
