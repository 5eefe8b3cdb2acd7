#!/bin/sh
# Installs every Debian package the build, the program, the tests and the
# package check need.
# Quiet and quick when everything is already present.
set -e
PKGS="cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev \
qt6-charts-dev libqt6opengl6-dev libsqlite3-dev libsodium-dev libxlsxwriter-dev libxkbcommon-dev xkb-data fonts-noto-core \
xvfb xauth libbenchmark-dev xdg-utils libqt6svg6 fonts-liberation2 fonts-liberation \
dpkg-dev file lintian desktop-file-utils appstream \
postgresql-15 postgresql-client-15 libqt6sql6-psql libpq-dev"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
