/*
 * Turns the INI description of a simulated installation into a NetworkConfig, throwing ConfigError
 * with the file and line at the first problem. ParseNetworkIni reads one line at a time and
 * remembers the current section, the unit being filled in and the keys already seen in that
 * section. Small parsers check hex bytes, decimal numbers, serial numbers and group lists, and
 * lambdas wrap them so that a bad value names its section and key. Once every line is read,
 * whole-file checks test the bridges, fill in unit defaults and make sure every network hangs off
 * network 0. LoadNetworkFile and DefaultNetwork pass a file's text, or the built-in text, through
 * the same parser.
 */
#include "sim/Config.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace zelvo::sim {

namespace {

// The built-in network is kept as INI text, so it goes through exactly the checks a file does. Its
// unit at address 20 bridges to network 1, where two more units sit, and it has one [levels]
// section per network.
constexpr std::string_view kDefaultIni = R"(; The built-in network of zelvo-pci-sim. Byte values (addresses,
; applications, groups, levels, registers) are hex, as on the bus;
; networks, seeds and rates are decimal.

[network]
seed = 1
traffic = 0

[pci]
address = 01
version = 4.00
manufacturer = ZELVO
type = HOST_IF
project = DEMO
part = PCI5500
serial = 162-63
voltage = 36.0V
options1 = 00
options2 = 01
options3 = 00
monitor1 = FF
monitor2 = FF

[unit]
address = 02
type = RELAY8
firmware = 2.10
voltage = 35.9V
serial = 1201-1
groups = 38:01-08

[unit]
address = 03
type = DIMMER4
firmware = 3.02
voltage = 35.7V
serial = 1301-2
groups = 38:09-0C

[unit]
address = 04
type = DIMMER4
firmware = 3.02
voltage = 35.6V
serial = 1301-3
groups = 38:0D-10

[unit]
address = 05
type = KEY5
firmware = 1.40
voltage = 36.1V
serial = 1401-4
groups = 38:01-05

[unit]
address = 06
type = PIRSENS
firmware = 1.05
voltage = 35.8V
serial = 1501-5
groups = 38:11

[unit]
address = 07
type = HVACCTL
firmware = 2.00
voltage = 35.9V
serial = 1601-6
groups = AC:01-02 19:01

[unit]
address = 08
type = SECPANEL
firmware = 4.12
voltage = 35.5V
serial = 1701-7
groups = D0:01 D5:01

[unit]
address = 09
type = CLOCKMST
firmware = 1.00
voltage = 36.0V
serial = 1801-8
groups = DF:01 E0:01

[unit]
address = 0A
type = AUDIOAMP
firmware = 2.31
voltage = 35.4V
serial = 1901-9
groups = CD:48-4F

[unit]
address = 0B
type = MEDIAGW
firmware = 1.22
voltage = 35.9V
serial = 2001-10
groups = C0:01-02 AD:01

[unit]
address = 0C
type = ENERGYMT
firmware = 1.01
voltage = 36.2V
serial = 2101-11
groups = E4:01 CE:01

[unit]
address = 0D
type = TOUCHSCR
firmware = 5.00
voltage = 35.3V
serial = 2201-12
groups = CA:01-04 CB:01-04 C9:01 39:01-04

[unit]
address = 0E
type = INT_VRX
firmware = 1.10
voltage = 35.8V
serial = 2301-13
groups = 39:05-0C

[unit]
address = 0F
type = HOST_NB
firmware = 4.00
voltage = 36.0V
serial = 2401-14

[unit]
address = 20
type = BRIDGE
firmware = 2.00
voltage = 35.9V
serial = 2501-15
bridge_to = 1
far_address = 01

[unit]
network = 1
address = 02
type = RELAY8
firmware = 2.10
voltage = 35.0V
serial = 2601-16
groups = 38:01-04

[unit]
network = 1
address = 03
type = KEY5
firmware = 1.40
voltage = 35.2V
serial = 2701-17
groups = 38:01-02

[levels]
network = 0
38 = 01:FF 02:FF 03:00 04:80 09:FF 0A:40 0D:C0 11:00
39 = 01:FF 05:80 06:00

[levels]
network = 1
38 = 01:FF 02:00
)";

