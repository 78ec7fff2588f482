/*
 * Builds HVAC application commands and the lists and page layout the HVAC tab shows. Most lists
 * and the command and status bytes depend on the operation, HVAC or humidity. HvacCommandChange
 * tells the tab which pages and fields a command shows, and the byte helpers turn field values
 * into mode, plant type, fan, status and level bytes and words. HvacCommandBody lays these out
 * after the command byte, zone group and zone list, and HvacCommandString prefixes the SAL header,
 * returning "" when either part is empty. The Check functions show a message and refuse values the
 * level word cannot hold.
 */
#include "builders/Hvac.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "decode/HvacErrors.h"
#include "link/Codec.h"
#include "shell/Host.h"
#include "shell/ValueEntry.h"

namespace zelvo {

namespace {

using Items = std::vector<std::string>;

std::string Byte(int v) { return HexOfSize(v & 0xFF, 1); }
std::string Word(int v) { return HexOfSize(v & 0xFFFF, 2); }

bool Humidity(int operation) { return operation == kHvacOperationHumidity; }

// Command position -> command byte, heating and cooling then humidity.
// "Set Limit" has three bytes, one per limit type.
constexpr int kCommandBytes[2][7] = {
    {0x00, 0x15, 0x2F, 0x55, 0x05, 0x36, 0x89},
    {0x00, 0x1D, 0x47, 0x6D, 0x0D, 0x4E, 0xA9},
};
// Each next limit type is 8 further on: upper guard, lower guard, setback.
constexpr int kLimitStep = 8;

// Status boxes in caption order map to these bits, so "Error" (box 4) is bit 6 and "Busy" (box 5)
// is bit 5; bit 4 is never set.
constexpr int kStatusBits[6] = {0, 1, 2, 3, 6, 5};  // box order -> bit

// A schedule time counts minutes from the start of the week: day * 1440 + minutes of the day.
constexpr int kMinutesPerDay = 1440;

}  // namespace

Items HvacOperationItems() { return {"HVAC", "Humidity"}; }

Items HvacCommandItems(int operation) {
  // A position in this list is the command number that HvacCommandByte uses to index
  // kCommandBytes, so the order must match that table's columns.
  return {"On/Off/Refresh", Humidity(operation) ? "Zone Humidity" : "Zone Temperature",
          "Set Zone Mode",  "Set Limit",
          "Plant Status",   "Set Plant Level",
          "Schedule Entry"};
}

Items HvacModeItems(int operation) {
  if (Humidity(operation)) return {"Off", "Humidify Only", "Dehumidify Only", "Humidity Control"};
  return {"Off", "Heat Only", "Cool Only", "Heat & Cool", "Vent/Fan Only"};
}

Items HvacPlantTypeItems(int operation) {
  // The last entry, "Any", is sent as 0xFF by HvacPlantTypeByte.
  if (Humidity(operation)) return {"None", "Evaporator", "Refrigerative", "Evaporator / Refrigerative", "Any"};
  return {"None",
          "Furnace (Gas, Oil, etc)",
          "Evaporative",
          "Heat pump - reverse cycle",
          "Heat pump - heating only",
          "Heat pump - cooling only",
          "Furnace / Evap Cooling",
          "Furnace / Heat Pump Cooling",
          "Hydronic",
          "Hydronic / Heat Pump Cooling",
          "Hydronic / Evap Cooling",
          "Any"};
}

Items HvacErrorItems(int operation) {
  // The error items are the decoder's own error texts, so an index here matches the code the
  // decoder names.
  const auto& texts = Humidity(operation) ? kHumidityErrorTexts : kHvacErrorTexts;
  return Items(texts.begin(), texts.end());
}

Items HvacStatusCaptions(int operation) {
  if (Humidity(operation))
    return {"Humidifying Plant", "Dehumidifying Plant", "Fan Active", "Damper Open", "Error", "Busy"};
  return {"Cooling Plant", "Heating Plant", "Fan Active", "Damper Open", "Error", "Busy"};
}

Items HvacSensorStatusItems() {
  return {"No Error - Operating normally", "Sensor operating in relaxed accuracy band", "Sensor out of calibration",
          "Sensor total failure"};
}

Items HvacFormatItems() {
  return {"4 periods/day, all days the same", "4 periods/day, week / weekend ", "4 periods/day, each day different",
          "6 periods/day, all days the same", "6 periods/day, week / weekend ", "6 periods/day, each day different",
          "No fixed number of periods"};
}

Items HvacDayItems() { return {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}; }

std::string HvacReadingLabel(int operation) { return Humidity(operation) ? "Humidity %" : "Temperature \u00BAC"; }

std::string HvacLevelLabel(int operation, bool rawLevel) {
  return rawLevel ? "Raw Level %" : HvacReadingLabel(operation);
}

// Starts from the HvacCommandView defaults and changes only what differs for the command; an
// unknown command gets the defaults.
HvacCommandView HvacCommandChange(int command) {
  HvacCommandView v;
  switch (command) {
    case kHvacOnOffRefresh:
      v.OperationEnabled = false;
      v.Stack1 = kHvacPageOnOffRefresh;
      v.SendVisible = false;
      break;
    case kHvacPlantStatus:
      v.Stack2 = kHvacPageStatusAndError;
      v.Stack3 = kHvacPageTypeAndAux;
      v.FanVisible = false;
      break;
    case kHvacScheduleEntry:
      v.Stack2 = kHvacPageLevelAndMode;
      v.Stack3 = kHvacPageFormatEntryAndTime;
      v.ClearSetback = v.ClearAuxiliary = true;
      v.GuardVisible = v.AuxiliaryVisible = false;
      break;
    case kHvacSetLimit:
      v.Stack2 = kHvacPageLevelAndMode;
      v.Stack3 = kHvacPageLimitType;
      v.ClearSetback = v.ClearAuxiliary = v.ClearGuard = true;
      v.SetbackVisible = v.AuxiliaryVisible = v.GuardVisible = false;
      break;
    case kHvacSetPlantLevel:
      v.Stack2 = kHvacPageLevelAndMode;
      v.Stack3 = kHvacPageTypeAndAux;
      v.LevelEditVisible = v.RawLevelVisible = false;
      v.PlantLevelVisible = true;
      break;
    case kHvacSetZoneMode:
      v.Stack2 = kHvacPageLevelAndMode;
      v.Stack3 = kHvacPageTypeAndAux;
      break;
    case kHvacZoneReading: v.Stack2 = kHvacPageTemperature; break;
    default: break;
  }
  return v;
}

// Mode index in bits 0-2, then the four flags in bits 3-6; mode 3 with raw level and guard gives 3
// | 0x08 | 0x20 = 0x2B.
int HvacModeByte(int modeIndex, bool rawLevel, bool setback, bool guard, bool auxiliary) {
  return (modeIndex & 0x07) | (rawLevel ? 0x08 : 0) | (setback ? 0x10 : 0) | (guard ? 0x20 : 0) |
         (auxiliary ? 0x40 : 0);
}

int HvacPlantTypeByte(int operation, int index) {
  const int any = static_cast<int>(HvacPlantTypeItems(operation).size()) - 1;
  // Only the list's last entry becomes 0xFF; with HVAC's twelve items, index 11 sends 0xFF and
  // index 2 sends 0x02.
  return index == any ? 0xFF : index & 0xFF;
}

// Speed keeps six bits and continuous adds 64; speed 10 continuous gives 74.
int HvacFanByte(int speed, bool continuous) { return (speed & 0x3F) + (continuous ? 64 : 0); }

int HvacStatusByte(const std::vector<bool>& boxes) {
  int st = 0;
  // Boxes beyond the sixth are ignored.
  for (std::size_t i = 0; i < boxes.size() && i < std::size(kStatusBits); ++i)
    if (boxes[i]) st |= 1 << kStatusBits[i];
  return st;
}

// 50 % gives 16383 and -50 % gives -16384; Word masks a negative result into its 16-bit two's
// complement.
int HvacRawLevelWord(int percent) {
  // Full scale is 7FFF upwards and 8000 downwards.
  return percent > 0 ? percent * 32767 / 100 : percent * 32768 / 100;
}

// Truncated toward zero: 21.5 degrees gives 5504 (0x1580), and 50 % humidity gives 32767.
int HvacLevelWord(int operation, double value) {
  // Degrees in 1/256 steps; humidity spreads 0..100 % over the whole word.
  return static_cast<int>(std::trunc(value * (Humidity(operation) ? 655.35 : 256.0)));
}

std::optional<int> HvacScheduleMinutes(std::string_view hhmm, int day) {
  // Only exactly "HH:MM" passes, so "7:30" and "07:30:00" are refused.
  if (hhmm.size() != 5 || hhmm[2] != ':') return std::nullopt;
  for (std::size_t i : {0u, 1u, 3u, 4u})
    if (!std::isdigit(static_cast<unsigned char>(hhmm[i]))) return std::nullopt;
  const int hours = (hhmm[0] - '0') * 10 + (hhmm[1] - '0');
  const int minutes = (hhmm[3] - '0') * 10 + (hhmm[4] - '0');
  // A time past the end of the day would name another day's minute.
  if (hours > 23 || minutes > 59 || day < 0 || day > 6) return std::nullopt;
  // Tuesday (day 2) at "07:30" gives 2 * 1440 + 450 = 3330.
  return day * kMinutesPerDay + hours * 60 + minutes;
}

std::optional<int> CheckHvacRawLevel(Host& host, std::string_view text) {
  // A percentage: always decimal, an optional sign and digits. (The number
  // reader of the number combos cannot tell a failure from -1.)
  std::string_view t = TrimView(text);
  // from_chars takes no leading '+', so it is dropped first; "+" alone leaves empty text, which is
  // refused.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Empty text, trailing characters such as "50%", overflow and values outside -100..100 all show
  // the same message.
  if (t.empty() || error != std::errc() || end != t.data() + t.size() || v < -100 || v > 100) {
    host.Message(MsgIcon::Error, kHvacRawLevelRangeError, MsgButtons::Ok);
    return std::nullopt;
  }
  return v;
}

namespace {

// A level word holds -128..127.996 degrees, or 0..100 % humidity; anything
// beyond would wrap into another reading or need a fifth hex digit.
bool CheckWordRange(Host& host, int operation, double v) {
  // Temperature stops at 127, below the word's 127.996 ceiling.
  if (Humidity(operation)) {
    if (v < 0.0 || v > 100.0) {
      host.Message(MsgIcon::Error, kHvacHumidityRangeError, MsgButtons::Ok);
      return false;
    }
  } else if (v < -128.0 || v > 127.0) {
    host.Message(MsgIcon::Error, kHvacTemperatureRangeError, MsgButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace

bool CheckHvacLevel(Host& host, int operation, std::optional<double> value) {
  // The range check runs only after CheckFloatingValue accepts the value.
  if (!CheckFloatingValue(host, FloatingEditKind::Other, value)) return false;
  return CheckWordRange(host, operation, *value);
}

bool CheckHvacReading(Host& host, int operation, std::optional<double> value) {
  if (!CheckFloatingValue(host, FloatingEditKind::HvacTemperature, value)) return false;
  return CheckWordRange(host, operation, *value);
}

int HvacCommandByte(int operation, int command, int limit) {
  // Command numbers outside the table's columns give byte 0 rather than reading past it.
  if (command < 0 || command > kHvacScheduleEntry) return 0;
  const int byte = kCommandBytes[Humidity(operation) ? 1 : 0][command];
  // The limit keeps two bits and steps by 8; HVAC Set Limit 0x2F with limit 2 (setback) gives
  // 0x3F.
  return command == kHvacSetLimit ? byte + kLimitStep * (limit & 0x03) : byte;
}

std::string HvacCommandBody(const HvacMessage& m) {
  const int command = HvacCommandByte(m.Operation, m.Command, m.Limit);
  const std::string head = Byte(command) + Byte(m.ZoneGroup) + Byte(m.ZoneList);
  switch (m.Command) {
    // On/Off/Refresh and unknown commands fall to the empty default, so HvacCommandString sends
    // nothing for them.
    case kHvacZoneReading: return head + Word(m.Level) + Byte(m.SensorStatus);
    case kHvacSetZoneMode: return head + Byte(m.Mode) + Byte(m.PlantType) + Word(m.Level) + Byte(m.Fan);
    case kHvacSetLimit: return head + Word(m.Level) + Byte(m.Mode);
    case kHvacPlantStatus: return head + Byte(m.PlantType) + Byte(m.Status) + Byte(m.Error);
    case kHvacSetPlantLevel: return head + Byte(m.Mode) + Byte(m.PlantType) + Byte(m.PlantLevel) + Byte(m.Fan);
    case kHvacScheduleEntry:
      // The format index is sent plus one, so the first format item sends 1.
      return head + Byte(m.Entry) + Byte(m.Format + 1) + Byte(m.Mode) + Word(m.Time) + Word(m.Level);
    default: return {};
  }
}

std::string HvacCommandString(const RemoteNetworkSelection& remote, Host& host, const HvacMessage& m) {
  const std::string body = HvacCommandBody(m);
  if (body.empty()) return {};
  const std::string header = SALHeader(remote, host, kHvacApplication);
  if (header.empty()) return {};
  return header + body;
}

std::string HvacZoneGroupCommandString(const RemoteNetworkSelection& remote, Host& host, int commandByte,
                                       int zoneGroup) {
  // Zone group commands carry only the command byte and zone group, with no zone list; a failed
  // header gives "".
  const std::string header = SALHeader(remote, host, kHvacApplication);
  if (header.empty()) return {};
  return header + Byte(commandByte) + Byte(zoneGroup);
}

}  // namespace zelvo
