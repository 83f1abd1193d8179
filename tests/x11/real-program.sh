#!/usr/bin/env bash
# The real program on a real X server, driven as a person drives it: keys and clicks through the
# XTEST extension (xdotool), the window system's close requests through openbox and a small X
# client.
#
#   real-program.sh KELVANE SEND-CLOSE
#
# It starts its own Xvfb on a free display and openbox on it: the window manager gives new
# windows the focus and turns Alt+F4 into a close request, as on a person's desktop; every window
# is also activated before keys go to it. The program runs from a copy in a private folder, with
# a private home and Wine prefix, on the xcb platform. The game path on page 1 is typed as a host
# path, so the file that the Add Files dialog gives back (a drive path) must still count as within
# the game folder. Each step waits for what it leads to (a window, a title, a file), never for a
# fixed time; every process started here is ended by its process id.
set -euo pipefail

kelvane=$(realpath "$1")
send_close=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-x11-XXXXXX")
pids=()
finish() {
    local status=$?
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    if ((status != 0)) && [[ -f $work/kelvane.log ]]; then
        echo "--- the program's output:" >&2
        cat "$work/kelvane.log" >&2
    fi
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Polls until the command succeeds; fails after the given seconds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || fail "no $what within ${seconds}s"
        sleep 0.05
    done
}

# --- the X server and the window manager
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
has_display() { grep -qx '[0-9]\+' "$work/display"; }
wait_for 10 "X server" has_display
export DISPLAY=":$(tr -d '\n' <"$work/display")"

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
openbox --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 "window manager" wm_running

# --- the program, its folder, the game and the Wine prefix
prefix=$work/prefix
game=$prefix/drive_c/Games/UT
mkdir -p "$game/System" "$prefix/dosdevices" "$work/program"
ln -s ../drive_c "$prefix/dosdevices/c:"
ln -s / "$prefix/dosdevices/z:"
printf 'MZ' >"$game/System/ucc.exe"
printf 'x' >"$game/System/A.u"
printf '[URL]\r\nPort=7777\r\nMap=Index.unr\r\n' >"$game/System/UnrealTournament.ini"
cp "$kelvane" "$work/program/kelvane"
# No game is detected (the prefix has no registry), so the saved path comes back; the tool bar is
# shown for its Save button.
printf '[Settings]\r\nShowHints=1\r\nShowToolbar=1\r\nLastAppName=\r\nLastAppPath=%s\r\n' "$game" \
    >"$work/program/Kelvane.ini"

cd "$work"
WINEPREFIX=$prefix QT_QPA_PLATFORM=xcb "$work/program/kelvane" >"$work/kelvane.log" 2>&1 &
kelvane_pid=$!
pids+=("$kelvane_pid")

# The visible window whose title is exactly the text.
window() {
    local pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')
    xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null | head -n 1 || true
}
shown() { [[ -n $(window "$1") ]]; }
gone() { [[ -z $(window "$1") ]]; }
# Waits for a window and makes it the active one, so that keys go to it.
activate() {
    wait_for 10 "window \"$1\"" shown "$1"
    timeout 5 xdotool windowactivate --sync "$(window "$1")" || fail "cannot activate \"$1\""
}
title_is() { [[ $(xdotool getwindowname "$main") == "$1" ]]; }
running() { kill -0 "$kelvane_pid" 2>/dev/null; }
has_file() { [[ -s $1 ]]; }
# Presses Return until the window has gone: a file dialog's completion list may take the first.
return_until_gone() {
    local n
    for n in 1 2 3; do
        xdotool key Return
        local deadline=$((SECONDS + 3))
        while ((SECONDS < deadline)); do
            gone "$1" && return 0
            sleep 0.05
        done
    done
    fail "\"$1\" did not close"
}
# Saves the project through the tool bar's Save button (client point 50,370) as name.kvpj.
save_project() {
    xdotool mousemove --window "$main" 50 370 click 1
    activate "Save info file"
    xdotool type --delay 5 "$1"
    return_until_gone "Save info file"
    wait_for 10 "saved project $1" has_file "$work/program/mod info/$1.kvpj"
}

