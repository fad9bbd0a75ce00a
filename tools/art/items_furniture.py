"""Group 3: furniture and lamps. Floor things stand on y = 0; ceiling lamps hang from a cord whose top
is the top of the picture."""

import math

import palette as P
from parts import cushion, drawer, glow, heart, knob, lampshade, leaf, leg, shadow, shine, star, steel, wood
from registry import item
from svg import Path, radial, vertical


def sofa(c, width, colour, seats=3, arm=34, back_h=78, tufted=False):
    """A sofa seen from the front, `width` wide, standing on y = 0."""
    half = width / 2
    shadow(c, 0, half - 6)
    for x in (-half + 18, half - 18):
        leg(c, x, -18, 0, 12, P.WOOD_DARK)
    light, deep = colour
    c.rect(-half + arm - 8, -30 - back_h - 28, width - 2 * arm + 16, back_h + 40, vertical(light, deep), rx=26)
    inner = width - 2 * arm
    cw = inner / seats
    for i in range(seats):
        x = -half + arm + i * cw
        if tufted:
            for k in range(2):
                c.circle(x + cw * (k + 1) / 3, -98, 3, deep, sw=2)
        else:
            cushion(c, x + 3, -30 - back_h - 16, cw - 6, back_h - 6, light, rx=18)
    c.rect(-half + 6, -40, width - 12, 26, deep, rx=10)
    for i in range(seats):
        x = -half + arm + i * cw
        cushion(c, x + 2, -62, cw - 4, 28, light, rx=12)
    for s in (-1, 1):
        x = -half if s < 0 else half - arm
        c.rect(x, -96, arm, 82, vertical(light, deep), rx=16)
        c.rect(x + 5, -92, arm - 10, 10, P.SHINE, rx=5, stroke=None, opacity=0.4, deco=True)


@item("M03_01")
def big_sofa(c):
    sofa(c, 300, (P.PINK, P.PINK_DEEP))
    cushion(c, -122, -96, 40, 36, P.BUTTER, rx=12)
    c.path(heart(-102, -78, 7), P.PINK_DEEP, sw=2)


@item("M03_02")
def armchair(c):
    sofa(c, 150, (P.MINT, P.MINT_DEEP), seats=1, arm=32, back_h=70)


@item("M03_03")
def coffee_table(c):
    shadow(c, 0, 76)
    for x in (-66, 66):
        leg(c, x, -44, 0, 12, P.WOOD_DARK)
    c.rect(-66, -22, 132, 8, P.WOOD, rx=4, sw=3)  # lower shelf
    c.rect(-82, -54, 164, 14, wood(), rx=7)
    # A cup of cocoa and two books on top.
    c.rect(-60, -66, 44, 12, P.SKY_DEEP, rx=3, sw=2.5)
    c.rect(-56, -76, 38, 10, P.ROSE, rx=3, sw=2.5)
    c.path(Path().M(24, -76).L(50, -76).L(47, -54).L(27, -54).Z(), P.WHITE)
    c.path(Path().M(50, -71).Q(60, -68, 49, -60), None, sw=3)
    c.path(heart(37, -66, 4.5), P.PINK_DEEP, stroke=None)
    for dx in (-4, 4):
        c.curve([(37 + dx, -82), (40 + dx, -88), (36 + dx, -94)], sw=2.2, opacity=0.6, deco=True)


@item("M03_04")
def dining_table(c):
    shadow(c, 0, 100)
    for x in (-90, 90):
        leg(c, x, -80, 0, 14, P.WOOD_DARK)
    c.rect(-110, -96, 220, 16, wood(), rx=8)
    c.rect(-92, -82, 184, 8, P.WOOD, rx=4, sw=3)  # apron under the top
    # A fruit bowl.
    for (x, y, r, col) in ((-14, -110, 11, P.CORAL), (12, -112, 11, P.LEAF), (0, -116, 11, P.YELLOW)):
        c.circle(x, y, r, col)
    c.path(Path().M(-32, -108).Q(0, -84, 32, -108).Z(), P.SKY_DEEP)


