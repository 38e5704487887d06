#!/bin/sh
# Runs the test COMMAND..., which starts X servers of its own with Xvfb; where there is no Xvfb to
# start, says so and exits 77, which ctest counts as skipped, not failed.
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: no X server can be started here: Xvfb is not installed (Debian's package xvfb)"
    exit 77
fi
exec "$@"
