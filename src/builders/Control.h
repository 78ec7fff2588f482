#pragma once
// The Control tab's builders: a trigger group set to an action selector or
// an enable group set to a value, and the trigger indicator kill.

#include <string>

namespace zelvo {

inline constexpr int kTriggerControlApplication = 0xCA;
inline constexpr int kEnableControlApplication = 0xCB;

int ControlApplication(bool trigger);
// 02 GG VV, the same for both applications.
std::string ControlSendBody(int group, int value);
// 09 GG; trigger control only.
std::string ControlIndicatorKillBody(int group);
// "Trigger Group" / "Enable Group" and "Action Selector" / "Value".
const char* ControlGroupCaption(bool trigger);
const char* ControlValueCaption(bool trigger);

}  // namespace zelvo
