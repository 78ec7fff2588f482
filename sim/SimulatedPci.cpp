/*
 * Simulates a PC Interface and the units on its bus. Bytes from the serial side enter through
 * Receive, and the text the interface sends back leaves through TakeOutput once its scheduled time
 * has come. Char handles reset, smart mode, echo and line buffering and hands complete lines to
 * Line. Line decodes the hex, checks the checksum and sends the command to a unit (Cal) or to an
 * application (Sal, with Mmi for status scans). Every answer passes through Confirm, PassUp or
 * QueueLine into the time-ordered out_, with faults, the error rate and background traffic
 * (RunTraffic) applied on the way. Register bytes live in each unit's Eeprom, which Cal reads and
 * writes and the mode checks test.
 */
#include "sim/SimulatedPci.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zelvo::sim {

namespace {

// With these three delays a block of four replies ends 40 + 30 × 3 = 130 ms after its request;
// ReplyTime uses the last two.
constexpr std::int64_t kConfirmDelayMs = 20;              // a command's confirmation
constexpr std::int64_t kReplyDelayMs = 40;                // the first reply to it
constexpr std::int64_t kReplyGapMs = 30;                  // each further reply
// A line longer than this is not parsed: it is answered '!' when its carriage return arrives.
constexpr std::size_t kMaxLine = 250;                     // longer lines overflow the buffer: "!"
// 9 × 3600 + 5 × 60 + 7 = 32707 s, the time of day (09:05:07) at simulated 0 ms.
constexpr int kBaseClockSeconds = 9 * 3600 + 5 * 60 + 7;  // time of day at 0 ms

// Bits of location 30 of the interface's EEPROM, which Char, Cal and PassUp set or test.
constexpr std::uint8_t kSmart = 0x10, kConnect = 0x01, kChecksum = 0x08, kMonitor = 0x20, kIdmon = 0x40;
// When location 40 of the local interface is written with kAllMonitorValue, Cal turns all-monitor
// mode on and ORs kAllMonitorBits into location 30.
constexpr std::uint8_t kAllMonitorBits = 0x52;  // All Monitor, SMART, IDMON
constexpr std::uint8_t kAllMonitorValue = 0x48;

// A frame's body after its header. Appended byte by byte: GCC 12 at -O3
// reports a false array-bounds error for vector::insert into a vector just
// built from a four-byte list.
void Append(Bytes& f, Bytes::const_iterator from, Bytes::const_iterator to) {
  f.reserve(f.size() + static_cast<std::size_t>(to - from));
  for (; from != to; ++from) f.push_back(*from);
}

// The order of the names must follow the Fault values: FaultName indexes this array and
// FaultFromName searches it.
constexpr std::array<std::string_view, kFaultCount> kFaultNames = {
    "no-answer",     "ack-only",       "drop-after",    "corrupt-byte", "no-clock", "corrupt-transmission",
    "delay-replies", "drop-mmi-block", "drop-mmi-every"};

// An optional last character of a line, echoed back in front of its confirmation; hex digits never
// fall in this range, because 'a' to 'f' lie below 'g'.
bool IsAck(char c) { return c >= 'g' && c <= 'z'; }

// A substring match, so longer types that contain one of these names still count.
bool IsPciType(std::string_view type) {
  for (auto t : {"HOST_IF", "HOSTIF", "HOST_NB", "HOSTNB"})
    if (type.find(t) != std::string_view::npos) return true;
  return false;
}

// Location 20 (the address), 3F and F3 to F6 (the serial bytes, as FillUnit lays them out). A
// write that touches them succeeds only after an open (command 11) of the write's first location.
bool IsProtected(int location) {
  return location == 0x20 || location == 0x3F || (location >= 0xF3 && location <= 0xF6);
}

// The key a unit hands out for a write of one of the interface registers
// that a remote tool may only change with it; 00 for every other location.
std::uint8_t KeyFor(const SimUnit& u, int location) {
  // With serial 0x000A203F and location 30: 3F ^ 30 ^ 5A = 55, and 55 | 1 stays 55.
  if (!IsPciType(u.Type) || (location != 0x30 && location != 0x21 && location != 0x22)) return 0;
  // Odd, so the key byte repeated after a value never reads as a command of
  // its own with no parameters.
  return static_cast<std::uint8_t>(((u.Serial ^ static_cast<unsigned>(location) ^ 0x5Au) & 0xFF) | 1u);
}

// Cuts the text to size or pads it with spaces up to size.
Bytes Padded(std::string_view text, std::size_t size) {
  Bytes out;
  for (std::size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  return out;
}

// Command lengths as on the bus: the low three bits below 80, the low five
// from 80 on; FA of the network control application has two.
int ParameterCount(std::uint8_t c, int app) {
  // 21 takes 1 parameter, 1A and 7A take 2, 73 takes 3, and A3 takes 3 (A3 & 1F). FA takes 2 only
  // under application FF; Cal passes application -1, so there FA counts 26.
  if (c < 0x80 || (c == 0xFA && app == 0xFF)) return c == 0xFA ? 2 : c & 7;
  return c & 0x1F;
}

// Calls each with every command and its parameter bytes in turn. A command whose parameters would
// run past the end stops the walk silently, and it and anything after it are never seen.
template <typename F>
void WalkCommands(const Bytes& data, std::size_t start, int app, F each) {
  std::size_t k = start;
  while (k < data.size()) {
    int len = ParameterCount(data[k], app);
    if (k + 1 + static_cast<std::size_t>(len) > data.size()) return;
    each(data[k], Bytes(data.begin() + static_cast<long>(k) + 1, data.begin() + static_cast<long>(k) + 1 + len));
    k += 1 + static_cast<std::size_t>(len);
  }
}

// The image starts as all FF. It then holds the address at 20, the packed project name at 23 to 28
// and the part name at 2A to 2F, the groups from 80, the serial number at F3 to F6 and the type at
// F7 to FE.
void FillUnit(SimUnit& u, const std::string& project, const std::string& partName) {
  std::fill(std::begin(u.Eeprom), std::end(u.Eeprom), std::uint8_t{0xFF});
  u.Eeprom[0x20] = static_cast<std::uint8_t>(u.Address);
  auto proj = PackName(project);
  auto part = PackName(partName);
  for (int i = 0; i < 6; ++i) {
    u.Eeprom[0x23 + i] = proj[static_cast<std::size_t>(i)];
    u.Eeprom[0x2A + i] = part[static_cast<std::size_t>(i)];
  }
  u.Eeprom[0x3F] = 0xA5;  // a protected configuration byte
  // The groups the unit serves, in order, from location 80.
  int at = 0x80;
  // Groups are written in ascending application order and stop at EF, so at most 112 group bytes
  // are stored.
  for (const auto& [app, groups] : u.Groups)
    for (int g : groups)
      if (at < 0xF0) u.Eeprom[at++] = static_cast<std::uint8_t>(g);
  // High byte first: 0x000A203F is stored as 00 0A 20 3F.
  for (int i = 0; i < 4; ++i) u.Eeprom[0xF3 + i] = static_cast<std::uint8_t>(u.Serial >> (24 - 8 * i));
  auto type = Padded(u.Type, 8);
  for (int i = 0; i < 8; ++i) u.Eeprom[0xF7 + i] = type[static_cast<std::size_t>(i)];
  // Defaults for any interface-type unit; for the local interface the constructor then overwrites
  // them with the [pci] values.
  if (IsPciType(u.Type)) {
    u.Eeprom[0x21] = 0xFF;
    u.Eeprom[0x22] = 0xFF;
    u.Eeprom[0x30] = 0x51;
    u.Eeprom[0x3E] = 0x01;
    u.Eeprom[0x40] = 0x00;
    u.Eeprom[0x41] = 0x00;
    u.Eeprom[0x42] = 0x00;
  }
}

}  // namespace

std::string_view FaultName(Fault f) { return kFaultNames[static_cast<std::size_t>(f)]; }

// A linear search; an unknown name gives nullopt.
std::optional<Fault> FaultFromName(std::string_view name) {
  for (int i = 0; i < kFaultCount; ++i)
    if (kFaultNames[static_cast<std::size_t>(i)] == name) return static_cast<Fault>(i);
  return std::nullopt;
}

// Builds from the built-in network, which then uses its own seed through the next constructor.
SimulatedPci::SimulatedPci() : SimulatedPci(DefaultNetwork()) {}

SimulatedPci::SimulatedPci(const NetworkConfig& config) : SimulatedPci(config, config.Seed) {}

// The local interface is pushed into units_ first, followed by config.Units in file order.
SimulatedPci::SimulatedPci(const NetworkConfig& config, std::uint64_t seed) : rng_(seed) {
  const PciConfig& p = config.Pci;
  SimUnit pciUnit;
  pciUnit.Address = p.Address;
  pciUnit.Type = p.Type;
  pciUnit.Manufacturer = p.Manufacturer;
  pciUnit.Firmware = p.Version;
  pciUnit.Voltage = p.Voltage;
  pciUnit.Serial = p.Serial;
  pciUnit.IsLocalPci = true;
  FillUnit(pciUnit, p.Project, p.PartName);
  pciUnit.Eeprom[0x21] = static_cast<std::uint8_t>(p.Monitor1);
  pciUnit.Eeprom[0x22] = static_cast<std::uint8_t>(p.Monitor2);
  pciUnit.Eeprom[0x3E] = static_cast<std::uint8_t>(p.Options2);
  pciUnit.Eeprom[0x41] = static_cast<std::uint8_t>(p.Options1);
  // Location 30 starts as a copy of options1, just as 41 does.
  pciUnit.Eeprom[0x30] = static_cast<std::uint8_t>(p.Options1);  // power-up settings
  pciUnit.Eeprom[0x42] = static_cast<std::uint8_t>(p.Options3);
  pciUnit.Eeprom[0x40] = 0;
  units_.push_back(std::move(pciUnit));

  for (const auto& c : config.Units) {
    SimUnit u;
    u.Network = c.Network;
    u.Address = c.Address;
    u.Type = c.Type;
    u.Manufacturer = c.Manufacturer;
    u.Firmware = c.Firmware;
    u.Voltage = c.Voltage;
    u.Serial = c.Serial;
    u.Groups = c.Groups;
    u.BridgeTo = c.BridgeTo;
    u.FarAddress = c.FarAddress;
    u.MissIdentify = c.MissIdentify;
    std::string part;
    // The part name is the type in upper case (ASCII letters only): "relay8" becomes "RELAY8".
    for (char ch : c.Type) part += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
    FillUnit(u, p.Project, part);
    units_.push_back(std::move(u));
  }

  // RAM: repeatable noise, from its own generator so that it does not shift
  // the traffic that the seed gives.
  Rng ramRng(seed ^ 0x52414D52414D5241ull);
  for (auto& u : units_)
    for (auto& b : u.Ram) b = ramRng.Byte();

  // For each network and application, a table of 256 groups: -1 means that no unit serves the
  // group, 0 that it is served and off. Groups a unit serves start at 0 unless they already hold a
  // value.
  for (const auto& u : units_)
    for (const auto& [app, groups] : u.Groups) {
      auto& levels = levels_[u.Network][app];
      if (levels.empty()) levels.assign(256, -1);
      for (int g : groups)
        if (levels[static_cast<std::size_t>(g)] < 0) levels[static_cast<std::size_t>(g)] = 0;
    }
  // Configured levels come afterwards and win, even for groups no unit serves; when a group is
  // listed twice, the later entry stays.
  for (const auto& l : config.Levels) {
    auto& levels = levels_[l.Network][l.Application];
    if (levels.empty()) levels.assign(256, -1);
    levels[static_cast<std::size_t>(l.Group)] = l.Level;
  }
  for (const auto& q : config.GroupErrors) SetGroupError(q.Network, q.Application, q.Group);
  for (const auto& q : config.BadLevels) SetBadLevel(q.Network, q.Application, q.Group);
  SetRamDrift(config.RamDriftMs);
  trafficRate_ = config.TrafficRate;
  if (trafficRate_ > 0) SetTrafficRate(trafficRate_);
  SetErrorRate(config.ErrorRate);
}

void SimulatedPci::SetGroupError(int network, int application, int group, bool on) {
  if (on)
    groupErrors_.insert({network, application, group});
  else
    groupErrors_.erase({network, application, group});
}

void SimulatedPci::SetBadLevel(int network, int application, int group, bool on) {
  if (on)
    badLevels_.insert({network, application, group});
  else
    badLevels_.erase({network, application, group});
}

// A negative period becomes 0, which turns drift off; the first step is counted from the last time
// seen.
void SimulatedPci::SetRamDrift(int ms) {
  ramDriftMs_ = std::max(ms, 0);
  nextRamDrift_ = lastMs_ + ramDriftMs_;
}

// RAM that lives: at every drift step one byte of every unit (the same
// location for all, chosen by the seeded generator) counts up by one. A
// clock that jumps far ahead brings at most 256 steps.
void SimulatedPci::DriftRam(std::int64_t now) {
  if (ramDriftMs_ <= 0) return;
  // With a period of 1000 ms, set at 0 and read at 5500, steps fall at 1000 to 5000: five
  // increments, the next due at 6000. After 256 steps the schedule jumps to now plus one period.
  for (int steps = 0; nextRamDrift_ <= now; nextRamDrift_ += ramDriftMs_) {
    if (++steps > 256) {
      nextRamDrift_ = now + ramDriftMs_;
      break;
    }
    const auto at = static_cast<std::size_t>(ramDriftRng_.Below(256));
    // The same location in every unit; a byte at FF wraps to 00.
    for (auto& u : units_) ++u.Ram[at];
  }
}

// Every MMI reply is counted, dropped or not.
bool SimulatedPci::MmiReplyDropped(int firstIndex) {
  ++mmiReplies_;
  // Block N holds the replies whose first index lies in N × 32 to N × 32 + 31. With parameter 2,
  // an installation scan loses its reply for addresses 64 up.
  if (HasFault(Fault::DropMmiBlock) && firstIndex / 32 == faultParameter_[static_cast<int>(Fault::DropMmiBlock)])
    return true;
  // Every Nth counted reply is dropped, counting across scans.
  const int every = faultParameter_[static_cast<int>(Fault::DropMmiEvery)];
  return HasFault(Fault::DropMmiEvery) && every > 0 && mmiReplies_ % every == 0;
}

// --- Faults -----------------------------------------------------------------

void SimulatedPci::SetFault(Fault f, int parameter) {
  int i = static_cast<int>(f);
  faults_[i] = true;
  // A parameter of 0 or less defaults to 1 (each line) for CorruptByte, 2500 ms for DelayedReplies
  // and 1 (each reply) for DropMmiEvery; for any other fault it becomes 0.
  if (parameter <= 0 && f == Fault::CorruptByte) parameter = 1;
  if (parameter <= 0 && f == Fault::DelayedReplies) parameter = 2500;
  if (parameter <= 0 && f == Fault::DropMmiEvery) parameter = 1;
  faultParameter_[i] = std::max(parameter, 0);
  if (f == Fault::DropAfterBytes) sentBytes_ = 0;  // counted from now on
}

// Clearing a fault leaves its parameter as it was.
void SimulatedPci::ClearFault(Fault f) { faults_[static_cast<int>(f)] = false; }

void SimulatedPci::ClearFaults() {
  for (auto& f : faults_) f = false;
}

// --- Output -------------------------------------------------------------------

void SimulatedPci::Queue(std::int64_t at, std::string text) {
  // NoAnswer silences every output, and empty text is never queued.
  if (HasFault(Fault::NoAnswer) || text.empty()) return;
  out_.emplace(at, std::move(text));
}

// Whole lines (confirmations are not lines) are also silenced by AckOnly. lineCount_ counts only
// the lines that get past those checks.
void SimulatedPci::QueueLine(std::int64_t at, std::string line) {
  if (HasFault(Fault::NoAnswer) || HasFault(Fault::AckOnly)) return;
  ++lineCount_;
  int every = faultParameter_[static_cast<int>(Fault::CorruptByte)];
  // Every Nth line has one randomly chosen character replaced before CRLF is added.
  if (HasFault(Fault::CorruptByte) && every > 0 && lineCount_ % every == 0 && !line.empty()) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto pos = static_cast<std::size_t>(rng_.Below(static_cast<int>(line.size())));
    char old = line[pos];
    // The replacement is drawn again until it differs from the old character.
    char now = old;
    while (now == old) now = kDigits[rng_.Below(16)];
    line[pos] = now;
  }
  Queue(at, std::move(line) + "\r\n");
}

