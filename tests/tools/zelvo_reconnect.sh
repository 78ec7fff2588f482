#!/usr/bin/env bash
# zelvo monitor staying connected, against zelvo-pci-sim: the simulator is
# stopped and started again on the same loopback port (with a silent peer on
# it meanwhile) and on the same pseudo-terminal link. Each gap shows once as
# a lost and a back line with the right times, nothing received before the
# drop or after the return is missing, and a stop during the retry wait ends
# the run at once with the gap closed.
set -u
build="$1"
zelvo="$build/tools/zelvo"
sim="$build/zelvo-pci-sim"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# Starts the simulator (its log in $work/NAME.log) and waits for its first
# line; $sim_pid and, on TCP, $sim_port. Not in a command substitution: the
# cleanup needs the process id.
start_sim() {  # name, options
  local name="$1"; shift
  "$sim" --log "$@" >"$work/$name.out" 2>"$work/$name.log" &
  sim_pid=$!
  pids+=("$sim_pid")
  for _ in $(seq 50); do
    [ -s "$work/$name.out" ] && break
    sleep 0.1
  done
  [ -s "$work/$name.out" ] || { echo "FAIL: simulator $name did not start"; cat "$work/$name.log"; exit 1; }
  sim_port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/$name.out")
}
stop() { kill "$1"; wait "$1" 2>/dev/null; }
# Waits up to S seconds until the Python condition on the text of FILE (t) holds.
wait_for() {  # seconds, file, condition, what
  python3 - "$@" <<'EOF' || problem "$4"
import sys, time
end = time.time() + float(sys.argv[1])
while time.time() < end:
    t = open(sys.argv[2], encoding="utf-8", errors="replace").read()
    if eval(sys.argv[3]):
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)
EOF
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }

# ---- TCP: killed, a silent peer on the port, started again ---------------------
start_sim a --tcp 127.0.0.1:0 --traffic 20
a=$sim_pid
port=$sim_port
"$zelvo" monitor --tcp "127.0.0.1:$port" --format jsonl --log "$work/tcp_log.txt" --line-buffered \
  >"$work/tcp.jsonl" 2>"$work/tcp.err" &
mon=$!
pids+=("$mon")
wait_for 10 "$work/tcp.jsonl" 't.count("\"Rx\"") >= 5' "monitor printed nothing over TCP"
killed=$(now)
stop "$a"
wait_for 5 "$work/tcp.jsonl" '"Link lost" in t' "no lost line after the simulator was killed"
# A peer that takes the connection and never answers: the try waits for the
# probe's answer without spinning, and the monitor stays.
start_sim silent --tcp "127.0.0.1:$port" --fault no-answer
silent=$sim_pid
wait_for 10 "$work/silent.log" '"<< ~~~" in t' "no try reached the silent peer"
t0=$(cpu_ticks "$mon")
sleep 1.5
t1=$(cpu_ticks "$mon")
[ $((t1 - t0)) -le 30 ] || problem "monitor used $((t1 - t0)) ticks of CPU in 1.5 s with a silent peer"
kill -0 "$mon" 2>/dev/null || problem "monitor exited on a silent peer: $(cat "$work/tcp.err")"
stop "$silent"
restarted=$(now)
start_sim c --tcp "127.0.0.1:$port" --traffic 20
wait_for 15 "$work/tcp.jsonl" '"Link back" in t and t.split("Link back", 1)[1].count("\"Rx\"") >= 10' \
  "the monitor did not come back over TCP"
kill -INT "$mon"
wait "$mon"; status=$?
[ "$status" -eq 0 ] || problem "monitor after SIGINT: status $status"
[ -s "$work/tcp.err" ] && problem "monitor wrote on standard error: $(cat "$work/tcp.err")"
python3 - "$work/tcp.jsonl" "$work/a.log" "$work/c.log" "$work/tcp_log.txt" "$killed" "$restarted" <<'EOF' || problem "TCP gap"
import datetime, json, re, sys
rows = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
gaps = [(i, r) for i, r in enumerate(rows) if r["direction"] == ""]
assert [r["decoded"][:12] for _, r in gaps] == ["## : Link lo", "## : Link ba"], gaps
(i_lost, lost), (i_back, back) = gaps
assert all(r["raw"] == "" and r["application"] is None for _, r in gaps), gaps
m1 = re.fullmatch(r"## : Link lost at (\d\d:\d\d:\d\d), reconnecting", lost["decoded"])
m2 = re.fullmatch(r"## : Link back at (\d\d:\d\d:\d\d), no link since (\d\d:\d\d:\d\d) \((\d+) s\)", back["decoded"])
assert m1 and m2, gaps
assert m2.group(2) == m1.group(1), gaps
def at(r):
    return datetime.datetime.fromisoformat(r["time"]).timestamp()
