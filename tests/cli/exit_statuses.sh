#!/bin/sh
# The game binary's command line: each case's exit status and the start of what it says.
# Usage: exit_statuses.sh BINARY SCRATCH_FOLDER SOURCE_ASSETS BUILT_ASSETS
binary="$1"
scratch="$2"
source_assets="$3"
built_assets="$4"
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0

expect_run() {  # expect_run STATUS PATTERN COMMAND...
  want="$1"; pattern="$2"; shift 2
  output=$(timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1)
  got=$?
  if [ "$got" -ne "$want" ] || ! printf '%s' "$output" | grep -q -- "$pattern"; then
    echo "FAIL: $* gave status $got (wanted $want), output: $(printf '%s' "$output" | head -n 2)"
    failures=$((failures + 1))
  fi
}

expect() {  # expect STATUS PATTERN ARGS...
  want="$1"; pattern="$2"; shift 2
  expect_run "$want" "$pattern" "$binary" "$@"
}

printf 'not a save' > "$scratch/not-an-export.json"
printf 'launch\nbogus line\n' > "$scratch/bad.scn"
printf 'launch\nexpect store optionReduceMotion == true\nexpect store optionVolume == 40\n' > "$scratch/options.scn"

expect 0 "usage:" --help
expect 0 "tamahagane " --version
expect 2 "unknown option --frobnicate" --frobnicate
expect 0 "tamahagane " --seed=5 --version
expect 2 "unexpected argument x" -- x
expect 2 "unexpected argument --help" -- --help
expect 2 "--help takes no value" --help=yes
expect 2 "--record records play in the window" --record "$scratch/r.scn" --headless
expect 2 "--speed takes 1, 2 or 3" --speed=4
expect 2 "--music-volume takes a whole number from 0 to 100" --music-volume 101
expect 2 "--volume takes a whole number from 0 to 100" --volume=-1
expect 0 "2 passed, 0 failed" --script "$scratch/options.scn" --reduce-motion --volume 40
expect 2 "--window takes a size" --window 0x640
expect 2 "--window 1x1 is too small to play in; it takes at least 320x213" --window=1x1
expect 2 "too small to play in" --window 960x200
expect 0 "tamahagane " --window 320x213 --version
expect 0 "tamahagane " --window 50000x40000 --version
expect 2 "--language takes one of en, fr, de, es, ru, ja, vi, hi" --language xx
expect 2 "--window takes a size" --window big
expect 2 "--seed takes a whole number" --seed -3
expect 2 "--save needs a value" --save
expect 2 "cannot be combined" --export-save a.json --import-save b.json
expect 1 "no display found" --save "$scratch/save.db"
expect 2 "not imported" --save "$scratch/save.db" --import-save "$scratch/not-an-export.json"
expect 0 "save written" --save "$scratch/save.db" --export-save "$scratch/export.json"
expect 0 "save replaced" --save "$scratch/save.db" --import-save "$scratch/export.json"
expect 2 "ERROR .*bad.scn:2: bogus line" --script "$scratch/bad.scn"
expect 2 "cannot open the script" --script "$scratch/missing.scn"
expect 2 "not a regular file" --script "$scratch"
expect 2 "not a regular file" --script /dev/zero

# The balance simulator: its flags, its two files, and a save it starts from left as it was.
expect 2 "--simulate needs --out" --simulate 3
expect 2 "belong to --simulate" --policy greedy
expect 2 "--simulate takes a number of days" --simulate 0 --out "$scratch/sim"
expect 2 "--policy takes greedy, saver" --simulate 1 --policy lazy --out "$scratch/sim"
expect 2 "--mode takes easy, hard or hell" --simulate 1 --mode medium --out "$scratch/sim"
expect 2 "a save keeps its own mode" --simulate 1 --mode hard --save "$scratch/save.db" --out "$scratch/sim"
expect 0 "wrote .*days.csv" --simulate 2 --mode hard --seed 3 --out "$scratch/sim"
[ "$(wc -l < "$scratch/sim/days.csv")" -eq 3 ] && grep -q '"mode": "hard"' "$scratch/sim/summary.json" || {
  echo "FAIL: --simulate 2 wrote no table of two days and a summary"
  failures=$((failures + 1))
}
before=$(cksum < "$scratch/save.db")
expect 0 "wrote .*summary.json" --simulate 1 --save "$scratch/save.db" --out "$scratch/sim-save"
[ "$(cksum < "$scratch/save.db")" = "$before" ] || { echo "FAIL: a simulation wrote into its save"; failures=$((failures + 1)); }

