#pragma once
// The application and the unit of one message, as separate fields for
// exports and headless monitors: the decoded line shows them only when the
// decode flags ask for them, and then as words.

#include <string>
#include <string_view>

namespace zelvo {

struct DecodeContext;

struct MessageFields {
  std::string Decoded;   // the decoded text, "" when it cannot be decoded
  int Application = -1;  // a SAL message's application, else -1
  // The unit: the source of a received message, the destination of a sent
  // point-to-point command; -1 for a multipoint command, a confirmation or
  // a status reply.
  int Unit = -1;
};

// Decodes `message` (live when `stored` is false, else as a typed or logged
// message is decoded) with `flags` and reads the fields from the decoder's
// workspace.
MessageFields DecodeMessageFields(DecodeContext& ctx, std::string_view message, int flags, bool stored);

}  // namespace zelvo
