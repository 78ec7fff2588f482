#pragma once
// The Short Information tab's builders (short information application 173):
// the type list, the refresh request, and a message split into segments of
// at most 11 payload bytes, with the line the transmit pane shows for it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class Host;
class Traffic;

inline constexpr int kShortInfoApplication = 0xAD;
inline constexpr std::size_t kShortInfoTextMaxBytes = 80;
inline constexpr const char* kShortInfoConversionFailed = "Floating point conversion failed";
inline constexpr const char* kShortInfoNumberOutOfRange = "Floating point number out of range -3276.8 .. +3276.7";

// `s` cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string CutUtf8(std::string_view s, std::size_t maxBytes);

// "Information Type" items: the number, " - " and the type's name.
std::vector<std::string> ShortInfoTypeItems(bool hexNumbers);
std::vector<std::string> ShortInfoSymbolItems(int type);

// "&Refresh": 01 and the type index.
std::string ShortInfoRefreshBody(int type);

struct ShortInfoMessage {
  int Type = 0;
  std::optional<int> Tenths;  // the number times ten, when "Number" is enabled
  std::optional<int> Symbol;  // the symbol index, when "Symbol Index" is enabled
  std::string Text;           // UTF-8, cut to 80 bytes when sent
};

// The number edit's value as tenths; nullopt after the message (not a
// number, or outside -3276.8 .. +3276.7). Typed tenths are kept exactly:
// 2.3 is 23, not the 22 a bare truncation of 22.999... would give.
std::optional<int> ShortInfoReadNumber(Host& host, std::optional<double> value);

// The segments (bytes after the header), each sent 128 ms after the previous.
std::vector<std::string> ShortInfoSegments(const ShortInfoMessage& m);
// The transmit pane's line for a sent message, without the leading " * ".
std::string ShortInfoSentText(const ShortInfoMessage& m, int decodeFlags, bool hexNumbers);

// "&Send": checks the network path, sends every segment and shows the line.
// Returns false (nothing sent) when the path is invalid.
bool ShortInfoSendMessage(Traffic& t, const ShortInfoMessage& m);

}  // namespace zelvo
