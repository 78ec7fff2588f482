/*
 * Decodes short info commands, which carry text for a service class split over up to eight
 * packets, with an optional number and symbol in the first packet. In live decoding each packet is
 * stored in a cache entry keyed by source and class. Finish closes an entry when its last packet
 * arrives, and TimerTick counts down the entries still open. TakeReconstructedMessage then takes
 * one finished or timed-out entry at a time and formats it through ShortInfoMessageText. ValidUtf8
 * makes the stored bus bytes valid UTF-8 before they are shown.
 */
#include "decode/ShortInfo.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "decode/Decode.h"
#include "decode/Decoders.h"
#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 10> kWeatherSymbols = {"Sunny", "Cloudy", "Patchy",  "Rain",      "Snow",
                                                         "Storm", "Flood",  "Typhoon", "Hurricane", "Other Danger"};
constexpr std::array<const char*, 2> kEmailSymbols = {"No unread", "Some unread"};
constexpr std::array<const char*, 2> kVoicemailSymbols = {"No messages", "Some messages"};

// The index is the service class code from the low six bits of the service byte. The two flags say
// whether the class expects a number field and a symbol field, and the last member names its
// symbols.
constexpr std::array<TShortInfoServiceClass, 23> kServiceClasses = {{
    {"Generic Text", false, false, {}},
    {"Weather Forecast", true, true, kWeatherSymbols},
    {"Surf Report", true, false, {}},
    {"Tide Times", false, false, {}},
    {"Unread Emails", true, true, kEmailSymbols},
    {"Voicemail Count", true, true, kVoicemailSymbols},
    {"Stock Prices Ticker", false, false, {}},
    {"News Headline", false, false, {}},
    {"Other Headlines", false, false, {}},
    {"Air Quality Forecast", false, false, {}},
    {"UV Radiation Forecast", false, false, {}},
    {"Pollen Count", false, false, {}},
    {"Traffic Report", false, false, {}},
    {"Sports Result", false, false, {}},
    {"Horoscope", false, false, {}},
    {"Joke of the Day", false, false, {}},
    {"Trivia", false, false, {}},
    {"Appointments", false, false, {}},
    {"Things To Do", false, false, {}},
    {"Birthdays Today", false, false, {}},
    {"Management Notice", false, false, {}},
    {"Electrical Brownout Warning", false, false, {}},
    {"Irrigation", false, false, {}},
}};

// Returns null for any code past the table, and each public lookup below treats null as an unknown
// class.
const TShortInfoServiceClass* ServiceClass(int c) {
  if (c < 0 || c >= static_cast<int>(kServiceClasses.size())) return nullptr;
  return &kServiceClasses[static_cast<std::size_t>(c)];
}

