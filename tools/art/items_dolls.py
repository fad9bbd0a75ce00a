"""Group 1: the six reward dolls and two pets. A doll is about 1.6 units tall and stands on y = 0."""

import math

import palette as P
from parts import cheeks, eyes, face, heart, limb, shine, smile, star
from registry import item
from svg import Path, vertical

HEAD_Y = -110
HEAD_R = 31


def _dress(c, colour, top=-84, hem=-38, wt=30, wb=66, scallop=False):
    p = Path().M(-wt / 2, top + 5).Q(-wt / 2, top, -wt / 2 + 6, top).L(wt / 2 - 6, top)
    p.Q(wt / 2, top, wt / 2, top + 5).L(wb / 2, hem - 4)
    if scallop:
        n = 5
        step = wb / n
        x = wb / 2
        for _ in range(n):
            p.Q(x - step / 2, hem + 7, x - step, hem - 1)
            x -= step
    else:
        p.Q(wb / 2 + 1, hem + 1, wb / 2 - 6, hem + 1).Q(0, hem + 5, -wb / 2 + 6, hem + 1)
        p.Q(-wb / 2 - 1, hem + 1, -wb / 2, hem - 4)
    p.Z()
    c.path(p, vertical(colour[0], colour[1]))
    shine(c, -wt / 2 + 4, top + 6, 5, 22)


def _legs(c, skin, hem=-40, spread=9, colour=None):
    for s in (-1, 1):
        limb(c, [(s * spread, hem), (s * spread, -9)], 9, colour or skin)


def _shoes(c, colour, spread=10):
    for s in (-1, 1):
        c.ellipse(s * (spread + 1), -5.5, 10.5, 6.5, colour)
        c.ellipse(s * (spread + 1) - 3, -8, 4, 1.8, P.SHINE, stroke=None, opacity=0.6, deco=True)


def _arms(c, skin, hands=(33, -54)):
    for s in (-1, 1):
        limb(c, [(s * 12, -79), (s * hands[0], hands[1])], 8.5, skin)
        c.circle(s * hands[0], hands[1] + 1, 5.5, skin, sw=3)


def _sleeves(c, colour):
    for s in (-1, 1):
        c.ellipse(s * 17, -79, 9, 7.5, colour)


def _head(c, skin, freckles=False):
    c.circle(0, HEAD_Y, HEAD_R, skin)
    face(c, 0, HEAD_Y + 2, HEAD_R)
    if freckles:
        for s in (-1, 1):
            for dx, dy in ((-3, 0), (2, -2), (1, 3)):
                c.circle(s * 18 + dx, HEAD_Y + 5 + dy, 1.1, P.WOOD_DARK, stroke=None, deco=True)


def _cap(c, colour, fringe):
    """Hair over the top of the head, ending at the forehead along the `fringe` points (right to left)."""
    p = Path()
    p.arc(0, HEAD_Y, HEAD_R + 3, 160, 380)
    for (x, y, cx, cy) in fringe:
        p.Q(cx, cy, x, y)
    p.Z()
    c.path(p, colour)
    c.path(Path().arc(0, HEAD_Y, HEAD_R - 6, 215, 250), None, stroke=P.SHINE, sw=4, opacity=0.5, deco=True)


# A fringe in soft scallops from the right temple to the left.
SCALLOPS = [(18, -118, 28, -110), (2, -121, 10, -114), (-14, -119, -6, -114), (-34, -104, -28, -112)]
SIDE_PART = [(6, -124, 24, -114), (-34, -102, -20, -122)]


