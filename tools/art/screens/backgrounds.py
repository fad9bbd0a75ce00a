"""Full-screen backgrounds (splash, main menu, room selection, loading) and the room's background pieces.

Backgrounds are world sprites of 14 x 10.5 units: the fitted camera always shows 13.22 units across and
from 5.95 (20:9) to 9.92 (4:3) units up, so everything that matters sits in the middle band of 5.9
units and the rest is sky and garden."""

import math

import icons
import lettering
import look
import palette as P
import scenery
from look import INK, horizontal, vertical
from sprites import UI, WORLD, section, sprite
from svg import Matrix, Path

BG_W, BG_H = 1400, 1050
K = 1.0   # outline scale of world backgrounds: 4-5 units, about 6 px on a 1080p screen


def wx(x):
    """World x (origin at the background's centre) to user units."""
    return BG_W / 2 + 100 * x


def wy(y):
    return BG_H / 2 - 100 * y


def garden(c, horizon, k=K):
    """Hills, grass and a fence from `horizon` (user units) down."""
    scenery.hill(c, -20, BG_W + 20, horizon - 10, [30, 60, 20, 70, 30, 55, 25], P.MINT, k, BG_H + 20)
    scenery.hill(c, -20, BG_W + 20, horizon + 45, [10, 30, 5, 25, 12, 30, 8], P.SAGE, k, BG_H + 20)
    c.rect(-10, horizon + 75, BG_W + 20, BG_H - horizon, vertical(P.SAGE, P.LEAF), stroke=None)


# --- splash ---------------------------------------------------------------------------------------

section("Splash, loading and title (world)")


@sprite("ui/splash/background", BG_W, BG_H, WORLD,
        "\"splashScreen\": the whole title picture, the doll house in its garden with the lettering; "
        "centre it on the camera")
def splash(c):
    scenery.sky(c, BG_W, BG_H, P.LILAC, P.PINK_LIGHT)
    for x, y, r in ((140, 120, 14), (320, 250, 9), (1210, 150, 15), (1080, 300, 9), (560, 110, 8), (900, 90, 11),
                    (240, 420, 8), (1250, 420, 10)):
        look.sparkle(c, x, y, r * 1.4, P.WHITE, 2.5)
    look.cloud(c, 230, 330, 210, 2.5, opacity=0.95)
    look.cloud(c, 1170, 300, 240, 2.5, opacity=0.95)
    horizon = wy(-1.7)
    garden(c, horizon)
    scenery.tree(c, wx(-4.6), wy(-2.6), 190, K)
    scenery.tree(c, wx(4.7), wy(-2.5), 170, K)
    scenery.fence(c, wx(-6.8), wx(-1.9), wy(-2.55), 55, K)
    scenery.fence(c, wx(1.9), wx(6.8), wy(-2.55), 55, K)
    scenery.cottage(c, wx(0), wy(-2.55), 290, K)
    for i, x in enumerate((-3.6, -3.1, -2.6, 2.7, 3.2, 3.7)):
        scenery.tulip(c, wx(x), wy(-2.75), 42, (P.PINK_DEEP, P.CORAL, P.LILAC_DEEP)[i % 3], K)
    for x, y, col in ((-2.9, 1.0, P.PINK_DEEP), (3.0, 0.8, P.CORAL), (-5.2, 0.5, P.LILAC_DEEP), (5.4, 0.2, P.PINK)):
        scenery.heart(c, wx(x), wy(y), 18, col, K)
    lettering.letters(c, "Doll House", wx(0), wy(1.45), 170, 6)


@sprite("ui/common/title", 900, 260, WORLD,
        "the game's name as a picture: on the main menu above the buttons")
def title(c):
    lettering.letters(c, "Doll House", 450, 185, 165, 6)
    look.sparkle(c, 40, 60, 22, P.WHITE, 3)
    look.sparkle(c, 862, 70, 18, P.WHITE, 3)


@sprite("ui/loading/background", BG_W, BG_H, WORLD,
        "\"loading\": a wallpapered wall with the little house in a medallion; the spinner goes at (0, -1.7) "
        "below it")
