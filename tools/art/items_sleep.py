"""Group 2: beds and large furniture, standing on y = 0 (the wall shelf hangs)."""

import palette as P
from parts import cushion, door, drawer, heart, knob, leaf, shadow, shine, wood
from registry import item
from svg import Path, vertical

BOOK_COLOURS = [P.ROSE, P.SKY_DEEP, P.YELLOW, P.MINT_DEEP, P.LILAC_DEEP, P.CORAL, P.TEAL, P.PINK]


def books(c, x, bottom, width, seed=0, tall=40):
    """A row of upright books filling `width` from x, standing on `bottom`."""
    widths = [12, 9, 14, 10, 12, 8, 13, 11]
    heights = [1.0, 0.85, 0.95, 0.75, 1.0, 0.9, 0.8, 0.95]
    i = seed
    while widths[i % len(widths)] <= width:
        w = widths[i % len(widths)]
        h = tall * heights[(i * 3) % len(heights)]
        c.rect(x, bottom - h, w, h, BOOK_COLOURS[(i * 5) % len(BOOK_COLOURS)], rx=2, sw=2.5)
        c.line(x + 2.5, bottom - h + 6, x + w - 2.5, bottom - h + 6, stroke=P.WHITE, sw=1.8, opacity=0.8)
        x += w
        width -= w
        i += 1


def bed(c, width, head_h, foot_h, frame, blanket, pillows=1, mattress_y=-58, heart_cut=False):
    """A bed seen from its side: headboard left, footboard right."""
    left, right = -width / 2, width / 2
    shadow(c, 0, width / 2)
    # Headboard and legs.
    for x, h in ((left + 11, head_h), (right - 10, foot_h)):
        c.circle(x, -h - 4, 9, frame[1])  # finial
        c.rect(x - 11 if x < 0 else x - 10, -h, 22 if x < 0 else 20, h, wood(*frame), rx=10)
    c.rect(left + 18, mattress_y + 26, width - 36, 14, frame[1], rx=4, sw=3)  # side rail
    # Mattress, pillows, blanket.
    c.rect(left + 16, mattress_y, width - 32, 28, P.WHITE, rx=10)
    for i in range(pillows):
        px = left + 26 + i * 16
        cushion(c, px, mattress_y - 26 + i * 4, 58, 30, P.WHITE if i == pillows - 1 else P.PINK_LIGHT, rx=14)
    bx = left + 78 + (pillows - 1) * 14
    p = Path().M(bx, mattress_y - 6).Q(bx + 10, mattress_y - 14, bx + 30, mattress_y - 12)
    p.L(right - 22, mattress_y - 12).Q(right - 10, mattress_y - 12, right - 12, mattress_y + 2)
    p.L(right - 14, mattress_y + 34).L(bx + 6, mattress_y + 34).Q(bx - 4, mattress_y + 10, bx, mattress_y - 6).Z()
    c.path(p, vertical(*blanket))
    c.path(Path().M(bx + 4, mattress_y + 2).Q(bx + 16, mattress_y - 6, bx + 36, mattress_y - 5).L(right - 20,
           mattress_y - 5), None, stroke=P.WHITE, sw=4, opacity=0.7)
    if heart_cut:
        c.path(heart(left + 11, -head_h + 38, 6), P.PINK_DEEP, sw=2.5)
    return bx


@item("M02_01")
def wall_shelf(c):
    c.rect(-95, -14, 190, 14, wood(), rx=5)
    for x in (-70, 70):  # brackets
        c.poly([(x - 6, 0), (x + 6, 0), (x + 6, 22), (x - 6, 8)], P.WOOD_DARK, sw=3)
    books(c, -84, -14, 62, seed=1, tall=46)
    # A potted sprout and a little clock.
    c.poly([(-6, -14), (14, -14), (17, -36), (-9, -36)], P.CORAL)
    for a, l in ((-120, 30), (-70, 32), (-95, 38)):
        leaf(c, 4, -36, l, a, colour=P.LEAF)
    c.circle(60, -38, 22, P.WHITE)
    c.circle(60, -38, 16, P.CREAM, sw=2)
    c.line(60, -38, 60, -49, sw=3)
    c.line(60, -38, 68, -38, sw=3)
    c.rect(48, -18, 24, 4, P.WOOD_DARK, rx=2, sw=2)


