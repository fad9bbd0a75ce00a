"""Outdoor pieces the screens are built from: sky, sun, hills, grass, flowers, fence, trees and the doll
house seen from outside. Sizes are in the caller's user units; `k` scales outlines."""

import math

import look
import palette as P
from look import INK, vertical
from svg import Path, smooth

HOUSE_WALL = P.PINK_LIGHT
HOUSE_TRIM = P.WHITE
ROOF = P.CORAL
ROOF_LINE = "#e2705f"


def sky(c, w, h, top=P.SKY, bottom=P.CREAM):
    c.rect(0, 0, w, h, vertical(top, bottom), stroke=None)


def sun(c, cx, cy, r, k):
    for i in range(12):
        a = math.radians(i * 30)
        c.line(cx + r * 1.25 * math.cos(a), cy + r * 1.25 * math.sin(a), cx + r * 1.6 * math.cos(a),
               cy + r * 1.6 * math.sin(a), stroke=P.GOLD, sw=5 * k)
    c.circle(cx, cy, r, vertical(P.BUTTER, P.YELLOW), sw=4 * k)
    c.ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.18, P.SHINE, stroke=None, opacity=0.6)


def hill(c, x0, x1, y, bumps, colour, k, base):
    """A rolling hill line from x0 to x1 around height y, filled down to `base`."""
    pts = []
    n = len(bumps)
    for i, b in enumerate(bumps):
        pts.append((x0 + (x1 - x0) * i / (n - 1), y - b))
    p = smooth(pts, closed=False)
    p.L(x1, base).L(x0, base).Z()
    c.path(p, colour, sw=4 * k)


def flower(c, x, y, r, petal, k):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        c.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.75, petal, sw=2.5 * k)
    c.circle(x, y, r * 0.6, P.YELLOW, sw=2.5 * k)


def tulip(c, x, y, h, petal, k):
    c.line(x, y, x, y - h, stroke=P.LEAF_DARK, sw=4 * k)
    leaf = Path().M(x, y - h * 0.2).Q(x + h * 0.35, y - h * 0.35, x + h * 0.3, y - h * 0.65).Q(x + h * 0.1, y - h * 0.4,
                                                                                          x, y - h * 0.2).Z()
    c.path(leaf, P.LEAF, sw=2.5 * k)
    r = h * 0.2
    cup = Path().M(x - r, y - h - r * 0.2).L(x - r * 0.5, y - h - r * 1.1).L(x, y - h - r * 0.5)
    cup.L(x + r * 0.5, y - h - r * 1.1).L(x + r, y - h - r * 0.2).Q(x + r, y - h + r, x, y - h + r)
    cup.Q(x - r, y - h + r, x - r, y - h - r * 0.2).Z()
    c.path(cup, petal, sw=2.5 * k)


def fence(c, x0, x1, y, h, k):
    """A picket fence standing on y."""
    step = h * 0.42
    c.rect(x0, y - h * 0.72, x1 - x0, h * 0.13, P.WHITE, sw=3 * k)
    c.rect(x0, y - h * 0.32, x1 - x0, h * 0.13, P.WHITE, sw=3 * k)
    x = x0 + step * 0.2
    while x + step * 0.6 <= x1:
        w = step * 0.6
        c.poly([(x, y), (x, y - h * 0.85), (x + w / 2, y - h), (x + w, y - h * 0.85), (x + w, y)], P.WHITE, sw=3 * k)
        x += step


def tree(c, x, y, h, k):
    """A round tree standing on y."""
    c.rect(x - h * 0.06, y - h * 0.45, h * 0.12, h * 0.45, P.WOOD_DARK, sw=3.5 * k)
    for dx, dy, r in ((-0.16, -0.6, 0.22), (0.16, -0.62, 0.22), (0.0, -0.8, 0.26)):
        c.circle(x + dx * h, y + dy * h, r * h, P.LEAF, sw=3.5 * k)
    for dx, dy, r in ((-0.16, -0.6, 0.22), (0.16, -0.62, 0.22), (0.0, -0.8, 0.26)):
        c.circle(x + dx * h, y + dy * h, r * h - 2 * k, P.LEAF, stroke=None)
    c.ellipse(x - h * 0.08, y - h * 0.88, h * 0.09, h * 0.05, P.SHINE, stroke=None, opacity=0.4)
    for dx, dy in ((-0.18, -0.62), (0.12, -0.75), (0.2, -0.55)):
        c.circle(x + dx * h, y + dy * h, h * 0.03, P.CORAL, stroke=None)


def roof(c, x0, x1, y, h, overhang, k):
    """A pointed roof over the span x0..x1 whose eaves are at y; rows of tile arcs inside."""
    apex = ((x0 + x1) / 2, y - h)
    left, right = (x0 - overhang, y), (x1 + overhang, y)
    c.poly([left, apex, right], ROOF, sw=5 * k)
    rows = 4
    for i in range(1, rows + 1):
        t = i / (rows + 0.6)
        ry = apex[1] + (y - apex[1]) * t
        half = (right[0] - apex[0]) * t - 22 * k
        if half <= 20 * k:
            continue
        n = max(1, int(half * 2 / (44 * k)))
        rr = half / n
        for j in range(n):
            cx = apex[0] - half + rr * (2 * j + 1)
            c.path(Path().M(cx + rr * 0.9, ry - rr * 0.5).arc(cx, ry - rr * 0.5, rr * 0.9, 10, 170), None,
                   stroke=ROOF_LINE, sw=3 * k)
    c.rect(left[0] - 4 * k, y - 4 * k, right[0] - left[0] + 8 * k, 12 * k, HOUSE_TRIM, rx=6 * k, sw=4 * k)
    return apex


