"""Checks of the art generator: bounds and colliders, tile wrapping, the SVG gate, and that the committed
assets are what the generator writes."""

import filecmp
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
import palette as P  # noqa: E402
from coverings import T, clip, disc, rounded, wrap  # noqa: E402
from svg import Canvas, Look, Writer, bounds, vertical  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def area(points):
    return abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))) / 2


class BoundsTest(unittest.TestCase):
    def test_transforms_and_strokes_move_the_bounds(self):
        cases = [
            # (draw, expected bounds)
            (lambda c: c.rect(0, 0, 100, 20, P.PINK, sw=4), (-2, -2, 102, 22)),
            (lambda c: c.rect(0, 0, 100, 20, P.PINK, stroke=None), (0, 0, 100, 20)),
        ]

        def rotated(c):
            with c.group(translate=(10, 0), rotate=90):
                c.rect(0, 0, 100, 20, P.PINK, stroke=None)

        def scaled(c):
            with c.group(scale=0.5, about=(100, 0)):
                c.circle(100, 0, 40, P.PINK, sw=4)  # the stroke halves with the scale

        cases += [(rotated, (-10, 0, 10, 100)), (scaled, (79, -21, 121, 21))]
        for draw, expected in cases:
            c = Canvas()
            draw(c)
            for got, want in zip(bounds(c.root), expected):
                self.assertAlmostEqual(got, want, places=3)

    def test_collider_leaves_out_shadow_and_glow(self):
        c = Canvas()
        c.rect(-50, -100, 100, 100, P.PINK, stroke=None)
        c.ellipse(0, 0, 80, 20, P.SHADOW, stroke=None, deco=True)  # reaches 20 below and 30 to each side
        text, size, offset = generate.item_svg(c.root)
        self.assertEqual(size, [1.0, 1.0])
        # The sprite is centred on the whole picture (y from -100 to 20); the body's centre is 0.1 above it.
        self.assertAlmostEqual(offset[0], 0.0)
        self.assertAlmostEqual(offset[1], 0.1)
        self.assertIn('width="164"', text)

    def test_silhouette_uses_only_the_locked_colours(self):
        c = Canvas()
        c.rect(0, 0, 10, 10, vertical(P.PINK, P.ROSE))
        c.circle(5, 5, 3, P.SKY)
        c.circle(5, 5, 1, P.WHITE, deco=True)
        out = " ".join(Writer().draw(c.root, Look(silhouette=(P.LOCKED_FILL, P.LOCKED_EDGE))))
        for colour in (P.PINK, P.ROSE, P.SKY, P.WHITE, "url("):
            self.assertNotIn(colour, out)
        self.assertIn(P.LOCKED_FILL, out)


class TileTest(unittest.TestCase):
    def test_clip_keeps_what_lies_inside(self):
        square = [(150, 50), (250, 50), (250, 150), (150, 150)]
        inside = clip(square)
        self.assertAlmostEqual(area(inside), 50 * 100)
        self.assertTrue(all(0 <= x <= T and 0 <= y <= T for x, y in inside))

    def test_wrapped_motif_keeps_its_area(self):
        for shape in (disc(0, 0, 20), disc(195, 100, 12), rounded(150, 180, 100, 40, 5)):
            c = Canvas()
            wrap(c, shape, P.PINK)
            pieces = [s.outline_points for s in c.root.children]
            self.assertAlmostEqual(sum(area(p) for p in pieces), area(shape), places=6)


class OutputTest(unittest.TestCase):
    def test_svg_gate_refuses_what_the_rasteriser_cannot_draw(self):
        good = '<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2" viewBox="0 0 2 2"><rect/></svg>'
        generate.check_svg("good.svg", good)
        for bad in ('<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect/></svg>',
                    good.replace("<rect/>", "<text>hi</text>"),
                    good.replace("<rect/>", '<use href="#a"/>')):
            with self.assertRaises(SystemExit):
                generate.check_svg("bad.svg", bad)

    def test_committed_assets_are_the_generated_ones(self):
        with tempfile.TemporaryDirectory() as tmp:
            generate.generate(os.path.join(tmp, "resources"))
            stale = []
            for folder, _, files in os.walk(os.path.join(tmp, "resources")):
                for name in files:
                    made = os.path.join(folder, name)
                    committed = os.path.join(ASSETS, os.path.relpath(made, tmp))
                    if not os.path.exists(committed) or not filecmp.cmp(made, committed, shallow=False):
                        stale.append(os.path.relpath(made, tmp))
            self.assertEqual(stale, [], "run tools/art/generate.py and commit its output")


if __name__ == "__main__":
    unittest.main()
