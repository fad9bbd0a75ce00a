"""Group 4: kitchen and bathroom. Floor things stand on y = 0; wall things hang flat on the wall."""

import palette as P
from parts import cushion, door, heart, knob, limb, shadow, shine, star, steel, wood
from registry import item
from svg import Path, radial, vertical


def tap(c, x, top, reach=20, colour=None):
    """A kitchen or bathroom tap rising from `top` and pointing right by `reach`."""
    colour = colour or steel()
    c.path(Path().M(x, top).L(x, top - 26).Q(x, top - 34, x + 8, top - 34).L(x + reach, top - 34)
           .L(x + reach, top - 26), None, stroke=P.OUTLINE, sw=10, cap="round")
    c.path(Path().M(x, top).L(x, top - 26).Q(x, top - 34, x + 8, top - 34).L(x + reach, top - 34)
           .L(x + reach, top - 26), None, stroke="#dfe6ec", sw=4, cap="round")
    c.rect(x - 9, top - 6, 18, 8, colour, rx=3, sw=2.5)
    c.circle(x - 10, top - 26, 5, P.ROSE, sw=2.5)


@item("M04_01")
def fridge(c):
    w, h = 96, 190
    shadow(c, 0, w / 2)
    for x in (-w / 2 + 10, w / 2 - 18):
        c.rect(x, -10, 8, 10, P.GREY_DEEP, rx=2, sw=2.5)
    c.rect(-w / 2, -h, w, h - 8, vertical(P.MINT, P.MINT_DEEP), rx=20)
    c.line(-w / 2 + 2, -h + 64, w / 2 - 2, -h + 64, sw=3)
    for top, length in ((-h + 18, 34), (-h + 78, 60)):
        c.rect(w / 2 - 18, top, 8, length, P.WHITE, rx=4, sw=2.5)
    shine(c, -w / 2 + 10, -h + 14, 8, 40)
    shine(c, -w / 2 + 10, -h + 76, 8, 80)
    # Magnets and a child's drawing.
    c.rect(-26, -112, 34, 40, P.WHITE, rx=2, sw=2.5)
    c.circle(-9, -98, 7, P.YELLOW, stroke=None)
    c.path(Path().M(-22, -78).Q(-9, -90, 4, -78), None, stroke=P.LEAF, sw=3)
    c.circle(-9, -114, 4, P.ROSE, sw=2)
    c.path(heart(-28, -150, 6), P.PINK_DEEP, sw=2.5)
    c.poly(star(10, -148, 7, 3), P.YELLOW, sw=2.2)


@item("M04_02")
def stove(c):
    w = 112
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -100, w, 100, vertical(P.WHITE, P.GREY_LIGHT), rx=8)
    c.rect(-w / 2 - 4, -108, w + 8, 12, P.GREY, rx=4)
    c.rect(-w / 2, -96, w, 18, P.CORAL, rx=4, sw=3)
    for x in (-36, -12, 12, 36):
        c.circle(x, -87, 5, P.WHITE, sw=2.5)
    c.rect(-w / 2 + 12, -70, w - 24, 56, P.OUTLINE, rx=8, sw=3)
    c.rect(-w / 2 + 18, -64, w - 36, 44, vertical("#ffb37a", "#f08a4b"), rx=6, stroke=None)
    c.rect(-24, -76, 48, 6, P.STEEL, rx=3, sw=2.5)
    shine(c, -w / 2 + 22, -60, 30, 5)
    # A pot with a lid, steaming.
    c.rect(-40, -140, 56, 32, vertical(P.SKY_DEEP, P.BLUE), rx=6)
    c.rect(-46, -138, 8, 6, P.BLUE, rx=3, sw=2.5)
    c.rect(14, -138, 8, 6, P.BLUE, rx=3, sw=2.5)
    c.path(Path().M(-44, -140).Q(-12, -156, 20, -140).Z(), P.SKY_DEEP)
    c.circle(-12, -152, 4, P.OUTLINE, stroke=None)
    for dx in (-22, -4):
        c.curve([(dx, -160), (dx + 5, -168), (dx - 2, -178)], sw=2.5, opacity=0.55, deco=True)
    c.rect(26, -114, 30, 6, P.GREY_DEEP, rx=3, sw=2.5)  # a pan handle behind


