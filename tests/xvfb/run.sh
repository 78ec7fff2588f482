#!/usr/bin/env bash
# Runs a GUI test program on the X display that xvfb-run opened, under a
# window manager (dialogs are framed, stacked and exposed as on a desktop),
# and passes its exit status on.
set -u
[ -n "${DISPLAY:-}" ] || { echo "run.sh: no X display (run it under xvfb-run -a)" >&2; exit 1; }
# Dialogs were seen drawn black only under a window manager: without one the
# test would not test what it is for.
command -v openbox >/dev/null 2>&1 || { echo "run.sh: openbox is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$wm" 2>/dev/null
exit $status
