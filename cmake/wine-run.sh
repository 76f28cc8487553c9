#!/usr/bin/env bash
# Runs a Windows program under Wine without a display, quietly, in the Wine
# prefix given as the first argument. A prefix that does not exist yet is
# created first, silently, so that even the first run shows only the
# program's own output.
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

# Wine reports on creating a prefix; system.reg is written last.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
fi
if [ "${1:-}" = "--init" ]; then
    exit 0
fi
exec "$wine" "$@"
