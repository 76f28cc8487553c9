#!/usr/bin/env bash
# Runs a Windows program under Wine without a display, quietly, in the Wine
# prefix given as the first argument.
#
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
#   wine-run.sh PREFIX --init     create the prefix now and wait until it is ready
set -eu

wine=${QUEUE_WINE:-/usr/lib/wine/wine64}
wineserver=${QUEUE_WINESERVER:-/usr/lib/wine/wineserver}

# Wine takes only an absolute prefix; a relative one is taken from here.
case $1 in
/*) WINEPREFIX=$1 ;;
*) WINEPREFIX=$PWD/$1 ;;
esac
export WINEPREFIX
shift
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: console programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1:-}" = "--init" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    exit 0
fi
exec "$wine" "$@"
