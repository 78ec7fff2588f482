/*
 * Builds telephony command bodies as hex text. Commands without data get constant bodies. Commands
 * with a phone number get a first byte of base plus the number's length, fixed middle bytes, then
 * the number's characters. List indices outside their range fall back to the first entry, and
 * unknown buttons give a failure result.
 */
#include "builders/Telephony.h"

#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 6> kCallTypes = {"Incoming Voice", "Incoming Data", "Incoming Other",
                                                   "Outgoing Voice", "Outgoing Data", "Outgoing Other"};
constexpr std::array<int, 6> kCallTypeCodes = {0x01, 0x02, 0x03, 0x10, 0x20, 0x30};
constexpr std::array<const char*, 5> kDialOutFailures = {"No Dial Tone", "No Answer", "No Valid Acknowledge",
                                                         "Number Does not Exist", "Number Busy"};

// (base + n), the bytes between, then the number's characters.
CommandResult WithNumber(int base, std::string_view between, std::string_view number) {
  // The text is checked before the length, so an over-long non-bus string reports the text error.
  // Example: Ringing with "123" starts with 0xA2 + 3 = 0xA5, then 05 01, then the three
  // characters.
  if (!IsBusText(number)) return CommandResult::Fail(kNonAsciiTextMessage);
  if (number.empty() || number.size() > static_cast<std::size_t>(kPhoneNumberMaxLength))
    return CommandResult::Fail(kInvalidPhoneNumber);
  return {HexPair(base + static_cast<int>(number.size())) + std::string(between) + ASCIIToHex(number), {}};
}

CommandResult Fixed(const char* body) { return {body, {}}; }

}  // namespace

const std::array<const char*, 6>& TeleCallTypeCaptions() { return kCallTypes; }
int TeleCallTypeCode(int index) {
  // Any index outside 0..5 sends 01, the code of the first call type.
  return index >= 0 && index < static_cast<int>(kCallTypeCodes.size()) ? kCallTypeCodes[static_cast<std::size_t>(index)]
                                                                       : kCallTypeCodes[0];
}
const std::array<const char*, 5>& TeleDialOutFailureCaptions() { return kDialOutFailures; }

CommandResult TelephonyMasterBody(int button, int callTypeIndex, int reasonIndex, std::string_view number) {
  switch (button) {
    case kTeleOnHook: return Fixed("0901");
    case kTeleOffHook: return WithNumber(0xA2, "02" + HexPair(TeleCallTypeCode(callTypeIndex)), number);
    case kTeleRinging: return WithNumber(0xA2, "0501", number);
    case kTeleRecallOutgoing: return WithNumber(0xA2, "0601", number);
    case kTeleRecallIncoming: return WithNumber(0xA2, "0602", number);
    case kTeleDialOut: {
      // A reason outside 0..4 is treated as 0. The byte sent is the index + 1, so -1 and 0 both
      // send 01.
      const int reason = reasonIndex >= 0 && reasonIndex < static_cast<int>(kDialOutFailures.size()) ? reasonIndex : 0;
      return {"0A03" + HexPair(reason + 1), {}};
    }
    case kTeleDialIn: return Fixed("0A0401");
    case kTeleInternetRequest: return Fixed("0907");
    default: return CommandResult::Fail("Unknown telephony command.");
  }
}

CommandResult TelephonySlaveBody(int button, std::string_view number) {
  switch (button) {
    case kTeleIsolationNormal: return Fixed("0A8000");
    case kTeleIsolateSecondary: return Fixed("0A8001");
    case kTeleSlaveRecallOutgoing: return Fixed("0A8101");
    case kTeleSlaveRecallIncoming: return Fixed("0A8102");
    case kTeleRejectCall: return Fixed("0982");
    // Divert is the only slave command that carries a number and checks it. Its first byte is 0xA1
    // plus the number's length.
    case kTeleDivert: return WithNumber(0xA1, "83", number);
    case kTeleClearDiversion: return Fixed("0984");
    default: return CommandResult::Fail("Unknown telephony command.");
  }
}

}  // namespace zelvo
