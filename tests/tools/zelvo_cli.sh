#!/usr/bin/env bash
# The zelvo tool from outside, against zelvo-pci-sim on an ephemeral loopback
# port and on a pseudo-terminal: conventions and exit codes, monitor output
# against what the simulator sent, JSON Lines and CSV through Python's
# parsers, the live filter, the command log's roll-over, clean stops, send
# with good and failing confirmations, export of command and secure logs,
# replay timing measured on the simulator's side, scans compared with
# earlier results, identification and voltages; the monitor through drops.
set -u
build="$1"
zelvo="$build/tools/zelvo"
sim="$build/zelvo-pci-sim"
work=$(mktemp -d)
sims=()
cleanup() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
# Runs a command; its standard output, standard error and status land in
# $work/out, $work/err and $status.
run() {
  "$@" >"$work/out" 2>"$work/err"
  status=$?
}
expect_status() {  # expected status, what was run
  [ "$status" -eq "$1" ] || { problem "$2: status $status, expected $1"; sed 's/^/  stderr: /' "$work/err"; }
}

# A simulator on a free loopback port; its port in $sim_port. (Not in a
# command substitution: the cleanup needs its process id.)
start_sim() {  # name, more options
  local name="$1"; shift
  "$sim" --tcp 127.0.0.1:0 --log "$@" >"$work/$name.out" 2>"$work/$name.log" &
  local pid=$!
  sims+=("$pid")
  for _ in $(seq 50); do
    grep -q "listening on" "$work/$name.out" 2>/dev/null && break
    sleep 0.1
  done
  local port
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/$name.out")
  [ -n "$port" ] || { echo "FAIL: simulator $name did not start"; cat "$work/$name.log"; exit 1; }
  sim_port=$port
}
# The simulator serves one client at a time: wait until it saw the last
# one go before the next connects.
wait_disconnects() {  # simulator name, count
  for _ in $(seq 100); do
    [ "$(grep -c '^\[tcp\] client disconnected' "$work/$1.log")" -ge "$2" ] && return
    sleep 0.05
  done
  problem "simulator $1 did not see $2 disconnects"
}

start_sim main --traffic 200 --seed 7 --pty "$work/pci"
port=$sim_port
tcp=(--tcp "127.0.0.1:$port")
clients=0
connected() { clients=$((clients + 1)); wait_disconnects main "$clients"; }

# ---- Conventions ------------------------------------------------------------
run "$zelvo" --version; expect_status 0 "--version"
grep -q "^zelvo [0-9]" "$work/out" || problem "--version: $(cat "$work/out")"
run "$zelvo" --help; expect_status 0 "--help"
grep -q "^Usage: zelvo COMMAND" "$work/out" || problem "--help text"
for cmd in monitor send replay export decode scan identify voltages; do
  run "$zelvo" "$cmd" --help; expect_status 0 "$cmd --help"
  grep -q "^Usage: zelvo $cmd" "$work/out" || problem "$cmd --help text"
  [ -s "$work/err" ] && problem "$cmd --help wrote on standard error"
  run "$zelvo" "$cmd" --bogus; expect_status 2 "$cmd --bogus"
  [ "$(cat "$work/err")" = "zelvo: unknown option --bogus (try --help)" ] || problem "$cmd --bogus: $(cat "$work/err")"
  [ -s "$work/out" ] && problem "$cmd --bogus wrote on standard output"
done
run "$zelvo" frobnicate; expect_status 2 "unknown command"
run "$zelvo" monitor --format xml "${tcp[@]}"; expect_status 2 "--format xml"
run "$zelvo" send "${tcp[@]}"; expect_status 2 "send without a command"
# Link failures: exit 3 with the window's texts.
run "$zelvo" send --serial "$work/no-such-device" '\0538007905'; expect_status 3 "missing device"
grep -q "^zelvo: Could not open Serial Port $work/no-such-device$" "$work/err" || problem "missing device: $(cat "$work/err")"
[ -s "$work/out" ] && problem "missing device wrote on standard output"
closed=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
run "$zelvo" monitor --tcp "127.0.0.1:$closed"; expect_status 3 "closed port"
grep -q "^zelvo: Could not connect to IP Address 127.0.0.1:$closed$" "$work/err" || problem "closed port: $(cat "$work/err")"

