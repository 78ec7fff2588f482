// Any program arguments: the switches are looked up and applied to the
// settings; a TCP/IP port taken from them is always a port.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "shell/CommandLine.h"
#include "shell/ProgramSettings.h"
#include "support_free_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zelvo::fuzz::Check;
  // One argument per NUL-separated piece.
  const std::vector<std::string> args =
      zelvo::fuzz::Split(std::string_view(reinterpret_cast<const char*>(data), size), '\0');
  (void)zelvo::ConventionalOptionText(args, "zelvo-diagnostic");
  const zelvo::CommandLine cl(args);
  for (const char* name : {"/serial", "/tcpip", "/autoconnect", "/logging"}) {
    const bool has = cl.HasSwitch(name);
    const std::string value = cl.SwitchValue(name);
    Check(has || value.empty());
  }
  zelvo::fuzz::QuietHost host;
  zelvo::ProgramSettings s;
  s.Port = 14000;
  const zelvo::CommandLineEffect e = zelvo::ApplyCommandLine(cl, s, host);
  Check(s.Port >= zelvo::kMinPort && s.Port <= zelvo::kMaxPort);
  if (e.StartupConnect) Check(cl.HasSwitch("/autoconnect"));
  return 0;
}
