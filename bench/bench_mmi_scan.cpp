// Wall time of MMI scans against zelvo-pci-sim over loopback TCP, next to
// the floor the simulator sets: the sum, over the scan's blocks, of the
// delay of each block's last reply. Target: at most 1.2 x the floor plus
// 100 ms per block. The waiting is the program's own: 100 ms steps that
// let received bytes in, as the window's event loop does.
// Run: build/release/bench/bench_mmi_scan [--runs N] [--sim PATH]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/CalEngine.h"
#include "diagnostics/MmiScan.h"
#include "diagnostics/PciModel.h"
#include "link/Link.h"
#include "link/MonitorPort.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace {

// The simulator's timing: replies from 40 ms after the request, 30 ms apart;
// four replies per installation scan and per level block.
constexpr int kFirstReplyMs = 40;
constexpr int kReplyGapMs = 30;
constexpr int kRepliesPerBlock = 4;
// A block's floor is 40 + 30 × 3 = 130 ms from request to fourth reply. For the eight-block level
// scan, Report sets a floor of 1040 ms and a target of 1.2 × 1040 + 800 = 2048 ms.
constexpr int kBlockFloorMs = kFirstReplyMs + kReplyGapMs * (kRepliesPerBlock - 1);

// Shows nothing and keeps no error history: every serial string and analyser message is dropped,
// and the live filter matches everything.
class QuietMonitor : public zelvo::MonitorPort {
 public:
  void DisplaySerialString(int, std::string_view) override {}
  bool LiveFilterMatches(std::string_view, bool) override { return true; }
  bool ErrorHistoryAccepts(std::string_view) override { return false; }
  void AnalyserLogMessage(std::string_view) override {}
};

class SocketLink : public zelvo::Link {
 public:
  explicit SocketLink(int fd) : fd_(fd) {}
  bool IsOpen() const override { return fd_ >= 0; }
  // Counts as sent only when one send takes every byte. MSG_NOSIGNAL turns a write to a closed
  // peer into a failed return instead of a SIGPIPE.
  bool Write(std::string_view bytes) override {
    return fd_ >= 0 && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// The event loop of the window in miniature: received bytes are handed to
// the traffic engine whenever they arrive, during a sleep too.
class SocketHost : public zelvo::Host {
 public:
  void Attach(int fd, zelvo::Traffic* traffic) {
    fd_ = fd;
    traffic_ = traffic;
  }
  // A poll with no wait: only bytes that have already arrived reach the traffic engine, at most
  // one 4096-byte read of them.
  void PumpOnce() override { Read(0); }
  // Sleeps in slices that end early whenever bytes arrive, so replies are handed over during the
  // wait. Each poll waits the time left plus 1 ms, so a remainder under a millisecond still blocks
  // instead of spinning at timeout 0.
  void Sleep(int ms) override {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (auto now = Clock::now(); now < end; now = Clock::now())
      Read(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()) + 1);
  }
  std::int64_t TickMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  }
  zelvo::DateTime Now() override { return {}; }
  std::string ShortDate(const zelvo::DateTime&) override { return "01/01/2000"; }
  std::string LongTime(const zelvo::DateTime&) override { return "00:00:00"; }
  // Messages go to stderr and are answered Ok at once, so no dialog can stall a run.
  zelvo::MsgResult Message(zelvo::MsgIcon, std::string_view text, zelvo::MsgButtons) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    return zelvo::MsgResult::Ok;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override { return {}; }
  std::optional<std::string> ChooseOpenFile(std::string_view, std::string_view) override { return {}; }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view, std::string_view) override {
    return {};
  }
  void OpenWithSystemViewer(const std::string&) override {}
  std::string DataFolder() override { return "."; }

 private:
  using Clock = std::chrono::steady_clock;
  // Before Attach fd_ is -1, which poll ignores, so the call only waits out the timeout. After a
  // hang-up recv returns 0 and nothing is passed on.
  void Read(int timeoutMs) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0 && traffic_) traffic_->ProcessReceivedText(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  int fd_ = -1;
  zelvo::Traffic* traffic_ = nullptr;
};

