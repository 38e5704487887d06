"""The harness itself: a case that runs into its deadline fails saying so, and leaves a screenshot, where
it stood, and its logs; a case that ctest killed would leave nothing."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X

from harness import case, deadline, desktops, known, session, wait, waker, xwin

HERE = os.path.dirname(os.path.abspath(__file__))
# Set by Deadline for the case it runs: the seconds that case gets once its session is up.
STALL = "KLIKOTOP_E2E_STALL"
STALLED = "test_harness.Stalls.test_waits_for_an_end_that_never_comes"


class Stalls(case.Case):
    """A case that waits for what never comes, as a hanging case does; run by Deadline alone."""

    def setUp(self):
        if not os.environ.get(STALL):
            raise unittest.SkipTest("a case that runs into its deadline on purpose, for test_harness.Deadline")
        super().setUp()

    def test_waits_for_an_end_that_never_comes(self):
        self.deadline.arm(float(os.environ[STALL]))
        self.app.wait_exit(600)


class Deadline(unittest.TestCase):
    def test_a_case_past_its_deadline_fails_and_leaves_what_it_saw(self):
        root = os.path.join(os.environ.get("KLIKOTOP_E2E_ARTIFACTS") or os.path.join(HERE, "..", "..", "build", "tests",
                                                                                      "e2e", "artifacts"), "stalls")
        env = dict(os.environ, KLIKOTOP_E2E_ARTIFACTS=root, **{STALL: "0.5"})
        # The deadline it is given after its start stands for the one ctest's time gives it.
        env.setdefault(deadline.ENV, "40")
        run = subprocess.run([sys.executable, "-m", "unittest", "-v", "test_harness.Stalls"], cwd=HERE, env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=45)
        self.assertNotEqual(run.returncode, 0, run.stderr)
        self.assertIn("Expired: the deadline of 0.5 s (KLIKOTOP_E2E_TIMEOUT) ran out; see ", run.stderr)
        folder = os.path.join(root, STALLED)
        with open(os.path.join(folder, "deadline.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        with open(os.path.join(folder, "deadline.txt")) as f:
            report = f.read()
        self.assertIn("in wait_exit", report)  # where the case stood: the harness's stack
        self.assertRegex(report, r"klikotop \(pid \d+\): running")
        self.assertIn("The program's threads:", report)
        # The session's own logs stay beside them.
        self.assertTrue(os.path.exists(os.path.join(folder, "openbox.log")), os.listdir(folder))
        self.assertTrue(os.path.exists(os.path.join(folder, "klikotop.log")), os.listdir(folder))


class WindowManagerWoken(unittest.TestCase):
    """Openbox holds a map request that reaches it while it still starts (it has named itself on the
    root, and reads events into a queue of its own) until another event comes; on a display where
    nothing else happens, the session's waker brings one."""

    def test_a_window_mapped_as_openbox_starts_is_mapped(self):
        home = tempfile.mkdtemp(prefix="klikotop-e2e-")
        self.addCleanup(shutil.rmtree, home, True)
        s = session.Session(home, wm="openbox")
        self.addCleanup(s.procs.end_all)
        name = ":%d" % s._start_xvfb()
        x = xwin.Server(name)
        self.addCleanup(x.close)
        argv, extra = s.desktop.wm(home, "bottom")
        s.procs.start("openbox", argv, env=dict(extra, DISPLAY=name))
        # The first moment a client can tell that it runs.
        self.assertTrue(wait.within(lambda: x.window_manager() is not None, 30, every=0.001), "openbox did not start")
        self.assertTrue(desktops.DESKTOPS["openbox"].needs_waking)
        w = waker.Waker(name)
        self.addCleanup(w.stop)
        window = x.root.create_window(10, 10, 100, 100, 0, X.CopyFromParent)
        window.map()
        x.d.sync()
        self.assertTrue(wait.within(lambda: window.get_attributes().map_state == X.IsViewable, 5, every=0.01),
                        "openbox did not map the window within 5 s")


class XListener(unittest.TestCase):
    """A compositor that starts its Xwayland only once an X client comes is found by the X display it
    listens on itself: an X server's listening socket tells its display."""

    def test_the_display_that_a_process_listens_on(self):
        home = tempfile.mkdtemp(prefix="klikotop-e2e-")
        self.addCleanup(shutil.rmtree, home, True)
        s = session.Session(home)
        self.addCleanup(s.procs.end_all)
        display = s._start_xvfb()
        [(_, xvfb)] = s.procs.started()
        self.assertEqual(session._x_listener_of(xvfb.pid), (":%d" % display, None))
        self.assertIsNone(session._x_listener_of(os.getpid()))


