#!/usr/bin/env bash
# The soak: plays a scene headless over and over (one round = ROUND frames, then the scene loads
# again) for FRAMES frames, and checks that
#  - every round starts with the same objects alive (the dump's census: nodes, components and root
#    objects by name), so bullets, effects and pickups of a round are all freed;
#  - resident memory after the first round stays within RSS_BOUND_MB of what it was then;
#  - the run ends with exit code 0 and no sanitizer report.
# Modes: "scripted" plays a cycle of running, jumping, aiming and lying down from the input
# script; "autoplay" lets the game's bot play with the hero invincible (--autoplay --cheat invincible).
# usage: scripts/soak.sh GAME [SCENE [scripted|autoplay]]
#        (env: SOAK_FRAMES, SOAK_ROUND, SOAK_RSS_BOUND_MB, SOAK_OUT)
set -euo pipefail
game=$1
scene=${2:-Sandbox}
mode=${3:-scripted}
flags=()
[ "$mode" = autoplay ] && flags=(--autoplay --cheat invincible)
frames=${SOAK_FRAMES:-100000}
round=${SOAK_ROUND:-2000}
bound=${SOAK_RSS_BOUND_MB:-8}
out=${SOAK_OUT:-$(dirname "$game")/soak-$scene}
rm -rf "$out" && mkdir -p "$out"

# One round of input, repeated; the last frame of each round asks for the scene again.
python3 - "$frames" "$round" "$scene" "$mode" >"$out/input.txt" <<'PY'
import sys
frames, length, scene, mode = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
# A cycle of 500 frames that keeps the hero on the first stretch of ground (clear of the pit):
# running both ways, jumping, aiming up and lying down, firing all the while.
cycle = [(10, "key Right down"), (100, "key Space down"), (110, "key Space up"), (150, "key Right up"),
         (160, "key Up down"), (260, "key Up up"), (270, "key Left down"), (300, "key Space down"),
         (310, "key Space up"), (420, "key Left up"), (430, "key Down down"), (490, "key Down up")]
moves = [(c + at, event) for c in range(0, length, 500) for at, event in cycle] if mode == "scripted" else []
for start in range(0, frames, length):
    for at, event in moves:
        if at < length - 2 and start + at <= frames:
            print(start + at, event)
    if start + length - 1 <= frames:
        if moves:
            print(start + length - 1, "key Right up")
        print(start + length - 1, "scene", scene)
PY

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A small quarantine, so that freed memory held back by AddressSanitizer does not read as growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:quarantine_size_mb=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
start=$(date +%s)
"$game" --headless --scene "$scene" "${flags[@]}" --frames "$frames" --seed 7 --input "$out/input.txt" \
  --prefs-dir "$out/prefs" --trace "$out/trace.jsonl" --trace-every "$round" \
  --dump "$out/dump.json" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
# Resident memory against the round reached (the trace's lines), ten times a second.
: >"$out/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  lines=0
  [ -f "$out/trace.jsonl" ] && lines=$(wc -l <"$out/trace.jsonl")
  [ -n "$rss" ] && echo "$((lines * round)) $rss" >>"$out/rss.txt"
  sleep 0.1
done
set +e
wait "$pid"
code=$?
set -e
seconds=$(($(date +%s) - start))

python3 - "$out" "$round" "$bound" "$code" "$seconds" "$frames" <<'PY'
import json, sys
out, length, bound, code, seconds, frames = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
problems = []
stderr = open(f"{out}/stderr.txt", errors="replace").read()
if code != 0:
    problems.append(f"the game exited {code}")
for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
    if marker in stderr:
        problems.append("sanitizer report: " + marker)
rounds = [json.loads(line) for line in open(f"{out}/trace.jsonl")]
# Each trace line is the first frame of a round: the scene has just been loaded again. An object
# may come and go in that frame by chance (the random source runs on across rounds), but what a
# round leaves behind raises the floor: over the last quarter of the rounds no count may stay
# above its value at the first round start.
starts = [r for r in rounds if r["frame"] % length == 0 and r["frame"] > 0]
def counts(r):
    c = r["census"]
    return {"nodes": c["nodes"], "components": c["components"], **{"root " + k: v for k, v in c["roots"].items()}}
reference = starts[0]["census"] if starts else None
if starts:
    first = counts(starts[0])
    tail = starts[len(starts) * 3 // 4:]
    for key in sorted(set(first) | {k for r in tail for k in counts(r)}):
        floor = min(counts(r).get(key, 0) for r in tail)
        if floor > first.get(key, 0):
            problems.append(f"{key}: {first.get(key, 0)} at the first round start, never below {floor} in the last rounds")
else:
    problems.append("no round start was traced")
samples = [tuple(map(int, l.split())) for l in open(f"{out}/rss.txt") if l.strip()]
after_first = [kb for frame, kb in samples if frame >= length]
rss_start = after_first[0] / 1024 if after_first else 0
rss_end = after_first[-1] / 1024 if after_first else 0
rss_peak = max(after_first) / 1024 if after_first else 0
if not after_first:
    problems.append("no memory samples after the first round")
elif rss_peak - rss_start > bound:
    problems.append(f"resident memory grew {rss_peak - rss_start:.1f} MB after the first round (bound {bound} MB)")
last = json.load(open(f"{out}/dump.json")) if code == 0 else {}
summary = (f"soak of {last.get('scene', '?')}: {last.get('frame', '?')} frames of {frames} in {seconds} s, {len(starts)} scene reloads checked; "
           f"resident memory {rss_start:.1f} MB after round 1, {rss_end:.1f} MB at the end (peak {rss_peak:.1f} MB); "
           f"census per round start: {reference['nodes'] if reference else '?'} nodes, "
           f"{reference['components'] if reference else '?'} components")
print(summary)
open(f"{out}/summary.txt", "w").write(summary + "\n")
for p in problems:
    print("soak FAILED: " + p)
sys.exit(1 if problems else 0)
PY
