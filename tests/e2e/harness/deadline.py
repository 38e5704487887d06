"""A deadline for the run of a test program's cases, shorter than the time ctest gives it: ctest ends a
run that passes its time by killing it, which leaves no screenshot and no word of where it stood. When
the deadline runs out, the case that runs takes a screenshot, writes where it and the program stood
into its artifacts folder, and fails with a message that says so; its cleanups still end the session.

KLIKOTOP_E2E_TIMEOUT is the deadline in seconds from the start of the test program (tests/e2e/CMakeLists.txt
sets it a little below each test's TIMEOUT); unset or 0, there is none."""

import faulthandler
import os
import signal
import subprocess
import sys
import time

ENV = "KLIKOTOP_E2E_TIMEOUT"
_START = time.monotonic()
# What the screenshot and the program's stack may take at most once the deadline has run out; with
# the session's end they fit in the time between the deadline and ctest's.
_SHOT_TIMEOUT = 8
_STACK_TIMEOUT = 5
_HARNESS_PARENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Expired(BaseException):
    """The deadline ran out while the case ran. Not an AssertionError, nor an Exception, so that no
    wait that tries again after a failed look, and no look that may fail, takes it for its own."""


def total():
    """The deadline in seconds from the start of the test program, or None."""
    value = os.environ.get(ENV, "").strip()
    if not value:
        return None
    seconds = float(value)
    return seconds if seconds > 0 else None


class Deadline:
    """Raises Expired in the case's own thread, whatever it waits on (a sleep, a process, a pipe, the
    X server's socket), once the time runs out; on_expiry(message) runs first, to save what is seen.
    A subtest takes a failure for its own and the case goes on, so it is raised again every second
    until the case's cleanups begin (cleanups_begin)."""

    def __init__(self, on_expiry):
        self.on_expiry = on_expiry
        self.expired = False
        self._seconds = None
        self._armed = False
        self._again = True

    def arm(self, seconds=None):
        """Runs out that many seconds from now, or, with none, when the test program's deadline
        comes. Nothing where there is none, or no alarm signal."""
        if not hasattr(signal, "setitimer"):
            return
        if seconds is None:
            limit = total()
            if limit is None:
                return
            self._seconds = limit
            seconds = limit - (time.monotonic() - _START)
        else:
            self._seconds = seconds
        signal.signal(signal.SIGALRM, self._ring)
        # One that has passed already runs out at once, before the case gets any further.
        signal.setitimer(signal.ITIMER_REAL, max(seconds, 0.001))
        self._armed = True

    def cleanups_begin(self):
        """From now on the session is being ended: the deadline rings once, if it has not yet."""
        self._again = False
        if self.expired:
            self.cancel()

    def cancel(self):
        if self._armed:
            signal.setitimer(signal.ITIMER_REAL, 0)
            signal.signal(signal.SIGALRM, signal.SIG_DFL)
            self._armed = False

    def _ring(self, signum, frame):
        if self.expired:
            message = "the case still runs past its deadline of %g s" % self._seconds
        else:
            self.expired = True
            message = "the deadline of %g s (%s) ran out" % (self._seconds, ENV)
            try:
                message += "; " + self.on_expiry(message)
            except Exception as e:  # what is seen is a help; the failure must come all the same
                message += "; saving what was seen failed: %r" % e
        if self._again:
            signal.setitimer(signal.ITIMER_REAL, 1)
        else:
            self.cancel()
        raise Expired(message)


def save(artifacts, message, display=None, authority=None, program=None, processes=()):
    """Saves what is seen when a deadline runs out: the screen (deadline.png) and a report
    (deadline.txt) of the harness's threads, the session's processes and the program's stack. The
    logs of the session's processes are in the artifacts folder already. What it says of the files."""
    report = os.path.join(artifacts, "deadline.txt")
    with open(report, "w") as f:
        f.write(message + "\n\nThe harness's threads:\n")
        f.flush()
        faulthandler.dump_traceback(f, all_threads=True)
        f.write("\nThe session's processes:\n")
        for name, proc in processes:
            f.write("  %s (pid %d): %s\n" % (name, proc.pid, _state(proc)))
    saved = []
    if display:
        shot = os.path.join(artifacts, "deadline.png")
        if _shoot(display, authority, shot) and os.path.exists(shot):
            saved.append(shot)
    if program is not None and program.poll() is None:
        with open(report, "a") as f:
            f.write("\nThe program's threads:\n" + _stack(program.pid))
    saved.append(report)
    return "see " + ", ".join(saved)


def _state(proc):
    if proc.poll() is not None:
        return "ended with status %s" % proc.returncode
    try:
        with open("/proc/%d/stat" % proc.pid) as f:
            return "running, state %s" % f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return "running"


def _shoot(display, authority, path):
    """A screenshot over a connection of its own, in a process of its own: the case's own connection
    may be in the middle of a request, and an X server that hangs must not hang the harness."""
    env = dict(os.environ, DISPLAY=display)
    code = ("import sys; from harness import xwin; "
            "xwin.Server(sys.argv[1], sys.argv[2] or None).shot().save_png(sys.argv[3])")
    try:
        return subprocess.run([sys.executable, "-c", code, display, authority or "", path], env=env,
                              cwd=_HARNESS_PARENT, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=_SHOT_TIMEOUT).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def _stack(pid):
    """The threads' stacks of a running process, by gdb where it is installed."""
    try:
        out = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-iex", "set debuginfod enabled off",
                              "-ex", "thread apply all bt 30"], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace", timeout=_STACK_TIMEOUT)
        return out.stdout
    except FileNotFoundError:
        return "(no gdb)\n"
    except subprocess.TimeoutExpired:
        return "(gdb gave no stack within %d s)\n" % _STACK_TIMEOUT
