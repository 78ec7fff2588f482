#!/usr/bin/env bash
# Pictures of command tabs for the user manual: the window under Xvfb,
# connected to zelvo-pci-sim on a free loopback port, one picture per page.
#   scripts/tab-screenshots.sh <build dir> <out dir> "<page caption>=<file.png>" ...
# Example:
#   scripts/tab-screenshots.sh build/dev docs/manual "Labels=tab-labels.png"
set -euo pipefail
bin=$1
out=$2
shift 2
work=$(mktemp -d)
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/zelvo-pci-sim" --tcp 127.0.0.1:0 --traffic 1 >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do grep -q "listening on" "$work/sim.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out" | head -1)
[ -n "$port" ] || { echo "zelvo-pci-sim did not start"; cat "$work/sim.out"; exit 1; }

# A fresh settings store with a window large enough for the tabs.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/Tervane Integrated Systems"
cat >"$XDG_CONFIG_HOME/Tervane Integrated Systems/Zelvo Diagnostic.conf" <<'CONF'
[Forms]
Main\Left=0
Main\Top=0
Main\Width=1000
Main\Height=720
CONF

for shot in "$@"; do
  page=${shot%%=*}
  file=${shot#*=}
  rm -f "$out/$file"
  ZELVO_SCREENSHOT="$out/$file:6000" ZELVO_SCREENSHOT_PAGE="$page" \
    timeout 20 xvfb-run -a -s "-screen 0 1280x800x24" "$bin/zelvo-diagnostic" "/tcpip=127.0.0.1:$port" /autoconnect \
    >/dev/null 2>"$work/gui.err" &
  pid=$!
  # Wait for the picture, then until it is completely written.
  for _ in $(seq 150); do [ -s "$out/$file" ] && break; sleep 0.1; done
  size=-1
  while [ -s "$out/$file" ] && [ "$(stat -c %s "$out/$file")" != "$size" ]; do
    size=$(stat -c %s "$out/$file")
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$out/$file" ] && echo "$out/$file" || { echo "no picture for $page"; cat "$work/gui.err"; }
done
