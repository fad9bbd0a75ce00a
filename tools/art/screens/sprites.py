"""The list of screen sprites: each is a drawing function registered with its resource path, its size,
its space and what it is for. The list is what make_screens.py writes and what ART.md describes."""

import xml.etree.ElementTree as ET

from svg import Canvas, Writer, document

WORLD = "world"   # 100 user units = 1 world unit; pivot at the picture's centre
UI = "ui"         # 1 user unit = 1 reference pixel of the 1920 x 1080 canvas


class Sprite:
    def __init__(self, path, width, height, space, use, draw, section):
        self.path, self.width, self.height = path, width, height
        self.space, self.use, self.draw, self.section = space, use, draw, section

    def svg(self):
        c = Canvas()
        self.draw(c)
        writer = Writer()
        return document(self.width, self.height, writer, writer.draw(c.root))


SPRITES = []
_section = ["Screens"]


def section(title):
    """Starts a heading of ART.md; the sprites registered after it are listed under it."""
    _section[0] = title


def sprite(path, width, height, space, use):
    def register(draw):
        if any(s.path == path for s in SPRITES):
            raise SystemExit("sprite %s is registered twice" % path)
        SPRITES.append(Sprite(path, width, height, space, use, draw, _section[0]))
        return draw
    return register


# What the engine's rasteriser draws; anything else is refused before a file is written.
ALLOWED = {
    "svg": {"xmlns", "width", "height", "viewBox"},
    "defs": set(),
    "g": {"transform", "opacity"},
    "linearGradient": {"id", "x1", "y1", "x2", "y2", "gradientUnits"},
    "radialGradient": {"id", "cx", "cy", "r", "fx", "fy", "gradientUnits"},
    "stop": {"offset", "stop-color", "stop-opacity"},
}
SHAPE_ATTRS = {"fill", "stroke", "stroke-width", "stroke-linejoin", "stroke-linecap", "opacity", "fill-opacity",
               "transform"}
GEOMETRY = {"path": {"d"}, "rect": {"x", "y", "width", "height", "rx", "ry"}, "circle": {"cx", "cy", "r"},
            "ellipse": {"cx", "cy", "rx", "ry"}, "line": {"x1", "y1", "x2", "y2"}, "polyline": {"points"},
            "polygon": {"points"}}


def check(path, text):
    root = ET.fromstring(text)
    ns = "{http://www.w3.org/2000/svg}"
    for key in ("width", "height", "viewBox"):
        if key not in root.attrib:
            raise SystemExit("%s: the root lacks %s" % (path, key))
    for el in root.iter():
        tag = el.tag.replace(ns, "")
        allowed = ALLOWED.get(tag)
        if allowed is None and tag in GEOMETRY:
            allowed = GEOMETRY[tag] | SHAPE_ATTRS
        if allowed is None:
            raise SystemExit("%s: <%s> is not drawn by the engine" % (path, tag))
        extra = set(el.attrib) - allowed
        if extra:
            raise SystemExit("%s: <%s> carries %s, which the engine does not read" % (path, tag, sorted(extra)))
        if tag.endswith("Gradient") and el.get("gradientUnits") != "userSpaceOnUse":
            # Over the bounding box the rasteriser reads bare numbers as user units: one flat colour.
            bare = [k for k in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy") if k in el.attrib
                    and not el.get(k).endswith("%")]
            if bare:
                raise SystemExit("%s: <%s> gives %s without %%, which the engine would draw flat"
                                 % (path, tag, sorted(bare)))
