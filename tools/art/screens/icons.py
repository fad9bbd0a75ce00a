"""Icons, each drawn in a 100 x 100 box (centre 50, 50) with 5-unit outlines, to be placed on buttons
and in the tutorial pictures with a scaling group. Light shapes on plum outlines, like stickers."""

import math

import palette as P
from look import INK, fat_line, fat_stroke, star
from svg import Path

SW = 5.0
LIGHT = P.WHITE


def play(c):
    p = Path().M(34, 21).L(83, 50).L(34, 79).Z()
    c.path(p, LIGHT, sw=SW * 1.2)


def gear(c, hole=P.LILAC_DEEP):
    pts = []
    teeth = 8
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((-0.2, 30), (-0.12, 40), (0.12, 40), (0.2, 30)):
            pts.append((50 + r * math.cos(a + da), 50 + r * math.sin(a + da)))
    c.poly(pts, LIGHT, sw=SW)
    c.circle(50, 50, 11, hole, sw=SW)


def question(c):
    hook = Path().M(36, 38).C(36, 18, 66, 18, 65, 38).C(64, 50, 50, 50, 50, 62)
    fat_stroke(c, hook, 13, LIGHT, SW)
    c.circle(50, 78, 8, LIGHT, sw=SW)


def heart(c, colour=LIGHT):
    p = Path().M(50, 80).C(22, 62, 14, 44, 22, 32).C(30, 20, 46, 22, 50, 36).C(54, 22, 70, 20, 78, 32)
    p.C(86, 44, 78, 62, 50, 80).Z()
    c.path(p, colour, sw=SW)


def bag(c, mark=P.YELLOW):
    handle = Path().M(38, 40).C(38, 20, 62, 20, 62, 40)
    fat_stroke(c, handle, 6, LIGHT, SW)
    body = Path().M(26, 38).L(74, 38).L(78, 80).C(78, 84, 76, 86, 72, 86).L(28, 86).C(24, 86, 22, 84, 22, 80).Z()
    c.path(body, LIGHT, sw=SW)
    star(c, 50, 62, 14, mark, SW * 0.8, inner=0.48)


def speaker(c, on=True):
    c.poly([(22, 40), (34, 40), (52, 24), (52, 76), (34, 60), (22, 60)], LIGHT, sw=SW)
    if on:
        for r in (12, 24):
            p = Path().arc(54, 50, r, -45, 45)
            fat_stroke(c, p, 5, LIGHT, SW * 0.8)
    else:
        fat_line(c, [(62, 38), (82, 62)], 6, LIGHT, SW * 0.8)
        fat_line(c, [(82, 38), (62, 62)], 6, LIGHT, SW * 0.8)


def note(c):
    beam = Path().M(40, 26).L(74, 20).L(74, 30).L(40, 36).Z()
    c.rect(37, 30, 7, 44, LIGHT, sw=SW)
    c.rect(71, 24, 7, 44, LIGHT, sw=SW)
    c.path(beam, LIGHT, sw=SW)
    with c.group(rotate=-20, about=(34, 74)):
        c.ellipse(34, 74, 12, 9, LIGHT, sw=SW)
    with c.group(rotate=-20, about=(68, 68)):
        c.ellipse(68, 68, 12, 9, LIGHT, sw=SW)


def bell(c):
    body = Path().M(50, 22).C(68, 22, 70, 40, 70, 52).C(70, 62, 76, 66, 80, 70).L(20, 70).C(24, 66, 30, 62, 30, 52)
    body.C(30, 40, 32, 22, 50, 22).Z()
    c.circle(50, 76, 8, LIGHT, sw=SW)
    c.path(body, LIGHT, sw=SW)
    c.circle(50, 20, 5, LIGHT, sw=SW)


def slash(c):
    """Crosses out an icon: a coral bar from top left to bottom right."""
    fat_line(c, [(20, 20), (80, 80)], 9, P.CORAL, SW)


def arrow(c, left=False):
    pts = [(22, 42), (52, 42), (52, 24), (80, 50), (52, 76), (52, 58), (22, 58)]
    if left:
        pts = [(100 - x, y) for x, y in pts]
    c.poly(pts, LIGHT, sw=SW)


def back(c):
    """A U-turn arrow pointing left."""
    bend = Path().M(70, 74).L(70, 52).C(70, 38, 62, 34, 50, 34).L(42, 34)
    fat_stroke(c, bend, 12, LIGHT, SW)
    c.poly([(20, 34), (44, 16), (44, 52)], LIGHT, sw=SW)


def camera(c, lens=P.SKY_DEEP):
    c.rect(60, 20, 14, 10, LIGHT, rx=3, sw=SW)
    c.rect(18, 28, 64, 48, LIGHT, rx=10, sw=SW)
    c.rect(36, 22, 24, 12, LIGHT, rx=4, sw=SW)
    c.circle(50, 53, 16, lens, sw=SW)
    c.circle(50, 53, 7, LIGHT, stroke=None, opacity=0.7)
    c.circle(28, 38, 3.5, INK, stroke=None)


def send(c, fold=P.LILAC):
    """A paper plane."""
    c.poly([(16, 48), (84, 20), (60, 82), (46, 58)], LIGHT, sw=SW)
    c.poly([(46, 58), (84, 20), (40, 74)], fold, sw=SW)


