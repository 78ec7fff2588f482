/*
 * Maps the Control tab's trigger/enable choice to its application number and captions. It also
 * formats the send and indicator-kill bodies as an opcode followed by bytes masked to eight bits.
 */
#include "builders/Control.h"

#include "builders/CommandText.h"

namespace zelvo {

int ControlApplication(bool trigger) { return trigger ? kTriggerControlApplication : kEnableControlApplication; }
std::string ControlSendBody(int group, int value) { return "02" + HexPair(group) + HexPair(value); }
std::string ControlIndicatorKillBody(int group) { return "09" + HexPair(group); }
const char* ControlGroupCaption(bool trigger) { return trigger ? "Trigger Group" : "Enable Group"; }
const char* ControlValueCaption(bool trigger) { return trigger ? "Action Selector" : "Value"; }

}  // namespace zelvo