@item("M01_01")
def doll_pigtails(c):
    skin = P.SKIN[0]
    hair = P.HAIR_BLONDE
    for s in (-1, 1):  # pigtails behind the head
        c.blob([(s * 30, -128), (s * 52, -124), (s * 58, -102), (s * 50, -86), (s * 40, -96), (s * 30, -112)], hair)
    _legs(c, skin)
    _shoes(c, P.ROSE)
    _arms(c, skin)
    _dress(c, (P.PINK, P.PINK_DEEP), scallop=True)
    for (x, y) in ((-10, -60), (8, -50), (-18, -46), (18, -64), (0, -70), (20, -45)):
        c.circle(x, y, 2.6, P.WHITE, stroke=None)
    for sgn in (-1, 1):  # round collar
        c.ellipse(sgn * 6, -81, 7, 4.5, P.WHITE, sw=2.5)
    _sleeves(c, P.PINK)
    _head(c, skin)
    _cap(c, hair, SCALLOPS)
    for s in (-1, 1):
        c.circle(s * 33, -125, 6, P.ROSE, sw=3)


@item("M01_02")
def doll_bob_bow(c):
    skin = P.SKIN[1]
    hair = P.HAIR_BROWN
    # The bob frames the face down to the chin.
    c.blob([(-38, -110), (-36, -138), (0, -150), (36, -138), (38, -110), (36, -88), (24, -86), (-24, -86),
            (-36, -88)], hair)
    _legs(c, skin)
    _shoes(c, P.WOOD_DEEP)
    _arms(c, skin)
    _dress(c, (P.MINT, P.MINT_DEEP))
    for y in (-74, -64, -54):
        c.circle(0, y, 2.8, P.WHITE, sw=2)
    _sleeves(c, P.MINT)
    _head(c, skin)
    _cap(c, hair, [(20, -120, 30, -112), (-20, -120, 0, -124), (-37, -102, -30, -114)])
    # Big bow on top.
    for s in (-1, 1):
        c.poly([(0, -146), (s * 22, -158), (s * 22, -134)], P.ROSE)
    c.circle(0, -146, 6, P.CORAL)


@item("M01_03")
def doll_curls(c):
    skin = P.SKIN[0]
    hair = P.HAIR_GINGER
    ring = [(-34, -92), (-42, -108), (-40, -126), (-28, -142), (-10, -150), (10, -150), (28, -142), (40, -126),
            (42, -108), (34, -92)]
    for (x, y) in ring:
        c.circle(x, y, 13, hair)
    _legs(c, skin)
    _shoes(c, P.BLUE)
    _arms(c, skin)
    _sleeves(c, P.YELLOW)
    c.rect(-15, -84, 30, 18, P.YELLOW, rx=6)
    # Pinafore dress with straps and a heart pocket.
    _dress(c, (P.SKY_DEEP, P.BLUE), top=-70, wt=34, wb=64)
    for s in (-1, 1):
        c.line(s * 10, -84, s * 12, -70, sw=4.5)
    c.path(heart(0, -54, 7), P.ROSE, sw=2.5)
    _head(c, skin, freckles=True)
    # Curly fringe.
    for (x, y) in ((-22, -128), (-8, -132), (8, -132), (22, -128)):
        c.circle(x, y, 10, hair)
    c.blob([(-30, -134), (0, -146), (30, -134), (28, -124), (-28, -124)], hair, stroke=None)


@item("M01_04")
def doll_princess(c):
    skin = P.SKIN[1]
    hair = P.HAIR_BLACK
    # Long straight hair down the back.
    c.blob([(-36, -116), (-34, -140), (0, -150), (34, -140), (36, -116), (42, -66), (30, -60), (-30, -60),
            (-42, -66)], hair)
    _legs(c, skin, hem=-30)
    _shoes(c, P.PLUM)
    _arms(c, skin)
    # Long gown with a wide skirt.
    p = Path().M(-14, -79).Q(-15, -84, -8, -84).L(8, -84).Q(15, -84, 14, -79).L(16, -62)
    p.Q(38, -40, 40, -16).Q(0, -8, -40, -16).Q(-38, -40, -16, -62).Z()
    c.path(p, vertical(P.LILAC, P.LILAC_DEEP))
    c.path(Path().M(-16, -62).Q(0, -56, 16, -62), None, sw=3)
    c.path(Path().M(-30, -24).Q(0, -15, 30, -24), None, stroke=P.WHITE, sw=4, opacity=0.8)
    for (x, y) in ((-20, -36), (14, -44), (0, -28), (24, -26), (-8, -46)):
        c.poly(star(x, y, 4, 1.8, 4), P.WHITE, stroke=None, opacity=0.9)
    shine(c, -10, -78, 5, 14)
    _sleeves(c, P.LILAC)
    _head(c, skin)
    _cap(c, hair, [(10, -124, 26, -112), (-38, -100, -26, -124)])
    c.poly([(-18, -140), (-18, -156), (-9, -148), (0, -160), (9, -148), (18, -156), (18, -140)], P.YELLOW, sw=3)
    c.circle(0, -147, 3, P.ROSE, sw=2)


