/*
 * Holds a fixed table of tabs, built once on first use, and decides from the settings whether each
 * tab shows. The same number indexes ProgramSettings::ShowTab, the table and the menu position, so
 * the table's order must follow TabIndex. A second table lists the captions of items hidden at
 * every start, looked up by exact caption.
 */
#include "shell/Tabs.h"

#include <algorithm>

#include "shell/ProgramSettings.h"

namespace zelvo {

namespace {

// Entry i must have Index i, because TabShown and TabItemClick select an entry by its position,
// not by this field.
const std::vector<TabInfo>& Tabs() {
  // Menu position -> setting, pages.
  static const std::vector<TabInfo> kTabs = {
      {kTabLighting, "Lighting", {"Lighting"}, false},
      {kTabLabels, "Labels", {"Labels"}, false},
      {kTabControl, "Control", {"Control"}, false},
      {kTabSceneMgt, "Scene Management", {"Scene Management"}, true},
      {kTabAudio, "Audio", {"P&&P Audio Master", "P&&P Audio Slave"}, false},
      {kTabTelephony, "Telephony", {"Telephony Master", "Telephony Slave"}, false},
      {kTabSecurity, "Security", {"Security Master", "Security Slave"}, false},
      {kTabAccess, "Access Control", {"Access Control"}, false},
      {kTabHVAC, "HVAC", {"HVAC"}, false},
      {kTabError, "Error Reporting", {"Error Reporting"}, false},
      {kTabMeasurement, "Measurement", {"Measurement"}, false},
      {kTabTime, "Time", {"Time"}, false},
      {kTabMediaTransport, "Media Transport Control", {"Media Transport Control"}, true},
      {kTabShortInformation, "Information Messages", {"Information Messages"}, true},
      {kTabCAL, "CAL", {"CAL"}, true},
      {kTabCustom, "Custom", {"Custom"}, true},
  };
  return kTabs;
}

// Captions are compared exactly, with the accelerator "&" and "..." included, so "&New" matches
// and "New" does not.
constexpr std::string_view kHidden[] = {
    // File menu and its speed buttons (New, Open, Save).
    "&New",
    "&Open...",
    "&Save",
    "Save &As...",
    "Execute File...",
    "Filter Log File...",
    "Process Log File",
    // Zelvo menu.
    "Unit Type",
    "Get EEPROM Data",
    "Get RAM Contents",
    "Decrypt Quenby Log",
    "Enable Debug",
    // User buttons.
    "User Button Properties...",
    "Assign Lighting Command to User Button",
    "User Button Panel",
    // Controls on the tabs.
    "Random Run",
    "Learn",
    "Use Old Header on Send",
};

}  // namespace

std::span<const TabInfo> TabList() { return Tabs(); }

bool TabShown(const ProgramSettings& s, int index, bool hiddenRevealed) {
  if (index < 0 || index >= kTabCount) return false;
  // A tab hidden at start shows only when revealed: with ShowTab[kTabCAL] true, TabShown(s,
  // kTabCAL) is false and TabShown(s, kTabCAL, true) is true.
  return s.ShowTab[static_cast<std::size_t>(index)] &&
         (hiddenRevealed || !Tabs()[static_cast<std::size_t>(index)].HiddenAtStart);
}

void TabItemClick(ProgramSettings& s, int position) {
  if (position < 0 || position >= kTabCount) return;
  auto& v = s.ShowTab[static_cast<std::size_t>(position)];
  // This also toggles the setting of a tab hidden at start, and that setting is still saved
  // although the tab does not show.
  v = !v;
}

std::span<const std::string_view> HiddenAtStart() { return kHidden; }

bool IsHiddenAtStart(std::string_view caption) {
  return std::find(std::begin(kHidden), std::end(kHidden), caption) != std::end(kHidden);
}

}  // namespace zelvo