// Index 3 gives now + 40 + 90 = now + 130 ms; DelayedReplies adds its parameter to every reply.
std::int64_t SimulatedPci::ReplyTime(std::int64_t now, int index) const {
  std::int64_t t = now + kReplyDelayMs + kReplyGapMs * index;
  if (HasFault(Fault::DelayedReplies)) t += faultParameter_[static_cast<int>(Fault::DelayedReplies)];
  return t;
}

// The confirmation is the ack character followed by the result ('.', '!', '#', '$' or '%').
// Without an ack only '!' is sent, on its own. Under AckOnly just the ack character goes out, and
// nothing at all when there is none.
void SimulatedPci::Confirm(char ack, char result, std::int64_t now) {
  if (HasFault(Fault::AckOnly)) {
    if (ack) Queue(now + kConfirmDelayMs, std::string(1, ack));
    return;
  }
  if (ack)
    Queue(now + kConfirmDelayMs, std::string{ack, result});
  else if (result == '!')
    Queue(now + kConfirmDelayMs, "!");
}

// Walks from the network back to the local one, each time to the bridge that enters the current
// network, and puts each bridge's address in front. Network 0 gives no bridges; a network that no
// bridge enters ends the walk with the chain found so far.
SimulatedPci::Route SimulatedPci::RouteTo(int network) const {
  Route r;
  r.Network = network;
  int net = network;
  while (net != 0) {
    const SimUnit* bridge = nullptr;
    for (const auto& u : units_)
      if (u.BridgeTo == net) bridge = &u;
    if (!bridge) break;
    r.Bridges.insert(r.Bridges.begin(), bridge->Address);
    net = bridge->Network;
  }
  return r;
}

