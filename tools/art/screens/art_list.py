"""ART.md: every screen file with its use, size and space, and the layout the pictures are drawn for."""

import backgrounds as B

HEADER = """# Screen art, sounds, font and text

The screens' pictures are written by `tools/art/screens/make_screens.py` (edit the drawings there and run
it again; this list is written with them); the sounds by `tools/make-sounds`. Room items, item buttons,
coverings and the reward dolls are made by `tools/art/generate.py` and are not listed here.

Resource paths leave out the extension, as the game names them (`ui/menu/btn_play` is
`ui/menu/btn_play.svg`).

## Spaces

- **world**: 100 user units = 1 world unit, pivot at the picture's centre. The fitted camera shows
  13.22 units across on every screen and from 5.95 (20:9) to 9.92 (4:3) units up.
- **ui**: 1 user unit = 1 reference pixel of the 1920 x 1080 canvas.

Full-screen backgrounds are 14 x 10.5 world units, centred on the camera: what matters sits in the
middle band 5.9 units high that every screen shows; above and below is more sky and garden.

## Layout the pictures are drawn for

Main menu (world, camera at the origin): `ui/common/title` at (0, 1.8) scaled 0.8; `btn_play` at
(0, -0.75); `btn_tutorial` (-2.7, -0.95), `btn_settings` (-4.7, -0.95), `btn_like` (2.7, -0.95),
`btn_store` (4.7, -0.95). The privacy and exit badges go in the screen's corners (ui).

Room selection (world, camera at the origin): the background's house has four windows; put each room
button's frame on its window centre and the room's thumbnail (or `ui/select/room_empty`) behind the frame
at 2.56 x 1.28 units on the same centre:

| Room | Button | Centre |
|---|---|---|
{rooms}

Room (world, the view pans sideways about x = 0):

| Piece | Centre | Spans (y) | Drawn |
|---|---|---|---|
| `room/wall_base` ("wallEdit") | (0, 0) | -2.1 to 2.1 | at the back |
| `room/floor_base` ("floorEdit") | (0, -3.725) | -5.45 to -2.0 | in front of the wall |
| `room/skirting` | (0, -1.875) | -2.0 to -1.75 | in front of wall and floor |
| `room/ceiling_band` | (0, 3.6) | 1.9 to 5.3 | in front of the wall |
| `room/side_wall_left` | (-7.6, -0.05) | -5.4 to 5.3 | in front of all of them |
| `room/side_wall_right` | (7.6, -0.05) | -5.4 to 5.3 | in front of all of them |

So the front wall shows from the floor line at y -2.0 to the ceiling moulding at 1.9. Collision areas
that match the pictures: floor from y -2.6 to -2.0, front wall from -2.0 to 1.9, ceiling band from
1.9 to 2.3 (below the item menu on a 20:9 screen), side limits over the side walls from |x| 6.8 outwards.

## Files
"""

STATIC = """
### Sounds (`tools/make-sounds`; OGG Vorbis, mono, 22050 Hz)

| Resource | Use | Length |
|---|---|---|
| `sounds/music_loop` | `Loop01`: the background music, a music-box tune over soft pads; loops seamlessly, play it looping | 38.4 s |
| `sounds/click` | `BtnClick`: every button | 0.07 s |
| `sounds/delete` | `Delete`: an item dropped on the delete zone | 0.38 s |
| `sounds/camera` | `CameraClick`: a room or house picture is taken | 0.15 s |

Peaks are at -3 to -6 dBFS; set the sources' volumes in the scene (music about 0.6 of the effects).

### Fonts (SIL Open Font License 1.1, see `fonts/OFL.txt`)

| Resource | Use |
|---|---|
| `fonts/quicksand_bold` | titles, buttons, messages: round and friendly, reads well small |
| `fonts/quicksand_medium` | longer text: the privacy policy, the alert and message bodies |

### Text

| Resource | Use |
|---|---|
| `privacy_policy` (`privacy_policy.xml`) | the privacy panel's text: link, body and e-mail address in the layout of a string resource file; a translation goes beside it as `privacy_policy_<code>.xml` (`privacy_policy_de.xml`) |
| `lang/<code>` (`lang/en.json`, ...) | the texts the screens draw in one language: `{"name": ..., "texts": {key: text}}`; scenes name them by `"textKey"`, and "{name}" in a text is filled in by the game |
"""


def markdown(sprites):
    rooms = "\n".join("| %d | \"btnRoom%d\": `ui/select/room_frame%d` | (%s, %s) |" % (n, n, n, x, y)
                      for n, (x, y) in B.ROOMS.items())
    out = [HEADER.replace("{rooms}", rooms)]
    current = None
    for s in sprites:
        if s.section != current:
            current = s.section
            out.append("\n### %s\n\n| Resource | Size | Space | Use |\n|---|---|---|---|" % current)
        size = ("%g x %g units" % (s.width / 100, s.height / 100) if s.space == "world"
                else "%d x %d px" % (s.width, s.height))
        out.append("| `%s` | %s | %s | %s |" % (s.path, size, s.space, s.use))
    out.append(STATIC)
    return "\n".join(out) + "\n"
