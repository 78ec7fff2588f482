// zelvo-pci-sim: a simulated PC Interface and network, served on a TCP port
// (like a network interface) and/or on a pseudo-terminal (like a serial
// PCI), so that the diagnostic tool can connect to it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimulatedPci.h"

namespace {

using zelvo::sim::Fault;
using zelvo::sim::SimulatedPci;

// Set only by OnStopSignal. Because the handlers are installed without SA_RESTART, poll returns
// EINTR on a stop signal, and the loop condition sees this flag on the next pass.
volatile std::sig_atomic_t gStop = 0;
void OnStopSignal(int) { gStop = 1; }

// Upper bound on Transport::pending. When Deliver goes past it, the oldest bytes are discarded and
// the newest 4 MiB are kept, so a stalled reader cannot make memory grow without limit.
constexpr std::size_t kMaxPending = 4 * 1024 * 1024;  // bytes kept for a slow reader
constexpr double kFloodRate = 5000;
// "--traffic max": the simulation's clock runs ahead whenever the reader has
// taken nearly everything, so messages are made exactly as fast as it reads.
constexpr double kMaxModeRate = 100000;
// In max mode the clock is pushed ahead only while fewer than this many bytes wait in pending.
// Pending therefore hovers near 64 KiB and never reaches kMaxPending, so nothing is dropped.
constexpr std::size_t kMaxModeLowWater = 64 * 1024;

constexpr const char* kUsage = R"(Usage: zelvo-pci-sim [options]

A simulated PC Interface with a network of units behind it.

  --tcp [ADDR:]PORT   serve on TCP (default 127.0.0.1:14000; loopback unless
                      an address is given; port 0 picks a free port)
  --pty [LINK]        serve on a pseudo-terminal; prints its device path and,
                      with LINK, makes a symbolic link to it (e.g. /tmp/zelvo-pci)
  --network FILE      units and settings from an INI file (see --dump-network)
  --dump-network      print the built-in network as an INI file and exit
  --traffic RATE      background messages per second (decimal), or "max":
                      as fast as the client reads (nothing is dropped)
  --traffic-for S     background traffic stops S seconds after the first
                      client connects (the connection stays)
  --traffic-after S   background traffic starts S seconds after the first
                      client connects (and with --traffic-for runs that long)
  --flood             background traffic at 5000 messages per second
  --record FILE       write every byte sent to a client to FILE
  --fault NAME[:N]    switch a fault on (repeatable): no-answer, ack-only,
                      drop-after:N (bytes), corrupt-byte[:N] (every Nth line),
                      no-clock, corrupt-transmission, delay-replies[:MS],
                      drop-mmi-block:K (MMI replies starting in groups
                      32K..32K+31), drop-mmi-every[:N] (every Nth MMI reply)
  --mmi-error AA:GG   group GG of application AA reports an error in an
                      application MMI (hex; GG may be a list: 38:05,07-09)
  --bad-level AA:GG   group GG of application AA sends an invalid level code
                      in a level MMI
  --ram-drift MS      one RAM byte of every unit changes every MS milliseconds
  --error-rate P      P percent of background messages arrive corrupted and
                      of bus commands are confirmed "$", "#" or "%" in turn
  --seed N            seed of the simulation's randomness
  --log               print what is received and sent on standard error
  --help              this text

Without --tcp and --pty, TCP on 127.0.0.1:14000 is served. Each transport has
its own simulated interface and serves one client at a time.
)";

// Exit status 2 marks bad arguments. main uses the same status when the network file cannot be
// loaded.
[[noreturn]] void UsageError(const std::string& what) {
  std::cerr << "zelvo-pci-sim: " << what << " (try --help)\n";
  std::exit(2);
}

// Milliseconds on the monotonic clock since the first call, so the first call returns 0. Every
// time given to the simulation is based on it, so wall-clock changes do not move it.
std::int64_t NowMs() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration_cast<milliseconds>(steady_clock::now() - start).count();
}