def side_chair(c, colour, seat_colour, back_h=70):
    """A chair seen from its side: the back on the left."""
    shadow(c, 0, 30)
    leg(c, -24, -52, 0, 9, colour, taper=0.8)
    leg(c, 24, -52, 0, 9, colour, taper=0.8)
    c.rect(-30, -52 - back_h, 12, back_h + 4, colour, rx=6)
    for y in (-52 - back_h + 14, -52 - back_h + 34):
        c.rect(-30, y, 12, 8, seat_colour, rx=3, sw=2.5)
    c.rect(-32, -60, 66, 12, colour, rx=5)
    cushion(c, -22, -70, 54, 12, seat_colour, rx=6)


@item("M03_05")
def wooden_chair(c):
    side_chair(c, P.WOOD, P.ROSE)


@item("M03_06")
def stool(c):
    shadow(c, 0, 30)
    for x, a in ((-18, -1), (18, 1)):
        c.poly([(x - 5, -48), (x + 5, -48), (x + 5 + a * 8, 0), (x - 5 + a * 8, 0)], P.WOOD_DARK, sw=3)
    c.rect(-20, -24, 40, 6, P.WOOD, rx=3, sw=2.5)
    c.ellipse(0, -54, 32, 10, P.WOOD, sw=3.5)
    c.rect(-32, -58, 64, 8, wood(), rx=4)
    c.ellipse(0, -60, 28, 6, P.YELLOW, sw=3)


@item("M03_07")
def floor_lamp(c):
    shadow(c, 0, 34)
    c.ellipse(0, -6, 32, 8, P.WOOD_DARK)
    c.rect(-5, -150, 10, 146, steel(), rx=5, sw=3)
    glow(c, 0, -160, 44)
    lampshade(c, 0, -205, -145, 46, 84, P.BUTTER, trim=P.PINK_DEEP)


@item("M03_08")
def desk(c):
    shadow(c, 0, 92)
    c.rect(-96, -96, 192, 14, wood(), rx=6)
    c.rect(-90, -84, 10, 84, P.WOOD_DARK, rx=4, sw=3)
    c.rect(30, -84, 62, 84, wood(P.WOOD, P.WOOD_DARK), rx=5)
    for i in range(3):
        drawer(c, 36, -78 + i * 26, 50, 22, P.WOOD_LIGHT, handle=P.WHITE)
    c.rect(-80, -70, 104, 8, P.WOOD, rx=4, sw=2.5)
    # Laptop, pencil cup.
    c.poly([(-70, -98), (-6, -98), (-2, -102), (-74, -102)], P.STEEL, sw=3)
    c.rect(-66, -146, 56, 44, P.STEEL, rx=5)
    c.rect(-61, -141, 46, 34, P.SKY_DEEP, rx=3, sw=2)
    c.path(heart(-38, -124, 6), P.WHITE, stroke=None)
    c.rect(40, -124, 22, 28, P.CORAL, rx=4)
    for x, col in ((44, P.YELLOW), (50, P.SKY_DEEP), (56, P.LEAF)):
        c.rect(x - 2, -140, 5, 18, col, rx=2, sw=2)


@item("M03_09")
def swivel_chair(c):
    shadow(c, 0, 40)
    for x in (-34, 0, 34):
        c.circle(x, -7, 6.5, P.GREY_DEEP, sw=3)
    c.path(Path().M(-40, -16).Q(0, -30, 40, -16), None, stroke=P.OUTLINE, sw=12)
    c.path(Path().M(-40, -16).Q(0, -30, 40, -16), None, stroke=P.GREY, sw=5)
    c.rect(-5, -60, 10, 40, steel(), rx=4, sw=3)
    cushion(c, -38, -72, 76, 18, P.SKY_DEEP, rx=9)
    c.rect(-4, -96, 8, 26, P.GREY_DEEP, rx=3, sw=3)
    c.rect(-32, -140, 64, 50, vertical(P.SKY, P.SKY_DEEP), rx=18)
    shine(c, -24, -132, 30, 6)


