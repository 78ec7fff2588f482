/*
 * Builds the Security tab's message bodies. Fixed status messages come from a captioned table, and
 * the zone, slave, keypad and arm buttons each map to a command plus the zone number, key code or
 * mode code. Free-text fields are checked and sent with a first byte that carries their length.
 * The status-block and display-message builders return CommandResult failures carrying the text
 * the tab shows; the other builders fall back to a default instead of failing.
 */
#include "builders/Security.h"

#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<SecurityStatusMessage, kSecurityStatusMessages> kStatusMessages = {{
    {"System Armed (fully)", "7A8001"},
    {"System Armed (partially)", "7A8002"},
    {"System Disarmed", "0180"},
    {"Exit Delay Started", "0981"},
    {"Entry Delay Started", "0982"},
    {"Alarm On", "7983"},
    {"Alarm Off", "0183"},
    {"Tamper On", "7984"},
    {"Tamper Off", "0184"},
    {"Panic Activated", "7985"},
    {"Panic Cleared", "0185"},
    {"Low Battery Detected", "798B"},
    {"Low Battery Corrected", "018B"},
    {"Battery Charging Started", "0A8CFF"},
    {"Battery Charging Stopped", "0A8C00"},
    {"Password Entry Succeeded", "0A9001"},
    {"Password Entry Failed", "0A9002"},
    {"Password Entry Disabled", "0A9003"},
    {"Password Entry Re-enabled", "0A9004"},
    {"Mains Failure", "7991"},
    {"Mains Restored", "0191"},
    {"Line Cut Alarm Raised", "7994"},
    {"Line Cut Alarm Cleared", "0194"},
    {"Arm Failed Raised", "7995"},
    {"Arm Failed Cleared", "0195"},
    {"Fire Alarm Raised", "7996"},
    {"Fire Alarm Cleared", "0196"},
    {"Gas Alarm Raised", "7997"},
    {"Gas Alarm Cleared", "0197"},
    {"Other Alarm Raised", "7998"},
    {"Other Alarm Cleared", "0198"},
}};

constexpr std::array<const char*, 5> kArmModes = {"Away Mode", "Night (Home) Mode", "Day Mode", "Vacation Mode",
                                                  "Highest Level"};
constexpr std::array<int, 5> kArmModeCodes = {0x01, 0x02, 0x03, 0x04, 0xFF};

// The zone name is always 11 characters.
constexpr std::size_t kZoneNameLength = 11;

}  // namespace

const std::array<SecurityStatusMessage, kSecurityStatusMessages>& SecurityStatusMessages() { return kStatusMessages; }

std::string SecurityStatusMessageBody(int index) {
  // An index outside the table sends the first message, "System Armed (fully)".
  if (index < 0 || index >= kSecurityStatusMessages) index = 0;
  return kStatusMessages[static_cast<std::size_t>(index)].Body;
}

std::string SecurityZoneBody(int button, int zone, std::string_view zoneText) {
  const std::string zz = HexPair(zone);
  switch (button) {
    case kSecurityUnsealed: return "0A86" + zz;
    case kSecuritySealed: return "0A87" + zz;
    case kSecurityOpen: return "0A88" + zz;
    case kSecurityShort: return "0A89" + zz;
    case kSecurityIsolated: return "0A8A" + zz;
    case kSecurityName: {
      // The name is "Zone " plus the typed text, padded with spaces or cut to exactly 11
      // characters; for example, "3" gives "Zone 3" followed by five spaces.
      std::string name = "Zone " + std::string(zoneText);
      name.resize(kZoneNameLength, ' ');
      return "AD8D" + zz + ASCIIToHex(name);
    }
    // Arm Ready always sends 00 in place of the chosen zone.
    case kSecurityArmReady: return "0A9200";
    default: return "0A92" + zz;  // "Arm Fail"
  }
}

CommandResult SecurityStatusBody(int block, std::string_view text) {
  const bool first = block == 1;
  // The first block takes 22 hex digits (11 bytes) and the second 24 (12 bytes); the digits are
  // upper-cased and sent after the block's fixed prefix.
  const std::size_t digits = first ? 22 : 24;
  if (text.size() != digits || !IsHexString(text))
    return CommandResult::Fail(first ? "Invalid Status String.\rMust be 22 characters."
                                     : "Invalid Status String.\rMust be 24 characters.");
  return {(first ? "AC8E" : "AD8F") + UpperCase(text), {}};
}

std::string SecuritySlaveBody(int button) {
  switch (button) {
    case kSecurityGetStatus1: return "09A0";
    case kSecurityGetStatus2: return "09A1";
    case kSecurityAlarm: return "79A4";
    case kSecurityRaiseTamper: return "79A3";
    default: return "01A3";  // "Drop Tamper"
  }
}

CommandResult SecurityDisplayMessageBody(std::string_view message) {
  if (!IsBusText(message)) return CommandResult::Fail(kNonAsciiTextMessage);
  if (message.empty() || message.size() > static_cast<std::size_t>(kSecurityMessageMaxLength))
    return CommandResult::Fail("Invalid Message String.\rMust be between 1 and 19 characters.");
  // The first byte is E1 plus the message length; for example, "Hello" gives E6.
  return {HexPair(0xE1 + static_cast<int>(message.size())) + "A6" + ASCIIToHex(message), {}};
}

std::string SecurityZoneNameRequestBody(int zone) { return "0AA7" + HexPair(zone); }

// The key's character code is sent as its byte; for example, '5' gives 35.
std::string SecurityKeypadBody(char key) { return "0AA5" + HexPair(static_cast<unsigned char>(key)); }

const std::array<const char*, 5>& SecurityArmModeCaptions() { return kArmModes; }

std::string SecurityArmBody(int modeIndex) {
  // An index outside the mode list arms Away Mode.
  if (modeIndex < 0 || modeIndex >= static_cast<int>(kArmModeCodes.size())) modeIndex = 0;
  return "0AA2" + HexPair(kArmModeCodes[static_cast<std::size_t>(modeIndex)]);
}

}  // namespace zelvo
