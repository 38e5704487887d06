#!/usr/bin/env bash
# Checks scripts/install-deps SCRIPT without touching the machine's packages: apt-get, sudo and
# dpkg-query are stand-ins here, over a package database of its own in a scratch folder. The local
# package it builds for a mode is checked as apt would get it, and installed into that database by
# the real dpkg, which then must keep the field naming what it brought; removing takes away only that.
set -euo pipefail
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

admin=$scratch/admin
mkdir -p "$admin/updates" "$admin/info" "$scratch/inst" "$scratch/bin"
touch "$admin/available"
# What the machine has before: two of the build tools, and a package apt would find unneeded already.
for p in cmake make oldjunk; do
    printf 'Package: %s\nStatus: install ok installed\nVersion: 1\nArchitecture: amd64\nMaintainer: x <x@x.test>\nDescription: x\n\n' "$p"
done >"$admin/status"

dpkg=(dpkg --admindir="$admin" --instdir="$scratch/inst" --force-depends --force-not-root)
cat >"$scratch/bin/dpkg-query" <<EOF
#!/bin/sh
exec $(command -v dpkg-query) --admindir="$admin" "\$@"
EOF
# sudo: root's PATH as sudo gives it (dpkg wants ldconfig and start-stop-daemon in it), which a user's
# PATH on Debian lacks
cat >"$scratch/bin/sudo" <<'EOF'
#!/bin/sh
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin exec "$@"
EOF
# apt-cache policy: a version of every package but those FAKE_ABSENT names, in apt's words; showpkg:
# the names in FAKE_PROVIDED provided by a package of their own.
cat >"$scratch/bin/apt-cache" <<'EOF'
#!/usr/bin/env bash
case $1 in
policy) ;;
showpkg)
    printf 'Package: %s\nReverse Provides: \n' "$2"
    [[ " ${FAKE_PROVIDED:-} " != *" $2 "* ]] || echo "real-$2 1.0 (= 1.0)"
    exit 0
    ;;
*) exit 100 ;;
esac
shift
for p; do
    if [[ " ${FAKE_ABSENT:-} " == *" $p "* ]]; then
        echo "N: Unable to locate package $p" >&2
    else
        printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n  Version table:\n     1.0 500\n' "$p"
    fi
done
EOF
# apt-get: writes its arguments to the log; says what apt says, with FAKE_UPDATE_FAIL and
# FAKE_INSTALL_FAIL the way it fails. A simulated install answers as apt does: what it would
# bring (FAKE_INST), an upgrade of a package there already, and the local package itself; a simulated
# purge names the package and what is unneeded with it (FAKE_UNNEEDED; FAKE_SUGGESTED and
# FAKE_RECOMMENDED where what is only suggested, or recommended, does not count). A real install keeps the local
# package (installed.deb) and installs it and FAKE_INST into the scratch database; a purge purges there.
cat >"$scratch/bin/apt-get" <<EOF
#!/usr/bin/env bash
set -euo pipefail
echo "\$*" >>"$scratch/log"
sim=0 args=()
for a; do
    case \$a in
    -s) sim=1 ;;
    -*) ;;
    *=*) ;; # the value of -o
    *) args+=("\$a") ;;
    esac
done
case \$sim:\${args[0]} in
0:update)
    echo "Get:1 http://deb.debian.org/debian bookworm InRelease [151 kB]"
    # an archive out of reach (W): apt warns, and its status says nothing; other faults (E) fail
    case \${FAKE_UPDATE_FAIL:-} in
    W)
        echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease" >&2
        echo "W: Some index files failed to download. They have been ignored, or old ones used instead." >&2
        ;;
    E)
        echo "E: The repository 'http://deb.debian.org/debian bookworm Release' no longer has a Release file." >&2
        exit 100
        ;;
    esac
    ;;
