#pragma once
// The Time tab's builders: the time-of-day and date broadcasts of the clock
// application and the refresh request, and the daylight-saving byte derived
// from what the operating system says about the time zone.

#include <string>

namespace zelvo {

class Host;
struct RemoteNetworkSelection;

inline constexpr int kClockApplication = 0xDF;
inline constexpr int kDaylightUnknown = 0xFF;

// What the system says about its time zone at one instant: whether it knows
// one, whether daylight time is in force, and the bias of the period in
// force in minutes (local time + bias = UTC: 0 in standard time, -60 with a
// one-hour daylight offset).
struct TimeZoneState {
  bool Known = false;
  bool Daylight = false;
  int BiasMinutes = 0;
};

// From a zone's offsets east of UTC at an instant, in seconds: the offset in
// force and the zone's standard offset.
TimeZoneState TimeZoneStateFromOffsets(bool daylight, int offsetSeconds, int standardOffsetSeconds);
// The bias negated, in whole hours; FF when the zone is unknown.
int DaylightSavingByte(const TimeZoneState& zone);
// The "Daylight Saving" choice of a picked time: "None" 00, "One Hour" 01,
// "Unknown" FF.
enum DaylightChoice : int { kDaylightNone = 0, kDaylightOneHour = 1, kDaylightChoiceUnknown = 2 };
int DaylightChoiceByte(int choice);

// Monday 0 .. Sunday 6, as the bus counts; -1 for a date that does not exist.
int ClockWeekday(int year, int month, int day);

// 0D 01 HH MM SS DS; "" for a time of day that does not exist.
std::string TimeCommandBody(int hour, int minute, int second, int daylightByte);
// 0E 02 YYYY MM DD WD; "" for a date that does not exist or a year beyond
// four hex digits.
std::string DateCommandBody(int year, int month, int day);
// 11 03.
std::string RefreshCommandBody();
// The header for the clock application followed by the body; "" when the
// body is empty or the remote network path is invalid (reported).
std::string ClockCommandString(const RemoteNetworkSelection& remote, Host& host, const std::string& body);

}  // namespace zelvo
