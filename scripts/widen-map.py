#!/usr/bin/env python3
"""Writes a copy of a Tiled map whose tile layers repeat the map's art to a bigger size.

    scripts/widen-map.py IN.tmx OUT.tmx --columns N     # the art repeated to the right
    scripts/widen-map.py IN.tmx OUT.tmx --rows N        # the art repeated upwards

The object layers stay where they were in the world: widening leaves them alone, and a taller
map's objects move down by the rows added above so that they keep their height over the map's
bottom edge. Play is the same as on the original; only the drawing and the loading have more
to do. Used to measure how the cost of a level grows with the size of its map. Only CSV layers
are read (the game's own maps are written so).
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("target")
    size = parser.add_mutually_exclusive_group(required=True)
    size.add_argument("--columns", type=int)
    size.add_argument("--rows", type=int)
    args = parser.parse_args()

    tree = ET.parse(args.source)
    root = tree.getroot()
    width, height = int(root.get("width")), int(root.get("height"))
    columns = args.columns or width
    rows = args.rows or height
    if columns < width or rows < height:
        sys.exit(f"{args.source}: the copy may not be smaller than the map ({width} x {height})")
    added_rows = rows - height
    tile_height = int(root.get("tileheight"))

    for layer in root.iter("layer"):
        data = layer.find("data")
        if data is None or data.get("encoding") != "csv":
            sys.exit(f"{args.source}: layer '{layer.get('name')}' is not CSV")
        values = [v for v in re.split(r"[,\s]+", data.text.strip()) if v]
        grid = [values[y * width:(y + 1) * width] for y in range(height)]
        out_rows = []
        for y in range(rows):
            # The new rows above repeat the map's own rows, so the bottom stays the original's.
            source = grid[(y - added_rows) % height]
            out_rows.append(",".join(source[x % width] for x in range(columns)))
        data.text = "\n" + ",\n".join(out_rows) + "\n"
        layer.set("width", str(columns))
        layer.set("height", str(rows))
    if added_rows:
        shift = added_rows * tile_height
        for obj in root.iter("object"):
            obj.set("y", repr(float(obj.get("y", "0")) + shift).removesuffix(".0"))
    root.set("width", str(columns))
    root.set("height", str(rows))
    tree.write(args.target, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main()
