"""The three tutorial pages (UI, 1400 x 720): pictures only, so they explain the game before a child
reads. Page 1: tap an item in the menu and it appears in the room, where it settles on the floor, the
wall or the ceiling. Page 2: drag an item onto the bin to delete it; drag the room itself to look along
it; tap an item twice to turn it round; the undo button takes the last step back.
Page 3: the camera takes a picture of the room, which can be sent or saved."""

import math

import group_icons
import icons
import lettering
import look
import palette as P
from backgrounds import CEILING_COLOUR, WALL_COLOUR, WALL_STRIPE
from look import INK, vertical
from sprites import UI, section, sprite
from svg import Path

W, H = 1400, 720
SW = 4.0


# --- small pieces ---------------------------------------------------------------------------------

def page(c, number):
    c.rect(8, 8, W - 16, H - 16, vertical(P.SKY, P.CREAM), rx=40, sw=SW)
    cy = look.badge(c, 70, 66, 44, look.PINK, SW)
    lettering.numeral(c, str(number), 70, cy, 62, P.WHITE, 3.5)
    for i in range(3):
        x = W / 2 + (i - 1) * 44
        c.circle(x, H - 40, 12 if i + 1 == number else 9, P.PINK_DEEP if i + 1 == number else P.WHITE, sw=3)


def screen(c, x, y, w, h):
    """A phone: plum bezel round a screen at (x, y, w, h)."""
    c.rect(x - 16, y - 16, w + 32, h + 32, INK, rx=44, stroke=None)
    c.rect(x - 4, y - 4, w + 8, h + 8, P.GREY_LIGHT, rx=34, stroke=None)


def room(c, x, y, w, h):
    """A room seen from the front; returns (ceiling bottom, floor top)."""
    ceil, floor = y + h * 0.14, y + h * 0.7
    c.rect(x, y, w, h, WALL_COLOUR, rx=28, stroke=None)
    look.stripes(c, x + 14, ceil, w - 14, floor - ceil, 26, WALL_STRIPE)
    c.rect(x, y, w, ceil - y, CEILING_COLOUR, rx=28, stroke=None)
    c.rect(x, y + 20, w, ceil - y - 20, CEILING_COLOUR, stroke=None)
    c.rect(x, ceil - 8, w, 12, P.WHITE, stroke=P.LILAC, sw=2.5)
    c.rect(x, floor, w, y + h - floor, P.WOOD_LIGHT, rx=28, stroke=None)
    c.rect(x, floor, w, 24, P.WOOD_LIGHT, stroke=None)
    for i in range(1, 4):
        yy = floor + (y + h - floor) * i / 4
        c.line(x + 6, yy, x + w - 6, yy, stroke=P.WOOD, sw=2.5)
    c.rect(x, floor - 10, w, 12, P.WHITE, stroke=P.GREY, sw=2.5)
    c.rect(x, y, w, h, None, rx=28, sw=SW)
    return ceil, floor


def menu_strip(c, x, y, w, pictures):
    """The item menu: a cream strip with item buttons; returns the buttons' centres."""
    c.rect(x, y, w, 70, P.CREAM, rx=18, sw=3)
    c.rect(x, y + 58, w, 10, P.PINK_DEEP, stroke=None, opacity=0.7)
    centres = []
    for i, draw in enumerate(pictures):
        bx = x + 20 + i * 70
        c.rect(bx, y + 8, 56, 50, P.PINK_LIGHT, rx=12, sw=3)
        with c.group(translate=(bx + 4, y + 9), scale=0.48):
            draw(c)
        centres.append((bx + 28, y + 33))
    return centres


def sofa(c, x, bottom, w):
    h = w * 0.55
    c.rect(x + w * 0.08, bottom - h, w * 0.84, h * 0.62, P.PINK_DEEP, rx=w * 0.1, sw=SW)
    c.rect(x + w * 0.1, bottom - h * 0.5, w * 0.8, h * 0.32, P.PINK, rx=w * 0.06, sw=SW)
    for ax in (x, x + w * 0.82):
        c.rect(ax, bottom - h * 0.68, w * 0.18, h * 0.52, P.PINK_DEEP, rx=w * 0.08, sw=SW)
    c.rect(x + w * 0.05, bottom - h * 0.2, w * 0.9, h * 0.12, P.WOOD_DARK, rx=4, sw=SW * 0.8)
    for lx in (x + w * 0.12, x + w * 0.82):
        c.rect(lx, bottom - h * 0.1, w * 0.06, h * 0.1, P.WOOD_DARK, sw=SW * 0.7)


