"""A small SVG scene graph for the game's art.

Every shape knows its outline, so a picture's bounds (and from them an item's collider) come from the
same shapes that are drawn. Only what the engine's rasteriser draws is emitted: rect, circle, ellipse,
path, polygon, line, g with transform, gradients and plain presentation attributes.
"""

import math
from contextlib import contextmanager

OUTLINE = "#5b4a5e"
STROKE = 3.5


class Matrix:
    """Affine transform in SVG order: x' = a x + c y + e, y' = b x + d y + f."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def __mul__(self, o):
        return Matrix(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                      self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                      self.a * o.e + self.c * o.f + self.e, self.b * o.e + self.d * o.f + self.f)

    def apply(self, x, y):
        return self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f

    def mean_scale(self):
        # How the rasteriser scales a stroke width under this transform.
        return (math.hypot(self.a, self.c) + math.hypot(self.b, self.d)) / 2

    @staticmethod
    def translate(x, y):
        return Matrix(e=x, f=y)

    @staticmethod
    def scale(sx, sy=None):
        return Matrix(a=sx, d=sx if sy is None else sy)

    @staticmethod
    def rotate(deg, cx=0.0, cy=0.0):
        r = math.radians(deg)
        m = Matrix(math.cos(r), math.sin(r), -math.sin(r), math.cos(r))
        return Matrix.translate(cx, cy) * m * Matrix.translate(-cx, -cy)

    def svg(self):
        return "matrix(%s)" % " ".join(num(v, 4) for v in (self.a, self.b, self.c, self.d, self.e, self.f))


def num(v, places=2):
    text = ("%%.%df" % places) % v
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Gradient:
    """A linear (x1 y1 x2 y2) or radial (cx cy r) gradient in the shape's own bounding box."""

    def __init__(self, kind, stops, **geometry):
        self.kind = kind
        self.stops = stops  # [(offset, colour) or (offset, colour, opacity)]
        self.geometry = geometry

    def svg(self, ident):
        tag = "linearGradient" if self.kind == "linear" else "radialGradient"
        # Percentages, not bare fractions: the game's rasteriser reads a bare number in a bounding-box
        # gradient as user units, which flattens the gradient to its last colour.
        geo = " ".join('%s="%s%%"' % (k, num(v * 100, 3)) for k, v in self.geometry.items())
        stops = "".join('<stop offset="%s" stop-color="%s"%s/>' %
                        (num(s[0], 3), s[1], ' stop-opacity="%s"' % num(s[2], 3) if len(s) > 2 else "")
                        for s in self.stops)
        return '<%s id="%s" %s>%s</%s>' % (tag, ident, geo, stops, tag)


def vertical(top, bottom, *middle):
    stops = [(0, top)] + [(m[0], m[1]) for m in middle] + [(1, bottom)]
    return Gradient("linear", stops, x1=0, y1=0, x2=0, y2=1)


def horizontal(left, right):
    return Gradient("linear", [(0, left), (1, right)], x1=0, y1=0, x2=1, y2=0)


def radial(centre, edge, cx=0.5, cy=0.5, r=0.5):
    return Gradient("radial", [(0, centre), (1, edge)], cx=cx, cy=cy, r=r)


class Shape:
    """One drawn element. `deco` marks shine and blush that a silhouette leaves out."""

    def __init__(self, tag, geometry, outline_points, fill, stroke, sw, opacity=1.0, cap="round", deco=False):
        self.tag = tag
        self.geometry = geometry
        self.outline_points = outline_points
        self.fill, self.stroke, self.sw = fill, stroke, sw
        self.opacity, self.cap, self.deco = opacity, cap, deco

    def extent(self, m):
        pts = [m.apply(x, y) for x, y in self.outline_points]
        pad = (self.sw / 2 * m.mean_scale()) if self.stroke else 0.0
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


class Group:
    def __init__(self, matrix=None, opacity=1.0):
        self.matrix = matrix or Matrix()
        self.opacity = opacity
        self.children = []


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def bounds(node, solid=False, m=None):
    """Axis-aligned bounds (x0, y0, x1, y1) of everything under node, strokes included; with `solid`,
    of the thing itself, leaving out shine, shadows and glow."""
    m = m or Matrix()
    if isinstance(node, Shape):
        return None if solid and node.deco else node.extent(m)
    total = None
    inner = m * node.matrix
    for child in node.children:
        total = union(total, bounds(child, solid, inner))
    return total


