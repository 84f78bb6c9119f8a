#!/usr/bin/env bash
# How long a level takes the bot: plays it headless once per seed, without the cheat, taking the
# continues as the bot does, and prints one row per seed: when the boss fight began and when the
# clear panel showed (minutes:seconds of frames from the level's start, so dying, the game-over
# panel and the sponsor break count as they would for a player), the deaths, the continues taken,
# and where the run ended when it did not clear. A last row gives the medians.
# usage: scripts/playtime.sh [BUILD_DIR] [FIRST_SEED-LAST_SEED] [game flags...]
#   e.g. scripts/playtime.sh build 1-10 --autoplay-player   (the default flags)
#        scripts/playtime.sh build 1-6 --autoplay            (the quick bot)
# env: PLAYTIME_FRAMES (60000: 16.7 minutes of play), PLAYTIME_JOBS (2), PLAYTIME_CPUS (a
# taskset list, e.g. 8,9; none by default), PLAYTIME_SCENE (Level_1), PLAYTIME_OUT (kept traces).
set -euo pipefail
build=${1:-build}
seeds=${2:-1-10}
shift $(($# > 2 ? 2 : $#))
flags=("$@")
[ ${#flags[@]} -eq 0 ] && flags=(--autoplay-player)
game="$build/gritmarch"
[ -x "$game" ] || { echo "playtime: no game at $game (make build first)" >&2; exit 2; }
frames=${PLAYTIME_FRAMES:-60000}
jobs=${PLAYTIME_JOBS:-2}
scene=${PLAYTIME_SCENE:-Level_1}
out=${PLAYTIME_OUT:-$(mktemp -d)}
[ -n "${PLAYTIME_OUT:-}" ] || trap 'rm -rf "$out"' EXIT
mkdir -p "$out"
pin=()
[ -n "${PLAYTIME_CPUS:-}" ] && pin=(taskset -c "$PLAYTIME_CPUS")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

first=${seeds%-*}
last=${seeds#*-}
for seed in $(seq "$first" "$last"); do
    # A death lasts three seconds, so a trace every 20 frames sees each one.
    "${pin[@]}" "$game" --headless --scene "$scene" --prefs-dir "$out/prefs-$seed" --seed "$seed" \
        --frames "$frames" "${flags[@]}" --trace "$out/$seed.jsonl" --trace-every 20 \
        >/dev/null 2>"$out/$seed.err" || echo "playtime: seed $seed failed: $(tail -1 "$out/$seed.err")" >&2 &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait

python3 - "$out" "$first" "$last" "$scene" "${flags[*]}" <<'PY'
import json, os, statistics, sys
out, first, last, scene, flags = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]

def clock(frames):
    return "%d:%04.1f" % (frames // 3600, frames % 3600 / 60) if frames is not None else "-"

print("%s, %s, no cheat" % (scene, flags))
print("| seed | boss fight at | cleared at | deaths | continues | end |")
print("|---|---|---|---|---|---|")
bosses, clears, deaths_all = [], [], []
for seed in range(first, last + 1):
    path = os.path.join(out, "%d.jsonl" % seed)
    frames = [json.loads(line) for line in open(path)] if os.path.exists(path) else []
    level = [f for f in frames if f.get("scene") == scene]
    if not level:
        print("| %d | - | - | - | - | never played |" % seed)
        continue
    start = level[0]["frame"]
    boss = next((f["frame"] - start for f in level if (f.get("boss") or {}).get("begun")), None)
    clear = next((f["frame"] - start for f in level if f["panels"]["clear"]), None)
    deaths, dead = 0, False
    for f in level:
        hero = f.get("hero")
        now = bool(hero and hero["isDeath"])
        # Dying after the clear panel shows costs nothing and is not counted.
        if now and not dead and not f["panels"]["clear"]:
            deaths += 1
        dead = now
    used = 3 - min(f["continueLifeCount"] for f in level)
    if clear is not None:
        end = "cleared"
    else:
        f = level[-1]
        hero = f.get("hero") or {}
        where = "game over" if f["panels"]["over"] else "playing"
        end = "%s at x %.0f" % (where, hero.get("x", f["camera"]["x"]))
    print("| %d | %s | %s | %d | %d | %s |" % (seed, clock(boss), clock(clear), deaths, used, end))
    if boss is not None:
        bosses.append(boss)
    if clear is not None:
        clears.append(clear)
    deaths_all.append(deaths)

def median(values):
    return clock(int(statistics.median(values))) if values else "-"

print("| median | %s (%d runs) | %s (%d runs) | %s | | |" % (
    median(bosses), len(bosses), median(clears), len(clears),
    statistics.median(deaths_all) if deaths_all else "-"))
PY
