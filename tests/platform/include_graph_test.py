#!/usr/bin/env python3
"""scripts/include-graph --check: the engine's folders include only the ones below them, scene/
includes nothing of sdk/, and files of one folder include each other in a loop only within a
group the script lists as one piece of work; and the tree as it stands passes (CTest runs this
file)."""
import contextlib
import importlib.machinery
import io
import os
import pathlib
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, 'scripts', 'include-graph')
loader = importlib.machinery.SourceFileLoader('include_graph', SCRIPT)
graph = types.ModuleType(loader.name)
graph.__file__ = SCRIPT
loader.exec_module(graph)


def check(files, together=None):
    """Runs the check over a tree of `files` ({path below src/: [included paths]}); returns its exit
    status and what it printed."""
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / 'src'
        for path, included in files.items():
            file = src / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(''.join(f'#include "{name}"\n' for name in included) + '#include <vector>\n')
        saved = graph.SRC, graph.TOGETHER
        graph.SRC = src.resolve()
        graph.TOGETHER = together if together is not None else {}
        err = io.StringIO()
        try:
            with contextlib.redirect_stderr(err):
                status = graph.main(['--check'])
        finally:
            graph.SRC, graph.TOGETHER = saved
        return status, err.getvalue()


# A small engine in layers: objects at the bottom, components on it, the World on top.
LAYERED = {
    'platform/objects/game_object.hpp': [],
    'platform/objects/game_object.cpp': ['platform/objects/game_object.hpp'],
    'platform/components/image.hpp': ['platform/objects/game_object.hpp'],
    'platform/scene/world.hpp': ['platform/objects/game_object.hpp'],
    'platform/scene/world.cpp': ['platform/scene/world.hpp', 'platform/components/image.hpp'],
    'platform/sdk/ads.cpp': ['platform/scene/world.hpp'],
    'menus/Pause.hpp': ['platform/scene/world.hpp'],
    'menus/Exit.hpp': [],
    'menus/Pause.cpp': ['menus/Pause.hpp', 'menus/Exit.hpp'],
}


class ChecksTheLayers(unittest.TestCase):
    def test_what_passes_and_what_fails(self):
        exit_includes_pause = {'menus/Exit.cpp': ['menus/Exit.hpp', 'menus/Pause.hpp']}
        pair = {('menus/Exit', 'menus/Pause'): 'why'}
        cases = [
            ('layers that point down', {}, None, 0, ''),
            ('a source of a lower folder includes a higher one',
             {'platform/objects/game_object.cpp': ['platform/objects/game_object.hpp', 'platform/scene/world.hpp']},
             None, 1, "loop between the engine's folders: components, objects, scene"),
            ('a loop through three folders',
             {'platform/objects/game_object.cpp': ['platform/objects/game_object.hpp', 'platform/sdk/ads.hpp'],
              'platform/sdk/ads.hpp': []},
             None, 1, "loop between the engine's folders: components, objects, scene, sdk"),
            ('scene/ includes sdk/ without a loop',
             {'platform/scene/world.cpp': ['platform/scene/world.hpp', 'platform/sdk/ads.hpp'], 'platform/sdk/ads.hpp': []},
             None, 1, 'scene/ includes sdk/ (1 lines)'),
            ('two files of one folder include each other', exit_includes_pause, None, 1,
             'loop between files: menus/Exit, menus/Pause'),
            ('the same two listed as one piece of work', exit_includes_pause, pair, 0, ''),
            ('a loop that reaches beyond its group',
             {'menus/Exit.cpp': ['menus/Exit.hpp', 'menus/Gate.hpp'], 'menus/Gate.hpp': [],
              'menus/Gate.cpp': ['menus/Gate.hpp', 'menus/Pause.hpp']},
             pair, 1, 'loop between files: menus/Exit, menus/Gate, menus/Pause'),
        ]
        for why, changes, together, status, message in cases:
            with self.subTest(why):
                got_status, printed = check({**LAYERED, **changes}, together)
                self.assertEqual(got_status, status, printed)
                self.assertIn(message, printed)
                if status == 0:
                    self.assertEqual(printed, '')

    def test_the_tree_as_it_stands_passes(self):
        done = subprocess.run([sys.executable, SCRIPT, '--check'], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == '__main__':
    unittest.main()
