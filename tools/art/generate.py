#!/usr/bin/env python3
"""Writes the room items, their templates, the item buttons, the coverings and the reward sheet.

Each item is drawn once (items_*.py); from that one drawing come its world sprite, its template with a
collider fitted to the sprite's bounds, and its framed button, so the three never drift apart.

    tools/art/generate.py [--assets DIR]   write everything under DIR/resources (default: the repo's assets)
    tools/art/generate.py --table          print the catalogue rows the art is made for (for tools)
"""

import argparse
import json
import math
import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import buttons  # noqa: E402
import coverings  # noqa: E402,F401  (registers the tiles)
import items_decor  # noqa: E402,F401
import items_dolls  # noqa: E402,F401
import items_furniture  # noqa: E402,F401
import items_kitchen_bath  # noqa: E402,F401
import items_sleep  # noqa: E402,F401
import items_toys_plants  # noqa: E402,F401
import rewards  # noqa: E402
from catalogue import ENTRIES  # noqa: E402
from registry import ITEMS, TILES  # noqa: E402
from svg import Canvas, Group, Matrix, Writer, bounds, document  # noqa: E402

TILE = 200       # a covering tile is 2 x 2 world units
MARGIN = 2       # clear space round an item's picture, in user units

ALLOWED_TAGS = {"svg", "defs", "g", "rect", "circle", "ellipse", "path", "polygon", "polyline", "line",
                "linearGradient", "radialGradient", "stop"}


def draw_item(key):
    c = Canvas()
    ITEMS[key](c)
    return c.root


def item_svg(root):
    """The world sprite of an item: its drawing centred on a canvas just larger than its bounds.
    Returns (svg text, collider size, collider offset): the collider fits the thing itself (no shadow or
    glow), in world units with y up, offset from the sprite's centre."""
    x0, y0, x1, y1 = bounds(root)
    w = math.ceil(x1 - x0 + 2 * MARGIN)
    h = math.ceil(y1 - y0 + 2 * MARGIN)
    tx = (w - (x1 - x0)) / 2 - x0
    ty = (h - (y1 - y0)) / 2 - y0
    wrapper = Group(Matrix.translate(tx, ty))
    wrapper.children.append(root)
    writer = Writer()
    body = writer.draw(wrapper)
    s0, t0, s1, t1 = bounds(root, solid=True)
    size = [round((s1 - s0) / 100, 3), round((t1 - t0) / 100, 3)]
    offset = [round(((s0 + s1) / 2 + tx - w / 2) / 100, 3) + 0.0, round((h / 2 - (t0 + t1) / 2 - ty) / 100, 3) + 0.0]
    return document(w, h, writer, body), size, offset


def template(name, size, offset):
    return {"name": name, "tag": "item", "layer": 8,
            "components": [{"type": "SpriteRenderer", "sprite": "prefabs/art/" + name},
                           {"type": "BoxCollider2D", "size": size, "offset": offset}]}


def draw_tile(key):
    c = Canvas()
    TILES[key](c)
    x0, y0, x1, y1 = bounds(c.root)
    eps = 3  # the ends of strokes that run off an edge (the rasteriser cuts them at the edge)
    if x0 < -eps or y0 < -eps or x1 > TILE + eps or y1 > TILE + eps:
        raise SystemExit("tile %s spills out of its %d x %d square (%.2f %.2f %.2f %.2f): it would not tile"
                         % (key, TILE, TILE, x0, y0, x1, y1))
    return c.root


def tile_svg(root):
    writer = Writer()
    return document(TILE, TILE, writer, writer.draw(root))


def check_svg(path, text):
    """Refuses anything the engine's rasteriser would not draw."""
    root = ET.fromstring(text)
    for attr in ("width", "height", "viewBox"):
        if attr not in root.attrib:
            raise SystemExit("%s: root <svg> lacks %s" % (path, attr))
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED_TAGS:
            raise SystemExit("%s: <%s> is not drawn by the engine" % (path, tag))


class Output:
    def __init__(self, resources):
        self.resources = resources
        self.written = 0

    def write(self, rel, text):
        path = os.path.join(self.resources, rel)
        if rel.endswith(".svg"):
            check_svg(rel, text)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        self.written += 1

    def json(self, rel, value):
        self.write(rel, json.dumps(value, indent=2) + "\n")


def sheet(names, folder):
    return {"sprites": [{"name": n, "sprite": folder + "/" + n} for n in names]}


def generate(resources):
    out = Output(resources)
    keys = {e.key for e in ENTRIES}
    missing = [e.key for e in ENTRIES if e.key not in (TILES if e.covering else ITEMS)]
    extra = sorted((set(ITEMS) | set(TILES)) - keys)
    if missing or extra:
        raise SystemExit("drawings missing for %s; drawings without an entry: %s" % (missing, extra))

    button_names = []
    tile_sheets = {}
    for e in ENTRIES:
        if e.covering:
            root = draw_tile(e.key)
            kind = "wallTiles" if e.room_pos == "WallTile" else "floorTiles"
            out.write("%s/%s/%s.svg" % (kind, e.atlas, e.name), tile_svg(root))
            tile_sheets.setdefault((kind, e.atlas), []).append(e.name)
            button = buttons.covering_button(root, TILE)
        else:
            root = draw_item(e.key)
            text, size, offset = item_svg(root)
            out.write("prefabs/art/%s.svg" % e.name, text)
            out.json("prefabs/%s.json" % e.name, template(e.name, size, offset))
            button = buttons.item_button(root, e.group)
        name = "btn" + e.key
        out.write("MenuItems/ikone/%s.svg" % name, button)
        button_names.append(name)
    out.json("MenuItems/ikone.json", sheet(button_names, "MenuItems/ikone"))
    for (kind, atlas), names in sorted(tile_sheets.items()):
        out.json("%s/%s.json" % (kind, atlas), sheet(names, "%s/%s" % (kind, atlas)))

    reward_names = []
    for name, text in rewards.cards(draw_item):
        out.write("Daily/daily_reward/%s.svg" % name, text)
        reward_names.append(name)
    out.json("Daily/daily_reward.json", sheet(reward_names, "Daily/daily_reward"))
    return out.written


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--table", action="store_true", help="print key, sheet, name, resting place per row")
    args = parser.parse_args()
    if args.table:
        for e in ENTRIES:
            print("\t".join((e.key, e.atlas, e.name, e.room_pos)))
        return
    count = generate(os.path.join(os.path.abspath(args.assets), "resources"))
    print("wrote %d files" % count)


if __name__ == "__main__":
    main()
