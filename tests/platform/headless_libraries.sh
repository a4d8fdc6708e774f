#!/bin/sh
# A headless start loads none of the display libraries (SDL, SDL_ttf, Xlib and the fifty-odd they
# bring): it draws nothing, and loading them was most of its time.
#   headless_libraries.sh GAME_BINARY
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'launch\nwait 0.0167\n' >"$work/start.scn"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
  "$1" --headless --save "$work/save.db" --script "$work/start.scn" >/dev/null
grep -q "file=libsqlite3" "$work"/loader.* || { echo "no loader output to read" >&2; exit 1; }
if grep -h "file=lib\(SDL2\|X11\)" "$work"/loader.*; then
  echo "a headless start loaded the display libraries above" >&2
  exit 1
fi
