#include "builders/Measurement.h"

#include <charconv>

#include "link/Codec.h"

namespace zelvo {

namespace {

// List position -> caption; the position is the unit code up to "$/hour".
constexpr std::array<const char*, kMeasurementUnitCount> kUnits = {
    "Degrees C",    "Amps",          "Degrees (angle)",
    "Coulomb",      "Boolean",       "Farads",
    "enrys",        "Hertz",         "Joules",
    "Katal",        "kg / m3",       "kg",
    "Litres",       "Litres / Hour", "Litres / Min",
    "Litres / Sec", "Lux",           "Metres",
    "Metres / Min", "Metres / Sec",  "Metres / Sec 2",
    "Mole",         "Newton Metre",  "Newtons",
    "Ohms",         "Pascal",        "%",
    "dB",           "PPM",           "RPM",
    "Seconds",      "Minutes",       "Hours",
    "Sieverts",     "Steradian",     "Tesla",
    "Volts",        "Watt Hours",    "Watts",
    "Webers",       "$/unit",        "$/hour",
    "No Units",     "Custom",
};

constexpr int kNoUnitsIndex = 42;
constexpr int kCustomIndex = 43;

std::string Byte(int v) { return HexOfSize(v & 0xFF, 1); }

}  // namespace

const std::array<const char*, kMeasurementUnitCount>& MeasurementUnitCaptions() { return kUnits; }

int MeasurementUnitCode(int index) {
  if (index == kNoUnitsIndex) return 0xFE;
  if (index == kCustomIndex) return 0xFF;
  return index & 0xFF;
}

int ReadSpinEditText(std::string_view text, int minValue, int maxValue) {
  text = text.substr(0, text.find('.'));
  text = TrimView(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || end != text.data() + text.size()) return minValue;
  if (error == std::errc::result_out_of_range) return text.front() == '-' ? minValue : maxValue;
  if (v < minValue) return minValue;
  if (v > maxValue) return maxValue;
  return static_cast<int>(v);
}

std::string MeasurementCommandBody(int device, int channel, int unitIndex, int exponent, int value) {
  return "0E" + Byte(device) + Byte(channel) + Byte(MeasurementUnitCode(unitIndex)) + Byte(exponent) +
         HexOfSize(value & 0xFFFF, 2);
}

std::string MeasurementCommandString(const RemoteNetworkSelection& remote, Host& host, int device, int channel,
                                     int unitIndex, int exponent, int value) {
  const std::string header = SALHeader(remote, host, kMeasurementApplication);
  if (header.empty()) return {};
  return header + MeasurementCommandBody(device, channel, unitIndex, exponent, value);
}

}  // namespace zelvo
