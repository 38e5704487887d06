"""The face as the screen shows it: found by its pure colours in the game window's inner area."""

import collections
import time

from . import screen

# A change of place, seen between two looks: after the earlier one began and by the time the later
# one ended.
Change = collections.namedtuple("Change", "place after by")

# The disc fills the picture's pixels 1 to 61 in both directions, in every frame.
DISC_OFFSET, DISC_SIZE = 1, 61
# The two grin frames differ only in the mouth, so they differ in how much yellow shows.
GRIN_PIXELS = {2293: 0, 2143: 1}


class Face:
    def __init__(self, colour, blob, client):
        self.colour = colour  # "yellow" or "red"
        self.count = blob.count
        # The picture's place in the inner area, as the program gives it.
        self.left = blob.left - client.left - DISC_OFFSET
        self.top = blob.top - client.top - DISC_OFFSET
        self.whole = blob.right - blob.left == DISC_SIZE and blob.bottom - blob.top == DISC_SIZE
        self.frame = GRIN_PIXELS.get(blob.count) if colour == "yellow" else 2
        self.screen_centre = (blob.left + 30, blob.top + 30)

    @property
    def place(self):
        return (self.left, self.top)

    def __repr__(self):
        return "Face(%s at %d,%d, frame %s, %d px)" % (self.colour, self.left, self.top, self.frame, self.count)


class Sample:
    """One screenshot's face, and when it was taken: between start and end."""

    def __init__(self, start, end, face, shot):
        self.start, self.end, self.face, self.shot = start, end, face, shot


class Watcher:
    def __init__(self, app):
        self.app = app
        self.last_shot = None
        # Screen rectangles where no face is looked for: the program's other windows in front of the
        # game window (the help window's picture has yellow and red pixels of its own).
        self.covered = []

    def look(self):
        """The face showing now, or None."""
        return self.sample().face

    def sample(self):
        client = self.app.client()
        start = time.monotonic()
        shot = self.app.x.shot()
        end = time.monotonic()
        self.last_shot = shot
        region = _on_screen(client, shot)
        searched = _blanked(shot, self.covered) if self.covered else shot
        face = None
        for name, colour in (("yellow", screen.YELLOW), ("red", screen.RED)):
            blob = searched.find(colour, region)
            if blob:
                if face is not None:
                    raise AssertionError("a grin frame and the angry face show at once: %r" % face)
                face = Face(name, blob, client)
        return Sample(start, end, face, shot)

    def wait(self, condition, timeout, what):
        """The first sample whose face meets condition(face), which may be None."""
        deadline = time.monotonic() + timeout
        while True:
            s = self.sample()
            if condition(s.face):
                return s
            if time.monotonic() > deadline:
                raise AssertionError("%s did not come within %.1f s; last seen %r" % (what, timeout, s.face))
            time.sleep(0.02)

    def record(self, duration, every=0.05):
        """Samples for duration seconds."""
        samples = []
        deadline = time.monotonic() + duration
        while time.monotonic() < deadline:
            samples.append(self.sample())
            time.sleep(every)
        return samples


def _on_screen(client, shot):
    left, top = max(client.left, 0), max(client.top, 0)
    right, bottom = min(client.right, shot.width), min(client.bottom, shot.height)
    return (left, top, right - left, bottom - top)


def _blanked(shot, rects):
    """The shot with those rectangles (left, top, width, height) black."""
    data = bytearray(shot.data)
    for left, top, width, height in rects:
        left, right = max(left, 0), min(left + width, shot.width)
        if right <= left:
            continue
        row = bytes((right - left) * 4)
        for y in range(max(top, 0), min(top + height, shot.height)):
            start = (y * shot.width + left) * 4
            data[start:start + len(row)] = row
    return screen.Shot(shot.width, shot.height, bytes(data))


def place_changes(samples):
    """A Change at each sample where the face first shows at a new place: it came between the
    previous sample's start and this one's end. Where a busy machine kept the looks apart, that
    span is wide, and so is what a case can tell of the change's time."""
    changes = []
    last_place, previous = None, None
    for s in samples:
        if s.face is not None and s.face.place != last_place:
            if previous is not None:
                changes.append(Change(s.face.place, previous.start, s.end))
            last_place = s.face.place
        previous = s
    return changes
