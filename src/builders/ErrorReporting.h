#pragma once
// The Error Reporting tab's builders: error reports, their acknowledgement
// and the reset of a unit's most severe error, and the reading of a received
// report from the history back into the tab's fields.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

class Host;
struct RemoteNetworkSelection;

inline constexpr int kErrorReportingApplication = 0xCE;
inline constexpr const char* kInvalidErrorData = "Invalid Error Data.";
inline constexpr const char* kErrorNotFlagged = "An Error must be flagged at least as Most Severe or Most Recent";
inline constexpr const char* kAcknowledgeNeedsOneFlag =
    "To acknowldge an error, either the Most Severe OR Most Recent must be selected";

// "All OK", "OK", "Minor Failure", "General Failure", "Extreme Failure".
const std::array<const char*, 5>& ErrorSeverityCaptions();

// What the tab's fields describe.
struct ErrorReport {
  std::string Category;  // a category name; an unknown one sends code 0
  int Device = 0;
  int Severity = 0;  // index of the severity item
  std::string Data = "0000";
  bool MostSevere = false;
  bool MostRecent = false;
  bool Acknowledged = false;
  bool OldHeader = false;  // "Use Old Header on Send": 05 in place of 15
};

enum class ErrorCommand { Send, Acknowledge, ResetMostSevere };

// The flags word: the category code in the high byte, the severity in bits
// 0-2, bit 3 most severe, bit 4 acknowledged, bit 5 most recent.
int ErrorFlagsWord(const ErrorReport& report);
// Exactly four hex digits.
bool IsErrorData(std::string_view text);
// The bytes after the header, or "" after the rule's message.
std::string ErrorCommandBody(Host& host, const ErrorReport& report, ErrorCommand command);
// The whole command; "" after a message (a rule, the data, the path).
std::string ErrorCommandString(const RemoteNetworkSelection& remote, Host& host, const ErrorReport& report,
                               ErrorCommand command);

// The fields that a history entry (a decoded error report) fills in.
struct ErrorHistoryFill {
  std::string Category;       // selects the item with exactly this text, or none
  std::optional<int> Device;  // nothing when the text holds no number
  std::string Severity;       // selects the item with exactly this text
  std::string Data;           // the four characters after "Data = "
  bool MostRecent = false;
  bool Acknowledged = false;
  bool MostSevere = false;
};
ErrorHistoryFill ReadErrorHistoryEntry(std::string_view entry, bool hexNumbers);

}  // namespace zelvo
