/*
 * Turns the audio tabs' field values into lighting-style ramp commands. Each builder packs a
 * function code, multiplexer and zone into the group byte, puts a value in the level and a small
 * number in the rate index. AudioLevelBody then hands that triple to the lighting body builder.
 * Master commands use a fixed global group per command, while slave commands add a parameter, mute
 * or control function to the zone byte. The caption tables are returned by reference, so list
 * positions match the indexes the builders clamp and look up.
 */
#include "builders/Audio.h"

#include "builders/CommandText.h"
#include "builders/Lighting.h"
#include "decode/Audio.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 7> kMasterCommands = {"Hi Priority",
                                                        "Request Zone Label",
                                                        "Request Feed Label",
                                                        "Request Current Feed",
                                                        "Send Error Code",
                                                        "Current Feed",
                                                        "Set Feed"};
constexpr std::array<const char*, 5> kGains = {"0 dB", "+6 dB", "+3 dB", "-3 dB", "-6 dB"};
constexpr std::array<const char*, 8> kErrorCodes = {"Overtemp", "1", "2", "3", "4", "5", "6", "7"};
constexpr std::array<const char*, 5> kParameters = {"Timer", "Volume", "Balance", "Bass", "Treble"};
constexpr std::array<const char*, 5> kMutes = {"Amp Off", "Preamp Only", "Preamp Only, Preset Level", "Preset Level",
                                               "All On"};
// The level sent for the mute caption at the same index, so "Amp Off" sends 0 and "All On" sends
// 255; this table and kMutes must keep the same length and order.
constexpr std::array<int, 5> kMuteLevels = {0, 2, 5, 7, 255};
constexpr std::array<const char*, 7> kSlaveRamps = {"over 4 seconds",  "over 8 seconds",  "over 12 seconds",
                                                    "over 20 seconds", "over 30 seconds", "over 40 seconds",
                                                    "over 1 minute"};

// Global audio addresses.
constexpr int kHiPriorityGroup = 0xC0;  // + multiplexer
constexpr int kZoneLabelGroup = 0xE0;
constexpr int kFeedLabelGroup = 0xE2;
constexpr int kErrorCodeGroup = 0xE6;
constexpr int kCurrentFeedRequestGroup = 0xE7;
constexpr int kCurrentFeedGroup = 0xE8;
constexpr int kSetFeedGroup = 0xE9;

// True for Balance, Bass and Treble only, which relies on those three enumerators being
// contiguous; these parameters get the 64-step value list.
bool SmallList(int parameter) { return parameter >= kAudioParamBalance && parameter <= kAudioParamTreble; }

template <std::size_t N>
int Clamp(int index) {
  // Pins an index into 0..N-1 so an out-of-range selection still names an existing entry; with N =
  // 5, -2 gives 0 and 9 gives 4.
  return index < 0 ? 0 : index >= static_cast<int>(N) ? static_cast<int>(N) - 1 : index;
}

}  // namespace

// Two multiplexer bits go to bits 6-7 and three zone bits to bits 3-5, leaving bits 0-2 for a
// function code, feed or error code; multiplexer 1, zone 5 gives 0x40 | 0x28 = 0x68.
int AudioZoneByte(int multiplexer, int zone) { return ((multiplexer & 3) << 6) | ((zone & 7) << 3); }

std::string AudioLevelBody(const AudioLevelCommand& c) {
  // The rate index travels as the lighting ramp rate, which is how feed, gain and ramp numbers
  // reach the bus.
  return LightingCommandBody(c.Group, kLightingRamp, c.Level, c.RateIndex);
}

const std::array<const char*, 7>& AudioMasterCommandCaptions() { return kMasterCommands; }
const std::array<const char*, 5>& AudioGainCaptions() { return kGains; }
const std::array<const char*, 8>& AudioErrorCodeCaptions() { return kErrorCodes; }
const std::array<const char*, 5>& AudioSlaveParameterCaptions() { return kParameters; }
const std::array<const char*, 5>& AudioMuteCaptions() { return kMutes; }
const std::array<const char*, 7>& AudioSlaveRampCaptions() { return kSlaveRamps; }

