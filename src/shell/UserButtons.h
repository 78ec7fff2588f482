#pragma once
// The nine user buttons: a caption and a command each, sent with one click.
// Together they are the project data that project files save and load.

#include <array>
#include <string>
#include <string_view>

namespace zelvo {

class Traffic;

inline constexpr int kUserButtonCount = 9;

struct UserButton {
  std::string Caption;
  std::string Command;
};

struct UserButtons {
  UserButtons();
  std::array<UserButton, kUserButtonCount> Button;  // Button[0] is user button 1
  // Unsaved changes: set by every assignment and by the dialog's OK;
  // cleared when the data is initialised, loaded or saved.
  bool ProjectModified = false;
  // The project file in use ("" for none).
  std::string ProjectFileName;
};

// "User " + n, and the hint "User Button " + n.
std::string UserButtonDefaultCaption(int buttonNo);
std::string UserButtonHint(int buttonNo);

// Sets button ButtonNo's (1..9) command and caption and marks the data as
// changed; other numbers are ignored.
void AssignToButton(UserButtons& b, int ButtonNo, std::string_view Command, std::string_view Description);

// A click on user button n: its command, when it has one.
void UserButtonClick(Traffic& t, const UserButtons& b, int buttonNo);

// User n of "Assign Lighting Command to User Button": `command` and
// `description` are the Lighting tab's current selection ("" when the
// network path is invalid or no command is selected: nothing changes).
void AssignLightingCommand(UserButtons& b, int buttonNo, std::string_view command, std::string_view description);

// The "Set User Key Strings" grid: titles and the "User Key n" labels.
inline constexpr std::array<const char*, 3> kUserKeyTitles = {"Button", "Name", "String"};
std::string UserKeyLabel(int buttonNo);

}  // namespace zelvo
