#!/usr/bin/env python3
"""Compares what the game reads of a map (build/tmxdump's JSON) with what Tiled shows of it (its
own JSON export, made with --detach-templates so template instances come out whole).

    scripts/compare-tiled-export.py DUMP.json TILED.json

Checked: every tile layer's cells (an infinite map's as the rectangle round its tiles), its look
(visibility, opacity, tint and offset combined through the group layers as Tiled combines them),
its animated tiles' frame durations; every object layer's look, and each object's class, position,
size, rotation, visibility and properties. Prints one line a difference; exits 1 when there is one.
"""
import json
import sys


def colour(text):
    if not text:
        return [1.0, 1.0, 1.0, 1.0]
    h = text.lstrip("#")
    if len(h) == 6:
        h = "ff" + h
    a, r, g, b = (int(h[i:i + 2], 16) / 255 for i in range(0, 8, 2))
    return [r, g, b, a]


def walk(layers, inherited, out):
    for layer in layers:
        look = {
            "visible": inherited["visible"] and layer.get("visible", True),
            "opacity": inherited["opacity"] * layer.get("opacity", 1),
            "tint": [a * b for a, b in zip(inherited["tint"], colour(layer.get("tintcolor")))],
            "offset": [inherited["offset"][0] + layer.get("offsetx", 0), inherited["offset"][1] + layer.get("offsety", 0)],
        }
        if layer["type"] == "group":
            walk(layer["layers"], look, out)
        else:
            out.append((layer, look))


def cells(layer, width):
    found = {}
    if "chunks" in layer:
        for c in layer["chunks"]:
            for i, v in enumerate(c["data"]):
                if v:
                    found[(c["x"] + i % c["width"], c["y"] + i // c["width"])] = v
    else:
        for i, v in enumerate(layer["data"]):
            if v:
                found[(i % width, i // width)] = v
    return found


def main():
    dump = json.load(open(sys.argv[1]))
    tiled = json.load(open(sys.argv[2]))
    problems = []
    near = lambda a, b: abs(a - b) < 1e-4

    def same_look(what, mine, theirs):
        if mine["visible"] != theirs["visible"] or not near(mine["opacity"], theirs["opacity"]) or \
                not all(near(a, b) for a, b in zip(mine["tint"], theirs["tint"])) or \
                not all(near(a, b) for a, b in zip(mine["offset"], theirs["offset"])):
            problems.append(f"{what}: the game reads {mine}, Tiled shows {theirs}")

    flat = []
    root = {"visible": True, "opacity": 1.0, "tint": [1.0, 1.0, 1.0, 1.0], "offset": [0.0, 0.0]}
    walk(tiled["layers"], root, flat)
    tile_layers = [(l, look) for l, look in flat if l["type"] == "tilelayer"]
    object_layers = [(l, look) for l, look in flat if l["type"] == "objectgroup"]
    m = dump["map"]
    tw, th, scale = m["tileWidth"], m["tileHeight"], m["scale"]
    # The rectangle round every tile of every layer: an infinite map's (0, 0).
    all_cells = [cells(l, tiled["width"]) for l, _ in tile_layers]
    points = [p for c in all_cells for p in c]
    x0 = min((p[0] for p in points), default=0) if tiled.get("infinite") else 0
    y0 = min((p[1] for p in points), default=0) if tiled.get("infinite") else 0
    mine_layers = {l["name"]: l for l in dump["layers"]}
    animated = {t["id"]: [f["duration"] for f in t["animation"]]
                for s in tiled.get("tilesets", []) for t in s.get("tiles", []) if "animation" in t}
    for (layer, look), found in zip(tile_layers, all_cells):
        name = layer["name"]
        mine = mine_layers.get(name)
        if mine is None:
            problems.append(f"layer '{name}': not read")
            continue
        same_look(f"layer '{name}'", mine["look"], look)
        got = set()
        corners = list(mine["vertices"])
        for p in mine.get("pictures", []):
            corners += p["vertices"]  # an image collection's pictures stand on their cells' lower-left corners
        for q in range(0, len(corners), 4):
            x, y = corners[q][0], corners[q][1]
            got.add((round(x * scale / tw), m["height"] - 1 - round(y * scale / th)))
        want = {(x - x0, y - y0) for (x, y) in found}
        if got != want:
            problems.append(f"layer '{name}': cells {sorted(got)} read, Tiled has {sorted(want)}")
        want_anim = sorted(animated[v - 1] for v in set(found.values()) if v - 1 in animated)
        got_anim = sorted(a["durations"] for a in mine["animations"])
        if got_anim != want_anim:
            problems.append(f"layer '{name}': animations {got_anim} read, Tiled has {want_anim}")
    mine_groups = {g["name"]: g for g in dump["groups"]}
    for layer, look in object_layers:
        name = layer["name"]
        mine = mine_groups.get(name)
        if mine is None:
            problems.append(f"object layer '{name}': not read")
            continue
        same_look(f"object layer '{name}'", mine["look"], look)
        by_id = {o["id"]: o for o in mine["objects"]}
        for o in layer["objects"]:
            r = by_id.get(str(o["id"]))
            what = f"object {o['id']} of '{name}'"
            if r is None:
                problems.append(f"{what}: not read")
                continue
            want = {"class": o.get("type", o.get("class", "")), "name": o.get("name", ""),
                    "x": round(o["x"] - x0 * tw), "y": round(o["y"] - y0 * th), "width": round(o.get("width", 0)),
                    "height": round(o.get("height", 0)), "rotation": o.get("rotation", 0), "visible": o.get("visible", True),
                    "properties": {p["name"]: str(p["value"]).lower() if isinstance(p["value"], bool) else str(p["value"])
                                   for p in o.get("properties", [])}}
            got = {k: r[k] for k in ("class", "name", "x", "y", "width", "height", "rotation", "visible")}
            got["properties"] = dict(zip(r["propertyNames"], r["properties"]))
            for k in want:
                ok = near(got[k], want[k]) if k == "rotation" else got[k] == want[k]
                if not ok:
                    problems.append(f"{what}: {k} {got[k]!r} read, Tiled has {want[k]!r}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
