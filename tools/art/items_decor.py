"""Group 5: decorations. Wall things hang flat (a nail or string at the top); things that may also stand
on the floor have a flat base at y = 0."""

import math

import palette as P
from parts import frame, hanger, heart, leaf, nail, shadow, wood
from registry import item
from svg import Path, radial, vertical


@item("M05_01")
def tulip_vase(c):
    shadow(c, 0, 22)
    for (x, top, a, col) in ((-14, -82, -100, P.ROSE), (0, -96, -90, P.YELLOW), (14, -84, -78, P.PINK_DEEP)):
        c.path(Path().M(0, -36).Q(x * 0.6, -60, x, top + 10), None, stroke=P.LEAF_DARK, sw=4)
        c.path(Path().M(x - 9, top + 8).L(x - 10, top - 6).L(x - 4, top).L(x, top - 8).L(x + 4, top)
               .L(x + 10, top - 6).L(x + 9, top + 8).Q(x, top + 16, x - 9, top + 8).Z(), col, sw=3)
    leaf(c, -2, -40, 34, -130, width=0.3, colour=P.LEAF, vein=False)
    leaf(c, 2, -40, 32, -52, width=0.3, colour=P.LEAF, vein=False)
    c.path(Path().M(-12, -44).L(12, -44).Q(10, -36, 18, -26).Q(26, -12, 16, 0).L(-16, 0).Q(-26, -12, -18, -26)
           .Q(-10, -36, -12, -44).Z(), vertical(P.SKY, P.SKY_DEEP))
    c.path(heart(0, -14, 5), P.WHITE, stroke=None)


@item("M05_02")
def globe(c):
    shadow(c, 0, 28)
    c.ellipse(0, -6, 26, 7, P.WOOD_DARK)
    c.rect(-4, -28, 8, 22, P.WOOD_DARK, rx=3, sw=3)
    c.path(Path().arc(0, -62, 38, 110, 290), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().arc(0, -62, 38, 110, 290), None, stroke=P.GOLD, sw=4)
    c.circle(0, -62, 30, radial(P.SKY, P.SKY_DEEP, 0.4, 0.35, 0.7))
    for pts in (((-22, -74), (-8, -84), (4, -72), (-6, -62), (-18, -58)),
                ((6, -54), (20, -62), (26, -48), (14, -40)), ((-12, -46), (-4, -42), (-8, -36))):
        c.blob(list(pts), P.LEAF, sw=2.2)
    c.path(Path().arc(0, -62, 22, 200, 240), None, stroke=P.SHINE, sw=4, opacity=0.6, deco=True)


@item("M05_03")
def landscape_picture(c):
    hanger(c, 0, -92, -40, 40, -76)
    x, y, w, h = frame(c, -58, -78, 116, 78, wood(P.GOLD, "#d9a43e"), border=9)
    c.rect(x, y, w, h, vertical(P.SKY, "#e9f6ff"), rx=2, stroke=None)
    c.circle(x + w - 22, y + 16, 9, P.YELLOW, stroke=None)
    c.path(Path().M(x, y + h - 18).L(x + 26, y + 22).L(x + 46, y + h - 20).L(x + 62, y + 30).L(x + w, y + h - 16)
           .L(x + w, y + h).L(x, y + h).Z(), P.LILAC_DEEP, stroke=None)
    c.path(Path().M(x + 20, y + 28).L(x + 26, y + 22).L(x + 32, y + 28).Z(), P.WHITE, stroke=None)
    c.path(Path().M(x, y + h - 10).Q(x + w / 2, y + h - 26, x + w, y + h - 8).L(x + w, y + h).L(x, y + h).Z(),
           P.LEAF, stroke=None)
    c.rect(x, y, w, h, None, rx=2, sw=2.5)