@item("M04_03")
def kitchen_sink(c):
    w = 140
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -90, w, 90, vertical(P.SKY, P.SKY_DEEP), rx=6)
    door(c, -w / 2 + 8, -78, w / 2 - 10, 70, P.SKY, knob_side=1)
    door(c, 2, -78, w / 2 - 10, 70, P.SKY, knob_side=-1)
    c.rect(-w / 2 - 6, -100, w + 12, 14, vertical(P.GREY_LIGHT, P.GREY), rx=5)
    c.path(Path().M(-36, -100).L(36, -100).L(30, -92).L(-30, -92).Z(), P.STEEL, sw=3)
    tap(c, -8, -100, reach=22)
    c.rect(42, -122, 14, 22, P.YELLOW, rx=4, sw=2.5)  # washing-up liquid
    c.rect(45, -130, 8, 8, P.ROSE, rx=2, sw=2)
    c.circle(54, -138, 3.5, P.WHITE, sw=1.5, deco=True)


@item("M04_04")
def washing_machine(c):
    w, h = 96, 104
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -h, w, h, vertical(P.WHITE, P.GREY_LIGHT), rx=12)
    c.rect(-w / 2, -h, w, 22, P.GREY_LIGHT, rx=10, sw=3)
    c.rect(-w / 2 + 8, -h + 6, 28, 10, P.SKY_DEEP, rx=3, sw=2.2)
    for x in (16, 32):
        c.circle(x, -h + 11, 5, P.ROSE if x == 32 else P.WHITE, sw=2.2)
    c.circle(0, -42, 30, P.GREY)
    c.circle(0, -42, 22, radial(P.GLASS, P.SKY_DEEP, 0.4, 0.4, 0.6), sw=2.5)
    c.path(Path().M(-20, -36).Q(-8, -46, 4, -34).Q(14, -24, 20, -34).L(20, -32).Q(14, -16, 0, -20)
           .Q(-16, -22, -20, -36).Z(), P.PINK, sw=2)
    for (x, y, r) in ((-8, -52, 4), (6, -56, 3), (10, -46, 2.5)):
        c.circle(x, y, r, P.WHITE, sw=1.5, deco=True)
    shine(c, -w / 2 + 8, -h + 28, 6, 50)


@item("M04_05")
def bathtub(c):
    w = 230
    shadow(c, 0, w / 2 - 10)
    for x in (-w / 2 + 26, w / 2 - 26):
        c.path(Path().M(x - 10, -26).Q(x - 14, -8, x - 10, -2).L(x + 10, -2).Q(x + 14, -8, x + 10, -26).Z(),
               P.GOLD, sw=3)
    # Foam heaped over the rim.
    for (x, y, r) in ((-80, -92, 16), (-56, -98, 20), (-30, -94, 17), (-6, -100, 19), (20, -95, 17),
                      (44, -99, 18), (68, -93, 16), (88, -88, 13)):
        c.circle(x, y, r, P.WHITE)
    c.path(Path().M(-w / 2, -88).L(w / 2, -88).L(w / 2 - 8, -50).Q(w / 2 - 20, -20, w / 2 - 50, -20)
           .L(-w / 2 + 50, -20).Q(-w / 2 + 20, -20, -w / 2 + 8, -50).Z(), vertical(P.PINK_LIGHT, P.PINK))
    c.rect(-w / 2 - 6, -94, w + 12, 12, P.WHITE, rx=6)
    shine(c, -w / 2 + 24, -76, 70, 6)
    # Rubber duck and tap.
    c.ellipse(50, -106, 16, 11, P.YELLOW, sw=3)
    c.circle(60, -120, 9, P.YELLOW, sw=3)
    c.poly([(68, -121), (76, -118), (68, -115)], P.CORAL, sw=2)
    c.circle(62, -122, 1.8, P.OUTLINE, stroke=None)
    c.path(Path().M(-w / 2 + 10, -94).L(-w / 2 + 10, -128).Q(-w / 2 + 10, -138, -w / 2 + 22, -138)
           .L(-w / 2 + 34, -138).L(-w / 2 + 34, -130), None, stroke=P.OUTLINE, sw=10)
    c.path(Path().M(-w / 2 + 10, -94).L(-w / 2 + 10, -128).Q(-w / 2 + 10, -138, -w / 2 + 22, -138)
           .L(-w / 2 + 34, -138).L(-w / 2 + 34, -130), None, stroke="#dfe6ec", sw=4)


