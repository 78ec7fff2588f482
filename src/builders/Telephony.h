#pragma once
// The telephony tabs' builders: the master side reports line states, the
// slave side asks for isolation, recall, rejection and call diversion.

#include <array>
#include <string_view>

#include "builders/CommandText.h"

namespace zelvo {

inline constexpr int kTelephonyApplication = 224;
inline constexpr int kPhoneNumberMaxLength = 16;
inline constexpr const char* kInvalidPhoneNumber = "Invalid Phone Number.\rMust be between 1 and 16 characters.";

enum TeleMasterButton : int {
  kTeleOnHook = 0,
  kTeleOffHook,
  kTeleRinging,
  kTeleRecallOutgoing,
  kTeleRecallIncoming,
  kTeleDialOut,
  kTeleDialIn,
  kTeleInternetRequest,
};
enum TeleSlaveButton : int {
  kTeleIsolationNormal = 0,
  kTeleIsolateSecondary,
  kTeleSlaveRecallOutgoing,
  kTeleSlaveRecallIncoming,
  kTeleRejectCall,
  kTeleDivert,
  kTeleClearDiversion,
};

// "Incoming Voice" .. "Outgoing Other" and their codes 01, 02, 03, 10, 20, 30.
const std::array<const char*, 6>& TeleCallTypeCaptions();
int TeleCallTypeCode(int index);
// "No Dial Tone" .. "Number Busy"; the reason byte is the index + 1.
const std::array<const char*, 5>& TeleDialOutFailureCaptions();

// `number` is the "Telephone Number" edit; used by the buttons that carry it.
CommandResult TelephonyMasterBody(int button, int callTypeIndex, int reasonIndex, std::string_view number);
// `number` is the "Diversion" edit; used by "Divert".
CommandResult TelephonySlaveBody(int button, std::string_view number);

}  // namespace zelvo