1:install)
    echo "NOTE: This is only a simulation!"
    for p in \${FAKE_INST:-}; do echo "Inst \$p (1.0 Debian:12.8/stable [amd64])"; done
    echo "Inst libc6 [2.36-9] (2.36-9+deb12u9 Debian:12.8/stable [amd64])"
    echo "Inst \$(dpkg-deb -f "\${args[1]}" Package) (\$(dpkg-deb -f "\${args[1]}" Version) local-deb [all])"
    for p in \${FAKE_INST:-}; do echo "Conf \$p (1.0 Debian:12.8/stable [amd64])"; done
    ;;
1:purge)
    echo "Purg \${args[1]} [1]"
    for p in \${FAKE_UNNEEDED:-}; do echo "Purg \$p [1.0]"; done
    # what an installed package only suggests or recommends: kept, unless apt is told that does not count
    if [[ " \$* " == *" APT::AutoRemove::SuggestsImportant=false "* ]]; then
        for p in \${FAKE_SUGGESTED:-}; do echo "Purg \$p [1.0]"; done
    fi
    if [[ " \$* " == *" APT::AutoRemove::RecommendsImportant=false "* ]]; then
        for p in \${FAKE_RECOMMENDED:-}; do echo "Purg \$p [1.0]"; done
    fi
    ;;
0:install)
    echo "Unpacking libqt6core6:amd64 (6.4.2+dfsg-10) ..."
    if [[ -n \${FAKE_INSTALL_FAIL:-} ]]; then
        echo "E: Sub-process /usr/bin/dpkg returned an error code (1)" >&2
        exit 100
    fi
    cp "\${args[1]}" "$scratch/installed.deb"
    for p in \${FAKE_INST:-}; do
        printf 'Package: %s\nStatus: install ok installed\nVersion: 1\nArchitecture: amd64\nMaintainer: x <x@x.test>\nDescription: x\n\n' "\$p" >>"$admin/status"
    done
    ${dpkg[*]} -i "\${args[1]}"
    ;;
