/*
 * Turns the Labels tab's fields into the bytes of a label command. LabelDataHex checks and encodes
 * the data edit for the chosen type. LabelCommandBody wraps that data with the length code, group,
 * options byte, the optional action selector and the language. The caption, length and warning
 * helpers only configure the tab's controls.
 */
#include "builders/Labels.h"

#include "link/Codec.h"

namespace zelvo {

CommandResult LabelDataHex(int type, std::string_view data, bool hexNumbers) {
  switch (type) {
    case kLabelText:
      if (!IsBusText(data)) return CommandResult::Fail(kNonAsciiTextMessage);
      if (data.size() > static_cast<std::size_t>(kLabelTextMaxLength))
        return CommandResult::Fail("A text label has at most 16 characters.");
      return {ASCIIToHex(data), {}};
    case kLabelIcon: {
      // The icon number is two bytes. A hex entry is taken as typed, so it
      // must be all four digits: fewer would shorten the icon field.
      if (hexNumbers) {
        if (data.size() != 4 || !IsHexString(data)) return CommandResult::Fail(kInvalidLabelData);
        return {"01" + UpperCase(data), {}};
      }
      // A decimal entry is read as a number, range-checked against two bytes, then written as four
      // hex digits; for example, 300 gives 01012C.
      const int v = StringToNumber(data, false);
      if (v < 0 || v > 0xFFFF) return CommandResult::Fail(kInvalidLabelData);
      return {"01" + HexOfSize(v, 2), {}};
    }
    // The language type, like any other type, sends no data bytes, so its body ends at the
    // language byte.
    default: return {};
  }
}

CommandResult LabelCommandBody(const LabelFields& f) {
  CommandResult data = LabelDataHex(f.Type, f.Data, f.HexNumbers);
  if (!data.Ok()) return data;
  if (!data.Body.empty() && !IsHexString(data.Body)) return CommandResult::Fail(kInvalidLabelData);
  const bool action = f.Application == kLabelActionApplication;
  // Bits 1-3 take the type code, bit 0 flags the action selector and bits 5-6 the variant; for
  // example, an icon (2) for application 202 with variant 1 gives 2 | 1 | 0x20 = 0x23.
  const int options = (f.Type & 0x0E) | (action ? 1 : 0) | ((f.Variant & 3) << 5);
  // N counts the data bytes plus the group, options and language bytes, and the selector when
  // present; for example, a 3-character text for application 56 gives 3 + 2 + 0 + 1 = 6, so the
  // first byte is A6.
  const int n = static_cast<int>(data.Body.size() / 2) + 2 + (action ? 1 : 0) + 1;
  std::string body = HexPair(0xA0 + n) + HexPair(f.Group) + HexPair(options);
  if (action) body += HexPair(f.ActionSelector);
  body += HexPair(f.Language) + data.Body;
  return {body, {}};
}

std::string LabelDataCaption(int type, bool hexNumbers) {
  switch (type) {
    case kLabelText: return "Text label (ASCII)";
    case kLabelIcon: return hexNumbers ? "Icon number (HEX)" : "Icon number";
    default: return {};
  }
}

int LabelDataMaxLength(int type, bool hexNumbers) {
  switch (type) {
    case kLabelText: return kLabelTextMaxLength;
    case kLabelIcon: return hexNumbers ? 4 : 5;
    default: return 0;
  }
}

bool LabelApplicationNeedsWarning(int application) {
  return (application < 48 || application > 127) && application != 205 && application != 202;
}

}  // namespace zelvo
