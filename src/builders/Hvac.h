#pragma once
// The HVAC tab's builders. The application carries two parallel command
// families with the same byte layouts: heating and cooling ("HVAC") and
// humidity ("Humidity"); the operation picks the family's command bytes,
// item lists and the scale of the level word. The tab's pages, and which of
// its controls each command uses, are decided here too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class Host;
struct RemoteNetworkSelection;

inline constexpr int kHvacApplication = 0xAC;

enum HvacOperation : int { kHvacOperationHvac = 0, kHvacOperationHumidity = 1 };
// Positions in the command list (the same in both families).
enum HvacCommand : int {
  kHvacOnOffRefresh = 0,
  kHvacZoneReading = 1,  // "Zone Temperature" / "Zone Humidity"
  kHvacSetZoneMode = 2,
  kHvacSetLimit = 3,
  kHvacPlantStatus = 4,
  kHvacSetPlantLevel = 5,
  kHvacScheduleEntry = 6,
};
// "Limit Type" choices.
enum HvacLimit : int { kHvacUpperGuardLimit = 0, kHvacLowerGuardLimit = 1, kHvacSetbackLimit = 2 };
// The buttons of the "OnOffRefresh" page: their command bytes.
inline constexpr int kHvacOnByte = 0x79;
inline constexpr int kHvacOffByte = 0x01;
inline constexpr int kHvacRefreshByte = 0x21;

inline constexpr const char* kHvacRawLevelRangeError = "Invalid input, must be a number in the range -100 to 100";
inline constexpr const char* kHvacInvalidTime = "Enter a valid time";
inline constexpr const char* kHvacTemperatureRangeError = "Temperature must be in the range -128.0 to +127.0 degrees C";
inline constexpr const char* kHvacHumidityRangeError = "Humidity must be in the range 0.0 to 100.0 %";

// The item lists that follow the operation.
std::vector<std::string> HvacOperationItems();
std::vector<std::string> HvacCommandItems(int operation);
std::vector<std::string> HvacModeItems(int operation);
std::vector<std::string> HvacPlantTypeItems(int operation);
std::vector<std::string> HvacErrorItems(int operation);
// The captions of status bits 0 and 1, then "Fan Active", "Damper Open",
// "Error", "Busy" (the order of the "Status" boxes).
std::vector<std::string> HvacStatusCaptions(int operation);
std::vector<std::string> HvacSensorStatusItems();
std::vector<std::string> HvacFormatItems();
std::vector<std::string> HvacDayItems();
// "Temperature ºC" or "Humidity %"; with "Raw Level" ticked "Raw Level %".
std::string HvacReadingLabel(int operation);
std::string HvacLevelLabel(int operation, bool rawLevel);

// The three page stacks and the controls that a command shows.
enum HvacStack1 : int { kHvacPageOnOffRefresh = 0, kHvacPageZoneList = 1 };
enum HvacStack2 : int {
  kHvacPageBlank2 = 0,
  kHvacPageStatusAndError = 1,
  kHvacPageLevelAndMode = 2,
  kHvacPageTemperature = 3
};
enum HvacStack3 : int {
  kHvacPageBlank3 = 0,
  kHvacPageTypeAndAux = 1,
  kHvacPageLimitType = 2,
  kHvacPageFormatEntryAndTime = 3
};
struct HvacCommandView {
  int Stack1 = kHvacPageZoneList, Stack2 = kHvacPageBlank2, Stack3 = kHvacPageBlank3;
  bool OperationEnabled = true;
  bool SendVisible = true;
  bool LevelEditVisible = true;
  bool PlantLevelVisible = false;  // and the level label reads "Plant Level"
  bool FanVisible = true;          // fan speed and fan mode
  bool SetbackVisible = true, AuxiliaryVisible = true, GuardVisible = true, RawLevelVisible = true;
  bool ClearSetback = false, ClearAuxiliary = false, ClearGuard = false;
};
HvacCommandView HvacCommandChange(int command);

// Field encodings.
int HvacModeByte(int modeIndex, bool rawLevel, bool setback, bool guard, bool auxiliary);
// The item's index; FF for "Any", the last item of either list.
int HvacPlantTypeByte(int operation, int index);
int HvacFanByte(int speed, bool continuous);
// `boxes` in the order of the "Status" boxes (see HvacStatusCaptions).
int HvacStatusByte(const std::vector<bool>& boxes);
// A raw level percentage -100..100 as the level word.
int HvacRawLevelWord(int percent);
// A temperature (1/256 degree steps) or a humidity (0..100 % over the word).
int HvacLevelWord(int operation, double value);
// Minutes since the start of the week, from "HH:MM" and the day (Sunday 0).
std::optional<int> HvacScheduleMinutes(std::string_view hhmm, int day);

// The checks of the level edit and the temperature edit, each with its
// message. `value` is the edit's text converted in the user's locale.
std::optional<int> CheckHvacRawLevel(Host& host, std::string_view text);
bool CheckHvacLevel(Host& host, int operation, std::optional<double> value);
bool CheckHvacReading(Host& host, int operation, std::optional<double> value);

// Everything a "&Send" message carries, already encoded.
struct HvacMessage {
  int Operation = kHvacOperationHvac;
  int Command = kHvacZoneReading;
  int Limit = kHvacUpperGuardLimit;
  int ZoneGroup = 0;     // ZZ
  int ZoneList = 0;      // ZL
  int Status = 0;        // ST
  int Error = 0;         // ER
  int Mode = 0;          // MD
  int PlantType = 0;     // PT
  int Fan = 0;           // FN
  int PlantLevel = 0;    // PL, -128..127
  int Level = 0;         // LV of the level edit (or of the temperature edit for a zone reading)
  int SensorStatus = 0;  // SS
  int Entry = 0;         // EN
  int Format = 0;        // format index (FM is one more)
  int Time = 0;          // TM
};
int HvacCommandByte(int operation, int command, int limit);
// The bytes after the header; "" for "On/Off/Refresh", which has buttons of its own.
std::string HvacCommandBody(const HvacMessage& m);
// Header + body; "" when the remote network path is invalid (reported).
std::string HvacCommandString(const RemoteNetworkSelection& remote, Host& host, const HvacMessage& m);
std::string HvacZoneGroupCommandString(const RemoteNetworkSelection& remote, Host& host, int commandByte,
                                       int zoneGroup);

}  // namespace zelvo
