/*
 * Provides the command-line tool's runtime: one-line error output, option parsing, buffered
 * stdout, a POSIX link over TCP or serial, a host that drives that link, a line reader, and JSON
 * and CSV field encoders. SIGINT and SIGTERM set gStop and write a byte to a self-pipe. The pipe's
 * read end is polled beside the socket, so waits in connect, Pump and Sleep end early on a stop.
 * CliHost's Sleep and PumpOnce spend their time in PosixLink::Pump, which hands received bytes to
 * the traffic object. InstallSignalHandlers must run first; until then StopSignalFd is -1 and
 * waits just time out.
 */
#include "tools/cli/Cli.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "link/Traffic.h"

namespace zelvo::cli {

namespace {

std::string gProgramName = "zelvo";

// Holds the number of the last stop signal, or 0 if none has arrived. It is volatile sig_atomic_t
// because the handler writes it.
volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gExitAtOnce = 0;
// The self-pipe: the handler writes to [1] and waits poll [0]. Both stay -1 until
// InstallSignalHandlers creates them.
int gStopPipe[2] = {-1, -1};

// Uses only async-signal-safe calls. With gExitAtOnce set, it leaves at once with 128 plus the
// signal (SIGINT gives 130) and skips destructors. Otherwise it records the signal and wakes any
// poll on the pipe.
void OnStopSignal(int sig) {
  // Nothing is open yet that needs closing: the usual status of a signal.
  if (gExitAtOnce) ::_exit(128 + sig);
  gStop = sig;
  if (gStopPipe[1] >= 0) {
    const char c = 's';
    // The pipe is non-blocking, so a full pipe cannot stall the handler. The byte only serves to
    // make the read end readable.
    [[maybe_unused]] ssize_t n = ::write(gStopPipe[1], &c, 1);
  }
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

void SetProgramName(std::string_view name) { gProgramName.assign(name); }
const std::string& ProgramName() { return gProgramName; }

void PrintError(std::string_view text) {
  // One write per message, so lines from two processes on one terminal do
  // not interleave mid-line.
  std::string line = gProgramName + ": ";
  // CR and LF become spaces, so a multi-line text prints as one line. For example, "a\n\nb"
  // becomes "a  b", and the squeeze below turns it into "a b".
  for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
  // Box texts are often several lines; squeeze the blanks they leave.
  std::string squeezed;
  for (char c : line)
    if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  squeezed += '\n';
  // Flushes stdio's buffered stderr first, so earlier fprintf output still appears before this raw
  // write.
  std::fflush(stderr);
  [[maybe_unused]] ssize_t n = ::write(2, squeezed.data(), squeezed.size());
}

// ---- Arguments -------------------------------------------------------------

Args::Args(int argc, char** argv, int first) {
  // Arguments before first are skipped.
  for (int i = first; i < argc; ++i) args_.emplace_back(argv[i]);
}

std::string Args::Value(std::string_view option) {
  if (Done()) throw UsageError{std::string(option) + " needs a value"};
  return std::string(Next());
}

int Args::IntValue(std::string_view option, int low, int high) {
  const std::string v = Value(option);
  int n = 0;
  // Both bounds are inclusive. IntValue("-n", 1, 10) given "11" throws "-n needs a number from 1
  // to 10: 11".
  if (!ParseInt(v, n) || n < low || n > high)
    throw UsageError{std::string(option) + " needs a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ": " + v};
  return n;
}

double Args::DoubleValue(std::string_view option, double low, double high) {
  const std::string v = Value(option);
  double d = 0;
  if (!ParseDouble(v, d) || d < low || d > high) throw UsageError{std::string(option) + " needs a number: " + v};
  return d;
}

bool ParseInt(std::string_view text, int& out) {
  // Eleven characters fits "-2147483648". strtol skips leading whitespace, but the *end check
  // rejects any trailing characters.
  if (text.empty() || text.size() > 11) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // errno catches overflow of long. The lower bound is -2147483647, so "-2147483648" is rejected.
  if (errno || *end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDouble(std::string_view text, double& out) {
  if (text.empty() || text.size() > 40) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  // v == v is false only for NaN. The ±1e12 bounds also reject infinities, and errno catches
  // ERANGE.
  if (errno || *end != '\0' || !(v == v) || v > 1e12 || v < -1e12) return false;
  out = v;
  return true;
}

// ---- Standard output -------------------------------------------------------

Output::Output() { buf_.reserve(kBlock + 4096); }
Output::~Output() { Flush(); }

// Once stdout has broken or failed, every later Flush discards its buffer and returns false.
bool Output::Flush() {
  if (broken_ || failed_) {
    buf_.clear();
    return false;
  }
  std::size_t done = 0;
  while (done < buf_.size()) {
    const ssize_t n = ::write(1, buf_.data() + done, buf_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Only a non-blocking stdout gives EAGAIN. The loop waits up to a second for room and retries
    // for as long as it stays full.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{1, POLLOUT, 0};
      ::poll(&p, 1, 1000);
      continue;
    }
    // SIGPIPE is ignored, so a closed reader shows up here as EPIPE instead of killing the
    // process. A zero-byte write counts as a failure.
    if (n < 0 && errno == EPIPE)
      broken_ = true;
    else
      failed_ = true;
    break;
  }
  // The buffer is cleared even after a partial write.
  buf_.clear();
  return !broken_ && !failed_;
}

Output& Out() {
  // The single instance's destructor flushes whatever is left at exit.
  static Output out;
  return out;
}

// ---- Signals ---------------------------------------------------------------

void InstallSignalHandlers() {
  // The pipe is created once, and later calls keep it. CLOEXEC keeps it out of child processes.
  if (gStopPipe[0] < 0 && ::pipe(gStopPipe) == 0) {
    SetNonBlocking(gStopPipe[0]);
    SetNonBlocking(gStopPipe[1]);
    ::fcntl(gStopPipe[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(gStopPipe[1], F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  // sa_flags is 0, so SA_RESTART is off. Blocking reads return EINTR on a stop, which
  // FdLineReader::Next relies on.
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return gStop != 0; }
// SIGINT (2) gives 130, and SIGTERM (15) gives 143.
int StopStatus() { return 128 + gStop; }
void SetExitAtOnce(bool on) {
  gExitAtOnce = on ? 1 : 0;
  // A stop that arrived before this call exits at once with 130, whichever signal it was.
  if (on && gStop) ::_exit(130);
}
int StopSignalFd() { return gStopPipe[0]; }

// ---- Link ------------------------------------------------------------------

PosixLink::~PosixLink() { Close(); }

void PosixLink::Close() {
  // Safe to repeat, since fd_ is reset to -1.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string PosixLink::OpenTcp(const std::string& host, int port, int timeoutMs) {
  // Any earlier connection is dropped and the lost state cleared before resolving.
  Close();
  lost_ = false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) return gai_strerror(rc);
  // Keeps the failure from the last address tried, or "no address" if resolution returned none.
  std::string reason = "no address";
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      reason = std::strerror(errno);
      continue;
    }
    // Non-blocking, so connect returns EINPROGRESS and the poll below bounds the wait with
    // timeoutMs.
    SetNonBlocking(fd);
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      // A stop signal ends the wait too: a reconnect try to an address that
      // does not answer must not hold up Ctrl-C for the whole timeout.
      const bool wakeOnStop = StopSignalFd() >= 0 && !StopRequested();
      pollfd p[2] = {{fd, POLLOUT, 0}, {StopSignalFd(), POLLIN, 0}};
      // After a stop, the pipe stays readable, so it is left out of the poll. Otherwise every
      // later connect would return at once.
      rc = ::poll(p, wakeOnStop ? 2 : 1, timeoutMs);
      int err = 0;
      socklen_t len = sizeof err;
      // Success needs the socket writable and SO_ERROR equal to 0.
      if (rc > 0 && p[0].revents != 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
        rc = 0;
      } else {
        // A timeout becomes ETIMEDOUT and a socket error stays itself. Events with no socket error
        // (typically the stop pipe waking the poll) become EINTR, and a failed poll keeps its own
        // errno.
        errno = rc == 0 ? ETIMEDOUT : (err != 0 ? err : (rc > 0 ? EINTR : errno));
        rc = -1;
      }
    }
    if (rc == 0) {
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      fd_ = fd;
      break;
    }
    reason = std::strerror(errno);
    ::close(fd);
  }
  ::freeaddrinfo(found);
  // An empty string means connected.
  return fd_ >= 0 ? std::string() : reason;
}

std::string PosixLink::OpenSerial(const std::string& device, bool mraHandshake) {
  Close();
  lost_ = false;
  // O_NOCTTY keeps the device from becoming the controlling terminal. O_NONBLOCK means the open
  // does not wait for the modem lines, and reads return EAGAIN when nothing is waiting.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return reason;
  }
  // 9600 bit/s, 8 data bits, no parity, one stop bit, no flow control, raw.
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
  // CLOCAL ignores modem status lines and CREAD enables the receiver.
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With VMIN and VTIME at 0 and O_NONBLOCK set, a read returns whatever is waiting.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return reason;
  }
  // RTS low; DTR high, or low for a matrix switcher's handshake. A pseudo-
  // terminal has no modem lines: those calls fail there and change nothing.
  int rts = TIOCM_RTS;
  int dtr = TIOCM_DTR;
  ::ioctl(fd, TIOCMBIC, &rts);
  ::ioctl(fd, mraHandshake ? TIOCMBIC : TIOCMBIS, &dtr);
  // fd_ is set only after termios is applied. Every earlier failure closes the descriptor and
  // returns its reason.
  fd_ = fd;
  return {};
}

void PosixLink::MarkLost() {
  // After this, Write returns false and Pump only waits, because fd_ is -1.
  lost_ = true;
  Close();
}

bool PosixLink::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  int stalls = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // The interface takes nothing for five seconds: the link is dead.
      pollfd p{fd_, POLLOUT, 0};
      // Each stall is a one-second poll timeout. The count is never reset within a call, so five
      // timeouts in one Write mark the link lost.
      if (::poll(&p, 1, 1000) == 0 && ++stalls >= 5) {
        MarkLost();
        return false;
      }
      continue;
    }
    // Any other error, or a zero-byte write, loses the link.
    MarkLost();
    return false;
  }
  return true;
}

bool PosixLink::Pump(int timeoutMs) {
  // A stop wakes the wait once; after it, waits take their time (the stop
  // pipe stays readable), so a caller's loop never spins.
  const bool wakeOnStop = StopSignalFd() >= 0 && !StopRequested();
  if (fd_ < 0) {
    // A closed link still spends timeoutMs (a poll of zero descriptors just sleeps), so callers
    // looping on Pump do not spin.
    if (timeoutMs > 0) {
      pollfd p{StopSignalFd(), POLLIN, 0};
      ::poll(&p, wakeOnStop ? 1 : 0, timeoutMs);
    }
    return false;
  }
  pollfd p[2] = {{fd_, POLLIN, 0}, {StopSignalFd(), POLLIN, 0}};
  const int n = ::poll(p, wakeOnStop ? 2 : 1, timeoutMs);
  // POLLHUP and POLLERR also lead into the read, which then sees end of file or an error and marks
  // the link lost.
  if (n <= 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
  bool got = false;
  // Take everything waiting, but hand it on in blocks so that one wait
  // never holds more than a block.
  for (int rounds = 0; rounds < 64 && fd_ >= 0; ++rounds) {
    const ssize_t r = ::read(fd_, buf_.data(), buf_.size());
    if (r > 0) {
      got = true;
      receivedBytes_ += static_cast<std::uint64_t>(r);
      // Each block goes to the traffic object as soon as it is read. The traffic object is
      // optional.
      if (traffic_) traffic_->ProcessReceivedText(std::string_view(buf_.data(), static_cast<std::size_t>(r)));
      if (static_cast<std::size_t>(r) < buf_.size()) break;
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno == EAGAIN) break;
    // End of file (the peer closed) or a device error (EIO: the other side
    // of a pseudo-terminal went away).
    MarkLost();
    break;
  }
  return got;
}

// ---- Host ------------------------------------------------------------------

void CliHost::PumpOnce() {
  // Timeout 0: handles only bytes already waiting.
  if (link_) link_->Pump(0);
}

void CliHost::Sleep(int ms) {
  // Received bytes are handled as they come; the wait ends early when some
  // arrived, as the window's wait wakes for events, so replies are seen at
  // once. Callers loop against TickMs.
  if (ms <= 0) return;
  if (link_) {
    // Pump returns after the first data arrives, so Sleep may return before ms has passed.
    link_->Pump(ms);
  } else {
    pollfd p{StopSignalFd(), POLLIN, 0};
    ::poll(&p, StopSignalFd() >= 0 && !StopRequested() ? 1 : 0, ms);
  }
}

std::int64_t CliHost::TickMs() {
  using namespace std::chrono;
  // The steady clock is monotonic and its epoch is unspecified, so only differences between ticks
  // mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime CliHost::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  ::localtime_r(&secs, &tm);
  DateTime t;
  t.Year = tm.tm_year + 1900;
  t.Month = tm.tm_mon + 1;
  t.Day = tm.tm_mday;
  t.Hour = tm.tm_hour;
  t.Minute = tm.tm_min;
  t.Second = tm.tm_sec;
  t.Millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  t.DayOfWeek = tm.tm_wday;
  return t;
}

std::string CliHost::ShortDate(const DateTime& t) {
  char buf[32];
  // The moduli bound each field's width, so the output always fits the buffer. For example, year
  // 12345 prints as 2345.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.Year % 10000, t.Month % 100, t.Day % 100);
  return buf;
}

std::string CliHost::LongTime(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour % 100, t.Minute % 100, t.Second % 100);
  return buf;
}

MsgResult CliHost::Message(MsgIcon icon, std::string_view text, MsgButtons buttons) {
  // Errors are counted even in quiet mode, and quiet suppresses every other icon.
  if (icon == MsgIcon::Error) ++errors_;
  if (!quiet_ || icon == MsgIcon::Error) PrintError(text);
  // Nobody can answer: a question gets the answer that starts nothing.
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkIgnore: return MsgResult::Ok;
    case MsgButtons::OkCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
  }
  return MsgResult::Ok;
}

