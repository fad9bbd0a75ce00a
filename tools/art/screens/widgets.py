"""Buttons and icons of every screen: round jelly badges with a sticker icon."""

import group_icons
import icons
import look
import palette as P
from sprites import UI, WORLD, section, sprite


def badge_icon(c, size, colours, icon, sw, pressed=False, icon_scale=1.0, *args):
    """A badge filling a size x size canvas with the icon on its face."""
    r = size * 0.43
    cy = look.badge(c, size / 2, size * 0.46, r, colours, sw, pressed)
    s = r * 1.3 / 100 * icon_scale
    with c.group(translate=(size / 2 - 50 * s, cy - 50 * s), scale=s):
        icon(c, *args)


def _register_badge(path, size, space, use, colours, icon, sw, icon_scale=1.0, *args):
    @sprite(path, size, size, space, use)
    def draw(c):
        badge_icon(c, size, colours, icon, sw, False, icon_scale, *args)


def _register_pressed(path, size, use, colours, icon, sw, icon_scale=1.0, *args):
    for pressed in (False, True):
        @sprite(path + ("_pressed" if pressed else ""), size, size, WORLD,
                use + (" (pressed look, shown while held)" if pressed else ""))
        def draw(c, pressed=pressed):
            badge_icon(c, size, colours, icon, sw, pressed, icon_scale, *args)


section("Common buttons (UI)")
_register_badge("ui/common/back", 160, UI, "back: leave the room (\"btnBack\" in \"igra\") or the room selection "
                "(\"btnBack\" in \"room_select\")", look.PEACH, icons.back, 6)
_register_badge("ui/common/close", 120, UI, "close a panel: share panel \"btnShareClose\", settings "
                "\"btnSettingsClose\", tutorial \"btnTutorialClose\", privacy \"btnPrivacyClose\"; sits on the "
                "panel's top right corner", look.CORAL, icons.close, 5)
_register_badge("ui/common/ok", 160, UI, "OK: message panel \"btnInfoOK\", alert \"btnAlertOK\", daily reward "
                "\"btnCollect\"", look.MINT, icons.check, 6)
_register_badge("ui/common/yes", 160, UI, "reset question: yes, reset the house (\"btnResetYes\")", look.MINT,
                icons.check, 6)
_register_badge("ui/common/no", 160, UI, "reset question: no, keep the house (\"btnResetNo\")", look.CORAL,
                icons.close, 6)
_register_badge("ui/common/camera", 160, UI, "take a picture: room \"btnShare\", whole house \"btnShareHouse\"",
                look.SKY, icons.camera, 6)
_register_badge("ui/common/send", 160, UI, "share panel: send the picture (\"btnSend\")", look.LILAC, icons.send, 6)
_register_badge("ui/common/save", 160, UI, "share panel: save the picture to the gallery (\"btnSave\")",
                look.BUTTER, icons.save, 6)
_register_badge("ui/common/gate_key", 146, UI, "grown-up's check: one key of the keypad (\"btnGateKey0\" to "
                "\"btnGateKey9\"); its digit is the text \"txtGateKey0\" to \"txtGateKey9\" on the face",
                look.BUTTER, lambda c: None, 6)
_register_badge("ui/common/gate_erase", 146, UI, "grown-up's check: take back the last digit typed "
                "(\"btnGateKeyErase\")", look.PEACH, icons.back, 6)
_register_badge("ui/common/reset", 160, UI, "room selection: empty the whole house (\"btnReset\"), opens the reset "
                "question", look.PEACH, icons.reset, 6)

section("Room screen widgets (UI)")
_register_badge("ui/room/arrow_left", 100, UI, "item menu: scroll the strip a page left (\"btnScrollLeft\"); "
                "100 px wide like the arrow slot of the strip", look.BUTTER, icons.arrow, 4.5, 1.0, True)
_register_badge("ui/room/arrow_right", 100, UI, "item menu: scroll the strip a page right (\"btnScrollRight\")",
                look.BUTTER, icons.arrow, 4.5)
