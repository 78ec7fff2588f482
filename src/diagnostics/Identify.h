#pragma once
// Which units are on the network and what they are: one unit's type, the
// type or supply voltage of every unit an installation MMI finds, and the
// type of the unit the interface is attached to, which a unit of the
// "INT_" family lets the installer change.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class SettingsStore;
class Traffic;

// A list for the results window: its caption and its lines.
struct UnitList {
  bool Started = false;  // false: another scan was waiting, or the path is invalid
  std::string Caption;
  std::vector<std::string> Lines;
};

// "Identify": the input box ("Identify Unit", "Unit Number :"), then
// "Unit " + number + " Type = " + the type (empty when the unit is silent)
// in an information box. Returns the unit asked, nullopt when nothing ran.
std::optional<int> IdentifyClick(Traffic& t);
// The box's text for a unit and its type.
std::string IdentifyText(int unit, std::string_view type, bool hexNumbers);

// Installation MMI, then the type of every unit found (" * unit address
// conflict" appended where two answered for one address). Fills and returns
// the session's UnitTypeNames; Started is false when nothing could be sent.
struct UnitTypeScan {
  bool Started = false;
  std::array<std::string, 256> UnitTypeNames{};
  std::array<int, 256> States{};  // the installation MMI's 2-bit states
};
UnitTypeScan ScanUnitTypes(Traffic& t);

// "Identify All Units": default mode, the type scan, "Unit Types" with one
// line per named unit.
UnitList IdentifyAllUnits(Traffic& t);
// "Get Unit Voltages": the installation MMI (no mode change), "Unit Voltages"
// with one line per unit found.
UnitList GetUnitVoltages(Traffic& t);
// The installation MMI (after default mode when `defaultMode`), then a list
// captioned `caption`: "Unit " + address + " : " + answer(address) for every
// unit found, in ascending address order. Holds the MMI busy flag throughout:
// nothing runs while another scan is waiting (Started false), nor after an
// invalid remote network path (reported once).
UnitList ListUnitsFound(Traffic& t, bool defaultMode, std::string caption,
                        const std::function<std::string(int unit)>& answer);

// "Unit Type" -> "Read": "Unit Type is " + the type in double quotes.
std::string UnitTypeReadText(Traffic& t);

// "Unit Type" -> "Set...": only a unit whose type begins with "INT_" takes
// a new one. nullopt when it does (the type read is returned in `type`),
// otherwise the warning text to show.
inline constexpr const char* kCannotSetUnitType = "Can not set Unit Type on this unit";
inline constexpr const char* kSetUnitTypeFailed = "Set Unit Type failed";
bool UnitTypeSettable(std::string_view type);
// "INT_" + the edit's text padded with blanks to four characters.
std::string NewUnitType(std::string_view editText);
// The edit takes letters and digits only, at most four.
bool UnitTypeCharacterAllowed(char c);
// Writes the type into the attached unit in basic mode (the monitor shows
// nothing meanwhile), waits 0.3 s and reads it back. True when it reads back.
bool WriteUnitType(Traffic& t, std::string_view newType);

// The installation program's "zelvo.ini": copies the "INT_VRX" template of
// section "Unit Templates" to the new type's key. False when there is no
// template to copy. The key is the type without its padding blanks.
inline constexpr const char* kUnitTemplatesSection = "Unit Templates";
inline constexpr const char* kTemplateUnitType = "INT_VRX";
bool UpdateUnitTemplates(SettingsStore& ini, std::string_view newType);
// The same on the file at `path`, changing only the line of the new key. A
// missing file changes nothing (false); a file that cannot be written throws.
bool UpdateUnitTemplatesFile(const std::string& path, std::string_view newType);

}  // namespace zelvo
