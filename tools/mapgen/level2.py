#!/usr/bin/env python3
"""A first draft of content/Maps/Level_2.tmx, the waterfall climb.

The committed map is what a level maker edits in Tiled; this script only laid it out the first
time (ledges on the tile grid, the art layers that follow them, the placed things) and checks a
layout against the climb's rules before it is written:
  - every ledge can be reached from one below it by a jump (2.2 units of lift);
  - the boss lock (camera y 93.5) and the glide to Max leave every surface that was in view
    inside the view;
  - the rebirth scan (right to left, lowest ground of the first strip) finds ground in view at
    every camera height.
usage: tools/mapgen/level2.py [OUT.tmx]   (default content/Maps/Level_2.tmx)
"""
import random
import sys

TILE = 0.64
COLS, ROWS = 24, 162
LEFT = -COLS * TILE / 2          # the map's left edge in the world (the camera's x is 0)
BOTTOM = -3.84                   # the map's bottom edge in the world
LOCK_Y, MAX_Y, HALF_H, HALF_W = 93.5, 95.1, 3.6, 6.4
STAND = 1.07                     # the hero's position above the ground he stands on

# Tileset ids (docs/tilesets.md), gid = id + 1.
T = dict(empty=0, top_left=1, top=2, top_right=3, p_left=4, p=5, p_right=6, p_single=7, left=8, fill=9,
         right=10, fill_b=11, water_top=12, water=13, top_b=14, pillar_top=15, wall=20, wall_b=21,
         water_top_b=22, fall_top=24, fall=25, fall_b=26, fall_foam=27, mist=28, mist_b=29, moss_hang=30,
         moss_hang_end=31, fern=32, wet_rock=33, stalactite=34, glow=35, vines=36, puddle=37, ledge_drip=38,
         root=39, cliff_back=40, cliff_back_b=41, cliff_back_moss=42)


def col(x):
    return int(round((x - LEFT) / TILE))


def top_of(row):
    """World height of the top of a ledge in tile row `row` (0 = the bottom row)."""
    return BOTTOM + (row + 1) * TILE


# The climb, bottom to top: (row, x from, x to, kind). kind: S solid wet stone, P one-way rock
# platform, W a pool (tag "Sea") flush with the ledge around it.
LEDGES = [
    # The wet-stone start beside the plunge pool.
    (0, -7.68, 1.28, "S"), (0, 1.28, 7.68, "W"),
    (3, -2.56, 0.64, "P"),
    (6, -0.64, 4.48, "P"),
    (8, -7.68, -1.28, "S"),
    (10, 3.2, 4.48, "P"),
    (11, -4.48, -1.28, "P"),
    # Ledges of wet stone and one-way rock platforms.
    (14, -2.56, 2.56, "P"),
    (16, 2.56, 7.68, "S"),
    (19, 0.64, 4.48, "P"),
    (22, -2.56, 4.48, "P"),
    (24, -7.68, -2.56, "S"),
    (27, -4.48, -0.64, "P"),
    (30, -1.92, 4.48, "P"),
    (33, 1.92, 4.48, "P"),
    # Flying rocks across the gaps (ROCKS).
    (36, -7.68, -3.2, "S"),
    (39, -4.48, -1.28, "P"),
    (39, 2.56, 4.48, "P"),
    (42, -2.56, 4.48, "P"),
    (46, 2.56, 4.48, "P"),
    # Pools on wide ledges.
    (48, -7.68, -4.48, "W"), (48, -4.48, 1.92, "S"),
    (51, -4.48, -1.28, "P"), (51, 3.2, 4.48, "P"),
    (54, -2.56, 1.92, "P"),
    (56, 1.92, 4.48, "S"), (56, 4.48, 7.68, "W"),
    (59, -0.64, 4.48, "P"),
    (62, -3.2, 0.64, "P"),
    (64, -6.4, -3.2, "S"), (64, 3.2, 4.48, "P"),
    (67, -4.48, -1.28, "P"),
    (70, -2.56, 2.56, "P"),
    # Stone holes and bomb throwers.
    (72, 2.56, 6.4, "S"),
    (75, 0.64, 4.48, "P"),
    (78, -2.56, 4.48, "P"),
    (80, -6.4, -2.56, "S"),
    (83, -4.48, -0.64, "P"),
    (86, -1.92, 4.48, "P"),
    (89, 1.92, 4.48, "P"),
    # The tank's ledge and the turrets in the cliff.
    (91, -6.4, 1.28, "S"),
    (94, -2.56, 0.64, "P"),
    (97, -0.64, 4.48, "P"),
    (100, 1.92, 4.48, "P"),
    (102, -7.68, 1.28, "S"),
    (105, -2.56, 0.64, "P"),
    (108, -0.64, 4.48, "P"),
    (111, 1.92, 4.48, "P"),
    (114, -1.92, 4.48, "P"),
    (117, -4.48, -0.64, "P"),
    # The last climb to the arena.
    (119, -0.64, 7.68, "S"),
    (122, 0.64, 4.48, "P"),
    (125, -2.56, 4.48, "P"),
    (128, -4.48, -0.64, "P"),
    (130, -0.64, 7.68, "S"),
    (133, 0.64, 4.48, "P"),
    (136, -1.92, 4.48, "P"),
    (139, -4.48, -0.64, "P"),
    (142, -2.56, 4.48, "P"),
    (145, -0.64, 4.48, "P"),
    (148, 1.28, 4.48, "P"),
    # The arena floor: a one-way stone shelf across the whole cliff.
    (150, -7.68, 7.68, "P"),
]