@item("M03_10")
def tv_stand(c):
    shadow(c, 0, 80)
    for x in (-64, 64):
        leg(c, x, -14, 0, 10, P.WOOD_DARK)
    c.rect(-80, -58, 160, 46, wood(P.LILAC, P.LILAC_DEEP), rx=8)
    for x in (-72, 4):
        c.rect(x, -52, 68, 34, P.LILAC, rx=5, sw=3)
        knob(c, x + 34, -35, 4, P.WHITE)
    # The telly with a sunny cartoon on.
    c.rect(-10, -70, 20, 12, P.GREY_DEEP, rx=3, sw=3)
    c.rect(-66, -150, 132, 84, P.OUTLINE, rx=10, sw=3)
    c.rect(-58, -143, 116, 70, vertical(P.SKY, "#e8f6ff"), rx=6, stroke=None)
    c.path(Path().M(-58, -90).Q(-20, -112, 18, -92).Q(40, -102, 58, -94).L(58, -79).Q(58, -73, 52, -73)
           .L(-52, -73).Q(-58, -73, -58, -79).Z(), P.LEAF, stroke=None)
    c.circle(30, -122, 11, P.YELLOW, stroke=None)
    c.ellipse(-26, -126, 14, 6, P.WHITE, stroke=None)
    shine(c, -52, -138, 30, 5)


@item("M03_11")
def pendant_lamp(c):
    c.rect(-16, -170, 32, 8, P.GREY, rx=4, sw=3)  # ceiling cup
    c.line(0, -162, 0, -86, sw=3)
    glow(c, 0, -46, 40)
    c.path(Path().M(-44, -54).Q(-44, -92, 0, -92).Q(44, -92, 44, -54).Z(), vertical(P.CORAL, P.ROSE))
    c.path(Path().M(-32, -60).Q(-30, -82, -10, -86), None, stroke=P.SHINE, sw=4, opacity=0.55, deco=True)
    c.path(Path().M(-14, -54).Q(0, -34, 14, -54).Z(), P.BUTTER, sw=3)


@item("M03_12")
def wall_sconce(c):
    c.rect(-14, -64, 28, 44, P.GOLD, rx=10)  # wall plate
    c.path(Path().M(0, -36).Q(30, -38, 30, -64), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().M(0, -36).Q(30, -38, 30, -64), None, stroke=P.GOLD, sw=4)
    glow(c, 30, -80, 30)
    lampshade(c, 30, -104, -66, 26, 46, P.PINK_LIGHT, trim=P.PINK_DEEP)


@item("M03_13")
def chandelier(c):
    c.rect(-16, -180, 32, 8, P.GREY, rx=4, sw=3)
    c.line(0, -172, 0, -110, sw=3)
    glow(c, 0, -80, 62)
    c.path(Path().M(-60, -76).Q(-60, -46, 0, -44).Q(60, -46, 60, -76), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().M(-60, -76).Q(-60, -46, 0, -44).Q(60, -46, 60, -76), None, stroke=P.GOLD, sw=4)
    c.path(Path().M(-30, -76).Q(-28, -56, 0, -56).Q(28, -56, 30, -76), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().M(-30, -76).Q(-28, -56, 0, -56).Q(28, -56, 30, -76), None, stroke=P.GOLD, sw=4)
    c.ellipse(0, -110, 10, 7, P.GOLD, sw=3)
    c.poly([(-6, -104), (6, -104), (10, -44), (-10, -44)], P.GOLD, sw=3)
    c.circle(0, -38, 9, P.GOLD, sw=3)
    for x in (-60, -30, 30, 60):
        c.ellipse(x, -78, 12, 5, P.GOLD, sw=3)
        c.rect(x - 5, -100, 10, 22, P.WHITE, rx=2, sw=2.5)
        c.path(Path().M(x, -118).Q(x + 6, -108, x, -102).Q(x - 6, -108, x, -118).Z(), P.YELLOW, sw=2)
    for x in (-46, -14, 14, 46):  # crystal drops
        c.poly([(x, -62), (x + 4, -52), (x, -44), (x - 4, -52)], P.GLASS, sw=2)