0:purge) ${dpkg[*]} --purge "\${args[@]:1}" ;;
esac
EOF
chmod +x "$scratch/bin"/*
export PATH=$scratch/bin:$PATH

# run EXPECTED-STATUS ARGS...: the script's output in $out, its calls of apt-get in $calls
run() {
    local want=$1 status=0
    shift
    : >"$scratch/log"
    out=$(bash "$script" "$@" 2>&1) || status=$?
    calls=$(cat "$scratch/log")
    ((status == want)) || { echo "$out"; fail "install-deps $* exited $status, not $want"; }
}
sorted() { tr ' ' '\n' <<<"$*" | LC_ALL=C sort -u | xargs; }

# Nothing but a mode, or remove and a mode.
for args in "" "remove" "games" "remove games" "play test" "remove play test" "play remove"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run 2 $args
    [[ $out == *"usage: scripts/install-deps [remove] play|package|test|bench"* ]] || fail "usage for '$args': $out"
    [[ -z $calls ]] || fail "'$args' called apt-get: $calls"
done

# A mode never installed: refused, and apt is not asked.
run 1 remove bench
[[ $out == *"klikotop-bench-deps is not installed"* ]] || fail "remove bench: $out"
[[ -z $calls ]] || fail "remove bench called apt-get: $calls"

# Packages the archive apt knows does not have (a release these names are not for, a mirror without
# them): one line naming them and what to do, and apt is asked for nothing past its update.
FAKE_ABSENT="libgl-dev file" run 1 package
[[ $out == "scripts/install-deps: the package archive apt knows on "*" has no libgl-dev, file;"*"/etc/apt/sources.list"*"then run scripts/install-deps package again" ]] ||
    fail "absent packages not named in one line: $out"
[[ $calls == "update -q" ]] || fail "absent packages, yet apt-get was called past its update: $calls"
dpkg-query -W klikotop-package-deps >/dev/null 2>&1 && fail "absent packages, yet klikotop-package-deps installed"
# A name the archive has only as what another package provides: apt takes that, so it goes on.
FAKE_ABSENT="libgl-dev" FAKE_PROVIDED="libgl-dev" FAKE_INSTALL_FAIL=1 run 1 package
[[ $(tail -n 1 <<<"$out") == "scripts/install-deps: installing "*" failed; apt-get said why above" ]] ||
    fail "a provided name was not handed to apt: $out"
# The same where the update failed: apt's words on that, then the line, which says so.
for how in W E; do
    FAKE_UPDATE_FAIL=$how FAKE_ABSENT="libgl-dev" run 1 package
    [[ $(sed -n 2p <<<"$out") == "$how: "* ]] || fail "failed update's words ($how) not shown: $out"
    [[ $(tail -n 1 <<<"$out") == "scripts/install-deps: apt-get update failed (its words are above), and the package archive apt knows on "*" has no libgl-dev;"* ]] ||
        fail "failed update ($how) not named with the absent package: $out"
done
# apt failing past that: its words, then what failed, and the status.
FAKE_INSTALL_FAIL=1 run 1 package
[[ $out == *"E: Sub-process /usr/bin/dpkg returned an error code (1)"* ]] || fail "failed install's words not shown: $out"
[[ $(tail -n 1 <<<"$out") == "scripts/install-deps: installing g++ "*" failed; apt-get said why above" ]] ||
    fail "failed install not named: $out"

# The package build's tools: the local package depends on exactly those (no test or benchmark
# tools on a teacher's machine) and names in Klikotop-Brought what apt brings new, not the upgrade,
# nor itself, nor the build tools there before.
brought="g++ pkgconf qt6-base-dev libgl-dev libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev dpkg-dev file gcc-12 libqt6core6"
FAKE_INST=$brought run 0 package
# Quiet: apt's words stay back.
[[ $out == "installing: g++ pkgconf qt6-base-dev libgl-dev libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev dpkg-dev file" ]] ||
    fail "installing says more than the missing packages: $out"
[[ $(sed -n 1p <<<"$calls") == "update -q" ]] || fail "first call is not update: $calls"
[[ $(sed -n 2p <<<"$calls") =~ ^-s\ .*install\ --no-install-recommends\ /.*/klikotop-package-deps\.deb$ ]] ||
    fail "second call is not the simulated install of the local package: $calls"
[[ $(sed -n 3p <<<"$calls") =~ ^install\ -y\ -q\ --no-install-recommends\ /.*/klikotop-package-deps\.deb$ ]] ||
    fail "third call is not the install of the local package by its path: $calls"
(($(wc -l <<<"$calls") == 3)) || fail "more calls than three: $calls"
deb=$scratch/installed.deb
[[ -f $deb ]] || fail "no local package was handed to apt-get"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == klikotop-package-deps ]] || fail "Package: $(field Package)"
[[ $(field Version) == 1 ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == all ]] || fail "Architecture: $(field Architecture)"
[[ $(field Depends) == "cmake, g++, make, pkgconf, qt6-base-dev, libgl-dev, libxcb1-dev, libxcb-ewmh-dev, libxcb-icccm4-dev, dpkg-dev, file" ]] ||
    fail "Depends: $(field Depends)"
[[ $(field Klikotop-Brought) == "$(sorted "$brought")" ]] || fail "Klikotop-Brought: $(field Klikotop-Brought)"
# dpkg keeps the field, where remove reads it.
[[ $(dpkg-query -W -f='${Status}|${Klikotop-Brought}' klikotop-package-deps) == "install ok installed|$(sorted "$brought")" ]] ||
    fail "dpkg does not keep Klikotop-Brought: $(dpkg-query -W -f='${Status}|${Klikotop-Brought}' klikotop-package-deps)"

# All there now: nothing to do, and no root asked for.
run 0 package
[[ -z $calls ]] || fail "package once more called apt-get: $calls"

