#!/usr/bin/env python3
"""Writes the screens' art: splash, menus, room selection, loading, the room's background pieces, the
item menu's icons, the panels and the tutorial pages, and the list of them, ART.md.

    tools/art/screens/make_screens.py [--assets DIR]   (default: the repo's assets folder)

Every picture is checked against what the engine's rasteriser draws before it is written.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # the art tools' shared palette and SVG writer
sys.path.insert(0, HERE)

import art_list  # noqa: E402
import backgrounds  # noqa: E402,F401  (each module registers its sprites)
import panels  # noqa: E402,F401
import tutorial  # noqa: E402,F401
import widgets  # noqa: E402,F401
from sprites import SPRITES, check  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "..", "assets"))
    args = parser.parse_args()
    resources = os.path.join(os.path.abspath(args.assets), "resources")
    for s in SPRITES:
        text = s.svg()
        check(s.path, text)
        target = os.path.join(resources, s.path + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as f:
            f.write(text)
    with open(os.path.join(resources, "ART.md"), "w") as f:
        f.write(art_list.markdown(SPRITES))
    print("wrote %d sprites and ART.md under %s" % (len(SPRITES), resources))


if __name__ == "__main__":
    main()
