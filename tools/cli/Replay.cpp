// zelvo replay: sends the transmitted commands of a command log again, at
// the recorded pace or another, each checked by its confirmation.

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/InterfaceState.h"
#include "link/Codec.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Connection.h"

namespace zelvo::cli {

namespace {

constexpr const char* kReplayHelp =
    "Usage: %s [options] FILE\n"
    "Sends the commands a command log shows as transmitted (\"Tx : \\...\" bus\n"
    "commands and \"Tx : @...\" interface commands; the mode changes of the\n"
    "connect are made again by connecting) and prints each with its\n"
    "confirmation as send does. Stops at the first confirmation other than \".\"\n"
    "(exit 1) unless --keep-going.\n"
    "\n"
    "Options:\n"
    "  --timing T         recorded (default: the gaps of the log's time stamps),\n"
    "                     none (each command once the last is confirmed),\n"
    "                     scale=F (the recorded gaps times F), gap=S (S seconds)\n"
    "  --dry-run          print what would be sent (seconds from the start, a tab,\n"
    "                     the command) without connecting\n"
    "  --keep-going       go on after a failed confirmation\n"
    "  --help             show this help and exit\n"
    "\n";

// One transmitted command taken from the log; Recorded stays NaN when no time stamp could be read,
// and the due-time loop turns a NaN gap into zero.
struct Step {
  double Recorded = NAN;  // seconds since midnight from the time stamp
  std::string Command;
};

// "[date ]HH:NN:SS[.t|.hh]" before the direction: seconds since midnight.
double StampSeconds(std::string_view before) {
  // Only the last space-separated word before the direction is read as the time, so any date in
  // front of it is skipped. For example, "12:30:05.25" gives 12*3600 + 30*60 + 5 = 45005, plus
  // 0.25, which is 45005.25.
  before = TrimView(before);
  const auto sp = before.find_last_of(' ');
  const std::string_view t = sp == std::string_view::npos ? before : before.substr(sp + 1);
  int h = 0, m = 0, s = 0;
  char frac[8] = {};
  const std::string text(t);
  // The return value of sscanf counts the fields it filled: fewer than three means there is no
  // HH:NN:SS. The %7[0-9] field takes at most seven digits, which leaves room for the terminator
  // in frac[8].
  const int got = std::sscanf(text.c_str(), "%2d:%2d:%2d.%7[0-9]", &h, &m, &s, frac);
  if (got < 3) return NAN;
  double seconds = h * 3600.0 + m * 60.0 + s;
  // Putting "0." in front of the digits makes ".5" worth 0.5 and ".25" worth 0.25, so tenths and
  // hundredths both come out right.
  if (got == 4) seconds += std::atof((std::string("0.") + frac).c_str());
  return seconds;
}

}  // namespace

int RunReplay(int argc, char** argv, int first) {
  LinkOptions linkOptions;
  // factor holds the multiplier for Scale and the fixed gap in seconds for Gap; the other modes
  // ignore it.
  enum class Timing { Recorded, None, Scale, Gap } timing = Timing::Recorded;
  double factor = 1.0;
  bool dryRun = false;
  bool keepGoing = false;
  std::string file;
  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kReplayHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--timing") {
      const std::string v = args.Value(arg);
      double d = 0;
      if (v == "recorded") {
        timing = Timing::Recorded;
      } else if (v == "none") {
        timing = Timing::None;
      } else if (v.starts_with("scale=") && ParseDouble(v.substr(6), d) && d >= 0 && d <= 1000) {
        // Scale factors from 0 to 1000 are accepted. A factor of 0 sends every command at once on
        // the clock but still one after another.
        timing = Timing::Scale;
        factor = d;
      } else if (v.starts_with("gap=") && ParseDouble(v.substr(4), d) && d >= 0 && d <= 86400) {
        // Fixed gaps from 0 to 86400 seconds (one day) are accepted.
        timing = Timing::Gap;
        factor = d;
      } else {
        throw UsageError{"--timing needs recorded, none, scale=F or gap=S: " + v};
      }
    } else if (arg == "--dry-run") {
      dryRun = true;
    } else if (arg == "--keep-going") {
      keepGoing = true;
    } else if (linkOptions.TakeOption(arg, args)) {
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone "-" does not reach this line; it is taken as the FILE below and means standard
      // input.
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else if (!file.empty()) {
      throw UsageError{"one FILE only"};
    } else {
      file.assign(arg);
    }
  }
  if (file.empty()) throw UsageError{"replay needs a FILE"};

