#!/usr/bin/env bash
# Runs two of the build tree BUILD's tests that start X servers, a fault test and an end-to-end case,
# where no Xvfb can be found: each is skipped, not failed, and says why.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Every program of the system's PATH but Xvfb.
mkdir "$scratch/bin"
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    for program in "$dir"/*; do
        name=${program##*/}
        [[ $name == Xvfb || -e $scratch/bin/$name || ! -x $program ]] || ln -s "$program" "$scratch/bin/$name"
    done
done
cases='^(tst_display|e2e\.test_title\.Title)$'
status=0
PATH=$scratch/bin ctest --test-dir "$build" -R "$cases" -V >"$scratch/ctest.log" 2>&1 || status=$?
cat "$scratch/ctest.log"
((status == 0)) || fail "ctest without Xvfb: status $status"
for test in tst_display e2e.test_title.Title; do
    grep -qE "^ *[0-9]+/[0-9]+ Test +#[0-9]+: $test \.+\*+Skipped" "$scratch/ctest.log" || fail "$test not skipped"
done
[[ $(grep -c '^[0-9]*: SKIP: no X server can be started here: Xvfb is not installed' "$scratch/ctest.log") == 2 ]] ||
    fail "the reason is not given twice"
echo "skipped, with the reason"