// Fail prefixes "file:line: " to the message. The parse loop advances line, and the whole-file
// checks set it to a unit's Line, so their messages point at that unit's [unit] header. file is a
// reference, so a Reader must not outlive the name it was built from.
struct Reader {
  const std::string& file;
  int line = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw ConfigError(file + ":" + std::to_string(line) + ": " + what);
  }
  [[noreturn]] void BadValue(std::string_view section, std::string_view key, const std::string& what) const {
    Fail("key '" + std::string(key) + "' in [" + std::string(section) + "]: " + what);
  }
};

// The cast to unsigned char keeps isspace defined for bytes above 127.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole string must be hex digits, with no sign or 0x prefix, at most eight of them so the
// value fits an unsigned, and no more than maxValue: "0A" gives 10, "1FF" fails against 255, and
// "0x10" fails because from_chars stops at the 'x'.
bool ParseHex(std::string_view s, int maxValue, int& out) {
  if (s.empty() || s.size() > 8) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  if (ec != std::errc() || end != s.data() + s.size() || value > static_cast<unsigned>(maxValue)) return false;
  out = static_cast<int>(value);
  return true;
}

// The whole string must be decimal digits in 0..maxValue. "-1" parses but is rejected as negative,
// "+5" does not parse, and a value too big for long long fails with an error code.
bool ParseDecimal(std::string_view s, long long maxValue, long long& out) {
  if (s.empty()) return false;
  long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0 || value > maxValue) return false;
  out = value;
  return true;
}

// "162-63" (the form the tool shows) or eight hex digits.
bool ParseSerial(std::string_view s, std::uint32_t& out) {
  // In the dash form the number before the dash is limited to 20 bits and the one after it to 12,
  // and they are combined as hi << 12 | lo: "162-63" gives 162 × 4096 + 63 = 0x000A203F, the
  // PciConfig default.
  auto dash = s.find('-');
  if (dash != std::string_view::npos) {
    long long hi = 0, lo = 0;
    if (!ParseDecimal(s.substr(0, dash), 0xFFFFF, hi) || !ParseDecimal(s.substr(dash + 1), 0xFFF, lo)) return false;
    out = static_cast<std::uint32_t>((hi << 12) | lo);
    return true;
  }
  // Without a dash the serial number must be exactly eight hex digits.
  if (s.size() != 8) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

// Words are split on spaces, tabs and ';', and empty pieces are dropped, so a ';' inside a value
// only separates words and the text after it is still parsed. Commas are not separators here;
// ParseGroups splits on them itself.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ';')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != ';') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// "38:01-08,0A 39:10" -> application -> groups.
bool ParseGroups(std::string_view s, std::map<int, std::vector<int>>& out, std::string& why) {
  // Each word is application:list. Groups are appended to out[app], so repeating an application or
  // a group keeps every copy.
  for (auto word : Words(s)) {
    auto colon = word.find(':');
    int app = 0;
    if (colon == std::string_view::npos || !ParseHex(word.substr(0, colon), 255, app)) {
      why = "expected application:groups, got '" + std::string(word) + "'";
      return false;
    }
    std::string_view list = word.substr(colon + 1);
    // The map entry is created even for "38:", which leaves application 38 with no groups.
    auto& groups = out[app];
    while (!list.empty()) {
      auto comma = list.find(',');
      std::string_view item = list.substr(0, comma);
      // After the last comma the rest is empty and the loop ends, so a trailing comma is accepted,
      // while an empty item such as the one in ",01" fails ParseHex.
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      auto dash = item.find('-');
      int first = 0, last = 0;
      // A single group sets last to first through the comma expression, so it reads as the range
      // first..first.
      bool ok = dash == std::string_view::npos
                    ? ParseHex(item, 255, first) && (last = first, true)
                    : ParseHex(item.substr(0, dash), 255, first) && ParseHex(item.substr(dash + 1), 255, last);
      if (!ok || last < first) {
        why = "expected a group or a range of hex groups, got '" + std::string(item) + "'";
        return false;
      }
      // "09-0C" expands to 09, 0A, 0B and 0C; a reversed range such as "0C-09" was rejected just
      // above.
      for (int g = first; g <= last; ++g) groups.push_back(g);
    }
  }
  return true;
}

// The six-bit packed names hold the characters "!" to "`" only.
bool Packable(std::string_view s) {
  // Lower-case letters (97 and up) fail this check, and the empty string passes it.
  if (s.size() > 8) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 96 || c == '?') return false;
  return true;
}

}  // namespace

