#!/usr/bin/env bash
# Runs a GUI test program on the X display that xvfb-run opened, under a
# window manager when one is installed (dialogs are framed, stacked and
# exposed as on a desktop), and passes its exit status on.
set -u
[ -n "${DISPLAY:-}" ] || { echo "run.sh: no X display (run it under xvfb-run -a)" >&2; exit 1; }
wm=""
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
QT_QPA_PLATFORM=xcb "$@"
status=$?
[ -n "$wm" ] && kill "$wm" 2>/dev/null
exit $status
