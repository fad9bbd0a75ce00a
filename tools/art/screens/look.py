"""The screens' shared pieces: gradients, jelly buttons, panels, clouds, stars and dotted trails.

Coordinates are SVG user units, y down. Stroke widths are given in the units of the canvas they are
drawn on; `k` arguments scale a piece's own strokes with its size.
"""

import math

import palette as P
from svg import Gradient, Path, num, smooth

INK = P.OUTLINE


class BoxGradient(Gradient):
    """A gradient over the shape's bounding box, written with percentages: the engine's rasteriser
    reads plain numbers there as user units, which would flatten the gradient to one colour."""

    def svg(self, ident):
        tag = "linearGradient" if self.kind == "linear" else "radialGradient"
        geo = " ".join('%s="%s%%"' % (k, num(v * 100, 2)) for k, v in self.geometry.items())
        stops = "".join('<stop offset="%s" stop-color="%s"/>' % (num(o, 3), col) for o, col in self.stops)
        return '<%s id="%s" %s>%s</%s>' % (tag, ident, geo, stops, tag)


def vertical(top, bottom):
    return BoxGradient("linear", [(0, top), (1, bottom)], x1=0, y1=0, x2=0, y2=1)


def horizontal(left, right):
    return BoxGradient("linear", [(0, left), (1, right)], x1=0, y1=0, x2=1, y2=0)


# Button colours: (face, rim, shine-side light), one family per role.
MINT = (P.MINT_DEEP, "#6cbf9a", P.MINT)
PINK = (P.PINK_DEEP, "#de7595", P.PINK)
LILAC = (P.LILAC_DEEP, "#9b82cf", P.LILAC)
SKY = (P.SKY_DEEP, "#6daee0", P.SKY)
BUTTER = (P.YELLOW, "#e9bb45", P.BUTTER)
PEACH = (P.PEACH_DEEP, "#ec8f5f", P.PEACH)
CORAL = (P.CORAL, "#e2705f", "#fbb3a7")
WOOD = (P.WOOD, P.WOOD_DARK, P.WOOD_LIGHT)
GREY = (P.GREY_DEEP, "#948c9b", P.GREY)


def badge(c, cx, cy, r, colours, sw, pressed=False):
    """A round jelly button: a soft drop shadow, a darker rim below, the face, a shine."""
    face, rim, light = colours
    lift = 0.0 if pressed else r * 0.07
    if not pressed:
        c.ellipse(cx, cy + r * 0.12, r * 0.98, r * 0.96, INK, stroke=None, opacity=0.18)
    c.circle(cx, cy + lift * 0.3, r, rim, sw=sw)
    c.circle(cx, cy - lift, r * 0.86, vertical(face, rim) if pressed else vertical(light, face), stroke=None)
    with c.group(rotate=-25, about=(cx - r * 0.32, cy - r * 0.5 - lift)):
        c.ellipse(cx - r * 0.32, cy - r * 0.5 - lift, r * 0.3, r * 0.13, P.SHINE, stroke=None, opacity=0.6)
    return cy - lift


def pill(c, x, y, w, h, colours, sw, r=None):
    """A rounded-rectangle jelly plate; returns its face's centre."""
    face, rim, light = colours
    r = h / 2 if r is None else r
    lift = h * 0.06
    c.rect(x + h * 0.03, y + h * 0.1, w, h, INK, rx=r, stroke=None, opacity=0.18)
    c.rect(x, y, w, h, rim, rx=r, sw=sw)
    inset = min(w, h) * 0.07
    c.rect(x + inset, y + inset - lift, w - 2 * inset, h - 2 * inset - lift, vertical(light, face),
           rx=max(0.0, r - inset), stroke=None)
    c.rect(x + r * 0.6, y + inset * 1.6 - lift, max(0.0, w - r * 1.2), h * 0.12, P.SHINE, rx=h * 0.06,
           stroke=None, opacity=0.5)
    return x + w / 2, y + h / 2 - lift


def fat_stroke(c, path, width, colour, sw):
    """A thick open or closed stroke with an outline: the outline colour wider beneath."""
    c.path(path, None, stroke=INK, sw=width + 2 * sw)
    c.path(path, None, stroke=colour, sw=width)


def fat_line(c, points, width, colour, sw, tension=1.0):
    p = smooth(points, closed=False, tension=tension) if len(points) > 2 else Path().M(*points[0]).L(*points[1])
    fat_stroke(c, p, width, colour, sw)