@item("M01_05")
def doll_boy(c):
    skin = P.SKIN[2]
    hair = P.HAIR_DARK
    _legs(c, skin, hem=-44)
    _shoes(c, P.CORAL)
    for s in (-1, 1):  # white sneaker soles
        c.rect(s * 11 - 10, -3, 20, 3.5, P.WHITE, rx=1.7, sw=2)
    _arms(c, skin, hands=(31, -52))
    # Shorts, then the striped T-shirt over them.
    c.path(Path().M(-24, -56).L(24, -56).L(26, -34).L(3, -34).L(0, -42).L(-3, -34).L(-26, -34).Z(), P.BLUE)

    def half(y):  # the shirt's half width at height y
        return 16 + (y + 80) / 26 * 8

    shirt = Path().M(-10, -84).L(10, -84).L(26, -78).L(31, -66).L(21, -63).L(half(-54), -54).L(-half(-54), -54)
    shirt.L(-21, -63).L(-31, -66).L(-26, -78).Z()
    c.path(shirt, P.SKY)
    for y in (-77, -69, -61):
        c.poly([(-half(y), y), (half(y), y), (half(y + 3.5), y + 3.5), (-half(y + 3.5), y + 3.5)], P.WHITE,
               stroke=None)
    c.path(shirt, None)
    _head(c, skin)
    # Short curly crop.
    for (x, y) in ((-26, -126), (-16, -138), (0, -143), (16, -138), (26, -126)):
        c.circle(x, y, 11, hair)
    c.blob([(-30, -124), (0, -146), (30, -124), (24, -118), (-24, -118)], hair, stroke=None)


@item("M01_06")
def doll_puffs(c):
    skin = P.SKIN[3]
    hair = P.HAIR_BLACK
    for s in (-1, 1):
        c.circle(s * 30, -138, 17, hair)
        c.path(Path().arc(s * 30, -138, 11, 200, 250), None, stroke=P.SHINE, sw=3, opacity=0.35, deco=True)
    _legs(c, skin)
    _shoes(c, P.GOLD)
    _arms(c, skin)
    _dress(c, (P.BUTTER, P.YELLOW), scallop=True)
    for (x, y) in ((-12, -58), (12, -50), (2, -68)):
        for k in range(5):
            a = math.radians(k * 72)
            c.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 2.6, P.WHITE, stroke=None)
        c.circle(x, y, 2.2, P.CORAL, stroke=None)
    _sleeves(c, P.BUTTER)
    _head(c, skin)
    _cap(c, hair, [(24, -122, 30, -112), (-24, -122, 0, -128), (-34, -104, -30, -112)])
    for s in (-1, 1):  # bows at the puffs
        x, y = s * 20, -127
        c.poly([(x, y), (x - 8, y - 6), (x - 8, y + 6)], P.YELLOW, sw=2.5)
        c.poly([(x, y), (x + 8, y - 6), (x + 8, y + 6)], P.YELLOW, sw=2.5)
        c.circle(x, y, 3, P.GOLD, sw=2)


PET_SCALE = 0.7  # pets stand about half a doll high


@item("M01_07")
def cat(c):
    with c.group(scale=PET_SCALE):
        _cat(c)