# Many seeds: each seed's table is the one a run of that seed alone writes (but for the wall time).
expect 2 "--seeds takes a count" --simulate 2 --seeds 5-2 --out "$scratch/sweep"
expect 2 "--seeds names the seeds itself" --simulate 2 --seeds 3 --seed 1 --out "$scratch/sweep"
expect 2 "--jobs belongs to --seeds" --simulate 2 --jobs 2 --out "$scratch/sweep"
expect 0 "wrote 2 seeds into" --simulate 2 --mode hard --seeds 2-3 --jobs 2 --out "$scratch/sweep"
expect 0 "wrote" --simulate 2 --mode hard --seed 3 --out "$scratch/sweep-alone"
without_wall() { sed 's/,[^,]*$//' "$1"; }
[ "$(without_wall "$scratch/sweep/seed-3/days.csv")" = "$(without_wall "$scratch/sweep-alone/days.csv")" ] &&
  grep -q '^hard,2,2,1.00,' "$scratch/sweep/bands.csv" && grep -q '"seeds": \[2, 3\]' "$scratch/sweep/sweep.json" || {
  echo "FAIL: --seeds 2-3 did not write each seed's table and the bands over both"
  failures=$((failures + 1))
}

# Rules as data: the defaults as a file, a changed constant moves its figure, a wrong name is refused.
column_of() {  # column_of TABLE NAME: the column's values, one a line
  awk -F, -v name="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i; next } { print $c }' "$1"
}
expect 0 '"login_reward_per_day": 500,' --rules-defaults
printf 'login_reward_per_day = 250\n' > "$scratch/half-login.toml"
printf '{"login_bonus": 250}\n' > "$scratch/unknown.json"
expect 2 "no rule constant is named login_bonus" --simulate 1 --rules "$scratch/unknown.json" --out "$scratch/sim"
expect 2 "cannot read the rules file" --simulate 1 --rules "$scratch/none.toml" --out "$scratch/sim"
expect 2 "belong to --simulate" --rules "$scratch/half-login.toml"
expect 0 "wrote" --simulate 1 --mode easy --seed 3 --rules "$scratch/half-login.toml" --out "$scratch/sim-half"
[ "$(column_of "$scratch/sim-half/days.csv" earned_login)" = 250 ] &&
  grep -q '"rules": {"login_reward_per_day": 250}' "$scratch/sim-half/summary.json" || {
  echo "FAIL: a rules file halving the login reward did not halve the first day's bonus, or went unrecorded"
  failures=$((failures + 1))
}

# The player: sessions that must fit in a day, purchases left out, and the last day's save kept.
expect 2 "do not fit in 24 hours" --simulate 1 --session-gap 12 --sessions-per-day 3 --out "$scratch/sim"
expect 2 "--never-buy takes a list of rooms, levels, upgrades, damage" --simulate 1 --never-buy swords --out "$scratch/sim"
expect 2 "--ad-places takes a list of wave, energy, rocks" --simulate 1 --ad-places shop --out "$scratch/sim"
expect 2 "--ads-per-session takes a whole number" --simulate 1 --ads-per-session -1 --out "$scratch/sim"
expect 2 "belong to --simulate" --combine-gems
expect 2 "--tower-every takes a number of sessions" --simulate 1 --tower-every often --out "$scratch/sim"
expect 0 "wrote" --simulate 3 --mode easy --seed 3 --never-buy levels,upgrades --keep-save "$scratch/end.db" \
  --out "$scratch/sim-thrifty"
