#!/usr/bin/env bash
# cmake --install into a scratch prefix: the programs land in bin/, their data in share/kelvane/,
# the desktop files where desktops look. orvessa-cli started from the prefix finds lexilo.dic
# there (nothing is beside it) and draws through its helper in libexec/kelvane/, and the desktop
# entry, AppStream data and MIME types validate.
set -euo pipefail
build="$1"
fixtures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail=0
expect() { [ -e "$prefix/$1" ] || { echo "missing after install: $1"; fail=1; }; }
for f in bin/Orvessa bin/orvessa-cli libexec/kelvane/orvessa-draw \
         share/kelvane/lexilo.dic share/kelvane/lexilo-LICENSE.txt share/kelvane/help/index.html \
         share/applications/org.example.kelvane.Kelvane.desktop \
         share/metainfo/org.example.kelvane.Kelvane.metainfo.xml \
         share/mime/packages/kelvane.xml \
         share/icons/hicolor/scalable/apps/org.example.kelvane.Kelvane.svg \
         share/icons/hicolor/48x48/apps/org.example.kelvane.Kelvane.png \
         share/icons/hicolor/256x256/apps/org.example.kelvane.Kelvane.png \
         share/icons/hicolor/scalable/mimetypes/application-x-kelvane-project.svg \
         share/icons/hicolor/32x32/mimetypes/application-x-kelvane-distribution.png \
         share/icons/hicolor/16x16/mimetypes/application-x-kelvane-progress.png; do
  expect "$f"
done
ls "$prefix"/share/kelvane/sounds/*.wav >/dev/null 2>&1 || { echo "missing after install: share/kelvane/sounds/*.wav"; fail=1; }
[ -e "$prefix/bin/lexilo.dic" ] && { echo "data installed beside the programs"; fail=1; }

# The installed command-line tool finds the default dictionary in the prefix.
home="$work/home"
mkdir -p "$home"
if ! out="$(cd "$work" && KELVANE_HOME="$home" "$prefix/bin/orvessa-cli" search --count 'ア＊' 2>&1)"; then
  echo "orvessa-cli from the prefix failed: $out"; fail=1
elif ! [ "${out//[^0-9]/}" -gt 0 ] 2>/dev/null; then
  echo "orvessa-cli from the prefix found no words: $out"; fail=1
else
  echo "orvessa-cli from the prefix: $out"
fi
# Fill and publish look the registered dictionaries up where search does.
if ! out="$(cd "$work" && KELVANE_HOME="$home" "$prefix/bin/orvessa-cli" fill "$fixtures/fill/open3.txt" \
           "$work/filled.crp" --seed 1 2>&1)"; then
  echo "orvessa-cli fill from the prefix failed: $out"; fail=1
fi
if ! out="$(cd "$work" && KELVANE_HOME="$home" "$prefix/bin/orvessa-cli" publish "$fixtures/publish/numcro.crp" \
           "$work/n.crx" --seed 1 2>&1)" || grep -q 'no dictionary' <<<"$out"; then
  echo "orvessa-cli publish from the prefix found no dictionary: $out"; fail=1
fi
if ! out="$(cd "$work" && KELVANE_HOME="$home" QT_QPA_PLATFORM=offscreen \
           "$prefix/bin/orvessa-cli" export "$fixtures/print/work7.crp" --png "$work/w.png" 2>&1)" ||
   [ ! -s "$work/w.png" ]; then
  echo "orvessa-cli from the prefix cannot draw: $out"; fail=1
fi

desktop="$prefix/share/applications/org.example.kelvane.Kelvane.desktop"
# Hints count too: one of them is a second main category, which lists the program twice in menus.
if ! out="$(desktop-file-validate "$desktop" 2>&1)" || [ -n "$out" ]; then echo "$out"; fail=1; fi
# A second copy of the program only says that one is running, so docks must not offer "New Window".
grep -qx 'X-GNOME-SingleWindow=true' "$desktop" || { echo "the desktop entry offers a second window"; fail=1; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.kelvane.Kelvane.metainfo.xml" || fail=1
# update-mime-database refuses a malformed type file; the globs must reach the database.
update-mime-database "$prefix/share/mime" || fail=1
for ext in crp crx ans ipuz; do
  grep -q "\*\.$ext" "$prefix/share/mime/globs2" || { echo "no MIME glob for .$ext"; fail=1; }
done
# Every file type we declare is one the program opens from a file manager and says it handles.
mimetypes="$(grep -o '^MimeType=.*' "$desktop")"
for type in $(grep -o '<mime-type type="[^"]*"' "$prefix/share/mime/packages/kelvane.xml" | cut -d'"' -f2); do
  grep -q "[=;]$type;" <<<"$mimetypes" || { echo "the desktop entry does not open $type"; fail=1; }
  grep -q "<mediatype>$type</mediatype>" "$prefix/share/metainfo/org.example.kelvane.Kelvane.metainfo.xml" ||
    { echo "the AppStream data does not list $type"; fail=1; }
done
exit $fail