// The opposite walk: starting at network 0, each address must be a bridge on the current network,
// and the network reached last becomes the route's network. An empty list gives network 0.
bool SimulatedPci::ResolveRoute(const std::vector<int>& bridges, Route& out) const {
  int net = 0;
  for (int address : bridges) {
    const SimUnit* bridge = nullptr;
    for (const auto& u : units_)
      if (u.Network == net && u.Address == address && u.BridgeTo > 0) bridge = &u;
    if (!bridge) return false;
    net = bridge->BridgeTo;
  }
  out.Bridges = bridges;
  out.Network = net;
  return true;
}

// The percentage is scaled to ten-thousandths: a rate of 2.5 gives 250 in 10000. rng_ is drawn
// only when the rate is above 0.
bool SimulatedPci::ErrorDue() { return errorRate_ > 0 && rng_.Below(10000) < static_cast<int>(errorRate_ * 100); }

// Builds the frame the interface would send for a message from the bus: a header chosen by kind
// and mode, the body, a checksum and, in all-monitor mode, a trailer. Returns false when the frame
// is filtered out, and true once it is queued.
bool SimulatedPci::PassUp(std::int64_t at, FrameKind kind, int network, int source, const Bytes& body,
                          bool fromLocalPci, bool corrupt) {
  if (HasFault(Fault::NoAnswer) || HasFault(Fault::AckOnly) || body.empty()) return false;
  const int options = Options1();
  const bool smart = (options & kSmart) != 0;
  const auto p = static_cast<std::uint8_t>(Address());
  const Route route = RouteTo(network);
  const auto n = static_cast<std::uint8_t>(route.Bridges.size());
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };

  // The routed part of a header: first bridge, the interface, the count, the
  // other bridges, then the unit itself.
  auto routed = [&](std::uint8_t header, std::uint8_t second, int unit) {
    // With bridges 20 and 30 and unit 02 this gives header, 20, second, 02, 30, 02.
    Bytes f = {header, b(route.Bridges[0]), second, n};
    for (std::size_t i = 1; i < route.Bridges.size(); ++i) f.push_back(b(route.Bridges[i]));
    f.push_back(b(unit));
    return f;
  };

  Bytes f;
  std::optional<std::uint8_t> trailer;
  if (kind == FrameKind::Sal) {
    const int app = body[0];
    // A SAL is shown in all-monitor mode, when the monitor bit is set, or when either monitor
    // register is FF or equals the application.
    const bool wanted = allMonitor_ || (options & kMonitor) || Register(0x21) == 0xFF || Register(0x22) == 0xFF ||
                        Register(0x21) == app || Register(0x22) == app;
    if (!wanted) return false;
    if (smart || allMonitor_) {
      f = n == 0 ? Bytes{0x05, b(source), b(app), 0x00} : routed(0x05, b(app), source);
    } else {
      // In basic mode, a local message carries source and application, while one from behind a
      // bridge carries only 00 and the application.
      f = n == 0 ? Bytes{0x05, b(source), b(app)} : Bytes{0x00, b(app)};
    }
    Append(f, body.begin() + 1, body.end());
    if (allMonitor_) trailer = 0x35;
  } else if (kind == FrameKind::Reply) {
    // Replies get a header in all-monitor mode, or in smart mode when they come from a unit or,
    // for the interface's own replies, when IDMON is set. Otherwise the body goes up alone.
    if (allMonitor_ || (smart && (!fromLocalPci || (options & kIdmon)))) {
      if (fromLocalPci)
        f = {0x86, p, p, 0x00};
      else
        f = n == 0 ? Bytes{0x86, b(source), p, 0x00} : routed(0x86, p, source);
    }
    Append(f, body.begin(), body.end());
    if (allMonitor_) trailer = 0x9A;
  } else if (kind == FrameKind::Status) {
    // Status replies get a header only for remote networks in smart or all-monitor mode; it names
    // the bridge's far address on that network.
    if ((smart || allMonitor_) && n > 0) {
      int far = 0;
      for (const auto& u : units_)
        if (u.BridgeTo == network) far = u.FarAddress;
      f = routed(0x86, p, far);
    }
    Append(f, body.begin(), body.end());
  } else if (kind == FrameKind::StatusReport) {  // a unit's periodic status report: seen only in all-monitor mode
    if (!allMonitor_) return false;
    // From behind bridges the report comes in the same layout, the first
    // bridge standing as its source: byte 3 is 90 either way, which is how
    // a status report is told from an ordinary message.
    f = {0x05, b(n == 0 ? source : route.Bridges[0]), body[0], 0x90};
    Append(f, body.begin() + 1, body.end());
  }
  if (kind == FrameKind::PointToPoint) {  // one unit to another, seen only in all-monitor mode
    if (!allMonitor_) return false;
    f = {0x06, b(source), b(body[0]), 0x00};
    Append(f, body.begin() + 1, body.end());
    trailer = 0x9A;
  }
  // The checksum covers the header and body; the trailer goes after it.
  f.push_back(ChecksumOf(f));
  if (trailer) f.push_back(*trailer);
  if (corrupt) {
    // A digit changed on the way: the checksum no longer holds and the
    // all-monitor mark says the message is faulty.
    f[1] ^= 0x01;
    if (trailer) f.back() = 0x00;
  }
  QueueLine(at, HexOfBytes(f));
  return true;
}

