"""The item menu's eight group icons, each in a 100 x 100 box with 5-unit outlines, in full colour
(they sit on a pale badge): 1 dolls, 2 beds and large furniture, 3 furniture and lamps, 4 kitchen and
bathroom, 5 decorations, 6 toys and plants, 7 wall coverings, 8 floor coverings."""

import palette as P
from look import INK
from svg import Path

SW = 5.0


def doll(c):
    hair = P.HAIR_BROWN
    for x in (22, 78):
        c.circle(x, 50, 12, hair, sw=SW)
        c.circle(x, 62, 4, P.PINK_DEEP, sw=SW * 0.7)
    c.circle(50, 52, 28, P.SKIN[0], sw=SW)
    fringe = Path().M(22, 50).C(20, 26, 40, 18, 50, 20).C(62, 18, 82, 26, 78, 50).C(70, 38, 60, 32, 50, 34)
    fringe.C(40, 32, 30, 38, 22, 50).Z()
    c.path(fringe, hair, sw=SW)
    for x in (40, 60):
        c.circle(x, 54, 4, P.EYE, stroke=None)
        c.circle(x + 1.4, 52.6, 1.4, P.WHITE, stroke=None)
    for x in (34, 66):
        c.ellipse(x, 63, 5, 3, P.BLUSH, stroke=None, opacity=0.8)
    c.path(Path().M(43, 66).Q(50, 72, 57, 66), None, sw=SW * 0.8)
    c.circle(62, 22, 7, P.PINK_DEEP, sw=SW * 0.8)
    c.circle(72, 24, 6, P.PINK_DEEP, sw=SW * 0.8)


def bed(c):
    c.rect(14, 30, 14, 56, P.WOOD, rx=5, sw=SW)
    c.rect(16, 54, 70, 20, P.WHITE, rx=6, sw=SW)
    c.rect(40, 50, 48, 26, P.SKY_DEEP, rx=8, sw=SW)
    c.rect(40, 50, 48, 8, P.SKY, rx=4, stroke=None)
    c.ellipse(33, 50, 11, 7, P.WHITE, sw=SW)
    c.rect(80, 72, 8, 14, P.WOOD, rx=3, sw=SW)
    c.rect(16, 74, 72, 6, P.WOOD_DARK, rx=3, sw=SW)


def lamp(c):
    c.poly([(32, 20), (68, 20), (80, 52), (20, 52)], P.PINK_DEEP, sw=SW)
    c.rect(28, 44, 44, 5, P.PINK, rx=2.5, stroke=None)
    c.rect(30, 22, 40, 6, P.SHINE, rx=3, stroke=None, opacity=0.5)
    c.rect(46, 52, 8, 26, P.WOOD, sw=SW)
    c.ellipse(50, 82, 20, 7, P.WOOD_DARK, sw=SW)


def teapot(c):
    spout = Path().M(26, 58).C(18, 56, 14, 46, 10, 40).C(16, 42, 22, 46, 28, 50).Z()
    c.path(spout, P.MINT_DEEP, sw=SW)
    handle = Path().arc(74, 58, 13, -80, 80)
    c.path(handle, None, stroke=INK, sw=12)
    c.path(handle, None, stroke=P.MINT_DEEP, sw=4)
    c.ellipse(50, 60, 27, 24, P.MINT_DEEP, sw=SW)
    c.ellipse(50, 38, 17, 5, P.MINT, sw=SW)
    c.circle(50, 30, 5, P.PINK_DEEP, sw=SW)
    c.ellipse(42, 54, 8, 5, P.SHINE, stroke=None, opacity=0.6)
    for x in (40, 50, 60):
        c.circle(x, 68, 3, P.WHITE, stroke=None)


def picture(c):
    c.rect(16, 20, 68, 60, P.GOLD, rx=6, sw=SW)
    c.rect(25, 29, 50, 42, P.SKY, sw=SW)
    c.circle(62, 40, 6, P.YELLOW, stroke=None)
    c.poly([(25, 71), (42, 48), (54, 62), (62, 54), (75, 71)], P.LEAF, sw=SW * 0.8)
    c.line(50, 20, 50, 10, stroke=INK, sw=SW * 0.8)
    c.circle(50, 10, 3, INK, stroke=None)


def teddy(c):
    fur, snout = P.WOOD, P.WOOD_LIGHT
    for x in (28, 72):
        c.circle(x, 28, 11, fur, sw=SW)
        c.circle(x, 28, 5, snout, stroke=None)
    c.circle(50, 54, 30, fur, sw=SW)
    c.ellipse(50, 64, 13, 10, snout, sw=SW * 0.8)
    c.ellipse(50, 59, 5, 3.5, INK, stroke=None)
    c.path(Path().M(44, 68).Q(50, 73, 56, 68), None, sw=SW * 0.7)
    for x in (39, 61):
        c.circle(x, 47, 3.6, P.EYE, stroke=None)


def wallpaper(c):
    c.rect(26, 30, 50, 56, P.PINK_LIGHT, sw=SW)
    for y in (40, 56, 72):
        for x in (36, 52, 66):
            c.circle(x + (8 if y == 56 else 0) - 4, y, 3.4, P.PINK_DEEP, stroke=None)
    c.rect(18, 16, 66, 18, P.PINK, rx=9, sw=SW)
    c.ellipse(84, 25, 5, 9, P.PINK_DEEP, sw=SW)


def floor(c):
    # Tiles in perspective: a trapezoid cut into a checker.
    top_y, bot_y = 30, 84
    xl_top, xr_top, xl_bot, xr_bot = 30, 70, 12, 88
    rows, cols = 3, 4
    for r in range(rows):
        for k in range(cols):
            def at(u, v):
                xl = xl_top + (xl_bot - xl_top) * v
                xr = xr_top + (xr_bot - xr_top) * v
                return xl + (xr - xl) * u, top_y + (bot_y - top_y) * v
            quad = [at(k / cols, r / rows), at((k + 1) / cols, r / rows), at((k + 1) / cols, (r + 1) / rows),
                    at(k / cols, (r + 1) / rows)]
            c.poly(quad, P.WOOD_LIGHT if (r + k) % 2 == 0 else P.WOOD, stroke=None)
    c.poly([(xl_top, top_y), (xr_top, top_y), (xr_bot, bot_y), (xl_bot, bot_y)], None, sw=SW)


ICONS = {1: doll, 2: bed, 3: lamp, 4: teapot, 5: picture, 6: teddy, 7: wallpaper, 8: floor}
