/*
 * Handles the program's switches. CommandLine keeps the arguments sorted without regard to case,
 * and its lookups match a switch either by its whole text or by the part before '='.
 * ApplyCommandLine turns /serial, /tcpip and /autoconnect into connection settings, reporting
 * conflicting or malformed switches through the host's message box. ConventionalOptionText answers
 * --help and --version from the raw argument list.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/Host.h"
#include "shell/ProgramSettings.h"
#include "zelvo/Version.h"

namespace zelvo {

namespace {

// The cast to unsigned char keeps bytes above 127 from passing a negative value to tolower.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

std::string_view SwitchName(std::string_view arg) { return arg.substr(0, arg.find('=')); }

}  // namespace

CommandLine::CommandLine(std::vector<std::string> args) : args_(std::move(args)) {
  // The sort compares whole arguments, so when a switch is given twice the lookups see the value
  // that sorts first: /serial=com3 and /serial=COM1 yield COM1.
  std::stable_sort(args_.begin(), args_.end(), LessNoCase);
}

bool CommandLine::HasSwitch(std::string_view name) const {
  // A bare switch and one with a value both count: /serial=COM3 matches /serial, but /serialx does
  // not.
  return std::any_of(args_.begin(), args_.end(),
                     [&](const std::string& a) { return EqualsNoCase(a, name) || EqualsNoCase(SwitchName(a), name); });
}

// The result is empty when the switch is absent or has no '=', as with a bare /serial.
std::string CommandLine::SwitchValue(std::string_view name) const {
  for (const std::string& a : args_) {
    const auto eq = a.find('=');
    if (eq != std::string::npos && EqualsNoCase(std::string_view(a).substr(0, eq), name)) return a.substr(eq + 1);
  }
  return {};
}

CommandLineEffect ApplyCommandLine(const CommandLine& cl, ProgramSettings& s, Host& host) {
  CommandLineEffect effect;
  const bool serial = cl.HasSwitch("/serial");
  const bool tcpip = cl.HasSwitch("/tcpip");
  const bool autoConnect = cl.HasSwitch("/autoconnect");
  // With both links given, the settings are left alone and StartupConnect stays false.
  if (serial && tcpip) {
    host.Message(MsgIcon::Error, "Cannot specify both /serial and /tcpip", MsgButtons::Ok);
  } else if (serial) {
    s.COMPort = cl.SwitchValue("/serial");
    s.ConnectionType = kConnectionSerial;
    // /autoconnect takes effect only alongside a link switch that was applied.
    effect.StartupConnect = autoConnect;
  } else if (tcpip) {
    const std::string value = cl.SwitchValue("/tcpip");
    const auto colon = value.find(':');
    s.IPAddress = value.substr(0, colon);
    // The whole text after the ":" is the port. Cutting it to five
    // characters would turn "463029" into port 46302, and a TCP port is
    // 1..65535: anything else would reach a different port than asked for.
    const std::string digits = colon == std::string::npos ? std::string() : value.substr(colon + 1);
    int port = 0;
    // from_chars must consume every character, so "80x", "+80" and " 80" fail. A number too large
    // for int sets an error code instead of wrapping.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || port < kMinPort ||
        port > kMaxPort) {
      host.Message(MsgIcon::Error, "Invalid argument, format is /tcpip=<IPAddress>:<Port>", MsgButtons::Ok);
    } else {
      s.Port = port;
      s.ConnectionType = kConnectionTcpIp;
      effect.StartupConnect = autoConnect;
    }
  } else if (autoConnect) {
    host.Message(MsgIcon::Error, "Must specify one of /serial or /tcpip with /autoconnect", MsgButtons::Ok);
  }
  return effect;
}

std::optional<std::string> ConventionalOptionText(const std::vector<std::string>& args, std::string_view program) {
  const std::string name(program);
  // Arguments are checked exactly, with case, in the order given. The first --version, --help or
  // -h found decides the output.
  for (const std::string& a : args) {
    if (a == "--version") return name + " " + kProgramVersion + "\n";
    if (a == "--help" || a == "-h")
      return "Usage: " + name +
             " [/serial=PORT | /tcpip=ADDRESS:PORT] [/autoconnect] [/logging]\n"
             "\n"
             "Watches, decodes and drives a Zelvo network through a PC Interface.\n"
             "\n"
             "  /serial=PORT          use the PC Interface on serial port PORT (e.g. /serial=/dev/ttyUSB0)\n"
             "  /tcpip=ADDRESS:PORT   use the network interface at ADDRESS, TCP port PORT\n"
             "  /autoconnect          connect half a second after start (needs /serial or /tcpip)\n"
             "  /logging              after the automatic connect, switch command logging on\n"
             "  --help                show this text and exit\n"
             "  --version             show the program version and exit\n"
             "\n"
             "Switches are matched ignoring case. The link choice is saved at exit.\n";
  }
  return std::nullopt;
}

}  // namespace zelvo
