#!/usr/bin/env bash
# Installs the build tree BUILD with `cmake --install` into a scratch DESTDIR under each of the usual
# prefixes, and checks the tree: exactly the program, the desktop entry, the metainfo, the icons, the
# manual pages and the documents, all under the prefix, each valid, and the program runnable.
set -euo pipefail
build=$1 id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expected=(
    bin/klikotop
    share/applications/$id.desktop
    share/doc/klikotop/changelog.gz
    share/doc/klikotop/copyright
    share/icons/hicolor/128x128/apps/$id.png
    share/icons/hicolor/256x256/apps/$id.png
    share/icons/hicolor/32x32/apps/$id.png
    share/icons/hicolor/48x48/apps/$id.png
    share/icons/hicolor/64x64/apps/$id.png
    share/man/man1/klikotop.1.gz
    share/man/ru/man1/klikotop.1.gz
    share/metainfo/$id.metainfo.xml
)
for prefix in /usr /usr/local /opt/klikotop; do
    dest=$scratch/${prefix//\//_}
    DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; fail "cmake --install --prefix $prefix"; }
    # Nothing outside the prefix, nothing more and nothing less.
    got=$(cd "$dest" && find . -type f -printf '%P\n' | sort)
    want=$(printf "${prefix#/}/%s\n" "${expected[@]}" | sort)
    [[ $got == "$want" ]] || { diff <(echo "$want") <(echo "$got"); fail "files under $prefix"; }
    root=$dest$prefix
    [[ -x $root/bin/klikotop ]] || fail "$prefix/bin/klikotop is not executable"
    # The program starts from where it lies: it needs no file of the build tree.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/bin/klikotop" 2>&1) && status=0 || status=$?
    ((status == 1)) || { echo "$out"; fail "$prefix/bin/klikotop without a display: status $status, not 1"; }
    out=$(desktop-file-validate "$root/share/applications/$id.desktop" 2>&1) && [[ -z $out ]] ||
        { echo "$out"; fail "desktop entry under $prefix"; }
    # Not even a remark of this release's AppStream.
    out=$(appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" 2>&1) ||
        { echo "$out"; fail "metainfo under $prefix"; }
    grep -E '^[EWIP]: ' <<<"$out" && fail "metainfo under $prefix has issues"
    for page in man1 ru/man1; do
        zcat "$root/share/man/$page/klikotop.1.gz" | grep -q '^\.TH KLIKOTOP 1 ' || fail "manual page $page"
    done
    echo "$prefix: ok"
done
