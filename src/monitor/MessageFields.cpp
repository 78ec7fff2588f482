#include "monitor/MessageFields.h"

#include "decode/Decode.h"
#include "diagnostics/InterfaceState.h"

namespace zelvo {

MessageFields DecodeMessageFields(DecodeContext& ctx, std::string_view message, int flags, bool stored) {
  MessageFields f;
  auto& w = ctx.Work;
  // Confirmations and other non-hex texts leave the workspace alone: mark
  // it empty so that the previous message's bytes are not read as these.
  w.MessageLength = 0;
  f.Decoded = stored ? DecodeStoredMessage(ctx, message, flags) : DecodeMessage(ctx, message, flags);
  if (w.MessageLength <= 3) return f;
  const auto B = [&](int i) { return static_cast<int>(w.MessageBytes[static_cast<std::size_t>(i)]); };
  // The workspace holds the received layout: header, unit (or first
  // bridge), application, bridge count, the further bridges, then the unit
  // behind the last bridge.
  const int header = B(0);
  const bool transmitted = (flags & DecodeTransmitted) != 0 || message.starts_with('\\') || message.starts_with('@');
  const bool sal = transmitted ? (header & 7) == 5 : header == 0x05;
  const bool pointToPoint = transmitted ? (header & 7) == 6 : (header != 0x05 && header < 0xC0);
  if (!sal && !pointToPoint) return f;
  if (sal) f.Application = B(2);
  const int n = B(3);
  if (sal && transmitted) return f;  // multipoint: no unit
  // In basic mode the interface drops the source: the rebuilt layout's
  // unit byte is a stand-in.
  if (!transmitted && !stored && !(ctx.Interface.InterfaceOptions1 & kOptSmart)) return f;
  if (n > 0 && n + 3 >= w.MessageLength) return f;
  f.Unit = n > 0 ? B(n + 3) : B(1);
  return f;
}

}  // namespace zelvo
