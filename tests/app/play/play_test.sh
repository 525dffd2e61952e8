#!/usr/bin/env bash
# On a machine with no display: the bare game refuses to open a window, saying why in one
# line, and scripts/play lets the bot play offscreen without touching the player's save.
#   play_test.sh SOURCE_FOLDER GAME
set -euo pipefail
source=$1 game=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/landbrush-play-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "play test: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_DATA_HOME
export HOME=$work/home
save=$HOME/.local/share/landbrush
mkdir -p "$save" && echo '{"a player": "save"}' >"$save/save.json"

status=0
timeout 20 "$game" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the bare game without a display exited with $status"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "the bare game said more than one line: $(cat "$work/err")"
grep -q "no display" "$work/err" || fail "the bare game did not say it has no display: $(cat "$work/err")"

"$source/scripts/play" >"$work/play.log" 2>&1 || { cat "$work/play.log"; fail "scripts/play failed with no display"; }
grep -q "^autoplay: 1 of 1 levels won" "$work/play.log" || { cat "$work/play.log"; fail "the bot did not win its level"; }
shot=$(sed -n 's/^Screenshot written to //p' "$work/play.log")
[ -s "$shot" ] || fail "scripts/play wrote no screenshot"
rm -f "$shot"
[ "$(cat "$save/save.json")" = '{"a player": "save"}' ] || fail "scripts/play changed the player's save"
[ "$(ls "$save")" = save.json ] || fail "scripts/play wrote into the player's data folder: $(ls "$save")"
echo "play test: the bare game said \"$(cat "$work/err")\"; scripts/play's bot won offscreen, the save untouched"