def loading(c):
    c.rect(0, 0, BG_W, BG_H, vertical(P.LILAC, P.PINK_LIGHT), stroke=None)
    for row in range(12):
        for col in range(16):
            x = col * 100 + (50 if row % 2 else 0)
            y = row * 100 + 20
            if row % 2:
                scenery.heart(c, x, y, 9, P.WHITE, 0.0)
            else:
                c.circle(x, y, 6, P.WHITE, stroke=None, opacity=0.8)
    c.rect(0, wy(-2.1), BG_W, BG_H - wy(-2.1), P.WOOD_LIGHT, sw=4)
    for y in (wy(-2.5), wy(-3.1), wy(-3.9)):
        c.line(0, y, BG_W, y, stroke=P.WOOD, sw=4)
    c.circle(wx(0), wy(0.75), 150, P.CREAM, sw=5)
    c.circle(wx(0), wy(0.75), 132, P.WHITE, stroke=P.PINK, sw=5)
    with c.group(translate=(wx(0) - 90, wy(0.75) - 100)):
        scenery.cottage(c, 90, 160, 130, 0.7)


@sprite("ui/loading/spinner", 160, 160, WORLD,
        "\"loading\": a ring of dots, 1.6 units; turn it to show the game is busy")
def spinner(c):
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 10 + i * 1.6
        col = (P.PINK_DEEP, P.PEACH_DEEP, P.YELLOW, P.MINT_DEEP, P.SKY_DEEP, P.LILAC_DEEP, P.PINK, P.CORAL)[i]
        c.circle(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), r, col, sw=3.5, opacity=0.45 + i * 0.075)


# --- main menu ------------------------------------------------------------------------------------

section("Main menu (world)")


@sprite("ui/menu/background", BG_W, BG_H, WORLD,
        "\"meni\": sky and garden behind the title and the five sprite buttons; centre it on the camera. The "
        "middle 9 x 4 units are kept calm for the buttons")
def menu(c):
    scenery.sky(c, BG_W, BG_H, P.SKY, P.CREAM)
    scenery.sun(c, wx(-5.2), wy(2.4), 62, K)
    look.cloud(c, wx(4.8), wy(2.5), 230, 2.5)
    look.cloud(c, wx(-2.2), wy(3.6), 200, 2.5)
    look.cloud(c, wx(6.6), wy(0.9), 170, 2.5, opacity=0.9)
    horizon = wy(-1.2)
    garden(c, horizon)
    scenery.tree(c, wx(-5.6), wy(-2.2), 230, K)
    scenery.tree(c, wx(5.8), wy(-2.3), 210, K)
    scenery.fence(c, -10, BG_W + 10, wy(-2.3), 50, K)
    for i, x in enumerate((-6.4, -4.6, -3.9, -2.2, -1.4, 1.2, 2.1, 3.8, 4.5, 6.3)):
        scenery.tulip(c, wx(x), wy(-2.5 - (i % 2) * 0.15), 44, (P.PINK_DEEP, P.CORAL, P.LILAC_DEEP, P.YELLOW)[i % 4], K)
    scenery.grass_tufts(c, 0, BG_W, wy(-3.4), K)
    for x in (-5.0, -1.0, 2.6, 5.6):
        scenery.flower(c, wx(x), wy(-3.7), 11, P.PINK, K)


# --- room selection -------------------------------------------------------------------------------

section("Room selection (world)")

# The four rooms' windows in the house, as world centres relative to the background's centre.
ROOMS = {1: (-1.64, 0.55), 2: (1.64, 0.55), 3: (-1.64, -1.45), 4: (1.64, -1.45)}
FRAME_W, FRAME_H = 288, 160          # frame sprite, user units
THUMB_W, THUMB_H = 256, 128          # where the thumbnail shows (2.56 x 1.28 units, 2:1)
OPENING = 6                          # the frame overlaps the thumbnail's edges by this much
FRAME_COLOURS = {1: look.PINK, 2: look.MINT, 3: look.SKY, 4: look.BUTTER}
HOUSE = (-3.45, 3.45, -2.55, 1.62)   # body: left, right, bottom, top (world)


@sprite("ui/select/background", BG_W, BG_H, WORLD,
        "\"room_select\": the doll house opened up, four rooms in two floors (1 and 2 upstairs, 3 and 4 "
        "downstairs), in its garden; centre it on the camera and put the four room frames on the window "
        "centres listed below")
