#!/usr/bin/env python3
"""First draft of content/Maps/Level_3.tmx, the fortress staircase.

The committed map is what a level maker edits in Tiled; this script only laid it out once (and can
lay it out again, overwriting the map, when the staircase itself has to change):

    python3 tools/maps/level3_staircase.py content/Maps/Level_3.tmx

The walking surface is the level's path: five flat runs at the path's heights joined by stairs
that keep within half a step of the camera's eased climb. Tiles sit on a 0.64 grid, the runs do
not, so each run (with the stairs up to it) has its own three tile layers, shifted by Tiled's layer
offset until their tiles meet its ground exactly.
"""
import math
import sys

PX = 100.0          # map pixels a world unit
TILE = 64           # tile size, pixels
T = TILE / PX       # tile size, world units
X0 = -12.8          # the map's left edge (world x)
Y0 = -4.309         # the map's bottom edge: two tiles under the first run
COLS, ROWS = 355, 52
TOP = Y0 + ROWS * T

# The level's path (x, y of the walking surface).
PATH = [(-10, -3.029), (60.677, -3.029), (72.5, 2.8613), (92.083, 2.8613), (103.84, 8.753),
        (129.3963, 8.753), (143.098, 15.6252), (168.661, 15.6252), (180.468, 21.507), (202, 21.507)]
RUNS = [PATH[0][1], PATH[2][1], PATH[4][1], PATH[6][1], PATH[8][1]]
CLIMBS = [(PATH[1], PATH[2]), (PATH[3], PATH[4]), (PATH[5], PATH[6]), (PATH[7], PATH[8])]

# Tile ids of the fortress tileset (docs/tilesets.md), as gids (firstgid 1).
G = {name: i + 1 for i, name in enumerate([
    "empty", "top_left", "top", "top_right", "platform_left", "platform", "platform_right", "platform_single",
    "left", "fill", "right", "fill_b", "water_top", "water", "top_b", "pillar_top",
    "bottom_left", "bottom", "bottom_right", "pillar", "wall", "wall_b", "water_top_b", "pillar_bottom",
    "pipe_h", "pipe_v", "pipe_elbow", "pipe_valve", "stripes", "stripes_edge", "searchlight", "searchlight_pole",
    "vent", "crate", "stairs_right", "stairs_left", "barbed_wire", "alarm_lamp", "plate", "sandbags"])}


def smooth(a, b, x):
    t = min(1.0, max(0.0, (x - a[0]) / (b[0] - a[0])))
    return a[1] + (b[1] - a[1]) * t * t * (3 - 2 * t)


def shift(k):
    """How far run k's layers are lifted (world units) so a tile row's top meets its ground."""
    d = RUNS[k] - Y0
    return d - math.floor(d / T + 1e-9) * T


def col_x(c):
    return X0 + c * T


def surface_row(k, y):
    """The row (0 at the top) of run k's layers whose top edge lies at height y."""
    return int(round((TOP + shift(k) - y) / T))


# The ground under each column: (section, top height, is a step).
ground = []
for c in range(COLS):
    xc = col_x(c) + T / 2
    section, top, step = 0, RUNS[0], False
    for k in range(1, 5):
        if xc >= CLIMBS[k - 1][1][0]:
            section, top = k, RUNS[k]
    for k, (a, b) in enumerate(CLIMBS):
        if a[0] < xc < b[0]:
            want = smooth(a, b, xc) + 0.18  # a little above the eased line: never below the view
            if want - a[1] < 0.45:
                section, top = k, a[1]
            else:
                j = max(0, round((b[1] - want) / T))
                top = b[1] - j * T
                while top - a[1] < 0.3:
                    top += T
                section, step = k + 1, top < b[1] - 1e-6
    ground.append((section, top, step))

layers = {(kind, k): [[0] * COLS for _ in range(ROWS)] for kind in ("back", "ground", "front") for k in range(5)}


def put(kind, k, c, y_top_of_tile, gid):
    """Tile gid in run k's layer with its top edge at world height y."""
    r = surface_row(k, y_top_of_tile)
    if 0 <= r < ROWS and 0 <= c < COLS:
        layers[(kind, k)][r][c] = gid