def sofa_icon(c):
    sofa(c, 12, 78, 76)


def frame(c, cx, cy, w):
    h = w * 0.8
    c.line(cx, cy - h / 2, cx, cy - h / 2 - w * 0.22, stroke=INK, sw=SW * 0.8)
    c.circle(cx, cy - h / 2 - w * 0.22, 4, INK, stroke=None)
    c.rect(cx - w / 2, cy - h / 2, w, h, P.GOLD, rx=6, sw=SW)
    c.rect(cx - w * 0.36, cy - h * 0.33, w * 0.72, h * 0.66, P.SKY, sw=SW * 0.8)
    c.circle(cx + w * 0.16, cy - h * 0.12, w * 0.07, P.YELLOW, stroke=None)
    c.poly([(cx - w * 0.36, cy + h * 0.33), (cx - w * 0.1, cy), (cx + w * 0.06, cy + h * 0.16), (cx + w * 0.16, cy + h * 0.06),
            (cx + w * 0.36, cy + h * 0.33)], P.LEAF, sw=SW * 0.6)


def hanging_lamp(c, cx, top, cord, w):
    c.line(cx, top, cx, top + cord, stroke=INK, sw=SW * 0.8)
    c.poly([(cx - w * 0.22, top + cord), (cx + w * 0.22, top + cord), (cx + w / 2, top + cord + w * 0.45),
            (cx - w / 2, top + cord + w * 0.45)], P.YELLOW, sw=SW)
    c.circle(cx, top + cord + w * 0.5, w * 0.1, P.BUTTER, sw=SW * 0.7)


def teddy(c, cx, bottom, h):
    fur = P.WOOD
    c.ellipse(cx, bottom - h * 0.28, h * 0.3, h * 0.28, fur, sw=SW)
    c.ellipse(cx, bottom - h * 0.26, h * 0.16, h * 0.15, P.WOOD_LIGHT, stroke=None)
    for sx in (-1, 1):
        c.circle(cx + sx * h * 0.22, bottom - h * 0.88, h * 0.1, fur, sw=SW)
    c.circle(cx, bottom - h * 0.7, h * 0.26, fur, sw=SW)
    c.ellipse(cx, bottom - h * 0.62, h * 0.11, h * 0.08, P.WOOD_LIGHT, stroke=None)
    c.circle(cx, bottom - h * 0.65, h * 0.035, INK, stroke=None)
    for sx in (-1, 1):
        c.circle(cx + sx * h * 0.1, bottom - h * 0.75, h * 0.03, INK, stroke=None)


def plant(c, cx, bottom, h):
    for dx, tilt in ((-0.18, -30), (0.0, 0), (0.18, 30)):
        with c.group(rotate=tilt, about=(cx, bottom - h * 0.4)):
            c.ellipse(cx, bottom - h * 0.72, h * 0.12, h * 0.3, P.LEAF, sw=SW)
    c.poly([(cx - h * 0.22, bottom - h * 0.42), (cx + h * 0.22, bottom - h * 0.42), (cx + h * 0.16, bottom),
            (cx - h * 0.16, bottom)], P.CORAL, sw=SW)


def hand(c, tip_x, tip_y, size, rotate=0.0):
    """The pointing hand with its fingertip at (tip_x, tip_y)."""
    s = size / 100
    with c.group(rotate=rotate, about=(tip_x, tip_y)):
        with c.group(translate=(tip_x - 44 * s, tip_y - 8 * s), scale=s):
            icons.hand(c)


def tick(c, x, y, r=26):
    cy = look.badge(c, x, y, r, look.MINT, 3)
    s = r * 1.3 / 100
    with c.group(translate=(x - 50 * s, cy - 50 * s), scale=s):
        icons.check(c)


def icon_badge(c, x, y, r, colours, icon, *args):
    cy = look.badge(c, x, y, r, colours, 3.5)
    s = r * 1.3 / 100
    with c.group(translate=(x - 50 * s, cy - 50 * s), scale=s):
        icon(c, *args)