@item("M03_14")
def paper_lantern(c):
    c.rect(-14, -176, 28, 8, P.GREY, rx=4, sw=3)
    c.line(0, -168, 0, -104, sw=3)
    glow(c, 0, -62, 56)
    c.rect(-12, -108, 24, 8, P.OUTLINE, rx=2, sw=2)
    c.circle(0, -62, 46, radial(P.WHITE, P.PEACH, 0.45, 0.4, 0.6))
    for k in (-30, -15, 0, 15, 30):  # ribs
        w = math.sqrt(max(46 ** 2 - k ** 2, 0))
        c.line(-w + 2, -62 + k, w - 2, -62 + k, sw=2, opacity=0.6)
    c.rect(-12, -20, 24, 6, P.OUTLINE, rx=2, sw=2)


@item("M03_15")
def string_lights(c):
    pts = [(-100, -60), (-50, -20), (0, -60), (50, -20), (100, -60)]
    wire = Path().M(*pts[0])
    for i in range(0, 4, 2):
        wire.Q(pts[i + 1][0], pts[i + 1][1] + 16, pts[i + 2][0], pts[i + 2][1])
    c.path(wire, None, sw=3)
    colours = [P.PINK_DEEP, P.YELLOW, P.SKY_DEEP, P.MINT_DEEP, P.LILAC_DEEP, P.CORAL]
    for i in range(9):
        t = i / 8
        seg = min(int(t * 2), 1)
        u = t * 2 - seg
        a, ctrl, b = pts[seg * 2], (pts[seg * 2 + 1][0], pts[seg * 2 + 1][1] + 16), pts[seg * 2 + 2]
        x = (1 - u) ** 2 * a[0] + 2 * (1 - u) * u * ctrl[0] + u * u * b[0]
        y = (1 - u) ** 2 * a[1] + 2 * (1 - u) * u * ctrl[1] + u * u * b[1]
        col = colours[i % len(colours)]
        glow(c, x, y + 17, 20, col)
        c.rect(x - 5, y, 10, 8, P.GREY_DEEP, rx=2, sw=2)
        c.ellipse(x, y + 17, 9, 12, col, sw=2.5)
        c.ellipse(x - 3, y + 13, 2.5, 4, P.SHINE, stroke=None, opacity=0.7, deco=True)
    for x, y in ((pts[0]), (pts[2]), (pts[4])):
        c.circle(x, y, 4, P.STEEL, sw=2.5)


@item("M03_16")
def piano(c):
    w = 180
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -150, w, 150, vertical(P.PLUM, "#8466ad"), rx=8)
    c.rect(-w / 2 - 6, -156, w + 12, 12, P.LILAC_DEEP, rx=5)
    c.rect(-w / 2 + 12, -138, w - 24, 40, P.LILAC_DEEP, rx=5, sw=2.5)
    c.rect(-22, -134, 44, 30, P.WHITE, rx=2, sw=2)  # music sheet
    for y in (-126, -118, -110):
        c.line(-16, y, 16, y, sw=1.4)
    c.circle(-6, -116, 2.5, P.OUTLINE, stroke=None)
    c.circle(8, -122, 2.5, P.OUTLINE, stroke=None)
    c.rect(-w / 2 - 4, -92, w + 8, 26, P.WHITE, rx=3)
    n = 14
    kw = (w + 8) / n
    for i in range(1, n):
        c.line(-w / 2 - 4 + i * kw, -92, -w / 2 - 4 + i * kw, -66, sw=1.6)
    for i in range(n - 1):
        if i % 7 in (2, 6):
            continue
        x = -w / 2 - 4 + (i + 1) * kw
        c.rect(x - 3.5, -92, 7, 15, P.OUTLINE, rx=1.5, stroke=None)
    c.rect(-w / 2 + 14, -60, w - 28, 44, P.LILAC_DEEP, rx=5, sw=2.5)
    c.path(heart(0, -38, 9), P.PINK, sw=2.5)
    for x in (-12, 0, 12):
        c.rect(x - 3, -14, 6, 12, P.GOLD, rx=2, sw=2)
    shine(c, -w / 2 + 8, -148, 5, 40)