NetworkConfig ParseNetworkIni(std::string_view text, const std::string& fileName) {
  NetworkConfig config;
  config.Source = fileName;
  Reader r{fileName};
  std::string section;
  // unit points into config.Units. New units are added only at a [unit] header, which sets the
  // pointer again at once, so a reallocation never leaves it dangling while it is in use.
  UnitConfig* unit = nullptr;
  // seenKeys is cleared at every header, so one key may appear once in each section and in each
  // [unit].
  std::set<std::string> seenKeys;
  // levelNetwork goes back to 0 at every [levels] or [mmi] header; a network key applies to the
  // keys that follow it in that section.
  int levelNetwork = 0;
  // At most one [network] and one [pci] section are allowed. A missing one leaves the struct
  // defaults in place.
  bool sawNetwork = false, sawPci = false;

  // Text values are capped at max characters and limited to printable ASCII, 32 to 126.
  auto text8 = [&](std::string_view key, std::string_view value, std::size_t max) {
    if (value.size() > max) r.BadValue(section, key, "at most " + std::to_string(max) + " characters");
    for (char c : value)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
        r.BadValue(section, key, "printable characters only");
    return std::string(value);
  };
  auto hexByte = [&](std::string_view key, std::string_view value) {
    int v = 0;
    if (!ParseHex(value, 255, v)) r.BadValue(section, key, "expected a hex byte, got '" + std::string(value) + "'");
    return v;
  };
  // Network numbers are decimal, 0 to 255.
  auto network = [&](std::string_view key, std::string_view value) {
    long long v = 0;
    if (!ParseDecimal(value, 255, v))
      r.BadValue(section, key, "expected a network number 0 to 255, got '" + std::string(value) + "'");
    return static_cast<int>(v);
  };
  auto serial = [&](std::string_view key, std::string_view value) {
    std::uint32_t v = 0;
    if (!ParseSerial(value, v))
      r.BadValue(section, key,
                 "expected N-M (N < 1048576, M < 4096) or 8 hex digits, got '" + std::string(value) + "'");
    return v;
  };

  std::size_t pos = 0;
  // The condition is <= so that a last line with no newline is still read; setting pos to size + 1
  // ends the loop. Text that ends in '\n' yields one more empty line, which is skipped.
  while (pos <= text.size()) {
    auto eol = text.find('\n', pos);
    std::string_view raw = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    ++r.line;
    std::string_view line = Trimmed(raw);
    // Comments are recognised only at the start of a trimmed line; a ';' later on is not stripped.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // A lone "[" fails here because its last character is '['; "[]" gets through and fails as
      // the unknown section "".
      if (line.back() != ']') r.Fail("section header without ']'");
      section = std::string(Trimmed(line.substr(1, line.size() - 2)));
      seenKeys.clear();
      unit = nullptr;
      // A [unit] header adds the unit at once, so an empty [unit] section still becomes a unit at
      // address 0 with the defaults filled in below.
      if (section == "unit") {
        config.Units.emplace_back();
        unit = &config.Units.back();
        unit->Line = r.line;
      } else if (section == "network") {
        if (sawNetwork) r.Fail("a second [network] section");
        sawNetwork = true;
      } else if (section == "pci") {
        if (sawPci) r.Fail("a second [pci] section");
        sawPci = true;
      } else if (section == "levels" || section == "mmi") {
        levelNetwork = 0;
      } else {
        r.Fail("unknown section [" + section + "] (expected network, pci, unit, levels or mmi)");
      }
      continue;
    }
    auto eq = line.find('=');
    // A line such as "= x" yields the empty key, which then fails as an unknown key in its
    // section.
    if (eq == std::string_view::npos) r.Fail("expected key = value, got '" + std::string(line) + "'");
    std::string key(Trimmed(line.substr(0, eq)));
    std::string_view value = Trimmed(line.substr(eq + 1));
    if (section.empty()) r.Fail("key '" + key + "' before any section");
    // In [levels] and [mmi] one key may be given again: another line for the same application
    // appends more entries.
    if (section != "levels" && section != "mmi" && !seenKeys.insert(key).second)
      r.Fail("key '" + key + "' given twice in [" + section + "]");

    if (section == "network") {
      if (key == "seed") {
        long long v = 0;
        // The upper bound is the largest long long, so the seed is never negative before it is
        // stored as a std::uint64_t.
        if (!ParseDecimal(value, 0x7FFFFFFFFFFFFFFF, v)) r.BadValue(section, key, "expected a decimal number");
        config.Seed = static_cast<std::uint64_t>(v);
      } else if (key == "traffic") {
        double v = -1;
        // The stream accepts forms like "1e3". !in.eof() rejects trailing text such as "5x", and
        // an empty value fails the read.
        std::istringstream in{std::string(value)};
        in >> v;
        if (!in || !in.eof() || v < 0 || v > 100000)
          r.BadValue(section, key, "expected messages per second, 0 to 100000");
        config.TrafficRate = v;
      } else if (key == "error_rate") {
        double v = -1;
        std::istringstream in{std::string(value)};
        in >> v;
        if (!in || !in.eof() || v < 0 || v > 100) r.BadValue(section, key, "expected a percentage, 0 to 100");
        config.ErrorRate = v;
      } else if (key == "ram_drift") {
        long long v = 0;
        if (!ParseDecimal(value, 3600000, v)) r.BadValue(section, key, "expected milliseconds, 0 to 3600000");
        config.RamDriftMs = static_cast<int>(v);
      } else {
        r.Fail("unknown key '" + key + "' in [network] (expected seed, traffic, error_rate, ram_drift)");
      }
    } else if (section == "pci") {
      PciConfig& p = config.Pci;
      if (key == "address")
        p.Address = hexByte(key, value);
      else if (key == "version")
        p.Version = text8(key, value, 8);
      else if (key == "manufacturer")
        p.Manufacturer = text8(key, value, 8);
      else if (key == "type")
        p.Type = text8(key, value, 8);
      else if (key == "project" || key == "part") {
        // Checked with Packable: up to eight characters from '!' to '`', none of them '?'.
        if (!Packable(value)) r.BadValue(section, key, "at most 8 characters from '!' to '`' (upper case, no '?')");
        (key == "project" ? p.Project : p.PartName) = std::string(value);
      } else if (key == "serial")
        p.Serial = serial(key, value);
      else if (key == "voltage")
        p.Voltage = text8(key, value, 5);
      else if (key == "options1")
        p.Options1 = hexByte(key, value);
      else if (key == "options2")
        p.Options2 = hexByte(key, value);
      else if (key == "options3")
        p.Options3 = hexByte(key, value);
      else if (key == "monitor1")
        p.Monitor1 = hexByte(key, value);
      else if (key == "monitor2")
        p.Monitor2 = hexByte(key, value);
      else
        r.Fail("unknown key '" + key +
               "' in [pci] (expected address, version, manufacturer, type, project, part, serial, voltage, "
               "options1, options2, options3, monitor1, monitor2)");
    } else if (section == "unit") {
      // unit is not null here, since the [unit] header just set it.
      UnitConfig& u = *unit;
      if (key == "network")
        u.Network = network(key, value);
      else if (key == "address")
        u.Address = hexByte(key, value);
      else if (key == "type")
        u.Type = text8(key, value, 8);
      else if (key == "manufacturer")
        u.Manufacturer = text8(key, value, 8);
      else if (key == "firmware")
        u.Firmware = text8(key, value, 8);
      else if (key == "voltage")
        u.Voltage = text8(key, value, 5);
      else if (key == "serial")
        u.Serial = serial(key, value);
      else if (key == "groups") {
        std::string why;
        // groups may be given once per unit, because of seenKeys, and its groups go into u.Groups.
        if (!ParseGroups(value, u.Groups, why)) r.BadValue(section, key, why);
      } else if (key == "bridge_to")
        u.BridgeTo = network(key, value);
      else if (key == "far_address")
        u.FarAddress = hexByte(key, value);
      else if (key == "miss_identify") {
        long long v = 0;
        if (!ParseDecimal(value, 1000000, v)) r.BadValue(section, key, "expected N, one request in N missed (0 never)");
        u.MissIdentify = static_cast<int>(v);
      } else
        r.Fail("unknown key '" + key +
               "' in [unit] (expected network, address, type, manufacturer, firmware, voltage, serial, groups, "
               "bridge_to, far_address, miss_identify)");
    } else if (section == "mmi") {
      // After "network = 1", "errors = 38:01-02" adds {1, 38, 01} and {1, 38, 02} to GroupErrors;
      // bad_levels fills BadLevels the same way.
      if (key == "network") {
        levelNetwork = network(key, value);
        continue;
      }
      if (key != "errors" && key != "bad_levels")
        r.Fail("unknown key '" + key + "' in [mmi] (expected network, errors, bad_levels)");
      std::map<int, std::vector<int>> groups;
      std::string why;
      if (!ParseGroups(value, groups, why)) r.BadValue(section, key, why);
      auto& list = key == "errors" ? config.GroupErrors : config.BadLevels;
      for (const auto& [app, gs] : groups)
        for (int g : gs) list.push_back({levelNetwork, app, g});
    } else {  // levels
      if (key == "network") {
        levelNetwork = network(key, value);
        continue;
      }
      // The key is the application in hex and each word is group:level, so "38 = 01:FF 04:80" adds
      // {network, 38, 01, FF} and {network, 38, 04, 80}.
      int app = 0;
      if (!ParseHex(key, 255, app))
        r.Fail("key '" + key + "' in [levels]: expected network or a hex application number");
      for (auto word : Words(value)) {
        auto colon = word.find(':');
        int group = 0, level = 0;
        if (colon == std::string_view::npos || !ParseHex(word.substr(0, colon), 255, group) ||
            !ParseHex(word.substr(colon + 1), 255, level))
          r.BadValue(section, key, "expected group:level in hex, got '" + std::string(word) + "'");
        config.Levels.push_back({levelNetwork, app, group, level});
      }
    }
  }

  // Whole-file checks: every unit has an address, every network is reached.
  std::set<int> reached{0};
  // First pass: bridge_to may be neither 0 nor the unit's own network, and each network may be
  // entered by one bridge only. reached ends up as network 0 plus every bridge target, since
  // BridgeTo is -1 for units that are not bridges.
  for (const auto& u : config.Units) {
    r.line = u.Line;
    if (u.BridgeTo == 0) r.Fail("[unit] bridge_to 0: the local network is not behind a bridge");
    if (u.BridgeTo == u.Network) r.Fail("[unit] bridge_to leads back to its own network");
    if (u.BridgeTo > 0 && !reached.insert(u.BridgeTo).second)
      r.Fail("[unit] bridge_to " + std::to_string(u.BridgeTo) + ": a second bridge to that network");
  }
  // Second pass. Every line has been read by now, so the [pci] manufacturer used as a default is
  // the same wherever the [pci] section stands in the file.
  for (auto& u : config.Units) {
    r.line = u.Line;
    if (u.Type.empty()) u.Type = u.BridgeTo > 0 ? "BRIDGE" : "UNIT";
    if (u.Manufacturer.empty()) u.Manufacturer = config.Pci.Manufacturer;
    if (u.Firmware.empty()) u.Firmware = "1.00";
    if (u.Voltage.empty()) u.Voltage = "36.0V";
    if (!reached.count(u.Network))
      r.Fail("[unit] network " + std::to_string(u.Network) + " is reached by no bridge (bridge_to)");
    // std::to_string prints the address in decimal, so a clash at address 01 reads "address 1".
    if (u.Network == 0 && u.Address == config.Pci.Address)
      r.Fail("[unit] address " + std::to_string(u.Address) + " is the PC Interface's own address");
  }
  // A network must hang off the local one through a chain of bridges.
  for (const auto& u : config.Units) {
    // From each bridge the walk goes upward: find the bridge that enters the current network and
    // step to that bridge's own network, until network 0 is reached. Bridge A on network 1 leading
    // to 2, and bridge B on 2 leading to 1, give 1, 2, 1, and seeing 1 again is reported as a
    // loop.
    if (u.BridgeTo <= 0) continue;
    std::set<int> seen;
    int net = u.Network;
    while (net != 0) {
      if (!seen.insert(net).second) {
        r.line = u.Line;
        r.Fail("[unit] bridges form a loop that never reaches the local network");
      }
      int up = -1;
      // The first pass allows one bridge into each network, so at most one b matches.
      for (const auto& b : config.Units)
        if (b.BridgeTo == net) up = b.Network;
      if (up < 0) break;
      net = up;
    }
  }
  return config;
}

NetworkConfig LoadNetworkFile(const std::string& path) {
  // Binary mode keeps the bytes as they are; a '\r' before each '\n' is removed later by Trimmed.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseNetworkIni(text.str(), path);
}

// Handing out the text lets it serve as an example file; DefaultNetwork parses the same text under
// the label "(built-in network)".
std::string_view DefaultNetworkIni() { return kDefaultIni; }

NetworkConfig DefaultNetwork() { return ParseNetworkIni(kDefaultIni, "(built-in network)"); }

}  // namespace zelvo::sim