// Traffic that fell due by nowMs is queued first, so it comes out in this same call. Once the link
// is dropped, nothing comes out until Connect.
std::string SimulatedPci::TakeOutput(std::int64_t nowMs) {
  Seen(nowMs);
  RunTraffic(nowMs);
  std::string result;
  if (dropped_) return result;
  while (!out_.empty() && out_.begin()->first <= nowMs) {
    result += out_.begin()->second;
    out_.erase(out_.begin());
  }
  // The result is cut so the total sent equals the limit. With a limit of 100 after 90 bytes, a
  // 30-byte result returns 10 bytes, and everything still queued is discarded.
  if (HasFault(Fault::DropAfterBytes)) {
    auto limit = static_cast<std::int64_t>(faultParameter_[static_cast<int>(Fault::DropAfterBytes)]);
    if (sentBytes_ + static_cast<std::int64_t>(result.size()) >= limit) {
      result.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, limit - sentBytes_)));
      dropped_ = true;
      out_.clear();
    }
  }
  sentBytes_ += static_cast<std::int64_t>(result.size());
  return result;
}

// The largest int64 means nothing is queued and no traffic is scheduled.
std::int64_t SimulatedPci::NextOutputMs() const {
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  if (!out_.empty()) next = out_.begin()->first;
  if (trafficRate_ > 0 && !HasFault(Fault::NoBusClock)) next = std::min(next, nextTrafficUs_ / 1000);
  return next;
}

// Clears the queued output, the partial line and the drop state; registers, modes and levels stay
// as they are.
void SimulatedPci::Connect() {
  out_.clear();
  line_.clear();
  lineOverflow_ = false;
  dropped_ = false;
  sentBytes_ = 0;
}

// --- Input --------------------------------------------------------------------

void SimulatedPci::Receive(std::string_view bytes, std::int64_t nowMs) {
  Seen(nowMs);
  RunTraffic(nowMs);  // whatever the bus did before these bytes came first
  // A dropped link or NoAnswer discards the incoming bytes, but the bus has already run up to this
  // time.
  if (dropped_ || HasFault(Fault::NoAnswer)) return;
  for (char c : bytes) Char(c, nowMs);
}

