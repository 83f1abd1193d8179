#!/bin/sh
# Stands in for the game's UCC.EXE where the build depends on it: `ucc master <base>` in the
# game's System folder. Like the real one it prints what it does, works from its own folder,
# deletes every System/Manifest.* before it writes the package's own manifests, reads <base>.ini
# and <base>.int there and fails when a source file is missing. It writes a small file of the
# Archive= name in place of a package.
#
# What it saw when it started (its arguments, the current folder, the System folder's entries) is
# appended to fake-ucc-runs.txt beside the game folder, outside System, so that the run cannot
# disturb what it records.
export LC_ALL=C

start_dir=$(pwd -P)
system_dir=$(cd "$(dirname "$0")" && pwd -P)
game_dir=$(dirname "$system_dir")
record="$(dirname "$game_dir")/fake-ucc-runs.txt"

{
    echo "run"
    printf 'program=%s\n' "$0"
    for arg in "$@"; do
        printf 'arg=%s\n' "$arg"
    done
    printf 'cwd=%s\n' "$start_dir"
    ls -A "$system_dir" | while IFS= read -r name; do
        printf 'file=%s\n' "$name"
    done
    echo "end"
} >>"$record"

cd "$system_dir" || exit 1

log() {
    printf '%s\n' "$*" >>UCC.log
}

fail() {
    printf 'Error: %s\n' "$*" >&2
    log "Error: $*"
    exit 1
}

: >UCC.log
log "Log: Fake UCC, $*"
printf 'Fake UCC, %s\n' "$*"

[ "$1" = "master" ] || fail "Unknown command '$1'"
[ $# -eq 2 ] || fail "Expected one package name after master, got $(($# - 1))"
base=$2

# Every Manifest.* goes, whatever its case, before the description is even read.
find . -maxdepth 1 -type f -iname 'manifest.*' -exec rm -f {} +

[ -f "$base.ini" ] || fail "Can't find $base.ini"
[ -f "$base.int" ] || fail "Can't find $base.int"

# The value of a key in [Setup] of a description file; CR LF line ends.
setup_value() {
    tr -d '\r' <"$1" | awk -v key="$2" '
        /^\[/ { section = $0; next }
        section == "[Setup]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { exit found ? 0 : 1 }'
}

setup_value "$base.ini" SrcPath >/dev/null || fail "$base.ini: [Setup] has no SrcPath"
setup_value "$base.ini" MasterPath >/dev/null || fail "$base.ini: [Setup] has no MasterPath"
setup_value "$base.int" LocalProduct >/dev/null || fail "$base.int: [Setup] has no LocalProduct"
archive=$(setup_value "$base.ini" Archive) || fail "$base.ini: [Setup] has no Archive"
[ -n "$archive" ] || fail "$base.ini: Archive is empty"

# Every File=(Src="...") source, relative to the game folder.
tr -d '\r' <"$base.ini" | sed -n 's/^File=(Src="\(.*\)")$/\1/p' >"$game_dir/../fake-ucc-sources.txt"
while IFS= read -r src; do
    path=$(printf '%s' "$src" | tr '\\' '/')
    [ -f "$game_dir/$path" ] || fail "Can't find source file $src"
    log "Log: Adding $src"
done <"$game_dir/../fake-ucc-sources.txt"
rm -f "$game_dir/../fake-ucc-sources.txt"

printf '[Setup]\r\nProduct=%s\r\n' "$base" >Manifest.ini
printf '[Setup]\r\nLocalProduct=%s\r\n' "$base" >Manifest.int
printf 'Fake package built from %s\n' "$base" >"$archive"
log "Log: Wrote $archive"
exit 0
