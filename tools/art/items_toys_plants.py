"""Group 6: toys and plants, each with a flat base at y = 0."""

import math

import palette as P
from parts import eyes, heart, leaf, pot, shadow, shine, smile, star
from registry import item
from svg import Path


@item("M06_01")
def teddy_bear(c):
    with c.group(scale=0.78):
        _teddy(c)


def _teddy(c):
    fur, light = P.WOOD, P.WOOD_LIGHT
    shadow(c, 0, 34)
    for s in (-1, 1):  # legs sitting forward
        c.ellipse(s * 20, -12, 15, 12, fur)
        c.ellipse(s * 20, -11, 8, 7, light, stroke=None)
    c.ellipse(0, -34, 26, 26, fur)
    c.ellipse(0, -30, 15, 16, light, stroke=None)
    for s in (-1, 1):
        c.ellipse(s * 27, -40, 9, 14, fur)
    for s in (-1, 1):
        c.circle(s * 20, -90, 10, fur)
        c.circle(s * 20, -90, 5, P.PINK, stroke=None)
    c.circle(0, -72, 26, fur)
    c.ellipse(0, -63, 12, 9, light, sw=2.5)
    c.ellipse(0, -67, 4.5, 3.2, P.EYE, stroke=None)
    smile(c, 0, -62, 4, 2.5, sw=2.2)
    eyes(c, 0, -78, 10, 0.8)
    # A bow tie.
    c.poly([(0, -47), (-12, -54), (-12, -40)], P.ROSE, sw=2.5)
    c.poly([(0, -47), (12, -54), (12, -40)], P.ROSE, sw=2.5)
    c.circle(0, -47, 3.5, P.PINK_DEEP, sw=2)
    c.path(heart(0, -28, 5), P.PINK, stroke=None)


@item("M06_02")
def big_plant(c):
    shadow(c, 0, 30)
    for (a, l, col) in ((-150, 62, P.LEAF_DARK), (-30, 62, P.LEAF_DARK), (-120, 74, P.LEAF), (-60, 74, P.LEAF),
                        (-90, 84, P.SAGE), (-165, 48, P.LEAF), (-15, 48, P.LEAF)):
        leaf(c, 0, -54, l, a, width=0.42, colour=col)
    pot(c, 0, 0, 64, 48, 56, P.PEACH_DEEP, rim=P.CORAL)
    c.path(heart(0, -22, 6), P.WHITE, stroke=None)


@item("M06_03")
def rocking_horse(c):
    shadow(c, 0, 50)
    c.path(Path().M(-60, -20).Q(0, 10, 60, -20), None, stroke=P.OUTLINE, sw=13)
    c.path(Path().M(-60, -20).Q(0, 10, 60, -20), None, stroke=P.ROSE, sw=6)
    for x0, x1 in ((-28, -38), (24, 36)):
        c.path(Path().M(x0, -46).L(x1, -8), None, stroke=P.OUTLINE, sw=12)
        c.path(Path().M(x0, -46).L(x1, -8), None, stroke=P.WHITE, sw=5)
    # Tail, body, neck and head.
    c.path(Path().M(-40, -56).Q(-62, -60, -58, -36).Q(-52, -50, -40, -48).Z(), P.YELLOW, sw=3)
    c.ellipse(0, -54, 42, 17, P.WHITE)
    c.path(Path().M(20, -62).L(30, -96).Q(40, -108, 54, -100).L(62, -84).Q(62, -76, 54, -76).L(42, -80)
           .L(38, -60).Z(), P.WHITE)
    c.path(Path().M(26, -92).Q(22, -78, 22, -60).L(16, -62).Q(16, -84, 28, -100).Q(34, -110, 40, -106).Z(),
           P.YELLOW, sw=3)
    c.poly([(38, -104), (40, -118), (46, -104)], P.WHITE, sw=3)  # ear
    c.circle(46, -92, 3, P.EYE, stroke=None)
    c.circle(58, -82, 1.8, P.OUTLINE, stroke=None)
    c.rect(-16, -74, 30, 14, P.SKY_DEEP, rx=6)  # saddle
    c.rect(-8, -62, 14, 18, P.SKY, rx=3, sw=2.5)
    for (x, y) in ((-26, -52), (-6, -44), (16, -52)):  # dapples
        c.circle(x, y, 3.5, P.PINK, stroke=None)


@item("M06_04")
def cactus(c):
    with c.group(scale=0.8):
        _cactus(c)


def _cactus(c):
    shadow(c, 0, 24)
    body = P.SAGE
    c.path(Path().M(-20, -52).Q(-36, -52, -36, -72).L(-36, -86), None, stroke=P.OUTLINE, sw=19)
    c.path(Path().M(-20, -52).Q(-36, -52, -36, -72).L(-36, -86), None, stroke=body, sw=12)
    c.path(Path().M(18, -62).Q(32, -62, 32, -78).L(32, -90), None, stroke=P.OUTLINE, sw=19)
    c.path(Path().M(18, -62).Q(32, -62, 32, -78).L(32, -90), None, stroke=body, sw=12)
    c.rect(-18, -112, 36, 80, body, rx=18)
    for (x, y) in ((-8, -96), (8, -84), (-6, -66), (8, -56), (-36, -80), (32, -84)):
        c.line(x - 2, y, x + 2, y - 3, sw=1.8)
    c.line(0, -104, 0, -40, sw=2, opacity=0.45)
    for k in range(5):  # flower on top
        a = k * 72 - 90
        r = math.radians(a)
        c.circle(5 * math.cos(r), -114 + 5 * math.sin(r), 4.5, P.PINK_DEEP, sw=2)
    c.circle(0, -114, 3, P.YELLOW, stroke=None)
    pot(c, 0, 0, 52, 40, 38, P.SKY_DEEP, rim=P.BLUE)


@item("M06_05")
def toy_blocks(c):
    shadow(c, 0, 44)
    s = 38
    blocks = [(-40, -s, P.PINK_DEEP, "heart"), (2, -s, P.SKY_DEEP, "star"), (-19, -2 * s - 2, P.YELLOW, "dot")]
    for (x, y, col, mark) in blocks:
        c.rect(x, y, s, s, col, rx=5)
        c.rect(x + 5, y + 5, s - 10, s - 10, P.WHITE, rx=4, sw=2.5)
        cx, cy = x + s / 2, y + s / 2
        if mark == "heart":
            c.path(heart(cx, cy, 8), P.PINK_DEEP, sw=2)
        elif mark == "star":
            c.poly(star(cx, cy + 1, 10, 4.5), P.BLUE, sw=2)
        else:
            c.circle(cx, cy, 7, P.LEAF, sw=2)
        shine(c, x + 4, y + 2, s - 16, 3)
