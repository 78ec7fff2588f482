/*
 * Tracks the interface's state from the strings sent to it: which commands reach the local PCI,
 * the route used last, and the option and address parameters a command writes. IsToLocalPCI turns
 * a command into its "06"-headed hex form and decides whether it targets the local PCI, updating
 * LastRoute as it goes. CheckInterfaceOptions calls it for each sent string and copies the
 * parameter bytes that a local write covers into the state. Positions in the helpers are 1-based,
 * and a start outside the text gives 0 or an empty string.
 */
#include "diagnostics/InterfaceState.h"

#include <limits>

#include "link/Codec.h"

namespace zelvo {

namespace {

// The value of characters [from, from + count) (1-based), hex digits only.
int HexAt(std::string_view s, std::size_t from, std::size_t count) {
  if (from < 1 || from > s.size()) return 0;
  return HexToInt(s.substr(from - 1, count));
}

std::string SubFrom(std::string_view s, std::size_t from1, std::size_t count = std::string_view::npos) {
  if (from1 < 1 || from1 > s.size()) return {};
  return std::string(s.substr(from1 - 1, count));
}

}  // namespace

bool IsAckChar(char c) { return c >= 'g' && c <= 'z'; }

// HexOverflowError from either HexToInt call makes the version 0.
int ExtractVersion(std::string_view s) try {
  // The text comes from the interface: a version too large to read is
  // unknown (0), whatever its length.
  const auto p = s.find('.');
  // "1.2A" gives 1 * 256 + 0x2A = 298; with no dot, the whole text is the major part, so "3" gives
  // 768.
  long long result = static_cast<long long>(HexToInt(s.substr(0, p))) * 256;
  if (p != std::string_view::npos) {
    // The minor part stops at the next dot, so "1.2.3" reads only 1 and 2.
    std::string_view s2 = s.substr(p + 1, 100);
    result += HexToInt(s2.substr(0, s2.find('.')));
  }
  // Held in a long long, so the major part times 256 cannot overflow before this check.
  return result > std::numeric_limits<int>::max() ? 0 : static_cast<int>(result);
} catch (const HexOverflowError&) {
  return 0;
}

std::string IsToLocalPCI(InterfaceState& state, std::string_view text) {
  // With the PCI address unknown (negative), 00 is used.
  const std::string aa = HexOfSize(state.PCIAddress < 0 ? 0 : state.PCIAddress, 1);
  bool remember = true;
  std::string s;
  if (!text.empty() && text[0] == '@') {
    // An "@" command goes to the local PCI; while its address is unknown the
    // address 00 stands in for it.
    s = "06" + aa + "00" + std::string(text.substr(1));
    // An "@" command never records the local route in LastRoute.
    remember = false;
  } else if (!text.empty() && text[0] == '\\') {
    // After a backslash, the text already carries its own header.
    s = std::string(text.substr(1));
  } else {
    // A bare command follows LastRoute: with the address known and the last route not local, it is
    // not for the local PCI. With address 05 and LastRoute "0500", s becomes "060500" plus the
    // text.
    if (state.PCIAddress >= 0 && state.LastRoute != aa + "00") return {};
    s = "06" + state.LastRoute + std::string(text);
  }
  // A trailing acknowledge character from g to z is dropped before the hex check.
  if (!s.empty() && IsAckChar(s.back())) s.pop_back();
  if (!IsHexString(s)) return {};
  if (s.compare(0, 2, "06") != 0) return {};

  // The byte at positions 5-6 divided by 9 is the hop count: 0x12 = 18 gives 2 hops, and 4 + 4 = 8
  // characters from position 3 become the route.
  const int hops = HexAt(s, 5, 2) / 9;
  if (hops > 0) {
    state.LastRoute = SubFrom(s, 3, 4 + 2 * static_cast<std::size_t>(hops));
    return {};
  }
  const int unit = HexAt(s, 3, 2);
  // A local command returns its full "06" form; a bare command then remembers the local route.
  if (state.PCIAddress < 0 || unit == state.PCIAddress) {
    if (state.PCIAddress >= 0 && remember) state.LastRoute = aa + "00";
    return s;
  }
  // A direct command to another unit records that unit's route, so following bare commands count
  // as not local.
  state.LastRoute = HexOfSize(unit, 1) + "00";
  return {};
}

void CheckInterfaceOptions(InterfaceState& state, std::string_view s) {
  // "~" (basic mode) clears every option bit and all-monitor, and returns LastRoute to the local
  // route.
  if (!s.empty() && s[0] == '~') {
    state.InterfaceOptions1 = 0;
    state.AllMonitorActive = false;
    if (state.PCIAddress >= 0) state.LastRoute = HexOfSize(state.PCIAddress, 1) + "00";
    return;
  }
  if (!s.empty() && s[0] == '|') {
    // "|" (smart mode) adds the smart and connect bits and keeps the others.
    state.InterfaceOptions1 |= kOptSmart | kOptConnect;
    return;
  }
  const std::string t = IsToLocalPCI(state, s);
  if (t.empty()) {
    state.LastCommandToLocalPCI = false;
    return;
  }
  state.LastCommandToLocalPCI = true;

  // The part after the six-character header "06aa00".
  const std::string c = SubFrom(t, 7);
  const int op = HexAt(c, 1, 2);
  if (op < 0xA0 || op > 0xBF) return;
  // Opcodes A0 to BF; n is the number of values written, and A0 to A2 give none. Opcode A4 with a
  // first parameter of 0x21 covers 0x21 and 0x22, and the value of 0x22 is read from position 9.
  const int n = op - 0xA2;
  if (n < 1) return;
  const int first = HexAt(c, 3, 2);
  auto valueOf = [&](int param) {
    return static_cast<std::uint8_t>(HexAt(c, 7 + 2 * static_cast<std::size_t>(param - first), 2));
  };
  auto covered = [&](int param) { return param >= first && param <= first + n - 1; };

  if (covered(kParamApplicationAddress1)) state.ApplicationAddress1 = valueOf(kParamApplicationAddress1);
  if (covered(kParamApplicationAddress2)) state.ApplicationAddress2 = valueOf(kParamApplicationAddress2);
  // Options 1 is copied before the all-monitor bits are ORed in, so one write that sets both keeps
  // those bits.
  if (covered(kParamInterfaceOptions1)) state.InterfaceOptions1 = valueOf(kParamInterfaceOptions1);
  if (covered(kParamInterfaceOptions2)) state.InterfaceOptions2 = valueOf(kParamInterfaceOptions2);
  // All-monitor is only switched on here, and only by kAllMonitorValue; any other value leaves the
  // flags as they are.
  if (covered(kParamAllMonitor) && valueOf(kParamAllMonitor) == kAllMonitorValue) {
    state.InterfaceOptions1 |= kOptAllMonitor | kOptSmart | kOptIdmon;
    state.AllMonitorActive = true;
  }
  if (covered(kParamInterfaceOptions1Pwr)) state.InterfaceOptions1Pwr = valueOf(kParamInterfaceOptions1Pwr);
  if (covered(kParamInterfaceOptions3)) state.InterfaceOptions3 = valueOf(kParamInterfaceOptions3);
}

}  // namespace zelvo
