/*
 * Shared command-tab helpers: a printable-ASCII test for texts and a one-byte hex formatter. The
 * send step checks the remote path, then the body, then prefixes the application's SAL header
 * before handing the text to Traffic.
 */
#include "builders/CommandText.h"

#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

bool IsBusText(std::string_view s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters and every byte above '~', including each byte of a multi-byte character,
    // are refused.
    if (u < 0x20 || u > 0x7E) return false;
  }
  return true;
}

std::string HexPair(int v) { return HexOfSize(v & 0xFF, 1); }

std::string SendSalCommand(Traffic& t, int application, const CommandResult& body) {
  Session& s = t.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, t.GetHost())) return {};
  if (!body.Ok()) {
    t.GetHost().Message(MsgIcon::Error, body.Error, MsgButtons::Ok);
    return {};
  }
  const std::string header = SALHeader(s.User.Remote, t.GetHost(), application);
  // An empty header stops the send with nothing queued.
  if (header.empty()) return {};
  const std::string command = header + body.Body;
  t.SendZelvoCommand(command);
  return command;
}

}  // namespace zelvo
