// zelvo export: a command log or a secure log (.hve) as CSV or JSON Lines,
// one row per message, the filter options applied.

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "decode/Decode.h"
#include "link/Codec.h"
#include "monitor/MessageFields.h"
#include "monitor/SecureLog.h"
#include "shell/Session.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Records.h"

namespace zelvo::cli {

namespace {

// The "%s" is replaced by the command name in PrintHelp, and RunExport appends the filter options'
// help after this text.
constexpr const char* kExportHelp =
    "Usage: %s [options] FILE\n"
    "Decodes a command log (\"..._log.txt\") or a secure log (\".hve\") into one\n"
    "row per message: time, direction, raw text, application, unit (the source\n"
    "of a received message, the destination of a sent one) and decoded text.\n"
    "FILE \"-\" reads standard input. Lines that are not log lines are skipped\n"
    "and counted on standard error.\n"
    "\n"
    "Options:\n"
    "  --format F         jsonl (default) or csv\n"
    "  --secure           FILE is a secure log (the default for names ending .hve)\n"
    "  --plain            FILE is a command log (the default otherwise)\n"
    "  --flags N          decode flags of the decoded text (default 8: the message)\n"
    "  --hex-numbers      numbers in hexadecimal, in the decoded text and the filter\n"
    "  --help             show this help and exit\n"
    "\n";

// The size test comes first so substr is never asked to start before the string, for example "a"
// against ".hve" returns false at once.
bool EndsWith(std::string_view s, std::string_view e) {
  return s.size() >= e.size() && s.substr(s.size() - e.size()) == e;
}

// Only 8, 10 or 11 characters pass: "12:34:56", "12:34:56.7" and "12:34:56.78"; a bare "12:34:56."
// fails the final size > 9 test, and three fraction digits fail the size > 11 test.
bool IsTimeText(std::string_view t) {
  // HH:NN:SS with an optional ".t" or ".hh".
  if (t.size() < 8 || t[2] != ':' || t[5] != ':') return false;
  // Only the digit positions are checked here, since the two colons were checked above.
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (t[i] < '0' || t[i] > '9') return false;
  if (t.size() == 8) return true;
  if (t[8] != '.' || t.size() > 11) return false;
  for (std::size_t i = 9; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return t.size() > 9;
}

// Characters a message of the interface or a sent command may hold.
bool IsMessageText(std::string_view m) {
  // An empty text is rejected here; each caller decides whether an empty line counts as malformed.
  if (m.empty()) return false;
  for (char c : m) {
    if (IsHexDigit(c)) continue;
    switch (c) {
      case '\\':
      case '@':
      case '~':
      case '|':
      case '.':
      case '#':
      case '$':
      case '%':
      case '!':
      case '\'': continue;
      default:
        // Besides whatever IsHexDigit passes, only the listed signs and the letters 'g' to 'z' are
        // accepted, so a space or any other character rejects the whole text, e.g. "12 34".
        if (c >= 'g' && c <= 'z') continue;
        return false;
    }
  }
  return true;
}

// Holds the state shared by every line of one run: the session whose decoder is used for each
// message, the compiled filter, the output format and flags, the line counter and the malformed
// tally. The single Record is reused for each Emit call.
struct Exporter {
  Session session;
  FilterCriteria criteria;
  bool filterOn = false;
  Format format = Format::Jsonl;
  int flags = DecodeShowMessage;
  Output& out = Out();
  long long malformed = 0;
  long long firstMalformedLine = 0;
  long long lineNo = 0;
  Record r;

  // The post-increment compares the old count with zero, so only the first malformed line's number
  // is kept; callers must advance lineNo before calling.
  void Malformed() {
    if (malformed++ == 0) firstMalformedLine = lineNo;
  }

  // Drops a message by direction first, then by the filter, and only then decodes it again for
  // output, so a filtered-out message is never written.
  void Emit(std::string_view time, bool transmitted, std::string_view message) {
    auto& dec = session.Decoder;
    if (filterOn) {
      // Direction "1" keeps only received messages and "0" only transmitted ones, as FilterOptions
      // sets them; "2" passes both.
      if ((transmitted && criteria.Direction == "1") || (!transmitted && criteria.Direction == "0")) return;
      // The filter judges a decode with all flags (15), whatever --flags says, so network, unit
      // and application text is present for FilterMessage.
      const std::string d15 = DecodeStoredMessage(dec, message, 15 | (transmitted ? DecodeTransmitted : 0));
      if (!FilterMessage(criteria, d15, transmitted, session.User.HexNumbers)) return;
    }
    // A second decode with the chosen flags supplies the decoded text and the application and unit
    // fields of the record.
    MessageFields f = DecodeMessageFields(dec, message, flags | (transmitted ? DecodeTransmitted : 0), true);
    r.Time.assign(time);
    r.Direction = transmitted ? "Tx" : "Rx";
    r.Raw.assign(message);
    r.Application = f.Application;
    r.Unit = f.Unit;
    r.Decoded = std::move(f.Decoded);
    WriteRecord(out, format, r);
  }

  // One line of a command log: [date] time, "Tx : " or "Rx : ", then the
  // rendering ("...<CR>"), a decoded line (" = "), a reassembled short
  // information message (" * ") or a comment ("## : ").
  void CommandLogLine(std::string_view line) {
    // Blank lines are skipped without counting as malformed.
    if (TrimView(line).empty()) return;
    const auto parts = SplitCommandLogLine(line);
    if (!parts) {
      // A line without a Tx/Rx marker is a comment when it holds "## : " and is skipped silently;
      // any other such line is counted as malformed.
      if (line.find("## : ") != std::string_view::npos) return;  // a comment
      Malformed();
      return;
    }
    const bool transmitted = parts->Transmitted;
    // The time stamp, with the date in front when the log has one.
    const std::string_view time = parts->Time;
    if (!time.empty()) {
      // When the stamp has a date in front, only the part after the last space must be time text;
      // an empty stamp is accepted unchecked.
      const auto sp = time.find_last_of(' ');
      if (!IsTimeText(sp == std::string_view::npos ? time : time.substr(sp + 1))) {
        Malformed();
        return;
      }
    }
    std::string_view rest = parts->Rest;
    if (rest.starts_with(" = ") || rest.starts_with(" * ")) return;  // decoded here afresh
    // The message is the text before the first '<', e.g. "05ff<CR>" gives "05ff"; with no '<' the
    // whole rest is taken, since substr with npos runs to the end.
    const std::string_view message = rest.substr(0, rest.find('<'));
    if (message.empty()) return;  // a line end of its own ("<LF>")
    if (!IsMessageText(message)) {
      Malformed();
      return;
    }
    Emit(time, transmitted, message);
  }
};

}  // namespace

// Parses the options, chooses the reader by the file kind, and writes one record per accepted
// line. A bad option throws UsageError to the caller; an unopenable, empty or unreadable file
// returns kExitUsage.
int RunExport(int argc, char** argv, int first) {
  Exporter ex;
  FilterOptions filter;
  std::string file;
  // Stays -1 unless --secure or --plain is given, and is then settled by the file name after
  // parsing.
  int secure = -1;  // -1: by the name
  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kExportHelp);
      Out().Write(kFilterOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--format") {
      ex.format = ParseFormat(args.Value(arg));
      // Only JSON Lines and CSV are written by WriteRecord, so the text format is refused here.
      if (ex.format == Format::Text) throw UsageError{"export writes jsonl or csv"};
    } else if (arg == "--secure") {
      secure = 1;
    } else if (arg == "--plain") {
      secure = 0;
    } else if (arg == "--flags") {
      ex.flags = args.IntValue(arg, 0, 15);
    } else if (arg == "--hex-numbers") {
      ex.session.User.HexNumbers = true;
    } else if (filter.TakeOption(arg, args)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else if (!file.empty()) {
      throw UsageError{"one FILE only"};
    } else {
      file.assign(arg);
    }
  }
  if (file.empty()) throw UsageError{"export needs a FILE"};
  // Only an all-lowercase or all-uppercase ".hve" picks the secure reader; any other name is read
  // as a command log.
  if (secure < 0) secure = EndsWith(file, ".hve") || EndsWith(file, ".HVE") ? 1 : 0;
  ex.filterOn = filter.Active();
  ex.criteria = CompileCriteria(filter.Criteria());
  // The decoder reads logged messages as in default mode, as the log-file
  // tools do; a command to the local interface then tells its reply.
  ex.session.Interface.InterfaceOptions1 = kDefaultModeOptions;

