#include "builders/Cal.h"

#include <algorithm>

#include "decode/NetworkControl.h"
#include "diagnostics/CalEngine.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, kCalCommandCount> kCommands = {"Get Status",   "No-op",  "Page",
                                                                 "Paged Recall", "Recall", "Reset"};

std::string B(int v) { return HexOfSize(v & 0xFF, 1); }

// The installation scan: a broadcast status request to every unit, answered
// by the units present; the receive path fills the results until the last
// address has been reported or five seconds have passed.
void InstallationScan(Traffic& t) {
  Session& s = t.GetSession();
  Host& host = t.GetHost();
  const std::string header = SALHeader(s.User.Remote, host, 0xFF);
  ClearMMIResults(s.Mmi);
  s.Mmi.MMIType = kMmiInstallation;
  if (header.empty()) return;
  t.SendZelvoCommand(header + "7AFF00");
  const std::int64_t t0 = host.TickMs();
  do {
    host.PumpOnce();
    host.Sleep(100);
  } while (s.Mmi.MMILastIndex != 255 && host.TickMs() - t0 <= 5000);
}

}  // namespace

const std::array<const char*, kCalCommandCount>& CalCommandCaptions() { return kCommands; }

CalFields CalCommandFields(int command) {
  switch (command) {
    case kCalGetStatus: return {false, true, true};
    case kCalPage: return {true, false, false};
    case kCalPagedRecall: return {true, true, true};
    case kCalRecall: return {false, true, true};
    default: return {};
  }
}

std::string CalCommandBody(int command, int page, int parameter, int count) {
  switch (command) {
    case kCalGetStatus: return "2A" + B(parameter) + B(count);
    case kCalNoop: return "00";
    case kCalPage: return "39" + B(page);
    case kCalPagedRecall: return "1B" + B(page) + B(parameter) + B(count);
    case kCalRecall: return "1A" + B(parameter) + B(count);
    case kCalReset: return "08";
    default: return {};
  }
}

std::string CalIdentifyBody(std::string_view attributeName) { return "21" + IdentifyAttributeCode(attributeName); }

std::vector<std::string> CalSendToAll(Traffic& t, std::string_view attributeName) {
  Session& s = t.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, t.GetHost())) return {};
  SetDefaultMode(t);
  InstallationScan(t);
  const std::string code = IdentifyAttributeCode(attributeName);
  std::vector<std::string> lines;
  for (int u = 0; u < 256; ++u) {
    if (s.Mmi.MMIResults[static_cast<std::size_t>(u)] == 0) continue;
    lines.push_back("Unit " + NumberString(u, s.User.HexNumbers) + " : " + GetUnitCAL(t, u, code));
  }
  return lines;
}

std::string CustomCommandText(std::string_view typed) { return Trim(typed); }

bool CustomCommandValid(std::string_view command) {
  std::size_t i = 0;
  while (i < command.size() && std::string_view("\\@~|").find(command[i]) != std::string_view::npos) ++i;
  const std::string_view body = command.substr(i);
  if (body.empty()) return i > 0;
  return body.size() % 2 == 0 && IsHexString(body);
}

}  // namespace zelvo
