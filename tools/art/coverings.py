"""Groups 7 and 8: the wall and floor coverings, each one seamless 200 x 200 tile.

A tile repeats exactly when everything in it lies inside its square and its motifs sit on a lattice
that divides 200. A motif that would cross an edge is drawn with `wrap`: cut to the square, with the
part that sticks out on one side drawn on the other.
"""

import math

import palette as P
from parts import heart, leaf, star
from registry import tile
from svg import Path

T = 200


def bg(c, colour):
    c.rect(0, 0, T, T, colour, stroke=None)


def clip(points, x0=0.0, y0=0.0, x1=T, y1=T):
    """The part of a polygon inside the box (Sutherland-Hodgman)."""

    def cut(pts, inside, meet):
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(meet(q, p))
                out.append(p)
            elif inside(q):
                out.append(meet(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    pts = list(points)
    for inside, meet in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                         (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not pts:
            break
        pts = cut(pts, inside, meet)
    return pts


def wrap(c, points, fill, opacity=1.0):
    """A fill-only polygon drawn so that it repeats seamlessly wherever it lies: it and its copies one
    tile over, each cut to the tile."""
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            piece = clip([(x + dx, y + dy) for x, y in points])
            if len(piece) >= 3:
                c.poly(piece, fill, stroke=None, opacity=opacity)


def disc(x, y, r, n=36):
    return [(x + r * math.cos(2 * math.pi * k / n), y + r * math.sin(2 * math.pi * k / n)) for k in range(n)]


def rounded(x, y, w, h, r, n=4):
    """A rounded rectangle as a polygon, so that it can be wrapped."""
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                         (x + r, y + r, 180)):
        for k in range(n + 1):
            a = math.radians(a0 + 90 * k / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def flower(c, x, y, r, petal, centre=P.YELLOW, sw=2.0):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        c.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.72, petal, sw=sw)
    c.circle(x, y, r * 0.55, centre, sw=sw)


# ---- wall coverings -------------------------------------------------------------------------------

@tile("M07_01")
def pink_stripes(c):
    bg(c, P.CREAM)
    for x in range(0, T, 50):
        c.rect(x, 0, 25, T, P.PINK, stroke=None, opacity=0.55)
        c.rect(x + 35, 0, 5, T, P.PINK_DEEP, stroke=None, opacity=0.45)


@tile("M07_02")
def mint_dots(c):
    bg(c, P.MINT)
    for i in range(4):
        for j in range(4):
            c.circle(25 + 50 * i, 25 + 50 * j, 8, P.WHITE, stroke=None, opacity=0.9)
            wrap(c, disc(50 * i, 50 * j, 3.5), P.MINT_DEEP)


@tile("M07_03")
def flower_paper(c):
    bg(c, P.CREAM)
    for (x, y, petal) in ((50, 50, P.PINK), (150, 150, P.PEACH)):
        leaf(c, x, y, 36, 30, width=0.42, colour=P.SAGE, vein=False)
        leaf(c, x, y, 36, 210, width=0.42, colour=P.SAGE, vein=False)
        flower(c, x, y, 14, petal)
    for (x, y) in ((150, 50), (50, 150)):
        for k in range(3):
            a = math.radians(k * 120 - 90)
            c.circle(x + 8 * math.cos(a), y + 8 * math.sin(a), 5, P.PINK_DEEP, stroke=None, opacity=0.55)


@tile("M07_04")
def lilac_hearts(c):
    bg(c, P.LILAC)
    for i in range(2):
        for j in range(2):
            c.path(heart(50 + 100 * i, 52 + 100 * j, 15), P.PINK_LIGHT, stroke=P.WHITE, sw=2.5)
            wrap(c, heart(100 * i, 100 * j, 7).points, P.WHITE, opacity=0.8)


@tile("M07_05")
def cloudy_sky(c):
    bg(c, P.SKY)
    for (x, y) in ((60, 50), (160, 150)):
        for (dx, dy, r) in ((-22, 4, 14), (0, -6, 20), (22, 4, 14)):
            c.circle(x + dx, y + dy, r, P.WHITE, stroke=None)
        c.rect(x - 36, y + 2, 72, 16, P.WHITE, rx=8, stroke=None)
    for (x, y) in ((160, 50), (60, 150)):
        c.poly(star(x, y, 8, 3.5), P.BUTTER, stroke=None)


@tile("M07_06")
def butter_gingham(c):
    bg(c, P.CREAM)
    for k in range(0, T, 40):
        c.rect(k, 0, 20, T, P.YELLOW, stroke=None, opacity=0.35)
        c.rect(0, k, T, 20, P.YELLOW, stroke=None, opacity=0.35)


@tile("M07_07")
def peach_harlequin(c):
    bg(c, P.PEACH)
    for i in range(4):
        for j in range(2):
            x, y = 50 * i, 100 * j
            c.poly([(x + 25, y), (x + 50, y + 50), (x + 25, y + 100), (x, y + 50)], P.CREAM, stroke=None)
            wrap(c, disc(x, y + 50, 4), P.CORAL)


@tile("M07_08")
def wood_panels(c):
    bg(c, P.WOOD_LIGHT)
    for k, x in enumerate(range(0, T, 50)):
        c.rect(x, 0, 4, T, P.WOOD_DARK, stroke=None, opacity=0.7)
        c.rect(x + 4, 0, 5, T, P.SHINE, stroke=None, opacity=0.3)
        c.path(_wave(x + 24 + (k % 2) * 6, 0, T, 2.5, T, vertical=True), None, stroke=P.WOOD, sw=2.5, cap="butt")


@tile("M07_09")
def soft_bricks(c):
    bg(c, P.CREAM)
    h, w, gap = 40, 100, 5
    for row in range(5):
        off = 0 if row % 2 == 0 else w / 2
        for k in range(-1, 3):
            x = k * w + off
            wrap(c, rounded(x + gap / 2, row * h + gap / 2, w - gap, h - gap, 5), P.PEACH)
            wrap(c, rounded(x + gap / 2 + 8, row * h + gap / 2 + 6, w / 2 - 10, 5, 2.5), P.SHINE, opacity=0.4)


@tile("M07_10")
def teal_waves(c):
    bg(c, P.MINT)
    for row in range(4):
        y = 25 + row * 50
        c.path(_wave(0, y, T, 6, 50), None, stroke=P.WHITE, sw=6, cap="butt", opacity=0.85)
        c.path(_wave(0, y + 12, T, 6, 50), None, stroke=P.TEAL, sw=3, cap="butt", opacity=0.5)


@tile("M07_11")
def starry_night(c):
    bg(c, "#cbbbe8")
    for (x, y, r) in ((40, 40, 10), (140, 140, 10), (150, 40, 6), (50, 150, 6), (100, 95, 4), (185, 95, 4),
                      (100, 185, 4), (15, 100, 3.5)):
        c.poly(star(x, y, r * 1.3, r * 0.55), P.BUTTER, stroke=None)
    c.path(_moon(100, 42, 16), P.YELLOW, stroke=None)
    c.path(_moon(175, 165, 11), P.YELLOW, stroke=None)


# ---- floor coverings ------------------------------------------------------------------------------

@tile("M08_01")
def floorboards(c):
    bg(c, P.WOOD)
    h = 40
    seams = (60, 140, 20, 100, 170)
    for row in range(5):
        y = row * h
        c.rect(0, y, T, 3, P.WOOD_DARK, stroke=None, opacity=0.7)
        c.rect(0, y + 3, T, 6, P.WOOD_LIGHT, stroke=None, opacity=0.6)
        c.rect(seams[row], y, 3, h, P.WOOD_DARK, stroke=None, opacity=0.7)
        for g, gx in enumerate((seams[row] + 20, (seams[row] + 110) % T)):
            c.rect(min(gx, T - 50), y + 16 + g * 8, 50, 2, P.WOOD_DARK, rx=1, stroke=None, opacity=0.35)


@tile("M08_02")
def pink_checks(c):
    bg(c, P.WHITE)
    for i in range(4):
        for j in range(4):
            if (i + j) % 2 == 0:
                c.rect(50 * i, 50 * j, 50, 50, P.PINK, stroke=None)
    for i in range(4):
        for j in range(4):
            c.rect(50 * i + 6, 50 * j + 6, 16, 4, P.SHINE, rx=2, stroke=None, opacity=0.5)


@tile("M08_03")
def parquet(c):
    bg(c, P.WOOD_DARK)
    colours = (P.WOOD_LIGHT, P.WOOD, P.WOOD_LIGHT)
    for i in range(2):
        for j in range(2):
            x0, y0 = 100 * i, 100 * j
            across = (i + j) % 2 == 0
            for k in range(3):
                if across:
                    c.rect(x0 + 3, y0 + 3 + k * 32.7, 94, 28.7, colours[k], rx=3, stroke=None)
                else:
                    c.rect(x0 + 3 + k * 32.7, y0 + 3, 28.7, 94, colours[k], rx=3, stroke=None)


@tile("M08_04")
def lilac_carpet(c):
    bg(c, P.LILAC)
    # Quilted diamonds with a sparkle in each.
    for i in range(4):
        for j in range(4):
            x, y = 50 * i, 50 * j
            c.poly([(x + 25, y + 3), (x + 47, y + 25), (x + 25, y + 47), (x + 3, y + 25)], P.LILAC_DEEP,
                   stroke=None, opacity=0.35)
            c.poly(star(x + 25, y + 25, 6, 2, 4), P.WHITE, stroke=None, opacity=0.8)


@tile("M08_05")
def blue_tiles(c):
    bg(c, P.WHITE)
    for i in range(4):
        for j in range(4):
            col = P.SKY_DEEP if (i + j) % 4 == 0 else P.SKY
            c.rect(50 * i + 2.5, 50 * j + 2.5, 45, 45, col, rx=4, stroke=None)
            c.rect(50 * i + 8, 50 * j + 8, 14, 4, P.SHINE, rx=2, stroke=None, opacity=0.6)


@tile("M08_06")
def mint_hexagons(c):
    bg(c, P.WHITE)
    # Flat-topped cells, 4 columns by 4 rows (a little squat, so the lattice divides the tile).
    gap = 2.5
    r = 100 / 3 - gap          # centre to left/right corner
    half = 25 - gap            # centre to top edge
    for col in range(4):
        for row in range(4):
            cx, cy = col * 50, row * 50 + (25 if col % 2 else 0)
            pts = [(cx - r, cy), (cx - r / 2 - gap / 2, cy - half), (cx + r / 2 + gap / 2, cy - half), (cx + r, cy),
                   (cx + r / 2 + gap / 2, cy + half), (cx - r / 2 - gap / 2, cy + half)]
            wrap(c, pts, P.MINT_DEEP if (col + 2 * row) % 4 == 0 else P.MINT)


@tile("M08_07")
def terrazzo(c):
    bg(c, P.IVORY)
    chips = [(22, 30, P.PINK_DEEP), (70, 18, P.SKY_DEEP), (120, 40, P.MINT_DEEP), (172, 26, P.YELLOW),
             (40, 82, P.LILAC_DEEP), (96, 96, P.CORAL), (150, 84, P.PINK), (186, 120, P.SKY_DEEP),
             (18, 140, P.YELLOW), (64, 150, P.MINT_DEEP), (118, 150, P.PINK_DEEP), (164, 174, P.LILAC_DEEP),
             (88, 186, P.SKY), (30, 186, P.CORAL), (140, 118, P.YELLOW), (60, 120, P.SKY)]
    for k, (x, y, col) in enumerate(chips):
        r = 7 + (k * 7) % 5
        pts = [(x + r * math.cos(a) * (1 + 0.3 * ((k + i) % 2)), y + r * math.sin(a))
               for i, a in enumerate(2 * math.pi * j / 5 + k for j in range(5))]
        c.poly(pts, col, stroke=None, opacity=0.85)


@tile("M08_08")
def meadow(c):
    bg(c, "#b8e0a0")
    for k in range(16):
        x = 12 + (k % 4) * 50 + (k // 4 % 2) * 25
        y = 20 + (k // 4) * 50
        for d in (-5, 0, 5):
            c.path(Path().M(x + d, y + 12).Q(x + d * 1.6, y + 2, x + d * 2.2, y - 6), None, stroke=P.LEAF, sw=2.5)
    for (x, y, col) in ((40, 45, P.WHITE), (140, 70, P.YELLOW), (90, 140, P.PINK), (170, 170, P.WHITE),
                        (20, 170, P.YELLOW), (120, 20, P.PINK)):
        flower(c, x, y, 5, col, centre=P.GOLD, sw=1.5)


@tile("M08_09")
def flagstones(c):
    bg(c, P.GREY_DEEP)
    rows = ((0, 50, (0, 70, 130)), (50, 50, (0, 60, 120)), (100, 50, (0, 80, 140)), (150, 50, (0, 50, 110)))
    for (y, h, xs) in rows:
        edges = list(xs) + [T]
        for k in range(len(xs)):
            x0, x1 = edges[k], edges[k + 1]
            col = (P.GREY, P.GREY_LIGHT, "#e4dde6")[(k + y // 50) % 3]
            c.rect(x0 + 3, y + 3, x1 - x0 - 6, h - 6, col, rx=9, stroke=None)
            c.rect(x0 + 10, y + 8, (x1 - x0) * 0.4, 4, P.SHINE, rx=2, stroke=None, opacity=0.5)


@tile("M08_10")
def rainbow_rug(c):
    bands = (P.PINK, P.PEACH, P.BUTTER, P.MINT, P.SKY, P.LILAC, P.PINK, P.PEACH, P.BUTTER, P.MINT)
    for k, col in enumerate(bands):
        c.rect(0, k * 20, T, 20, col, stroke=None)
        c.rect(0, k * 20 + 17, T, 3, P.WHITE, stroke=None, opacity=0.5)


def _wave(x, y, length, amp, period, vertical=False):
    """A sine wave from (x, y) along x (or along y, when vertical) that ends in the phase it starts in."""
    p = Path()
    n = int(length / period * 16)
    for i in range(n + 1):
        d = i * length / n
        v = amp * math.sin(2 * math.pi * d / period)
        pt = (x + v, y + d) if vertical else (x + d, y + v)
        if i == 0:
            p.M(*pt)
        else:
            p.L(*pt)
    return p


def _moon(x, y, r):
    """A crescent opening to the upper right."""
    p = Path().arc(x, y, r, -40, 220)
    p.arc(x + r * 0.5, y - r * 0.5, r * 0.85, 215, -35)
    return p.Z()