// ---- Line reader -----------------------------------------------------------

bool FdLineReader::Next(std::string_view& line) {
  // The unread bytes are buf_[begin_, end_). scanned marks how far a line end has already been
  // searched for, so bytes are not rescanned after a read.
  std::size_t scanned = begin_;
  for (;;) {
    // A CR that ended the previous line at the buffer's end may be followed by the LF of a CRLF.
    // That LF is dropped here.
    if (skipLf_ && begin_ < end_) {
      skipLf_ = false;
      if (buf_[begin_] == '\n') ++begin_;
      scanned = begin_;
    }
    for (std::size_t i = scanned; i < end_; ++i) {
      const char c = buf_[i];
      if (c != '\n' && c != '\r') continue;
      // CR, LF and CRLF each end one line. The view points into buf_ and is only valid until the
      // next call moves or resizes it.
      line = std::string_view(buf_.data() + begin_, i - begin_);
      begin_ = i + 1;
      if (c == '\r') {
        if (begin_ < end_) {
          if (buf_[begin_] == '\n') ++begin_;
        } else {
          skipLf_ = true;
        }
      }
      return true;
    }
    scanned = end_;
    // At end of file or on an error, unterminated leftover bytes come back as a final line, and
    // then Next returns false.
    if (eof_ || failed_) {
      if (begin_ < end_) {
        line = std::string_view(buf_.data() + begin_, end_ - begin_);
        begin_ = end_;
        return true;
      }
      return false;
    }
    if (begin_ > 0) {
      std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      scanned -= begin_;
      begin_ = 0;
    }
    // A full buffer with no line end doubles in size, so any line length fits.
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);  // a line longer than the buffer
    const ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
    } else if (n == 0) {
      eof_ = true;
    } else if (errno == EINTR) {
      // A stop signal interrupting the read ends input as end of file. Other interruptions simply
      // retry.
      if (StopRequested()) eof_ = true;
    } else {
      failed_ = true;
    }
  }
}

