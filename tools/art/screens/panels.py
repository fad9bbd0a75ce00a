"""Panel backgrounds (UI): a cream card under a coloured awning header that carries the panel's title
text, with a round emblem on the header's left so each panel reads at a glance."""

import icons
import lettering
import look
import palette as P
from look import INK
from sprites import UI, section, sprite
from svg import Path

SW = 6
HEADER = 130
EMBLEM_R = 70


def emblem(c, x, y, colours, icon, *args):
    """A badge that sits over the header's left end."""
    cy = look.badge(c, x, y, EMBLEM_R, colours, SW)
    s = EMBLEM_R * 1.3 / 100
    with c.group(translate=(x - 50 * s, cy - 50 * s), scale=s):
        icon(c, *args)


def bang(c):
    """An exclamation mark."""
    c.rect(41, 18, 18, 46, icons.LIGHT, rx=9, sw=icons.SW)
    c.circle(50, 78, 9, icons.LIGHT, sw=icons.SW)


def star_icon(c):
    look.star(c, 50, 52, 36, icons.LIGHT, icons.SW, inner=0.5)


def gift(c):
    c.rect(20, 44, 60, 42, icons.LIGHT, rx=6, sw=icons.SW)
    c.rect(14, 32, 72, 16, icons.LIGHT, rx=6, sw=icons.SW)
    c.rect(44, 32, 12, 54, P.PINK_DEEP, sw=icons.SW)
    for sx in (-1, 1):
        loop = Path().M(50, 32).C(50 + sx * 6, 14, 50 + sx * 30, 12, 50 + sx * 24, 28).C(50 + sx * 20, 32, 50 + sx * 8,
                                                                                       32, 50, 32).Z()
        c.path(loop, P.PINK_DEEP, sw=icons.SW)


def book(c):
    """Two open pages."""
    for sx in (-1, 1):
        page = Path().M(50, 30).C(50 + sx * 12, 22, 50 + sx * 26, 22, 50 + sx * 34, 26).L(50 + sx * 34, 76)
        page.C(50 + sx * 26, 72, 50 + sx * 12, 72, 50, 80).Z()
        c.path(page, icons.LIGHT, sw=icons.SW)
        for y in (38, 48, 58):
            c.line(50 + sx * 10, y, 50 + sx * 26, y - 2, stroke=P.GREY_DEEP, sw=3)


def _panel(path, w, h, colours, icon, use, *args):
    @sprite(path, w, h, UI, use)
    def draw(c):
        look.panel(c, 6, EMBLEM_R * 0.6, w - 20, h - EMBLEM_R * 0.6 - 22, colours, SW, header_h=HEADER)
        emblem(c, EMBLEM_R + 6, EMBLEM_R + 4, colours, icon, *args)


section("Panels (UI)")
_panel("ui/menu/panel_settings", 1000, 660, look.LILAC, icons.gear,
       "\"MenuSettings\": the settings panel; the three toggles (180 px) go in a row across the body, the close "
       "button on the top right corner", P.LILAC_DEEP)
_panel("ui/common/panel_share", 1300, 960, look.SKY, icons.camera,
       "\"MenuShare\" in \"igra\" and \"room_select\": the picture \"capturedImage\" fills the body, send and "
       "save sit under it, close on the top right corner")
_panel("ui/room/panel_alert", 900, 580, look.CORAL, bang,
       "\"Alert\": the item could not be placed (the room is full); text in the body, \"btnAlertOK\" at the "
       "bottom")
_panel("ui/common/panel_message", 900, 580, look.MINT, star_icon,
       "\"MenuInfo\": the message panel with \"txtInfo\" in the body and \"btnInfoOK\" at the bottom")
_panel("ui/select/panel_reset", 960, 620, look.PEACH, icons.reset,
       "\"MenuResetConfirm\": the question whether to empty the whole house, \"btnResetYes\" and "
       "\"btnResetNo\" side by side at the bottom")
_panel("ui/menu/panel_privacy", 1500, 980, look.MINT, icons.shield,
       "the privacy panel: the policy text fills the body, the link \"txtPrivacyLink\" and the address "
       "\"txtPrivacyEmail\" under it, \"btnPrivacyClose\" on the top right corner", P.MINT_DEEP)
