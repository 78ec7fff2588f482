/*
 * Turns a short-information message into bus segments and sends them. Payload puts together the
 * optional tenths number as two bytes, high first, then the optional symbol byte, then the text
 * cut by CutUtf8. ShortInfoSegments splits that payload into pieces of 11 bytes, each behind a
 * length byte, a position byte and a flags byte. ShortInfoSendMessage puts the SAL header in front
 * of each piece and pauses 0.128 s after each one. It then shows the line built by
 * ShortInfoSentText on the monitor.
 */
#include "builders/ShortInformation.h"

#include <cmath>

#include "decode/ShortInfo.h"
#include "link/Codec.h"
#include "link/MonitorPort.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

std::string B(int v) { return HexOfSize(v & 0xFF, 1); }

// The payload: number, symbol, then the text bytes.
std::string Payload(const ShortInfoMessage& m) {
  std::string payload;
  if (m.Tenths) {
    // Masking to 16 bits writes negative numbers in two's complement: -5 tenths becomes 0xFFFB,
    // sent as FF and then FB.
    const int v = *m.Tenths & 0xFFFF;
    payload += static_cast<char>(v >> 8);
    payload += static_cast<char>(v & 0xFF);
  }
  if (m.Symbol) payload += static_cast<char>(*m.Symbol & 0xFF);
  payload += CutUtf8(m.Text, kShortInfoTextMaxBytes);
  return payload;
}

}  // namespace

// Example: "aé" is 61 C3 A9. Cut at 2, s[2] is the continuation byte A9, so end backs up to 1 and
// only "a" is kept. A maxBytes of 0 gives an empty string.
std::string CutUtf8(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  std::size_t end = maxBytes;
  // Back up over continuation bytes to the start of the character cut in two.
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return std::string(s.substr(0, end));
}

std::vector<std::string> ShortInfoTypeItems(bool hexNumbers) {
  std::vector<std::string> items;
  for (int i = 0; i < ShortInfoServiceCount(); ++i)
    items.push_back(NumberString(i, hexNumbers) + " - " + ShortInfoServiceName(i));
  return items;
}

std::vector<std::string> ShortInfoSymbolItems(int type) {
  std::vector<std::string> items;
  for (int i = 0; i < ShortInfoSymbolCount(type); ++i) items.push_back(ShortInfoSymbolName(type, i));
  return items;
}

std::string ShortInfoRefreshBody(int type) { return "01" + B(type); }

std::optional<int> ShortInfoReadNumber(Host& host, std::optional<double> value) {
  if (!value || !std::isfinite(*value)) {
    host.Message(MsgIcon::Error, kShortInfoConversionFailed, MsgButtons::Ok);
    return std::nullopt;
  }
  const double x = *value * 10.0;
  // Truncation toward zero, after allowing for the binary representation of
  // a decimal fraction.
  const double tenths = std::trunc(x + (x >= 0 ? 1e-7 : -1e-7));
  // The range is checked after truncation. So 3276.79 becomes 32767 and is accepted, while 3276.8
  // becomes 32768 and is refused.
  if (tenths < -32768.0 || tenths > 32767.0) {
    host.Message(MsgIcon::Error, kShortInfoNumberOutOfRange, MsgButtons::Ok);
    return std::nullopt;
  }
  return static_cast<int>(tenths);
}

std::vector<std::string> ShortInfoSegments(const ShortInfoMessage& m) {
  const std::string payload = Payload(m);
  // The type goes in the low six bits, plus 0x40 when a number is present and 0x80 when a symbol
  // is. Example: type 5 with a number and no symbol gives 0x45.
  const int flags = (m.Type & 0x3F) + (m.Tenths ? 0x40 : 0) + (m.Symbol ? 0x80 : 0);
  std::vector<std::string> segments;
  // With no payload at all, one segment is still sent: length byte 82, position 00, then the
  // flags.
  if (payload.empty()) {
    segments.push_back("8200" + B(flags));
    return segments;
  }
  // last is the index of the final segment. A 23-byte payload gives last 2 and segments of 11, 11
  // and 1 bytes, starting with 8D 10, 8D 11 and 83 12. The longest payload is 2 + 1 + 80 = 83
  // bytes, which gives last 7, so the three-bit fields can hold every index.
  const int last = static_cast<int>((payload.size() - 1) / 11);
  for (std::size_t at = 0, i = 0; at < payload.size(); at += 11, ++i) {
    const std::string_view part = std::string_view(payload).substr(at, 11);
    segments.push_back(B(0x80 + 2 + static_cast<int>(part.size())) + B((last & 7) * 8 + (static_cast<int>(i) & 7)) +
                       B(flags) + ASCIIToHex(part));
  }
  return segments;
}

std::string ShortInfoSentText(const ShortInfoMessage& m, int decodeFlags, bool hexNumbers) {
  const std::string text = CutUtf8(m.Text, kShortInfoTextMaxBytes);
  return ShortInfoMessageText(decodeFlags, "", "", true, "\"" + ValidUtf8(text) + "\"", static_cast<int>(text.size()),
                              m.Symbol ? *m.Symbol : kShortInfoNoSymbol, m.Tenths ? *m.Tenths : kShortInfoNoNumber,
                              m.Type, "", -1, hexNumbers);
}

bool ShortInfoSendMessage(Traffic& t, const ShortInfoMessage& m) {
  Session& s = t.GetSession();
  const std::string header = SALHeader(s.User.Remote, t.GetHost(), kShortInfoApplication);
  if (header.empty()) return false;
  for (const std::string& segment : ShortInfoSegments(m)) {
    t.SendZelvoCommand(header + segment);
    t.Delay(0.128);
  }
  t.Monitor().DisplaySerialString(kStringTransmit,
                                  " * " + ShortInfoSentText(m, s.Decoder.DecodeOptions, s.User.HexNumbers));
  return true;
}

}  // namespace zelvo