class Path:
    """Path data with its outline sampled for bounds. Coordinates are absolute."""

    def __init__(self):
        self.parts = []
        self.points = []
        self.cur = (0.0, 0.0)
        self.start = (0.0, 0.0)

    def M(self, x, y):
        self.parts.append("M%s %s" % (num(x), num(y)))
        self.points.append((x, y))
        self.cur = self.start = (x, y)
        return self

    def L(self, x, y):
        self.parts.append("L%s %s" % (num(x), num(y)))
        self.points.append((x, y))
        self.cur = (x, y)
        return self

    def Q(self, cx, cy, x, y):
        x0, y0 = self.cur
        self.parts.append("Q%s %s %s %s" % (num(cx), num(cy), num(x), num(y)))
        for i in range(1, 17):
            t = i / 16
            u = 1 - t
            self.points.append((u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y))
        self.cur = (x, y)
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        x0, y0 = self.cur
        self.parts.append("C%s %s %s %s %s %s" % tuple(num(v) for v in (c1x, c1y, c2x, c2y, x, y)))
        for i in range(1, 21):
            t = i / 20
            u = 1 - t
            self.points.append((u ** 3 * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t ** 3 * x,
                                u ** 3 * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t ** 3 * y))
        self.cur = (x, y)
        return self

    def arc(self, cx, cy, r, a0, a1, ry=None):
        """Elliptic arc about (cx, cy) from angle a0 to a1 (degrees, y down), as cubic pieces, drawn
        from the current point (a line joins it to the arc's start)."""
        ry = r if ry is None else ry
        steps = max(1, int(math.ceil(abs(a1 - a0) / 90)))
        da = math.radians(a1 - a0) / steps
        k = 4 / 3 * math.tan(da / 4)
        a = math.radians(a0)
        sx, sy = cx + r * math.cos(a), cy + ry * math.sin(a)
        if self.parts:
            self.L(sx, sy)
        else:
            self.M(sx, sy)
        for _ in range(steps):
            b = a + da
            p0 = (cx + r * math.cos(a), cy + ry * math.sin(a))
            p3 = (cx + r * math.cos(b), cy + ry * math.sin(b))
            c1 = (p0[0] - k * r * math.sin(a), p0[1] + k * ry * math.cos(a))
            c2 = (p3[0] + k * r * math.sin(b), p3[1] - k * ry * math.cos(b))
            self.C(c1[0], c1[1], c2[0], c2[1], p3[0], p3[1])
            a = b
        return self

    def Z(self):
        self.parts.append("Z")
        self.cur = self.start
        return self

    def d(self):
        return " ".join(self.parts)


