#pragma once
// Round trips of the tabs' builders: a command as the tab sends it, decoded
// the way the transmit pane shows it (the command texts alone).

#include <string>
#include <string_view>

#include "decode/Decode.h"
#include "shell/Session.h"

namespace zelvo::test {

inline std::string DecodeSent(std::string_view command, bool hexNumbers = false) {
  Session session;
  session.User.HexNumbers = hexNumbers;
  return DecodeMessage(session.Decoder, command, DecodeShowMessage | DecodeTransmitted);
}

}  // namespace zelvo::test
