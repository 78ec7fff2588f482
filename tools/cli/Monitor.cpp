// zelvo monitor: connects, puts the interface into default mode as the
// window does, and prints every message as the monitor shows it, with the
// live filter and the command log. A lost link is tried again on the
// window's schedule (unless --no-reconnect), with the gap's "## : " lines
// in the output and the log.

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "decode/Decode.h"
#include "monitor/CommandLog.h"
#include "monitor/Filter.h"
#include "monitor/MessageFields.h"
#include "monitor/MonitorDisplay.h"
#include "monitor/SecureLog.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Connection.h"
#include "tools/cli/Records.h"

namespace zelvo::cli {

namespace {

constexpr const char* kMonitorHelp =
    "Usage: %s [options]\n"
    "Connects to the interface, sets default mode as the window does, and prints\n"
    "every message until interrupted (SIGINT or SIGTERM close the log cleanly).\n"
    "\n"
    "Options:\n"
    "  --format F         text (default: the monitor's lines), jsonl or csv\n"
    "  --flags N          decode flags of the decoded text (default 8: the message;\n"
    "                     15 adds network, unit and application)\n"
    "  --hex-numbers      numbers in hexadecimal\n"
    "  --time-dp N        decimal places of the text format's time stamps (0 to 2)\n"
    "  --date             the date in the text format's time stamps\n"
    "  --log PATH         write the command log: into the folder PATH with the\n"
    "                     window's file names, or into the file PATH; a new file\n"
    "                     beside it after every --log-lines lines (default 100000)\n"
    "  --log-lines N      lines per log file\n"
    "  --secure-log FILE  also write each received message into a scrambled\n"
    "                     log (.hve), as the analyser's \"Log all messages\" does\n"
    "  --count N          stop after N messages\n"
    "  --duration S       stop after S seconds\n"
    "  --line-buffered    write each line at once (the default on a terminal)\n"
    "  --no-reconnect     exit with status 3 when the link is lost; without it the\n"
    "                     link is tried again after 1, 2, 4, 8, 16 s, then every\n"
    "                     30 s, and both ends of the gap are printed as \"## : \" lines\n"
    "  --help             show this help and exit\n"
    "\n";

// The monitor on standard output: the lines of the window's combined pane
// (text), or one record per message (JSON Lines, CSV).
class TerminalMonitor : public MonitorPort {
 public:
  TerminalMonitor(Format format, const FilterCriteria* filter) : format_(format), filter_(filter) {}
  void Bind(Connection& c) { c_ = &c; }

