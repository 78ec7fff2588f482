#!/usr/bin/env bash
# zelvo monitor under load: zelvo-pci-sim sends 2,000 messages/s for the
# given seconds; every message it sent must be printed, in order, and the
# monitor's resident memory must stay flat.
# Run after: cmake --preset release && cmake --build --preset release --target zelvo zelvo-pci-sim
# Usage: bench/zelvo_monitor_load.sh [seconds, default 60] [rate, default 2000] [build folder]
set -eu
seconds="${1:-60}"
rate="${2:-2000}"
build="${3:-build/release}"
work=$(mktemp -d)
simpid=""
trap '[ -n "$simpid" ] && kill "$simpid" 2>/dev/null; rm -rf "$work"' EXIT

mkdir "$work/logs"
"$build/zelvo-pci-sim" --tcp 127.0.0.1:0 --traffic "$rate" --log >"$work/sim.out" 2>"$work/sim.log" &
simpid=$!
for _ in $(seq 50); do grep -q "listening on" "$work/sim.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out")

"$build/tools/zelvo" monitor --tcp "127.0.0.1:$port" --format jsonl --duration "$seconds" \
  --log "$work/logs" >"$work/out.jsonl" &
mon=$!
rss=()
for ((i = 0; i < seconds; i += 10)); do
  sleep 10
  rss+=("$(awk '/VmRSS/ {print $2}' "/proc/$mon/status" 2>/dev/null || echo -)")
done
wait "$mon"
kill "$simpid"; wait "$simpid" 2>/dev/null || true; simpid=""

python3 - "$work/out.jsonl" "$work/sim.log" "$work/logs" "${rss[*]}" <<'PY'
import json, os, sys
rows = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
raws = [r["raw"] for r in rows if r["raw"]]
sent = "".join(l.split(" >> ", 1)[1].rstrip("\n") for l in open(sys.argv[2]) if " >> " in l)
msgs = [m for m in sent.split("<CR><LF>") if m]
k = next(k for k in range(len(msgs)) if msgs[k:k + 50] == raws[:50])
lost = sum(1 for a, b in zip(msgs[k:k + len(raws)], raws) if a != b)
files = sorted(os.listdir(sys.argv[3]))
logged = sum(1 for f in files for l in open(os.path.join(sys.argv[3], f), "rb") if b"Rx : " in l and b"Rx :  " not in l)
print(f"messages printed: {len(raws)}; simulator sent in that span: {len(msgs[k:k + len(raws)])}; "
      f"out of order or lost: {lost}; sent after the monitor stopped: {len(msgs) - k - len(raws)}")
print(f"messages in the command log: {logged} in {len(files)} files")
print(f"resident memory every 10 s (kB): {sys.argv[4]}")
PY
