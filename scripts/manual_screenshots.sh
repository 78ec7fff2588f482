#!/usr/bin/env bash
# Takes the manual's pictures of the HVAC, Error Reporting, Measurement and
# Time tabs: the window connects to the simulated interface under xvfb-run,
# xdotool works the tab, and the window's screenshot hook saves the picture.
# The clicks are at the controls' places in the 800 x 600 window of a first
# start; move them when the tab's layout changes.
#   scripts/manual_screenshots.sh [build dir, default build/dev]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/dev}
out=$root/docs/manual

# shot <page caption> <picture> <traffic per second> [xdotool steps...]
shot() {
  local tab=$1 picture=$2 traffic=$3
  shift 3
  local work
  work=$(mktemp -d /tmp/zelvo-shot.XXXXXX)
  "$build/zelvo-pci-sim" --tcp 127.0.0.1:0 --traffic "$traffic" --seed 7 >"$work/sim.log" 2>&1 &
  local sim=$!
  for _ in $(seq 50); do grep -qs listening "$work/sim.log" && break; sleep 0.1; done
  local port
  port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/sim.log")
  cat >"$work/inner.sh" <<INNER
export XDG_CONFIG_HOME=$work HOME=$work ZELVO_SCREENSHOT="$picture:11000" ZELVO_SCREENSHOT_PAGE="$tab"
"$build/zelvo-diagnostic" /tcpip=127.0.0.1:$port /autoconnect &
app=\$!
sleep 4
W=\$(xdotool search --name "Zelvo Diagnostic Utility" | head -1)
for step in "\$@"; do eval "\$step"; sleep 0.5; done
sleep 8
kill \$app
INNER
  timeout 40 xvfb-run -a bash "$work/inner.sh" "$@" || true
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  rm -rf "$work"
  [ -s "$picture" ] && echo "wrote $picture"
}

click() { echo "xdotool mousemove --window \$W $1 $2 click ${3:-1}"; }

# Set Zone Mode for zones 1 and 2 with Auxiliary ticked, sent.
shot HVAC "$out/hvac.png" 0 "$(click 279 382)" 'xdotool key Down Down Return' "$(click 39 486)" \
  "$(click 39 518)" "$(click 407 514)" "$(click 546 382)"
# Reports from the simulated units in the history; one copied into the fields.
shot "Error Reporting" "$out/error-reporting.png" 12 'sleep 1' \
  'xdotool mousemove --window $W 471 407 click --repeat 2 --delay 60 1' \
  'xdotool mousemove --window $W 471 407 click --repeat 2 --delay 60 1'
# 21.5 degrees from device 1, channel 2.
shot Measurement "$out/measurement.png" 0 "$(click 131 382 '--repeat 3 1')" 'xdotool type 1' \
  "$(click 131 411 '--repeat 3 1')" 'xdotool type 2' "$(click 131 440 '--repeat 3 1')" 'xdotool type 215' \
  "$(click 131 469 '--repeat 3 1')" 'xdotool type -- -1' "$(click 137 525)"
# Time, date and a refresh request from the system clock.
shot Time "$out/time.png" 0 "$(click 87 544)" "$(click 378 465)" "$(click 513 381)"