# The grown-up's check: the typed digits show on a white field right of the question.
GATE_W, GATE_H = 1560, 720
GATE_FIELD = (GATE_W / 2 + 460, GATE_H / 2 - 75, 300, 130)  # centre and size, as "txtGateEntry" sits


@sprite("ui/common/panel_gate", GATE_W, GATE_H, UI,
        "\"MenuParentalGate\" (the grown-up's check, every scene that opens something outside the game): the "
        "title on the header, the question \"txtGateQuestion\" on the left of the body, the typed digits "
        "\"txtGateEntry\" on the field to its right with \"btnGateKeyErase\" beside it, the keys "
        "\"btnGateKey1\" to \"btnGateKey0\" (`ui/common/gate_key`) in two rows of five under them, "
        "\"btnGateClose\" on the top right corner")
def panel_gate(c):
    look.panel(c, 6, EMBLEM_R * 0.6, GATE_W - 20, GATE_H - EMBLEM_R * 0.6 - 22, look.PEACH, SW, header_h=HEADER)
    emblem(c, EMBLEM_R + 6, EMBLEM_R + 4, look.PEACH, icons.lock)
    cx, cy, w, h = GATE_FIELD
    c.rect(cx - w / 2, cy - h / 2, w, h, P.IVORY, rx=26, stroke=P.PEACH_DEEP, sw=SW * 0.8)


_panel("ui/menu/panel_tutorial", 1560, 1000, look.SKY, book,
       "\"MenuTutorial\": the tutorial panel; the pages \"imgTut1\" to \"imgTut3\" (1400 x 720) fill the body, "
       "\"btnTutorialNext\" on the bottom right corner, \"btnTutorialClose\" on the top right")

# The reward panel: six slots for the series' dolls, each with its day number.
REWARD_W, REWARD_H = 1600, 900
SLOT_W, SLOT_H, SLOT_GAP = 210, 290, 24
SLOT_TOP = 250


def slot_centres():
    x0 = (REWARD_W - (6 * SLOT_W + 5 * SLOT_GAP)) / 2
    return [(x0 + i * (SLOT_W + SLOT_GAP) + SLOT_W / 2, SLOT_TOP + SLOT_H / 2) for i in range(6)]


@sprite("ui/menu/panel_reward", REWARD_W, REWARD_H, UI,
        "\"MenuDailyRewards\": the daily reward panel; six slots of 210 x 290 px for the dolls of days 1 to 6 "
        "(slot centres at x 220, 454, 688, 922, 1156, 1390 and y 395; the doll pictures are 200 x 260: "
        "\"imgNewDoll2\" to \"imgNewDoll6\" in slots 2 to 6), \"btnCollect\" at the bottom centre")
def reward(c):
    look.panel(c, 6, EMBLEM_R * 0.6, REWARD_W - 20, REWARD_H - EMBLEM_R * 0.6 - 22, look.BUTTER, SW,
               header_h=HEADER)
    emblem(c, EMBLEM_R + 6, EMBLEM_R + 4, look.BUTTER, gift)
    for i, (cx, cy) in enumerate(slot_centres()):
        x, y = cx - SLOT_W / 2, cy - SLOT_H / 2
        c.rect(x + 4, y + 8, SLOT_W, SLOT_H, INK, rx=28, stroke=None, opacity=0.12)
        c.rect(x, y, SLOT_W, SLOT_H, look.vertical(P.PINK_LIGHT, P.LILAC), rx=28, sw=4)
        c.ellipse(cx, y + SLOT_H - 34, SLOT_W * 0.36, 12, P.LILAC_DEEP, stroke=None, opacity=0.35)
        c.circle(cx, y + SLOT_H + 8, 30, P.WHITE, sw=4)
        lettering.numeral(c, str(i + 1), cx, y + SLOT_H + 8, 40, P.YELLOW, 3)
    for x, y, r in ((150, 620, 16), (1450, 640, 18), (320, 700, 10), (1290, 720, 12)):
        look.sparkle(c, x, y, r * 1.5, P.YELLOW, 3)