def save(c, tray=LIGHT):
    """An arrow down into a tray."""
    c.poly([(40, 16), (60, 16), (60, 40), (72, 40), (50, 62), (28, 40), (40, 40)], LIGHT, sw=SW)
    t = Path().M(18, 56).L(18, 80).C(18, 83, 20, 85, 23, 85).L(77, 85).C(80, 85, 82, 83, 82, 80).L(82, 56)
    fat_stroke(c, t, 8, tray, SW)


def close(c):
    fat_line(c, [(28, 28), (72, 72)], 12, LIGHT, SW)
    fat_line(c, [(72, 28), (28, 72)], 12, LIGHT, SW)
    # The first bar's outline crosses the second: paint the crossing over.
    c.rect(40, 40, 20, 20, LIGHT, stroke=None, rx=4)


def check(c):
    fat_line(c, [(24, 52), (42, 70), (78, 32)], 13, LIGHT, SW, tension=0.0)


def reset(c):
    """A circular arrow."""
    p = Path().arc(50, 52, 25, -60, 215)
    fat_stroke(c, p, 11, LIGHT, SW)
    a = math.radians(-60)
    tip = (50 + 25 * math.cos(a), 52 + 25 * math.sin(a))
    c.poly([(tip[0] - 16, tip[1] - 8), (tip[0] + 12, tip[1] - 14), (tip[0] + 2, tip[1] + 14)], LIGHT, sw=SW)


def undo(c, redo=False):
    """A curved arrow over the top, its head coming down on the left (undo) or the right (redo)."""
    def x(v):
        return 100 - v if redo else v
    p = Path().arc(x(54), 60, 25, 180 - 35 if redo else 35, 360 if redo else -180)
    fat_stroke(c, p, 11, LIGHT, SW)
    c.poly([(x(13), 56), (x(45), 56), (x(29), 80)], LIGHT, sw=SW)


def bin_(c, lid=LIGHT, body=LIGHT):
    c.rect(42, 16, 16, 10, lid, rx=4, sw=SW)
    c.rect(22, 24, 56, 11, lid, rx=5, sw=SW)
    p = Path().M(27, 36).L(73, 36).L(68, 82).C(67.5, 85, 66, 86, 63, 86).L(37, 86).C(34, 86, 32.5, 85, 32, 82).Z()
    c.path(p, body, sw=SW)
    for x in (41, 50, 59):
        c.line(x, 46, x, 76, stroke=INK, sw=SW)


def shield(c, mark=P.MINT_DEEP):
    p = Path().M(50, 14).C(62, 22, 72, 24, 80, 24).C(80, 56, 70, 76, 50, 88).C(30, 76, 20, 56, 20, 24)
    p.C(28, 24, 38, 22, 50, 14).Z()
    c.path(p, LIGHT, sw=SW)
    fat_line(c, [(36, 50), (46, 60), (66, 38)], 8, mark, SW * 0.8, tension=0.0)


def lock(c, hole=P.PEACH_DEEP):
    """A padlock: shut for small hands, a grown-up opens it."""
    shackle = Path().M(34, 46).L(34, 34).C(34, 12, 66, 12, 66, 34).L(66, 46)
    fat_stroke(c, shackle, 9, LIGHT, SW)
    c.rect(22, 44, 56, 42, LIGHT, rx=10, sw=SW)
    c.circle(50, 60, 7, hole, sw=SW * 0.8)
    c.rect(46.5, 62, 7, 14, hole, rx=3.5, sw=SW * 0.8)


def door(c, inside=P.LILAC_DEEP):
    c.rect(22, 16, 44, 72, inside, rx=6, sw=SW)
    c.poly([(22, 18), (48, 26), (48, 86), (22, 88)], LIGHT, sw=SW)
    c.circle(42, 56, 3.5, INK, stroke=None)
    c.poly([(60, 44), (72, 44), (72, 34), (88, 52), (72, 70), (72, 60), (60, 60)], LIGHT, sw=SW)


def grid(c):
    """The group menu: four tiles."""
    for x, y, colour in ((22, 22, P.PINK), (54, 22, P.SKY), (22, 54, P.BUTTER), (54, 54, P.MINT)):
        c.rect(x, y, 26, 26, colour, rx=7, sw=SW)


def hand(c, skin=P.SKIN[0]):
    """A hand pointing up with its index finger; the fingertip is at (44, 8)."""
    c.rect(37, 8, 15, 46, skin, rx=7.5, sw=SW)
    palm = Path().M(30, 46).C(30, 42, 34, 40, 37, 40).L(72, 40).C(78, 40, 80, 44, 80, 50).L(80, 70)
    palm.C(80, 84, 70, 94, 56, 94).L(48, 94).C(36, 94, 26, 86, 24, 74).L(16, 58).C(14, 54, 16, 50, 20, 50)
    palm.C(24, 50, 27, 52, 30, 56).Z()
    c.path(palm, skin, sw=SW)
    for x in (52, 66):
        c.rect(x - 1, 38, 14, 22, skin, rx=7, sw=SW)
    c.rect(37, 30, 15, 22, skin, rx=7, stroke=None)
    c.line(37, 52, 37, 60, stroke=INK, sw=SW * 0.8)


def tap_rings(c, x, y, r, sw):
    """Short rays round a point being tapped."""
    for i in range(5):
        a = math.radians(-160 + i * 35)
        c.line(x + r * math.cos(a), y + r * math.sin(a), x + r * 1.7 * math.cos(a), y + r * 1.7 * math.sin(a),
               stroke=INK, sw=sw)
