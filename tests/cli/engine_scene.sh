#!/usr/bin/env bash
# The engine's test scene run headless: a crate lands on the floor through a trigger, a body rises
# through a one-way platform and lands on it, a delayed call fires on time.
source "$(dirname "$0")/lib/common.sh"
"$game" --headless --scene EngineTest --frames 150 --dump "$tmp/d.json" --screenshot 150:"$tmp/s.png" 2>/dev/null || fail "run"
[ -s "$tmp/s.png" ] || fail "no screenshot"
python3 - "$tmp/d.json" <<'PY'
import json, re, sys
log = json.load(open(sys.argv[1]))["log"]
def first(pattern):
    for i, line in enumerate(log):
        if re.search(pattern, line):
            return i, line
    sys.exit("FAIL: no log line matching %r in %s" % (pattern, log))
first(r"^Crate: collision enter with 'Floor' normal \(0, 1\)")
first(r"^Floor: collision enter with 'Crate' normal \(0, -1\)")
gate = first(r"^Crate: trigger enter with 'Gate'")[0]
first(r"^Gate: trigger enter with 'Crate' normal \(0, -1\)")
exit_ = first(r"^Crate: trigger exit with 'Gate'")[0]
assert gate < exit_, "trigger exit before enter"
# Rising through the one-way platform makes no contact; landing on it from above does.
platform = [l for l in log if l.startswith("Riser: collision enter with 'Platform'")]
assert len(platform) == 1 and "normal (0, 1)" in platform[0], platform
timer = first(r"^Timer: half a second at ([0-9.]+) s")[1]
at = float(re.search(r"at ([0-9.]+) s", timer).group(1))
assert 0.5 <= at <= 0.54, timer
print("engine scene ok")
PY