class DeadlineAlone(unittest.TestCase):
    """The deadline without a session: what it interrupts, and how often."""

    def setUp(self):
        self.seen = []
        self.d = deadline.Deadline(lambda message: self.seen.append(message) or "seen")
        self.addCleanup(self.d.cancel)

    def test_a_wait_that_takes_failures_for_its_own_is_ended(self):
        # As a wait that tries again after a failed look (an AssertionError, any Exception).
        self.d.arm(0.05)
        with self.assertRaises(deadline.Expired) as raised:
            end = time.monotonic() + 30
            while time.monotonic() < end:
                try:
                    time.sleep(30)
                except Exception:
                    pass
        self.assertEqual(str(raised.exception), "the deadline of 0.05 s (KLIKOTOP_E2E_TIMEOUT) ran out; seen")
        self.assertEqual(len(self.seen), 1)

    def test_it_rings_again_until_the_cleanups_then_no_more(self):
        # A subtest takes the first for its own, and the case goes on.
        self.d.arm(0.05)
        for _ in range(2):
            with self.assertRaises(deadline.Expired):
                time.sleep(30)
        self.assertEqual(len(self.seen), 1)  # what was seen is saved once
        self.d.cleanups_begin()
        self.assertFalse(self.d._armed)

    def test_none_without_the_variable(self):
        saved = os.environ.pop(deadline.ENV, None)
        self.addCleanup(lambda: saved is None or os.environ.__setitem__(deadline.ENV, saved))
        self.assertIsNone(deadline.total())
        self.d.arm()
        self.assertFalse(self.d._armed)


class Scrubbed(case.Case):
    """Every name of tests/scrubbed-environment set as a machine's desktop may set it: none of it reaches
    the program, started in its session."""

    POISON = "set-by-the-machine"

    def setUp(self):
        saved = dict(os.environ)

        def restore():
            os.environ.clear()
            os.environ.update(saved)

        self.addCleanup(restore)
        os.environ.update({name: self.POISON for name in session.scrubbed_environment()})
        super().setUp()

    def test_the_program_gets_none_of_the_machines_settings(self):
        with open("/proc/%d/environ" % self.app.proc.pid, "rb") as f:
            env = dict(entry.decode().partition("=")[::2] for entry in f.read().split(b"\0") if entry)
        self.assertEqual(sorted(name for name in session.scrubbed_environment() if env.get(name) == self.POISON), [])
        self.assertEqual((env.get("LANG"), env.get("LC_ALL")), ("C.UTF-8", "C.UTF-8"))


class KnownFaults(unittest.TestCase):
    """A step that harness/known.py pins passes as a known fault with exactly the value pinned there; any
    other value fails it, the program's own too."""

    def outcome(self, seen, wm="xfwm4"):
        class Pinned(case.Case):
            def setUp(self):
                self.wm = wm

            def _look(self, name):
                pass

            def test_step(self):
                self.step_value("offers only closing", seen, set())

        result = unittest.TestResult()
        with contextlib.redirect_stderr(io.StringIO()):
            Pinned("test_step").run(result)
        return (len(result.expectedFailures), [str(e[1]).splitlines()[-1] for e in result.failures + result.errors])

    def test_only_the_pinned_value_passes(self):
        self.assertEqual(self.outcome({"_NET_WM_ACTION_FULLSCREEN"}), (1, []))
        # The program offering more than the window manager is known to add.
        failed = self.outcome({"_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_MINIMIZE"})[1]
        self.assertEqual(len(failed), 1)
        self.assertIn("expects ['_NET_WM_ACTION_FULLSCREEN']", failed[0])
        self.assertIn("seen ['_NET_WM_ACTION_FULLSCREEN', '_NET_WM_ACTION_MINIMIZE']", failed[0])
        # What the program asks for itself: the entry is out of date.
        self.assertIn("holds now on xfwm4; take it off harness/known.py", self.outcome(set())[1][0])
        # Where nothing is known, the program's own value alone passes.
        self.assertEqual(self.outcome(set(), wm="marco"), (0, []))
        self.assertEqual(len(self.outcome({"_NET_WM_ACTION_FULLSCREEN"}, wm="marco")[1]), 1)

    def test_a_value_per_release_holds_on_that_release_only(self):
        entry = known.Known("a reason", releases={"12": 3, "13": 0})
        self.assertEqual((entry.expected("12"), entry.expected("13")), (3, 0))
        self.assertIs(entry.expected("14"), known.UNPINNED)
        self.assertNotEqual(entry.expected("14"), 3)

    def test_a_step_with_an_entry_is_a_step_value(self):
        class Plain(case.Case):
            def setUp(self):
                self.wm = "xfwm4"

            def test_step(self):
                with self.step("offers only closing"):
                    pass

        result = unittest.TestResult()
        Plain("test_step").run(result)
        self.assertIn("it must be a step_value", result.errors[0][1])

    def test_every_entry_pins_its_value_on_both_releases(self):
        for wm, steps in known.FAULTS.items():
            for step, entry in steps.items():
                with self.subTest(wm=wm, step=step):
                    self.assertIsInstance(entry, known.Known)
                    # A value seen on some runs only is no entry.
                    self.assertNotIn("sometimes", entry.reason.lower())
                    for release in ("12", "13"):
                        self.assertIsNot(entry.expected(release), known.UNPINNED)


if __name__ == "__main__":
    unittest.main()