_register_badge("ui/room/undo", 160, UI, "undo the last action in the room (\"btnUndo\", beside the back button)",
                look.MINT, icons.undo, 6)
_register_badge("ui/room/redo", 160, UI, "redo the action undone last (\"btnRedo\", beside \"btnUndo\")",
                look.MINT, icons.undo, 6, 1.0, True)
_register_badge("ui/room/groups", 100, UI, "item menu: back to the group menu (\"btnGroups\")", look.LILAC,
                icons.grid, 4.5)

GROUP_NAMES = {1: "dolls", 2: "beds and large furniture", 3: "furniture and lamps", 4: "kitchen and bathroom",
               5: "decorations", 6: "toys and plants", 7: "wall coverings", 8: "floor coverings"}
GROUP_COLOURS = {1: look.PINK, 2: look.LILAC, 3: look.BUTTER, 4: look.SKY, 5: look.PEACH, 6: look.MINT,
                 7: look.PINK, 8: look.WOOD}


def _pale(colours):
    face, rim, light = colours
    return (light, face, P.WHITE)


for _g, _draw in group_icons.ICONS.items():
    _register_badge("ui/room/group%d" % _g, 120, UI, "group menu: open group %d, %s (\"btnGroup%d\")"
                    % (_g, GROUP_NAMES[_g], _g), _pale(GROUP_COLOURS[_g]), _draw, 5, 1.05)

section("Main menu buttons (world: sprite buttons with pressed looks)")
_register_pressed("ui/menu/btn_play", 320, "play: go to the room selection (\"btnPlay\"); 3.2 units across",
                  look.MINT, icons.play, 8, 1.1)
_register_pressed("ui/menu/btn_settings", 180, "settings panel (\"btnSettings\")", look.LILAC, icons.gear, 5)
_register_pressed("ui/menu/btn_tutorial", 180, "how to play, the three tutorial pages (\"btnTutorial\")",
                  look.SKY, icons.question, 5)
_register_pressed("ui/menu/btn_like", 180, "like us: the social-network page (\"btnLike\")", look.PINK,
                  icons.heart, 5)
_register_pressed("ui/menu/btn_store", 180, "more games: the store page (\"btnMoreGames\")", look.BUTTER,
                  icons.bag, 5, 1.0, P.PINK_DEEP)

section("Main menu widgets (UI)")
_register_badge("ui/menu/sound_on", 180, UI, "settings: effects toggle \"btnSound\", icon \"imgSFX\" while effects "
                "are on (imgON)", look.MINT, icons.speaker, 6)
_register_badge("ui/menu/sound_off", 180, UI, "settings: effects icon while off (imgOFF)", look.GREY, icons.speaker,
                6, 1.0, False)
_register_badge("ui/menu/music_on", 180, UI, "settings: music toggle \"btnMusic\", icon \"imgMusic\" while music is "
                "on (imgON_music)", look.SKY, icons.note, 6)


def _off(icon):
    def draw(c):
        with c.group(opacity=0.75):
            icon(c)
        icons.slash(c)
    return draw


_register_badge("ui/menu/music_off", 180, UI, "settings: music icon while off (imgOFF_music)", look.GREY,
                _off(icons.note), 6)
_register_badge("ui/menu/alerts_on", 180, UI, "settings: alerts toggle \"btnAlerts\", icon \"imgAlerts\" while "
                "alerts are on (imgON_alert)", look.BUTTER, icons.bell, 6)
_register_badge("ui/menu/alerts_off", 180, UI, "settings: alerts icon while off (imgOFF_alert)", look.GREY,
                _off(icons.bell), 6)
_register_badge("ui/menu/privacy", 120, UI, "open the privacy panel (\"btnPrivacy\")", look.MINT, icons.shield, 5,
                1.0, P.MINT_DEEP)
_register_badge("ui/menu/exit", 120, UI, "exit request (\"btnExit\")", look.CORAL, icons.door, 5)
_register_badge("ui/menu/tutorial_next", 160, UI, "tutorial: next page (\"btnTutorialNext\"); the last page's "
                "next closes the tutorial", look.MINT, icons.arrow, 6)