def bezier(p0, p1, p2, p3, n):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def trail(c, p0, p1, p2, p3, r, gap, colour=P.WHITE, sw=2.0):
    """A dotted trail along a cubic curve, ending in an arrowhead: how a finger moved."""
    pts = bezier(p0, p1, p2, p3, 200)
    length = sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))
    count = max(2, int(length / gap))
    # Even spacing by arc length.
    acc, marks, want = 0.0, [pts[0]], length / count
    for i in range(len(pts) - 1):
        d = math.dist(pts[i], pts[i + 1])
        while acc + d >= want * len(marks) and len(marks) <= count:
            t = (want * len(marks) - acc) / d if d else 0
            marks.append((pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t))
        acc += d
    for x, y in marks[:-2]:
        c.circle(x, y, r, colour, sw=sw)
    end, back = pts[-1], pts[-12]
    ang = math.atan2(end[1] - back[1], end[0] - back[0])
    s = r * 3.2
    tip = (end[0] + math.cos(ang) * s * 0.4, end[1] + math.sin(ang) * s * 0.4)
    left = (tip[0] - math.cos(ang - 0.42) * s * 1.5, tip[1] - math.sin(ang - 0.42) * s * 1.5)
    right = (tip[0] - math.cos(ang + 0.42) * s * 1.5, tip[1] - math.sin(ang + 0.42) * s * 1.5)
    c.poly([tip, left, right], colour, sw=sw)


def star(c, cx, cy, r, colour, sw, inner=0.5):
    """A five-pointed star; `inner` is the notches' radius as a share of r."""
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, colour, sw=sw)


def sparkle(c, cx, cy, r, colour=P.WHITE, sw=2.0):
    """A four-pointed twinkle with curved sides."""
    p = Path().M(cx, cy - r)
    for (x, y) in ((cx + r, cy), (cx, cy + r), (cx - r, cy), (cx, cy - r)):
        p.Q(cx, cy, x, y)
    p.Z()
    c.path(p, colour, sw=sw)


def cloud(c, cx, cy, w, sw, colour=P.WHITE, opacity=1.0):
    """A puffy cloud with a flat bottom: overlapping puffs outlined as one shape (each shape is drawn
    twice: stroked double width, then filled over, which leaves only the outer half of the edge)."""
    puffs = [(-0.3, 0.02, 0.17), (-0.1, -0.1, 0.24), (0.14, -0.06, 0.21), (0.32, 0.04, 0.14)]
    base = (cx - 0.44 * w, cy, 0.88 * w, 0.2 * w)
    with c.group(opacity=opacity):
        for stroke in (INK, None):
            for dx, dy, r in puffs:
                c.circle(cx + dx * w, cy + dy * w, r * w, colour, stroke=stroke, sw=2 * sw)
            c.rect(*base, colour, rx=0.1 * w, stroke=stroke, sw=2 * sw)


def scallops(c, x0, x1, y, r, colours, sw):
    """An awning's edge: a row of half-discs hanging from y, in alternating colours."""
    n = max(1, int(round((x1 - x0) / (2 * r))))
    rr = (x1 - x0) / (2 * n)
    for i in range(n):
        cx = x0 + rr * (2 * i + 1)
        c.path(Path().M(cx + rr, y).arc(cx, y, rr, 0, 180).Z(), colours[i % len(colours)], sw=sw)


def stripes(c, x, y, w, h, width, colour):
    """Vertical stripes of the given width, every other one painted, inside the box."""
    i = 0
    while x + i * 2 * width < x + w:
        sx = x + i * 2 * width
        c.rect(sx, y, min(width, x + w - sx), h, colour, stroke=None)
        i += 1


def panel(c, x, y, w, h, header, sw, r=48, header_h=130):
    """A panel: a cream card with a coloured awning header; the title text goes on the header."""
    face, rim, light = header
    c.rect(x + 8, y + 16, w, h, INK, rx=r, stroke=None, opacity=0.2)
    c.rect(x, y, w, h, P.CREAM, rx=r, sw=sw)
    c.rect(x + 22, y + header_h + 40, w - 44, h - header_h - 62, P.WHITE, rx=r * 0.6, stroke=P.IVORY, sw=sw * 0.8)
    # Header: a rounded top band with a scalloped lower edge.
    band = Path().M(x, y + header_h).L(x, y + r).arc(x + r, y + r, r, 180, 270).L(x + w - r, y)
    band.arc(x + w - r, y + r, r, 270, 360).L(x + w, y + header_h).Z()
    c.path(band, vertical(light, face), sw=sw)
    c.rect(x + r, y + 16, w - 2 * r, 16, P.SHINE, rx=8, stroke=None, opacity=0.45)
    scallops(c, x + sw / 2, x + w - sw / 2, y + header_h, 30, [face, rim], sw)
