"""The game's title and numerals drawn as shapes from the bundled font's outlines: bubbly letters in
turn-about pastels with a plum outline and a raised shadow."""

import os

import palette as P
from glyphs import Font, outline
from look import INK, vertical

FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "resources", "fonts",
                    "quicksand_bold.ttf")
COLOURS = [(P.PINK, P.PINK_DEEP), (P.PEACH, P.PEACH_DEEP), (P.BUTTER, P.YELLOW), (P.MINT, P.MINT_DEEP),
           (P.SKY, P.SKY_DEEP), (P.LILAC, P.LILAC_DEEP)]

_font = []


def font():
    if not _font:
        _font.append(Font(FONT))
    return _font[0]


def width(text, size, spacing=0.03):
    f = font()
    return sum(outline(f, ch, size, 0, 0)[1] + spacing * size for ch in text) - spacing * size


def letters(c, text, cx, baseline, size, outline_w, spacing=0.03, tilt=4.0, lift=0.07):
    """Draws text centred on cx with its baseline at `baseline`; each letter tilts and bobs a little."""
    f = font()
    x = cx - width(text, size, spacing) / 2
    placed = []
    for i, ch in enumerate(text):
        path, adv = outline(f, ch, size, x, baseline)
        if ch != " ":
            placed.append((path, x + adv / 2, i))
        x += adv + spacing * size
    for layer in range(3):
        n = 0
        for path, mid, i in placed:
            angle = tilt * (1 if i % 2 else -1)
            bob = size * 0.025 * (1 if i % 2 else -1)
            with c.group(translate=(0, bob), rotate=angle, about=(mid, baseline - size * 0.35)):
                if layer == 0:
                    with c.group(translate=(0, size * lift)):
                        c.path(path, INK, stroke=INK, sw=outline_w * 2)
                elif layer == 1:
                    c.path(path, INK, stroke=INK, sw=outline_w * 2)
                else:
                    light, deep = COLOURS[n % len(COLOURS)]
                    c.path(path, vertical(light, deep), stroke=None)
            n += 1


def numeral(c, text, cx, cy, size, fill, outline_w):
    """Digits centred on (cx, cy), flat, with an outline."""
    f = font()
    x = cx - width(text, size, 0.0) / 2
    baseline = cy + size * 0.35
    for ch in text:
        path, adv = outline(f, ch, size, x, baseline)
        c.path(path, fill, stroke=INK, sw=outline_w)
        x += adv