  // Standard input is descriptor 0, which is never closed below because of the fd != 0 checks.
  const int fd = file == "-" ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    PrintError("Cannot open file \"" + file + "\".");
    return kExitUsage;
  }
  Output& out = Out();
  if (ex.format == Format::Csv) WriteCsvHeader(out);
  bool readFailed = false;

  if (!secure) {
    FdLineReader reader(fd);
    std::string_view line;
    // Reading stops as soon as the output is broken, so no more lines are decoded.
    while (!out.Broken() && reader.Next(line)) {
      ++ex.lineNo;
      ex.CommandLogLine(line);
    }
    readFailed = reader.Failed();
  } else {
    // The first byte is the key; every later byte is XORed with the key
    // stream. Lines end in CR LF.
    std::vector<unsigned char> buf(1 << 16);
    std::string line;
    // K stays -1 until the first byte, the key, has been read.
    int K = -1;
    for (;;) {
      const ssize_t n = ::read(fd, buf.data(), buf.size());
      // A read interrupted by a signal is tried again rather than treated as a failure.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readFailed = true;
        break;
      }
      if (n == 0) break;
      for (ssize_t i = 0; i < n; ++i) {
        if (K < 0) {
          K = buf[static_cast<std::size_t>(i)];
          continue;
        }
        // Every byte after the key, CR and LF included, advances the key stream, so the decoding
        // stays in step across lines and buffers.
        const char c = static_cast<char>((K & 0xFF) ^ buf[static_cast<std::size_t>(i)]);
        K = SecureLogNextKey(K);
        if (c == '\n') {
          ++ex.lineNo;
          // Lines end in CR LF, so the CR left before the LF is removed.
          if (!line.empty() && line.back() == '\r') line.pop_back();
          // An empty line is skipped without being counted; any other line that is not message
          // text is counted as malformed.
          if (IsMessageText(line))
            ex.Emit("", false, line);
          else if (!line.empty())
            ex.Malformed();
          line.clear();
        } else if (line.size() < kSecureLogLineLimit) {
          // Characters beyond kSecureLogLineLimit are dropped, so an overlong line is cut short,
          // not split, and still ends at its newline.
          line += c;
        }
      }
      // The whole buffer is decoded before the broken output is noticed.
      if (out.Broken()) break;
    }
    // K below zero means not a single byte arrived; after a read failure the read error is
    // reported below instead.
    if (K < 0 && !readFailed) {
      if (fd != 0) ::close(fd);
      PrintError("\"" + file + "\" is empty: a secure log begins with its key.");
      return kExitUsage;
    }
    if (!line.empty() && !out.Broken()) {
      ++ex.lineNo;
      // A last line without its end: the log was cut short.
      if (IsMessageText(line))
        ex.Emit("", false, line);
      else
        ex.Malformed();
    }
  }
  if (fd != 0) ::close(fd);
  out.Flush();
  // A broken output ends the run with success, without the read or malformed-line reports.
  if (out.Broken()) return kExitOk;
  if (readFailed) {
    PrintError("Error reading file \"" + file + "\".");
    return kExitUsage;
  }
  if (ex.malformed > 0)
    PrintError("skipped " + std::to_string(ex.malformed) + " malformed line" + (ex.malformed == 1 ? "" : "s") +
               " (the first is line " + std::to_string(ex.firstMalformedLine) + ")");
  // The exit status then depends only on whether standard output could be written.
  return OutputStatus();
}

}  // namespace zelvo::cli
