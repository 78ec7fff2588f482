#pragma once
// The Access Control tab's builder: request and activity messages for one
// access point of one access control network, or for all of them.

#include <array>
#include <string_view>

#include "builders/CommandText.h"

namespace zelvo {

inline constexpr int kAccessApplication = 213;
inline constexpr int kAccessAll = 255;  // "All" networks or access points
inline constexpr int kAccessIdMaxBytes = 10;
inline constexpr const char* kInvalidRequestingId = "Invalid Requesting ID (Must be a hex string 0-10 bytes).";

enum AccessButton : int {
  kAccessClose = 0,
  kAccessLock,
  kAccessLeftOpen,
  kAccessForcedOpen,
  kAccessClosed,
  kAccessRequestToExit,
  kAccessValidRequest,
  kAccessInvalidRequest,
};
// "Not Used", "In", "Out": the direction byte is the index.
const std::array<const char*, 3>& AccessDirectionCaptions();

// Command byte (base + argument bytes), network, access point, arguments.
// `direction` and `requestingId` are used by the two requests only.
CommandResult AccessControlBody(int button, int network, int accessPoint, int direction, std::string_view requestingId);

// What "All" does to the other fields.
struct AccessEnables {
  bool AccessPoint = true;  // the access point list and its label
  bool Activity = true;     // activity buttons, direction, ID, both requests
};
AccessEnables AccessFieldsEnabled(bool allNetworks, bool allAccessPoints);

}  // namespace zelvo