  // The transmitted commands and their time stamps.
  const int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // For "-" the file descriptor is 0, so standard input is read.
  if (fd < 0) {
    PrintError("Cannot open file \"" + file + "\".");
    return kExitUsage;
  }
  std::vector<Step> steps;
  long long malformed = 0;
  {
    FdLineReader reader(fd);
    std::string_view line;
    while (reader.Next(line)) {
      // Only lines containing "Tx : " can hold a command; everything after that five-character
      // marker is examined.
      const auto at = line.find("Tx : ");
      if (at == std::string_view::npos) continue;
      std::string_view rest = line.substr(at + 5);
      // A line whose rest starts with " = " carries the decoded text of a command, not the command
      // itself.
      if (rest.starts_with(" = ")) continue;  // its decoded text
      // The command ends at the first '<' (such as a "<CR>" marker) and is trimmed.
      std::string_view message = TrimView(rest.substr(0, rest.find('<')));
      // Only bus ('\') and interface ('@') commands are kept; other transmitted lines are left
      // out.
      if (message.empty() || (message[0] != '\\' && message[0] != '@')) continue;
      // A fresh acknowledgement character is added when it is sent.
      if (IsAckChar(message.back())) message.remove_suffix(1);
      // A command needs its prefix plus at least two hex characters. Anything else is counted, and
      // the count is reported once after reading, without stopping.
      if (message.size() < 3 || !IsHexString(message.substr(1))) {
        ++malformed;
        continue;
      }
      steps.push_back({StampSeconds(line.substr(0, at)), std::string(message)});
    }
    // The read state is taken before the file is closed. Descriptor 0 is never closed, so standard
    // input stays open.
    const bool failed = reader.Failed();
    if (fd != 0) ::close(fd);
    if (failed) {
      PrintError("Error reading file \"" + file + "\".");
      return kExitUsage;
    }
  }
  if (malformed > 0)
    PrintError("skipped " + std::to_string(malformed) + " malformed command line" + (malformed == 1 ? "" : "s"));

  // When each command is due, in seconds from the first.
  std::vector<double> due(steps.size(), 0.0);
  // due[0] stays 0, so the first command is sent at once, and each later due time adds its gap to
  // the one before.
  for (std::size_t i = 1; i < steps.size(); ++i) {
    double gap = 0;
    if (timing == Timing::Gap) {
      gap = factor;
    } else if (timing != Timing::None) {
      // A NaN stamp on either of the two lines gives a NaN gap, which becomes zero.
      gap = steps[i].Recorded - steps[i - 1].Recorded;
      if (std::isnan(gap)) gap = 0;
      // For example, stamps of 86399.5 and then 0.5 give -86399; adding 86400 gives a 1-second
      // gap.
      if (gap < 0) gap += 86400;  // past midnight
      if (timing == Timing::Scale) gap *= factor;
    }
    due[i] = due[i - 1] + gap;
  }

  Output& out = Out();
  // A dry run never connects. Each line prints the due time to three decimals, a tab and the
  // command, and printing stops once output is broken.
  if (dryRun) {
    char buf[32];
    for (std::size_t i = 0; i < steps.size() && !out.Broken(); ++i) {
      std::snprintf(buf, sizeof buf, "%.3f\t", due[i]);
      out.Write(buf);
      out.Line(steps[i].Command);
    }
    return OutputStatus();
  }

  const LinkSettings settings = linkOptions.Resolve();
  NullMonitor monitor;
  Connection c(monitor);
  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;
  // This is set only after Connect succeeds, so the replayed commands carry acknowledgement
  // characters.
  c.session.User.UseAckChars = true;

  int rc = kExitOk;
  // The start time is taken after connecting, so the time spent connecting does not shift the
  // schedule.
  const std::int64_t start = c.host.TickMs();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Wait until the command is due, taking what arrives meanwhile.
    const std::int64_t at = start + static_cast<std::int64_t>(std::llround(due[i] * 1000));
    // The due time in milliseconds is rounded: a due time of 1.2345 s gives llround(1234.5), which
    // is 1235 ms.
    while (!StopRequested() && !c.Lost()) {
      const std::int64_t left = at - c.host.TickMs();
      if (left <= 0) break;
      // Each sleep lasts at most one second, so a stop request or a lost link is seen within about
      // a second.
      c.host.Sleep(static_cast<int>(std::min<std::int64_t>(left, 1000)));
    }
    // These are checked again after waiting, because the wait loop may have ended on them rather
    // than on the due time.
    if (StopRequested() || c.Lost() || out.Broken()) break;
    const std::string& command = steps[i].Command;
    // The acknowledgement character is read before sending, so ConfirmationText gets the character
    // this command was sent with.
    const char ack = c.session.Traffic.NextAckChar;
    const char confirmation = SendConfirmed(c, command, linkOptions.TimeoutMs);
    if (c.Lost() || StopRequested()) break;
    out.Write(command);
    out.Write("\t");
    // A zero confirmation is printed as "-".
    out.Write(confirmation ? std::string(1, confirmation) : std::string("-"));
    out.Write("\t");
    out.Line(ConfirmationText(c, ack, confirmation));
    out.Flush();
    // Only "." counts as success. Any other confirmation sets exit status 1 and stops the replay
    // unless --keep-going was given.
    if (confirmation != '.') {
      rc = kExitFailure;
      if (!keepGoing) break;
    }
  }
  // A lost link takes precedence over every other status. Output is flushed so the printed lines
  // come before the report.
  if (c.Lost()) {
    out.Flush();
    c.ReportLost();
    return kExitLink;
  }
  const int status = OutputStatus();
  // A stop request overrides a failed confirmation, and a failed confirmation overrides the output
  // status.
  if (StopRequested()) return StopStatus();
  return rc != kExitOk ? rc : status;
}

}  // namespace zelvo::cli