// Control characters shown as <CR>, <LF> or <n>, as the tool's monitor does.
std::string Visible(std::string_view bytes) {
  // For example, "AB\r\n" becomes "AB<CR><LF>", and byte 0x7F becomes "<127>".
  std::string out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 13)
      out += "<CR>";
    else if (c == 10)
      out += "<LF>";
    else if (c < 32 || c >= 127)
      out += "<" + std::to_string(c) + ">";
    else
      out += ch;
  }
  return out;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Filled in once by ParseArguments, then only read by MakePci, StartTrafficClock and the main
// loop.
struct Options {
  bool tcp = false;
  std::string tcpAddress = "127.0.0.1";
  int tcpPort = 14000;
  bool pty = false;
  std::string ptyLink;
  std::string networkFile;
  // Set by --traffic, --flood and "--traffic max" alike; whichever of them comes last on the
  // command line wins.
  std::optional<double> traffic;
  bool trafficMax = false;
  double trafficFor = 0;    // 0: no end
  double trafficAfter = 0;  // 0: from the start
  std::string recordFile;
  std::optional<std::uint64_t> seed;
  std::vector<std::pair<Fault, int>> faults;
  // Each line was already accepted on its own by ParseArguments. MakePci parses all of them again
  // under one "[mmi]" header.
  std::string mmiQuirks;  // "[mmi]" lines of a network file
  std::optional<int> ramDrift;
  std::optional<double> errorRate;
  bool log = false;
};

// One way in: a TCP listener with its client, or a pseudo-terminal.
struct Transport {
  std::string name;
  std::unique_ptr<SimulatedPci> pci;
  int listenFd = -1;
  // For a pty this is the master side. CloseClient never closes it, so it stays open until exit.
  int clientFd = -1;  // the connected client, or the pty master
  int ptySlaveFd = -1;
  bool isPty = false;
  std::string pending;               // output the reader has not taken yet
  // Added to NowMs() both for output and for the time stamps of received input, so the simulation
  // sees one consistent clock. It only ever grows.
  std::int64_t ahead = 0;            // "--traffic max": how far the clock runs ahead
  // -1 means not scheduled. StartTrafficClock returns early if either time is set, so the times
  // come from the first client only.
  std::int64_t trafficStopMs = -1;   // "--traffic-for": when traffic ends
  std::int64_t trafficStartMs = -1;  // "--traffic-after": when traffic begins
  std::FILE* record = nullptr;       // "--record"
};