// Clears locations 30 and 40, any open location and all-monitor mode, and forgets the last
// point-to-point target, so bare commands go to the interface again.
void SimulatedPci::ResetToBasic() {
  pci().Eeprom[0x30] = 0;
  pci().Eeprom[0x40] = 0;
  pci().Unlocked = -1;
  allMonitor_ = false;
  lastBridges_.clear();
  lastUnit_ = -1;
}

void SimulatedPci::Char(char c, std::int64_t now) {
  const bool ackOnly = HasFault(Fault::AckOnly);
  if (c == '~') {  // a reset, whatever came before it on the line
    ResetToBasic();
    line_.clear();
    lineOverflow_ = false;
    if (!ackOnly) Queue(now, "~");
    return;
  }
  if (c == '|') {  // smart mode; never echoed, even from basic mode
    // Sets the smart and connect bits and discards any partial line.
    pci().Eeprom[0x30] |= kSmart | kConnect;
    line_.clear();
    lineOverflow_ = false;
    return;
  }
  // Basic mode echoes every character, carriage return included, before it is acted on.
  if (!SmartMode() && !allMonitor_ && !ackOnly) Queue(now, std::string(1, c));  // basic mode echoes
  if (c == '\r') {
    std::string line;
    line.swap(line_);
    // lastChar_ keeps being updated while the line overflows, so the ack of an overlong line is
    // its real last character.
    if (lineOverflow_) {
      lineOverflow_ = false;
      Confirm(IsAck(lastChar_) ? lastChar_ : 0, '!', now);
      return;
    }
    Line(line, now);
    return;
  }
  // A line feed is ignored, so CR and CRLF both end a line.
  if (c == '\n') return;
  lastChar_ = c;
  if (line_.size() >= kMaxLine)
    lineOverflow_ = true;
  else
    line_ += c;
}

void SimulatedPci::Line(const std::string& line, std::int64_t now) {
  std::string_view s = line;
  char ack = 0;
  // Strips the ack letter that ends the line; a line holding only an ack letter gets no answer.
  if (!s.empty() && IsAck(s.back())) {
    ack = s.back();
    s.remove_suffix(1);
  }
  if (s.empty()) return;
  const char prefix = s[0];
  // '\' sends in full form, '@' addresses the interface itself, and anything else is bare hex.
  std::string_view hex = (prefix == '\\' || prefix == '@') ? s.substr(1) : s;
  Bytes b;
  if (!BytesOfHex(hex, b) || b.empty()) {
    Confirm(ack, '!', now);
    return;
  }
  // In checksum mode the checksum over all the bytes, including the last, must be 0; the last byte
  // is then removed.
  if (Options1() & kChecksum) {
    if (b.size() < 2 || ChecksumOf(b) != 0) {
      Confirm(ack, '!', now);
      return;
    }
    b.pop_back();
  }

  // NoBusClock answers '%', CorruptedTransmission '$', and random errors take '$', '#' and '%' in
  // turn.
  auto busFault = [&]() {
    if (HasFault(Fault::NoBusClock)) return Confirm(ack, '%', now), true;
    if (HasFault(Fault::CorruptedTransmission)) return Confirm(ack, '$', now), true;
    if (ErrorDue()) {
      static constexpr char kFailures[] = {'$', '#', '%'};
      Confirm(ack, kFailures[errorTurn_++ % 3], now);
      return true;
    }
    return false;
  };
  // Answers '#' when the route or the unit is not found; otherwise '.' first and then the unit's
  // replies, with local false so keys are checked.
  auto calToUnit = [&](const std::vector<int>& bridges, int address, const Bytes& data) {
    if (busFault()) return;
    Route route;
    SimUnit* unit = ResolveRoute(bridges, route) ? FindOnNetwork(route.Network, address) : nullptr;
    if (!unit) return Confirm(ack, '#', now);
    Confirm(ack, '.', now);
    Cal(*unit, route.Network, address, false, data, now);
  };

  // '@' always goes to the interface itself as a local command, where no key is checked.
  if (prefix == '@') {
    Confirm(ack, '.', now);
    Cal(pci(), 0, Address(), true, b, now);
    return;
  }
  if (prefix != '\\') {  // a bare command goes where the last point-to-point one went
    // With no remembered target a bare command goes to the interface.
    if (lastUnit_ < 0) {
      Confirm(ack, '.', now);
      Cal(pci(), 0, Address(), true, b, now);
    } else {
      calToUnit(lastBridges_, lastUnit_, b);
    }
    return;
  }

  // Sent form: header, first byte, route byte (9 per bridge), bridges 2..n,
  // then the application or unit, then the data.
  if (b.size() < 3) return Confirm(ack, '!', now);
  // The route byte counts bridges in nines: 00 means none, 09 one and 12 two. With 06 20 09 02 ...
  // the bridges are [20], the target is 02 and the data starts at the fifth byte. Without bridges
  // the target is the second byte and the third is not used.
  const std::size_t n = b[2] / 9;
  if (b.size() < n + 3) return Confirm(ack, '!', now);
  std::vector<int> bridges;
  int target = b[1];
  std::size_t dataStart = 3;
  if (n > 0) {
    bridges.push_back(b[1]);
    for (std::size_t i = 3; i < n + 2; ++i) bridges.push_back(b[i]);
    target = b[n + 2];
    dataStart = n + 3;
  }
  Bytes data(b.begin() + static_cast<long>(dataStart), b.end());
  // Kind 6 is point-to-point to a unit, 5 and 3 go to an application, and any other kind gets '!'.
  const int kindBits = b[0] & 7;

  // A command to the interface's own address with no bridges is handled locally and clears the
  // remembered target.
  if (kindBits == 6) {
    if (bridges.empty() && target == Address()) {
      lastBridges_.clear();
      lastUnit_ = -1;
      Confirm(ack, '.', now);
      Cal(pci(), 0, Address(), true, data, now);
      return;
    }
    // Remembered even if the unit turns out not to exist, so later bare commands go to the same
    // place.
    lastBridges_ = bridges;
    lastUnit_ = target;
    calToUnit(bridges, target, data);
    return;
  }
  if (kindBits == 5 || kindBits == 3) {
    if (busFault()) return;
    Route route;
    if (!ResolveRoute(bridges, route)) return Confirm(ack, '#', now);
    Confirm(ack, '.', now);
    Sal(route, target, data, now);
    return;
  }
  Confirm(ack, '!', now);
}

// --- The network ------------------------------------------------------------------

