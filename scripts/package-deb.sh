#!/usr/bin/env bash
# Builds the Debian package (build-deb/kelvane_VERSION_ARCH.deb) and checks it: its files and
# dependencies, that apt can satisfy them on this Debian release, and that the programs unpacked
# from it start and find their data under /usr/share/kelvane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR="${KELVANE_DEB_BUILD_DIR:-build-deb}"
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
(cd "$BUILD_DIR" && cpack -G DEB)
deb="$(ls -t "$BUILD_DIR"/kelvane_*.deb | head -1)"
echo "built $deb"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
dpkg-deb --info "$deb"
contents="$(dpkg-deb --contents "$deb")"
for f in ./usr/bin/Orvessa ./usr/bin/orvessa-cli ./usr/libexec/kelvane/orvessa-draw ./usr/share/kelvane/lexilo.dic \
         ./usr/share/applications/org.example.kelvane.Kelvane.desktop \
         ./usr/share/metainfo/org.example.kelvane.Kelvane.metainfo.xml ./usr/share/mime/packages/kelvane.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.example.kelvane.Kelvane.svg; do
  grep -q " $f\$" <<<"$contents" || { echo "package lacks $f"; fail=1; }
done
depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libqt6widgets6 libqt6multimedia6 libqt6svg6 fonts-noto-cjk; do
  grep -q "$lib" <<<"$depends" || { echo "package does not depend on $lib"; fail=1; }
done
# apt can install it here (simulated: nothing on this machine changes).
apt-get install --simulate -qq "./$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; echo "apt cannot install the package"; fail=1; }

# The unpacked programs start and use the data from the package's share/kelvane.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/home"
count="$(KELVANE_HOME="$work/home" "$work/root/usr/bin/orvessa-cli" search --count 'ア＊')" || fail=1
echo "orvessa-cli from the package: $count"
[ "${count//[^0-9]/}" -gt 0 ] 2>/dev/null || { echo "the packaged dictionary was not found"; fail=1; }
# Pages are drawn by the packaged helper (orvessa-cli itself loads no Qt).
KELVANE_HOME="$work/home" QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/orvessa-cli" export \
  tests/fixtures/print/work7.crp --pdf "$work/w.pdf" && [ -s "$work/w.pdf" ] ||
  { echo "orvessa-cli from the package cannot draw"; fail=1; }
status=0
KELVANE_HOME="$work/home" QT_QPA_PLATFORM=offscreen timeout 5 "$work/root/usr/bin/Orvessa" >"$work/gui.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
  echo "Orvessa from the package ended early (status $status):"; cat "$work/gui.log"; fail=1
else
  echo "Orvessa from the package starts"
fi
[ "$fail" -eq 0 ] && echo "package OK: $deb"
exit $fail