def arrow(c, x0, y0, x1, y1, colour=P.PINK_DEEP, width=22):
    """A fat straight arrow from (x0, y0) to (x1, y1)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    length = math.hypot(x1 - x0, y1 - y0)
    head = width * 1.6
    with c.group(translate=(x0, y0), rotate=math.degrees(ang)):
        c.poly([(0, -width / 2), (length - head, -width / 2), (length - head, -width), (length, 0),
                (length - head, width), (length - head, width / 2), (0, width / 2)], colour, sw=3.5)


def card(c, x, y, w, h):
    c.rect(x + 4, y + 8, w, h, INK, rx=24, stroke=None, opacity=0.12)
    c.rect(x, y, w, h, P.WHITE, rx=24, sw=SW)


# --- the pages ------------------------------------------------------------------------------------

section("Tutorial pages (UI, 1400 x 720: \"imgTut1\" to \"imgTut3\")")


@sprite("ui/menu/tutorial1", W, H, UI,
        "tutorial page 1: tap an item in the menu and it appears in the room; it settles by itself on the "
        "floor, the wall or the ceiling")
def page1(c):
    page(c, 1)
    sx, sy, sw_, sh = 150, 76, 680, 560
    screen(c, sx, sy, sw_, sh)
    ceil, floor = room(c, sx, sy, sw_, sh)
    buttons = menu_strip(c, sx + 20, sy + 14, 300, [sofa_icon, group_icons.lamp, group_icons.picture, group_icons.teddy])
    frame(c, sx + 520, sy + 210, 90)
    # A tap on the first button: the sofa appears below it, half-way up, and falls to the floor.
    bx, by = buttons[0]
    c.rect(bx - 34, by - 31, 68, 62, None, rx=16, stroke=P.YELLOW, sw=6)
    appear = sy + sh * 0.36
    with c.group(opacity=0.4):
        sofa(c, bx + 20, appear + 44, 160)
    for dx, dy, r in ((10, -40, 16), (196, -30, 12), (200, 40, 10)):
        look.sparkle(c, bx + dx, appear + dy, r, P.YELLOW, 2.5)
    arrow(c, bx + 100, appear + 60, bx + 100, floor - 22, P.PEACH_DEEP, 18)
    sofa(c, bx + 20, floor + 62, 160)
    icons.tap_rings(c, bx, by, 40, 5)
    hand(c, bx + 6, by + 6, 150, rotate=-18)
    # Where things settle.
    x0 = 880
    rows = [(96, "floor"), (296, "wall"), (496, "ceiling")]
    for top, kind in rows:
        card(c, x0, top, 440, 170)
        if kind == "floor":
            c.rect(x0 + 14, top + 110, 412, 46, P.WOOD_LIGHT, rx=14, sw=3)
            with c.group(opacity=0.35):
                sofa(c, x0 + 50, top + 76, 90)
            arrow(c, x0 + 150, top + 60, x0 + 190, top + 100, P.PEACH_DEEP, 16)
            sofa(c, x0 + 210, top + 134, 90)
        elif kind == "wall":
            c.rect(x0 + 14, top + 14, 412, 142, WALL_COLOUR, rx=14, sw=3)
            look.stripes(c, x0 + 30, top + 16, 390, 104, 18, WALL_STRIPE)
            c.rect(x0 + 14, top + 120, 412, 36, P.WOOD_LIGHT, rx=14, stroke=None)
            c.rect(x0 + 14, top + 116, 412, 8, P.WHITE, stroke=P.GREY, sw=2)
            c.rect(x0 + 14, top + 14, 412, 142, None, rx=14, sw=3)
            with c.group(opacity=0.35):
                frame(c, x0 + 100, top + 118, 70)
            arrow(c, x0 + 150, top + 120, x0 + 190, top + 80, P.PEACH_DEEP, 16)
            frame(c, x0 + 250, top + 70, 70)
        else:
            c.rect(x0 + 14, top + 14, 412, 40, CEILING_COLOUR, rx=14, sw=3)
            c.rect(x0 + 14, top + 46, 412, 10, P.WHITE, stroke=P.LILAC, sw=2.5)
            with c.group(opacity=0.35):
                hanging_lamp(c, x0 + 100, top + 96, 0, 70)
            arrow(c, x0 + 150, top + 126, x0 + 190, top + 86, P.PEACH_DEEP, 16)
            hanging_lamp(c, x0 + 250, top + 56, 24, 70)
        tick(c, x0 + 390, top + 52)


def chaise(c, x, bottom, w):
    """A day bed, high at its left end, low at its right: turned round, it shows."""
    h = w * 0.5
    c.rect(x, bottom - h, w * 0.22, h * 0.88, P.MINT_DEEP, rx=w * 0.08, sw=SW)
    c.rect(x + w * 0.12, bottom - h * 0.5, w * 0.84, h * 0.34, P.MINT, rx=w * 0.07, sw=SW)
    c.rect(x + w * 0.84, bottom - h * 0.62, w * 0.16, h * 0.46, P.MINT_DEEP, rx=w * 0.06, sw=SW)
    c.circle(x + w * 0.3, bottom - h * 0.62, w * 0.07, P.PINK, sw=SW * 0.8)
    c.rect(x + w * 0.04, bottom - h * 0.18, w * 0.92, h * 0.1, P.WOOD_DARK, rx=4, sw=SW * 0.8)
    for lx in (x + w * 0.08, x + w * 0.86):
        c.rect(lx, bottom - h * 0.08, w * 0.06, h * 0.08, P.WOOD_DARK, sw=SW * 0.7)


def mirrored(c, cx):
    """Everything drawn inside is turned round about x = cx."""
    return c.group(scale=(-1, 1), about=(cx, 0))


# The four cards of page 2, left to right and top to bottom.
CARD_W, CARD_H = 580, 290
CARDS = [(150, 50), (770, 50), (150, 370), (770, 370)]


@sprite("ui/menu/tutorial2", W, H, UI,
        "tutorial page 2: drag an item onto the round bin to delete it; drag the room's wall or floor to look "
        "along the room; tap an item twice to turn it round; the undo button takes the last step back")
def page2(c):
    page(c, 2)
    (ax, ay), (bx0, by0), (cx0, cy0), (dx0, dy0) = CARDS
    # Deleting: the teddy goes into the bin at the left edge, halfway up.
    ceil, floor = room(c, ax, ay, CARD_W, CARD_H)
    bin_x, bin_y = ax + 70, ay + CARD_H / 2
    icon_badge(c, bin_x, bin_y, 46, look.CORAL, icons.bin_)
    for ddx, ddy, r in ((-46, -48, 10), (50, -50, 8), (54, 34, 7)):
        look.sparkle(c, bin_x + ddx, bin_y + ddy, r * 1.4, P.YELLOW, 2.5)
    plant(c, ax + 520, floor + 60, 90)
    with c.group(opacity=0.35):
        teddy(c, ax + 400, floor + 60, 90)
    look.trail(c, (ax + 390, floor - 60), (ax + 380, ay + 70), (ax + 250, ay + 60), (bin_x + 100, bin_y - 50), 6,
               22, P.WHITE, 3)
    teddy(c, bin_x + 30, bin_y - 10, 62)
    hand(c, bin_x + 44, bin_y - 34, 100, rotate=-40)

    # Panning: the room is wider than the screen; drag it sideways.
    rx0, ry0, rw, rh = bx0, by0 + 20, CARD_W, CARD_H - 40
    ceil, floor = room(c, rx0, ry0, rw, rh)
    sofa(c, rx0 + 30, floor + 50, 120)
    hanging_lamp(c, rx0 + 290, ceil, 24, 64)
    frame(c, rx0 + 290, ry0 + 130, 60)
    plant(c, rx0 + 500, floor + 50, 90)
    vx, vw = rx0 + 150, 280
    for x, w in ((rx0, vx - rx0), (vx + vw, rx0 + rw - vx - vw)):
        c.rect(x, ry0, w, rh, P.WHITE, stroke=None, opacity=0.55)
    c.rect(rx0, ry0, rw, rh, None, rx=28, sw=SW)
    c.rect(vx, ry0 - 18, vw, rh + 36, None, rx=30, stroke=INK, sw=10)
    look.pill(c, vx + vw / 2 - 30, ry0 - 32, 60, 14, look.GREY, 2.5)
    arrow(c, vx + 80, ry0 + 190, vx - 40, ry0 + 190, P.PEACH_DEEP, 16)
    arrow(c, vx + vw - 80, ry0 + 190, vx + vw + 40, ry0 + 190, P.PEACH_DEEP, 16)
    hand(c, vx + vw / 2, ry0 + 180, 110)

    # Turning round: two taps on the day bed, and it faces the other way.
    ceil, floor = room(c, cx0, cy0, CARD_W, CARD_H)
    chaise(c, cx0 + 40, floor + 50, 180)
    icons.tap_rings(c, cx0 + 150, floor - 10, 30, 4)
    hand(c, cx0 + 150, floor - 4, 100, rotate=-10)
    cy = look.badge(c, cx0 + 236, cy0 + 80, 30, look.PINK, 3)
    lettering.numeral(c, "2", cx0 + 236, cy, 40, P.WHITE, 2.5)
    arrow(c, cx0 + 260, floor - 20, cx0 + 330, floor - 20, P.PEACH_DEEP, 18)
    with mirrored(c, cx0 + 460):
        chaise(c, cx0 + 370, floor + 50, 180)
    tick(c, cx0 + CARD_W - 44, cy0 + 76)

    # Undo: the frame just moved goes back where it was; redo beside it brings it again.
    ceil, floor = room(c, dx0, dy0, CARD_W, CARD_H)
    with c.group(opacity=0.35):
        frame(c, dx0 + 120, dy0 + 150, 70)
    frame(c, dx0 + 330, dy0 + 150, 70)
    back_arc = Path().M(dx0 + 320, dy0 + 100).C(dx0 + 290, dy0 + 50, dx0 + 170, dy0 + 50, dx0 + 140, dy0 + 96)
    c.path(back_arc, None, stroke=P.PEACH_DEEP, sw=10)
    c.poly([(dx0 + 126, dy0 + 82), (dx0 + 158, dy0 + 92), (dx0 + 132, dy0 + 118)], P.PEACH_DEEP, sw=3)
    ux, uy = dx0 + 470, dy0 + 190
    icon_badge(c, ux, uy, 40, look.PEACH, icons.undo)
    icon_badge(c, ux + 70, uy - 110, 26, look.LILAC, icons.undo, True)
    icons.tap_rings(c, ux, uy, 48, 4)
    hand(c, ux + 8, uy + 14, 100, rotate=-15)


@sprite("ui/menu/tutorial3", W, H, UI,
        "tutorial page 3: the camera button takes a picture of the room (or, on the house screen, of the whole "
        "house); send it to someone, or save it in the picture gallery")
def page3(c):
    page(c, 3)
    sx, sy, sw_, sh = 140, 150, 420, 420
    screen(c, sx, sy, sw_, sh)
    ceil, floor = room(c, sx, sy, sw_, sh)
    sofa(c, sx + 40, floor + 50, 150)
    frame(c, sx + 290, sy + 170, 76)
    plant(c, sx + 340, floor + 50, 90)
    icon_badge(c, sx + sw_ - 58, sy + 56, 40, look.SKY, icons.camera)
    hand(c, sx + sw_ - 50, sy + 70, 120, rotate=-20)
    icons.tap_rings(c, sx + sw_ - 58, sy + 56, 52, 5)
    arrow(c, 600, 360, 700, 360)
    # The picture, as if just printed.
    with c.group(rotate=-6, about=(850, 360)):
        c.rect(728, 230, 250, 260, INK, rx=12, stroke=None, opacity=0.15)
        c.rect(720, 220, 250, 260, P.WHITE, rx=12, sw=SW)
        ceil, floor = room(c, 740, 240, 210, 180)
        sofa(c, 760, floor + 26, 90)
        frame(c, 890, 320, 44)
    for x, y, r in ((715, 215, 22), (985, 250, 16), (960, 480, 12)):
        look.sparkle(c, x, y, r, P.YELLOW, 3)
    # Send it, or keep it in the gallery.
    for cy, colours, icon, end in ((240, look.LILAC, icons.send, "friend"), (480, look.BUTTER, icons.save, "gallery")):
        arrow(c, 1010, 360 + (cy - 360) * 0.3, 1070, cy, P.PINK_DEEP, 16)
        icon_badge(c, 1130, cy, 52, colours, icon)
        arrow(c, 1190, cy, 1230, cy, P.GREY_DEEP, 12)
        if end == "friend":
            bubble = Path().M(1262, cy - 44).L(1340, cy - 44).C(1352, cy - 44, 1360, cy - 36, 1360, cy - 24).L(1360, cy + 14)
            bubble.C(1360, cy + 26, 1352, cy + 34, 1340, cy + 34).L(1290, cy + 34).L(1272, cy + 52).L(1274, cy + 34)
            bubble.C(1256, cy + 34, 1244, cy + 26, 1244, cy + 14).L(1244, cy - 24).C(1244, cy - 36, 1252, cy - 44, 1262, cy - 44).Z()
            c.path(bubble, P.WHITE, sw=SW)
            with c.group(translate=(1272, cy - 40), scale=0.6):
                icons.heart(c, P.PINK_DEEP)
        else:
            for i, (dx, rot) in enumerate(((-10, -10), (6, 6), (0, 0))):
                with c.group(rotate=rot, about=(1300 + dx, cy)):
                    c.rect(1254 + dx, cy - 40, 92, 76, P.WHITE, rx=8, sw=3.5)
                    if i == 2:
                        c.rect(1262 + dx, cy - 32, 76, 50, P.SKY, sw=3)
                        c.poly([(1262 + dx, cy + 18), (1290 + dx, cy - 10), (1310 + dx, cy + 6), (1322 + dx, cy - 4),
                                (1338 + dx, cy + 18)], P.LEAF, sw=2.5)
