#!/usr/bin/env python3
"""Adds placed things to level 3's map (content/Maps/Level_3.tmx) without touching the rest: the
riflemen and wall turrets that make a player stop on the runs. Each thing is (type, world x, run,
height above the run's ground, properties); a thing already at that place and type is left alone.
usage: tools/maps/level3_add_things.py [MAP]"""
import re
import sys

# Tiled y (pixels, down from the map's top) of each run's ground, and the map's left edge (units).
RUN_Y = {0: 3200, 1: 2610.97, 2: 1986.8, 3: 1334.58, 4: 746.4}
LEFT = -12.8

THINGS = [
    ("Enemies/Lie", 32.0, 0, 0, {}),
    ("Enemies/Spinner", 55.0, 0, 3.42, {"OnOff": "true"}),
]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "content/Maps/Level_3.tmx"
    text = open(path, encoding="utf-8").read()
    next_id = int(re.search(r'nextobjectid="(\d+)"', text).group(1))
    added = []
    for kind, x, run, up, props in THINGS:
        px, py = round((x - LEFT) * 100, 2), round(RUN_Y[run] - up * 100, 2)
        if re.search(r'type="%s" x="%g" y="%g"' % (re.escape(kind), px, py), text):
            continue
        body = "".join('    <property name="%s" type="bool" value="%s"/>\n' % (k, v) for k, v in props.items())
        body = "   <properties>\n%s   </properties>\n" % body if body else ""
        added.append(' <object id="%d" type="%s" x="%g" y="%g">\n%s   <point/>\n  </object>\n'
                     % (next_id, kind, px, py, body))
        next_id += 1
    if not added:
        return
    things = text.rindex(" </objectgroup>")
    text = text[:things] + "".join(" " + a for a in added) + text[things:]
    text = re.sub(r'nextobjectid="\d+"', 'nextobjectid="%d"' % next_id, text, count=1)
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