@item("M03_17")
def bean_bag(c):
    shadow(c, 0, 52)
    # Slumped: high at the back (left), a dip where one sits, a round front.
    c.blob([(-58, -4), (-66, -34), (-56, -74), (-32, -98), (-10, -98), (2, -80), (14, -62), (40, -58),
            (62, -40), (62, -10), (30, 0)], vertical(P.LILAC, P.LILAC_DEEP))
    c.path(Path().M(-4, -84).Q(4, -56, 44, -54), None, sw=3)
    c.path(Path().M(-40, -20).Q(0, -8, 50, -22), None, sw=2, opacity=0.45)
    c.path(Path().M(-50, -70).Q(-38, -90, -20, -92), None, stroke=P.SHINE, sw=6, opacity=0.55, deco=True)
    c.poly(star(-26, -44, 10, 4.5), P.WHITE, sw=2.2)


@item("M03_18")
def fireplace(c):
    w, h = 180, 150
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -h + 16, w, h - 16, vertical(P.CREAM, P.IVORY))
    for row in range(5):
        y = -h + 30 + row * 22
        off = 0 if row % 2 else 20
        for x in range(int(-w / 2) - 20 + off, int(w / 2), 40):
            x0, x1 = max(x + 4, -w / 2 + 5), min(x + 36, w / 2 - 5)  # bricks cut at the sides
            if x1 - x0 < 10 or (-56 < (x0 + x1) / 2 < 56 and y > -h + 44):
                continue
            c.rect(x0, y, x1 - x0, 14, P.PEACH, rx=3, stroke=None, opacity=0.8)
    c.rect(-w / 2 - 12, -h, w + 24, 18, wood(), rx=6)
    c.path(Path().M(-52, 0).L(-52, -70).Q(-52, -104, 0, -104).Q(52, -104, 52, -70).L(52, 0).Z(), P.OUTLINE)
    for (x, ht, col) in ((-20, 50, P.CORAL), (16, 58, P.CORAL), (-2, 70, P.PEACH_DEEP)):
        c.path(Path().M(x - 18, -14).Q(x - 20, -ht * 0.6, x, -14 - ht).Q(x + 20, -ht * 0.6, x + 18, -14).Z(),
               col, stroke=None)
    c.path(Path().M(-12, -14).Q(-14, -40, 0, -58).Q(14, -40, 12, -14).Z(), P.YELLOW, stroke=None)
    c.rect(-40, -18, 80, 12, P.WOOD_DARK, rx=6, sw=3)
    c.rect(-w / 2 - 6, -8, w + 12, 8, P.GREY, rx=3, sw=3)
    # Two stockings on the mantel.
    for x, col in ((-62, P.ROSE), (62, P.MINT_DEEP)):
        c.path(Path().M(x - 8, -h + 18).L(x + 8, -h + 18).L(x + 8, -h + 46).Q(x + 8, -h + 58, x - 4, -h + 58)
               .L(x - 14, -h + 58).Q(x - 20, -h + 50, x - 10, -h + 46).L(x - 8, -h + 46).Z(), col, sw=3)
        c.rect(x - 10, -h + 16, 20, 8, P.WHITE, rx=3, sw=2.5)


@item("M03_19")
def side_table_lamp(c):
    shadow(c, 0, 38)
    for x in (-28, 28):
        leg(c, x, -54, 0, 8, P.WOOD_DARK)
    c.rect(-28, -26, 56, 6, P.WOOD, rx=3, sw=2.5)
    c.rect(-38, -66, 76, 14, wood(), rx=6)
    c.ellipse(0, -70, 16, 5, P.SKY_DEEP, sw=3)
    c.path(Path().M(-14, -72).Q(-22, -96, 0, -104).Q(22, -96, 14, -72).Z(), P.SKY_DEEP)
    c.rect(-3, -118, 6, 16, P.GOLD, rx=2, sw=2.5)
    glow(c, 0, -128, 34)
    lampshade(c, 0, -156, -114, 34, 62, P.MINT, trim=P.WHITE)