  void DisplaySerialString(int StringType, std::string_view s) override {
    if (!printing_ || c_ == nullptr) return;
    const bool comment = !s.empty() && s.front() == '#';
    const bool transmitted = StringType == kStringTransmit;
    // A reconnect's connect sequence stays out, as at the start: its
    // commands, the interface's answers and what else came before the
    // link's return, which the gap's lines cover.
    if (inTry_ && !comment) return;
    const bool follower = s.starts_with(" = ") || s.starts_with(" * ") || comment;
    if (!follower && Limit >= 0 && Messages >= Limit) {
      // Enough messages: this one and all after it stay unprinted.
      printing_ = false;
      return;
    }
    if (format_ == Format::Text || Log.Enabled) {
      // As the command log writes it: time stamp, direction, text.
      std::string line;
      if (Options.ShowTime) line = TimeStampText(Options, c_->host) + "  ";
      if (!comment) line += transmitted ? "Tx : " : "Rx : ";
      line += s;
      if (format_ == Format::Text) Out().Line(line);
      if (Log.Enabled) LogWriteItem(Log, c_->host, line);
    }
    if (comment) {
      // A gap line: a record of its own, without a direction.
      Flush();
      if (format_ != Format::Text) {
        Record r;
        r.Time = IsoTime(c_->host.Now());
        r.Decoded.assign(s);
        WriteRecord(Out(), format_, r);
      }
      return;
    }
    if (follower) {
      if (s.starts_with(" = ")) {
        if (pending_) record_.Decoded.assign(s.substr(3));
      } else if (s.starts_with(" * ")) {
        Flush();
        if (format_ != Format::Text) {
          // A short information message reassembled from its packets.
          Record r;
          r.Time = IsoTime(c_->host.Now());
          r.Direction = transmitted ? "Tx" : "Rx";
          r.Decoded.assign(s.substr(3));
          WriteRecord(Out(), format_, r);
        }
      }
      return;
    }
    Flush();
    ++Messages;
    if (format_ == Format::Text) {
      if (!transmitted && SecureLog.IsOpen()) SecureLogWriteLine(SecureLog, c_->host, s.substr(0, s.find('<')));
      return;
    }
    if (!transmitted && SecureLog.IsOpen()) SecureLogWriteLine(SecureLog, c_->host, s.substr(0, s.find('<')));
    pending_ = true;
    record_.Time = IsoTime(c_->host.Now());
    record_.Direction = transmitted ? "Tx" : "Rx";
    record_.Raw.assign(s.substr(0, s.find('<')));
    record_.Decoded.clear();
    // The fields from a decode of its own, on a copy of the interface state,
    // so the live decoder's state (reassembly, last route) is left alone.
    InterfaceState iface = c_->session.Interface;
    DecodeContext ctx(iface, c_->session.User.HexNumbers);
    const MessageFields f = DecodeMessageFields(ctx, record_.Raw, 15 | (transmitted ? DecodeTransmitted : 0), false);
    record_.Application = f.Application;
    record_.Unit = f.Unit;
  }

  bool LiveFilterMatches(std::string_view message, bool transmitted) override {
    if (filter_ == nullptr || c_ == nullptr) return true;
    // The text up to the first "<", decoded with flags 15, as the window's
    // live filter judges it.
    const std::string_view m = message.substr(0, message.find('<'));
    InterfaceState iface = c_->session.Interface;
    DecodeContext ctx(iface, c_->session.User.HexNumbers);
    const std::string decoded = DecodeMessage(ctx, m, 15 | (transmitted ? DecodeTransmitted : 0));
    return FilterMessage(*filter_, decoded, transmitted, c_->session.User.HexNumbers);
  }

  bool ErrorHistoryAccepts(std::string_view) override { return false; }

  // Writes the record waiting for its decoded line.
  void Flush() {
    if (!pending_) return;
    pending_ = false;
    WriteRecord(Out(), format_, record_);
  }
  void SetPrinting(bool on) { printing_ = on; }
  void SetInTry(bool on) { inTry_ = on; }

  MonitorOptions Options;
  CommandLog Log;
  zelvo::SecureLog SecureLog;
  long long Messages = 0;
  long long Limit = -1;  // --count

 private:
  Format format_;
  const FilterCriteria* filter_;
  Connection* c_ = nullptr;
  bool printing_ = false;
  bool inTry_ = false;
  bool pending_ = false;
  Record record_;
};

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int RunMonitor(int argc, char** argv, int first) {
  LinkOptions linkOptions;
  FilterOptions filterOptions;
  Format format = Format::Text;
  int flags = DecodeShowMessage;
  bool hex = false;
  MonitorOptions display;
  std::string logPath;
  std::string securePath;
  int logLines = kLogLineLimit;
  long long count = -1;
  double duration = -1;
  bool lineBuffered = ::isatty(1) != 0;
  bool reconnect = true;

  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kMonitorHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Write("\n");
      Out().Write(kFilterOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--format") {
      format = ParseFormat(args.Value(arg));
    } else if (arg == "--flags") {
      flags = args.IntValue(arg, 0, 15);
    } else if (arg == "--hex-numbers") {
      hex = true;
    } else if (arg == "--time-dp") {
      display.TimeDP = args.IntValue(arg, 0, 2);
    } else if (arg == "--date") {
      display.ShowDate = true;
    } else if (arg == "--log") {
      logPath = args.Value(arg);
    } else if (arg == "--secure-log") {
      securePath = args.Value(arg);
    } else if (arg == "--log-lines") {
      logLines = args.IntValue(arg, 1, 100000000);
    } else if (arg == "--count") {
      count = args.IntValue(arg, 1, 2147483647);
    } else if (arg == "--duration") {
      duration = args.DoubleValue(arg, 0, 1e7);
    } else if (arg == "--line-buffered") {
      lineBuffered = true;
    } else if (arg == "--no-reconnect") {
      reconnect = false;
    } else if (linkOptions.TakeOption(arg, args) || filterOptions.TakeOption(arg, args)) {
    } else {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    }
  }
  const LinkSettings settings = linkOptions.Resolve();
  const FilterCriteria criteria = CompileCriteria(filterOptions.Criteria());

