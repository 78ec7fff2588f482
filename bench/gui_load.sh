#!/usr/bin/env bash
# Load check of the desktop window: zelvo-pci-sim sends traffic for a while
# (RATE messages per second, or "max": as fast as the window reads, so TCP
# flow control sets the pace) and then stops; the window keeps running for
# DRAIN more seconds with command logging on, then closes.
# Reports the event loop's lateness (a 10 ms heartbeat inside the program),
# the processor use, the panes' line counts, the resident memory over the run
# and whether every message the simulator sent after logging began reached
# the command log, in order.
# With "analyser" as the fourth argument the traffic analyser opens after
# three seconds, the traffic begins after ten (when the analyser counts) and
# the analyser's total is checked against the count of messages the simulator
# sent in all-monitor mode. The analyser counts these messages instead of
# showing them, so the command log is not checked then.
#   bench/gui_load.sh [seconds] [messages-per-second|max] [drain-seconds] [analyser]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
rate=${2:-2000}
drain=${3:-10}
open=${4:-}
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zelvo-diagnostic zelvo-pci-sim
bin=build/release

work=$(mktemp -d)
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# The simulator on a free loopback port; it records every byte it sends.
after=0
[ "$open" = analyser ] && after=10
"$bin/zelvo-pci-sim" --tcp 127.0.0.1:0 --traffic "$rate" --traffic-for "$seconds" --record "$work/sent.bin" \
  $( [ "$after" -gt 0 ] && echo "--traffic-after $after" ) \
  >"$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do grep -q "listening on" "$work/sim.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out" | head -1)
[ -n "$port" ] || { echo "zelvo-pci-sim did not start"; cat "$work/sim.out"; exit 1; }

# A fresh settings store and data folder; logs go where the program writes
# them (its folder when writable), so note what is there before.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export ZELVO_HEARTBEAT="$work/heartbeat.txt" ZELVO_HEARTBEAT_SECONDS=$((after + seconds + drain + 1))
[ "$open" = analyser ] && export ZELVO_HEARTBEAT_OPEN=analyser
touch "$work/start"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$bin/zelvo-diagnostic" "/tcpip=127.0.0.1:$port" /autoconnect /logging 2>"$work/gui.err" || true
kill "$sim_pid" 2>/dev/null || true
wait "$sim_pid" 2>/dev/null || true
sim_pid=""

# The logs of this run, oldest first (a roll-over within one second adds
# _2, _3 ... to the name).
logs=$(find "$bin" "$work/data" -maxdepth 3 -name '*_log*.txt' -newer "$work/start" -printf '%T@ %p\n' 2>/dev/null |
  sort -n | cut -d' ' -f2- || true)
log_lines=0
moved=""
for f in $logs; do
  log_lines=$((log_lines + $(wc -l <"$f")))
  mv "$f" "$work/"
  moved="$moved $work/$(basename "$f")"
done
logs=$moved

# The received renderings the logs hold, against the stream the simulator
# sent, cut into messages as the receive assembler cuts it.
# shellcheck disable=SC2086
compare=$(perl -e '
  my ($sent, @logs) = @ARGV;
  open(my $s, "<:raw", $sent) or die "no $sent";
  local $/; my $bytes = <$s>; close $s;
  my (@want, $b);
  $b = "";
  for my $c (unpack("C*", $bytes)) {
    my $ends = 1;
    if ($c == 13) { $b .= "<CR>" } elsif ($c == 10) { $b .= "<LF>" }
    elsif ($c == 17) { $b .= "<XON>" } elsif ($c == 19) { $b .= "<XOFF>" }
    elsif ($c < 32 || $c >= 127) { $b .= "<$c>" }
    elsif (index("!#\$%\x27.~", chr $c) >= 0) { $b .= chr $c }
    else { $b .= chr $c; $ends = 0 }
    if ($ends) { push @want, $b unless $b eq "<LF>"; $b = "" }
  }
  my @got;
  $/ = "\n";
  for my $f (@logs) {
    open(my $l, "<", $f) or die; while (<$l>) { s/\r?\n$//; next unless /Rx : (.*)$/; my $t = $1;
      next if $t =~ /^ [=*] /; push @got, $t } close $l;
  }
  my $n = @got; my $m = @want;
  my $ok = $n <= $m;
  for (my $i = 0; $ok && $i < $n; ++$i) { $ok = 0 if $got[$i] ne $want[$m - $n + $i] }
  printf "sent_messages %d\nlogged_messages %d\nlog_is_the_end_of_the_sent_stream_in_order %s\n", $m, $n, $ok ? "yes" : "no";
' "$work/sent.bin" $logs)

echo "Load: $rate messages/s for ${seconds}s, then ${drain}s without traffic (release build, ${QT_QPA_PLATFORM:-offscreen})"
echo "machine_load_average $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$work/heartbeat.txt"
echo "sent_bytes $(stat -c %s "$work/sent.bin")"
echo "command_log_files $(echo $logs | wc -w)"
echo "command_log_lines $log_lines"
echo "$compare"
received=$(sed -n 's/^received_messages_while_logging //p' "$work/heartbeat.txt")
logged=$(echo "$compare" | sed -n 's/^logged_messages //p')
tx=$(sed -n 's/^transmit_pane_lines_max //p' "$work/heartbeat.txt")
rx=$(sed -n 's/^receive_pane_lines_max //p' "$work/heartbeat.txt")
ok=1
[ "$tx" -le 200 ] && [ "$rx" -le 200 ] || { echo "CHECK FAILED: a pane held more than 200 lines"; ok=0; }
if [ "$open" != analyser ]; then
  echo "$compare" | grep -q "in_order yes" || { echo "CHECK FAILED: the log is not the end of the sent stream"; ok=0; }
  # Every message ended by a carriage return after logging began is one
  # received line of the log (the confirmations end otherwise, so the log may
  # hold more).
  [ "$logged" -ge "$received" ] || { echo "CHECK FAILED: $((received - logged)) messages missing from the log"; ok=0; }
fi
echo "figures and logs in $work"
if [ "$open" = analyser ]; then
  counted=$(sed -n 's/^analyser_messages_total //p' "$work/heartbeat.txt")
  sent_all=$(sed -n 's/.* \([0-9]*\) background messages sent in all-monitor mode.*/\1/p' "$work/sim.out" | head -1)
  echo "simulator_sent_in_all_monitor_mode ${sent_all:-?}"
  [ -n "$counted" ] && [ "$counted" = "$sent_all" ] ||
    { echo "CHECK FAILED: the analyser counted ${counted:-nothing}, the simulator sent ${sent_all:-?}"; ok=0; }
fi
[ $ok = 1 ] && echo "checks passed"
