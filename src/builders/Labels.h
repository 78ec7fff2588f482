#pragma once
// The Labels tab's builder: a text label, a predefined icon or a preferred
// language for one group of one application.

#include <string>
#include <string_view>

#include "builders/CommandText.h"

namespace zelvo {

// Type codes of the options byte (bits 1-3).
enum LabelType : int { kLabelText = 0, kLabelIcon = 2, kLabelLanguage = 6 };

// Application 202 (trigger control) carries an action selector as well.
inline constexpr int kLabelActionApplication = 202;
inline constexpr int kLabelTextMaxLength = 16;
inline constexpr const char* kInvalidLabelData = "Invalid Label Number or Data.";

struct LabelFields {
  int Application = 56;
  int Group = 0;
  int Variant = 0;  // "Variant" 0..3
  int Language = 1;
  int ActionSelector = 0;  // sent for application 202 only
  int Type = kLabelText;
  std::string Data;  // the data edit as typed
  bool HexNumbers = false;
};

// The data bytes as hex: the text's character codes, or 01 and the icon
// number as four digits, or nothing; an error for data that cannot be sent.
CommandResult LabelDataHex(int type, std::string_view data, bool hexNumbers);
// A0 + N, the group, the options, [the action selector], the language, the data.
CommandResult LabelCommandBody(const LabelFields& f);

// The caption over the data edit ("" when it is hidden) and its length.
std::string LabelDataCaption(int type, bool hexNumbers);
int LabelDataMaxLength(int type, bool hexNumbers);
// The application warning, except for the two control applications the
// tab is also meant for (202 and 205).
bool LabelApplicationNeedsWarning(int application);

}  // namespace zelvo