def select(c):
    scenery.sky(c, BG_W, BG_H, P.SKY, P.CREAM)
    scenery.sun(c, wx(-5.6), wy(2.4), 55, K)
    look.cloud(c, wx(5.2), wy(2.4), 220, 2.5)
    look.cloud(c, wx(-4.9), wy(3.6), 190, 2.5)
    garden(c, wy(-1.7))
    scenery.tree(c, wx(-5.3), wy(-2.7), 220, K)
    scenery.tree(c, wx(5.4), wy(-2.7), 200, K)
    scenery.fence(c, -10, wx(-3.8), wy(-2.7), 50, K)
    scenery.fence(c, wx(3.8), BG_W + 10, wy(-2.7), 50, K)
    left, right, bottom, top = HOUSE
    x0, x1, y0, y1 = wx(left), wx(right), wy(top), wy(bottom)
    # Chimney, then the roof over it.
    c.rect(wx(2.0), wy(2.75), 50, 90, P.PEACH_DEEP, sw=4)
    c.rect(wx(2.0) - 6, wy(2.75) - 10, 62, 16, P.PEACH, rx=6, sw=3.5)
    c.rect(x0 + 10, y0 + 10, x1 - x0, y1 - y0, INK, stroke=None, opacity=0.15)
    c.rect(x0, y0, x1 - x0, y1 - y0, scenery.HOUSE_WALL, sw=5)
    for i in range(1, 14):
        c.line(x0 + (x1 - x0) * i / 14, y0 + 6, x0 + (x1 - x0) * i / 14, y1 - 6, stroke="#f5cddb", sw=3)
    apex = scenery.roof(c, x0, x1, y0, wy(top) - wy(2.82), 34, K)
    scenery.round_window(c, apex[0], wy(2.05), 30, K)
    # The floor between the storeys.
    c.rect(x0 - 6, wy(-0.39), x1 - x0 + 12, 16, scenery.HOUSE_TRIM, rx=6, sw=3.5)
    for n, (cx, cy) in ROOMS.items():
        # The room's opening: a shadowed hollow a little larger than the frame's window.
        w, h = FRAME_W - 8, FRAME_H - 8
        c.rect(wx(cx) - w / 2, wy(cy) - h / 2, w, h, P.LILAC_DEEP, rx=10, sw=4)
    c.rect(x0 - 10, y1 - 4, x1 - x0 + 20, 18, P.WOOD_DARK, rx=7, sw=4)
    for i, x in enumerate((-3.2, -2.6, -0.4, 0.4, 2.6, 3.2)):
        scenery.tulip(c, wx(x), wy(-2.75), 40, (P.PINK_DEEP, P.CORAL, P.LILAC_DEEP)[i % 3], K)


def rounded_rect(p, x, y, w, h, r):
    """Appends a clockwise rounded rectangle to the path p."""
    return (p.M(x + r, y).L(x + w - r, y).arc(x + w - r, y + r, r, 270, 360).L(x + w, y + h - r)
            .arc(x + w - r, y + h - r, r, 0, 90).L(x + r, y + h).arc(x + r, y + h - r, r, 90, 180).L(x, y + r)
            .arc(x + r, y + r, r, 180, 270).Z())


def _room_frame(n):
    @sprite("ui/select/room_frame%d" % n, FRAME_W, FRAME_H, WORLD,
            "\"btnRoom%d\": the frame of room %d, 2.88 x 1.6 units, drawn in front of the room's thumbnail; "
            "its window is clear, so show the thumbnail (or room_empty) at 2.56 x 1.28 units on the same "
            "centre, behind it" % (n, n))
    def draw(c):
        face, rim, light = FRAME_COLOURS[n]
        ix, iy = (FRAME_W - THUMB_W) / 2 + OPENING, (FRAME_H - THUMB_H) / 2 + OPENING
        iw, ih = THUMB_W - 2 * OPENING, THUMB_H - 2 * OPENING
        # A ring: the outer outline clockwise, the window anticlockwise, so the window stays clear.
        ring = rounded_rect(Path(), 3, 3, FRAME_W - 6, FRAME_H - 6, 18)
        ring.M(ix, iy).L(ix, iy + ih).L(ix + iw, iy + ih).L(ix + iw, iy).Z()
        c.path(ring, vertical(light, face), sw=4)
        c.rect(12, 9, FRAME_W - 24, 6, P.SHINE, rx=3, stroke=None, opacity=0.5)
        for (x, y) in ((13, 13), (FRAME_W - 13, 13), (13, FRAME_H - 13), (FRAME_W - 13, FRAME_H - 13)):
            c.circle(x, y, 5, rim, sw=2.5)
        # The room's number on a little plate under the window's top edge.
        c.rect(FRAME_W / 2 - 22, 0, 44, 30, P.WHITE, rx=10, sw=3.5)
        lettering.numeral(c, str(n), FRAME_W / 2, 15, 30, rim, 2.5)