# ---- Monitor -------------------------------------------------------------------
# JSON Lines over TCP: every message the simulator sent, in order, none lost.
run "$zelvo" monitor "${tcp[@]}" --format jsonl --count 150; connected
expect_status 0 "monitor jsonl"
cp "$work/out" "$work/monitor.jsonl"
python3 - "$work/monitor.jsonl" "$work/main.log" <<'EOF' || problem "monitor jsonl against the simulator"
import json, re, sys
rows = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
# 150 messages, and the short information texts reassembled from them.
assert sum(1 for r in rows if r["raw"]) == 150, len(rows)
for r in rows:
    assert set(r) == {"time", "direction", "raw", "application", "unit", "decoded"}, r
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}", r["time"]), r
    assert r["direction"] == "Rx", r
sent = "".join(l.split(" >> ", 1)[1].rstrip("\n") for l in open(sys.argv[2]) if l.startswith("[tcp]") and " >> " in l)
msgs = [m for m in sent.split("<CR><LF>") if m]
raws = [r["raw"] for r in rows if r["raw"]]
assert any(msgs[k:k + len(raws)] == raws for k in range(len(msgs))), "not a run of what the simulator sent"
# Lighting traffic: the fields and the text.
light = [r for r in rows if r["application"] in (56, 57)]
assert light, "no lighting traffic"
def unit(raw):  # the source: behind n bridges it follows them
    b = bytes.fromhex(raw)
    return b[1] if b[3] == 0 else b[b[3] + 3]
for r in light:
    assert r["unit"] == unit(r["raw"]), r
    assert r["decoded"].startswith("GA "), r
EOF
# Decoded texts: the same as zelvo decode --live gives for the same messages.
python3 -c '
import json, sys
for l in open(sys.argv[1]):
    r = json.loads(l)
    if r["raw"]: print(r["raw"])' "$work/monitor.jsonl" >"$work/raws"
"$zelvo" decode --live --flags 8 <"$work/raws" | grep -v '^ \* ' >"$work/decoded"
python3 -c '
import json, sys
print("\n".join(json.loads(l)["decoded"] for l in open(sys.argv[1]) if json.loads(l)["raw"]))' "$work/monitor.jsonl" >"$work/mondecoded"
cmp -s "$work/decoded" "$work/mondecoded" || problem "monitor decoded texts differ from zelvo decode: $(diff "$work/decoded" "$work/mondecoded" | head -5)"

# CSV over the pseudo-terminal, with the live filter: lighting only.
run "$zelvo" monitor --serial "$work/pci" --format csv --app 56 --app 57 --duration 2
expect_status 0 "monitor csv over the pty"
python3 - "$work/out" <<'EOF' || problem "monitor csv with --app"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert rows, "no rows"
assert list(rows[0]) == ["time", "direction", "raw", "application", "unit", "decoded"]
for r in rows:
    assert r["application"] in ("56", "57"), r
    b = bytes.fromhex(r["raw"])
    assert int(r["unit"]) == (b[1] if b[3] == 0 else b[b[3] + 3]), r
EOF

# Text, and the command log with its roll-over: the log holds the same lines.
mkdir "$work/logs"
run "$zelvo" monitor "${tcp[@]}" --count 60 --log "$work/logs" --log-lines 50 --flags 15; connected
expect_status 0 "monitor --log"
python3 - "$work/out" "$work/logs" <<'EOF' || problem "text output and command log"
import os, re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert all(re.match(r"\d\d:\d\d:\d\d  Rx : ", l) for l in lines), lines[:3]
assert sum(1 for l in lines if not l.split(" : ", 1)[1].startswith(" ")) == 60
files = sorted(os.listdir(sys.argv[2]))
assert len(files) >= 2, files
assert all(re.fullmatch(r"\d{4}_\d\d_\d\d_\d{6}_log(_\d+)?\.txt", f) for f in files), files
logged = []
for f in files:
    data = open(os.path.join(sys.argv[2], f), "rb").read()
    assert data.endswith(b"\r\n"), f
    logged += data.decode("utf-8").split("\r\n")[:-1]
    assert len(data.split(b"\r\n")) - 1 <= 50, f