SimUnit* SimulatedPci::FindOnNetwork(int network, int address) {
  // An exact network and address match comes first; the second loop finds a bridge by its far
  // address on the network it leads to.
  for (auto& u : units_)
    if (u.Network == network && u.Address == address) return &u;
  // A bridge is also a unit of the network behind it.
  for (auto& u : units_)
    if (u.BridgeTo == network && u.FarAddress == address) return &u;
  return nullptr;
}

const SimUnit* SimulatedPci::FindUnit(int network, int address) const {
  // The const_cast only shares the lookup; nothing is changed through it.
  return const_cast<SimulatedPci*>(this)->FindOnNetwork(network, address);
}

SimUnit* SimulatedPci::FindUnit(int network, int address) { return FindOnNetwork(network, address); }

// -1 for an unknown network, application or group, and for groups no unit serves.
int SimulatedPci::GroupLevel(int application, int group, int network) const {
  auto net = levels_.find(network);
  if (net == levels_.end()) return -1;
  auto app = net->second.find(application);
  if (app == net->second.end() || group < 0 || group > 255) return -1;
  return app->second[static_cast<std::size_t>(group)];
}

// Only applications with a level table change. 01 sets a group to 0, 79 sets it to 255, and the
// ramps (c & 87 equal to 02) take p[1] at once; p[0] is the group.
void SimulatedPci::ApplyLighting(int network, int app, const Bytes& commands) {
  auto net = levels_.find(network);
  if (net == levels_.end()) return;
  auto it = net->second.find(app);
  if (it == net->second.end()) return;
  auto& levels = it->second;
  WalkCommands(commands, 0, app, [&](std::uint8_t c, const Bytes& p) {
    if (p.empty()) return;
    int& level = levels[p[0]];
    if (level < 0) return;  // no unit serves that group
    if (c == 0x01)
      level = 0;
    else if (c == 0x79)
      level = 255;
    else if ((c & 0x87) == 0x02 && p.size() >= 2)
      level = p[1];  // ramps reach their target at once
  });
}

std::vector<std::uint8_t> SimulatedPci::StatusStates(int network, int app) const {
  std::vector<std::uint8_t> states(256, 0);
  // Application FF reports units per address: 0 for none, 1 for one and 3 for two or more, a
  // bridge counting on its far network too.
  if (app == 0xFF) {
    std::array<int, 256> count{};
    for (const auto& u : units_) {
      if (u.Network == network) ++count[static_cast<std::size_t>(u.Address)];
      if (u.BridgeTo == network) ++count[static_cast<std::size_t>(u.FarAddress)];
    }
    for (int a = 0; a < 256; ++a) {
      int c = count[static_cast<std::size_t>(a)];
      states[static_cast<std::size_t>(a)] = c == 0 ? 0 : c == 1 ? 1 : 3;
    }
    return states;
  }
  // Other applications report 0 for unserved groups, 2 for level 0 and 1 for any other level, with
  // 3 for groups marked as errors.
  for (int g = 0; g < 256; ++g) {
    int level = GroupLevel(app, g, network);
    states[static_cast<std::size_t>(g)] = level < 0 ? 0 : level > 0 ? 1 : 2;
    if (groupErrors_.count({network, app, g})) states[static_cast<std::size_t>(g)] = 3;
  }
  return states;
}

void SimulatedPci::Mmi(int network, int app, int blockStart, bool level, std::int64_t now, int& replyIndex) {
  const bool remote = network != 0;
  // Location 42 bit 08 selects the extended status header.
  const bool extended = (Register(0x42) & 0x08) != 0;  // EXSTAT
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  if (level) {
    // One block of 32 groups, eight groups (two bytes each) per reply.
    const int end = std::min(blockStart + 32, 256);
    for (int start = blockStart; start < end; start += 8) {
      const int count = std::min(8, end - start);
      // Eight groups give a first byte of E3 + 16 = F3; remote networks set 40 in the second byte.
      Bytes r = {b(0xE3 + 2 * count), b(0x07 | (remote ? 0x40 : 0)), b(app), b(start)};
      for (int g = start; g < start + count; ++g) {
        int v = GroupLevel(app, g, network);
        // A bad level gives FF FF, and an unserved group 00 00.
        if (badLevels_.count({network, app, g})) {
          r.insert(r.end(), {0xFF, 0xFF});  // no valid pair of bit codes
        } else if (v < 0) {
          r.insert(r.end(), {0x00, 0x00});
        } else {
          // The low nibble comes first.
          r.push_back(EncodeLevelNibble(v & 0xF));
          r.push_back(EncodeLevelNibble(v >> 4));
        }
      }
      // replyIndex belongs to the caller, so several scans in one line queue one after another
      // instead of on top of each other.
      if (!MmiReplyDropped(start)) PassUp(ReplyTime(now, replyIndex++), FrameKind::Status, network, 0, r);
    }
    return;
  }
  // Installation or application status: four 2-bit states a byte, 64
  // addresses a reply, up to the end of the range.
  const auto states = StatusStates(network, app);
  // Runs from blockStart rounded down to a multiple of 4 up to address 255, 64 addresses a reply:
  // a start of 0 gives four 16-byte replies, and a start of F0 a single 4-byte one.
  for (int start = blockStart & ~3; start < 256; start += 64) {
    const int bytes = std::min(64, 256 - start) / 4;
    // Sixteen bytes give F3 with the extended header and D2 without.
    Bytes r = extended ? Bytes{b(0xE3 + bytes), b(remote ? 0x40 : 0x00), b(app), b(start)}
                       : Bytes{b(0xC2 + bytes), b(app), b(start)};
    for (int i = 0; i < bytes; ++i) {
      std::size_t a = static_cast<std::size_t>(start + 4 * i);
      // Address a sits in bits 0 and 1, a + 1 in bits 2 and 3, and so on.
      r.push_back(b(states[a] | states[a + 1] << 2 | states[a + 2] << 4 | states[a + 3] << 6));
    }
    if (!MmiReplyDropped(start)) PassUp(ReplyTime(now, replyIndex++), FrameKind::Status, network, 0, r);
  }
}

void SimulatedPci::Sal(const Route& route, int app, const Bytes& commands, std::int64_t now) {
  if (app == 0xFF) {
    int replyIndex = 0;
    WalkCommands(commands, 0, app, [&](std::uint8_t c, const Bytes& p) {
      // 7A, or FA, with two parameters scans states (application, start); 73 07 scans levels. Any
      // other network control command does nothing.
      if ((c == 0x7A || c == 0xFA) && p.size() == 2) Mmi(route.Network, p[0], p[1], false, now, replyIndex);
      if (c == 0x73 && p.size() == 3 && p[0] == 0x07) Mmi(route.Network, p[1], p[2], true, now, replyIndex);
    });
    return;
  }
  // For a lighting application nothing is sent up; only the level table changes.
  if (IsLightingApplication(app)) ApplyLighting(route.Network, app, commands);
}