[ "$(column_of "$scratch/sim-thrifty/days.csv" levels_bought | sort -u)" = 0 ] &&
  [ "$(column_of "$scratch/sim-thrifty/days.csv" spent_upgrades | sort -u)" = 0 ] || {
  echo "FAIL: --never-buy levels,upgrades still bought some"
  failures=$((failures + 1))
}
expect 0 "save written" --save "$scratch/end.db" --export-save "$scratch/end.json"
grep -q '"lvTower":{"type":"int","value":4}' "$scratch/end.json" || {
  echo "FAIL: --keep-save did not keep the save after the third day"
  failures=$((failures + 1))
}
expect 2 "is there already" --simulate 1 --mode easy --keep-save "$scratch/end.db" --out "$scratch/sim"
expect 2 "--keep-save keeps the end of one seed's run" --simulate 1 --seeds 2 --keep-save "$scratch/k.db" --out "$scratch/sim"

# A start says nothing unless asked to; --verbose and TAMAHAGANE_LOG=debug show the debug lines.
said() {  # said ENV... -- ARGS...: what a headless run says in its first second
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1 &
  pid=$!
  sleep 1
  kill -INT "$pid"
  wait "$pid"
}
quiet=$(said "$binary" --headless --save "$scratch/quiet.db")
[ -z "$quiet" ] || { echo "FAIL: a headless start said: $quiet"; failures=$((failures + 1)); }
for loud in "$binary --headless --verbose" "TAMAHAGANE_LOG=debug $binary --headless"; do
  # shellcheck disable=SC2086
  output=$(said $loud --save "$scratch/loud.db")
  printf '%s' "$output" | grep -q "D/main: Native entry" || {
    echo "FAIL: $loud said no debug line: $output"
    failures=$((failures + 1))
  }
done
# --language is kept in the save as the language the settings would choose (Hindi's id is 21).
said "$binary" --headless --language HI --save "$scratch/language.db" >/dev/null
expect 0 "save written" --save "$scratch/language.db" --export-save "$scratch/language.json"
grep -q '"lcase":{"type":"int","value":21}' "$scratch/language.json" || {
  echo "FAIL: --language hi did not choose Hindi"
  failures=$((failures + 1))
}
output=$(TAMAHAGANE_LOG=loud "$binary" --version 2>&1)
printf '%s' "$output" | grep -q "is not a level" || { echo "FAIL: a bad TAMAHAGANE_LOG passed silently"; failures=$((failures + 1)); }

# A save that cannot be written: one message naming the folder and the way out, and status 1.
way_out="--save PATH or the environment variable TAMAHAGANE_SAVE"
printf 'not a folder' > "$scratch/plain-file"
mkdir -p "$scratch/a-folder.db"
ln -s loop-b "$scratch/loop-a"
ln -s loop-a "$scratch/loop-b"
# Each says what stands in the way, and what to do about it.
expect 1 "kept in $scratch: .*a-folder.db (it is not a regular file)\. Move what is in its place.*$way_out" \
  --headless --save "$scratch/a-folder.db"
mkfifo "$scratch/fifo.db"
expect 1 "fifo.db (it is not a regular file)\. Move what is in its place.*$way_out" --headless --save "$scratch/fifo.db"
expect 1 "kept in $scratch: .*loop-a.*$way_out" --headless --save "$scratch/loop-a"
expect 1 "kept in $scratch/plain-file: .*$way_out" --headless --save "$scratch/plain-file/save.db"
expect 1 "kept in $scratch: .*$way_out" --save "$scratch/a-folder.db" --export-save "$scratch/export.json"
expect_run 1 "kept in the player's data folder: .*plain-file/home.*$way_out" \
  env -u TAMAHAGANE_SAVE -u XDG_DATA_HOME HOME="$scratch/plain-file/home" "$binary" --headless
# A full disk: writes past the limit fail (the signal it would send is ignored, as a full disk sends none).
expect_run 1 "kept in $scratch/full: .*\. Free some space on the disk.*$way_out" \
  sh -c 'mkdir -p "$1/full"; trap "" XFSZ; ulimit -f 0; exec "$2" --headless --save "$1/full/save.db"' \
  sh "$scratch" "$binary"

# A disk that fills during play: the session goes on, and at its end says what was lost, with
# status 3.
printf 'store set kcoin int 5\nstore set kcoin int 6\nlaunch\nwait 1\n' > "$scratch/spend.scn"
expect_run 3 "progress could not be saved in $scratch/full-later.db" env TAMAHAGANE_TEST_FULL_DISK_AT_COMMIT=1 \
  "$binary" --script "$scratch/spend.scn" --save "$scratch/full-later.db"

