"""The include-order check on small trees of its own: each case writes a few files and expects the
check to pass, or to fail naming the offending file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_includes")

# (what, files of the tree, expected offending lines; empty when the tree passes)
CASES = [
    ("includes to the right, in the folder and of the system pass",
     {"acquisition/a.cpp": '#include "acquisition/a.h"\n#include "can/b.h"\n#include "common/c.h"\n'
                           '#include <QWidget>\n#include <vector>\n#include "a.h"\n',
      "acquisition/a.h": "", "platform/ui/u.cpp": '#include "platform/win/w.h"\n#include "common/c.h"\n',
      "platform/gdi/g.cpp": '#include "platform/os/file_write.h"\n',
      "platform/win/f.cpp": '#include "platform/os/regular_file.h"\n',
      "valuelib/binding/b.cpp": '#include "valuelib/mervic.h"\n#include "platform/win/w.h"\n'},
     []),
    ("an upward include fails",
     {"acquisition/form.cpp": '#include "can/b.h"\n\n#include "monitor/form_view.h"\n'},
     ["acquisition/form.cpp:3: includes monitor/form_view.h: acquisition may not include monitor"]),
    ("an upward include in angle brackets fails",
     {"common/text.h": "#pragma once\n#include <settings/elm327_info.h>\n"},
     ["common/text.h:2: includes settings/elm327_info.h: common may not include settings"]),
    ("a relative path that climbs into a higher folder fails",
     {"settings/model.cpp": '#include "../scope/graph.h"\n', "scope/graph.h": ""},
     ["settings/model.cpp:1: includes ../scope/graph.h: settings may not include scope"]),
    ("product code never includes test support",
     {"can/driver.cpp": '#include "tests/support/virtual_bus.h"\n'},
     ["can/driver.cpp:1: includes tests/support/virtual_bus.h: product code never includes tests/"]),
    ("a platform layer includes only the layers listed for it",
     {"platform/win/clock.cpp": '#include "platform/ui/look.h"\n',
      "platform/avi/avi.cpp": '#include "platform/gdi/gdi.h"\n',
      "platform/os/special_folders.cpp": '#include "platform/win/file_system.h"\n'},
     ["platform/avi/avi.cpp:1: includes platform/gdi/gdi.h: platform/avi may not include platform/gdi",
      "platform/os/special_folders.cpp:1: includes platform/win/file_system.h: platform/os may not include platform/win",
      "platform/win/clock.cpp:1: includes platform/ui/look.h: platform/win may not include platform/ui"]),
    ("tests and benchmarks may include anything",
     {"tests/app/t.cpp": '#include "app/form1.h"\n#include "tests/support/s.h"\n',
      "bench/scope/b.cpp": '#include "scope/graph.h"\n'},
     []),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for what, files, offending in CASES:
            with self.subTest(what):
                result = run_check(files)
                reported = sorted(line for line in result.stdout.splitlines() if not line.startswith("Dependencies"))
                self.assertEqual(reported, sorted(offending), result.stdout)
                self.assertEqual(result.returncode, 1 if offending else 0)


if __name__ == "__main__":
    unittest.main()
