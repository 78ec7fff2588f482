/*
 * Buttons are numbered from 1 and kept at index n - 1. After construction, AssignToButton is the
 * one function here that changes a button, and it marks the project as changed.
 */
#include "shell/UserButtons.h"

#include "link/Traffic.h"

namespace zelvo {

UserButtons::UserButtons() {
  for (int n = 1; n <= kUserButtonCount; ++n)
    Button[static_cast<std::size_t>(n - 1)].Caption = UserButtonDefaultCaption(n);
}

std::string UserButtonDefaultCaption(int buttonNo) { return "User " + std::to_string(buttonNo); }
std::string UserButtonHint(int buttonNo) { return "User Button " + std::to_string(buttonNo); }
std::string UserKeyLabel(int buttonNo) { return "User Key " + std::to_string(buttonNo); }

void AssignToButton(UserButtons& b, int ButtonNo, std::string_view Command, std::string_view Description) {
  // A number outside 1..kUserButtonCount changes nothing and leaves ProjectModified as it was.
  if (ButtonNo < 1 || ButtonNo > kUserButtonCount) return;
  UserButton& button = b.Button[static_cast<std::size_t>(ButtonNo - 1)];
  button.Command = std::string(Command);
  button.Caption = std::string(Description);
  // The flag is set even when the new values equal the old ones.
  b.ProjectModified = true;
}

void UserButtonClick(Traffic& t, const UserButtons& b, int buttonNo) {
  if (buttonNo < 1 || buttonNo > kUserButtonCount) return;
  const std::string& command = b.Button[static_cast<std::size_t>(buttonNo - 1)].Command;
  if (!command.empty()) t.SendZelvoCommand(command);
}

void AssignLightingCommand(UserButtons& b, int buttonNo, std::string_view command, std::string_view description) {
  // An empty command leaves the button, its caption and ProjectModified untouched.
  if (command.empty()) return;
  AssignToButton(b, buttonNo, command, description);
}

}  // namespace zelvo