assert sorted(logged) == sorted(lines), (len(logged), len(lines))
EOF

# SIGTERM and SIGINT: exit 0 with complete files.
for sig in TERM INT; do
  "$zelvo" monitor "${tcp[@]}" --format jsonl --log "$work/sig.txt" --secure-log "$work/sig.hve" >"$work/sig.jsonl" 2>"$work/err" &
  mon=$!
  sleep 2.5
  kill -"$sig" "$mon"
  wait "$mon"; status=$?
  connected
  expect_status 0 "monitor after SIG$sig"
  python3 - "$work/sig.jsonl" "$work/sig.txt" <<'EOF' || problem "files after SIG$sig"
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert len(rows) > 10, len(rows)
data = open(sys.argv[2], "rb").read()
assert data.endswith(b"\r\n")
assert data.count(b"Rx : ") >= len(rows)
EOF
done

# A reader that goes away: the monitor ends quietly.
"$zelvo" monitor "${tcp[@]}" 2>"$work/err" | head -n 3 >/dev/null
status=${PIPESTATUS[0]}
connected
expect_status 0 "monitor into a closed pipe"
[ -s "$work/err" ] && problem "monitor into a closed pipe: $(cat "$work/err")"

# The link goes away with --no-reconnect: exit 3 with the window's text.
# (Reconnecting, the default, is tested in zelvo_reconnect.sh.)
start_sim drop --traffic 200 --fault drop-after:12000
port2=$sim_port
run "$zelvo" monitor --tcp "127.0.0.1:$port2" --no-reconnect; expect_status 3 "dropped link"
grep -q "^zelvo: Socket error, disconnecting.$" "$work/err" || problem "dropped link: $(cat "$work/err")"
grep -q "## : " "$work/out" && problem "dropped link with --no-reconnect printed a gap line"

# ---- Staying connected ---------------------------------------------------------
# The simulator stopped and started again on the same port (a silent peer on
# it meanwhile) and on the same pseudo-terminal link: each gap shows once as a
# lost and a back line with the right times, nothing received before the drop
# or after the return is missing, and a stop during the retry wait ends the
# run at once with the gap closed.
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

start_sim a --traffic 20
sim_a=${sims[-1]}
rport=$sim_port
"$zelvo" monitor --tcp "127.0.0.1:$rport" --format jsonl --log "$work/tcp_log.txt" --line-buffered \
  >"$work/tcp.jsonl" 2>"$work/tcp.err" &
mon=$!
sims+=("$mon")
wait_for 10 "$work/tcp.jsonl" 't.count("\"Rx\"") >= 5' "monitor printed nothing over TCP"
# A simulator that stops answering for a while, the link staying up: a
# silent bus is no gap, and the monitor goes on when it talks again.
kill -STOP "$sim_a"
sleep 2
kill -CONT "$sim_a"
n=$(grep -c '"Rx"' "$work/tcp.jsonl")
wait_for 10 "$work/tcp.jsonl" "t.count('\"Rx\"') >= $n + 5" "no traffic after the simulator went on"
grep -q "Link lost" "$work/tcp.jsonl" && problem "a silent simulator was taken for a lost link"
killed=$(now)
stop "$sim_a"
wait_for 5 "$work/tcp.jsonl" '"Link lost" in t' "no lost line after the simulator was killed"
# A peer that takes the connection and never answers: the try waits for the
# probe's answer without spinning, and the monitor stays.
start_sim silent --tcp "127.0.0.1:$rport" --fault no-answer
silent=${sims[-1]}
wait_for 10 "$work/silent.log" '"<< ~~~" in t' "no try reached the silent peer"
t0=$(cpu_ticks "$mon")
sleep 1.5
t1=$(cpu_ticks "$mon")
[ $((t1 - t0)) -le 30 ] || problem "monitor used $((t1 - t0)) ticks of CPU in 1.5 s with a silent peer"
kill -0 "$mon" 2>/dev/null || problem "monitor exited on a silent peer: $(cat "$work/tcp.err")"
stop "$silent"
restarted=$(now)
start_sim c --tcp "127.0.0.1:$rport" --traffic 20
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

