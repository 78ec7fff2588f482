/*
 * Builds the CAL tab's command bodies as hex text: a command code byte, then the page, parameter
 * and count bytes that CalCommandFields marks as used. It also builds the identify body and runs a
 * scan that collects each found unit's identify answer. Free custom command text is checked for
 * the prefix-then-hex shape before it is sent.
 */
#include "builders/Cal.h"

#include <algorithm>

#include "decode/NetworkControl.h"
#include "diagnostics/CalEngine.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, kCalCommandCount> kCommands = {"Get Status",   "No-op",  "Page",
                                                                 "Paged Recall", "Recall", "Reset"};

// The low eight bits as two hex digits, so a parameter of 0x1A3 sends "A3".
std::string B(int v) { return HexOfSize(v & 0xFF, 1); }

}  // namespace

const std::array<const char*, kCalCommandCount>& CalCommandCaptions() { return kCommands; }

// The flags are Page, Parameter, Count in that order; No-op, Reset and unknown numbers use none.
CalFields CalCommandFields(int command) {
  switch (command) {
    case kCalGetStatus: return {false, true, true};
    case kCalPage: return {true, false, false};
    case kCalPagedRecall: return {true, true, true};
    case kCalRecall: return {false, true, true};
    default: return {};
  }
}

std::string CalCommandBody(int command, int page, int parameter, int count) {
  switch (command) {
    case kCalGetStatus: return "2A" + B(parameter) + B(count);
    case kCalNoop: return "00";
    case kCalPage: return "39" + B(page);
    case kCalPagedRecall: return "1B" + B(page) + B(parameter) + B(count);
    case kCalRecall: return "1A" + B(parameter) + B(count);
    case kCalReset: return "08";
    // An unknown command number yields an empty body.
    default: return {};
  }
}

std::string CalIdentifyBody(std::string_view attributeName) { return "21" + IdentifyAttributeCode(attributeName); }

UnitList CalSendToAll(Traffic& t, std::string_view attributeName) {
  const std::string code = IdentifyAttributeCode(attributeName);
  // The attribute code is looked up once, then each unit the scan finds is asked with that same
  // code.
  return ListUnitsFound(t, true, std::string(attributeName), [&](int unit) { return GetUnitCAL(t, unit, code); });
}

std::string CustomCommandText(std::string_view typed) { return Trim(typed); }

bool CustomCommandValid(std::string_view command) {
  std::size_t i = 0;
  while (i < command.size() && std::string_view("\\@~|").find(command[i]) != std::string_view::npos) ++i;
  // i has skipped any mix of the four prefix characters, so "@~1A" leaves body "1A".
  const std::string_view body = command.substr(i);
  // Prefixes alone pass only if there was at least one, so "" fails but "~~~" passes.
  if (body.empty()) return i > 0;
  // The body must be whole bytes of hex digits; "1A2" fails on its odd length.
  return body.size() % 2 == 0 && IsHexString(body);
}

}  // namespace zelvo
