#!/bin/sh
# Installs the build into a temporary prefix and checks the result as a player's system would see
# it: the program finds its files from another folder, a program without them says where it looked,
# the menu entry and the AppStream metainfo validate, the icons, copyright, changelog and manual
# page are there, the fonts link to the system's font files, and every text names one version.
# Usage: install_check.sh BUILD_FOLDER
build="$1"
. "$(dirname "$0")/check_common.sh"

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1
env -u TAMAHAGANE_DATA "$prefix/bin/tamahagane" --check-data >"$scratch/check.log" 2>&1 ||
  fail "the installed program does not find its files: $(tail -n 3 "$scratch/check.log")"

mkdir "$scratch/lonely"
cp "$prefix/bin/tamahagane" "$scratch/lonely/"
output=$(env -u TAMAHAGANE_DATA "$scratch/lonely/tamahagane" --check-data 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "a program without its files exits $status"
printf '%s' "$output" | grep -q "not found; looked in" || fail "a program without its files says: $output"
TAMAHAGANE_DATA="$prefix/share/tamahagane" "$scratch/lonely/tamahagane" --check-data >/dev/null 2>&1 ||
  fail "TAMAHAGANE_DATA does not lead the program to its files"

for file in share/applications/org.tamahagane.Tamahagane.desktop share/metainfo/org.tamahagane.Tamahagane.metainfo.xml \
  share/icons/hicolor/256x256/apps/org.tamahagane.Tamahagane.png share/icons/hicolor/48x48/apps/org.tamahagane.Tamahagane.png \
  share/man/man6/tamahagane.6.gz share/doc/tamahagane/copyright share/doc/tamahagane/changelog.gz \
  share/tamahagane/fonts/jp.ttf share/tamahagane/language/en.json; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
# The fonts are links to the system's font files, not copies.
for font in "$prefix"/share/tamahagane/fonts/*; do
  [ -L "$font" ] && [ -f "$font" ] || fail "${font#"$prefix/"} is not a link to a font file"
done
desktop-file-validate "$prefix/share/applications/org.tamahagane.Tamahagane.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.tamahagane.Tamahagane.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
grep -q "^[WE]:" "$scratch/appstream.log" && fail "appstreamcli warns: $(cat "$scratch/appstream.log")"

# One version everywhere: the program's, the metainfo's latest release, the manual page's.
version=$("$prefix/bin/tamahagane" --version | sed 's/^tamahagane //')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.tamahagane.Tamahagane.metainfo.xml" ||
  fail "the metainfo has no release $version"
gzip -dc "$prefix/share/man/man6/tamahagane.6.gz" | grep -q "^\.TH .*\"Tamahagane $version\"" ||
  fail "the manual page is not of version $version"

[ "$failures" -eq 0 ] && echo "the installed game is whole"
exit "$failures"
