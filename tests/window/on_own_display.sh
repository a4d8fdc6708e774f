#!/bin/sh
# Runs a command on a virtual X server of its own. Xvfb picks a free display itself, so runs in
# parallel (other builds on the same machine) never end up on one another's server. It never
# resets, or a test that connects just after the one before it left could find it restarting.
# Usage: on_own_display.sh WIDTHxHEIGHT COMMAND...
size="$1"
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
server=$!
read -r number <"$dir/display" || { cat "$dir/server.log" >&2; exit 1; }
DISPLAY=":$number" "$@"
status=$?
kill "$server"
wait "$server" 2>/dev/null
exit "$status"
