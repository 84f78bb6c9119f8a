#!/usr/bin/env python3
"""Turns a map's placed things into instances of the object templates in content/Maps/Templates.

    scripts/use-templates.py MAP.tmx [...]

An object whose class has a template (Templates/<Folder>_<Name>.tx, written by build/mapkit)
loses its class and its point shape and names the template instead; its name, position and
properties stay, so the game places the same thing at the same point (a template's tile object
stands at its anchor, as a point does). A rectangle's thing moves to the rectangle's centre,
where the game placed it. Objects of other classes are left as they are.
"""
import os
import re
import sys


def convert(path):
    text = open(path, encoding="utf-8").read()
    templates = os.path.join(os.path.dirname(path), "Templates")
    folder = os.path.relpath(templates, os.path.dirname(path)).replace(os.sep, "/")

    def one(match):
        head, body = match.group(1), match.group(2) or ""
        cls = re.search(r' type="([^"]+)"', head)
        if not cls:
            return match.group(0)
        stem = cls.group(1).replace("/", "_")
        if not os.path.exists(os.path.join(templates, stem + ".tx")):
            return match.group(0)
        attrs = dict(re.findall(r' (\w+)="([^"]*)"', head))
        x, y = float(attrs.get("x", 0)), float(attrs.get("y", 0))
        w, h = float(attrs.pop("width", 0)), float(attrs.pop("height", 0))
        attrs["x"], attrs["y"] = x + w / 2, y + h / 2
        attrs.pop("type")
        order = ["id", "name", "template", "x", "y"]
        attrs["template"] = folder + "/" + stem + ".tx"
        keys = [k for k in order if k in attrs] + [k for k in attrs if k not in order]
        fmt = lambda v: (repr(v).removesuffix(".0") if isinstance(v, float) else v)
        out = "<object" + "".join(f' {k}="{fmt(attrs[k])}"' for k in keys)
        body = re.sub(r"\s*<point/>", "", body)
        if body.strip():
            return out + ">" + body + "</object>"
        return out + "/>"

    pattern = re.compile(r"(<object\b[^>]*?)(?:/>|>(.*?)</object>)", re.S)
    open(path, "w", encoding="utf-8").write(pattern.sub(one, text))


if __name__ == "__main__":
    for p in sys.argv[1:]:
        convert(p)