@item("M03_20")
def rocking_chair(c):
    shadow(c, 0, 40)
    c.path(Path().M(-62, -22).Q(0, 10, 56, -12), None, stroke=P.OUTLINE, sw=14)
    c.path(Path().M(-62, -22).Q(0, 10, 56, -12), None, stroke=P.WOOD_DARK, sw=7)
    for x in (-30, 28):
        c.rect(x - 5, -60, 10, 54, P.WOOD, rx=4, sw=3)
    c.rect(-38, -150, 12, 96, P.WOOD, rx=6)
    for y in (-134, -110, -86):
        c.rect(-38, y, 12, 7, P.WOOD_DARK, rx=3, sw=2)
    c.rect(-42, -66, 86, 12, P.WOOD, rx=5)
    cushion(c, -30, -78, 70, 14, P.LILAC, rx=7)
    c.rect(-30, -106, 64, 8, P.WOOD_LIGHT, rx=4, sw=3)  # arm rest
    c.rect(26, -104, 8, 40, P.WOOD, rx=3, sw=3)
    c.rect(-34, -142, 14, 54, P.LILAC, rx=7, sw=3)


@item("M03_21")
def arc_lamp(c):
    shadow(c, -40, 30)
    c.path(Path().M(-40, -12).Q(-40, -210, 60, -200).Q(84, -196, 86, -170), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().M(-40, -12).Q(-40, -210, 60, -200).Q(84, -196, 86, -170), None, stroke=P.STEEL, sw=4)
    c.rect(-66, -16, 52, 16, vertical(P.GREY, P.GREY_DEEP), rx=8)
    glow(c, 86, -136, 36)
    c.path(Path().M(60, -138).Q(60, -176, 86, -176).Q(112, -176, 112, -138).Z(), vertical(P.YELLOW, P.GOLD))
    c.path(Path().M(70, -144).Q(72, -164, 84, -168), None, stroke=P.SHINE, sw=4, opacity=0.55, deco=True)
    c.ellipse(86, -136, 14, 5, P.BUTTER, sw=2.5)


@item("M03_22")
def loveseat(c):
    shadow(c, 0, 100)
    for x in (-90, 90):
        leg(c, x, -18, 0, 12, P.WOOD_DARK)
    # A camel-back with buttoned upholstery.
    c.path(Path().M(-96, -40).L(-96, -100).Q(-96, -124, -60, -126).Q(-30, -150, 0, -140).Q(30, -150, 60, -126)
           .Q(96, -124, 96, -100).L(96, -40).Z(), vertical(P.TEAL, "#5db8b4"))
    for (x, y) in ((-50, -110), (-16, -118), (16, -118), (50, -110), (-34, -88), (0, -92), (34, -88)):
        c.circle(x, y, 3.2, "#4ea9a5", sw=2)
    c.rect(-100, -40, 200, 24, "#5db8b4", rx=10)
    cushion(c, -82, -62, 164, 28, P.TEAL, rx=12)
    c.line(0, -60, 0, -36, sw=2.5)
    for s in (-1, 1):
        x = -112 if s < 0 else 80
        c.rect(x, -90, 32, 76, vertical(P.TEAL, "#5db8b4"), rx=16)
    c.path(heart(-60, -74, 8), P.PINK, sw=2.5)


@item("M03_23")
def cafe_table(c):
    shadow(c, 0, 36)
    c.ellipse(0, -6, 30, 7, P.GREY_DEEP)
    c.rect(-5, -70, 10, 64, steel(), rx=4, sw=3)
    c.ellipse(0, -74, 52, 10, P.WHITE)
    c.rect(-52, -80, 104, 8, P.WHITE, rx=4)
    # A cupcake with a cherry.
    c.path(Path().M(-14, -82).L(14, -82).L(18, -100).L(-18, -100).Z(), P.SKY_DEEP, sw=3)
    c.blob([(-20, -100), (-16, -112), (0, -120), (16, -112), (20, -100)], P.PINK)
    c.circle(2, -124, 5, P.ROSE, sw=2.5)


