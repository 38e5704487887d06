"""desktops-table: the README's rows from ctest's results of a run and the system it ran on."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktops-table")

# (name, passed, output) as ctest ran them.
CASES = [
    ("e2e.test_play.Start", True, "test_start ... ok\n\nRan 1 test in 3.1s\n\nOK (skipped=1)\n"),
    ("e2e.test_help.Help", True, "Ran 1 test in 2.0s\n\nOK (skipped=1, expected failures=2)\n"),
    ("e2e.xfwm4.test_play.Start", True, "Ran 1 test in 3.0s\n\nOK\n"),
    ("e2e.xfwm4.test_help.Help", False,
     "AssertionError: the help window is not centred\n\nRan 1 test in 9.0s\n\nFAILED (failures=1, skipped=1)\n"),
    ("tst_game", True, "Totals: 40 passed\n"),
]

STATUS = """\
Package: xfwm4
Status: install ok installed
Version: 4.20.0-1

Package: openbox
Status: install ok installed
Version: 3.6.1-12

Package: tint2
Status: deinstall ok config-files
Version: 17.0.1-1

Package: libqt6core6t64
Status: install ok installed
Version: 6.8.2+dfsg-9

Package: fvwm
Status: install ok installed
Version: 1:2.7.0-1
"""


def last_test_log(cases):
    out = ["Start testing: Dec 19 06:43 UTC", "-" * 58]
    for i, (name, passed, output) in enumerate(cases, 1):
        out += ["%d/%d Testing: %s" % (i, len(cases), name), "%d/%d Test: %s" % (i, len(cases), name),
                'Command: "/usr/bin/python3" "-m" "unittest"', "Output:", "-" * 58, output + "<end of output>",
                "Test time =   3.10 sec", "-" * 58, "Test Passed." if passed else "Test Failed.",
                '"%s" end time: Dec 19 06:44 UTC' % name, "-" * 58]
    return "\n".join(out) + "\nEnd testing: Dec 19 06:45 UTC\n"


def junit(cases):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<testsuite name="Linux" tests="%d">' % len(cases)]
    for name, passed, output in cases:
        out.append('<testcase name="%s" classname="%s" time="3.1" status="%s">' % (name, name, "run" if passed else "fail"))
        if not passed:
            out.append('<failure message="Failed"/>')
        out.append("<system-out>%s</system-out></testcase>" % escape(output))
    return "\n".join(out + ["</testsuite>"]) + "\n"


class Table(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="desktops-table-")
        self.addCleanup(shutil.rmtree, self.dir)
        self.root = os.path.join(self.dir, "root")
        os.makedirs(os.path.join(self.root, "etc"))
        os.makedirs(os.path.join(self.root, "var", "lib", "dpkg"))
        with open(os.path.join(self.root, "etc", "os-release"), "w") as f:
            f.write('PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nNAME="Debian GNU/Linux"\nVERSION_ID="13"\n')
        with open(os.path.join(self.root, "var", "lib", "dpkg", "status"), "w") as f:
            f.write(STATUS)

    def run_table(self, *args):
        done = subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def rows(self, text):
        """Each row's cells by the desktop's first word."""
        rows = {}
        for line in [line for line in text.splitlines() if line.startswith("|")][2:]:
            cells = [c.strip() for c in line.strip("|").split("|")]
            rows[cells[0].split(",")[0].split()[0]] = cells
        return rows

    def results_data(self):
        return [("LastTest.log", last_test_log(CASES)), ("junit.xml", junit(CASES))]

    def test_rows_from_either_form_of_results(self):
        for file_name, text in self.results_data():
            with self.subTest(file_name):
                path = os.path.join(self.dir, file_name)
                with open(path, "w") as f:
                    f.write(text)
                out = self.run_table(path + ":" + self.root)
                header = out.splitlines()[0]
                self.assertIn("Debian 13 (Qt 6.8.2)", header)
                rows = self.rows(out)
                # Desktop, versions, cases, known limitations.
                self.assertEqual(rows["openbox"][1], "openbox 3.6.1, tint2: none")
                self.assertEqual(rows["openbox"][2], "2 of 2 passed (2 steps skipped, 2 known faults seen)")
                self.assertIn("“offers only closing”", rows["openbox"][3])
                self.assertEqual(rows["XFCE"][1], "xfwm4 4.20.0, xfce4-panel: none")
                self.assertEqual(rows["XFCE"][2], "1 of 2 passed (1 step skipped); failed: `test_help.Help`")
                self.assertEqual(rows["fvwm"][1], "fvwm 2.7.0")
                self.assertEqual(rows["fvwm"][2], "not run")
                self.assertEqual(rows["twm"][3], "“work area published”")

    def test_two_releases_side_by_side_and_into_the_readme(self):
        build = os.path.join(self.dir, "build", "Testing", "Temporary")
        os.makedirs(build)
        with open(os.path.join(build, "LastTest.log"), "w") as f:
            f.write(last_test_log(CASES[2:]))
        other = os.path.join(self.dir, "other.xml")
        with open(other, "w") as f:
            f.write(junit(CASES[:2]))
        readme = os.path.join(self.dir, "README.md")
        begin = "<!-- desktops-table: tests/e2e/desktops-table fills this in -->"
        with open(readme, "w") as f:
            f.write("## Desktops\n\n%s\n| old |\n<!-- /desktops-table -->\n\nAfter.\n" % begin)
        self.assertEqual(self.run_table(os.path.join(self.dir, "build") + ":" + self.root, other + ":" + self.root,
                                        "--readme", readme), "")
        with open(readme) as f:
            text = f.read()
        self.assertNotIn("| old |", text)
        self.assertTrue(text.startswith("## Desktops\n\n" + begin + "\n| Desktop |"), text)
        self.assertTrue(text.endswith("|\n<!-- /desktops-table -->\n\nAfter.\n"), text)
        rows = self.rows(text.split(begin + "\n")[1])
        self.assertEqual(rows["openbox"][3:5], ["not run", "2 of 2 passed (2 steps skipped, 2 known faults seen)"])
        self.assertEqual(rows["XFCE"][3:5], ["1 of 2 passed (1 step skipped); failed: `test_help.Help`", "not run"])


if __name__ == "__main__":
    unittest.main()
