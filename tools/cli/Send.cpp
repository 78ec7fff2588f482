// zelvo send: bus commands through the transmit pipeline, each reported
// with the interface's confirmation; --expect waits for a reply as the
// request engine does.

#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/CalEngine.h"
#include "link/Codec.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Connection.h"

namespace zelvo::cli {

namespace {

constexpr const char* kSendHelp =
    "Usage: %s [options] COMMAND...\n"
    "Sends each COMMAND (\"\\0538007905\" to the bus, \"@...\" to the interface) with\n"
    "its checksum and acknowledgement character as the window does, and prints\n"
    "one line per command: the command, a tab, the confirmation character, a\n"
    "tab and its meaning (\"OK\", \"No Acknowledgement\", ...). Exits 1 when a\n"
    "confirmation is not \".\".\n"
    "\n"
    "Options:\n"
    "  --expect PATTERN   wait for a reply matching PATTERN (\"?\" any character,\n"
    "                     a trailing \"*\" any rest) and print it; exits 1 without one\n"
    "  --retries N        sends of each command while no reply matches (default 3)\n"
    "  --hex-numbers      numbers in hexadecimal\n"
    "  --help             show this help and exit\n"
    "\n";

}  // namespace

// Commands are sent in the order given. With --expect, each is sent until a matching reply
// arrives; without it, each is reported with its confirmation.
int RunSend(int argc, char** argv, int first) {
  LinkOptions linkOptions;
  std::string expect;
  bool haveExpect = false;
  int retries = 3;
  bool hex = false;
  std::vector<std::string> commands;
  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kSendHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--expect") {
      expect = args.Value(arg);
      haveExpect = true;
    } else if (arg == "--retries") {
      // The number of retries must be from 1 to 100.
      retries = args.IntValue(arg, 1, 100);
    } else if (arg == "--hex-numbers") {
      hex = true;
    } else if (linkOptions.TakeOption(arg, args)) {
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      // Only unknown arguments starting with "--" are rejected; any other argument, including one
      // starting with a single '-', is taken as a COMMAND.
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else {
      // Commands are trimmed, so an argument of only whitespace is rejected.
      const std::string command = Trim(arg);
      if (command.empty()) throw UsageError{"an empty COMMAND"};
      commands.push_back(command);
    }
  }
  if (commands.empty()) throw UsageError{"send needs a COMMAND"};
  const LinkSettings settings = linkOptions.Resolve();

  NullMonitor monitor;
  Connection c(monitor);
  c.session.User.HexNumbers = hex;
  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;
  // Acknowledgement characters are switched on only after Connect succeeds.
  c.session.User.UseAckChars = true;

  Output& out = Out();
  int rc = kExitOk;
  for (const auto& command : commands) {
    if (StopRequested() || out.Broken()) break;
    if (haveExpect) {
      // The engine's wait is in whole seconds: the timeout rounds up.
      const int seconds = (linkOptions.TimeoutMs + 999) / 1000;
      // For example, a 1500 ms timeout becomes 2 seconds and 1000 ms stays 1 second.
      const std::string reply = SendCALGetResponse(c.traffic, command, expect, retries, seconds);
      // An empty reply means nothing matched. A lost link or stop ends the loop; otherwise the
      // error is reported and the next command is still sent.
      if (reply.empty()) {
        if (c.Lost() || StopRequested()) break;
        PrintError("no reply matching " + expect + " to " + command);
        rc = kExitFailure;
        continue;
      }
      // Only the part of the reply before the first '<' is printed.
      out.Line(std::string_view(reply).substr(0, reply.find('<')));  // without "<CR>"
    } else {
      // A command that already ends in an acknowledgement character is reported against that
      // character; otherwise against the session's next one.
      const char ack = IsAckChar(command.back()) ? command.back() : c.session.Traffic.NextAckChar;
      const char confirmation = SendConfirmed(c, command, linkOptions.TimeoutMs);
      if (c.Lost() || StopRequested()) break;
      out.Write(command);
      out.Write("\t");
      out.Write(confirmation ? std::string(1, confirmation) : std::string("-"));
      out.Write("\t");
      out.Line(ConfirmationText(c, ack, confirmation));
      // A failed confirmation does not stop the loop, so every command is still sent and the exit
      // status becomes 1.
      if (confirmation != '.') rc = kExitFailure;
    }
    out.Flush();
  }
  out.Flush();
  // Output is flushed first, so a lost link is reported after every line already printed, with
  // exit status kExitLink.
  if (c.Lost()) {
    c.ReportLost();
    return kExitLink;
  }
  const int status = OutputStatus();
  if (StopRequested()) return StopStatus();
  return rc != kExitOk ? rc : status;
}

}  // namespace zelvo::cli