@item("M05_04")
def wall_clock(c):
    nail(c, 0, -78)
    c.circle(0, -38, 38, P.CORAL)
    c.circle(0, -38, 30, P.WHITE, sw=2.5)
    for k in range(12):
        a = math.radians(k * 30)
        r = 4 if k % 3 == 0 else 2.4
        c.circle(23 * math.cos(a), -38 + 23 * math.sin(a), r / 1.6, P.OUTLINE, stroke=None)
    c.line(0, -38, 0, -56, sw=4)
    c.line(0, -38, 13, -32, sw=4)
    c.line(0, -38, -6, -18, stroke=P.ROSE, sw=2)
    c.circle(0, -38, 4, P.OUTLINE, stroke=None)
    c.path(Path().arc(0, -38, 34, 200, 250), None, stroke=P.SHINE, sw=4, opacity=0.6, deco=True)


@item("M05_05")
def round_mirror(c):
    hanger(c, 0, -104, -22, 22, -80)
    c.circle(0, -44, 42, P.PINK)
    for k in range(12):  # scalloped rim
        a = math.radians(k * 30)
        c.circle(42 * math.cos(a), -44 + 42 * math.sin(a), 7, P.PINK, sw=3)
    c.circle(0, -44, 40, P.PINK, stroke=None)
    c.circle(0, -44, 32, radial(P.WHITE, P.GLASS, 0.35, 0.35, 0.8), sw=3)
    c.path(Path().M(-16, -56).L(-4, -68), None, stroke=P.WHITE, sw=5)
    c.path(Path().M(-20, -42).L(4, -66), None, stroke=P.WHITE, sw=4)


@item("M05_06")
def tea_shelf(c):
    c.rect(-56, -16, 112, 12, wood(), rx=5)
    for x in (-40, 40):
        c.poly([(x - 5, -4), (x + 5, -4), (x + 5, 14), (x - 5, 4)], P.WOOD_DARK, sw=3)
    # Teapot and a cup.
    c.ellipse(-18, -34, 22, 18, P.MINT_DEEP)
    c.path(Path().M(2, -34).Q(14, -36, 16, -48), None, stroke=P.OUTLINE, sw=9)
    c.path(Path().M(2, -34).Q(14, -36, 16, -48), None, stroke=P.MINT_DEEP, sw=3.5)
    c.path(Path().M(-38, -40).Q(-50, -36, -38, -24), None, sw=4)
    c.ellipse(-18, -51, 12, 4, P.MINT_DEEP)
    c.circle(-18, -57, 4, P.WHITE, sw=2.5)
    c.path(heart(-18, -34, 6), P.WHITE, stroke=None)
    c.path(Path().M(26, -38).L(46, -38).L(43, -18).L(29, -18).Z(), P.ROSE)
    c.path(Path().M(46, -34).Q(54, -30, 45, -24), None, sw=3)


@item("M05_07")
def flower_portrait(c):
    hanger(c, 0, -118, -26, 26, -102)
    x, y, w, h = frame(c, -38, -104, 76, 104, vertical(P.LILAC_DEEP, P.PLUM), border=8, inner=P.CREAM)
    c.rect(x, y, w, h, vertical(P.PINK_LIGHT, P.CREAM), rx=2, stroke=None)
    cx, cy = 0, y + 34
    c.path(Path().M(cx, cy + 10).Q(cx - 4, cy + 36, cx, y + h - 4), None, stroke=P.LEAF_DARK, sw=3.5)
    leaf(c, cx - 1, cy + 32, 18, -160, width=0.35, colour=P.LEAF, vein=False)
    leaf(c, cx + 1, cy + 26, 18, -20, width=0.35, colour=P.LEAF, vein=False)
    for k in range(6):
        a = math.radians(k * 60)
        c.circle(cx + 11 * math.cos(a), cy + 11 * math.sin(a), 8, P.PINK_DEEP, sw=2.5)
    c.circle(cx, cy, 7, P.YELLOW, sw=2.5)
    c.rect(x, y, w, h, None, rx=2, sw=2.5)


