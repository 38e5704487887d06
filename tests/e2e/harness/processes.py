"""Starting and ending the session's own processes.

Every process is started in a process group of its own and carries a marker in its environment, so
that teardown can end exactly what this session started, children included (the accessibility
registry, say, which the bus starts on demand), and nothing else on the machine."""

import os
import signal
import subprocess
import time
import uuid

MARKER = "KLIKOTOP_E2E_SESSION"


class Processes:
    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.marker = uuid.uuid4().hex
        self.env = dict(os.environ)
        self.env[MARKER] = self.marker
        self._started = []

    def start(self, name, argv, env=None, **kwargs):
        """Starts argv with its output in log_dir/name.log; returns the Popen."""
        full_env = dict(self.env)
        full_env.update(env or {})
        full_env[MARKER] = self.marker
        log = open(os.path.join(self.log_dir, name + ".log"), "ab")
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", log)
        proc = subprocess.Popen(argv, env=full_env, start_new_session=True, **kwargs)
        log.close()
        self._started.append((name, proc))
        return proc

    def started(self):
        """(name, Popen) of what has been started, in order."""
        return list(self._started)

    def _marked(self):
        """Pids of the processes that carry this session's marker."""
        tag = ("%s=%s" % (MARKER, self.marker)).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as f:
                    if tag in f.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def end_all(self):
        """Ends the started processes, last started first, then any of their offspring left."""
        for name, proc in reversed(self._started):
            stop(proc)
        for sig in (signal.SIGTERM, signal.SIGKILL):
            pids = self._marked()
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 2
            while pids and time.monotonic() < deadline:
                time.sleep(0.05)
                pids = [p for p in pids if _alive(p)]
            if not pids:
                break
        self._started.clear()


def stop(proc, grace=2.0):
    """Ends one process we started, and its process group, by their id."""
    for pipe in (proc.stdin, proc.stdout):
        if pipe:
            pipe.close()
    if proc.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass


def _alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False