@item("M03_24")
def vanity(c):
    shadow(c, 0, 70)
    for x in (-58, 58):
        leg(c, x, -74, 0, 10, P.WOOD_LIGHT)
    c.rect(-70, -86, 140, 18, wood(P.PINK_LIGHT, P.PINK), rx=6)
    drawer(c, -46, -70, 92, 18, P.PINK_LIGHT, handle=P.GOLD, rx=4)
    c.rect(-6, -112, 12, 28, P.GOLD, rx=3, sw=3)
    c.ellipse(0, -150, 44, 52, P.GOLD)
    c.ellipse(0, -150, 34, 42, radial(P.WHITE, P.GLASS, 0.4, 0.35, 0.7), sw=2.5)
    c.path(Path().M(-16, -168).L(-4, -180), None, stroke=P.WHITE, sw=5)
    c.path(Path().M(-20, -154).L(2, -176), None, stroke=P.WHITE, sw=4)
    c.path(heart(0, -206, 7), P.PINK_DEEP, sw=2.5)
    # Perfume and a lipstick.
    c.rect(30, -102, 18, 16, P.LILAC, rx=4, sw=2.5)
    c.rect(35, -110, 8, 8, P.GOLD, rx=2, sw=2)
    c.rect(-44, -100, 9, 14, P.ROSE, rx=2, sw=2)


@item("M03_25")
def grandfather_clock(c):
    shadow(c, 0, 40)
    c.rect(-30, -16, 60, 16, P.WOOD_DEEP, rx=4)
    c.rect(-26, -158, 52, 146, wood(P.WOOD, P.WOOD_DARK), rx=6)
    c.rect(-16, -140, 32, 108, P.WOOD_DEEP, rx=14, sw=3)
    c.line(0, -140, 0, -60, sw=2.5)
    c.circle(0, -56, 11, P.GOLD, sw=3)
    c.path(Path().M(-40, -158).L(-40, -196).Q(-40, -232, 0, -232).Q(40, -232, 40, -196).L(40, -158).Z(),
           wood(P.WOOD, P.WOOD_DARK))
    c.circle(0, -196, 28, P.CREAM)
    for k in range(12):
        a = math.radians(k * 30)
        c.circle(21 * math.cos(a), -196 + 21 * math.sin(a), 2.2 if k % 3 else 3.2, P.OUTLINE, stroke=None)
    c.line(0, -196, 0, -213, sw=3.5)
    c.line(0, -196, 12, -190, sw=3.5)
    c.circle(0, -196, 3, P.OUTLINE, stroke=None)
    c.rect(-46, -164, 92, 10, P.WOOD_DEEP, rx=4)


@item("M03_26")
def coat_stand(c):
    shadow(c, 0, 32)
    for a in (-1, 1):
        c.path(Path().M(0, -20).Q(a * 24, -14, a * 32, -2), None, stroke=P.OUTLINE, sw=10)
        c.path(Path().M(0, -20).Q(a * 24, -14, a * 32, -2), None, stroke=P.WOOD_DARK, sw=4)
    c.rect(-5, -182, 10, 166, wood(P.WOOD, P.WOOD_DARK), rx=5, sw=3)
    for a in (-1, 1):
        c.path(Path().M(0, -170).Q(a * 20, -168, a * 24, -184), None, stroke=P.OUTLINE, sw=9)
        c.path(Path().M(0, -170).Q(a * 20, -168, a * 24, -184), None, stroke=P.WOOD_DARK, sw=3.5)
    c.circle(0, -188, 8, P.WOOD_DARK, sw=3)
    # A sun hat and a striped scarf.
    c.ellipse(-26, -182, 30, 7, P.BUTTER)
    c.path(Path().M(-42, -184).Q(-42, -206, -26, -206).Q(-10, -206, -10, -184).Z(), P.BUTTER)
    c.rect(-42, -192, 32, 6, P.ROSE, rx=2, sw=2.5)
    c.path(Path().M(18, -176).L(28, -176).L(36, -104).L(22, -102).Z(), P.SKY_DEEP, sw=3)
    for y in (-160, -140, -120):
        c.line(21 + (y + 176) * 0.08, y, 31 + (y + 176) * 0.09, y, stroke=P.WHITE, sw=4)