# A mode that needs one more package than when it was installed: a newer version, which also still
# names what the first one brought.
sed 's/^package=(dpkg-dev file)$/package=(dpkg-dev file newtool)/' "$script" >"$scratch/install-deps"
grep -q 'newtool' "$scratch/install-deps" || fail "no package list to add to in $script"
script=$scratch/install-deps
# An update that fails, of a source of the machine's own, while the lists apt has offer it all: goes on.
FAKE_UPDATE_FAIL=W FAKE_INST="newtool libnewtool1" run 0 package
[[ $out == *"installing: newtool"* ]] || fail "installing names the missing package: $out"
[[ $(field Version) == 2 ]] || fail "Version after one more package: $(field Version)"
[[ $(field Depends) == *", file, newtool" ]] || fail "Depends after one more package: $(field Depends)"
[[ $(field Klikotop-Brought) == "$(sorted "$brought newtool libnewtool1")" ]] ||
    fail "Klikotop-Brought after one more package: $(field Klikotop-Brought)"

# Removing: of what apt finds unneeded with the local package, only what it brought goes; oldjunk,
# unneeded before, stays, and so does pkgconf, which something installed since needs. What is only
# suggested or recommended goes as well: dpkg-dev, which apt suggests, gcc-12, which dpkg-dev
# recommends, and file, which something there before recommends.
suggested="dpkg-dev gcc-12" recommended=file
unneeded="g++ qt6-base-dev libgl-dev libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libqt6core6 newtool libnewtool1 oldjunk"
FAKE_UNNEEDED=$unneeded FAKE_SUGGESTED=$suggested FAKE_RECOMMENDED=$recommended run 0 remove package
[[ $out == "removing: klikotop-package-deps and the 12 packages it brought" ]] || fail "removing says: $out"
[[ $(sed -n 1p <<<"$calls") == "-s -q -o APT::AutoRemove::SuggestsImportant=false -o APT::AutoRemove::RecommendsImportant=false purge --autoremove klikotop-package-deps" ]] ||
    fail "first call is not the simulated purge: $calls"
purge=$(sed -n 2p <<<"$calls")
[[ $purge == "purge -y -q klikotop-package-deps "* ]] || fail "second call is not the purge: $calls"
gone=${purge#purge -y -q klikotop-package-deps }
[[ $(sorted "$gone") == "$(sorted "${unneeded% oldjunk} $suggested $recommended")" ]] || fail "purged $gone"
(($(wc -l <<<"$calls") == 2)) || fail "more calls than two: $calls"
dpkg-query -W klikotop-package-deps >/dev/null 2>&1 && fail "klikotop-package-deps still installed"

# Once removed, the mode is not installed any more.
run 1 remove package
[[ $out == *"klikotop-package-deps is not installed"* ]] || fail "remove package twice: $out"
[[ -z $calls ]] || fail "remove package twice called apt-get: $calls"

# A word of two names, a package a later release names otherwise: the first the archive offers.
# Neither offered: named as the pair.
sed 's/^package=(dpkg-dev file newtool)$/package=(dpkg-dev file "newtool|oldtool")/' "$script" >"$scratch/install-deps2"
grep -q 'newtool|oldtool' "$scratch/install-deps2" || fail "no package list to give two names in"
script=$scratch/install-deps2
FAKE_ABSENT="newtool oldtool" run 1 package
[[ $out == *" has no newtool or oldtool;"* ]] || fail "two names absent, not named as such: $out"
# Only the old one offered: apt is handed both, as alternatives, and brings that one.
FAKE_ABSENT="newtool" FAKE_INST="g++ qt6-base-dev libgl-dev libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev dpkg-dev file oldtool" run 0 package
[[ $out == *"installing: "*" newtool or oldtool" ]] || fail "installing does not name the two: $out"
[[ $(field Depends) == *", file, newtool | oldtool" ]] || fail "Depends with two names: $(field Depends)"
# Once one of them is there, the word is.
run 0 package
[[ -z $calls ]] || fail "with oldtool there, package once more called apt-get: $calls"
echo "install-deps: all checks passed"
