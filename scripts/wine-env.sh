# Sourced: the environment every Wine run of this project uses.
#   MIVRA_BUILD   the build folder (default: build/ beside the sources)
# Sets WINE, WINEPREFIX (private to the build folder), code page 936 and a
# Trash of its own (Wine's Recycle Bin is the host's XDG Trash).
mivra_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export MIVRA_BUILD=${MIVRA_BUILD:-$mivra_root/build}
export WINE=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX=${WINEPREFIX:-$MIVRA_BUILD/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=zh_CN.UTF-8
export XDG_DATA_HOME=$MIVRA_BUILD/xdg-data
mkdir -p "$XDG_DATA_HOME"
# A wineserver outlives the display it started on, and programs it serves on
# a new display find no notification area (the tray of the old one is
# gone): a run that brought its own display ends it first, once.
if [ "${MIVRA_OWN_XVFB:-0}" = 1 ] && [ "${MIVRA_WINESERVER_DISPLAY:-}" != "$DISPLAY" ]; then
  "$WINESERVER" -k 2>/dev/null || true
  export MIVRA_WINESERVER_DISPLAY=$DISPLAY
fi