activate "Kelvane v1.25 - [Game Path]"
main=$(window "Kelvane v1.25 - [Game Path]")

# Page 1: the saved game path came back, so Next (the default button) takes Return.
xdotool key Return
wait_for 10 "page 2" title_is "Kelvane v1.25 - [File Groups]"

# Page 2: a group, and a file chosen in the dialog below the game folder.
xdotool key alt+c
activate "Create Group"
xdotool type --delay 5 "Maps"
xdotool key Return
wait_for 10 "the input query to close" gone "Create Group"
xdotool mousemove --window "$main" 100 280 click 1 # the tree, below its rows: no node selected
xdotool key Home                                   # the first node, the group
xdotool key alt+a
activate "Add Files"
xdotool type --delay 5 "System/A.u"
return_until_gone "Add Files"
gone "Info" || fail "the chosen file was refused as outside the game folder"

# F2 renames the group; the Return that ends the editor must not press Next: Back then leads to
# page 1 (from page 3 it would lead to page 2).
activate "Kelvane v1.25 - [File Groups]"
xdotool mousemove --window "$main" 100 280 click 1
xdotool key Home F2
xdotool key ctrl+a
xdotool type --delay 5 "Textures"
xdotool key Return
xdotool key alt+b
wait_for 10 "page 1, back from page 2 after the rename" title_is "Kelvane v1.25 - [Game Path]"
xdotool key alt+n
wait_for 10 "page 2" title_is "Kelvane v1.25 - [File Groups]"
xdotool key alt+n
wait_for 10 "page 3" title_is "Kelvane v1.25 - [INI file Changes]"

# Page 3: the INI value dialog filled with Tab between the fields, closed with Return.
xdotool key alt+a
activate "Set INI value"
xdotool type --delay 5 "UnrealTournament.ini"
xdotool key Tab
xdotool type --delay 5 "URL"
xdotool key Tab
xdotool type --delay 5 "Port"
xdotool key Tab
xdotool type --delay 5 "7778"
xdotool key Return
wait_for 10 "the INI value dialog to close" gone "Set INI value"

# The saved project holds the row, and its file list the renamed group with its file, stored
# below the game folder.
save_project Test
project=$(tr -d '\r' <"$work/program/mod info/Test.kvpj")
for line in 'ActivePage=3' 'INIChangeCount=1' 'INIChangeString[0]=File: UnrealTournament.ini,  URL.Port=7778' \
    'INIChangeFile[0]=System\UnrealTournament.ini' 'INIChangeSection[0]=URL' 'INIChangeKey[0]=Port' \
    'INIChangeValue[0]=7778'; do
    grep -qxF "$line" <<<"$project" || fail "the saved project lacks \"$line\": $project"
done
[[ $(cat "$work/program/mod info/Test.flst") == $'Textures\r\n\tSystem\\A.u\r' ]] ||
    fail "the saved file list: $(cat -A "$work/program/mod info/Test.flst")"

# The window system's close request asks the quit question. A second request while the question
# is open changes nothing: after No nothing is left open and the window stays.
"$send_close" "$main"
activate "Question"
"$send_close" "$main"
xdotool key Escape
wait_for 10 "the question to close" gone "Question"
running || fail "the program ended after No"
title_is "Kelvane v1.25 - [INI file Changes]" || fail "the main window changed after No"

# Alt+F4 (the window manager's Close) answered Yes ends the program; the tool bar's notice comes
# first, then the settings are written.
activate "Kelvane v1.25 - [INI file Changes]"
xdotool key alt+F4
activate "Question"
xdotool key Return
activate "Kelvane"
xdotool key Return
stopped() { ! running; }
wait_for 10 "the program to end" stopped
wait "$kelvane_pid" || fail "the program's exit status was $?"
grep -qxF "LastAppPath=$game" <(tr -d '\r' <"$work/program/Kelvane.ini") ||
    fail "settings: $(cat "$work/program/Kelvane.ini")"
echo "passed"
