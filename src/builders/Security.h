#pragma once
// The security tabs' builders: the master side plays a security panel
// (status messages, zone states and names, arm readiness, status blocks),
// the slave side a keypad or display unit.

#include <array>
#include <string>
#include <string_view>

#include "builders/CommandText.h"

namespace zelvo {

inline constexpr int kSecurityApplication = 208;
inline constexpr int kSecurityMaxZone = 80;
inline constexpr int kSecurityMessageMaxLength = 19;
inline constexpr const char* kSecurityStatus1Default = "0100000000000000000000";
inline constexpr const char* kSecurityStatus2Default = "000000000000000000000000";

struct SecurityStatusMessage {
  const char* Caption;
  const char* Body;  // the bytes after the header
};
inline constexpr int kSecurityStatusMessages = 31;
const std::array<SecurityStatusMessage, kSecurityStatusMessages>& SecurityStatusMessages();
// "&Send" of the status messages list.
std::string SecurityStatusMessageBody(int index);

enum SecurityZoneButton : int {
  kSecurityUnsealed = 0,
  kSecuritySealed,
  kSecurityOpen,
  kSecurityShort,
  kSecurityIsolated,
  kSecurityName,
  kSecurityArmReady,
  kSecurityArmFail,
};
// `zoneText` is the zone as the spin edit shows it (used by "Name").
std::string SecurityZoneBody(int button, int zone, std::string_view zoneText);
// "Status 1" (AC 8E, 22 hex digits) and "Status 2" (AD 8F, 24 hex digits).
CommandResult SecurityStatusBody(int block, std::string_view text);

enum SecuritySlaveButton : int {
  kSecurityGetStatus1 = 0,
  kSecurityGetStatus2,
  kSecurityAlarm,
  kSecurityRaiseTamper,
  kSecurityDropTamper,
};
std::string SecuritySlaveBody(int button);
// (E1 + n) A6 and the message's characters.
CommandResult SecurityDisplayMessageBody(std::string_view message);
// 0A A7 and the zone (1..80).
std::string SecurityZoneNameRequestBody(int zone);
// 0A A5 and the key's character code ('0'..'9', or 0D for "Enter").
inline constexpr char kSecurityEnterKey = '\r';
std::string SecurityKeypadBody(char key);
// "Away Mode" 01 .. "Highest Level" FF.
const std::array<const char*, 5>& SecurityArmModeCaptions();
std::string SecurityArmBody(int modeIndex);

}  // namespace zelvo
