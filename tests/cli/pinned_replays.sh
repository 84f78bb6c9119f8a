#!/usr/bin/env bash
# Pinned replays: whole runs whose final dump must hash (FNV-1a, the `dumpHash` of --bench) to the
# value pinned here. Two runs of one build agreeing (record_replay.sh) does not notice a commit that
# moves the simulation; this table does. A change that moves it on purpose updates the table in the
# same commit and says why in the commit message.
#
# To update: build, then print the table with the hashes the build gives, and paste it below:
#     tests/cli/pinned_replays.sh build --print
#
# Columns: name, first scene, seed, how it is played (script:FILE of input, bot: the bot with the
# invincibility cheat, person: the bot with a person's limits, menus: the bot with the cheat after
# scripted clicks through the menus), frames, dumpHash.
source "$(dirname "$0")/lib/common.sh"
print=${2:-}
table='
sandbox-route   Sandbox  1  script:route  3600   0aeada3ca0f8c103
level1-bot      Level_1  1  bot           12000  902c470ebf11ab6c
level1-bot-7    Level_1  7  bot           6000   123a35d545ee9453
level2-bot      Level_2  1  bot           6000   0d56d7e23af0bbbd
level3-bot      Level_3  1  bot           4000   a7a659abb35c4bfe
level1-person   Level_1  1  person        9000   1f3942f88d12b755
menu-flow       Splash   1  menus         3000   8b6ffa691967e1cd
'
# The Sandbox route is the benchmarks' scripted player (running right, jumping, aiming up).
python3 scripts/scripted-player.py 3600 >"$tmp/route" || fail "no scripted player"
printf '20 click ButtonPlay\n40 click Mission_1\n' >"$tmp/menus"

hash() {
    python3 - "$1" <<'PY'
import sys
h = 1469598103934665603
for c in open(sys.argv[1], "rb").read().rstrip(b"\n"):
    h = ((h ^ c) * 1099511628211) % 2**64
print("%016x" % h)
PY
}

moved=0
while read -r name scene seed how frames pinned; do
    [ -n "$name" ] || continue
    case $how in
        script:*) play=(--input "$tmp/${how#script:}") ;;
        bot) play=(--autoplay --cheat invincible) ;;
        person) play=(--autoplay-player) ;;
        menus) play=(--autoplay --cheat invincible --input "$tmp/menus") ;;
        *) fail "$name: unknown way of playing '$how'" ;;
    esac
    "$game" --headless --scene "$scene" --seed "$seed" --frames "$frames" "${play[@]}" --prefs-dir "$tmp/prefs-$name" \
        --dump "$tmp/$name.json" 2>"$tmp/$name.err" || fail "$name: the run failed: $(tail -2 "$tmp/$name.err")"
    got=$(hash "$tmp/$name.json")
    if [ -n "$print" ]; then
        printf '%-15s %-8s %-2s %-13s %-6s %s\n' "$name" "$scene" "$seed" "$how" "$frames" "$got"
    elif [ "$got" != "$pinned" ]; then
        echo "$name: dumpHash $got, pinned $pinned"
        moved=1
    fi
done <<<"$table"
[ -n "$print" ] && exit 0
[ $moved -eq 0 ] || fail "the simulation moved (above); if that was meant, update the table (see its top) and say why in the commit message"
echo "pinned replays ok"
