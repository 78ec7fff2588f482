#pragma once
// Shared pieces of the command-line tool: exit codes, argument reading, a
// buffered standard output that stops quietly on a broken pipe, the Host on
// a terminal (messages to standard error), and the link to the interface
// over a TCP socket or a serial device with plain POSIX calls.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/Link.h"
#include "shell/Host.h"

namespace zelvo {
class Traffic;
}

namespace zelvo::cli {

// Exit codes, the same for every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the bus or a unit failed (confirmation, no reply)
inline constexpr int kExitUsage = 2;    // bad options or arguments, unreadable input file
inline constexpr int kExitLink = 3;     // the link could not be opened, or was lost

// Thrown by argument parsing; main prints it with "(try --help)" and exits 2.
struct UsageError {
  std::string Text;
};

// Writes "zelvo: text" (or the program name given) on standard error.
void PrintError(std::string_view text);
void SetProgramName(std::string_view name);
const std::string& ProgramName();

// Reads the arguments of one subcommand in order.
class Args {
 public:
  Args(int argc, char** argv, int first);
  bool Done() const { return i_ >= args_.size(); }
  std::string_view Peek() const { return args_[i_]; }
  std::string_view Next() { return args_[i_++]; }
  // The value after an option; a missing value is a usage error.
  std::string Value(std::string_view option);
  int IntValue(std::string_view option, int low, int high);
  double DoubleValue(std::string_view option, double low, double high);

 private:
  std::vector<std::string_view> args_;
  std::size_t i_ = 0;
};

bool ParseInt(std::string_view text, int& out);
bool ParseDouble(std::string_view text, double& out);

// Standard output through one buffer. Written in blocks, or line by line
// when asked (a terminal, --line-buffered). A reader that went away (EPIPE)
// sets Broken(): the caller stops and exits quietly.
class Output {
 public:
  Output();
  ~Output();
  void SetLineBuffered(bool on) { lineBuffered_ = on; }
  bool LineBuffered() const { return lineBuffered_; }
  void Write(std::string_view s) { buf_.append(s); }
  // Ends a line: flushes when line buffered or when the buffer is large.
  void EndLine() {
    buf_ += '\n';
    if (lineBuffered_ || buf_.size() >= kBlock) Flush();
  }
  void Line(std::string_view s) {
    Write(s);
    EndLine();
  }
  bool Flush();
  bool Broken() const { return broken_; }
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::string buf_;
  bool lineBuffered_ = false;
  bool broken_ = false;
  bool failed_ = false;
};
Output& Out();

// SIGINT and SIGTERM set a flag (and wake any wait); SIGPIPE is ignored so
// that a closed pipe shows as EPIPE.
void InstallSignalHandlers();
bool StopRequested();
// 128 + the signal's number: the status of a run a signal cut short.
int StopStatus();
// While on, SIGINT and SIGTERM end the program at once (while connecting:
// nothing needs closing, and the connect's waits would run on).
void SetExitAtOnce(bool on);
int StopSignalFd();  // readable once a stop was requested

// The link to the interface. Received bytes go to the traffic engine from
// Pump(), which the Host calls inside every wait.
class PosixLink : public Link {
 public:
  ~PosixLink() override;
  // "" on success, else the reason (for the verbose message).
  std::string OpenTcp(const std::string& host, int port, int timeoutMs);
  std::string OpenSerial(const std::string& device, bool mraHandshake);
  void Close();
  bool IsOpen() const override { return fd_ >= 0; }
  bool Write(std::string_view bytes) override;

  void SetTraffic(Traffic* t) { traffic_ = t; }
  // Waits up to timeoutMs for received bytes (0: only what is there) and
  // hands them to the receive assembler. True when bytes arrived.
  bool Pump(int timeoutMs);
  // The peer closed the connection or the device failed.
  bool Lost() const { return lost_; }
  std::uint64_t ReceivedBytes() const { return receivedBytes_; }

 private:
  void MarkLost();
  int fd_ = -1;
  bool lost_ = false;
  Traffic* traffic_ = nullptr;
  std::uint64_t receivedBytes_ = 0;
  std::vector<char> buf_ = std::vector<char>(1 << 16);
};

// The Host on a terminal: waits run the link, message boxes become lines on
// standard error (errors counted), questions get their cautious answer.
class CliHost : public Host {
 public:
  explicit CliHost(PosixLink* link = nullptr) : link_(link) {}
  void PumpOnce() override;
  void Sleep(int ms) override;
  std::int64_t TickMs() override;
  DateTime Now() override;
  std::string ShortDate(const DateTime& t) override;
  std::string LongTime(const DateTime& t) override;
  MsgResult Message(MsgIcon icon, std::string_view text, MsgButtons buttons) override;
  std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseOpenFile(std::string_view, std::string_view) override { return std::nullopt; }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  void OpenWithSystemViewer(const std::string&) override {}
  std::string DataFolder() override { return dataFolder_; }

  void SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  int Errors() const { return errors_; }

 private:
  PosixLink* link_;
  std::string dataFolder_ = ".";
  bool quiet_ = false;
  int errors_ = 0;
};

// ISO 8601 local time with milliseconds, for JSON Lines and CSV.
std::string IsoTime(const DateTime& t);

// Lines of a file descriptor, ended by CR LF, LF or CR. Reads what is
// there (read(2)), so a line typed at a terminal or written into a pipe is
// handed on at once, not when a block is full.
class FdLineReader {
 public:
  explicit FdLineReader(int fd) : fd_(fd), buf_(1 << 16) {}
  // The next line without its end, valid until the next call. False at the
  // end or on a read error (Failed) or a stop signal.
  bool Next(std::string_view& line);
  bool Failed() const { return failed_; }

 private:
  int fd_;
  std::vector<char> buf_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  bool skipLf_ = false;  // a CR ended the last line: a LF right after belongs to it
};

// JSON string literal and CSV field.
void AppendJsonString(std::string& out, std::string_view s);
void AppendCsvField(std::string& out, std::string_view s);

}  // namespace zelvo::cli
