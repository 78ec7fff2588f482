/*
 * Builds the Measurement tab's command. Unit positions map to codes through the table the decoder
 * also reads, every field is masked to its byte or word, and the body is joined to SALHeader's
 * header unless that header comes back empty.
 */
#include "builders/Measurement.h"

#include <charconv>

#include "decode/MeasurementUnits.h"
#include "link/Codec.h"

namespace zelvo {

namespace {

// The caption array below is sized by this count, so the table must have exactly that many rows or
// the build fails.
static_assert(kMeasurementUnits.size() == kMeasurementUnitCount);

// The tab's captions in list order, from the table the decoder reads.
constexpr std::array<const char*, kMeasurementUnitCount> kUnits = [] {
  std::array<const char*, kMeasurementUnitCount> captions{};
  for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = kMeasurementUnits[i].Caption;
  return captions;
}();

std::string Byte(int v) { return HexOfSize(v & 0xFF, 1); }

}  // namespace

const std::array<const char*, kMeasurementUnitCount>& MeasurementUnitCaptions() { return kUnits; }

int MeasurementUnitCode(int index) {
  if (index >= 0 && index < kMeasurementUnitCount) return kMeasurementUnits[static_cast<std::size_t>(index)].Code;
  // An index outside the list is sent as its own low byte.
  return index & 0xFF;
}

int ReadSpinEditText(std::string_view text, int minValue, int maxValue) {
  // Everything from the first '.' is dropped before trimming, so " 12.7" reads as 12.
  text = text.substr(0, text.find('.'));
  text = TrimView(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || end != text.data() + text.size()) return minValue;
  // A number too large for long long is held at whichever end its sign points to.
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