// Decimal only, and the whole string must be consumed. For example, with lo 0 and hi 65535, "80"
// gives 80, while "80x", "-1", "" and values that overflow (errno set) are rejected and leave out
// unchanged.
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Options are handled left to right, and a later scalar option overrides an earlier one. --help
// and --dump-network exit at the point where they appear, so arguments after them are never
// checked.
Options ParseArguments(int argc, char** argv) {
  Options o;
  // Takes the next argument only when it does not begin with '-'. So "--pty --log" leaves --log as
  // an option, and a link path beginning with '-' cannot be given.
  auto optionalValue = [&](int& i) -> std::optional<std::string> {
    if (i + 1 < argc && argv[i + 1][0] != '-') return std::string(argv[++i]);
    return std::nullopt;
  };
  // Always consumes the next argument, even one beginning with '-'. For example, "--network --log"
  // uses "--log" as the file name.
  auto value = [&](int& i, const char* option) {
    if (i + 1 >= argc) UsageError(std::string(option) + " needs a value");
    return std::string(argv[++i]);
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--dump-network") {
      std::cout << zelvo::sim::DefaultNetworkIni();
      std::exit(0);
    } else if (a == "--tcp") {
      o.tcp = true;
      if (auto v = optionalValue(i)) {
        auto colon = v->rfind(':');
        std::string port = colon == std::string::npos ? *v : v->substr(colon + 1);
        if (colon != std::string::npos) o.tcpAddress = v->substr(0, colon);
        long long p = 0;
        if (!ParseNumber(port, 0, 65535, p)) UsageError("--tcp needs [ADDR:]PORT with a port 0 to 65535: " + *v);
        o.tcpPort = static_cast<int>(p);
        in_addr probe{};
        // Runs whenever a value is given, so the address in use, default or not, is checked as
        // numeric IPv4.
        if (inet_pton(AF_INET, o.tcpAddress.c_str(), &probe) != 1)
          UsageError("--tcp needs a numeric IPv4 address: " + o.tcpAddress);
      }
    } else if (a == "--pty") {
      o.pty = true;
      if (auto v = optionalValue(i)) o.ptyLink = *v;
    } else if (a == "--network") {
      o.networkFile = value(i, "--network");
    } else if (a == "--traffic") {
      std::string v = value(i, "--traffic");
      // The rate is fixed at the maximum. The main loop then paces delivery through
      // Transport::ahead, according to what the client has read.
      if (v == "max") {
        o.trafficMax = true;
        o.traffic = kMaxModeRate;
        continue;
      }
      char* end = nullptr;
      double rate = std::strtod(v.c_str(), &end);
      if (*end || v.empty() || rate < 0 || rate > 100000) UsageError("--traffic needs messages per second: " + v);
      o.traffic = rate;
    } else if (a == "--traffic-for") {
      std::string v = value(i, "--traffic-for");
      char* end = nullptr;
      double seconds = std::strtod(v.c_str(), &end);
      // The test !(seconds > 0) rejects zero, negative values and NaN; zero is kept to mean "no
      // end".
      if (*end || v.empty() || !(seconds > 0) || seconds > 1e6) UsageError("--traffic-for needs seconds: " + v);
      o.trafficFor = seconds;
    } else if (a == "--traffic-after") {
      std::string v = value(i, "--traffic-after");
      char* end = nullptr;
      double seconds = std::strtod(v.c_str(), &end);
      if (*end || v.empty() || !(seconds > 0) || seconds > 1e6) UsageError("--traffic-after needs seconds: " + v);
      o.trafficAfter = seconds;
    } else if (a == "--record") {
      o.recordFile = value(i, "--record");
    } else if (a == "--flood") {
      // Sets only the rate, not trafficMax, so flood traffic is not paced by the reader.
      o.traffic = kFloodRate;
    } else if (a == "--fault") {
      std::string v = value(i, "--fault");
      // Splits at the first colon. "drop-after:100" gives n = 100. "no-clock" has no colon, so
      // substr takes the whole string and n stays 0.
      auto colon = v.find(':');
      auto fault = zelvo::sim::FaultFromName(v.substr(0, colon));
      if (!fault) UsageError("unknown fault " + v.substr(0, colon));
      long long n = 0;
      if (colon != std::string::npos && !ParseNumber(v.substr(colon + 1), 0, 1'000'000'000, n))
        UsageError("--fault " + v.substr(0, colon) + " needs a number after ':': " + v);
      o.faults.emplace_back(*fault, static_cast<int>(n));
    } else if (a == "--seed") {
      long long n = 0;
      std::string v = value(i, "--seed");
      // The upper bound is the largest int64 value, so the cast to uint64_t never wraps.
      if (!ParseNumber(v, 0, 0x7FFFFFFFFFFFFFFF, n)) UsageError("--seed needs a decimal number: " + v);
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--mmi-error" || a == "--bad-level") {
      const std::string v = value(i, a.c_str());
      // The value is checked by feeding a one-line "[mmi]" section to the same INI parser used for
      // network files. A ConfigError becomes a usage error, and the parse result itself is thrown
      // away.
      const std::string line = (a == "--mmi-error" ? "errors = " : "bad_levels = ") + v + "\n";
      try {
        zelvo::sim::ParseNetworkIni("[mmi]\n" + line, a);
      } catch (const zelvo::sim::ConfigError&) {
        UsageError(a + " needs AA:GG in hex: " + v);
      }
      o.mmiQuirks += line;
    } else if (a == "--ram-drift") {
      long long n = 0;
      std::string v = value(i, "--ram-drift");
      // Accepted range is 0 to 3,600,000 ms, that is, up to one hour.
      if (!ParseNumber(v, 0, 3600000, n)) UsageError("--ram-drift needs milliseconds: " + v);
      o.ramDrift = static_cast<int>(n);
    } else if (a == "--error-rate") {
      std::string v = value(i, "--error-rate");
      char* end = nullptr;
      double rate = std::strtod(v.c_str(), &end);
      if (*end || v.empty() || rate < 0 || rate > 100) UsageError("--error-rate needs a percentage, 0 to 100: " + v);
      o.errorRate = rate;
    } else if (a == "--log") {
      o.log = true;
    } else {
      UsageError("unknown option " + a);
    }
  }
  // With neither transport asked for, TCP is served.
  if (!o.tcp && !o.pty) o.tcp = true;
  return o;
}

// Called once per transport, so each transport gets its own interface built from the same
// configuration and options. A --seed value overrides the seed in the network file.
std::unique_ptr<SimulatedPci> MakePci(const zelvo::sim::NetworkConfig& config, const Options& o) {
  auto pci = std::make_unique<SimulatedPci>(config, o.seed.value_or(config.Seed));
  if (!o.mmiQuirks.empty()) {
    // The label "(command line)" names the source in any ConfigError message.
    const auto quirks = zelvo::sim::ParseNetworkIni("[mmi]\n" + o.mmiQuirks, "(command line)");
    for (const auto& q : quirks.GroupErrors) pci->SetGroupError(q.Network, q.Application, q.Group);
    for (const auto& q : quirks.BadLevels) pci->SetBadLevel(q.Network, q.Application, q.Group);
  }
  if (o.ramDrift) pci->SetRamDrift(*o.ramDrift);
  for (auto [fault, n] : o.faults) pci->SetFault(fault, n);
  // With --traffic-after the rate is left unset here. The main loop sets it once trafficStartMs is
  // reached.
  if (o.traffic && !(o.trafficAfter > 0)) pci->SetTrafficRate(*o.traffic);
  if (o.errorRate) pci->SetErrorRate(*o.errorRate);
  return pci;
}

// "--traffic-after" and "--traffic-for" count from the first client (or the
// pseudo-terminal's opening); later clients do not restart them.
void StartTrafficClock(Transport& t, const Options& o) {
  // A no-op once either time is set, so later clients do not restart the schedule.
  if (t.trafficStopMs >= 0 || t.trafficStartMs >= 0) return;
  const std::int64_t now = NowMs();
  // --traffic-after has an effect only together with a traffic rate.
  const bool delayed = o.traffic && o.trafficAfter > 0;
  // Example: with --traffic-after 2.5 and --traffic-for 3 at now = 10000, traffic starts at 12500
  // and stops at 15500, so traffic runs for 3 s after its start.
  const std::int64_t start = delayed ? now + static_cast<std::int64_t>(o.trafficAfter * 1000) : now;
  if (delayed) t.trafficStartMs = start;
  if (o.trafficFor > 0) t.trafficStopMs = start + static_cast<std::int64_t>(o.trafficFor * 1000);
}

// Returns the listening socket, or -1 with errno from the failing call. port receives the port
// actually bound, which matters when port 0 was asked for. SO_REUSEADDR lets a restart bind the
// port again while old connections linger.
int OpenListener(const Options& o, int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(o.tcpPort));
  inet_pton(AF_INET, o.tcpAddress.c_str(), &addr.sin_addr);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || listen(fd, 4) < 0) {
    // close can change errno, and main prints strerror(errno) for the failure.
    int saved = errno;
    close(fd);
    errno = saved;
    return -1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  SetNonBlocking(fd);
  return fd;
}