# Over a pseudo-terminal: closed and made again, then a stop while retrying.
start_sim p1 --pty "$work/rpci" --traffic 20
p1=${sims[-1]}
"$zelvo" monitor --serial "$work/rpci" --line-buffered >"$work/pty.txt" 2>"$work/pty.err" &
mon=$!
sims+=("$mon")
wait_for 10 "$work/pty.txt" 't.count(" Rx : 05") >= 5' "monitor printed nothing over the pty"
stop "$p1"
wait_for 5 "$work/pty.txt" '"Link lost" in t' "no lost line after the pty closed"
start_sim p2 --pty "$work/rpci" --traffic 20
p2=${sims[-1]}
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

# ---- Send ---------------------------------------------------------------------
run "$zelvo" send "${tcp[@]}" '\0538007905' '@A3300051'; connected
expect_status 0 "send"
[ "$(cat "$work/out")" = $'\\0538007905\t.\tOK\n@A3300051\t.\tOK' ] || problem "send output: [$(cat "$work/out")]"
# Unit 99 is absent: "#"; the other command still goes, and the status is 1.
run "$zelvo" send "${tcp[@]}" '\06990021' '\0538000105'; connected
expect_status 1 "send to an absent unit"
[ "$(cat "$work/out")" = $'\\06990021\t#\tNo Acknowledgement\n\\0538000105\t.\tOK' ] || problem "send #: [$(cat "$work/out")]"
# A reply through the request engine: unit 02's firmware.
run "$zelvo" send "${tcp[@]}" --expect '8902*' '\0602002102'; connected
expect_status 0 "send --expect"
grep -Eq '^8902[0-9A-F]{18}$' "$work/out" || problem "send --expect: [$(cat "$work/out")]"
run "$zelvo" send "${tcp[@]}" --expect 'FF*' --retries 1 --timeout 1 '\0602002102'; connected
expect_status 1 "send --expect without a match"
[ "$(cat "$work/err")" = 'zelvo: no reply matching FF* to \0602002102' ] || problem "no match: $(cat "$work/err")"
[ -s "$work/out" ] && problem "no match wrote on standard output"
# Over the pseudo-terminal.
run "$zelvo" send --serial "$work/pci" '\0538007905'; expect_status 0 "send over the pty"
[ "$(cat "$work/out")" = $'\\0538007905\t.\tOK' ] || problem "send over the pty: [$(cat "$work/out")]"
# Bus faults: no clock.
start_sim faults --fault no-clock
port3=$sim_port
run "$zelvo" send --tcp "127.0.0.1:$port3" '\0538007905'; expect_status 1 "send without a bus clock"
[ "$(cat "$work/out")" = $'\\0538007905\t%\tNo Zelvo Clock' ] || problem "send %: [$(cat "$work/out")]"
# The window's saved link, when no link is given.
mkdir -p "$work/config/Tervane Integrated Systems"
printf '[Options]\nConnectionType=1\nIPAddress=127.0.0.1\nPort=%s\n' "$port" >"$work/config/Tervane Integrated Systems/Zelvo Diagnostic.conf"
XDG_CONFIG_HOME="$work/config" run "$zelvo" send '\0538007905'; connected
expect_status 0 "send over the saved link"