@item("M05_08")
def cuckoo_clock(c):
    nail(c, 0, -124)
    # Pendulum and pine-cone weights below the house.
    for x, length in ((-12, 50), (12, 36)):
        c.line(x, -60, x, -60 + length, sw=2)
        c.path(Path().M(x - 6, -60 + length).L(x + 6, -60 + length).Q(x + 6, -40 + length, x, -36 + length)
               .Q(x - 6, -40 + length, x - 6, -60 + length).Z(), P.WOOD_DARK, sw=2.5)
    c.line(0, -64, 0, -28, sw=2.5)
    c.circle(0, -26, 7, P.GOLD, sw=2.5)
    c.rect(-30, -106, 60, 48, wood(P.WOOD, P.WOOD_DARK), rx=4)
    c.poly([(-42, -100), (0, -132), (42, -100)], P.WOOD_DEEP)
    c.circle(0, -84, 15, P.CREAM, sw=3)
    c.line(0, -84, 0, -94, sw=2.6)
    c.line(0, -84, 7, -84, sw=2.6)
    c.rect(-8, -118, 16, 12, P.OUTLINE, rx=3, sw=2)  # the bird's little door
    c.circle(0, -113, 4, P.YELLOW, stroke=None)
    for s in (-1, 1):
        leaf(c, s * 22, -62, 16, 90 - s * 60, width=0.4, colour=P.LEAF, vein=False)


@item("M05_09")
def fish_bowl(c):
    shadow(c, 0, 24)
    c.rect(-20, -8, 40, 8, P.WOOD_DARK, rx=3, sw=3)
    c.path(Path().M(-18, -72).Q(-44, -60, -38, -30).Q(-30, -6, 0, -6).Q(30, -6, 38, -30).Q(44, -60, 18, -72).Z(),
           vertical(P.GLASS, P.SKY_DEEP, (0.25, P.GLASS)))
    c.ellipse(0, -72, 18, 5, P.GLASS, sw=3)
    c.path(Path().M(-36, -44).Q(0, -50, 36, -44), None, sw=2, opacity=0.5)
    c.ellipse(4, -28, 12, 8, P.GOLD, sw=2.5)
    c.poly([(-6, -28), (-16, -36), (-16, -20)], P.GOLD, sw=2.5)
    c.circle(10, -30, 1.8, P.OUTLINE, stroke=None)
    for (x, y, r) in ((18, -46, 3), (22, -56, 2.2)):
        c.circle(x, y, r, P.WHITE, sw=1.5)
    c.path(Path().M(-28, -54).Q(-30, -38, -22, -26), None, stroke=P.SHINE, sw=4, opacity=0.7, deco=True)


@item("M05_10")
def candles(c):
    shadow(c, 0, 38)
    c.ellipse(0, -8, 40, 8, P.GOLD)
    for (x, h, col) in ((-22, 34, P.PINK), (0, 50, P.LILAC), (22, 40, P.MINT)):
        c.rect(x - 8, -8 - h, 16, h, col, rx=3)
        c.line(x, -8 - h, x, -14 - h, sw=2)
        c.path(Path().M(x, -32 - h).Q(x + 8, -20 - h, x, -14 - h).Q(x - 8, -20 - h, x, -32 - h).Z(),
               P.YELLOW, sw=2.2)
        c.circle(x, -20 - h, 14, P.BUTTER, stroke=None, opacity=0.35, deco=True)
        c.rect(x - 5, -4 - h, 3, h - 10, P.SHINE, rx=1.5, stroke=None, opacity=0.5, deco=True)


@item("M05_11")
def bunting(c):
    c.path(Path().M(-90, -80).Q(0, -20, 90, -80), None, sw=3)
    colours = [P.PINK_DEEP, P.YELLOW, P.SKY_DEEP, P.MINT_DEEP, P.LILAC_DEEP, P.CORAL]
    for i in range(6):
        t = (i + 0.5) / 6
        x = -90 + 180 * t
        y = (1 - t) ** 2 * -80 + 2 * (1 - t) * t * -20 + t * t * -80
        c.poly([(x - 13, y - 1), (x + 13, y - 1), (x, y + 36)], colours[i], sw=3)
        c.circle(x, y + 11, 3.5, P.WHITE, stroke=None)
    for x in (-90, 90):
        nail(c, x, -80)