  TerminalMonitor monitor(format, filterOptions.Active() ? &criteria : nullptr);
  monitor.Options = display;
  monitor.Limit = count;
  Connection c(monitor);
  monitor.Bind(c);
  c.session.User.HexNumbers = hex;
  c.session.Decoder.DecodeOptions = flags;
  Out().SetLineBuffered(lineBuffered);

  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;

  if (!logPath.empty()) {
    monitor.Log.LineLimit = logLines;
    if (IsFolder(logPath)) {
      c.host.SetDataFolder(logPath);
      SetLogCommands(monitor.Log, c.host, true);
    } else {
      c.host.SetDataFolder(FolderOf(logPath));
      monitor.Log.Enabled = true;
      LogOpen(monitor.Log, c.host, logPath);
    }
    if (!monitor.Log.File) return kExitUsage;  // the window's message is out
  }
  if (!securePath.empty() && !SecureLogOpen(monitor.SecureLog, c.host, securePath)) return kExitUsage;
  if (format == Format::Csv) WriteCsvHeader(Out());
  Out().Flush();
  monitor.SetPrinting(true);

  const std::int64_t start = c.host.TickMs();
  ReconnectPolicy gaps;
  int rc = kExitOk;
  for (;;) {
    if (StopRequested() || Out().Broken()) break;
    if (count >= 0 && monitor.Messages >= count) break;
    std::int64_t wait = 1000;
    if (duration >= 0) {
      wait = static_cast<std::int64_t>(duration * 1000) - (c.host.TickMs() - start);
      if (wait <= 0) break;
      wait = std::min<std::int64_t>(wait, 1000);
    }
    if (gaps.Retrying()) {
      // Without a link the wait runs to the next try (or a stop signal).
      wait = std::min(wait, gaps.MsUntilNextTry(c.host.TickMs()));
      c.link.Pump(static_cast<int>(wait));
      if (StopRequested()) break;
      monitor.SetInTry(true);
      c.ReconnectIfDue(gaps);
      monitor.SetInTry(false);
    } else {
      c.link.Pump(static_cast<int>(wait));
    }
    monitor.Flush();
    // Blocks go out when full; a quiet bus still shows its last lines soon.
    if (!Out().LineBuffered()) Out().Flush();
    if (c.Lost() && !gaps.Retrying()) {
      if (!reconnect) {
        Out().Flush();
        c.ReportLost();
        rc = kExitLink;
        break;
      }
      c.StartReconnecting(gaps);
      Out().Flush();
    }
  }
  // A run that ends during a gap closes it in the output too.
  if (gaps.Retrying()) monitor.DisplaySerialString(kStringComment, gaps.Cancel(c.host));
  monitor.Flush();
  monitor.SetPrinting(false);
  LogClose(monitor.Log);
  SecureLogClose(monitor.SecureLog);
  c.link.Close();
  const int out = OutputStatus();
  return rc != kExitOk ? rc : out;
}

}  // namespace zelvo::cli
