// zelvo: the diagnostic tool without a window. One program, one subcommand
// per task; the same core as the desktop window.

#include <cstring>
#include <string>
#include <string_view>

#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "zelvo/Version.h"

namespace zelvo::cli {

namespace {

// Replaces "%s" in the help texts; RunMain sets it to "zelvo" followed by the subcommand, or to
// "zelvo-decode".
std::string gCommandName = "zelvo";

constexpr const char* kMainHelp =
    "Usage: zelvo COMMAND [options] [arguments]\n"
    "The Zelvo diagnostic tool for terminals, scripts and remote sessions.\n"
    "\n"
    "Commands:\n"
    "  monitor            watch the bus: every message with its decoded text\n"
    "  send COMMAND...    send bus commands and report each confirmation\n"
    "  replay FILE        send the commands of a command log again\n"
    "  scan installation|application APP|level APP\n"
    "                     an MMI scan: units present, groups on or off, levels\n"
    "  identify UNIT|--all  the type of one unit or of every unit\n"
    "  voltages           the supply voltage of every unit\n"
    "  export FILE        a command log or secure log as JSON Lines or CSV\n"
    "  decode [MESSAGE...] decode messages (also installed as zelvo-decode)\n"
    "\n"
    "Options:\n"
    "  --help             this text; \"zelvo COMMAND --help\" for a command\n"
    "  --version          the version\n"
    "\n"
    "Exit status: 0 done, 1 a bus or unit failure (a confirmation other than\n"
    "\".\", no reply), 2 a usage error or an unreadable file, 3 the link to\n"
    "the interface could not be opened or was lost.\n";

}  // namespace

void SetCommandName(std::string name) { gCommandName = std::move(name); }

void PrintHelp(const char* text) {
  std::string s(text);
  // The search resumes after the inserted name, so a name that itself holds "%s" is not replaced
  // again; e.g. "Usage: %s [options]" becomes "Usage: zelvo export [options]".
  for (auto at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + gCommandName.size()))
    s.replace(at, 2, gCommandName);
  Out().Write(s);
  Out().Flush();
}

void PrintVersion() {
  Out().Write(ProgramName() + " " + kProgramVersion + "\n");
  Out().Flush();
}

// Flushes first so that a failed write is known; a write failure gives kExitFailure, otherwise
// kExitOk.
int OutputStatus() {
  Output& out = Out();
  out.Flush();
  if (out.Failed()) {
    PrintError("cannot write standard output");
    return kExitFailure;
  }
  return kExitOk;
}

// The signal handlers are installed before any command runs. When decodeOnly is set, no command
// word is read and decoding starts at argument 1; otherwise the subcommand's own options start at
// argument 2.
int RunMain(int argc, char** argv, bool decodeOnly) {
  InstallSignalHandlers();
  try {
    if (decodeOnly) {
      SetProgramName("zelvo-decode");
      SetCommandName("zelvo-decode");
      return RunDecode(argc, argv, 1);
    }
    SetProgramName("zelvo");
    if (argc < 2) {
      PrintError("a command is needed (try --help)");
      return kExitUsage;
    }
    const std::string_view command = argv[1];
    // Only argv[1] is compared, so "--help" after a command goes to that command's own help.
    if (command == "--help" || command == "-h" || command == "help") {
      Out().Write(kMainHelp);
      Out().Flush();
      return kExitOk;
    }
    if (command == "--version") {
      PrintVersion();
      return kExitOk;
    }
    // The name is set before dispatch so the subcommand's help reads, for example, "zelvo export".
    SetCommandName("zelvo " + std::string(command));
    if (command == "decode") return RunDecode(argc, argv, 2);
    if (command == "export") return RunExport(argc, argv, 2);
    if (command == "monitor") return RunMonitor(argc, argv, 2);
    if (command == "send") return RunSend(argc, argv, 2);
    if (command == "replay") return RunReplay(argc, argv, 2);
    if (command == "scan") return RunScan(argc, argv, 2);
    if (command == "identify") return RunIdentify(argc, argv, 2);
    if (command == "voltages") return RunVoltages(argc, argv, 2);
    PrintError("unknown command " + std::string(command) + " (try --help)");
    return kExitUsage;
  } catch (const UsageError& e) {
    PrintError(e.Text);
    return kExitUsage;
  } catch (const std::exception& e) {
    PrintError(e.what());
    return kExitFailure;
  }
}

}  // namespace zelvo::cli
