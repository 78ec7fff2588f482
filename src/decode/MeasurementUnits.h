#pragma once
// The units of the measurement application, shared by the decoder and the
// Measurement tab, so that every unit the tab offers is the one decoded.
// Each row: the unit code on the bus, the tab's caption, and the text the
// decoder puts after a reading in that unit ("" where it names none: the
// boolean, which reads TRUE or FALSE, and the codes from 28 hex on).

#include <array>

namespace zelvo {

struct MeasurementUnit {
  int Code;
  const char* Caption;
  const char* Decoded;
};

// In the tab's list order: codes 00 to 29 hex by position, then "No Units"
// (FE) and "Custom" (FF).
inline constexpr std::array<MeasurementUnit, 44> kMeasurementUnits{{
    {0x00, "Degrees C", " C"},
    {0x01, "Amps", " Amps"},
    {0x02, "Degrees (angle)", " Degrees"},
    {0x03, "Coulomb", " Coulombs"},
    {0x04, "Boolean", ""},
    {0x05, "Farads", " Farads"},
    {0x06, "enrys", " Henrys"},
    {0x07, "Hertz", " Hertz"},
    {0x08, "Joules", " Joules"},
    {0x09, "Katal", " Katal"},
    {0x0A, "kg / m3", " kg / m3"},
    {0x0B, "kg", " kg"},
    {0x0C, "Litres", " Litres"},
    {0x0D, "Litres / Hour", " Litres / hour"},
    {0x0E, "Litres / Min", " Litres / minute"},
    {0x0F, "Litres / Sec", " Litres / second"},
    {0x10, "Lux", " Lux"},
    {0x11, "Metres", " Metres"},
    {0x12, "Metres / Min", " Metres / minute"},
    {0x13, "Metres / Sec", " Metres / second"},
    {0x14, "Metres / Sec 2", " Metres / second2"},
    {0x15, "Mole", " Moles"},
    {0x16, "Newton Metre", " Newton Metres"},
    {0x17, "Newtons", " Newtons"},
    {0x18, "Ohms", " Ohms"},
    {0x19, "Pascal", " Pascal"},
    {0x1A, "%", " %"},
    {0x1B, "dB", " Decibels"},
    {0x1C, "PPM", " PPM"},
    {0x1D, "RPM", " RPM"},
    {0x1E, "Seconds", " Seconds"},
    {0x1F, "Minutes", " Minutes"},
    {0x20, "Hours", " Hours"},
    {0x21, "Sieverts", " Sieverts"},
    {0x22, "Steradian", " Steradian"},
    {0x23, "Tesla", " Tesla"},
    {0x24, "Volts", " Volts"},
    {0x25, "Watt Hours", " Watt Hours"},
    {0x26, "Watts", " Watts"},
    {0x27, "Webers", " Webers"},
    {0x28, "$/unit", ""},
    {0x29, "$/hour", ""},
    {0xFE, "No Units", ""},
    {0xFF, "Custom", ""},
}};

// The decoder's text for a unit code; "" for a code it names no unit for.
constexpr const char* MeasurementUnitText(int code) {
  for (const MeasurementUnit& u : kMeasurementUnits)
    if (u.Code == code) return u.Decoded;
  return "";
}

}  // namespace zelvo
