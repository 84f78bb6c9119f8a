#!/usr/bin/env bash
# `make bench`: the microbenchmarks, then the game's --bench on the Sandbox and the stress scene
# (3,600 frames of a scripted player holding right and jumping) and on every level there is,
# played by the bot from its start to two seconds after its clear panel opens (found by a first,
# untimed run of up to 8 game minutes). A level the bot does not clear in that time is listed as
# not cleared, with no figures. The figures go into docs/performance.md between its bench markers
# (machine, cores and date with them).
# On a machine with more cores the runs are pinned to two (taskset; BENCH_CORES, default 0,1), as the
# goals are set for two.
# usage: bench.sh [BUILD [DOC [GAME]]]: the microbenchmarks of BUILD, the game program GAME (by
# default BUILD's own, the Release build that make install installs).
set -eu
build=${1:-build}
doc=${2:-docs/performance.md}
game=${3:-$build/gritmarch}
built="Release build"
frames=${BENCH_FRAMES:-3600}
# A level gets up to 8 game minutes to reach its clear panel.
LEVEL_BUDGET=${BENCH_LEVEL_FRAMES:-28800}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pin=()
cores=${BENCH_CORES:-0,1}
if command -v taskset >/dev/null && [ "$(nproc)" -gt 2 ]; then pin=(taskset -c "$cores"); fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

for b in "$build"/bench_*; do
    echo "== $b"
    "${pin[@]}" "$b" --benchmark_format=console --benchmark_out="$out/$(basename "$b").json" --benchmark_out_format=json
done

python3 scripts/scripted-player.py "$frames" >"$out/input.txt"
scenes="Sandbox BenchCrowd"
for level in content/Scenes/Level_*.json; do
    [ -e "$level" ] && scenes="$scenes $(basename "$level" .json)"
done
for scene in $scenes; do
    echo "== --bench --scene $scene"
    # The levels are played by the bot (invincible, so a run sees the whole level and its boss);
    # the others by the scripted player.
    how=(--input "$out/input.txt")
    run=$frames
    clear=""
    case "$scene" in Level_*)
        how=(--autoplay --cheat invincible)
        # The bot is invincible, so a run sees the whole level and its boss. After the clear panel
        # it goes back to the mission select, and menu frames are not the level's: the timed run
        # ends two seconds after the panel opens.
        "$game" --headless --scene "$scene" --frames "$LEVEL_BUDGET" "${how[@]}" \
            --prefs-dir "$out/prefs-probe-$scene" --trace "$out/probe.jsonl" --trace-every 10 >/dev/null 2>&1 || true
        clear=$(python3 - "$out/probe.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    f = json.loads(line)
    if (f.get("panels") or {}).get("clear"):
        print(f["frame"])
        break
PY
)
        if [ -z "$clear" ]; then
            echo "$scene: not cleared by the bot within $LEVEL_BUDGET frames; not timed"
            printf '{"bench":"gritmarch","scene":"%s","notCleared":%s}\n' "$scene" "$LEVEL_BUDGET" >>"$out/game.jsonl"
            continue
        fi
        run=$((clear + 120))
        ;;
    esac
    "${pin[@]}" "$game" --bench --scene "$scene" --frames "$run" "${how[@]}" \
        --prefs-dir "$out/prefs-$scene" 2>/dev/null | grep '^{"bench"' |
        python3 -c 'import json,sys; r=json.loads(sys.stdin.readline()); r["clearFrame"]=int(sys.argv[1]) if sys.argv[1] else None; print(json.dumps(r))' "$clear" |
        tee -a "$out/game.jsonl"
done

python3 - "$doc" "$out" "${#pin[@]}" "$built" "$cores" <<'PY'
import datetime, glob, json, os, platform, re, sys
doc, out, pinned, built, cores = sys.argv[1], sys.argv[2], sys.argv[3] != "0", sys.argv[4], sys.argv[5]
model = platform.processor()
try:
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
except OSError:
    pass
cores = "2 (taskset -c %s) of %d" % (cores, os.cpu_count()) if pinned else str(os.cpu_count())
rows = [json.loads(l) for l in open(os.path.join(out, "game.jsonl"))]
keys = ["frames", "simMeanMs", "simP99Ms", "simMaxMs", "simMaxFrame", "physicsMeanMs", "box2dMeanMs",
        "renderMeanMs", "renderP99Ms", "loadMs", "peakRssMb", "dumpHash"]
lines = [f"Machine: {model}; cores: {cores}; date: {datetime.date.today().isoformat()}; {built}.", "",
         "| scene | clear frame | " + " | ".join(keys) + " | sim / box2d |", "|---" * (len(keys) + 3) + "|"]
for r in rows:
    if "notCleared" in r:
        lines.append(f"| {r['scene']} | not cleared by the bot within {r['notCleared']} frames: not timed |" + " |" * (len(keys) + 1))
        continue
    ratio = r["simMeanMs"] / r["box2dMeanMs"] if r["box2dMeanMs"] > 0 else float("nan")
    clear = "-" if r.get("clearFrame") is None else str(r["clearFrame"])
    lines.append(f"| {r['scene']} | {clear} | " + " | ".join(str(r[k]) for k in keys) + f" | {ratio:.2f} |")
lines += ["", "| microbenchmark | time | unit | counters |", "|---|---|---|---|"]
for f in sorted(glob.glob(os.path.join(out, "bench_*.json"))):
    for b in json.load(open(f)).get("benchmarks", []):
        extra = ", ".join(f"{k} {b[k]:.3g}" for k in ("overhead", "floorRatio", "bodies", "worstRead", "worstBuild", "worstFreshRead", "worstFreshBuild") if k in b)
        if b.get("error_occurred") or "real_time" not in b:
            lines.append(f"| {b['name']} | - | - | {b.get('error_message', 'skipped')} |")
            continue
        lines.append(f"| {b['name']} | {b['real_time']:.4g} | {b['time_unit']} | {extra} |")
table = "\n".join(lines)
begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
text = open(doc).read() if os.path.exists(doc) else f"# Performance\n\n{begin}\n{end}\n"
if begin not in text:
    text += f"\n{begin}\n{end}\n"
text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda m: f"{begin}\n{table}\n{end}", text, flags=re.S)
open(doc, "w").write(text)
print(f"figures written to {doc}")
PY