for _n in ROOMS:
    _room_frame(_n)


@sprite("ui/select/room_empty", THUMB_W, THUMB_H, WORLD,
        "the picture of a room not visited yet (no thumbnail), 2.56 x 1.28 units, 2:1 like a thumbnail: an "
        "empty room waiting to be furnished")
def room_empty(c):
    c.rect(0, 0, THUMB_W, 22, "#f3e6f6", stroke=None)
    c.rect(0, 22, THUMB_W, 74, P.CREAM, stroke=None)
    look.stripes(c, 8, 22, THUMB_W, 74, 12, P.IVORY)
    c.rect(0, 96, THUMB_W, 32, P.WOOD_LIGHT, stroke=None)
    for x in (40, 110, 180, 240):
        c.line(x, 96, x - 8, 128, stroke=P.WOOD, sw=2.5)
    c.rect(0, 92, THUMB_W, 5, P.WHITE, stroke=None)
    c.rect(0, 20, THUMB_W, 5, P.WHITE, stroke=None)
    # A soft sparkle: this room is waiting.
    c.circle(THUMB_W / 2, 60, 26, P.WHITE, stroke=P.PINK, sw=3.5, opacity=0.95)
    look.sparkle(c, THUMB_W / 2, 60, 17, P.PINK_DEEP, 2.5)
    look.sparkle(c, THUMB_W / 2 + 52, 42, 8, P.YELLOW, 2)
    look.sparkle(c, THUMB_W / 2 - 50, 72, 6, P.LILAC_DEEP, 2)


# --- the room -------------------------------------------------------------------------------------

section("Room background pieces (world)")

ROOM_W = 2400                       # 24 units: the pannable room with room to spare on every screen
WALL_COLOUR, WALL_STRIPE = "#fdeede", "#f9e2cd"
CEILING_COLOUR = "#f7eefa"


@sprite("room/wall_base", ROOM_W, 420, WORLD,
        "\"wallEdit\" before a wall covering is chosen: the front wall, 24 x 4.2 units; centre (0, 0), from "
        "y -2.1 to 2.1")
def wall_base(c):
    c.rect(0, 0, ROOM_W, 420, WALL_COLOUR, stroke=None)
    look.stripes(c, 20, 0, ROOM_W, 420, 40, WALL_STRIPE)
    for x in range(70, ROOM_W, 160):
        for y in (60, 220, 380):
            c.circle(x + (80 if y == 220 else 0), y, 5, P.PINK_LIGHT, stroke=None)


@sprite("room/floor_base", ROOM_W, 345, WORLD,
        "\"floorEdit\" before a floor covering is chosen: wooden boards, 24 x 3.45 units; centre (0, -3.725), "
        "from y -5.45 to -2.0")
def floor_base(c):
    c.rect(0, 0, ROOM_W, 345, P.WOOD_LIGHT, stroke=None)
    y, row = 0, 0
    heights = [28, 34, 40, 48, 56, 64, 75]
    for h in heights:
        c.line(0, y, ROOM_W, y, stroke=P.WOOD, sw=3)
        step = 180 + row * 30
        x = (row * 97) % step
        while x < ROOM_W:
            c.line(x, y, x, y + h, stroke=P.WOOD, sw=3)
            x += step
        y += h
        row += 1
    c.rect(0, 0, ROOM_W, 24, vertical(P.WOOD_DARK, P.WOOD_LIGHT), stroke=None, opacity=0.5)


@sprite("room/ceiling_band", ROOM_W, 340, WORLD,
        "the ceiling above the front wall with a moulding along its lower edge, 24 x 3.4 units; centre "
        "(0, 3.6), from y 1.9 to 5.3, in front of the wall. Hanging lamps rest against its lower part")
