"""Checks of the screen art generator: the SVG gate, the font outlines the lettering is cut from, and
that the committed screen art is what the generator writes."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import art_list  # noqa: E402
import backgrounds  # noqa: E402,F401  (each module registers its sprites)
import lettering  # noqa: E402
import panels  # noqa: E402,F401
import tutorial  # noqa: E402,F401
import widgets  # noqa: E402,F401
from glyphs import outline  # noqa: E402
from look import vertical  # noqa: E402
from sprites import SPRITES, check  # noqa: E402
from svg import Canvas, Writer, document  # noqa: E402

RESOURCES = os.path.join(HERE, "..", "..", "..", "assets", "resources")
ROOT = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">%s</svg>'


class GateTest(unittest.TestCase):
    def test_refuses_what_the_engine_does_not_draw(self):
        refused = [
            ('<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>', "viewBox"),
            (ROOT % '<text x="0" y="5">Hi</text>', "<text>"),
            (ROOT % '<rect width="5" height="5" style="fill:red" class="a"/>', "class"),
            (ROOT % '<use href="#a"/>', "<use>"),
            (ROOT % '<defs><linearGradient id="a" x1="0" y1="0" x2="0" y2="1"/></defs>', "without %"),
        ]
        for text, reason in refused:
            with self.subTest(reason=reason), self.assertRaisesRegex(SystemExit, reason):
                check("test", text)

    def test_accepts_box_gradients_in_percent_and_user_space_gradients(self):
        c = Canvas()
        c.rect(0, 0, 10, 10, vertical("#ffffff", "#000000"))
        writer = Writer()
        check("box", document(10, 10, writer, writer.draw(c.root)))
        check("user", ROOT % '<defs><linearGradient id="a" x1="0" y1="0" x2="0" y2="10" '
                             'gradientUnits="userSpaceOnUse"/></defs>')


class LetteringTest(unittest.TestCase):
    def test_letters_keep_their_holes(self):
        # A hole winds against its outline, so the rasteriser's non-zero rule leaves it open.
        font = lettering.font()
        for char, holes in (("l", 0), ("o", 1), ("D", 1), ("e", 1), ("8", 2)):
            with self.subTest(char=char):
                areas = [sum(x0 * y1 - x1 * y0 for (x0, y0, _), (x1, y1, _) in zip(c, c[1:] + c[:1])) / 2
                         for c in font.contours(char)]
                self.assertEqual(len(areas), holes + 1)
                outer = max(areas, key=abs)
                self.assertTrue(all((a > 0) != (outer > 0) for a in areas if a is not outer))
                self.assertGreater(outline(font, char, 100, 0, 100)[1], 0)

    def test_width_grows_with_text_and_size(self):
        self.assertGreater(lettering.width("Doll House", 100), lettering.width("Doll", 100))
        self.assertAlmostEqual(lettering.width("Doll", 200), 2 * lettering.width("Doll", 100), places=3)


class CommittedArtTest(unittest.TestCase):
    def test_committed_files_are_what_the_generator_writes(self):
        stale = []
        for s in SPRITES:
            path = os.path.join(RESOURCES, s.path + ".svg")
            if not os.path.exists(path):
                stale.append(s.path + " (missing)")
                continue
            with open(path) as f:
                if f.read() != s.svg():
                    stale.append(s.path)
        with open(os.path.join(RESOURCES, "ART.md")) as f:
            if f.read() != art_list.markdown(SPRITES):
                stale.append("ART.md")
        self.assertEqual(stale, [], "run tools/art/screens/make_screens.py and commit its output")


if __name__ == "__main__":
    unittest.main()