def at(x):
    return int(math.floor((x - X0) / T))


# Ground art: a steel top over concrete, the fill reaching the map's bottom.
for c, (k, top, step) in enumerate(ground):
    left_top = ground[c - 1][1] if c > 0 else top
    right_top = ground[c + 1][1] if c + 1 < COLS else top
    tile = G["top"] if (c % 7) else G["top_b"]
    if left_top < top - 1e-6:
        tile = G["top_left"]
    elif right_top < top - 1e-6 and not step:
        tile = G["top_right"]
    put("ground", k, c, top, tile)
    y = top - T
    n = 0
    while y > Y0 - T:
        fill = G["fill_b"] if (c * 3 + n) % 5 == 0 else G["fill"]
        if left_top < y - 1e-6 + T / 2 and left_top < top - 1e-6:
            fill = G["left"] if n < 1 else fill
        put("ground", k, c, y, fill)
        y -= T
        n += 1

# Decoration helpers, in world x and heights above run k's ground.
def deco(kind, k, x, above, gid):
    put(kind, k, at(x), RUNS[k] + above + T * 0, gid)


def searchlight(k, x, height=4):
    for i in range(height):
        deco("back", k, x, T * (i + 1), G["searchlight_pole"])
    deco("back", k, x, T * (height + 1), G["searchlight"])


def panel(k, x0, x1, rows):
    """A steel wall face behind the path, rows tiles high from the ground."""
    for c in range(at(x0), at(x1) + 1):
        for i in range(rows):
            deco_gid = G["wall_b"] if (c + i) % 4 == 0 else G["wall"]
            put("back", k, c, RUNS[k] + T * (i + 1), deco_gid)


def stripes(k, x0, x1, above):
    for c in range(at(x0), at(x1) + 1):
        put("back", k, c, RUNS[k] + above, G["stripes"])


def ceiling(k, x0, x1, above):
    """The corridor's roof: plates and a pipe run, drawn only (out of the jump's reach)."""
    for c in range(at(x0), at(x1) + 1):
        put("back", k, c, RUNS[k] + above, G["plate"])
        put("back", k, c, RUNS[k] + above - T, G["pipe_h"])


# The approach under searchlights.
for x in (-4, 7, 20, 34, 45, 56):
    searchlight(0, x)
for x in (11, 12.5, 28.5, 29.1):
    deco("front", 0, x, T, G["sandbags"])
for c in range(at(-12), at(60)):
    if c % 9 in (0, 1, 2):
        put("back", 0, c, RUNS[0] + T, G["barbed_wire"])
deco("back", 0, 38, T, G["crate"])
deco("back", 0, 38.64, T, G["crate"])
deco("back", 0, 38.32, 2 * T, G["crate"])
# First flame corridor.
panel(1, 74, 91, 7)
stripes(1, 74, 91, 2 * T)
ceiling(1, 74, 91, 9 * T)
# Bomb holes on the middle terrace, the fortress wall behind.
for x in (106, 117, 127):
    searchlight(2, x, 3)
for x in (110, 111.5, 123):
    deco("front", 2, x, T, G["sandbags"])
deco("back", 2, 119.5, T, G["crate"])
deco("back", 2, 120.14, T, G["crate"])
# Second flame corridor, the wall turret's steel face, the last tanks.
panel(3, 149, 158, 7)
stripes(3, 149, 158, 2 * T)
ceiling(3, 149, 158, 9 * T)
for x in (160, 166):
    searchlight(3, x, 3)
deco("front", 3, 158, T, G["sandbags"])
# The top: searchlights before the fortress.
for x in (183, 190):
    searchlight(4, x, 4)
for x in (187, 187.64):
    deco("front", 4, x, T, G["sandbags"])

# Colliders: runs of columns with one top become one box; a box whose left neighbour is lower is
# a climbing block, and the flat runs' first columns after a climb are one as well.
objects = []
next_id = [1]