@item("M01_08")
def puppy(c):
    with c.group(scale=PET_SCALE):
        _puppy(c)


def _cat(c):
    fur = P.PEACH_DEEP
    light = P.CREAM
    # Tail curling round the body.
    c.path(Path().M(22, -10).Q(54, -14, 50, -40).Q(48, -58, 36, -56), None, stroke=P.OUTLINE, sw=13)
    c.path(Path().M(22, -10).Q(54, -14, 50, -40).Q(48, -58, 36, -56), None, stroke=fur, sw=6)
    # Sitting body.
    c.blob([(-26, -2), (-30, -30), (-18, -52), (18, -52), (30, -30), (26, -2)], fur)
    c.blob([(-12, -4), (-15, -28), (0, -40), (15, -28), (12, -4)], light, stroke=None)
    for s in (-1, 1):
        c.ellipse(s * 12, -4, 9, 6, light)
    # Head with ears.
    for s in (-1, 1):
        c.poly([(s * 10, -90), (s * 28, -104), (s * 30, -78)], fur)
        c.poly([(s * 15, -90), (s * 25, -98), (s * 26, -84)], P.PINK, stroke=None)
    c.ellipse(0, -72, 32, 26, fur)
    for s in (-1, 1):  # stripes
        c.line(s * 8, -96, s * 6, -88, sw=3)
        c.line(s * 30, -66, s * 22, -66, sw=3)
        c.line(s * 26, -28, s * 18, -26, sw=3)
    c.line(0, -97, 0, -89, sw=3)
    eyes(c, 0, -74, 12, 1.0)
    cheeks(c, 0, -64, 19, 0.8)
    c.poly([(-4, -67), (4, -67), (0, -63)], P.PINK_DEEP, sw=2)
    c.curve([(-7, -60), (-3.5, -57), (0, -61), (3.5, -57), (7, -60)], sw=2.4)
    for s in (-1, 1):  # whiskers
        c.line(s * 12, -64, s * 34, -66, sw=1.6)
        c.line(s * 12, -61, s * 33, -58, sw=1.6)


def _puppy(c):
    fur = P.IVORY
    ear = P.WOOD_DARK
    c.path(Path().M(20, -16).Q(40, -22, 40, -40), None, stroke=P.OUTLINE, sw=13)
    c.path(Path().M(20, -16).Q(40, -22, 40, -40), None, stroke=fur, sw=6)
    c.blob([(-28, -2), (-30, -34), (-16, -56), (16, -56), (30, -34), (28, -2)], fur)
    c.ellipse(14, -34, 10, 12, P.WOOD_LIGHT, stroke=None)  # a patch
    for s in (-1, 1):
        c.ellipse(s * 13, -4, 10, 6.5, fur)
        for k in (-3, 0, 3):
            c.line(s * 13 + k, -6, s * 13 + k, -2, sw=1.5)
    c.rect(-20, -60, 40, 8, P.ROSE, rx=4, sw=3)  # collar
    c.circle(0, -50, 5, P.GOLD, sw=2.5)
    c.ellipse(0, -82, 31, 28, fur)
    for s in (-1, 1):  # floppy ears
        c.blob([(s * 22, -104), (s * 40, -96), (s * 42, -70), (s * 34, -62), (s * 26, -78)], ear)
    c.ellipse(0, -72, 16, 11, P.WHITE, sw=2.5)
    c.ellipse(-12, -92, 8, 7, P.WOOD_LIGHT, stroke=None)
    eyes(c, 0, -86, 12, 1.0)
    c.ellipse(0, -76, 6, 4.5, P.EYE, stroke=None)
    c.circle(1.5, -77.5, 1.5, P.WHITE, stroke=None, deco=True)
    smile(c, 0, -69, 5, 3, sw=2.4)
    cheeks(c, 0, -74, 22, 0.8)
    c.ellipse(0, -63, 4, 4.5, P.PINK_DEEP, sw=2)  # tongue