@item("M02_02")
def single_bed(c):
    bed(c, 230, 135, 92, (P.PINK_LIGHT, P.PINK), (P.PINK, P.PINK_DEEP), heart_cut=True)
    for (x, y) in ((10, -58), (40, -50), (70, -60), (-10, -44), (56, -36), (24, -38)):
        c.path(heart(x, y, 4.5), P.WHITE, stroke=None)


@item("M02_03")
def double_bed(c):
    bx = bed(c, 290, 150, 100, (P.WOOD_LIGHT, P.WOOD), (P.SKY, P.SKY_DEEP), pillows=2)
    # Patchwork squares on the quilt.
    for i, x in enumerate(range(int(bx + 20), 110, 30)):
        for j, y in enumerate((-62, -38)):
            colour = (P.BUTTER, P.WHITE, P.LILAC)[(i + j) % 3]
            c.rect(x, y, 18, 14, colour, rx=3, sw=2)


@item("M02_04")
def bunk_bed(c):
    w = 240
    left, right = -w / 2, w / 2
    shadow(c, 0, w / 2)
    for x in (left, right - 18):
        c.rect(x, -268, 18, 268, wood(), rx=8)
    for y, blanket in ((-38, (P.MINT, P.MINT_DEEP)), (-168, (P.SKY, P.SKY_DEEP))):
        c.rect(left + 14, y, w - 28, 18, P.WOOD_DARK, rx=5, sw=3)
        c.rect(left + 16, y - 22, w - 32, 24, P.WHITE, rx=9)
        cushion(c, left + 24, y - 44, 54, 26, P.WHITE, rx=12)
        p = Path().M(left + 82, y - 28).Q(left + 92, y - 36, left + 110, y - 34).L(right - 20, y - 34)
        p.L(right - 20, y + 4).L(left + 86, y + 4).Z()
        c.path(p, vertical(*blanket))
        c.path(Path().M(left + 88, y - 24).Q(left + 100, y - 30, left + 116, y - 28).L(right - 24, y - 28), None,
               stroke=P.WHITE, sw=4, opacity=0.7)
    # Top bunk guard rail and ladder.
    c.rect(left + 60, -226, w - 78, 12, wood(), rx=6)
    for x in (left + 70, left + 110, left + 150, left + 190):
        c.rect(x, -216, 8, 20, P.WOOD, rx=3, sw=2.5)
    c.rect(right - 62, -168, 8, 168, P.WOOD_DARK, rx=4, sw=3)
    c.rect(right - 30, -168, 8, 168, P.WOOD_DARK, rx=4, sw=3)
    for y in (-140, -105, -70):
        c.rect(right - 60, y, 36, 7, P.WOOD, rx=3.5, sw=2.5)
    for x in (left + 9, right - 9):
        c.circle(x, -268, 9, P.WOOD_DARK, sw=3)


@item("M02_05")
def wardrobe(c):
    w, h = 150, 230
    shadow(c, 0, w / 2 + 4)
    for x in (-w / 2 + 10, w / 2 - 22):
        c.rect(x, -14, 12, 14, P.WOOD_DEEP, rx=3, sw=3)
    # Crown moulding on top.
    c.path(Path().M(-w / 2 - 6, -h + 2).Q(0, -h - 34, w / 2 + 6, -h + 2).Z(), P.LILAC_DEEP)
    c.rect(-w / 2, -h, w, h - 12, vertical(P.LILAC, P.LILAC_DEEP))
    c.rect(-w / 2 - 6, -h - 4, w + 12, 12, P.PLUM, rx=5)
    door(c, -w / 2 + 10, -h + 18, w / 2 - 13, 150, P.LILAC, knob_side=1)
    door(c, 3, -h + 18, w / 2 - 13, 150, P.LILAC, knob_side=-1)
    drawer(c, -w / 2 + 10, -52, w - 20, 32, P.LILAC, handle=P.GOLD)
    c.path(heart(0, -h - 10, 6), P.PINK_DEEP, sw=2.5)
    shine(c, -w / 2 + 16, -h + 24, 6, 60)