def smooth(points, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points, as a Path."""
    p = Path()
    n = len(points)
    p.M(*points[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        t = tension / 6
        p.C(p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t,
            p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t, p2[0], p2[1])
    if closed:
        p.Z()
    return p


def ellipse_points(cx, cy, rx, ry, n=48):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


class Canvas:
    """Collects shapes; coordinates are SVG user units with y pointing down."""

    def __init__(self):
        self.root = Group()
        self._stack = [self.root]

    def _add(self, shape):
        self._stack[-1].children.append(shape)
        return shape

    @staticmethod
    def _style(fill, stroke, sw):
        return fill, stroke, (sw if stroke else 0.0)

    def rect(self, x, y, w, h, fill, rx=0.0, stroke=OUTLINE, sw=STROKE, opacity=1.0, deco=False):
        geo = {"x": x, "y": y, "width": w, "height": h}
        if rx:
            rx = min(rx, w / 2, h / 2)
            geo["rx"] = geo["ry"] = rx
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        if rx:
            # Rounded corners pull the outline in: matters once the rect is rotated.
            pts = []
            for (cx, cy, a) in ((x + w - rx, y + rx, -90), (x + w - rx, y + h - rx, 0),
                                (x + rx, y + h - rx, 90), (x + rx, y + rx, 180)):
                pts += [(cx + rx * math.cos(math.radians(a + t)), cy + rx * math.sin(math.radians(a + t)))
                        for t in range(0, 91, 15)]
        return self._add(Shape("rect", geo, pts, *self._style(fill, stroke, sw), opacity=opacity, deco=deco))

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=STROKE, opacity=1.0, deco=False):
        return self._add(Shape("circle", {"cx": cx, "cy": cy, "r": r}, ellipse_points(cx, cy, r, r),
                               *self._style(fill, stroke, sw), opacity=opacity, deco=deco))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=STROKE, opacity=1.0, deco=False):
        return self._add(Shape("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry}, ellipse_points(cx, cy, rx, ry),
                               *self._style(fill, stroke, sw), opacity=opacity, deco=deco))

    def poly(self, points, fill, stroke=OUTLINE, sw=STROKE, opacity=1.0, deco=False):
        geo = {"points": " ".join("%s,%s" % (num(x), num(y)) for x, y in points)}
        return self._add(Shape("polygon", geo, list(points), *self._style(fill, stroke, sw), opacity=opacity,
                               deco=deco))

    def path(self, path, fill, stroke=OUTLINE, sw=STROKE, opacity=1.0, cap="round", deco=False):
        return self._add(Shape("path", {"d": path.d()}, list(path.points), *self._style(fill, stroke, sw),
                               opacity=opacity, cap=cap, deco=deco))

    def blob(self, points, fill, tension=1.0, **kw):
        return self.path(smooth(points, True, tension), fill, **kw)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=STROKE, opacity=1.0, cap="round", deco=False):
        return self._add(Shape("line", {"x1": x1, "y1": y1, "x2": x2, "y2": y2}, [(x1, y1), (x2, y2)], None, stroke,
                               sw, opacity=opacity, cap=cap, deco=deco))

    def curve(self, points, stroke=OUTLINE, sw=STROKE, opacity=1.0, deco=False):
        """An open smooth stroke through the points."""
        return self.path(smooth(points, False), None, stroke=stroke, sw=sw, opacity=opacity, deco=deco)

    @contextmanager
    def group(self, translate=None, rotate=None, scale=None, about=(0.0, 0.0), opacity=1.0, matrix=None):
        m = matrix or Matrix()
        if translate:
            m = m * Matrix.translate(*translate)
        if rotate:
            m = m * Matrix.rotate(rotate, *about)
        if scale is not None:
            sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
            m = m * Matrix.translate(*about) * Matrix.scale(sx, sy) * Matrix.translate(-about[0], -about[1])
        g = Group(m, opacity)
        self._stack[-1].children.append(g)
        self._stack.append(g)
        try:
            yield g
        finally:
            self._stack.pop()


class Look:
    """How a picture is drawn: stroke widths scaled by `stroke_scale`; `silhouette` = (fill, edge) draws
    every shape flat in one colour with an outer edge, for a thing not yet earned."""

    def __init__(self, stroke_scale=1.0, silhouette=None):
        self.stroke_scale = stroke_scale
        self.silhouette = silhouette


class Writer:
    """Turns nodes into SVG text, collecting the gradients they use as defs with unique ids."""

    def __init__(self):
        self.defs = []
        self._ids = {}

    def paint(self, value):
        if value is None:
            return "none"
        if isinstance(value, Gradient):
            key = id(value)
            if key not in self._ids:
                ident = "g%d" % len(self.defs)
                # Holding the gradient keeps its id() from being reused by a later one.
                self._ids[key] = (ident, value)
                self.defs.append(value.svg(ident))
            return "url(#%s)" % self._ids[key][0]
        return value

    def shape(self, s, look, out, sil_pass=None):
        attrs = " ".join('%s="%s"' % (k, v if isinstance(v, str) else num(v)) for k, v in s.geometry.items())
        fill, stroke, sw = s.fill, s.stroke, s.sw * look.stroke_scale
        opacity = s.opacity
        if sil_pass is not None:
            if s.deco:
                return
            colour, edge = look.silhouette
            if sil_pass == 0:
                # Outer edge: every shape stroked wide in the edge colour beneath the flat fill.
                fill = edge if fill is not None else None
                stroke, sw = edge, (sw if stroke else STROKE * look.stroke_scale) + 5 * look.stroke_scale
            else:
                fill = colour if fill is not None else None
                stroke = colour if stroke else None
            opacity = 1.0
        style = 'fill="%s"' % self.paint(fill)
        if stroke:
            style += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="%s"' % (
                self.paint(stroke), num(sw), s.cap)
        if opacity < 1:
            style += ' opacity="%s"' % num(opacity, 3)
        out.append("<%s %s %s/>" % (s.tag, attrs, style))

    def node(self, n, look, out, sil_pass=None):
        if isinstance(n, Shape):
            self.shape(n, look, out, sil_pass)
            return
        attrs = ""
        if not _identity(n.matrix):
            attrs += ' transform="%s"' % n.matrix.svg()
        if n.opacity < 1 and sil_pass is None:
            attrs += ' opacity="%s"' % num(n.opacity, 3)
        out.append("<g%s>" % attrs)
        for c in n.children:
            self.node(c, look, out, sil_pass)
        out.append("</g>")

    def draw(self, n, look=None):
        look = look or Look()
        out = []
        if look.silhouette:
            self.node(n, look, out, 0)
            self.node(n, look, out, 1)
        else:
            self.node(n, look, out)
        return out


def _identity(m):
    return (m.a, m.b, m.c, m.d, m.e, m.f) == (1, 0, 0, 1, 0, 0)


def document(width, height, writer, body):
    """A complete SVG file of the given size in user units, origin top-left."""
    defs = "<defs>%s</defs>\n" % "".join(writer.defs) if writer.defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s%s\n</svg>\n'
            % (num(width), num(height), num(width), num(height), defs, "\n".join(body)))
