"""Drives the real program in a real X session of its own: Xvfb, openbox, a tint2 task bar, a session
bus with the accessibility bus on it. Each case starts its own session and ends what it started."""