// A number in tenths with one decimal: 235 "23.5", -5 "-0.5".
std::string TenthsText(int v) {
  const int a = std::abs(v);
  return (v < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// Marks the text keeps: the opening quote, the mark of a missing start and
// the mark of a gap between the packets received.
constexpr std::string_view kOpenQuote = "\"";
constexpr std::string_view kMissingStart = "... \"";
constexpr std::string_view kGapMark = "\" ... \"";

}  // namespace

int ShortInfoServiceCount() { return static_cast<int>(kServiceClasses.size()); }

std::string ShortInfoServiceName(int serviceClass) {
  const auto* s = ServiceClass(serviceClass);
  return s ? s->Name : "Unknown";
}

bool ShortInfoHasNumber(int serviceClass) {
  const auto* s = ServiceClass(serviceClass);
  return s && s->Num;
}

bool ShortInfoHasSymbol(int serviceClass) {
  const auto* s = ServiceClass(serviceClass);
  return s && s->Sym;
}

int ShortInfoSymbolCount(int serviceClass) {
  const auto* s = ServiceClass(serviceClass);
  return s ? static_cast<int>(s->SymNames.size()) : 0;
}

std::string ShortInfoSymbolName(int serviceClass, int symbol) {
  const auto* s = ServiceClass(serviceClass);
  if (!s || symbol < 0 || symbol >= static_cast<int>(s->SymNames.size())) return "Unknown";
  return s->SymNames[static_cast<std::size_t>(symbol)];
}

std::string DecodeShortInfoCommand(DecodeCall& d, int k, int C) {
  // A refresh request names only the class, taken from the low six bits of the byte after the
  // command.
  if (C == 0x01) return "Info: " + ShortInfoServiceName(d.B(k + 1) & 0x3F) + ", Refresh";
  // Only commands 80 to 9F hex carry packets. Their low five bits give the offset of the last byte
  // of the packet from k.
  if (C < 0x80 || C > 0x9F) return "Info: Unknown";

  const int L = C & 0x1F;
  const int packetByte = d.B(k + 1);
  const int serviceByte = d.B(k + 2);
  // P is this packet's index and T is the index of the last packet, so bits 011 010 in the packet
  // byte read "Packet 3 of 4".
  const int P = packetByte & 7;
  const int T = (packetByte >> 3) & 7;
  const int S = serviceByte & 0x3F;
  std::string text =
      "Info: " + ShortInfoServiceName(S) + ", Packet " + std::to_string(P + 1) + " of " + std::to_string(T + 1);
  int h = 3;  // the first text byte, relative to k
  int number = kShortInfoNoNumber;
  int symbol = kShortInfoNoSymbol;
  // The number and symbol fields exist only when bits 6 and 7 of the service byte are set. Each
  // field present moves the text start h along.
  if (P == 0) {
    // Only the first packet carries the number and the symbol.
    if (serviceByte & 0x40) {
      // A signed big-endian word in tenths: bytes FF FB give -5, shown as "-0.5".
      number = d.B(k + 3) * 256 + d.B(k + 4);
      if (number >= 0x8000) number -= 0x10000;
      text += ", Num = " + TenthsText(number);
      if (!ShortInfoHasNumber(S)) text += " (UNEXPECTED)";
      h = 5;
    } else if (ShortInfoHasNumber(S)) {
      text += ", MISSING NUMBER FIELD";
    }
    if (serviceByte & 0x80) {
      symbol = d.B(k + h);
      text += ", Symbol = " + d.NS(symbol) + " - " + ShortInfoSymbolName(S, symbol);
      if (!ShortInfoHasSymbol(S)) text += " (UNEXPECTED)";
      ++h;
    } else if (ShortInfoHasSymbol(S)) {
      text += ", MISSING SYMBOL FIELD";
    }
  }
  // For example, with command 8A hex (L = 10) and both fields present, h is 6, so the text is
  // bytes 6 to 10 and n is 5. A packet shorter than its fields gives a negative n.
  const int n = L - h + 1;  // the text bytes B(k+h) to B(k+L)
  text += ", " + std::to_string(n) + " bytes of text";
  // Only live decoding feeds the cache, and only for a known class, so an unknown class never gets
  // an entry.
  if ((d.Flags & DecodeLive) && S < ShortInfoServiceCount()) {
    text += d.Ctx.ShortInfoCache.AddToCache(d.Ctx.Work.MessageBytes, d.Ctx.TimeStampText, d.SourceKey, S, n, k + h,
                                            number, symbol, T, P);
  }
  return text;
}

std::string TShortInfoCache::AddToCache(std::span<const std::uint8_t> workspace,
                                        const std::function<std::string()>& timeStampText, const std::string& sourceKey,
                                        int serviceClass, int count, int first, int number, int symbol, int lastPacket,
                                        int packet) {
  // Rejects a packet whose text would run past the message bytes, and stores nothing for it.
  if (first < 0 || static_cast<std::size_t>(first) + static_cast<std::size_t>(std::max(count, 0)) > workspace.size())
    return ", !! Length Error !!";
  // A packet too short for its own number and symbol fields has no text.
  if (count < 0) count = 0;
  const auto text = workspace.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  auto append = [](TShortInfoCacheEntry& e, auto bytes) {
    e.TextSoFar.append(bytes.begin(), bytes.end());
    e.TextLen = static_cast<int>(e.TextSoFar.size());
  };

  // The class goes last as two hex digits. TakeReconstructedMessage relies on this layout when it
  // splits the key.
  const std::string key = sourceKey + Hex2(serviceClass);
  auto it = std::find_if(fCollection.begin(), fCollection.end(), [&](const Item& i) { return i.Key == key; });
  if (it == fCollection.end()) {
    // When the cache is full, the oldest entry is evicted to make room, whether or not it is
    // finished.
    if (fCollection.size() >= kMaxEntries) fCollection.erase(fCollection.begin());
    Item item;
    item.Key = key;
    TShortInfoCacheEntry& e = item.Entry;
    e.CacheLineId = key;
    e.TimeStamp = timeStampText ? timeStampText() : std::string();
    e.LastPacketRecvd = packet;
    e.TotalPackets = lastPacket;
    e.Number = number;
    e.Symbol = symbol;
    e.Timeout = kTimeoutTicks;
    // A message seen from packet 0 starts as complete. One that starts later opens with the
    // missing-start mark and counts as incomplete.
    e.MessageComplete = packet == 0;
    append(e, packet == 0 ? kOpenQuote : kMissingStart);
    append(e, text);
    e.BytesRcvd = count;
    // A message of a single packet is finished at once.
    if (packet == lastPacket) Finish(item);
    fCollection.push_back(std::move(item));
    return {};
  }

  TShortInfoCacheEntry& e = it->Entry;
  // A new first packet while an older message from the same source and class
  // is still pending is dropped without remark.
  if (packet == 0) return {};
  // A packet at or before the last one stored is reported and not added.
  if (packet <= e.LastPacketRecvd) return ", DUPLICATE OR OUT-OF-ORDER";
  // When packets were skipped, the gap mark goes into the text and the message becomes incomplete.
  if (packet > e.LastPacketRecvd + 1) {
    append(e, kGapMark);
    e.MessageComplete = false;
  }
  e.LastPacketRecvd = packet;
  append(e, text);
  e.BytesRcvd += count;
  // The entry is finished only if this packet's count of packets agrees with the count recorded at
  // the start.
  if (lastPacket == e.TotalPackets && packet == lastPacket) Finish(*it);
  return {};
}

// The entry waits to be handed out; its key is cleared so that the next
// message from the same source and class starts a new entry.
void TShortInfoCache::Finish(Item& item) {
  item.Entry.TextSoFar += '"';
  item.Entry.TextLen = static_cast<int>(item.Entry.TextSoFar.size());
  // A timeout of -1 marks the entry as finished. TimerTick leaves it alone, GetExpired picks it
  // up, and ShortInfoMessageText does not treat it as timed out.
  item.Entry.Timeout = -1;
  item.Key.clear();
}

void TShortInfoCache::TimerTick() {
  for (auto& i : fCollection)
    if (i.Entry.Timeout > 0) --i.Entry.Timeout;
}

std::optional<TShortInfoCacheEntry> TShortInfoCache::GetExpired() {
  // This returns finished entries (-1) and timed-out ones (0) alike, the first such in the cache
  // order, and removes the entry it returns.
  auto it = std::find_if(fCollection.begin(), fCollection.end(), [](const Item& i) { return i.Entry.Timeout <= 0; });
  if (it == fCollection.end()) return std::nullopt;
  TShortInfoCacheEntry e = std::move(it->Entry);
  fCollection.erase(it);
  return e;
}

std::string TakeReconstructedMessage(DecodeContext& ctx, int flags) {
  auto e = ctx.ShortInfoCache.GetExpired();
  if (!e) return {};
  // The key is the route (empty for a local message), the unit, the class.
  const std::string_view id = e->CacheLineId;
  const std::size_t n = id.size();
  // For a key of "0A1203" the class is "03", the unit "12" and the route "0A". A key of two
  // characters or fewer leaves the unit and route empty.
  const std::string_view cls = n >= 2 ? id.substr(n - 2) : id;
  const std::string_view unit = n >= 4 ? id.substr(n - 4, 2) : std::string_view();
  const std::string_view route = n >= 4 ? id.substr(0, n - 4) : std::string_view();
  // Shows at most TextLen bytes, never more than the stored text.
  const std::size_t len = std::min(e->TextSoFar.size(), static_cast<std::size_t>(std::max(e->TextLen, 0)));
  // The text is bus data: its control bytes are shown as every decoded text
  // shows them, so the line stays one line wherever it goes.
  const std::string text = RenderControlCharacters(ValidUtf8(std::string_view(e->TextSoFar).substr(0, len)));
  return ShortInfoMessageText(flags, route, unit, e->MessageComplete, text, e->BytesRcvd, e->Symbol, e->Number,
                              HexToInt(cls), e->TimeStamp, e->Timeout, ctx.HexNumbers);
}

std::string ShortInfoMessageText(int flags, std::string_view route, std::string_view unit, bool complete,
                                 std::string_view text, int byteCount, int symbol, int number, int serviceClass,
                                 std::string_view timeStamp, int timeout, bool hexNumbers) {
  std::string out;
  if (flags & DecodeShowNetwork) {
    if (route.empty())
      out += "Local Network, ";
    else
      out += "Network " + std::string(route) + ", ";
  }
  if (flags & DecodeShowUnit) {
    if (unit.empty())
      out += "Multipoint, ";
    else
      out += "Source Unit " + std::string(unit) + ", ";
  }
  if (flags & DecodeShowApplication) out += "Short Info Msg, ";
  out += "Info: " + ShortInfoServiceName(serviceClass) + ", ";
  // A timed-out entry is always shown as incomplete, and its text gets the missing-end mark below.
  if (timeout == 0 || !complete) out += "INCOMPLETE, ";
  if (timeout == 0) out += "TIMEOUT (message started " + std::string(timeStamp) + "), ";
  if (number >= kShortInfoNoNumber + 1) out += "Num = " + TenthsText(number) + ", ";
  if (symbol >= 0)
    out += "Symbol = " + NumberString(symbol, hexNumbers) + " - " + ShortInfoSymbolName(serviceClass, symbol) + ", ";
  out += std::to_string(byteCount) + " bytes of text = ";
  out += text;
  if (timeout == 0) out += "\" ...";
  return out;
}

// Copies ASCII bytes unchanged and copies each well-formed multi-byte sequence whole. Every other
// byte or broken sequence becomes one replacement character.
std::string ValidUtf8(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto at = [&](std::size_t j) { return static_cast<unsigned char>(bytes[j]); };
  while (i < n) {
    const unsigned char b = at(i);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in
    // (which rules out overlong forms, surrogates and values past U+10FFFF).
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // A lead byte from 80 to C1 hex or above F4 hex starts no sequence.
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    // Take the longest well-formed start; a broken sequence becomes one
    // replacement character and decoding resumes at the offending byte.
    std::size_t good = 1;
    // A sequence cut off by the end of the input is also replaced.
    while (good < static_cast<std::size_t>(len) && i + good < n) {
      const unsigned char c = at(i + good);
      const bool ok = good == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
      if (!ok) break;
      ++good;
    }
    if (good == static_cast<std::size_t>(len))
      out.append(bytes.substr(i, good));
    else
      out += kReplacement;
    // For the bytes E2 82 41, two bytes are good, so one replacement is written, and decoding
    // resumes at 41, which is read as "A".
    i += good;
  }
  return out;
}

}  // namespace zelvo