# What a player who is not root meets: root reads and writes whatever the permissions say. That
# player may not reach the clone (a home folder of mode 700): it gets the binary and the two files
# that show it the game's files in a folder of its own.
as_player=""
reach="$scratch"
player_binary="$binary"
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
  reach=$(mktemp -d)
  mkdir -p "$reach/assets/language" "$reach/assets/img/load"
  cp "$binary" "$reach/"
  cp "$source_assets/language/en.json" "$reach/assets/language/"
  cp "$built_assets/img/load/logo.png" "$reach/assets/img/load/"
  chmod -R a+rX "$reach"
  player_binary="$reach/tamahagane"
fi
chmod o+rwx "$reach"

# A read-only folder where the save should be made.
mkdir -p "$reach/read-only"
chmod 555 "$reach/read-only"
expect_run 1 "kept in $reach/read-only: .*\. Make the file and its folder .*$way_out" \
  $as_player "$player_binary" --headless --save "$reach/read-only/save.db"

# A save file made read-only: refused at start, named, before anything is shown.
expect 0 "save written" --save "$reach/read-only.db" --export-save "$scratch/ro-export.json"
chmod 444 "$reach/read-only.db"
expect_run 1 "read-only.db (the file is read-only)\. Make the file .*$way_out" \
  $as_player "$player_binary" --headless --save "$reach/read-only.db"

# A language file that cannot be read fails the data check, named with the reason.
mkdir -p "$reach/unreadable/language"
printf '{}' > "$reach/unreadable/language/en.json"
chmod 000 "$reach/unreadable/language/en.json"
expect_run 1 "language/en.json cannot be read: Permission denied" $as_player "$player_binary" --check-data \
  --assets "$reach/unreadable"
chmod o-w "$reach"
[ "$reach" = "$scratch" ] || rm -rf "$reach"

# A save written by a newer version: refused, and left exactly as it was.
expect 0 "save written" --save "$scratch/newer.db" --export-save "$scratch/newer-export.json"
printf '\002' | dd of="$scratch/newer.db" bs=1 seek=63 conv=notrunc 2>/dev/null
before=$(cksum < "$scratch/newer.db")
expect 1 "made by a newer Tamahagane; this one would not read it whole" --headless --save "$scratch/newer.db"
[ "$(cksum < "$scratch/newer.db")" = "$before" ] || { echo "FAIL: a newer save was changed"; failures=$((failures + 1)); }

# Two games on one save: the second is refused while the first runs, and a killed first leaves
# no stale lock behind.
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --headless --save "$scratch/shared.db" 2>/dev/null &
first=$!
for _ in $(seq 100); do [ -s "$scratch/shared.db.lock" ] && break; sleep 0.1; done
expect 1 "in use by another running program (process $first).*Close the other game" \
  --headless --save "$scratch/shared.db"
expect 1 "in use by another running program" --save "$scratch/shared.db" --export-save "$scratch/e.json"
kill -9 "$first"
wait "$first" 2>/dev/null
expect 0 "save written" --save "$scratch/shared.db" --export-save "$scratch/shared-export.json"

# An export never replaces what is not a regular file.
mkfifo "$scratch/fifo.json"
ln -s "$scratch/export.json" "$scratch/link.json"
expect 1 "not a regular file" --save "$scratch/save.db" --export-save "$scratch/fifo.json"
expect 1 "not a regular file" --save "$scratch/save.db" --export-save "$scratch/link.json"
[ -p "$scratch/fifo.json" ] && [ -L "$scratch/link.json" ] || {
  echo "FAIL: an export replaced a FIFO or a symlink"
  failures=$((failures + 1))
}
if [ "$(id -u)" -eq 0 ] && mknod "$scratch/null" c 1 3 2>/dev/null; then
  expect 1 "not a regular file" --save "$scratch/save.db" --export-save "$scratch/null"
  [ -c "$scratch/null" ] || { echo "FAIL: an export replaced a device node"; failures=$((failures + 1)); }
fi

[ "$failures" -eq 0 ] && echo "all command-line cases behave"
exit "$failures"