@item("M05_12")
def balloons(c):
    shadow(c, 0, 14)
    for (x, y, col) in ((-26, -118, P.PINK_DEEP), (24, -122, P.SKY_DEEP), (0, -146, P.YELLOW)):
        c.path(Path().M(0, -14).Q(x * 0.4, -60, x, y + 30), None, sw=2)
    c.rect(-10, -16, 20, 16, P.ROSE, rx=4, sw=3)  # a little weight
    for (x, y, col) in ((-26, -118, P.PINK_DEEP), (24, -122, P.SKY_DEEP), (0, -146, P.YELLOW)):
        c.ellipse(x, y, 24, 29, col)
        c.poly([(x - 5, y + 33), (x + 5, y + 33), (x, y + 28)], col, sw=2.5)
        c.ellipse(x - 9, y - 11, 5, 9, P.SHINE, stroke=None, opacity=0.6, deco=True)


@item("M05_13")
def window(c):
    w, h = 124, 124
    c.rect(-w / 2, -h, w, h - 10, P.WHITE)
    c.rect(-w / 2 + 8, -h + 8, w - 16, h - 26, vertical(P.SKY, "#eaf7ff"), sw=2.5)
    c.circle(26, -h + 34, 12, P.YELLOW, stroke=None)
    c.blob([(-40, -64), (-30, -76), (-14, -74), (-6, -62), (-20, -56)], P.WHITE, stroke=None)
    c.line(0, -h + 8, 0, -18, sw=4)
    c.line(-w / 2 + 8, -h / 2 - 8, w / 2 - 8, -h / 2 - 8, sw=4)
    c.rect(-w / 2 - 8, -20, w + 16, 12, P.WOOD, rx=4)  # sill
    c.rect(-w / 2 - 10, -h - 12, w + 20, 8, P.WOOD_DARK, rx=4)  # curtain rod
    for s in (-1, 1):
        x = s * (w / 2 + 2)
        c.path(Path().M(x, -h - 6).L(x - s * 30, -h - 6).Q(x - s * 18, -h + 50, x - s * 6, -30).L(x, -28).Z(),
               vertical(P.PINK, P.PINK_DEEP))
        c.rect(x - s * 6 - 7, -h + 54, 14, 8, P.ROSE, rx=3, sw=2.5)
    c.ellipse(-34, -24, 12, 8, P.CORAL, sw=2.5)  # a flower pot on the sill
    leaf(c, -34, -32, 18, -110, width=0.35, colour=P.LEAF, vein=False)
    leaf(c, -34, -32, 16, -60, width=0.35, colour=P.LEAF, vein=False)


@item("M05_14")
def cheval_mirror(c):
    shadow(c, 0, 38)
    for a in (-1, 1):
        c.path(Path().M(a * 6, -10).Q(a * 26, -8, a * 36, -2), None, stroke=P.OUTLINE, sw=10)
        c.path(Path().M(a * 6, -10).Q(a * 26, -8, a * 36, -2), None, stroke=P.WOOD_DARK, sw=4)
    for x in (-34, 34):
        c.rect(x - 4, -110, 8, 100, P.WOOD_DARK, rx=4, sw=3)
    c.ellipse(0, -92, 32, 62, wood(P.WOOD, P.WOOD_DARK))
    c.ellipse(0, -92, 24, 53, radial(P.WHITE, P.GLASS, 0.4, 0.3, 0.8), sw=2.5)
    c.path(Path().M(-12, -116).L(-2, -130), None, stroke=P.WHITE, sw=5)
    c.path(Path().M(-14, -98).L(4, -124), None, stroke=P.WHITE, sw=4)
    for x in (-34, 34):
        c.circle(x, -92, 5, P.GOLD, sw=2.5)
