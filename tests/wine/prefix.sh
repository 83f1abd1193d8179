#!/bin/sh
# Makes (make) or removes (remove) the Wine prefix that the real-Wine tests share:
#   prefix.sh make|remove PREFIX
# Making it takes Wine 10-30 s, so the suite makes it once. Removing it first stops the prefix's
# wineserver and every Wine process of the prefix, so that no wineserver outlives the tests.
set -eu
action=$1
prefix=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No questions about installing Mono or Gecko: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

stop() {
    if command -v wineserver >/dev/null 2>&1 && [ -d "$prefix" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
}

case $action in
make)
    if ! command -v wine >/dev/null 2>&1; then
        echo "wine is not installed: the real-Wine tests skip (tools/setup installs it)"
        exit 0
    fi
    stop
    rm -rf "$prefix"
    wineboot -i
    ;;
remove)
    stop
    rm -rf "$prefix"
    ;;
*)
    echo "usage: $0 make|remove PREFIX" >&2
    exit 2
    ;;
esac
