"""Drawing pieces shared by many items: faces, limbs, legs, drawers, shades, pots, frames."""

import math

import palette as P
from svg import STROKE, Gradient, Path, horizontal, vertical


def shadow(c, cx, rx):
    """Soft contact shadow under a thing standing on y = 0; it reaches only just below the base."""
    c.ellipse(cx, -1.5, rx, 4, P.SHADOW, stroke=None, opacity=0.16, deco=True)


def shine(c, x, y, w, h, rx=None):
    """A soft highlight streak."""
    c.rect(x, y, w, h, P.SHINE, rx=rx if rx is not None else min(w, h) / 2, stroke=None, opacity=0.55, deco=True)


def limb(c, points, width, colour, outline=P.OUTLINE):
    """A rounded limb, cord or rail along the points: an outlined thick stroke."""
    if len(points) == 2:
        (x1, y1), (x2, y2) = points
        c.line(x1, y1, x2, y2, stroke=outline, sw=width + 2 * STROKE)
        c.line(x1, y1, x2, y2, stroke=colour, sw=width)
    else:
        c.curve(points, stroke=outline, sw=width + 2 * STROKE)
        c.curve(points, stroke=colour, sw=width)


def eyes(c, cx, cy, spacing, size=1.0, closed=False):
    for s in (-1, 1):
        x = cx + s * spacing
        if closed:
            c.curve([(x - 5 * size, cy), (x, cy + 3.5 * size), (x + 5 * size, cy)], sw=2.6 * size)
        else:
            c.ellipse(x, cy, 4.2 * size, 5.6 * size, P.EYE, stroke=None)
            c.circle(x + 1.4 * size, cy - 2.0 * size, 1.6 * size, P.WHITE, stroke=None, deco=True)


def cheeks(c, cx, cy, spacing, size=1.0):
    for s in (-1, 1):
        c.ellipse(cx + s * spacing, cy, 5.5 * size, 3.6 * size, P.BLUSH, stroke=None, opacity=0.6, deco=True)


def smile(c, cx, cy, w=6.0, depth=3.5, sw=2.6):
    c.curve([(cx - w, cy), (cx, cy + depth), (cx + w, cy)], sw=sw)


def face(c, cx, cy, r, closed=False):
    """Eyes, cheeks and a smile for a round head of radius r centred at (cx, cy)."""
    k = r / 30
    eyes(c, cx, cy + 1 * k, 11 * k, k, closed)
    cheeks(c, cx, cy + 10 * k, 18 * k, k)
    smile(c, cx, cy + 11 * k, 5.5 * k, 3.5 * k, 2.6 * max(k, 0.8))


def knob(c, x, y, r=4.0, colour=P.GOLD):
    c.circle(x, y, r, colour, sw=2.5)


def drawer(c, x, y, w, h, colour, handle=P.GOLD, rx=5.0):
    c.rect(x, y, w, h, colour, rx=rx, sw=3)
    c.rect(x + w / 2 - 9, y + h / 2 - 2.5, 18, 5, handle, rx=2.5, sw=2.2)


def door(c, x, y, w, h, colour, knob_side=1, panel=True):
    c.rect(x, y, w, h, colour, rx=5, sw=3)
    if panel:
        c.rect(x + 8, y + 8, w - 16, h - 16, colour, rx=4, sw=2, opacity=1.0)
        c.rect(x + 10, y + 10, w - 20, (h - 20) * 0.4, P.SHINE, rx=3, stroke=None, opacity=0.25, deco=True)
    kx = x + w - 10 if knob_side > 0 else x + 10
    knob(c, kx, y + h / 2, 3.5)


def leg(c, x, top, bottom, w, colour, taper=0.7):
    """A tapered furniture leg from `top` down to `bottom`, centred on x."""
    wb = w * taper
    c.poly([(x - w / 2, top), (x + w / 2, top), (x + wb / 2, bottom), (x - wb / 2, bottom)], colour, sw=3)


def cushion(c, x, y, w, h, colour, rx=None, sw=STROKE):
    c.rect(x, y, w, h, colour, rx=rx if rx is not None else min(h / 2, 14), sw=sw)
    shine(c, x + w * 0.12, y + h * 0.18, w * 0.5, min(6.0, h * 0.2))


