#!/usr/bin/env bash
# Builds the Debian package from the build tree BUILD and unpacks it into a scratch root, then checks
# what a teacher's machine gets: the program, the desktop entry, the icons and the metainfo, each valid,
# and run-time dependencies that are Debian's packages; and that lintian finds nothing to warn of.
set -euo pipefail
build=$1 id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A strict umask, as some teachers have: the package's modes must not depend on it.
# No SOURCE_DATE_EPOCH given: the package derives it.
(umask 077 && env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out") \
    >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/klikotop_*.deb)
echo "built $(basename "$deb")"
dpkg-deb -c "$deb"

# Built for the release it is built on, and saying so: its version, and base-files, whose version is
# the release's.
release=$(sed -n 's/^VERSION_ID="\?\([0-9]*\)"\?$/\1/p' /etc/os-release)
version=$(dpkg-deb -f "$deb" Version)
[[ $version == *"~deb$release" ]] || fail "version $version is not for Debian $release"
[[ $(basename "$deb") == "klikotop_${version}_amd64.deb" ]] || fail "file name $(basename "$deb")"
zcat < <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/klikotop/changelog.gz) |
    head -1 | grep -q "^klikotop ($version) " || fail "changelog's version is not $version"

# The same bytes again, a second later and under another umask.
sleep 1
(umask 022 && env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/again") \
    >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack, the second time"; }
cmp "$deb" "$scratch/again/$(basename "$deb")" || fail "a second build of the package differs"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for path in usr/bin/klikotop usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml; do
    [[ -f $root/$path ]] || fail "missing /$path"
done
[[ -x $root/usr/bin/klikotop ]] || fail "/usr/bin/klikotop is not executable"

# Not even a hint (two main categories put the game in the menu twice), nor an AppStream remark.
out=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) && [[ -z $out ]] ||
    { echo "$out"; fail "desktop entry"; }
grep -qx 'Name=Кликотоп' "$root/usr/share/applications/$id.desktop" || fail "desktop entry's name"
grep -qx 'Categories=Education;' "$root/usr/share/applications/$id.desktop" || fail "categories"
out=$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
    { echo "$out"; fail "metainfo"; }
grep -E '^[EWIP]: ' <<<"$out" && fail "metainfo has issues"

# PNG: the width and height are the big-endian words at bytes 16 and 20.
for size in 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $icon ]] || fail "missing icon $size"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$w x $h" == "$size x $size" ]] || fail "icon $size is $w x $h"
done
# The enlargements repeat the 32 x 32 pixels: no new colours come in.
colours() { python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack(">II", data[16:24])
idat, i = b"", 8
while i < len(data):
    n, kind = struct.unpack(">I4s", data[i:i + 8])
    if kind == b"IDAT":
        idat += data[i + 8:i + 8 + n]
    i += 12 + n
raw, bpp, rows, prev = zlib.decompress(idat), 4, [], bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (w * bpp + 1)], bytearray(raw[y * (w * bpp + 1) + 1:(y + 1) * (w * bpp + 1)])
    for x in range(len(line)):
        a = line[x - bpp] if x >= bpp else 0
        b, c = prev[x], prev[x - bpp] if x >= bpp else 0
        p = a + b - c
        pred = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
        line[x] = (line[x] + (0, a, b, (a + b) // 2, pred)[f]) & 255
    rows.append(line)
    prev = line
print(len({bytes(r[x:x + 4]) for r in rows for x in range(0, len(r), 4)}))
PY
}
base=$(colours "$root/usr/share/icons/hicolor/32x32/apps/$id.png")
for size in 48 64 128 256; do
    n=$(colours "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [[ $n == "$base" ]] || fail "icon $size has $n colours, the 32 x 32 one $base"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One of the dependencies is P, or P with a version.
has() {
    local item
    while IFS= read -r item; do
        item=${item# }
        [[ $item == "$1" || $item == "$1 ("* ]] && return 0
    done < <(tr ',' '\n' <<<"$depends")
    return 1
}
# The release's own names of the libraries: Debian 13's Qt Core is libqt6core6t64.
t64=
((release >= 13)) && t64=t64
for p in libqt6widgets6 libqt6gui6 libqt6core6$t64 libxcb1 libxcb-ewmh2 libxcb-icccm4 qt6-translations-l10n \
    fonts-liberation xdg-utils \
    "base-files (>= $release)" "base-files (<< $((release + 1)))"; do
    has "$p" || fail "Depends lacks $p"
done
# Every dependency is a package that Debian has.
for p in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | xargs); do
    apt-cache show "$p" >/dev/null 2>&1 || fail "no Debian package $p"
done
# Debian's own checks of a package: the copyright file, the changelog, the manual pages, the section,
# the description, the modes and owners, the hardening of the program. Any remark fails it, down to
# the pedantic ones.
lintian --version
status=0
lintian --info --pedantic --fail-on error,warning,info,pedantic "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
cat "$scratch/lintian.log"
((status == 0)) && ! grep -qE '^[EWIP]: ' "$scratch/lintian.log" || fail "lintian (status $status)"
echo "package layout: ok"