AudioLevelCommand AudioMasterCommandFor(const AudioMasterFields& f) {
  const int ze = AudioZoneByte(f.Multiplexer, f.Zone);
  const int feed = f.Feed & 7;
  switch (f.Command) {
    case kAudioRequestZoneLabel: return {kZoneLabelGroup, ze, 0};
    case kAudioRequestFeedLabel: return {kFeedLabelGroup, ze, 0};
    case kAudioRequestCurrentFeed: return {kCurrentFeedRequestGroup, ze, 0};
    // The error code's low three bits fill the zone byte's free bits 0-2.
    case kAudioSendErrorCode: return {kErrorCodeGroup, ze | (f.ErrorCode & 7), 0};
    // The gain index is clamped into the five gain captions and carried in the rate index, not the
    // level.
    case kAudioCurrentFeed: return {kCurrentFeedGroup, ze | feed, Clamp<kGains.size()>(f.Gain)};
    case kAudioSetFeed: return {kSetFeedGroup, ze | feed, f.SuppressLabels ? 1 : 0};
    // Reached by kAudioHiPriority and by any unlisted command number: group C0 plus the
    // multiplexer, the volume's low byte as level, the feed as rate, and no zone; multiplexer 2,
    // volume 300, feed 3 gives {0xC2, 44, 3}.
    default: return {kHiPriorityGroup + (f.Multiplexer & 3), f.Volume & 0xFF, feed};  // "Hi Priority"
  }
}

std::string AudioAllOffBody() { return "01E5"; }
std::string AudioStatusRequestBody() { return "02E300"; }

// For the seven master commands each flag is set exactly when AudioMasterCommandFor reads that
// field; an unknown command gets all flags off, although the builder would still use its volume
// and feed.
AudioMasterEnables AudioMasterEnabled(int command) {
  AudioMasterEnables e;
  switch (command) {
    case kAudioHiPriority: e.Volume = e.Feed = true; break;
    case kAudioRequestZoneLabel:
    case kAudioRequestFeedLabel:
    case kAudioRequestCurrentFeed: e.Zone = true; break;
    case kAudioSendErrorCode: e.Zone = e.ErrorCode = true; break;
    case kAudioCurrentFeed: e.Zone = e.Feed = e.Gain = true; break;
    case kAudioSetFeed: e.Zone = e.Feed = e.SuppressLabels = true; break;
    default: break;
  }
  return e;
}

std::vector<std::string> AudioSlaveLevelItems(int parameter) {
  // Any parameter outside Balance..Treble, including Timer and Volume, gets 256 entries.
  const int count = SmallList(parameter) ? 64 : 256;
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  // Each item is the decoder's text for the value its index maps to, so the list shows what a
  // receiver would display.
  for (int i = 0; i < count; ++i) items.push_back(AudioLevelText(AudioSlaveLevelValue(parameter, i), parameter));
  return items;
}

int AudioSlaveLevelValue(int parameter, int index) {
  if (index < 0) index = 0;
  // A negative index counts as 0; small lists step by 4 (index 63 gives 252), and the others keep
  // the low byte (index 300 gives 44).
  return SmallList(parameter) ? (index & 63) * 4 : index & 0xFF;
}

AudioLevelCommand AudioSlaveParameterCommand(int multiplexer, int zone, int parameter, int levelIndex, int rampIndex) {
  const int p = Clamp<kParameters.size()>(parameter);
  // Any negative ramp index sends rate 0, at once; otherwise the clamped caption index plus one,
  // so "over 4 seconds" (index 0) sends rate 1.
  const int rate = rampIndex < 0 ? 0 : Clamp<kSlaveRamps.size()>(rampIndex) + 1;
  // The clamped parameter is both the function code added to the zone byte and the selector of 64-
  // or 256-step level scaling.
  return {AudioZoneByte(multiplexer, zone) + p, AudioSlaveLevelValue(p, levelIndex), rate};
}

AudioLevelCommand AudioSlaveMuteCommand(int multiplexer, int zone, int muteIndex) {
  // The mute index is clamped into kMuteLevels before the lookup, so an out-of-range selection
  // sends 0 or 255.
  return {AudioZoneByte(multiplexer, zone) + kAudioMute,
          kMuteLevels[static_cast<std::size_t>(Clamp<kMuteLevels.size()>(muteIndex))], 0};
}

AudioLevelCommand AudioSlaveControlCommand(int multiplexer, int zone, int value) {
  // The value is masked to a byte and used unchanged, e.g. kAudioNextFeed sends level 2.
  return {AudioZoneByte(multiplexer, zone) + kAudioControlFunction, value & 0xFF, 0};
}

}  // namespace zelvo
