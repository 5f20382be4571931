#!/bin/sh
# Runs a test program on a virtual X display (xvfb-run, 24-bit colour, the first free display
# number). A program that is not built fails at once saying so, and a display that does not start
# fails with the server's own messages, instead of as a program that ran and failed. Without
# xvfb-run the program runs without a display and its display tests skip, saying why.
if [ ! -x "$1" ]; then
  echo "$1 is not built: build the target $(basename "$1")" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  unset DISPLAY WAYLAND_DISPLAY
  ZT_NO_XVFB=1 exec "$@"
fi
log=$(mktemp "${TMPDIR:-/tmp}/zt-xvfb.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT
unset WAYLAND_DISPLAY
xvfb-run -a -e "$log" -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
status=$?
if [ "$status" -ne 0 ] && [ -s "$log" ]; then
  echo "Xvfb said:" >&2
  cat "$log" >&2
fi
exit "$status"
