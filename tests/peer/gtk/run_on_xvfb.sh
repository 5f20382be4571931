#!/bin/sh
# Runs a test program on a virtual X display (xvfb-run, 24-bit colour). Without xvfb-run the
# program runs without a display and its display tests skip, saying why.
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
fi
unset DISPLAY WAYLAND_DISPLAY
ZT_NO_XVFB=1 exec "$@"