@item("M04_06")
def toilet(c):
    shadow(c, 4, 34)
    c.rect(-36, -132, 40, 62, vertical(P.WHITE, P.GREY_LIGHT), rx=8)  # tank
    c.rect(-40, -138, 48, 10, P.WHITE, rx=4)
    c.rect(-2, -126, 12, 6, P.STEEL, rx=3, sw=2.5)
    c.path(Path().M(-22, 0).L(-16, -36).L(-34, -44).L(-34, -72).L(42, -72).Q(44, -44, 16, -36).L(18, 0).Z(),
           vertical(P.WHITE, P.GREY_LIGHT))
    c.rect(-38, -80, 84, 12, P.SKY_DEEP, rx=6)  # seat
    c.path(Path().M(-36, -80).Q(-40, -104, -30, -116), None, stroke=P.OUTLINE, sw=11)  # lid against the tank
    c.path(Path().M(-36, -80).Q(-40, -104, -30, -116), None, stroke=P.SKY_DEEP, sw=4)
    shine(c, -30, -126, 6, 40)
    # A spare roll on the tank.
    c.rect(-26, -160, 22, 22, P.WHITE, rx=6, sw=2.5)
    c.ellipse(-15, -160, 11, 4, P.WHITE, sw=2.5)
    c.ellipse(-15, -160, 3.5, 1.5, P.GREY_DEEP, stroke=None)


@item("M04_07")
def washbasin(c):
    shadow(c, 0, 26)
    c.path(Path().M(-18, 0).L(-10, -62).L(10, -62).L(18, 0).Z(), vertical(P.WHITE, P.GREY_LIGHT))
    c.path(Path().M(-42, -84).L(42, -84).Q(40, -58, 0, -56).Q(-40, -58, -42, -84).Z(), vertical(P.WHITE, P.SKY))
    c.rect(-46, -90, 92, 10, P.WHITE, rx=5)
    tap(c, -6, -90, reach=18)
    # Soap and a toothbrush cup.
    c.rect(22, -100, 18, 10, P.PINK, rx=5, sw=2.5)
    c.circle(28, -108, 3, P.WHITE, sw=1.5, deco=True)
    shine(c, -34, -80, 40, 4)


@item("M04_08")
def wall_cupboard(c):
    w, h = 140, 76
    c.rect(-w / 2, -h, w, h, vertical(P.PEACH, P.PEACH_DEEP), rx=6)
    for x in (-w / 2 + 8, 3):
        c.rect(x, -h + 8, w / 2 - 11, h - 16, P.PEACH, rx=5, sw=3)
        c.rect(x + 8, -h + 16, w / 2 - 27, h - 32, P.GLASS, rx=3, sw=2.5)
        for k, col in enumerate((P.ROSE, P.SKY_DEEP)):  # cups behind the glass
            cx = x + 18 + k * 20
            c.path(Path().M(cx - 7, -36).L(cx + 7, -36).L(cx + 5, -24).L(cx - 5, -24).Z(), col, sw=2)
        c.rect(x + 8, -23, w / 2 - 27, 3, P.WOOD_DARK, rx=1.5, stroke=None)
    knob(c, -6, -h / 2, 4, P.WHITE)
    knob(c, 6, -h / 2, 4, P.WHITE)
    c.rect(-w / 2 - 4, -h - 6, w + 8, 10, P.CORAL, rx=4)
    c.rect(-w / 2 - 4, -4, w + 8, 8, P.CORAL, rx=4)


@item("M04_09")
def mirror_cabinet(c):
    w, h = 76, 96
    c.rect(-w / 2, -h, w, h - 14, vertical(P.WHITE, P.GREY_LIGHT), rx=10)
    c.rect(-w / 2 + 8, -h + 8, w - 16, h - 30, radial(P.WHITE, P.GLASS, 0.35, 0.35, 0.8), rx=6, sw=2.5)
    c.path(Path().M(-20, -74).L(-8, -86), None, stroke=P.WHITE, sw=5)
    c.path(Path().M(-22, -60).L(0, -82), None, stroke=P.WHITE, sw=4)
    c.rect(-w / 2 - 6, -16, w + 12, 10, P.SKY_DEEP, rx=4)  # shelf
    c.rect(-24, -34, 16, 18, P.MINT_DEEP, rx=3, sw=2.5)  # toothbrush cup
    for dx, col in ((-20, P.ROSE), (-13, P.YELLOW)):
        c.line(dx, -34, dx - 2, -50, stroke=P.OUTLINE, sw=5)
        c.line(dx, -34, dx - 2, -50, stroke=col, sw=2)
    c.rect(12, -30, 14, 14, P.LILAC, rx=4, sw=2.5)
    c.rect(15, -36, 8, 6, P.GOLD, rx=2, sw=2)


@item("M04_10")
def towel_rail(c):
    c.rect(-56, -76, 112, 10, steel(), rx=5, sw=3)
    for x in (-56, 56):
        c.circle(x, -71, 7, P.STEEL, sw=3)
    for x0, w, col, stripe in ((-46, 44, P.PINK, P.WHITE), (4, 40, P.SKY_DEEP, P.WHITE)):
        c.path(Path().M(x0, -80).L(x0 + w, -80).L(x0 + w, -14).Q(x0 + w / 2, -8, x0, -14).Z(), col)
        c.rect(x0 + 2, -30, w - 4, 5, stripe, stroke=None)
        c.rect(x0 + 2, -22, w - 4, 3, stripe, stroke=None)
        c.line(x0, -66, x0 + w, -66, sw=2.5)


