"""The daily reward cards: each reward doll collected ("A" + step, in colour) or still to come ("D" + step,
a grey silhouette on a grey card). A1, the first doll, is there for the panel's fixed first picture."""

import palette as P
from parts import star
from svg import Canvas, Group, Look, Matrix, Path, Writer, bounds, document, radial

WIDTH, HEIGHT = 200, 260
DOLL_BOX = (150, 196)   # the box a doll is fitted into
DOLL_BOTTOM = 236


def _card(writer, collected):
    c = Canvas()
    if collected:
        c.rect(4, 4, 192, 252, radial("#fff7ec", P.PINK, 0.5, 0.42, 0.75), rx=26, sw=4)
        c.ellipse(100, DOLL_BOTTOM - 2, 58, 10, P.PINK_DEEP, stroke=None, opacity=0.35)
        for (x, y, r) in ((30, 36, 11), (168, 58, 8), (36, 150, 7), (166, 168, 10), (150, 22, 6)):
            c.poly(star(x, y, r, r * 0.45, 4, -90), P.WHITE, sw=2)
    else:
        c.rect(4, 4, 192, 252, radial("#f3f0f5", "#cfc8d5", 0.5, 0.42, 0.75), rx=26, sw=4)
        c.ellipse(100, DOLL_BOTTOM - 2, 58, 10, P.LOCKED_EDGE, stroke=None, opacity=0.3)
    return writer.draw(c.root)


def _doll(root, writer, collected):
    x0, y0, x1, y1 = bounds(root)
    s = min(DOLL_BOX[0] / (x1 - x0), DOLL_BOX[1] / (y1 - y0))
    m = Matrix.translate(WIDTH / 2, DOLL_BOTTOM) * Matrix.scale(s) * Matrix.translate(-(x0 + x1) / 2, -y1)
    g = Group(m)
    g.children.append(root)
    look = Look() if collected else Look(silhouette=(P.LOCKED_FILL, P.LOCKED_EDGE))
    return writer.draw(g, look)


def _question_mark(c, cx, cy, s):
    p = Path().M(cx - 9 * s, cy - 8 * s)
    p.C(cx - 9 * s, cy - 20 * s, cx + 10 * s, cy - 21 * s, cx + 10 * s, cy - 9 * s)
    p.C(cx + 10 * s, cy - 1 * s, cx, cy, cx, cy + 7 * s)
    c.path(p, None, stroke=P.WHITE, sw=7 * s)
    c.circle(cx, cy + 18 * s, 4.2 * s, P.WHITE, stroke=None)


def cards(draw_item):
    """(sprite name, SVG text) for A1 to A6 and D2 to D6."""
    result = []
    for step in range(1, 7):
        for collected in (True, False):
            if step == 1 and not collected:
                continue
            writer = Writer()
            body = _card(writer, collected) + _doll(draw_item("M01_%02d" % step), writer, collected)
            if not collected:
                mark = Canvas()
                _question_mark(mark, WIDTH / 2, 112, 2.0)
                body += writer.draw(mark.root)
            result.append(("%s%d" % ("A" if collected else "D", step), document(WIDTH, HEIGHT, writer, body)))
    return result
