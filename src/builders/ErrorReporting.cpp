/*
 * Builds Error Reporting commands and reads history entries back into the tab's fields.
 * ErrorCommandBody checks the chosen command's flag rule and packs the flags word from the
 * category code, severity and flag bits. It then appends the device and the data, and
 * ErrorCommandString adds the SAL header only when a body was built. ReadErrorHistoryEntry works
 * the other way, picking category, flags, device, severity and data out of a decoded report's text
 * by searching for fixed markers.
 */
#include "builders/ErrorReporting.h"

#include "decode/ErrorReporting.h"
#include "link/Codec.h"
#include "shell/Host.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 5> kSeverities = {"All OK", "OK", "Minor Failure", "General Failure",
                                                    "Extreme Failure"};

constexpr int kMostSevere = 0x08;
constexpr int kAcknowledged = 0x10;
constexpr int kMostRecent = 0x20;

std::string Word(int v) { return HexOfSize(v & 0xFFFF, 2); }
std::string Byte(int v) { return HexOfSize(v & 0xFF, 1); }

// Text after `marker`, or "" when it is absent.
std::string_view After(std::string_view text, std::string_view marker) {
  const auto at = text.find(marker);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + marker.size());
}

std::string_view UpToComma(std::string_view text) { return text.substr(0, text.find(',')); }

}  // namespace

const std::array<const char*, 5>& ErrorSeverityCaptions() { return kSeverities; }

int ErrorFlagsWord(const ErrorReport& r) {
  // Only the category code's high byte survives, and severity keeps three bits; category code
  // 0x1234, severity 2 and most recent give 0x1200 | 0x02 | 0x20 = 0x1222.
  return (ErrorCategoryCode(r.Category) & 0xFF00) | (r.Severity & 0x07) | (r.MostSevere ? kMostSevere : 0) |
         (r.Acknowledged ? kAcknowledged : 0) | (r.MostRecent ? kMostRecent : 0);
}

bool IsErrorData(std::string_view text) { return text.size() == 4 && IsHexString(text); }

std::string ErrorCommandBody(Host& host, const ErrorReport& r, ErrorCommand command) {
  auto refuse = [&](const char* text) {
    host.Message(MsgIcon::Error, text, MsgButtons::Ok);
    return std::string();
  };
  int commandByte = 0;
  int flags = 0;
  switch (command) {
    case ErrorCommand::Send:
      // Send needs at least one of the two flags; with neither, a message is shown and ""
      // returned.
      if (!r.MostRecent && !r.MostSevere) return refuse(kErrorNotFlagged);
      commandByte = r.OldHeader ? 0x05 : 0x15;
      flags = ErrorFlagsWord(r);
      break;
    case ErrorCommand::Acknowledge:
      // An acknowledgement names one error: the most severe or the most recent.
      if (r.MostRecent == r.MostSevere) return refuse(kAcknowledgeNeedsOneFlag);
      commandByte = 0x25;
      // An acknowledgement always carries the acknowledged bit, whatever the checkbox says.
      flags = ErrorFlagsWord(r) | kAcknowledged;
      break;
    case ErrorCommand::ResetMostSevere:
      commandByte = 0x35;
      // The reset ignores severity and the other flags, sending only the category's high byte and
      // the most-severe bit.
      flags = (ErrorCategoryCode(r.Category) & 0xFF00) | kMostSevere;
      break;
  }
  // The data is checked when the field is left; a send without leaving it
  // must not put a malformed word on the bus either.
  if (!IsErrorData(r.Data)) return refuse(kInvalidErrorData);
  // Layout is command byte, flags word, device byte, data; the data is upper-cased so typed
  // lower-case digits send the same text.
  return Byte(commandByte) + Word(flags) + Byte(r.Device) + UpperCase(r.Data);
}

std::string ErrorCommandString(const RemoteNetworkSelection& remote, Host& host, const ErrorReport& report,
                               ErrorCommand command) {
  const std::string body = ErrorCommandBody(host, report, command);
  // An empty body means a message was already shown, so the header step is not reached.
  if (body.empty()) return {};
  const std::string header = SALHeader(remote, host, kErrorReportingApplication);
  if (header.empty()) return {};
  return header + body;
}

ErrorHistoryFill ReadErrorHistoryEntry(std::string_view entry, bool hexNumbers) {
  ErrorHistoryFill fill;
  // "Error Report: " and the like come first.
  const auto colon = entry.find(':');
  // Without a colon, text starts at index 1; with one, two characters past it skip ": ", so "Error
  // Report: Temp, ..." starts at "Temp".
  const std::size_t start = colon == std::string_view::npos ? 1 : colon + 2;
  const std::string_view text = start < entry.size() ? entry.substr(start) : std::string_view();
  fill.Category = std::string(UpToComma(text));
  fill.MostRecent = text.find("MostRecent") != std::string_view::npos;
  // Flags are found by substring anywhere in the text, so any word containing "Ack" sets
  // Acknowledged.
  fill.Acknowledged = text.find("Ack") != std::string_view::npos;
  fill.MostSevere = text.find("MostSevere") != std::string_view::npos;
  // The device follows the category: a category named "...Device ..." must
  // not be taken for it.
  const std::string_view device = After(text.substr(fill.Category.size()), "Device ");
  // At most four characters after "Device " are read, cut at a comma; "12, General Failure" gives
  // "12".
  const std::string_view number = UpToComma(device.substr(0, 4));
  const int value = StringToNumber(number, hexNumbers);
  // A negative result from the number reader leaves Device empty, so the field keeps its value.
  if (value >= 0) fill.Device = value;
  const std::string_view rest = device.size() >= number.size() ? device.substr(number.size()) : std::string_view();
  // Severity is read only when the device number is directly followed by ", ", up to the next
  // comma.
  if (rest.substr(0, 2) == ", ") fill.Severity = std::string(UpToComma(rest.substr(2)));
  // Up to four characters after "Data = ", or "" when the marker is absent.
  fill.Data = std::string(After(text, "Data = ").substr(0, 4));
  return fill;
}

}  // namespace zelvo
