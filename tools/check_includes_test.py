#!/usr/bin/env python3
"""check-includes on small planted trees: each kind of include against the README's orders fails the check
with a line naming the file, and the same tree without it passes."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check-includes"
README = """## Layout

- The engine layer, in folders lowest first: `math`, `scene`, `ui`. A folder includes the folders before it.
- The game, in folders lowest first: `src/services`, `src/room`. A folder includes the ones before it.
"""
# A tree whose every include runs along both orders.
CLEAN = {
    "src/game.hpp": "",
    "src/registry.cpp": '#include "game.hpp"\n#include "room/room.hpp"\n#include "platform/parts.hpp"\n',
    "src/platform/parts.hpp": '#include "platform/ui/button.hpp"\n',
    "src/platform/math/vec.hpp": "#include <vector>\n",
    "src/platform/scene/world.hpp": '#include "platform/math/vec.hpp"\n#include "nanosvg.h"\n',
    "src/platform/ui/button.hpp": '#include "platform/scene/world.hpp"\n#include "platform/ui/widget.hpp"\n',
    "src/platform/ui/widget.hpp": "",
    "src/services/bridge.hpp": '#include "platform/scene/world.hpp"\n',
    "src/room/room.hpp": '#include "services/bridge.hpp"\n#include "platform/ui/button.hpp"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        Path(root, "README.md").write_text(README)
        for name, text in files.items():
            Path(root, name).parent.mkdir(parents=True, exist_ok=True)
            Path(root, name).write_text(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludes(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("platform/math -> platform/scene -> platform/ui -> services -> room", out)

    def test_each_include_against_the_orders_fails(self):
        cases = [  # file, what it includes, what the report must say
            ("src/platform/scene/loader.cpp", "platform/ui/widget.hpp",
             "src/platform/scene/loader.cpp: platform/scene/ includes platform/ui/, which comes after it"),
            ("src/platform/math/fast.cpp", "platform/parts.hpp",
             "src/platform/math/fast.cpp: includes a file at the top of src/platform/"),
            ("src/platform/audio/mix.cpp", "platform/math/vec.hpp",
             "src/platform/audio/mix.cpp: platform/audio/ is not in the README's order of the engine layer"),
            ("src/platform/ui/screen.cpp", "services/bridge.hpp",
             "src/platform/ui/screen.cpp: the engine layer includes services/"),
            ("src/platform/parts.cpp", "room/room.hpp",
             "src/platform/parts.cpp: the engine layer includes room/"),
            ("src/services/save.cpp", "room/room.hpp",
             "src/services/save.cpp: services/ includes room/, which comes after it"),
            ("src/room/start.cpp", "game.hpp", "src/room/start.cpp: includes a file at the top of src/"),
        ]
        for name, target, report in cases:
            with self.subTest(name=name, target=target):
                code, out = run({**CLEAN, name: f'#include "{target}"\n'})
                self.assertEqual(code, 1, out)
                self.assertIn(report, out)

    def test_circle_between_engine_folders_is_named(self):
        code, out = run({**CLEAN, "src/platform/math/vec.cpp": '#include "platform/scene/world.hpp"\n'})
        self.assertEqual(code, 1, out)
        self.assertIn("circle: platform/scene -> platform/math -> platform/scene", out)


if __name__ == "__main__":
    unittest.main()