@item("M02_06")
def crib(c):
    w = 190
    left, right = -w / 2, w / 2
    shadow(c, 0, w / 2)
    for x in (left + 12, right - 24):
        c.rect(x, -14, 12, 14, P.WOOD_DARK, rx=3, sw=3)
    c.rect(left + 12, -56, w - 24, 44, P.WHITE, rx=8)  # mattress and base
    c.rect(left + 30, -72, 50, 22, P.SKY, rx=11)
    p = Path().M(left + 70, -62).Q(left + 90, -72, left + 120, -70).L(right - 20, -70).L(right - 18, -40)
    p.L(left + 66, -40).Z()
    c.path(p, vertical(P.BUTTER, P.YELLOW))
    for (x, y) in ((left + 100, -58), (left + 135, -52), (left + 160, -60)):
        c.poly([(x + dx, y + dy) for dx, dy in ((0, -5), (1.5, -1.5), (5, 0), (1.5, 1.5), (0, 5), (-1.5, 1.5),
                (-5, 0), (-1.5, -1.5))], P.WHITE, stroke=None)
    # Bars and rails.
    c.rect(left, -134, 16, 134 - 10, wood(P.MINT, P.MINT_DEEP), rx=8)
    c.rect(right - 16, -134, 16, 134 - 10, wood(P.MINT, P.MINT_DEEP), rx=8)
    c.rect(left + 12, -120, w - 24, 10, P.MINT_DEEP, rx=5, sw=3)
    c.rect(left + 12, -40, w - 24, 10, P.MINT_DEEP, rx=5, sw=3)
    for i in range(9):
        x = left + 26 + i * (w - 52) / 8
        c.rect(x - 3, -112, 6, 74, P.MINT, rx=3, sw=2.5)
    for x in (left + 8, right - 8):
        c.circle(x, -134, 10, P.PINK, sw=3)


@item("M02_07")
def chest_of_drawers(c):
    w, h = 140, 112
    shadow(c, 0, w / 2 + 4)
    for x in (-w / 2 + 8, w / 2 - 20):
        c.poly([(x, -14), (x + 12, -14), (x + 10, 0), (x + 2, 0)], P.WOOD_DEEP, sw=3)
    c.rect(-w / 2, -h, w, h - 10, wood(P.PEACH, P.PEACH_DEEP))
    c.rect(-w / 2 - 6, -h - 8, w + 12, 12, P.CORAL, rx=5)
    for i in range(3):
        y = -h + 8 + i * 30
        c.rect(-w / 2 + 10, y, w - 20, 26, P.PEACH, rx=5, sw=3)
        for x in (-26, 26):
            knob(c, x, y + 13, 5, P.WHITE)
    shine(c, -w / 2 + 14, -h + 12, 30, 4)


@item("M02_08")
def bookcase(c):
    w, h = 140, 215
    shadow(c, 0, w / 2 + 4)
    c.rect(-w / 2, -h, w, h, wood(P.WOOD, P.WOOD_DARK), rx=6)
    c.rect(-w / 2 + 10, -h + 10, w - 20, h - 20, P.WOOD_DEEP, rx=3, sw=2.5)
    shelves = [-h + 10 + i * (h - 20) / 4 for i in range(5)]
    for i in range(4):
        top, bottom = shelves[i], shelves[i + 1]
        if i == 2:
            # A shelf with a globe-round vase and a teddy-sized gap.
            c.ellipse(-28, bottom - 16, 14, 16, P.SKY_DEEP, sw=3)
            c.rect(-34, bottom - 36, 12, 6, P.SKY_DEEP, rx=2, sw=2.5)
            books(c, 0, bottom, 48, seed=i * 2 + 1, tall=bottom - top - 10)
        else:
            books(c, -w / 2 + 12, bottom, w - 24, seed=i * 3, tall=bottom - top - 8)
        if i < 3:
            c.rect(-w / 2 + 6, bottom - 3, w - 12, 8, P.WOOD, rx=3, sw=3)