# The flying rocks: (row of their top, x from, x to of the shuttle).
ROCKS = [(34, -1.92, 2.56), (43, -1.28, 3.2)]

# Placed things: (class, x, y, properties, name). y is a world height.
def things():
    t = []
    on = top_of
    box = lambda kind, x, row, name: t.append(("PowerUp/PowerUpBox", x, on(row) + 0.46, {"bulletType": ("int", kind)}, name))
    gun = lambda row: on(row) + 1.3  # level with the gun of a hero standing on that row
    box(6, -2.2, 0, "BoxSpread")
    # Ledges and platforms: a bomb thrower on the left, a turret in the right cliff.
    t.append(("Enemies/Bomb", -6.2, on(24), {}, ""))
    box(3, 5.2, 16, "BoxLaser")
    # The rocks, and a turret that hides in the cliff.
    for row, x0, x1 in ROCKS:
        t.append(("Enemies/FlyingRock", x0, on(row), {"xMoves": ("string", "[%g, %g]" % (x0, x1))}, ""))
    t.append(("Enemies/Spinner", -6.0, gun(48), {"numberBullet": ("int", 2), "durationFile": ("float", 4)}, ""))
    # Pools: water riflemen who surface once he is on their ledge, in view.
    for x in (-6.0, -5.2):
        t.append(("Enemies/Sea", x, on(48), {}, ""))
    t.append(("Enemies/Sea", 5.8, on(56), {}, ""))
    t.append(("PowerUp/PowerUpCapsule", -5.0, 33.0, {"bulletType": ("int", 2), "yAxis": ("bool", "true"),
                                                    "MoveSpeed": ("float", 1.2)}, "CapsuleFire"))
    # Stone holes and bomb throwers.
    t.append(("Enemies/StoneHole", 5.0, on(75) + 2.6, {}, ""))
    t.append(("Enemies/Bomb", -5.5, on(80), {}, ""))
    t.append(("Enemies/StoneHole", -4.5, on(80) + 2.6, {}, ""))
    # The tank's ledge and the turrets.
    t.append(("Enemies/Tank_2", -5.3, on(91), {"heath": ("int", 4)}, ""))
    box(1, -4.8, 102, "BoxShield")
    t.append(("Enemies/Spinner", -6.3, gun(102), {"OnOff": ("bool", "true"), "numberBullet": ("int", 2),
                                                  "durationFile": ("float", 4)}, ""))
    # The last climb.
    box(6, 3.0, 119, "BoxSpread2")
    t.append(("PowerUp/PowerUpCapsule", 5.2, 73.0, {"bulletType": ("int", 3), "yAxis": ("bool", "true"),
                                                   "MoveSpeed": ("float", 1.2)}, "CapsuleLaser"))
    t.append(("Bosses/Boss_2", 0.0, 96.65, {"heath": ("int", 12)}, ""))
    return t


# --- checks -------------------------------------------------------------------------------------

def surfaces():
    out = [(top_of(r), x0, x1, k) for r, x0, x1, k in LEDGES]
    out += [(top_of(r), x0 - 0.95, x1 + 0.95, "R") for r, x0, x1 in ROCKS]
    return out