def obj(cls, x, y, w=None, h=None, name="", props=None, points=None):
    o = {"id": next_id[0], "cls": cls, "x": x, "y": y, "w": w, "h": h, "name": name, "props": props or [],
         "points": points}
    next_id[0] += 1
    objects.append(o)
    return o


def px_x(x):
    return round((x - X0) * PX, 2)


def px_y(y):
    return round((TOP - y) * PX, 2)


boxes = []
c = 0
while c < COLS:
    k, top, step = ground[c]
    e = c
    while e + 1 < COLS and abs(ground[e + 1][1] - top) < 1e-6:
        e += 1
    lower_left = c > 0 and ground[c - 1][1] < top - 1e-6
    boxes.append((c, e, top, lower_left))
    c = e + 1

for (c0, c1, top, lower_left) in boxes:
    x0, x1 = col_x(c0), col_x(c1 + 1)
    if lower_left and c1 > c0:
        # The climbing face alone is the block; the rest of the run is plain ground.
        obj("MoveUp", px_x(x0), px_y(top), TILE, round((top - Y0) * PX, 2))
        obj("Ground", px_x(x0 + T), px_y(top), round((x1 - x0 - T) * PX, 2), round((top - Y0) * PX, 2))
    elif lower_left:
        obj("MoveUp", px_x(x0), px_y(top), round((x1 - x0) * PX, 2), round((top - Y0) * PX, 2))
    else:
        obj("Ground", px_x(x0), px_y(top), round((x1 - x0) * PX, 2), round((top - Y0) * PX, 2))

# Enemy-only ramps beside each stair: through every step's top-left corner, so a runner runs up
# over the steps and jumps off the ramp's top onto the run above.
for k, (a, b) in enumerate(CLIMBS):
    corners = []
    for (c0, c1, top, lower_left) in boxes:
        x0 = col_x(c0)
        if lower_left and a[0] - 1 < x0 < b[0] + 1 and a[1] < top <= b[1] + 1e-6:
            corners.append((x0, top))
    start = (corners[0][0] - 1.0, a[1])
    line = [start] + corners
    bottom = a[1] - T
    outline = line + [(line[-1][0], bottom), (start[0], bottom)]
    ox, oy = px_x(start[0]), px_y(start[1])
    pts = [(round(px_x(x) - ox, 2), round(px_y(y) - oy, 2)) for (x, y) in outline]
    obj("EnemyGround", ox, oy, points=pts)

# The map's ends: nothing walks off either side.
obj("Border", px_x(X0), 0, TILE, ROWS * TILE, name="LeftEnd")
obj("Border", px_x(X0 + COLS * T - T), 0, TILE, ROWS * TILE, name="RightEnd")

colliders = list(objects)
objects.clear()


def thing(cls, x, above, k, name="", props=None):
    obj(cls, px_x(x), px_y(RUNS[k] + above), name=name, props=props)


I = lambda v: ("int", v)
F = lambda v: ("float", v)
S = lambda v: ("string", v)
B = lambda v: ("bool", v)