struct Simulator {
  pid_t pid = -1;
  int port = 0;
};

Simulator StartSimulator(const std::string& path) {
  int out[2];
  if (::pipe(out) != 0) std::exit(2);
  Simulator s;
  s.pid = ::fork();
  if (s.pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl(path.c_str(), path.c_str(), "--tcp", "127.0.0.1:0", static_cast<char*>(nullptr));
    // Reached only when execl fails; _Exit runs none of the exit handlers or stdio flushing copied
    // from the parent.
    std::_Exit(127);
  }
  ::close(out[1]);
  // Reads one byte at a time so that nothing past the first newline is taken from the pipe; end of
  // file also ends the line.
  std::string line;
  char c;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  const auto colon = line.rfind(':');
  if (colon == std::string::npos) {
    std::fprintf(stderr, "no port from %s: '%s'\n", path.c_str(), line.c_str());
    std::exit(2);
  }
  s.port = std::atoi(line.c_str() + colon + 1);
  return s;
}

// A failed socket call gives -1, which connect then rejects, so any failure ends the program with
// status 2.
int ConnectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::perror("connect");
    std::exit(2);
  }
  return fd;
}

// The median is ms[size / 2], the sixth of ten runs, and the verdict compares the slowest run with
// the target. One installation block gives a floor of 130 ms and a target of 256 ms.
void Report(const char* what, std::vector<std::int64_t> ms, int blocks) {
  std::sort(ms.begin(), ms.end());
  const int floor = blocks * kBlockFloorMs;
  const double target = 1.2 * floor + 100.0 * blocks;
  std::printf("%-22s runs %zu  min %lld  median %lld  max %lld ms   floor %d ms   target %.0f ms   %s\n", what,
              ms.size(), static_cast<long long>(ms.front()), static_cast<long long>(ms[ms.size() / 2]),
              static_cast<long long>(ms.back()), floor, target, ms.back() <= target ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  std::string sim;
  for (int i = 1; i < argc; ++i) {
    // A run count below 1, or one that is not a number, becomes 1; a flag in last place with no
    // value is ignored.
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    if (!std::strcmp(argv[i], "--sim") && i + 1 < argc) sim = argv[++i];
  }
  // The default is zelvo-pci-sim in the parent of the directory holding this binary, or in ./..
  // when argv[0] has no slash.
  if (sim.empty()) {
    std::string self(argv[0]);
    const auto slash = self.rfind('/');
    sim = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/../zelvo-pci-sim";
  }
  const Simulator s = StartSimulator(sim);
  const int fd = ConnectTo(s.port);

  // The host is attached to the traffic engine before the first send, so bytes that come back
  // during the waits that follow are handed over.
  zelvo::Session session;
  SocketHost host;
  QuietMonitor monitor;
  SocketLink link(fd);
  zelvo::Traffic traffic(session, host, monitor);
  traffic.SetLink(&link);
  host.Attach(fd, &traffic);
  traffic.SendZelvoString("~~~", "");
  traffic.Delay(0.3);
  zelvo::SetDefaultMode(traffic);
  zelvo::GetPCIModel(traffic);

  std::vector<std::int64_t> inst, level;
  // Each run does one installation scan and one level scan of application 38. A timed-out block is
  // only reported, and the run's time still counts.
  for (int r = 0; r < runs; ++r) {
    const auto a = zelvo::RunInstallationMMI(traffic);
    const auto b = zelvo::RunLevelMMI(traffic, 0x38);
    if (!a.TimedOutBlocks.empty() || !b.TimedOutBlocks.empty()) std::fprintf(stderr, "a block timed out\n");
    inst.push_back(a.ElapsedMs);
    level.push_back(b.ElapsedMs);
  }
  Report("installation MMI", inst, 1);
  Report("level MMI (8 blocks)", level, zelvo::kLevelMmiBlocks);
  ::close(fd);
  ::kill(s.pid, SIGTERM);
  ::waitpid(s.pid, nullptr, 0);
  // The simulator has been sent SIGTERM and reaped by waitpid, so no zombie process is left.
  return 0;
}