// A pseudo-terminal in raw mode. We keep the slave side open ourselves, so
// the master never reads as hung up while no client has it open, and a client
// can come and go. Serial control lines (DTR, RTS) have no meaning on a pty;
// a client's attempt to set them fails on its side and changes nothing here.
bool OpenPty(Transport& t, std::string& path) {
  // Raw mode on the slave turns off echo and line editing, so bytes pass through unchanged in both
  // directions. Only the master is made non-blocking; the slave is just held open.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) < 0 || unlockpt(master) < 0) return false;
  const char* name = ptsname(master);
  if (!name) return false;
  path = name;
  int slave = open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) return false;
  termios tio{};
  tcgetattr(slave, &tio);
  cfmakeraw(&tio);
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  tcsetattr(slave, TCSANOW, &tio);
  SetNonBlocking(master);
  t.clientFd = master;
  t.ptySlaveFd = slave;
  return true;
}

// Does nothing for the pty, whose master must stay open. Clearing pending keeps one client's
// unsent output from reaching the next client.
void CloseClient(Transport& t, const Options& o) {
  if (t.isPty || t.clientFd < 0) return;
  close(t.clientFd);
  t.clientFd = -1;
  t.pending.clear();
  if (o.log) std::cerr << "[" << t.name << "] client disconnected\n";
}