void SimulatedPci::Cal(SimUnit& unit, int network, int address, bool local, const Bytes& data, std::int64_t now) {
  int replyIndex = 0;
  // Replies are numbered from 0 in each call, so the first comes 40 ms after the request and each
  // further one 30 ms later.
  auto reply = [&](Bytes r) { PassUp(ReplyTime(now, replyIndex++), FrameKind::Reply, network, address, r, local); };
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };

  WalkCommands(data, 0, -1, [&](std::uint8_t op, const Bytes& p) {
    if (op == 0x21 && p.size() == 1) {  // identify
      // A unit with a weak link misses one type request in N.
      if (p[0] == 0x01 && unit.MissIdentify > 0 && ++unit.IdentifyRequests % unit.MissIdentify == 0) return;
      const Bytes value = IdentifyValue(unit, network, p[0], now);
      if (value.empty()) return;  // attributes this unit does not have: no reply
      // An eight-byte type gives 89, the attribute, then the value.
      Bytes r = {b(0x80 + 1 + static_cast<int>(value.size())), p[0]};
      r.insert(r.end(), value.begin(), value.end());
      reply(r);
    } else if ((op == 0x1A || op == 0x2A) && p.size() == 2) {  // recall parameters (EEPROM) or RAM
      // Counts outside 1 to 29 get no reply; addresses wrap, so FE with count 4 reads FE, FF, 00,
      // 01.
      const int count = p[1];
      if (count < 1 || count > 29) return;
      // RAM reads bring the drift up to date first.
      if (op == 0x2A) DriftRam(now);
      const std::uint8_t* memory = op == 0x1A ? unit.Eeprom : unit.Ram;
      Bytes r = {b(0x80 + count + 1), p[0]};
      for (int i = 0; i < count; ++i) r.push_back(memory[(p[0] + i) & 0xFF]);
      reply(r);
    } else if (op == 0x11 && p.size() == 1) {  // open one location for the next write
      // The reply carries the key, which is 00 except for the interface registers KeyFor covers.
      unit.Unlocked = p[0];
      reply({0x82, p[0], KeyFor(unit, p[0])});
    } else if (op >= 0xA0 && op <= 0xBF && p.size() >= 3) {  // write: location, key, values
      const int first = p[0];
      const std::uint8_t key = p[1];
      const std::size_t values = p.size() - 2;
      bool ok = true;
      // Remote writes to a keyed location need the matching key, and local ones skip the check.
      if (!local && KeyFor(unit, first) != 0 && key != KeyFor(unit, first)) ok = false;
      // Opening the first location unlocks every protected location in the write: a write at F3 of
      // four values needs F3 opened.
      for (std::size_t i = 0; i < values && first + static_cast<int>(i) <= 0xFF; ++i)
        if (IsProtected(first + static_cast<int>(i)) && unit.Unlocked != first) ok = false;
      // The open lasts for one write, whether or not it succeeds.
      unit.Unlocked = -1;
      if (ok) {
        for (std::size_t i = 0; i < values && first + static_cast<int>(i) <= 0xFF; ++i) {
          const int location = first + static_cast<int>(i);
          const std::uint8_t v = p[2 + i];
          unit.Eeprom[location] = v;
          // The address changes only when the unit is reached on its own network, not through a
          // bridge's far address.
          if (location == 0x20 && unit.Network == network) unit.Address = v;
          // Any other value at location 40 turns all-monitor mode off; bits are ORed into location
          // 30 only when it turns on.
          if (location == 0x40 && unit.IsLocalPci) {
            allMonitor_ = v == kAllMonitorValue;
            if (allMonitor_) unit.Eeprom[0x30] |= kAllMonitorBits;
          }
        }
      }
      // The reply status is 00 for a write that was done and 01 for one that was refused.
      reply({0x32, b(first), b(ok ? 0x00 : 0x01)});
    }
  });
}

// What a unit answers to "21 aa". Every unit knows its identity, its groups
// and their levels, its temperature and supply; a clock unit its time. The
// DALI, LCD module, radio and per-channel attributes are not known here.
Bytes SimulatedPci::IdentifyValue(const SimUnit& unit, int network, int attribute, std::int64_t now) const {
  // An empty value means no reply.
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  std::vector<std::pair<int, int>> groups;  // application, group
  for (const auto& [app, gs] : unit.Groups)
    for (int g : gs) groups.emplace_back(app, g);
  // Levels of up to max groups; unserved groups show 0, and there is always at least one byte.
  auto levels = [&](std::size_t max) {
    Bytes v;
    for (const auto& [app, g] : groups)
      if (v.size() < max) v.push_back(b(std::max(0, GroupLevel(app, g, network))));
    if (v.empty()) v.push_back(0);
    return v;
  };
  switch (attribute) {
    case 0x00: return Padded(unit.Manufacturer, 8);
    // Read from the EEPROM, so a written type shows here.
    case 0x01: return Bytes(unit.Eeprom + 0xF7, unit.Eeprom + 0xFF);
    case 0x02: return Padded(unit.Firmware, 8);
    case 0x03: {  // summary: groups served, applications, the first one, 00
      // The first application is the lowest one, or FF when the unit serves none.
      const int first = unit.Groups.empty() ? 0xFF : unit.Groups.begin()->first;
      return {b(static_cast<int>(groups.size())), b(static_cast<int>(unit.Groups.size())), b(first), 0x00};
    }
    case 0x04: {  // extended diagnostic summary: the serial number in bytes 6 to 9
      Bytes value(12, 0);
      for (int i = 0; i < 4; ++i) value[static_cast<std::size_t>(5 + i)] = unit.Eeprom[0xF3 + i];
      return value;
    }
    case 0x05:  // network terminal levels, terminal levels, group values
    case 0x06:
    case 0x08:
    case 0x09: return levels(8);
    case 0x07: return Padded(unit.Voltage, 5);
    case 0x0A: {  // group addresses
      Bytes v;
      for (const auto& [app, g] : groups)
        if (v.size() < 16) v.push_back(b(g));
      if (v.empty()) v.push_back(0xFF);
      return v;
    }
    case 0x0B:  // logic assignment, delays, minimum levels: none set
    case 0x0C:
    // One byte per group, between 1 and 8 bytes.
    case 0x0D: return Bytes(std::min<std::size_t>(std::max<std::size_t>(groups.size(), 1), 8), 0x00);
    case 0x0E: return Bytes(std::min<std::size_t>(std::max<std::size_t>(groups.size(), 1), 8), 0xFF);
    case 0x10: return {b(static_cast<int>(groups.size())), 0x00, 0x00};  // output unit summary
    case 0x20: return {0xFF};                                            // no secondary group address
    case 0x22: {                                                         // date and time, clock units only
      // Only units serving application DF answer; the others send no reply.
      if (!unit.Groups.count(0xDF)) return {};
      // The hours wrap at 24.
      const std::int64_t seconds = kBaseClockSeconds + now / 1000;
      return {b(static_cast<int>(seconds / 3600 % 24)),
              b(static_cast<int>(seconds / 60 % 60)),
              b(static_cast<int>(seconds % 60)),
              0x07,
              0xEA,
              12,
              11};
    }
    // 24 + Serial % 8 gives 24 to 31.
    case 0x50: return {b(24 + static_cast<int>(unit.Serial % 8))};  // degrees Celsius
    case 0x51: {                                                    // supply in tenths of a volt
      int tenths = 0;
      // The digits are read as tenths: "35.9V" gives 359, sent as 01 67.
      for (char c : unit.Voltage)
        if (c >= '0' && c <= '9') tenths = tenths * 10 + (c - '0');
      return {b(tenths >> 8), b(tenths)};
    }
    // Serial bits 8 to 15 and 0 to 7, then two fixed bytes.
    case 0xFC: return {b(static_cast<int>(unit.Serial >> 8)), b(static_cast<int>(unit.Serial)), 0x5A, 0xA5};
    case 0xFD: return {0x01, b(static_cast<int>(groups.size())), 0x00, 0x00};  // features and ratings
    default: return {};
  }
}

