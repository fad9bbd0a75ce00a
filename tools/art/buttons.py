"""Item-menu button pictures: the item's own drawing, or a swatch of a covering, on an 80 x 80 card."""

import palette as P
from svg import STROKE, Group, Look, Matrix, Path, Writer, bounds, document, vertical

SIZE = 80
ART = 62         # the box the item is fitted into
STROKE_MIN = 1.5  # outline width on the button, in reference pixels
STROKE_MAX = 2.6

# Card colours per group, so each group's strip reads as one family.
CARD = {1: (P.PINK_LIGHT, "#f9cfdc"), 2: ("#efe6fa", P.LILAC), 3: ("#fff0e2", "#ffdcc0"),
        4: ("#e8f7ef", P.MINT), 5: ("#fffbe0", P.BUTTER), 6: ("#e9f5fd", P.SKY),
        7: (P.CREAM, P.IVORY), 8: (P.CREAM, P.IVORY)}


def _card(writer, body, group):
    top, bottom = CARD[group]
    writer_card = [
        '<rect x="2.5" y="2.5" width="75" height="75" rx="16" ry="16" fill="%s" stroke="%s" stroke-width="3"/>'
        % (writer.paint(vertical(top, bottom)), P.OUTLINE),
        '<ellipse cx="40" cy="15" rx="26" ry="7" fill="%s" opacity="0.45"/>' % P.SHINE,
    ]
    body.extend(writer_card)


def item_button(root, group):
    x0, y0, x1, y1 = bounds(root)
    w, h = x1 - x0, y1 - y0
    s = ART / max(w, h)
    effective = STROKE * s
    stroke_scale = min(max(1.0, STROKE_MIN / effective), STROKE_MAX / effective)
    # Wider strokes grow the picture: fit again with them included.
    s = (ART - STROKE * s * (stroke_scale - 1)) / max(w, h)
    m = Matrix.translate(SIZE / 2, SIZE / 2) * Matrix.scale(s) * Matrix.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    g = Group(m)
    g.children.append(root)
    writer = Writer()
    body = []
    _card(writer, body, group)
    body += writer.draw(g, Look(stroke_scale=stroke_scale))
    return document(SIZE, SIZE, writer, body)


def covering_button(root, tile):
    inset, side, r = 8.0, 64.0, 9.0
    s = side / tile
    g = Group(Matrix.translate(inset, inset) * Matrix.scale(s))
    g.children.append(root)
    writer = Writer()
    body = []
    _card(writer, body, 7)
    body += writer.draw(g)
    # Round the swatch's corners by painting the card colour over them, then outline it.
    fill = CARD[7][0]
    x1, y1 = inset + side, inset + side
    for (cx, cy, sx, sy) in ((inset, inset, 1, 1), (x1, inset, -1, 1), (x1, y1, -1, -1), (inset, y1, 1, -1)):
        p = Path().M(cx, cy).L(cx + sx * r, cy)
        p.Q(cx, cy, cx, cy + sy * r).Z()
        body.append('<path d="%s" fill="%s"/>' % (p.d(), fill))
    body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="none" stroke="%s" '
                'stroke-width="2.5"/>' % (inset, inset, side, side, r, r, P.OUTLINE))
    return document(SIZE, SIZE, writer, body)
