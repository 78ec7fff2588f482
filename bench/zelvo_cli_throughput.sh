#!/usr/bin/env bash
# Throughput of the zelvo tool: decode on a mix of two-command messages of
# sixteen applications, export of a 1,000,000-line command log against decode
# of the same messages and against wc -l of the file (the reading floor).
# Run after: cmake --preset release && cmake --build --preset release --target zelvo
# Usage: bench/zelvo_cli_throughput.sh [build folder, default build/release]
set -eu
build="${1:-build/release}"
zelvo="$build/tools/zelvo"
[ -x "$zelvo" ] || { echo "build $zelvo first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mix: one to three messages each of temperature broadcast (19), lighting
# (38, 39), HVAC (AC), short information (AD), media transport (C0), scene
# (C9), trigger (CA), enable (CB), audio (CD), error reporting (CE), security
# (D0), access control (D5), clock (DF), telephony (E0) and measurement (E4),
# each with its command twice and a valid checksum (47 messages).
cat >"$work/mix" <<'MIX'
0507190002015A02015A21
050719000201650201650B
0507190002014C02014C3D
05063800121166121166AB
05043800010F010F9F
05043800010D010DA3
050D39005A02E55A02E533
050E390001080108A2
050D39006201C56201C565
0507AC007902790252
0507AC0015010116AD0015010116AD0094
0507AC000102010242
050BAD008D180053686F7765727320636C658D180053686F7765727320636C657B
050BAD008D19006172696E67206C617465728D19006172696E67206C6174657265
050BAD008D1A0020696E20746865206166748D1A0020696E20746865206166748F
050BC000790279023A
050BC0008C0100426C756520547261696E8C0100426C756520547261696ECA
050BC0008C0200426C756520547261696E8C0200426C756520547261696EC8
050DC9003A01063A0106A3
050DC9003A01003A0100AF
050DC9003A01033A0103A9
050DCA00020425020425CE
050DCA00010301031C
050DCA00010201021E
050DCB000204D60204D66B
050DCB00020395020395EF
050DCB007904790429
050ACD0079497949A0
050ACD00794E794E96
050ACD00014A014A8E
050CCE0015DA200C007215DA200C007207
050CCE001550230C00391550230C003987
050CCE0015D4230C008915D4230C0089DF
0508D0000A870C0A870CE9
0508D0000A87020A8702FD
0508D0000A86020A8602FF
0508D500A50103025B09A50103025B0900
0508D500A5010801313BA5010801313BE8
0508D500220104220104D0
0509DF000E0207EA0C0B040E0207EA0C0B04DB
0509DF000D01090509FF0D01090509FFCB
0509DF000D0109050AFF0D0109050AFFC9
0509E0008C0500303339383736353433328C050030333938373635343332D2
0509E00009010901FE
050CE4000E010400FF00DA0E010400FF00DA33
050CE4000E010100FF00F80E010100FF00F8FD
050CE4000E010100FF01030E010100FF0103E5
MIX

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
mix = open(work + "/mix").read().split()
with open(work + "/messages", "w") as f:
    for i in range(1_000_000):
        f.write(mix[i % len(mix)] + "\n")
# The command log as the window writes it: each message and its decoded line.
with open(work + "/log.txt", "w", newline="") as f:
    for i in range(500_000):
        s = i % 86400
        t = "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)
        f.write("%s  Rx : %s<CR>\r\n%s  Rx :  = decoded\r\n" % (t, mix[i % len(mix)], t))
PY
head -n 500000 "$work/messages" >"$work/messages500k"

best() {  # the best of three wall times of a command, in seconds
  local b=""
  for _ in 1 2 3; do
    local s e
    s=$(date +%s.%N)
    "$@" >/dev/null
    e=$(date +%s.%N)
    b=$(python3 -c "print(min(float('${b:-1e9}'), $e - $s))")
  done
  printf '%.3f' "$b"
}
d=$(best sh -c "'$zelvo' decode --flags 8 <'$work/messages'")
echo "zelvo decode, 1,000,000 messages: ${d} s, $(python3 -c "print(round(1e6 / $d))") messages/s"
d5=$(best sh -c "'$zelvo' decode --flags 8 --stored <'$work/messages500k'")
e=$(best "$zelvo" export "$work/log.txt")
c=$(best "$zelvo" export --format csv "$work/log.txt")
w=$(best wc -l "$work/log.txt")
echo "1,000,000-line command log ($(du -m "$work/log.txt" | cut -f1) MB, 500,000 messages):"
echo "  zelvo decode --stored of its 500,000 messages: ${d5} s"
echo "  zelvo export (JSON Lines): ${e} s, $(python3 -c "print(round($e / $d5, 2))") x decode"
echo "  zelvo export --format csv: ${c} s, $(python3 -c "print(round($c / $d5, 2))") x decode"
echo "  wc -l: ${w} s"