// Writes as much as the descriptor accepts. Only bytes actually written are recorded, so the
// --record file matches what the client received. MSG_NOSIGNAL keeps a closed socket from raising
// SIGPIPE.
void Flush(Transport& t, const Options& o) {
  while (!t.pending.empty() && t.clientFd >= 0) {
    ssize_t n = t.isPty ? write(t.clientFd, t.pending.data(), t.pending.size())
                        : send(t.clientFd, t.pending.data(), t.pending.size(), MSG_NOSIGNAL);
    if (n > 0) {
      if (t.record) std::fwrite(t.pending.data(), 1, static_cast<std::size_t>(n), t.record);
      t.pending.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    // Unsent bytes stay in pending. The main loop then polls for POLLOUT and calls Flush again
    // when the client can take more.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    CloseClient(t, o);
    return;
  }
}

// Takes all simulation output due by now. With no client connected, the output is still taken but
// thrown away.
void Deliver(Transport& t, const Options& o, std::int64_t now) {
  std::string out = t.pci->TakeOutput(now);
  if (!out.empty() && t.clientFd >= 0) {
    if (o.log) std::cerr << "[" << t.name << "] " << now << " >> " << Visible(out) << "\n";
    t.pending += out;
    if (t.pending.size() > kMaxPending) {
      if (o.log)
        std::cerr << "[" << t.name << "] reader too slow: dropping " << t.pending.size() - kMaxPending << " bytes\n";
      // Example: with 4 MiB + 1000 bytes pending, the first 1000 bytes are erased.
      t.pending.erase(0, t.pending.size() - kMaxPending);
    }
    Flush(t, o);
  }
  // Flushes what the socket will take before closing the TCP connection. The pty is never closed
  // this way.
  if (t.pci->Dropped() && !t.isPty && t.clientFd >= 0) {
    Flush(t, o);
    if (o.log) std::cerr << "[" << t.name << "] dropping the connection (fault drop-after)\n";
    CloseClient(t, o);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseArguments(argc, argv);

  zelvo::sim::NetworkConfig config;
  try {
    // A network file that fails to load ends the program with status 2, just like a usage error.
    config = o.networkFile.empty() ? zelvo::sim::DefaultNetwork() : zelvo::sim::LoadNetworkFile(o.networkFile);
  } catch (const zelvo::sim::ConfigError& e) {
    std::cerr << "zelvo-pci-sim: " << e.what() << "\n";
    return 2;
  }

  // Besides the MSG_NOSIGNAL flag, this makes a write to a closed peer return an error instead of
  // killing the process.
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);

  std::vector<Transport> transports;
  if (o.tcp) {
    Transport t;
    int port = 0;
    t.listenFd = OpenListener(o, port);
    if (t.listenFd < 0) {
      std::cerr << "zelvo-pci-sim: cannot listen on " << o.tcpAddress << ":" << o.tcpPort << ": "
                << std::strerror(errno) << "\n";
      return 1;
    }
    t.name = "tcp";
    t.pci = MakePci(config, o);
    std::cout << "zelvo-pci-sim: listening on " << o.tcpAddress << ":" << port << std::endl;
    transports.push_back(std::move(t));
  }
  bool linkMade = false;
  if (o.pty) {
    Transport t;
    t.isPty = true;
    t.name = "pty";
    std::string path;
    if (!OpenPty(t, path)) {
      std::cerr << "zelvo-pci-sim: cannot open a pseudo-terminal: " << std::strerror(errno) << "\n";
      return 1;
    }
    t.pci = MakePci(config, o);
    // The master cannot tell when a client opens the slave, so the pty counts as connected from
    // the start, and its traffic clock starts now.
    t.pci->Connect();
    StartTrafficClock(t, o);
    std::cout << "zelvo-pci-sim: pty " << path << std::endl;
    if (!o.ptyLink.empty()) {
      struct stat st {};
      // lstat examines the link itself. An existing symbolic link is replaced, even a dangling
      // one, but any other existing file stops the program.
      if (lstat(o.ptyLink.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
          std::cerr << "zelvo-pci-sim: " << o.ptyLink << " exists and is not a symbolic link\n";
          return 1;
        }
        unlink(o.ptyLink.c_str());
      }
      if (symlink(path.c_str(), o.ptyLink.c_str()) < 0) {
        std::cerr << "zelvo-pci-sim: cannot link " << o.ptyLink << ": " << std::strerror(errno) << "\n";
        return 1;
      }
      // Ensures the program removes at exit only a link that this run made.
      linkMade = true;
      std::cout << "zelvo-pci-sim: link " << o.ptyLink << " -> " << path << std::endl;
    }
    transports.push_back(std::move(t));
  }

  std::FILE* record = nullptr;
  if (!o.recordFile.empty()) {
    // One file is shared by both transports, so their bytes are interleaved in the order Flush
    // wrote them.
    record = std::fopen(o.recordFile.c_str(), "wb");
    if (!record) {
      std::cerr << "zelvo-pci-sim: cannot write " << o.recordFile << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    for (auto& t : transports) t.record = record;
  }

  std::vector<pollfd> fds;
  char buffer[4096];
  while (!gStop) {
    // Never wait longer than a second, so that gStop and the --traffic-for stop time, which adds
    // no timeout of its own, are checked at least once a second.
    std::int64_t timeout = 1000;
    for (auto& t : transports) {
      const std::int64_t real = NowMs();
      if (t.trafficStartMs >= 0 && real >= t.trafficStartMs) {
        t.trafficStartMs = -1;
        // o.traffic is always set here, because StartTrafficClock schedules a start only when a
        // rate was given.
        t.pci->SetTrafficRate(*o.traffic);
      }
      if (t.trafficStopMs >= 0 && real >= t.trafficStopMs && t.pci->TrafficRate() > 0) t.pci->SetTrafficRate(0);
      // In max mode, each pass with pending below the low-water mark moves this transport's clock
      // 1 ms ahead. So the simulation produces output only as fast as the reader drains it.
      const bool flooding = o.trafficMax && t.clientFd >= 0 && t.pci->TrafficRate() > 0;
      if (flooding && t.pending.size() < kMaxModeLowWater) ++t.ahead;
      const std::int64_t now = real + t.ahead;
      Deliver(t, o, now);
      // A zero timeout makes poll return at once, so the next pass can push the clock forward
      // again.
      if (flooding && t.pending.size() < kMaxModeLowWater) {
        timeout = 0;
        continue;
      }
      std::int64_t next = t.pci->NextOutputMs();
      // Sleep until the next scheduled output, but at least 1 ms so that an overdue time cannot
      // spin the loop. Example: next 1520 and now 1500 give 20 ms. INT64_MAX means nothing is
      // scheduled.
      if (next != INT64_MAX) timeout = std::min(timeout, std::max<std::int64_t>(1, next - now));
      if (t.trafficStartMs >= 0) timeout = std::min(timeout, std::max<std::int64_t>(1, t.trafficStartMs - real));
    }

    fds.clear();
    // Clients before listeners: when a client closes and connects again
    // within one poll, its end is seen first and the new connection is
    // served instead of being refused as a second client.
    for (auto& t : transports)
      if (t.clientFd >= 0)
        fds.push_back({t.clientFd, static_cast<short>(POLLIN | (t.pending.empty() ? 0 : POLLOUT)), 0});
    for (auto& t : transports)
      if (t.listenFd >= 0) fds.push_back({t.listenFd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), static_cast<int>(timeout)) < 0) {
      if (errno == EINTR) continue;
      std::cerr << "zelvo-pci-sim: poll: " << std::strerror(errno) << "\n";
      break;
    }
    for (const auto& p : fds) {
      if (!p.revents) continue;
      for (auto& t : transports) {
        if (p.fd == t.listenFd) {
          int fd = accept(t.listenFd, nullptr, nullptr);
          if (fd < 0) continue;
          // The extra client is accepted and closed at once, so it sees the connection end instead
          // of waiting unanswered in the backlog.
          if (t.clientFd >= 0) {  // one client at a time
            close(fd);
            if (o.log) std::cerr << "[" << t.name << "] refused a second client\n";
            continue;
          }
          SetNonBlocking(fd);
          if (o.trafficMax) {
            // An interface has small buffers: what it has sent and the
            // client has not read stays small.
            int size = 64 * 1024;
            setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
          }
          t.clientFd = fd;
          // Every new client calls Connect, but StartTrafficClock only schedules traffic for the
          // first one.
          t.pci->Connect();
          StartTrafficClock(t, o);
          if (o.log) std::cerr << "[" << t.name << "] client connected\n";
        } else if (p.fd == t.clientFd) {
          // Flush may close the client, so the descriptor is checked again before reading. POLLHUP
          // and POLLERR lead to a read so that the end of the connection is seen.
          if (p.revents & POLLOUT) Flush(t, o);
          if (t.clientFd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
          // Input is stamped on the same shifted clock as output.
          const std::int64_t now = NowMs() + t.ahead;
          ssize_t n = read(t.clientFd, buffer, sizeof buffer);
          if (n > 0) {
            std::string_view in(buffer, static_cast<std::size_t>(n));
            if (o.log) std::cerr << "[" << t.name << "] " << now << " << " << Visible(in) << "\n";
            t.pci->Receive(in, now);
          } else if (n == 0 || (errno != EAGAIN && errno != EINTR && !t.isPty)) {
            CloseClient(t, o);
          }
        }
      }
    }
  }

  // Each transport reports its count of background messages on standard error before its
  // descriptors are closed.
  for (auto& t : transports) {
    // What a traffic analyser on this transport should have counted.
    std::cerr << "zelvo-pci-sim: [" << t.name << "] " << t.pci->TrafficSent()
              << " background messages sent in all-monitor mode\n";
    if (t.clientFd >= 0) close(t.clientFd);
    if (t.listenFd >= 0) close(t.listenFd);
    if (t.ptySlaveFd >= 0) close(t.ptySlaveFd);
  }
  if (linkMade) unlink(o.ptyLink.c_str());
  // Closing the file flushes any recorded bytes still buffered.
  if (record) std::fclose(record);
  return 0;
}
