#!/usr/bin/env python3
"""The layer check on small trees: a clean one passes, and each kind of
fault it must catch is planted once and named with its file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_layers.py')

CLEAN = {
    'model/records.h': '#pragma once\n#include <cstdint>\n',
    'model/records.cpp': '#include "model/records.h"\n',
    'digital/engine.cpp': '#include "model/records.h"\n',
    'editor/paint.cpp': '#include "digital/engine.h"\n#include "model/records.h"\n',
    'editor/paint_win.cpp': '#include <windows.h>\n#include "editor/paint.h"\n',
    'shell/frame_win.cpp': '#include <windows.h>\n#include "gripbar/gripbar.h"\n#include "editor/paint_win.h"\n',
    'cvrt/main.cpp': '#include "model/records.h"\n',
    'model/CMakeLists.txt': 'add_library(fq_model STATIC records.cpp)\n',
    'editor/CMakeLists.txt': 'target_link_libraries(fq_editor PUBLIC fq_digital fq_model)\n',
}


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        code, out = run_check(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, '')

    def test_each_fault_is_named_with_file_and_line(self):
        cases = [
            ('model/records.cpp', '#include "model/records.h"\n#include "shell/shell_state.h"\n',
             'model/records.cpp:2: includes "shell/shell_state.h" from a layer above its own'),
            ('digital/engine.cpp', '// the engine\n#include "editor/paint_win.h"\n',
             'digital/engine.cpp:2: window-free code includes the window code "editor/paint_win.h"'),
            ('editor/paint.cpp', '#include <windows.h>\n',
             'editor/paint.cpp:1: window-free code includes <windows.h>'),
            ('editor/paint_win.cpp', '#include "shell/menu_state.h"\n',
             'editor/paint_win.cpp:1: includes "shell/menu_state.h" from a layer above its own'),
            ('library/tree.cpp', '#include "zephran/netlist.h"\n',
             'library/tree.cpp:1: includes "zephran/netlist.h" of zephran/, which stands apart'),
            ('cvrt/main.cpp', '#include "shell/shell_state.h"\n',
             'cvrt/main.cpp:1: cvrt/ stands apart and may not include "shell/shell_state.h"'),
            ('model/CMakeLists.txt', 'add_library(fq_model STATIC x.cpp)\ntarget_link_libraries(fq_model PUBLIC fq_editor)\n',
             'model/CMakeLists.txt:2: fq_model links fq_editor, a library of a layer above its own'),
            ('digital/CMakeLists.txt', 'target_link_libraries(fq_digital PUBLIC fq_editor fq_model)\n',
             'the libraries link in a cycle'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                files = dict(CLEAN)
                files[path] = text
                code, out = run_check(files)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_the_shell_alone_may_use_the_tool_window_interface(self):
        files = dict(CLEAN)
        files['editor/paint_win.cpp'] = '#include "gripbar/gripbar.h"\n'
        code, out = run_check(files)
        self.assertEqual(code, 1)
        self.assertIn('editor/paint_win.cpp:1: includes "gripbar/gripbar.h" of gripbar/, which stands apart', out)


if __name__ == '__main__':
    unittest.main()
