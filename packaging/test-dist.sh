#!/usr/bin/env bash
# Makes the source archive NAME.tar.gz with the build tree BUILD's dist target, twice, and checks that
# it is the same bytes, holds the commit's files under NAME/, and that what it unpacks to configures
# with no git history around it.
set -euo pipefail
build=$1 name=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --build "$build" --target dist >"$scratch/dist.log" 2>&1 || { cat "$scratch/dist.log"; fail "dist target"; }
archive=$build/$name.tar.gz
[[ -f $archive ]] || fail "no $archive"
cp "$archive" "$scratch/first.tar.gz"
sleep 1
cmake --build "$build" --target dist >"$scratch/dist.log" 2>&1 || { cat "$scratch/dist.log"; fail "dist target again"; }
cmp "$scratch/first.tar.gz" "$archive" || fail "a second archive differs"

tar -xzf "$archive" -C "$scratch"
src=$scratch/$name
for path in CMakeLists.txt README.md LICENSE app/main.cpp packaging/CMakeLists.txt scripts/install-deps; do
    [[ -f $src/$path ]] || fail "archive lacks $name/$path"
done
[[ ! -e $src/.git ]] || fail "archive holds .git"
# Configured as the teacher's build is, without the tests, and its manual pages and changelog made:
# compiling the program once more would only repeat the build tree's work.
cmake -S "$src" -B "$scratch/build" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; fail "configure the unpacked archive"; }
cmake --build "$scratch/build" --target klikotop_docs >"$scratch/build.log" 2>&1 ||
    { cat "$scratch/build.log"; fail "build the unpacked archive's documents"; }
zcat "$scratch/build/packaging/doc/changelog.gz" | head -1 | grep -q "^klikotop (${name#klikotop-}" ||
    fail "unpacked archive's changelog"
echo "$name.tar.gz: $(stat -c %s "$archive") bytes, configures"