# ---- Export ---------------------------------------------------------------------
# The command log and the secure log written above by the monitor (the
# window's log code), against the monitor's own records.
run "$zelvo" monitor "${tcp[@]}" --format jsonl --count 80 --log "$work/export_log.txt" --secure-log "$work/export.hve"
connected
expect_status 0 "monitor for export"
cp "$work/out" "$work/live.jsonl"
run "$zelvo" export "$work/export_log.txt"; expect_status 0 "export jsonl"
cp "$work/out" "$work/export.jsonl"
run "$zelvo" export --format csv "$work/export_log.txt"; expect_status 0 "export csv"
cp "$work/out" "$work/export.csv"
run "$zelvo" export "$work/export.hve"; expect_status 0 "export hve"
cp "$work/out" "$work/exporthve.jsonl"
python3 - "$work/live.jsonl" "$work/export.jsonl" "$work/export.csv" "$work/exporthve.jsonl" <<'EOF' || problem "exports against the monitor"
import csv, json, sys
live = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
exp = [json.loads(l) for l in open(sys.argv[2], encoding="utf-8")]
rows = list(csv.DictReader(open(sys.argv[3], newline="", encoding="utf-8")))
hve = [json.loads(l) for l in open(sys.argv[4], encoding="utf-8")]
want = [r["raw"] for r in live if r["raw"]]
assert [r["raw"] for r in exp] == want, "command log"
assert [r["raw"] for r in rows] == want, "csv"
assert [r["raw"] for r in hve] == want, "secure log"
for a, b, c in zip([r for r in live if r["raw"]], exp, rows):
    assert (a["application"], a["unit"]) == (b["application"], b["unit"]), (a, b)
    assert c["application"] == ("" if b["application"] is None else str(b["application"])), (b, c)
    assert len(b["time"]) == 8 and b["direction"] == "Rx"
assert all(r["time"] == "" for r in hve)
EOF
# Malformed lines are skipped and counted; the good ones still come out.
{ echo "garbage"; cat "$work/export_log.txt"; printf '12:00:00  Rx : 05ZZ<CR>\r\nnot:a:time  Tx : \\0538007905\r\n'; } >"$work/bad_log.txt"
run "$zelvo" export "$work/bad_log.txt"; expect_status 0 "export with malformed lines"
[ "$(cat "$work/err")" = "zelvo: skipped 3 malformed lines (the first is line 1)" ] || problem "malformed count: $(cat "$work/err")"
[ "$(wc -l <"$work/out")" -eq "$(wc -l <"$work/export.jsonl")" ] || problem "malformed lines changed the rows"
# The filter applies; a missing file is an error.
run "$zelvo" export --direction tx "$work/export_log.txt"; expect_status 0 "export --direction tx"
[ -s "$work/out" ] && problem "received messages passed --direction tx"
run "$zelvo" export "$work/missing.txt"; expect_status 2 "export of a missing file"
# A broken pipe: quiet.
for _ in $(seq 200); do cat "$work/export_log.txt"; done >"$work/big_log.txt"
"$zelvo" export "$work/big_log.txt" 2>"$work/err" | head -n 1 >/dev/null
[ "${PIPESTATUS[0]}" -eq 0 ] && [ ! -s "$work/err" ] || problem "export into a closed pipe: $(cat "$work/err")"

# ---- Replay ---------------------------------------------------------------------
printf '%s\r\n' \
  '10:00:00.00  Tx : ~~~<CR>' \
  '10:00:00.00  Tx : \0538007905g<CR>' \
  '10:00:00.00  Tx :  = GA 5 On' \
  '10:00:00.10  Rx : g.' \
  '10:00:00.60  Tx : \0538000105h<CR>' \
  '10:00:01.50  Tx : \0538007906i<CR>' >"$work/replay_log.txt"
