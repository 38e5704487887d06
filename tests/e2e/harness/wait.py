"""Waiting on a condition, never on a fixed time."""

import time


def within(condition, timeout, every=0.05):
    """Whether the condition holds within that many seconds; it is asked again every 50 ms."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(every)
    return True