void SimulatedPci::UnitSends(int network, int address, int application, std::string_view commandsHex,
                             std::int64_t nowMs) {
  Seen(nowMs);
  RunTraffic(nowMs);
  Bytes commands;
  // Bad hex, or no bus clock, drops the message before anything changes.
  if (!BytesOfHex(commandsHex, commands) || HasFault(Fault::NoBusClock)) return;
  if (IsLightingApplication(application)) ApplyLighting(network, application, commands);
  Bytes body = {static_cast<std::uint8_t>(application)};
  body.insert(body.end(), commands.begin(), commands.end());
  PassUp(nowMs, FrameKind::Sal, network, address, body);
}

// --- Background traffic ---------------------------------------------------------

void SimulatedPci::SetTrafficRate(double perSecond) {
  // A rate of 0 or less turns traffic off.
  trafficRate_ = perSecond > 0 ? perSecond : 0;
  // The first message comes one mean interval after the last time seen: 100000 µs at 10 per
  // second.
  nextTrafficUs_ = lastMs_ * 1000 + (trafficRate_ > 0 ? static_cast<std::int64_t>(1e6 / trafficRate_) : 0);
}

void SimulatedPci::RunTraffic(std::int64_t now) {
  if (trafficRate_ <= 0) return;
  const std::int64_t nowUs = now * 1000;
  // A clock that jumps far ahead (nobody asked for a while) does not bring a
  // flood of stale messages: at most the last second of them.
  if (nextTrafficUs_ < nowUs - 1'000'000) nextTrafficUs_ = nowUs - 1'000'000;
  // Each gap is the mean scaled by (50 + Below(101)) / 100: at 10 per second a draw of 20 gives 70
  // ms. The gap is at least 1 µs.
  const double meanUs = 1e6 / trafficRate_;
  std::vector<TrafficSource> sources;
  while (nextTrafficUs_ <= nowUs) {
    const std::int64_t at = nextTrafficUs_ / 1000;
    nextTrafficUs_ += std::max<std::int64_t>(1, static_cast<std::int64_t>(meanUs * (50 + rng_.Below(101)) / 100));
    // Without a bus clock the schedule still advances but nothing is sent.
    if (HasFault(Fault::NoBusClock)) continue;
    // Sources are gathered once per call, every unit except the local interface.
    if (sources.empty())
      for (const auto& u : units_)
        if (!u.IsLocalPci) sources.push_back({u.Network, u.Address, &u.Groups});
    auto m = traffic_.Next(rng_, sources, kBaseClockSeconds + at / 1000, allMonitor_);
    // When Next gives nothing, this call stops; the slot it used is already consumed.
    if (!m) return;
    // The body is the application, 00, and the states of addresses 0 to 63, four to a byte.
    if (m->StatusReport) {
      const auto states = StatusStates(m->Network, m->Application);
      Bytes body = {static_cast<std::uint8_t>(m->Application), 0x00};
      for (std::size_t a = 0; a < 64; a += 4)
        body.push_back(
            static_cast<std::uint8_t>(states[a] | states[a + 1] << 2 | states[a + 2] << 4 | states[a + 3] << 6));
      // trafficSent_ counts only frames that were queued in all-monitor mode.
      if (PassUp(at, FrameKind::StatusReport, m->Network, m->Source, body, false, ErrorDue()) && allMonitor_)
        ++trafficSent_;
      continue;
    }
    // In all-monitor mode units' requests to one another show too: one
    // message in eight asks a unit of the same network for its type.
    if (allMonitor_ && rng_.Below(8) == 0) {
      std::vector<const TrafficSource*> others;
      for (const auto& src : sources)
        if (src.Network == m->Network && src.Address != m->Source) others.push_back(&src);
      const TrafficSource* other =
          others.empty() ? nullptr : others[static_cast<std::size_t>(rng_.Below(static_cast<int>(others.size())))];
      if (other) {
        // The request is the target's address followed by 21 01, an identify of its type.
        const Bytes request = {static_cast<std::uint8_t>(other->Address), 0x21, 0x01};
        if (PassUp(at, FrameKind::PointToPoint, m->Network, m->Source, request, false, ErrorDue()) && allMonitor_)
          ++trafficSent_;
        continue;
      }
    }
    // Levels change even when the monitor filter keeps the message from being passed up.
    if (IsLightingApplication(m->Application)) ApplyLighting(m->Network, m->Application, m->Commands);
    Bytes body = {static_cast<std::uint8_t>(m->Application)};
    body.insert(body.end(), m->Commands.begin(), m->Commands.end());
    if (PassUp(at, FrameKind::Sal, m->Network, m->Source, body, false, ErrorDue()) && allMonitor_) ++trafficSent_;
  }
}

}  // namespace zelvo::sim
