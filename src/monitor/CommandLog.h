#pragma once
// The command log (every shown line, with direction and time stamp, into a
// text file that rolls over every 100,000 lines) and the tools that work on
// such logs: extracting the commands, playing a script back, filtering.
// Files are plain bytes with CR LF line ends, so ASCII stays byte-exact.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "monitor/Filter.h"

namespace zelvo {

class Host;
struct DateTime;
struct DecodeContext;

inline constexpr int kLogLineLimit = 100000;

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct CommandLog {
  bool Enabled = false;  // "Log Commands" check mark
  // Logging was stopped by a failure to create or write the file; cleared
  // when the folder can take a log again (the user is told) or when the
  // user switches logging on.
  bool Stopped = false;
  int LineLimit = kLogLineLimit;  // lines per file before a new one is started
  int LineCount = 0;              // lines in the current file
  std::string FileName;           // path of the current file, "" when none is open

  // Internal: the open file; whether a failure was already reported (one
  // message per switch-on, the program goes on without the log); the name
  // of the last file started and how many files of this run share it.
  FileHandle File;
  std::uint64_t GoodSize = 0;  // bytes of the lines written completely
  std::string GapNote;         // first line of the next log after a stop
  bool ErrorReported = false;
  std::string LastBaseName;
  int SameNameCount = 0;
  // Called whenever Enabled or Stopped changes by itself (a failure, the
  // folder usable again), so the window can follow with its tick and label.
  std::function<void()> StateChanged;
};

// The line that ends a log cut short by a write failure, when it still fits.
inline constexpr const char* kLogStoppedLine = "## : Logging stopped here: the file could not be written.";
// The first line of the next log: where the last one stopped and when, so
// that the gap shows in the logs themselves.
std::string LogGapNote(const std::string& stoppedFile, const DateTime& when);

// "YYYY_MM_DD_HHNNSS_log.txt" for the given local time.
std::string LogMakeFileName(const DateTime& t);
// A path in `folder` ("" or a folder with or without a trailing separator).
std::string JoinPath(std::string_view folder, std::string_view name);

// Creates (replacing) the log file at `path` and makes it current. A failure
// stops logging (see LogWriteItem) and says so.
bool LogOpen(CommandLog& log, Host& host, const std::string& path);
void LogClose(CommandLog& log);
// Writes one finished line (CR LF added) and starts a new file after the
// LineLimit-th line. A line is never lost at a roll-over: the old file is
// closed only once the new one exists.
// A line that cannot be written (a full disk) stops logging: the file is cut
// back to its last complete line and ends with kLogStoppedLine when that
// still fits, the check mark goes (Enabled false, Stopped true) and an error
// box says so; the next log starts with LogGapNote. No line goes missing
// from a log that looks complete.
void LogWriteItem(CommandLog& log, Host& host, std::string_view line);
// While logging is stopped by a failure: whether the data folder takes a
// file again. When it does, Stopped is cleared and an information box tells
// the user that "Log Commands" can start a new log. Meant for a timer.
void LogResumeCheck(CommandLog& log, Host& host);
inline constexpr int kLogResumeCheckMs = 5000;

// "Log Commands": on creates a new file in host.DataFolder(); off closes it.
void SetLogCommands(CommandLog& log, Host& host, bool on);
void OptionsLogCommandsItemClick(CommandLog& log, Host& host);

// ---- Log-file tools ----------------------------------------------------

inline constexpr const char* kLogToolError = "Error processing Log file.";
inline constexpr const char* kExecuteFileName = "execute.txt";
inline constexpr const char* kFilteredFileName = "filtered.txt";
inline constexpr const char* kLogToolOpenTitle = "Open";
inline constexpr const char* kLogToolOpenFilter = "Halvorn Data (*.hvd);;Text Files (*.txt);;All Files (*.*)";

// The commands of a log ("\" up to before the first "<", trimmed; empty
// when there is no "<" after the "\"), one per line. False when a file
// cannot be read or written. Lines are read in bounded pieces (TextFile.h).
bool ProcessLogFile(const std::string& logPath, const std::string& outPath);

// What a script needs from the transmit pipeline and the monitor.
struct ScriptActions {
  std::function<void(std::string_view)> Send;          // SendZelvoCommand
  std::function<void(double)> Delay;                   // Delay, seconds
  std::function<void(int, std::string_view)> Display;  // DisplaySerialString
  std::function<void(std::string_view)> Pause;         // modal "Paused" box
  std::function<bool()> Stopped;                       // the user ended the run
};
// The longest wait a "D" line can set: a day.
inline constexpr double kMaxScriptWaitSeconds = 86400.0;
// The wait of a "D" line: its rest in seconds ("2", "+2", "0.5", "1e1"),
// 1 when unreadable, at most kMaxScriptWaitSeconds and not below 0.
double ScriptDelaySeconds(std::string_view rest);
// The wait after a script command: Delay of the transmit pipeline (the
// queue runs, at least one 100 ms step) that also ends as soon as
// `stopped` says so.
void ScriptDelay(Host& host, double seconds, const std::function<bool()>& stopped);
// The text of the "Paused" box of a "P" line.
std::string ScriptPauseText(std::string_view rest);
// Plays a script: "#" lines shown, "P" pauses, "D" sets the wait, empty
// lines skipped, every other line sent and followed by the wait. The live
// filter is off for the run and restored afterwards. Stopped is asked
// before every line and after every pause, and ends the run. A line too
// long to be a command (TextFile.h) is skipped. False when the file cannot
// be read.
bool ExecuteScript(const std::string& scriptPath, LiveFilter& filter, const ScriptActions& actions);

// "Filter Log File...": each log line with a message that passes the
// criteria, followed by its decoded text aligned under the direction. The
// pump runs every few lines so the window stays responsive. False when a
// file cannot be read or written.
bool FilterLogFile(DecodeContext& decoder, const FilterCriteria& criteria, const std::string& logPath,
                   const std::string& outPath, const std::function<void()>& pump = {});

// The hidden File menu items. Each asks for a file (and stops on cancel);
// the two that read logs switch logging off first. Outputs go to
// host.DataFolder().
void FileProcessLogFileItem(CommandLog& log, Host& host);
// Missing actions default to the host: the "Paused" box, and ScriptDelay.
void FileExecuteFile(Host& host, LiveFilter& filter, const ScriptActions& actions);
// askCriteria shows the empty filter dialog: the criteria on OK, else none.
void FileFilterLogFileItem(CommandLog& log, Host& host, DecodeContext& decoder,
                           const std::function<std::optional<TCriteriaList>()>& askCriteria);

}  // namespace zelvo
