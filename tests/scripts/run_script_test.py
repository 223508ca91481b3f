"""scripts/run works from the repository's folder: the paths its caller gives (the bus file in
BRIVANE_CANBUS, the screenshot's file) must still count from the caller's folder. The script runs
from a copy of the repository whose set-up, build, program and virtual X server only say what
they were given."""
import os
import shutil
import subprocess
import tempfile
import unittest

RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run")

STUBS = {
    "scripts/setup": "#!/bin/sh\n",
    "scripts/build": "#!/bin/sh\n",
    "build/bin/brivane": '#!/bin/sh\nprintf "%s\\n" "${BRIVANE_CANBUS-unset}"\n',
    # xvfb-run -a -s SCREEN bash -c SCRIPT _ PROGRAM FILE SECONDS SIZE: the file.
    "path/xvfb-run": '#!/bin/sh\nprintf "%s\\n" "$9"\n',
}

# (what BRIVANE_CANBUS holds, None: unset; what the program gets, with {caller} the caller's folder)
BUS_CASES = [
    ("my-bus.conf", "{caller}/my-bus.conf"),
    ("buses/my-bus.conf", "{caller}/buses/my-bus.conf"),
    ("../my-bus.conf", "{caller}/../my-bus.conf"),
    ("/srv/buses/my-bus.conf", "/srv/buses/my-bus.conf"),
    ("", ""),
    (None, "unset"),
]

# (the screenshot's file as given, as the screen grab gets it)
SCREENSHOT_CASES = [
    ("shot.png", "{caller}/shot.png"),
    ("shots/a b.png", "{caller}/shots/a b.png"),
    ("/tmp/shot.png", "/tmp/shot.png"),
]


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.repository = os.path.join(self.root, "repository")
        os.makedirs(os.path.join(self.repository, "scripts"))
        shutil.copy(RUN, os.path.join(self.repository, "scripts", "run"))
        for path, text in STUBS.items():
            full = os.path.join(self.repository, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
            os.chmod(full, 0o755)
        self.caller = os.path.join(self.root, "caller")
        os.makedirs(self.caller)

    def run_script(self, bus, *arguments):
        env = {k: v for k, v in os.environ.items() if k != "BRIVANE_CANBUS"}
        env["DISPLAY"] = ":99"
        env["PATH"] = os.path.join(self.repository, "path") + os.pathsep + env.get("PATH", "")
        if bus is not None:
            env["BRIVANE_CANBUS"] = bus
        result = subprocess.run(["../repository/scripts/run", *arguments], cwd=self.caller, env=env,
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_the_bus_file_counts_from_the_callers_folder(self):
        for bus, expected in BUS_CASES:
            with self.subTest(bus=bus):
                self.assertEqual(self.run_script(bus), expected.format(caller=self.caller) + "\n")

    def test_the_screenshot_counts_from_the_callers_folder(self):
        for given, expected in SCREENSHOT_CASES:
            with self.subTest(given):
                self.assertEqual(self.run_script(None, "--screenshot", given, "1"),
                                 expected.format(caller=self.caller) + "\n")


if __name__ == "__main__":
    unittest.main()