@item("M03_27")
def pouf(c):
    shadow(c, 0, 40)
    c.path(Path().M(-40, -8).Q(-46, -32, -38, -52).Q(0, -60, 38, -52).Q(46, -32, 40, -8).Q(0, 2, -40, -8).Z(),
           vertical(P.YELLOW, P.GOLD))
    c.ellipse(0, -52, 38, 9, P.BUTTER)
    c.circle(0, -52, 4, P.GOLD, sw=2)
    for x in (-20, 20):
        c.path(Path().M(x, -44).Q(x * 1.2, -26, x, -8), None, sw=2.2, opacity=0.6)


@item("M03_28")
def gramophone(c):
    shadow(c, 0, 44)
    c.rect(-44, -44, 88, 44, wood(P.WOOD, P.WOOD_DARK), rx=6)
    c.rect(-36, -36, 72, 26, P.WOOD_DEEP, rx=4, sw=2.5)
    knob(c, 32, -22, 4)
    c.ellipse(0, -48, 38, 7, P.OUTLINE, sw=2)
    c.path(Path().M(10, -52).Q(14, -74, 6, -86), None, stroke=P.OUTLINE, sw=9)
    c.path(Path().M(10, -52).Q(14, -74, 6, -86), None, stroke=P.GOLD, sw=4)
    # The horn: a flared trumpet opening up and to the left.
    c.path(Path().M(0, -82).Q(-12, -96, -28, -148).Q(-6, -162, 22, -152).Q(8, -110, 12, -88).Z(),
           vertical(P.GOLD, P.YELLOW))
    c.ellipse(-3, -150, 26, 10, P.YELLOW, sw=3)
    c.ellipse(-3, -150, 14, 5, P.GOLD, sw=2)
    for (x, y) in ((36, -120), (44, -98)):  # music notes
        c.ellipse(x, y, 5, 4, P.PINK_DEEP, sw=2)
        c.line(x + 4.5, y, x + 4.5, y - 16, sw=2.5)


@item("M03_29")
def aquarium(c):
    shadow(c, 0, 72)
    c.rect(-66, -70, 132, 70, wood(P.WOOD, P.WOOD_DARK), rx=6)
    for x in (-58, 2):
        c.rect(x, -62, 56, 52, P.WOOD_LIGHT, rx=4, sw=3)
        knob(c, x + 28, -36, 4, P.WHITE)
    c.rect(-64, -160, 128, 90, vertical(P.GLASS, P.SKY_DEEP), rx=6)
    c.rect(-64, -84, 128, 14, P.BUTTER, rx=4, stroke=None)
    c.rect(-64, -160, 128, 90, None, rx=6)
    for x, h in ((-44, 40), (-34, 28), (46, 36)):
        leaf(c, x, -84, h, -95 + (x % 7), width=0.25, colour=P.LEAF, vein=False)
    for (x, y, col, d) in ((-10, -126, P.CORAL, 1), (28, -104, P.YELLOW, -1)):
        c.ellipse(x, y, 14, 9, col, sw=2.5)
        c.poly([(x - d * 12, y), (x - d * 24, y - 8), (x - d * 24, y + 8)], col, sw=2.5)
        c.circle(x + d * 7, y - 2, 1.8, P.OUTLINE, stroke=None)
    for (x, y, r) in ((4, -146, 4), (10, -138, 3), (2, -132, 2.5)):
        c.circle(x, y, r, P.WHITE, sw=1.5)
    c.rect(-70, -166, 140, 10, P.GREY_DEEP, rx=4)


@item("M03_30")
def toy_trunk(c):
    shadow(c, 0, 62)
    c.rect(-62, -56, 124, 56, wood(P.SKY, P.SKY_DEEP), rx=8)
    c.path(Path().M(-64, -56).L(-64, -66).Q(-64, -90, 0, -92).Q(64, -90, 64, -66).L(64, -56).Z(),
           vertical(P.SKY, P.SKY_DEEP))
    for x in (-40, 40):
        c.rect(x - 6, -90, 12, 90, P.YELLOW, rx=3, sw=3)
    c.rect(-12, -66, 24, 20, P.GOLD, rx=4, sw=3)
    c.circle(0, -56, 3, P.OUTLINE, stroke=None)
    c.poly(star(0, -28, 14, 6), P.WHITE, sw=2.5)