def check():
    problems = []
    s = surfaces()
    # Reach: from every surface but the arena's floor a jump leads to a higher one (or, from a
    # one-way stub, a drop to one below), and the start leads to the arena. Ledges of one row that
    # touch (a pool and its banks) are walked across as one.
    def run(i):
        top, x0, x1, k = s[i]
        grown = True
        while grown:
            grown = False
            for t2, a0, a1, k2 in s:
                if t2 == top and k2 != "R" and (abs(a1 - x0) < 0.01 or abs(a0 - x1) < 0.01):
                    if a0 < x0 or a1 > x1:
                        x0, x1, grown = min(x0, a0), max(x1, a1), True
        return x0, x1
    def ups(i):
        top = s[i][0]
        x0, x1 = run(i)
        for j, (t2, a0, a1, k2) in enumerate(s):
            dy = t2 - top
            if not 0.3 < dy <= 2.0:
                continue
            overlap = min(x1, a1) - max(x0, a0)
            if k2 in "PR" and overlap >= 0.8:
                yield j  # up through a one-way platform from under it
            elif dy <= 1.4 and ((x0 <= a0 - 0.6 and x1 >= a0 - 1.6) or (x1 >= a1 + 0.6 and x0 <= a1 + 1.6)):
                yield j  # up from beside a ledge's edge
    arena = max(range(len(s)), key=lambda i: s[i][0])
    for i, (top, x0, x1, k) in enumerate(s):
        if i == arena or any(True for _ in ups(i)):
            continue
        below = [t2 for t2, a0, a1, k2 in s if 0 < top - t2 <= 3.4 and min(x1, a1) - max(x0, a0) > 0.6]
        if k != "P" or not below:
            problems.append("no way up (nor down) from the ledge at %.2f (%.2f..%.2f)" % (top, x0, x1))
    seen, todo = {0}, [0]
    while todo:
        for j in ups(todo.pop()):
            if j not in seen:
                seen.add(j)
                todo.append(j)
    if arena not in seen:
        problems.append("the arena cannot be reached from the start")
    # Room to stand: nothing lies less than the hero's height under a solid ledge.
    for top, x0, x1, k in s:
        if k not in "SW":
            continue
        for t2, a0, a1, k2 in s:
            if 0 < top - 0.64 - t2 < 1.5 and min(x1, a1) - max(x0, a0) > 0.1:
                problems.append("no room to stand on %.2f (%.2f..%.2f) under the ledge at %.2f" % (t2, a0, a1, top))
    # The glide: surfaces in the view when the lock fires stay in it after the glide.
    for top, x0, x1, k in s:
        if x1 < -HALF_W or x0 > HALF_W:
            continue
        if LOCK_Y - HALF_H <= top <= LOCK_Y + HALF_H and top < MAX_Y - HALF_H:
            problems.append("surface at %.2f is in view at the lock and below the view after the glide" % top)
    # Rebirth: at every camera height of the climb the scan finds ground in view.
    solid = [(top - (0.64 if k in "SW" else 0.2), top, x0, x1) for top, x0, x1, k in s if k != "R"]
    y = 0.0
    while y <= LOCK_Y:
        x = HALF_W - 2
        found = None
        while x > -HALF_W + 2:
            hits = [(b, t) for b, t, x0, x1 in solid if x0 < x + 0.05 and x1 > x - 0.05 and
                    t > y - 0.8 * HALF_H and b < y + 0.8 * HALF_H]
            if hits:
                found = min(hits, key=lambda h: (h[0] + h[1]) / 2)
                break
            x -= 1
        if not found:
            problems.append("camera %.1f: no ground for a rebirth" % y)
        else:
            hero = (found[0] + found[1]) / 2 + 1.4
            if not (y - HALF_H < found[1] and hero < y + HALF_H - 0.05):
                problems.append("camera %.1f: rebirth at %.2f on ground %.2f is out of view" % (y, hero, found[1]))
        y += 0.5
    return problems


# --- writing ------------------------------------------------------------------------------------

