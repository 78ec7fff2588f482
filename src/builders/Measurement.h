#pragma once
// The Measurement tab's builder: one reading of the measurement application
// (device, channel, unit of measure, decimal exponent, 16-bit value), and the
// way the tab's spin edits read their text.

#include <array>
#include <string>
#include <string_view>

namespace zelvo {

class Host;
struct RemoteNetworkSelection;

inline constexpr int kMeasurementApplication = 0xE4;
inline constexpr int kMeasurementUnitCount = 44;  // the rows of decode/MeasurementUnits.h

// The unit list in order: codes 00 to 29 hex by position, then "No Units"
// (FE) and "Custom" (FF).
const std::array<const char*, kMeasurementUnitCount>& MeasurementUnitCaptions();
int MeasurementUnitCode(int index);

// The value of a spin edit's text: everything from the first "." on is cut
// off, the rest read as a decimal integer; unreadable text counts as the
// minimum. A number beyond the range is held at its end, as the spin edit
// itself does when it is left, so a reading is never sent as a wrapped value.
int ReadSpinEditText(std::string_view text, int minValue, int maxValue);

// 0E, device, channel, unit code, exponent (a signed byte), value (a signed
// word, most significant byte first).
std::string MeasurementCommandBody(int device, int channel, int unitIndex, int exponent, int value);
// The whole command; "" when the remote network path is invalid (reported).
std::string MeasurementCommandString(const RemoteNetworkSelection& remote, Host& host, int device, int channel,
                                     int unitIndex, int exponent, int value);

}  // namespace zelvo
