#!/bin/sh
# Makes the Debian package from a configured and built tree and checks it:
# the files a desktop install needs are in it, its metadata validates, the
# companion runs from the unpacked tree, and lintian finds no errors.
#   scripts/check-package.sh [BUILD_DIR]
set -e
build=$(cd "${1:-build}" && pwd)
cd "$build"
rm -f kesta_*.deb
cpack -G DEB >/dev/null
deb=$(ls kesta_*.deb)
echo "Checking $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -e "$deb" "$scratch/control"

fail() { echo "package check: $*" >&2; exit 1; }

id=org.kesta.Kesta
for f in usr/bin/kesta \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/man/man1/kesta.1.gz \
         usr/share/doc/kesta/README.md \
         usr/share/doc/kesta/copyright \
         usr/share/doc/kesta/changelog.gz; do
    [ -s "$scratch/root/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size," || fail "no $size pixel icon"
done
[ -x "$scratch/root/usr/bin/kesta" ] || fail "kesta is not executable"
# Nothing outside /usr, nothing beside the program that would make it portable.
[ "$(ls "$scratch/root")" = usr ] || fail "files outside /usr: $(ls "$scratch/root")"
[ ! -e "$scratch/root/usr/bin/DataBase" ] || fail "a DataBase folder beside the program"

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q libqt6widgets6 || fail "the Qt libraries are not among the dependencies: $depends"
echo "$depends" | grep -q libqt6sql6-sqlite || fail "the SQLite driver is not a dependency"
grep -q "version=\"$version\"" "$scratch/root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo does not name version $version"

desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/$id.metainfo.xml" >/dev/null \
    || appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$id.metainfo.xml"

if [ -e "$scratch/root/usr/bin/kesta-cli" ]; then
    [ -s "$scratch/root/usr/share/man/man1/kesta-cli.1.gz" ] || fail "kesta-cli has no manual page"
    "$scratch/root/usr/bin/kesta-cli" --help >/dev/null || fail "kesta-cli --help failed"
    zcat "$scratch/root/usr/share/man/man1/kesta-cli.1.gz" | grep -q "^\.SH COMMANDS" \
        || fail "the kesta-cli manual page lists no commands"
fi

# Errors fail the check; warnings are shown for whoever reads the log.
lintian --fail-on error --no-tag-display-limit "$deb"
echo "$deb: package check passed"