def clock(text, near):  # HH:MM:SS on the day of `near`
    d = datetime.datetime.fromtimestamp(near)
    return datetime.datetime.combine(d.date(), datetime.time.fromisoformat(text)).timestamp()
killed, restarted = float(sys.argv[5]), float(sys.argv[6])
lost_at, back_at = clock(m1.group(1), at(lost)), clock(m2.group(1), at(back))
assert killed - 1 <= lost_at <= killed + 3, (killed, lost)
assert restarted - 1 <= back_at <= restarted + 8, (restarted, back)
assert abs((back_at - lost_at) - int(m2.group(3))) <= 1, back
# Bus traffic (the interface's own replies to the connect aside): before the
# drop the simulator's last messages, after the return an unbroken run.
def sent(path):
    text = "".join(l.split(" >> ", 1)[1].rstrip("\n") for l in open(path) if " >> " in l)
    return [m for m in text.split("<CR><LF>") if m.startswith("05")]
def bus(rs):
    return [r["raw"] for r in rs if r["direction"] == "Rx" and r["raw"].startswith("05")]
before, after = bus(rows[:i_lost]), bus(rows[i_back:])
a, c = sent(sys.argv[2]), sent(sys.argv[3])
assert len(before) >= 3 and a[-len(before):] == before, (before[-3:], a[-3:])
assert len(after) >= 5 and any(c[k:k + len(after)] == after for k in range(len(c))), after[:3]
# The command log: the same gap lines and messages.
log = open(sys.argv[4], "rb").read().decode("utf-8").split("\r\n")[:-1]
assert [l.split("  ", 1)[1] for l in log if "## : " in l] == [lost["decoded"], back["decoded"]], log
assert sum(1 for l in log if " Rx : " in l and not l.split(" Rx : ", 1)[1].startswith(" ")) == \
    sum(1 for r in rows if r["raw"]), "log and output differ"
EOF

# ---- Pseudo-terminal: closed and made again, then a stop while retrying ---------
start_sim p1 --pty "$work/pci" --traffic 20
p1=$sim_pid
"$zelvo" monitor --serial "$work/pci" --line-buffered >"$work/pty.txt" 2>"$work/pty.err" &
mon=$!
pids+=("$mon")
wait_for 10 "$work/pty.txt" 't.count(" Rx : 05") >= 5' "monitor printed nothing over the pty"
stop "$p1"
wait_for 5 "$work/pty.txt" '"Link lost" in t' "no lost line after the pty closed"
start_sim p2 --pty "$work/pci" --traffic 20
p2=$sim_pid
wait_for 15 "$work/pty.txt" '"Link back" in t and t.split("Link back", 1)[1].count(" Rx : 05") >= 5' \
  "the monitor did not come back over the pty"
stop "$p2"
wait_for 5 "$work/pty.txt" 't.count("Link lost") == 2' "no lost line after the pty closed again"
started=$(date +%s%N)
kill -TERM "$mon"
wait "$mon"; status=$?
ms=$((($(date +%s%N) - started) / 1000000))
[ "$status" -eq 0 ] || problem "monitor after SIGTERM while retrying: status $status"
[ "$ms" -le 1500 ] || problem "monitor took $ms ms to stop while retrying"
[ -s "$work/pty.err" ] && problem "monitor wrote on standard error: $(cat "$work/pty.err")"
python3 - "$work/pty.txt" <<'EOF' || problem "pty gaps"
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
gaps = [l.split("  ", 1)[1] for l in lines if "## : " in l]
assert len(gaps) == 4, gaps
assert re.fullmatch(r"## : Link lost at (\d\d:\d\d:\d\d), reconnecting", gaps[0]), gaps
assert re.fullmatch(r"## : Link back at \d\d:\d\d:\d\d, no link since " + gaps[0][18:26] + r" \(\d+ s\)", gaps[1]), gaps
assert re.fullmatch(r"## : Link lost at \d\d:\d\d:\d\d, reconnecting", gaps[2]), gaps
# The run ended during the second gap: its closing line is the last.
assert re.fullmatch(r"## : Reconnecting stopped at \d\d:\d\d:\d\d, no link since " + gaps[2][18:26] + r" \(\d+ s\)",
                    gaps[3]), gaps
assert "## : Reconnecting stopped" in lines[-1], lines[-1]
EOF

exit $fail
