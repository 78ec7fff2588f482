#pragma once
// The CAL tab's builders: unit parameter commands for the local interface or
// another unit, the identify request, "Send To All" (identify every unit an
// installation scan finds), and the Custom tab's free command text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/Identify.h"

namespace zelvo {

class Traffic;

// The command list, in list order; "Recall" is preselected.
enum CalCommand : int { kCalGetStatus, kCalNoop, kCalPage, kCalPagedRecall, kCalRecall, kCalReset, kCalCommandCount };
inline constexpr int kCalDefaultCommand = kCalRecall;
const std::array<const char*, kCalCommandCount>& CalCommandCaptions();

// Which of page, parameter and count a command uses.
struct CalFields {
  bool Page = false;
  bool Parameter = false;
  bool Count = false;
};
CalFields CalCommandFields(int command);

// The bytes after the CAL header.
std::string CalCommandBody(int command, int page, int parameter, int count);
// Identify: 21 and the attribute's code ("00" for a name not in the table).
std::string CalIdentifyBody(std::string_view attributeName);
// The identify list preselects its second entry, "Type".
inline constexpr int kCalDefaultIdentify = 1;

// "Send To All": default mode, an installation scan, then the answer of
// every unit found to the identify request, one line per unit in ascending
// address order: "Unit " + address + " : " + answer; the list is captioned
// with the attribute's name. Not started while another scan is waiting or
// when the remote network path is invalid (reported).
UnitList CalSendToAll(Traffic& t, std::string_view attributeName);

// The Custom tab's text, trimmed.
std::string CustomCommandText(std::string_view typed);
// A command the interface can take: hex byte pairs after an optional run of
// the prefixes "\\", "@", "~" and "|" ("~~~" and "||" alone are commands too).
// Anything else would only be answered with an error character.
bool CustomCommandValid(std::string_view command);
inline constexpr const char* kCustomCommandInvalid =
    "Invalid command: hexadecimal byte pairs are expected, after an optional \\, @, ~ or | prefix.";

}  // namespace zelvo
