/*
 * Builds the clock application's time, date and refresh bodies, and the daylight-saving byte. An
 * empty body marks an invalid time or date. ClockCommandString passes it on as empty without
 * building a header.
 */
#include "builders/Time.h"

#include <chrono>

#include "link/Codec.h"

namespace zelvo {

namespace {

std::string Byte(int v) { return HexOfSize(v & 0xFF, 1); }

}  // namespace

TimeZoneState TimeZoneStateFromOffsets(bool daylight, int offsetSeconds, int standardOffsetSeconds) {
  // The bias of the period in force: none in standard time, the daylight
  // shift (negated, in minutes) in daylight time.
  const int bias = daylight ? -(offsetSeconds - standardOffsetSeconds) / 60 : 0;
  return {true, daylight, bias};
}

// Example: a standard offset of +10 h with +11 h in force gives a bias of -(39600 - 36000) / 60 =
// -60. This byte is then -(-60) / 60 = 01.
int DaylightSavingByte(const TimeZoneState& zone) {
  if (!zone.Known) return kDaylightUnknown;
  return (-zone.BiasMinutes / 60) & 0xFF;
}

int DaylightChoiceByte(int choice) {
  switch (choice) {
    case kDaylightNone: return 0x00;
    case kDaylightOneHour: return 0x01;
    default: return kDaylightUnknown;
  }
}

int ClockWeekday(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // A negative month or day is refused here on its own, because the unsigned casts above would
  // wrap. Example: 2024-01-01 is a Monday with c_encoding 1, and (1 + 6) % 7 gives 0.
  if (month < 1 || day < 1 || !date.ok()) return -1;
  // c_encoding counts from Sunday; the bus counts from Monday.
  return static_cast<int>((weekday{sys_days{date}}.c_encoding() + 6) % 7);
}

std::string TimeCommandBody(int hour, int minute, int second, int daylightByte) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
  return "0D01" + Byte(hour) + Byte(minute) + Byte(second) + Byte(daylightByte);
}

std::string DateCommandBody(int year, int month, int day) {
  const int weekday = ClockWeekday(year, month, day);
  // The year goes out as two bytes, so only 0..0xFFFF is accepted.
  if (weekday < 0 || year < 0 || year > 0xFFFF) return {};
  return "0E02" + HexOfSize(year, 2) + Byte(month) + Byte(day) + Byte(weekday);
}

std::string RefreshCommandBody() { return "1103"; }

std::string ClockCommandString(const RemoteNetworkSelection& remote, Host& host, const std::string& body) {
  if (body.empty()) return {};
  const std::string header = SALHeader(remote, host, kClockApplication);
  if (header.empty()) return {};
  return header + body;
}

}  // namespace zelvo
