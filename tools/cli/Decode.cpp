// zelvo decode (also zelvo-decode): decodes captured bus messages in a
// terminal or a pipeline. Decoder state carries over from line to line as it
// does in the live program, so a captured sequence decodes as it did live.

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "decode/Decode.h"
#include "link/Codec.h"
#include "shell/Session.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Records.h"

namespace zelvo::cli {

namespace {

// Passed to PrintHelp, which replaces %s with the program and subcommand name.
constexpr const char* kDecodeHelp =
    "Usage: %s [options] [MESSAGE...]\n"
    "Decodes each MESSAGE, or each line of standard input when none is given,\n"
    "into one line of text (an empty line when it cannot be decoded).\n"
    "A line of the program's command log is read too: the message of a \"Tx :\"\n"
    "or \"Rx :\" line is decoded (a \"Tx :\" line as a transmitted command), and\n"
    "its decoded-text lines give empty lines.\n"
    "\n"
    "Options:\n"
    "  --flags N          decode flags 0..63 (default 15: unit, network, application,\n"
    "                     message)\n"
    "  --transmitted      the messages are commands as sent to the interface (adds 16)\n"
    "  --live             the messages are live received traffic (adds 32); a short\n"
    "                     information message, once complete, follows as a line\n"
    "                     beginning \" * \"\n"
    "  --stored           decode as a typed command or log-file line is decoded\n"
    "  --hex-numbers      show numbers in hexadecimal\n"
    "  --options1 HEX     the interface options register 1 (default 51)\n"
    "  --basic            the interface is in basic mode (clears SMART)\n"
    "  --checksum         the interface adds and expects checksums (sets CHECKSUM)\n"
    "  --no-idmon         the interface does not identify its own replies (clears IDMON)\n"
    "  --pci-address N    the interface's unit address (default -1, unknown)\n"
    "  --last-route HEX   the route of the last point-to-point command (default 0000)\n"
    "  --line-buffered    write each line at once (the default on a terminal)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n";

// One or two hex digits only, so the value always fits the byte it is stored in; "1FF" is refused.
bool ParseHex(std::string_view text, int& out) {
  if (text.empty() || text.size() > 2 || !IsHexString(text)) return false;
  out = HexToInt(text);
  return true;
}

}  // namespace

int RunDecode(int argc, char** argv, int first) {
  Session session;
  int flags = 15;
  int extraFlags = 0;
  bool stored = false;
  int options1 = kDefaultModeOptions;
  int setBits = 0;
  int clearBits = 0;
  // Line buffering is on by default only when standard output is a terminal.
  bool lineBuffered = ::isatty(1) != 0;
  std::vector<std::string> messages;

  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kDecodeHelp);
      return kExitOk;
    } else if (arg == "--version") {
      PrintVersion();
      return kExitOk;
    } else if (arg == "--flags") {
      // The range is checked here. --transmitted and --live are ORed in after parsing, so option
      // order does not matter: "--live --flags 3" gives 3 | 32 = 35.
      flags = args.IntValue(arg, 0, 63);
    } else if (arg == "--transmitted") {
      extraFlags |= DecodeTransmitted;
    } else if (arg == "--live") {
      extraFlags |= DecodeLive;
    } else if (arg == "--stored") {
      stored = true;
    } else if (arg == "--hex-numbers") {
      session.User.HexNumbers = true;
    } else if (arg == "--options1") {
      const std::string v = args.Value(arg);
      if (!ParseHex(v, options1)) throw UsageError{"--options1 needs one hex byte: " + v};
    } else if (arg == "--basic") {
      clearBits |= kOptSmart;
    } else if (arg == "--checksum") {
      setBits |= kOptChecksum;
    } else if (arg == "--no-idmon") {
      clearBits |= kOptIdmon;
    } else if (arg == "--pci-address") {
      session.Interface.PCIAddress = args.IntValue(arg, -1, 255);
    } else if (arg == "--last-route") {
      const std::string v = args.Value(arg);
      if (!IsHexString(v)) throw UsageError{"--last-route needs hex text: " + v};
      session.Interface.LastRoute = UpperCase(v);
    } else if (arg == "--line-buffered") {
      lineBuffered = true;
    } else if (arg.size() > 1 && arg.substr(0, 2) == "--") {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else {
      messages.emplace_back(arg);
    }
  }
  // The clear bits are applied after the set bits, so a bit named by both ends up clear. For
  // example, --basic clears kOptSmart from whatever --options1 gave.
  session.Interface.InterfaceOptions1 = static_cast<std::uint8_t>((options1 | setBits) & ~clearBits);
  flags |= extraFlags;

  Output& out = Out();
  out.SetLineBuffered(lineBuffered);
  auto decodeOne = [&](std::string_view line) {
    // A trailing CR, such as one left in a command-line message, is dropped before decoding.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int lineFlags = flags;
    // A line of the program's own command log: its message, a "Tx :" line
    // as a transmitted command; its decoded-text lines give empty lines.
    if (const auto parts = SplitCommandLogLine(line)) {
      std::string_view rest = parts->Rest;
      // Decoded-text lines of a log become empty, so each input line still yields exactly one
      // output line.
      if (rest.starts_with(" = ") || rest.starts_with(" * ")) rest = {};
      // Only the text before the first '<' is decoded, trimmed of spaces.
      line = TrimView(rest.substr(0, rest.find('<')));
      if (parts->Transmitted) lineFlags |= DecodeTransmitted;
    }
    // An empty line decodes to an empty output line rather than being skipped, which keeps the
    // output aligned with the input.
    out.Line(line.empty() ? std::string()
             : stored     ? DecodeStoredMessage(session.Decoder, line, lineFlags)
                          : DecodeMessage(session.Decoder, line, lineFlags));
    // As the monitor does after each live message: the short information
    // messages the reassembly cache has finished.
    if (!(flags & DecodeLive)) return;
    // Takes messages until the cache returns an empty string, so one input line can be followed by
    // several " * " lines.
    for (std::string r; !(r = TakeReconstructedMessage(session.Decoder, flags & 15)).empty();) {
      out.Write(" * ");
      out.Line(r);
    }
  };

  // Standard input is read only when no MESSAGE arguments were given.
  if (!messages.empty()) {
    for (const auto& m : messages) decodeOne(m);
  } else {
    FdLineReader reader(0);
    std::string_view line;
    while (!out.Broken() && !StopRequested() && reader.Next(line)) decodeOne(line);
    if (reader.Failed()) {
      // What was decoded so far is flushed before the error is printed. The exit status is the
      // usage code, as for an unreadable input file.
      out.Flush();
      PrintError("cannot read standard input");
      return kExitUsage;
    }
  }
  out.Flush();
  // A reader that went away yields 0, and a write error yields 1.
  return OutputStatus();
}

}  // namespace zelvo::cli