// ---- Record formats --------------------------------------------------------

std::string IsoTime(const DateTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.Year % 10000, t.Month % 100, t.Day % 100,
                t.Hour % 100, t.Minute % 100, t.Second % 100, t.Millisecond % 1000);
  return buf;
}

namespace {

// The length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  // Rejects overlong forms via min, values above U+10FFFF, surrogates, truncated sequences and bad
  // continuation bytes. For example, E2 82 AC builds v = 0x20AC, which is at least 0x800, so the
  // length is 3.
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned v = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    v = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    v = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    v = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    v = (v << 6) | (d & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (const std::size_t n = Utf8Length(s, i); n > 0) {
      out.append(s.substr(i, n));
      i += n - 1;
    } else {
      // A byte that is no UTF-8 (a log's raw character): its Latin-1 code
      // point, so the line stays valid JSON.
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += '"';
}

void AppendCsvField(std::string& out, std::string_view s) {
  bool quote = false;
  for (char c : s)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') {
      quote = true;
      break;
    }
  // Leading or trailing spaces also force quotes. An empty field stays unquoted.
  if (!quote && !s.empty() && (s.front() == ' ' || s.back() == ' ')) quote = true;
  if (!quote) {
    out.append(s);
    return;
  }
  out += '"';
  for (char c : s) {
    // Embedded quotes are doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace zelvo::cli