run "$zelvo" replay --dry-run "$work/replay_log.txt"; expect_status 0 "replay --dry-run"
[ "$(cat "$work/out")" = $'0.000\t\\0538007905\n0.600\t\\0538000105\n1.500\t\\0538007906' ] || problem "dry run: [$(cat "$work/out")]"
run "$zelvo" replay --dry-run --timing gap=0.25 "$work/replay_log.txt"
[ "$(cut -f1 "$work/out" | tr '\n' ' ')" = "0.000 0.250 0.500 " ] || problem "dry run gap: [$(cat "$work/out")]"
run "$zelvo" replay --dry-run --timing scale=2 "$work/replay_log.txt"
[ "$(cut -f1 "$work/out" | tr '\n' ' ')" = "0.000 1.200 3.000 " ] || problem "dry run scale: [$(cat "$work/out")]"
run "$zelvo" replay --timing bogus "$work/replay_log.txt"; expect_status 2 "replay --timing bogus"
# The gaps the simulator saw: recorded, then none.
gaps() {  # the ms between the three commands in the simulator's log
  python3 - "$work/main.log" <<'EOF'
import re, sys
times = {}
for l in open(sys.argv[1]):
    m = re.match(r"\[tcp\] (\d+) << (\\05380079[0-9]{2}|\\0538000105)", l)
    if m: times.setdefault(m.group(2), []).append(int(m.group(1)))
t = [times["\\0538007905"][-1], times["\\0538000105"][-1], times["\\0538007906"][-1]]
print(t[1] - t[0], t[2] - t[1])
EOF
}
run "$zelvo" replay "${tcp[@]}" "$work/replay_log.txt"; connected
expect_status 0 "replay recorded"
[ "$(cut -f2 "$work/out" | tr -d '\n')" = "..." ] || problem "replay confirmations: [$(cat "$work/out")]"
read -r g1 g2 <<<"$(gaps)"
{ [ "$g1" -ge 550 ] && [ "$g1" -le 800 ] && [ "$g2" -ge 850 ] && [ "$g2" -le 1100 ]; } || problem "recorded gaps $g1 $g2 ms (600, 900)"
run "$zelvo" replay "${tcp[@]}" --timing none "$work/replay_log.txt"; connected
expect_status 0 "replay none"
read -r g1 g2 <<<"$(gaps)"
{ [ "$g1" -le 300 ] && [ "$g2" -le 300 ]; } || problem "gaps without timing $g1 $g2 ms"
# A failed confirmation stops the run, unless --keep-going.
sed 's/\\0538000105h/\\06990021h/' "$work/replay_log.txt" >"$work/replay_fail.txt"
run "$zelvo" replay "${tcp[@]}" --timing none "$work/replay_fail.txt"; connected
expect_status 1 "replay with a failure"
[ "$(cut -f2 "$work/out" | tr -d '\n')" = ".#" ] || problem "replay stop: [$(cat "$work/out")]"
run "$zelvo" replay "${tcp[@]}" --timing none --keep-going "$work/replay_fail.txt"; connected
expect_status 1 "replay --keep-going"
[ "$(cut -f2 "$work/out" | tr -d '\n')" = ".#." ] || problem "replay keep going: [$(cat "$work/out")]"

