#!/usr/bin/env bash
# The game as a player gets it: installed the way a packager does (DESTDIR, prefix /usr)
# into a temporary folder, its desktop files checked with their validators, then the
# installed binary started from another working directory, headless through the 1-1
# replay to its tally, and (when there is a display) windowed for a new game saved in
# the player's data folder. Every player folder lives in the temporary tree.
#   install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tobrin-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }
usr=$work/root/usr
bin=$usr/bin/tobrin
data=$usr/share/tobrin

# What a desktop and a packager look for.
[ -x "$bin" ] || fail "no program at $bin"
desktop=$(ls "$usr"/share/applications/*.desktop)
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml)
man_page=$usr/share/man/man6/tobrin.6.gz
for file in "$data/assets/levels/newtutorial.tbnl" "$data/assets/fonts/LICENSE-Gadzoox.txt" \
  "$usr/share/doc/tobrin/LICENSE" "$man_page"; do
  [ -f "$file" ] || fail "not installed: ${file#"$work"/root}"
done
[ ! -e "$data/assets/saves" ] || fail "a developer's saves were installed with the data"
[ "$(basename "$desktop" .desktop)" = "$(basename "$metainfo" .metainfo.xml)" ] ||
  fail "the desktop entry and the AppStream file name different ids"
for size in 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/tobrin.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
[ ! -s "$work/desktop.log" ] || { cat "$work/desktop.log"; fail "desktop-file-validate"; }
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$work/man.txt" 2>"$work/man.log" ||
  fail "man -l"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "man -l warns"; }
# Every option the program knows is in its manual page (written there as \-\-name).
for option in $("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  zcat "$man_page" | grep -qF -- "${option//-/\\-}" || fail "the manual page lacks $option"
done

# Headless from elsewhere: the install layout is found, and the saves go to a private
# folder that is gone at exit.
mkdir -p "$work/elsewhere" "$work/xdg" "$work/tmp"
cd "$work/elsewhere"
script=$src/tests/e2e/replays/level11.script
frames=$(($(awk '!/^#/ && NF { f = $1 } END { print f + 0 }' "$script") + 30))
XDG_DATA_HOME=$work/xdg TMPDIR=$work/tmp "$bin" --headless --no-render --start 37 --frames "$frames" \
  --script "$script" --trace "$work/level11.trace" || fail "the installed game exited with $?"
[ "$(wc -l <"$work/level11.trace")" -eq "$frames" ] || fail "the trace is short"
grep -q '"state":17,' "$work/level11.trace" || fail "the 1-1 replay did not reach the tally"
grep -q '"messages":\["' "$work/level11.trace" && fail "messages shown: $(grep -o '"messages":\[[^]]*' "$work/level11.trace" | head -n 1)"
[ -z "$(ls -A "$work/tmp")" ] || fail "the private save folder was left behind: $(ls "$work/tmp")"
[ -z "$(ls -A "$work/xdg")" ] || fail "a headless run wrote into the player's data folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its working directory"

# The level was the installed one, not the source tree's: without it the level cannot open.
mv "$data/assets/levels" "$work/levels-aside"
"$bin" --headless --no-render --start 37 --frames 3 --trace "$work/nolevels.trace" 2>/dev/null
grep -q 'Unable to open level file.' "$work/nolevels.trace" || fail "the installed binary read another data tree"
mv "$work/levels-aside" "$data/assets/levels"

if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: the windowed part (the player's save folder) was not run"
  exit 0
fi
# Windowed, a saved game from an older version in the data tree is carried over once,
# and a new game is saved beside it in the player's folder.
mkdir -p "$data/assets/saves"
printf 'Score:\n42\n' >"$data/assets/saves/file2.sav"
printf '5 mouse 255 125\n10 button 0 down\n11 button 0 up\n20 key RETURN down\n21 key RETURN up\n' >"$work/newgame.script"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
XDG_DATA_HOME=$work/xdg "$bin" --windowed --start 13 --frames 40 --script "$work/newgame.script" ||
  fail "the windowed game exited with $?"
saves=$work/xdg/tobrin/saves
[ -f "$saves/file1.sav" ] || fail "the new game was not saved in $saves"
[ "$(cat "$saves/file2.sav")" = "$(printf 'Score:\n42')" ] || fail "the old save was not carried over"
[ -f "$data/assets/saves/file2.sav" ] || fail "the old save was moved"
printf 'Score:\n7\n' >"$data/assets/saves/file2.sav"
XDG_DATA_HOME=$work/xdg "$bin" --windowed --frames 2 || fail "the windowed game exited with $?"
[ "$(cat "$saves/file2.sav")" = "$(printf 'Score:\n42')" ] || fail "the old save was carried over twice"
echo "installed game: files, validators, 1-1 replay headless and saves windowed all fine"
