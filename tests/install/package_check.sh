#!/bin/sh
# Makes the Debian package (scripts/make-package: lintian finds no error) and looks into it as dpkg
# unpacks it: its control fields, the program in /usr/games that its menu entry starts and that
# says the build's version, and the fonts linked to files of this system's font packages.
# Usage: package_check.sh SOURCE_TREE OUT_FOLDER VERSION
source_tree="$1"
out="$2"
version="$3"
. "$(dirname "$0")/check_common.sh"

package=$("$source_tree/scripts/make-package" "$out" | tail -n 1) || { echo "FAIL: make-package"; exit 1; }
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package is not in the games section"
for font_package in fonts-dejavu-extra fonts-ipafont-gothic fonts-lohit-deva; do
  dpkg-deb -f "$package" Depends | grep -q "$font_package" || fail "the package does not depend on $font_package"
done

dpkg-deb -x "$package" "$scratch/root"
root="$scratch/root"
entry="$root/usr/share/applications/org.tamahagane.Tamahagane.desktop"
command=$(sed -n 's/^Exec=//p' "$entry" | cut -d' ' -f1)
[ -x "$root/usr/games/$command" ] || fail "the menu entry starts $command, which is not in /usr/games"
[ "$("$root/usr/games/tamahagane" --version)" = "tamahagane $version" ] || fail "the packaged program is not of version $version"
[ -s "$root/usr/share/games/tamahagane/language/en.json" ] || fail "the game's files are not in /usr/share/games"
[ -s "$root/usr/share/metainfo/org.tamahagane.Tamahagane.metainfo.xml" ] || fail "the metainfo is not in /usr/share/metainfo"
fonts="$root/usr/share/games/tamahagane/fonts"
for font in "$fonts"/*; do
  installed=$(realpath -m "/usr/share/games/tamahagane/fonts/$(readlink "$font")")
  [ -L "$font" ] && dpkg -S "$installed" >/dev/null 2>&1 ||
    fail "${font#"$root"} does not link to a file of a font package (it leads to $installed)"
done

[ "$failures" -eq 0 ] && echo "the package is whole: $package"
exit "$failures"