# ---- Scans and identification ------------------------------------------------
# On a simulator without background traffic, so that levels stay put.
start_sim quiet
quiet=(--tcp "127.0.0.1:$sim_port")
quiet_clients=0
quiet_done() { quiet_clients=$((quiet_clients + 1)); wait_disconnects quiet "$quiet_clients"; }
run "$zelvo" scan installation "${quiet[@]}" --json; quiet_done
expect_status 0 "scan installation"
cp "$work/out" "$work/installation.json"
python3 - "$work/installation.json" <<'EOF' || problem "installation scan"
import json, sys
doc = json.load(open(sys.argv[1]))
assert doc["scan"] == "installation" and doc["application"] is None, doc
units = {e["address"]: e for e in doc["entries"]}
assert set(range(1, 16)) <= set(units), sorted(units)
assert all(e["text"] == "Unit Address Present" and e["value"] in (1, 2) for e in units.values()), units
EOF
# A group switched off between two application scans: listed as changed.
run "$zelvo" send "${quiet[@]}" '\0538007905'; quiet_done
run "$zelvo" scan application 56 "${quiet[@]}" --json; quiet_done
expect_status 0 "scan application"
cp "$work/out" "$work/application.json"
run "$zelvo" send "${quiet[@]}" '\0538000105'; quiet_done
run "$zelvo" scan application 56 "${quiet[@]}" --compare "$work/application.json"; quiet_done
expect_status 0 "scan application --compare"
[ "$(cat "$work/out")" = "changed 5: Group Address On -> Group Address Off" ] || problem "application compare: [$(cat "$work/out")]"
run "$zelvo" scan level 56 "${quiet[@]}" --csv; quiet_done
expect_status 0 "scan level"
python3 - "$work/out" <<'EOF' || problem "level scan csv"
import csv, sys
rows = {int(r["address"]): r for r in csv.DictReader(open(sys.argv[1], newline=""))}
assert rows[5]["value"] == "0" and rows[5]["text"] == "Level 0", rows.get(5)
EOF
# A network without unit 05: it disappeared.
"$sim" --dump-network | python3 -c '
import re, sys
text = sys.stdin.read()
parts = re.split(r"(?m)^(?=\[)", text)
print("".join(p for p in parts if not (p.startswith("[unit]") and re.search(r"(?m)^address\s*=\s*05\s*$", p))), end="")' >"$work/fewer.ini"
start_sim fewer --network "$work/fewer.ini"
run "$zelvo" scan installation --tcp "127.0.0.1:$sim_port" --compare "$work/installation.json"
expect_status 0 "scan installation --compare"
[ "$(cat "$work/out")" = "disappeared 5: Unit Address Present" ] || problem "installation compare: [$(cat "$work/out")]"
run "$zelvo" scan application 57 "${quiet[@]}" --compare "$work/application.json"
expect_status 2 "compare with another scan"
run "$zelvo" scan level 300 "${quiet[@]}"; expect_status 2 "scan level 300"
# Identification and voltages.
run "$zelvo" identify 2 "${quiet[@]}"; quiet_done
expect_status 0 "identify 2"
grep -Eq '^Unit 2 Type = .+' "$work/out" || problem "identify 2: [$(cat "$work/out")]"
run "$zelvo" identify 99 "${quiet[@]}"; quiet_done
expect_status 1 "identify an absent unit"
[ "$(cat "$work/err")" = "zelvo: no reply from unit 99" ] || problem "identify 99: $(cat "$work/err")"
run "$zelvo" identify --all --csv "${quiet[@]}"; quiet_done
expect_status 0 "identify --all"
python3 - "$work/out" <<'EOF' || problem "identify --all csv"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="")))
assert len(rows) >= 15 and all(r["type"].strip() for r in rows), rows
EOF
run "$zelvo" voltages --json "${quiet[@]}"; quiet_done
expect_status 0 "voltages"
python3 - "$work/out" <<'EOF' || problem "voltages json"
import json, re, sys
units = json.load(open(sys.argv[1]))["units"]
assert len(units) >= 15 and all(re.fullmatch(r"\d+\.\dV", u["voltage"]) for u in units), units
EOF

# ---- Decode ---------------------------------------------------------------------
# Into a closed pipe: quiet, status 0.
yes 050C3800790539 | head -n 200000 >"$work/many"
"$zelvo" decode <"$work/many" 2>"$work/err" | head -n 1 >/dev/null
[ "${PIPESTATUS[0]}" -eq 0 ] && [ ! -s "$work/err" ] || problem "decode into a closed pipe: $(cat "$work/err")"
[ "$("$zelvo" decode --flags 8 050C3800790539)" = "GA 5 On" ] || problem "zelvo decode"
# --line-buffered: each line goes out while standard input is still open.
python3 - "$zelvo" <<'EOF' || problem "decode --line-buffered"
import select, subprocess, sys
p = subprocess.Popen([sys.argv[1], "decode", "--line-buffered"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
p.stdin.write(b"g.\n")
p.stdin.flush()
ready, _, _ = select.select([p.stdout], [], [], 10)
assert ready and p.stdout.readline() == b"OK\n"
p.stdin.close()
assert p.wait() == 0
EOF

exit $fail