def build_layers():
    rnd = random.Random(2)
    back = [[0] * COLS for _ in range(ROWS)]
    falls = [[0] * COLS for _ in range(ROWS)]
    ground = [[0] * COLS for _ in range(ROWS)]
    front = [[0] * COLS for _ in range(ROWS)]

    def put(layer, row, c, tile):
        if 0 <= row < ROWS and 0 <= c < COLS:
            layer[ROWS - 1 - row][c] = tile + 1

    # The cliff face behind everything; the falls down its middle.
    for row in range(ROWS):
        for c in range(COLS):
            v = (row * 7 + c * 3) % 11
            put(back, row, c, T["cliff_back_b"] if v in (0, 5) else T["cliff_back"])
    fall0, fall1 = col(1.92), col(5.12)
    for row in range(ROWS):
        for c in range(fall0, fall1):
            put(falls, row, c, T["fall_top"] if row == ROWS - 1 else (T["fall"] if (row + c) % 2 else T["fall_b"]))
    for c in range(fall0, fall1):
        put(falls, 1, c, T["fall_foam"])
        put(front, 1, c, T["mist"] if c % 2 else T["mist_b"])
    for r, x0, x1, k in LEDGES:
        c0, c1 = col(x0), col(x1) - 1
        for c in range(c0, c1 + 1):
            if k == "W":
                put(ground, r, c, T["water"])
                put(ground, r + 1, c, T["water_top"] if c % 2 else T["water_top_b"])
            elif k == "P":
                tile = T["p_single"] if c0 == c1 else T["p_left"] if c == c0 else T["p_right"] if c == c1 else T["p"]
                put(ground, r, c, tile)
            else:
                tile = T["top_left"] if c == c0 and c0 > 0 else T["top_right"] if c == c1 and c1 < COLS - 1 else \
                    (T["top_b"] if (c * 5 + r) % 3 == 0 else T["top"])
                put(ground, r, c, tile)
                if r > 0 and rnd.random() < 0.45:
                    put(front, r - 1, c, T["moss_hang_end"] if rnd.random() < 0.4 else T["moss_hang"])
                elif r > 0 and rnd.random() < 0.3:
                    put(front, r - 1, c, T["ledge_drip"])
        # A few plants and stones on the ledges, away from where things stand.
        if k == "S" and r > 0:
            for c in range(c0 + 1, c1):
                roll = rnd.random()
                if roll < 0.12:
                    put(front, r + 1, c, T["fern"])
                elif roll < 0.18:
                    put(front, r + 1, c, T["wet_rock"])
    return back, falls, ground, front


def csv(layer):
    return ",\n".join(",".join(str(v) for v in row) for row in layer)


def write(path):
    back, falls, ground, front = build_layers()
    px = lambda x: round((x - LEFT) * 100)
    py = lambda y: round((ROWS * TILE - (y - BOTTOM)) * 100)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="64" tileheight="64" infinite="0" nextlayerid="7" nextobjectid="NEXT">'
           % (COLS, ROWS),
           ' <tileset firstgid="1" name="level2" tilewidth="64" tileheight="64" tilecount="48" columns="8">',
           '  <image source="../Images/Tiles/Level_1/level2.png" width="512" height="384"/>']
    # The falling water and the pools' surface move: each tile plays its two phases in turn.
    for a, b, ms in ((T["fall"], T["fall_b"], 120), (T["fall_b"], T["fall"], 120),
                     (T["water_top"], T["water_top_b"], 300), (T["water_top_b"], T["water_top"], 300)):
        out += ['  <tile id="%d">' % a, '   <animation>',
                '    <frame tileid="%d" duration="%d"/>' % (a, ms), '    <frame tileid="%d" duration="%d"/>' % (b, ms),
                '   </animation>', '  </tile>']
    out.append(' </tileset>')
    for i, (name, layer) in enumerate((("back", back), ("falls", falls), ("ground", ground), ("front", front)), 1):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (i, name, COLS, ROWS))
        out.append('  <data encoding="csv">')
        out.append(csv(layer))
        out.append('</data>')
        out.append(' </layer>')
    oid = 1
    out.append(' <objectgroup id="5" name="Colliders">')
    for r, x0, x1, k in LEDGES:
        top = top_of(r)
        h = 0.2 if k == "P" else TILE
        kind = "Sea" if k == "W" else "Ground"
        line = '  <object id="%d" type="%s" x="%d" y="%d" width="%d" height="%d"' % (
            oid, kind, px(x0), py(top), round((x1 - x0) * 100), round(h * 100))
        if k == "P":
            out.append(line + '>')
            out.append('   <properties>')
            out.append('    <property name="oneWay" type="bool" value="true"/>')
            out.append('   </properties>')
            out.append('  </object>')
        else:
            out.append(line + '/>')
        oid += 1
    out.append(' </objectgroup>')
    out.append(' <objectgroup id="6" name="Things">')
    for cls, x, y, props, name in things():
        named = ' name="%s"' % name if name else ''
        out.append('  <object id="%d"%s type="%s" x="%d" y="%d">' % (oid, named, cls, px(x), py(y)))
        if props:
            out.append('   <properties>')
            for key, (kind, value) in sorted(props.items()):  # as Tiled saves them
                typed = '' if kind == "string" else ' type="%s"' % kind
                out.append('    <property name="%s"%s value="%s"/>' % (key, typed, value))
            out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
        oid += 1
    out.append(' </objectgroup>')
    out.append('</map>')
    text = "\n".join(out).replace("NEXT", str(oid)) + "\n"
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    problems = check()
    for p in problems:
        print("level2:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    write(sys.argv[1] if len(sys.argv) > 1 else "content/Maps/Level_2.tmx")
