/*
 * Builds the hex text of access control commands. The command byte is a per-button base plus the
 * number of argument bytes; it is followed by the network and access point bytes and, for the
 * valid and invalid requests only, a direction byte and the requesting ID. Also supplies the
 * direction captions and which fields stay enabled when "All" is chosen.
 */
#include "builders/AccessControl.h"

#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 3> kDirections = {"Not Used", "In", "Out"};
// Indexed by AccessButton, from kAccessClose (0x02) to kAccessInvalidRequest (0xC2).
constexpr std::array<int, 8> kBases = {0x02, 0x0A, 0x12, 0x1A, 0x22, 0x32, 0xA2, 0xC2};

}  // namespace

const std::array<const char*, 3>& AccessDirectionCaptions() { return kDirections; }

CommandResult AccessControlBody(int button, int network, int accessPoint, int direction,
                                std::string_view requestingId) {
  if (button < 0 || button >= static_cast<int>(kBases.size())) return CommandResult::Fail("Unknown access command.");
  const int base = kBases[static_cast<std::size_t>(button)];
  std::string arguments;
  if (button == kAccessValidRequest || button == kAccessInvalidRequest) {
    if (!requestingId.empty() && !IsHexString(requestingId)) return CommandResult::Fail(kInvalidRequestingId);
    if (requestingId.size() > static_cast<std::size_t>(2 * kAccessIdMaxBytes))
      return CommandResult::Fail(kInvalidRequestingId);
    // A direction outside 0..2 becomes 0. An empty ID is allowed, which leaves only the direction
    // byte.
    arguments = HexPair(direction >= 0 && direction < 3 ? direction : 0) + UpperCase(requestingId);
  }
  // Example: a valid request (base 0xA2) with ID "AB12" has six argument characters, so count is 3
  // and the command byte is 0xA5. Buttons without arguments send their base unchanged.
  const int count = static_cast<int>(arguments.size() / 2);
  return {HexPair(base + count) + HexPair(network) + HexPair(accessPoint) + arguments, {}};
}

AccessEnables AccessFieldsEnabled(bool allNetworks, bool allAccessPoints) {
  // All networks means all access points too.
  const bool allPoints = allNetworks || allAccessPoints;
  // All networks turns off both groups of fields. All access points alone keeps the access point
  // list enabled but turns off the activity fields.
  return {!allNetworks, !allPoints};
}

}  // namespace zelvo