# The approach under searchlights (run 0).
thing("Enemies/RunnerGate", 12, 0, 0)
thing("PowerUp/PowerUpBox", 9, 0.46, 0, "BoxSpread", [("bulletType", I(6))])
thing("Enemies/Lie", 17, 0, 0)
thing("Enemies/Tank_1", 24.5, 0, 0, props=[("heath", I(12))])
thing("Enemies/Lie", 40.5, 0, 0)
thing("Enemies/Tank_2", 47.5, 0, 0, props=[("heath", I(15))])
# First flame corridor (run 1).
thing("PowerUp/PowerUpCapsule", 70, 3.2, 1, "CapsuleLaser", [("bulletType", I(3))])
thing("Enemies/FireHorizontal", 77, 0, 1, props=[("xMoves", S("[76, 79.5]"))])
thing("Enemies/FireHorizontal", 84.5, 0, 1, props=[("xMoves", S("[83.5, 87.5]"))])
thing("Enemies/Spinner", 90.2, 3.42, 1, props=[("OnOff", B("true"))])
# Bomb holes (run 2).
thing("PowerUp/PowerUpBox", 105.5, 0.46, 2, "BoxFire", [("bulletType", I(2))])
thing("Enemies/BombHole", 108, 0.35, 2)
thing("Enemies/BombHole", 121, 0.35, 2)
thing("Enemies/Tank_3", 126, 0, 2, props=[("heath", I(16))])
# Second flame corridor, turrets, the last tanks (run 3).
# The flame sweeps well clear of the stairs' top, so a hero coming up sees it before he lands.
thing("Enemies/FireHorizontal", 152, 0, 3, props=[("xMoves", S("[151, 154]"))])
thing("Enemies/Spinner", 156.5, 3.42, 3)
thing("PowerUp/PowerUpCapsule", 148, 3.2, 3, "CapsuleShield", [("bulletType", I(1))])
thing("Enemies/RunnerGate", 159.5, 0, 3)
thing("Enemies/Lie", 162.5, 0, 3)
thing("Enemies/Tank_1", 166, 0, 3, props=[("heath", I(12))])
# The top and the fortress (run 4).
thing("PowerUp/PowerUpBox", 185, 0.46, 4, "BoxSpread2", [("bulletType", I(6))])
thing("Enemies/Tank_2", 194, 0, 4, props=[("heath", I(15))])
thing("Bosses/Boss_3", 206.6, 2.233, 4, props=[("paths", S("[[203.2, 23.74], [204.1, 23.74]]")), ("heath", I(400)), ("turretHeath", I(14))])
things = list(objects)


def write(path):
    out = []
    w = out.append
    nlayers = 15
    w('<?xml version="1.0" encoding="UTF-8"?>')
    w(f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="{COLS}" '
      f'height="{ROWS}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" nextlayerid="{nlayers + 3}" '
      f'nextobjectid="{next_id[0]}">')
    w(' <tileset firstgid="1" name="level3" tilewidth="64" tileheight="64" tilecount="40" columns="8">')
    w('  <image source="../Images/Tiles/Level_1/level3.png" width="512" height="320"/>')
    w(' </tileset>')
    lid = 1
    names = ["the approach", "the first corridor", "the bomb holes", "the second corridor", "the top"]
    for kind in ("back", "ground", "front"):
        for k in range(5):
            off = -round(shift(k) * PX)
            offset = f' offsety="{off}"' if off else ''
            w(f' <layer id="{lid}" name="{kind} {k} ({names[k]})" width="{COLS}" height="{ROWS}"{offset}>')
            w('  <data encoding="csv">')
            rows = layers[(kind, k)]
            w(",\n".join(",".join(str(v) for v in row) for row in rows))
            w('</data>')
            w(' </layer>')
            lid += 1

    def group(gid, name, items):
        w(f' <objectgroup id="{gid}" name="{name}">')
        for o in items:
            attrs = f'id="{o["id"]}"'
            if o["name"]:
                attrs += f' name="{o["name"]}"'
            attrs += f' type="{o["cls"]}" x="{o["x"]:g}" y="{o["y"]:g}"'
            if o["w"] is not None:
                attrs += f' width="{o["w"]:g}" height="{o["h"]:g}"'
            body = []
            if o["props"]:
                body.append('   <properties>')
                # Tiled keeps an object's properties sorted by name.
                for (pn, (pt, pv)) in sorted(o["props"]):
                    if pt == "string":
                        body.append(f'    <property name="{pn}" value="{pv}"/>')
                    else:
                        body.append(f'    <property name="{pn}" type="{pt}" value="{pv}"/>')
                body.append('   </properties>')
            if o["points"]:
                body.append('   <polygon points="' + " ".join(f"{x:g},{y:g}" for x, y in o["points"]) + '"/>')
            elif o["w"] is None:
                body.append('   <point/>')
            if body:
                w(f'  <object {attrs}>')
                out.extend(body)
                w('  </object>')
            else:
                w(f'  <object {attrs}/>')
        w(' </objectgroup>')

    group(nlayers + 1, "Colliders", colliders)
    group(nlayers + 2, "Things", things)
    w('</map>')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else "content/Maps/Level_3.tmx")
    for k in range(5):
        print(f"run {k}: surface {RUNS[k]}, layers lifted {shift(k):.4f}")