@item("M04_11")
def utensil_rack(c):
    c.rect(-60, -96, 120, 10, wood(), rx=5)
    for x in (-54, 54):
        c.circle(x, -91, 4, P.STEEL, sw=2.5)
    hooks = (-40, -12, 16, 42)
    for x in hooks:
        c.path(Path().M(x, -86).L(x, -78).Q(x, -72, x + 5, -74), None, sw=2.5)
    # A frying pan, a ladle, a spatula and a whisk.
    c.rect(-44, -76, 8, 30, P.WOOD_DARK, rx=4, sw=3)
    c.circle(-40, -30, 19, P.GREY_DEEP)
    c.circle(-40, -30, 13, P.OUTLINE, stroke=None, opacity=0.6)
    limb(c, [(-12, -76), (-12, -28)], 4, P.STEEL)
    c.path(Path().M(-24, -28).Q(-12, -10, 0, -28).Z(), P.STEEL, sw=3)
    limb(c, [(16, -76), (16, -40)], 4, P.WOOD_DARK)
    c.rect(8, -42, 16, 24, P.ROSE, rx=4, sw=3)
    limb(c, [(42, -76), (42, -52)], 4, P.STEEL)
    for dx in (-8, 0, 8):
        c.path(Path().M(42, -52).Q(42 + dx * 1.6, -36, 42, -20), None, sw=2.2)


@item("M04_12")
def kitchen_dresser(c):
    w = 146
    shadow(c, 0, w / 2)
    c.rect(-w / 2, -88, w, 88, wood(P.MINT, P.MINT_DEEP), rx=6)
    door(c, -w / 2 + 8, -74, w / 2 - 10, 66, P.MINT, knob_side=1)
    door(c, 2, -74, w / 2 - 10, 66, P.MINT, knob_side=-1)
    c.rect(-w / 2 - 6, -96, w + 12, 12, P.WOOD, rx=4)
    c.rect(-w / 2 + 6, -206, w - 12, 110, P.MINT_DEEP, rx=4)
    c.rect(-w / 2 + 14, -198, w - 28, 96, P.MINT, rx=3, sw=2.5)
    c.path(Path().M(-w / 2, -206).Q(0, -232, w / 2, -206).Z(), P.MINT_DEEP)
    c.rect(-w / 2 - 2, -210, w + 4, 10, P.WOOD, rx=4)
    for y in (-150, -104):
        c.rect(-w / 2 + 10, y, w - 20, 7, P.WOOD, rx=3, sw=2.5)
    for i, x in enumerate((-44, -14, 16, 46)):  # plates leaning on the top shelf
        col = (P.PINK, P.SKY, P.BUTTER, P.LILAC)[i]
        c.circle(x, -170, 14, P.WHITE)
        c.circle(x, -170, 8, col, sw=2)
    for i, x in enumerate((-46, -26, 22, 44)):  # cups and a teapot below
        col = (P.ROSE, P.YELLOW, P.SKY_DEEP, P.LEAF)[i]
        c.path(Path().M(x - 8, -130).L(x + 8, -130).L(x + 6, -114).L(x - 6, -114).Z(), col, sw=2.5)
    c.ellipse(0, -122, 14, 12, P.PINK)
    c.path(Path().M(12, -124).Q(22, -128, 22, -136), None, sw=3)
    c.circle(0, -135, 3.5, P.PINK, sw=2)


@item("M04_13")
def high_chair(c):
    shadow(c, 0, 40)
    for x, a in ((-22, -1), (22, 1)):
        c.poly([(x - 5, -78), (x + 5, -78), (x + 5 + a * 14, 0), (x - 5 + a * 14, 0)], P.WOOD, sw=3)
    c.rect(-28, -30, 56, 6, P.WOOD_DARK, rx=3, sw=2.5)
    c.rect(-30, -88, 60, 12, P.WOOD, rx=5)
    cushion(c, -26, -96, 52, 10, P.SKY, rx=5)
    c.rect(-30, -152, 14, 64, P.WOOD, rx=7)
    c.rect(-26, -146, 8, 52, P.SKY, rx=4, sw=2.5)
    c.rect(-18, -120, 56, 10, P.CORAL, rx=5)  # tray
    c.rect(30, -120, 8, 32, P.WOOD, rx=4, sw=2.5)
    c.circle(10, -128, 7, P.ROSE, sw=2.5)  # an apple
    c.line(10, -135, 12, -140, sw=2)
