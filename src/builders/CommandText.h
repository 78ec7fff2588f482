#pragma once
// What the command tabs share: a built command body or the message that
// stops it, texts that travel as character codes, and the send step that
// puts the SAL header in front of a body.

#include <string>
#include <string_view>

namespace zelvo {

class Traffic;

// The bytes after the header, or the message the user sees instead (then
// nothing is sent).
struct CommandResult {
  std::string Body;
  std::string Error;
  bool Ok() const { return Error.empty(); }
  static CommandResult Fail(std::string message) { return {{}, std::move(message)}; }
};

// Texts go on the bus one byte per character (ASCIIToHex). Only printable
// ASCII is accepted: a character outside it has no single-byte code the
// units agree on, and a multi-byte one would break the length byte.
inline constexpr const char* kNonAsciiTextMessage =
    "Only ASCII characters (letters, digits, blanks and punctuation) can be sent in a text.";
bool IsBusText(std::string_view s);

// One byte as two upper-case hex digits (the low eight bits of v).
std::string HexPair(int v);

// Sends header + body for `application`: the remote network path is checked
// first (its message, nothing sent), then a failed body shows its error
// (nothing sent). Returns the text handed to SendZelvoCommand, "" if none.
std::string SendSalCommand(Traffic& t, int application, const CommandResult& body);

}  // namespace zelvo