def ceiling_band(c):
    c.rect(0, 0, ROOM_W, 340, CEILING_COLOUR, stroke=None)
    c.rect(0, 240, ROOM_W, 100, vertical(CEILING_COLOUR, "#efe2f3"), stroke=None)
    c.rect(0, 292, ROOM_W, 28, P.WHITE, sw=3)
    for x in range(10, ROOM_W, 40):
        c.rect(x, 320, 22, 12, P.WHITE, sw=2.5)
    c.line(0, 306, ROOM_W, 306, stroke=P.LILAC, sw=3)


@sprite("room/skirting", ROOM_W, 25, WORLD,
        "the skirting board where the wall meets the floor, 24 x 0.25 units; centre (0, -1.875), in front of "
        "the wall and the floor")
def skirting(c):
    c.rect(-4, 3, ROOM_W + 8, 19, P.WHITE, sw=3)
    c.line(0, 8, ROOM_W, 8, stroke=P.GREY, sw=2.5)


SIDE_W, SIDE_H = 160, 1070
CEIL_LINE, FLOOR_LINE = 340, 730     # where the front wall's top and bottom meet the side wall


def side_wall(c):
    c.poly([(0, 0), (SIDE_W, CEIL_LINE), (SIDE_W, FLOOR_LINE), (0, SIDE_H)],
           horizontal("#f1d9c6", WALL_COLOUR), stroke=None)
    # Ceiling and floor in perspective beside it.
    c.poly([(-2, -2), (SIDE_W, -2), (SIDE_W, CEIL_LINE), (0, 0)], CEILING_COLOUR, stroke=None)
    c.poly([(0, SIDE_H), (SIDE_W, FLOOR_LINE), (SIDE_W, SIDE_H + 2), (-2, SIDE_H + 2)], P.WOOD_LIGHT, stroke=None)
    c.poly([(0, SIDE_H - 1), (SIDE_W, FLOOR_LINE - 1), (SIDE_W, FLOOR_LINE + 24), (0, SIDE_H + 60)],
           P.WOOD, stroke=None, opacity=0.35)
    # Skirting and moulding follow the side wall's edges.
    c.poly([(0, SIDE_H - 44), (SIDE_W, FLOOR_LINE - 22), (SIDE_W, FLOOR_LINE), (0, SIDE_H)], P.WHITE, sw=3)
    c.poly([(0, 0), (SIDE_W, CEIL_LINE), (SIDE_W, CEIL_LINE + 40), (0, 70)], P.WHITE, sw=3)
    c.line(SIDE_W - 1.5, CEIL_LINE, SIDE_W - 1.5, FLOOR_LINE, stroke=INK, sw=3, opacity=0.5)


@sprite("room/side_wall_left", SIDE_W, SIDE_H, WORLD,
        "the room's left end wall in perspective, 1.6 x 10.7 units; centre (-7.6, -0.05), so its corner with "
        "the front wall is at x -6.8 and the view at its leftmost pan (x -8.39 on a 4:3 screen) just shows it")
def side_wall_left(c):
    side_wall(c)


@sprite("room/side_wall_right", SIDE_W, SIDE_H, WORLD,
        "the room's right end wall, the left one mirrored; centre (7.6, -0.05)")
def side_wall_right(c):
    mirror = Matrix.translate(SIDE_W, 0) * Matrix.scale(-1, 1)
    with c.group(matrix=mirror):
        side_wall(c)


@sprite("room/delete_zone", 120, 120, WORLD,
        "\"collDELETE\": the delete zone, a round bin badge 1.2 units across; give its circle collider a "
        "radius of about 0.5")
def delete_zone(c):
    cy = look.badge(c, 60, 56, 52, look.CORAL, 4)
    with c.group(translate=(60 - 33, cy - 34), scale=0.66):
        icons.bin_(c)


section("Room screen (UI)")


@sprite("ui/room/menu_bar", 2600, 150, UI,
        "behind the group menu and the item menu at the top of the room screen: a cream shelf with a scalloped "
        "awning edge, 2600 px wide so it spans any screen; the 80 px item buttons sit in its upper 110 px")
def menu_bar(c):
    c.rect(-10, -10, 2620, 118, P.CREAM, sw=4)
    c.rect(-10, 96, 2620, 12, P.PINK_DEEP, sw=3)
    look.scallops(c, -30, 2630, 108, 24, [P.PINK, P.WHITE], 3)