def lampshade(c, cx, top, bottom, wt, wb, colour, trim=None):
    """A truncated-cone shade, narrow (wt) at the top, wide (wb) at the bottom."""
    p = Path().M(cx - wt / 2, top).L(cx + wt / 2, top).L(cx + wb / 2, bottom)
    p.Q(cx, bottom + 7, cx - wb / 2, bottom).Z()
    c.path(p, vertical(colour, colour))
    if trim:
        t = Path().M(cx - wb / 2, bottom).Q(cx, bottom + 7, cx + wb / 2, bottom)
        c.path(t, None, stroke=trim, sw=5)
        t2 = Path().M(cx - wb / 2, bottom).Q(cx, bottom + 7, cx + wb / 2, bottom)
        c.path(t2, None, sw=1.8)
    c.poly([(cx - wt / 2 + 6, top + 5), (cx - wt / 2 + 14, top + 5), (cx - wb / 2 + 18, bottom - 5),
            (cx - wb / 2 + 8, bottom - 5)], P.SHINE, stroke=None, opacity=0.45, deco=True)


def glow(c, cx, cy, r, colour=P.YELLOW):
    """Lamp light fading out to nothing at radius r."""
    c.circle(cx, cy, r, Gradient("radial", [(0, colour, 0.7), (0.5, colour, 0.35), (1, colour, 0)], cx=0.5,
                                 cy=0.5, r=0.5), stroke=None, deco=True)


def pot(c, cx, bottom, wt, wb, h, colour, rim=None):
    """A flower pot standing at `bottom`: rim on a tapered body."""
    rim = rim or colour
    rh = h * 0.22
    c.poly([(cx - wt / 2 + 3, bottom - h + rh), (cx + wt / 2 - 3, bottom - h + rh), (cx + wb / 2, bottom),
            (cx - wb / 2, bottom)], colour)
    c.rect(cx - wt / 2, bottom - h, wt, rh, rim, rx=4)
    shine(c, cx - wt / 2 + 8, bottom - h + rh + 6, 6, h * 0.45)


def leaf(c, x, y, length, angle, width=0.38, colour=P.LEAF, vein=True):
    """A pointed leaf growing from (x, y) towards `angle` (degrees, 0 = right, -90 = up)."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tip = (x + dx * length, y + dy * length)
    w = length * width
    mid = (x + dx * length * 0.45, y + dy * length * 0.45)
    p = Path().M(x, y)
    p.Q(mid[0] + nx * w, mid[1] + ny * w, tip[0], tip[1])
    p.Q(mid[0] - nx * w, mid[1] - ny * w, x, y).Z()
    c.path(p, colour, sw=3)
    if vein:
        c.line(x + dx * length * 0.15, y + dy * length * 0.15, x + dx * length * 0.75, y + dy * length * 0.75,
               sw=1.8, opacity=0.7)


def frame(c, x, y, w, h, colour, border=10.0, inner=None):
    """A picture frame; returns the inner rectangle (x, y, w, h) to paint into."""
    c.rect(x, y, w, h, colour, rx=6)
    c.rect(x + border, y + border, w - 2 * border, h - 2 * border, inner or P.CREAM, rx=2, sw=2.5)
    return x + border, y + border, w - 2 * border, h - 2 * border


def nail(c, x, y):
    """The nail or hook a hung thing hangs from, with its string to the corners below."""
    c.circle(x, y, 4, P.STEEL, sw=2.5)


def hanger(c, x, top, left, right, y):
    """A picture string from a nail at (x, top) to two points on the frame."""
    c.line(x, top, left, y, sw=2.2)
    c.line(x, top, right, y, sw=2.2)
    nail(c, x, top)


def wood(top=P.WOOD_LIGHT, bottom=P.WOOD):
    return vertical(top, bottom)


def steel():
    return horizontal("#e9eef3", "#c2ccd6")


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(cx, cy, s):
    """Heart outline centred near (cx, cy), about 2s wide."""
    p = Path().M(cx, cy + s * 0.9)
    p.C(cx - s * 1.4, cy + s * 0.0, cx - s * 1.0, cy - s * 1.1, cx, cy - s * 0.45)
    p.C(cx + s * 1.0, cy - s * 1.1, cx + s * 1.4, cy + s * 0.0, cx, cy + s * 0.9).Z()
    return p