def window(c, x, y, w, h, k):
    """A window with a cross bar, shutters and a flower box; (x, y) is its top left."""
    for sx in (x - w * 0.38, x + w + w * 0.04):
        c.rect(sx, y, w * 0.34, h, P.MINT_DEEP, rx=4 * k, sw=3.5 * k)
        c.line(sx + w * 0.08, y + h * 0.3, sx + w * 0.26, y + h * 0.3, stroke=INK, sw=2.5 * k)
        c.line(sx + w * 0.08, y + h * 0.55, sx + w * 0.26, y + h * 0.55, stroke=INK, sw=2.5 * k)
    c.rect(x, y, w, h, vertical(P.GLASS, P.SKY), rx=6 * k, sw=4 * k)
    c.rect(x + w * 0.47, y, w * 0.06, h, HOUSE_TRIM, stroke=None)
    c.rect(x, y + h * 0.47, w, h * 0.06, HOUSE_TRIM, stroke=None)
    c.rect(x, y, w, h, None, rx=6 * k, sw=4 * k)
    c.line(x + w * 0.15, y + h * 0.15, x + w * 0.3, y + h * 0.08, stroke=P.WHITE, sw=3 * k)
    for i in range(3):
        flower(c, x + w * (0.2 + 0.3 * i), y + h + 2 * k, w * 0.07, (P.PINK_DEEP, P.CORAL, P.LILAC_DEEP)[i], k)
    c.rect(x - w * 0.08, y + h + 4 * k, w * 1.16, h * 0.16, P.WOOD, rx=4 * k, sw=3.5 * k)


def door(c, x, y, w, h, k):
    """A rounded door standing on y, centred on x."""
    p = Path().M(x - w / 2, y).L(x - w / 2, y - h + w / 2).arc(x, y - h + w / 2, w / 2, 180, 360).L(x + w / 2, y).Z()
    c.path(p, P.LILAC_DEEP, sw=4 * k)
    c.circle(x + w * 0.28, y - h * 0.45, w * 0.06, P.GOLD, sw=2 * k)
    c.rect(x - w * 0.7, y - 4 * k, w * 1.4, 10 * k, P.WOOD_DARK, rx=4 * k, sw=3 * k)


def round_window(c, x, y, r, k):
    c.circle(x, y, r, vertical(P.GLASS, P.SKY), sw=4 * k)
    heart = Path().M(x, y + r * 0.45).C(x - r * 0.8, y - r * 0.05, x - r * 0.45, y - r * 0.65, x, y - r * 0.25)
    heart.C(x + r * 0.45, y - r * 0.65, x + r * 0.8, y - r * 0.05, x, y + r * 0.45).Z()
    c.path(heart, P.PINK_DEEP, sw=2.5 * k)


def cottage(c, cx, base, w, k):
    """The doll house seen from outside, two floors, standing on `base`, w wide (without eaves)."""
    body_h = w * 0.68
    x0, top = cx - w / 2, base - body_h
    c.rect(x0 + 8 * k, top + 8 * k, w, body_h, INK, stroke=None, opacity=0.15)
    c.rect(x0, top, w, body_h, HOUSE_WALL, sw=5 * k)
    for i in range(1, 8):
        c.line(x0 + w * i / 8, top + 6 * k, x0 + w * i / 8, base - 6 * k, stroke="#f5cddb", sw=3 * k)
    c.rect(x0 - 6 * k, top + body_h * 0.47, w + 12 * k, 12 * k, HOUSE_TRIM, rx=5 * k, sw=3.5 * k)
    chim_x = cx + w * 0.22
    c.rect(chim_x, top - w * 0.42, w * 0.1, w * 0.3, P.PEACH_DEEP, sw=4 * k)
    c.rect(chim_x - 6 * k, top - w * 0.42 - 8 * k, w * 0.1 + 12 * k, 14 * k, P.PEACH, rx=5 * k, sw=3.5 * k)
    apex = roof(c, x0, x0 + w, top, w * 0.48, w * 0.07, k)
    round_window(c, apex[0], top - w * 0.17, w * 0.075, k)
    ww, wh = w * 0.16, w * 0.16
    for fx in (x0 + w * 0.2, x0 + w * 0.8 - ww):
        window(c, fx, top + body_h * 0.1, ww, wh, k)
    window(c, x0 + w * 0.16, top + body_h * 0.6, ww, wh * 0.9, k)
    window(c, x0 + w * 0.84 - ww, top + body_h * 0.6, ww, wh * 0.9, k)
    door(c, cx, base, w * 0.15, body_h * 0.4, k)
    c.rect(x0 - 10 * k, base - 4 * k, w + 20 * k, 16 * k, P.WOOD_DARK, rx=6 * k, sw=4 * k)


def grass_tufts(c, x0, x1, y, k):
    x = x0
    i = 0
    while x < x1:
        h = (10 + (i * 7) % 9) * k
        p = Path().M(x - 8 * k, y).Q(x - 4 * k, y - h * 0.6, x - 6 * k, y - h).Q(x, y - h * 0.5, x + 2 * k, y - h * 1.2)
        p.Q(x + 4 * k, y - h * 0.5, x + 9 * k, y - h * 0.8).Q(x + 6 * k, y - h * 0.3, x + 8 * k, y)
        c.path(p, P.LEAF, stroke=None)
        x += 60 * k * (0.8 + ((i * 13) % 7) / 10)
        i += 1


def heart(c, x, y, r, colour, k):
    p = Path().M(x, y + r * 0.8).C(x - r * 1.4, y - r * 0.1, x - r * 0.8, y - r * 1.1, x, y - r * 0.45)
    p.C(x + r * 0.8, y - r * 1.1, x + r * 1.4, y - r * 0.1, x, y + r * 0.8).Z()
    c.path(p, colour, sw=3 * k)
