#pragma once
// The audio tabs' builders. The audio application speaks the lighting
// command set: every command is a lighting off or ramp command for
// application 205 whose group byte carries a function code with the
// multiplexer and zone, whose level byte carries the value and whose ramp
// rate carries a small number of its own (a feed, a gain, a ramp time).

#include <array>
#include <string>
#include <vector>

namespace zelvo {

inline constexpr int kAudioApplication = 205;

// Multiplexer (bits 6-7) and zone (bits 3-5); bits 0-2 stay free.
int AudioZoneByte(int multiplexer, int zone);

// A "Ramp to" command of the lighting set: group byte, level, rate index.
struct AudioLevelCommand {
  int Group = 0;
  int Level = 0;
  int RateIndex = 0;
  bool operator==(const AudioLevelCommand&) const = default;
};
// The bytes after the header (RR GG LL).
std::string AudioLevelBody(const AudioLevelCommand& c);

// Master tab.
enum AudioMasterCommand : int {
  kAudioHiPriority = 0,
  kAudioRequestZoneLabel,
  kAudioRequestFeedLabel,
  kAudioRequestCurrentFeed,
  kAudioSendErrorCode,
  kAudioCurrentFeed,
  kAudioSetFeed,
};
const std::array<const char*, 7>& AudioMasterCommandCaptions();
const std::array<const char*, 5>& AudioGainCaptions();       // "0 dB", "+6 dB", ...
const std::array<const char*, 8>& AudioErrorCodeCaptions();  // "Overtemp", "1".."7"

struct AudioMasterFields {
  int Command = kAudioHiPriority;
  int Multiplexer = 0;  // 0..2
  int Zone = 0;         // 0..7
  int Volume = 0;       // 0..255
  int Feed = 0;         // 0..7
  int Gain = 0;         // index of the gain list
  int ErrorCode = 0;    // index of the error list
  bool SuppressLabels = false;
};
AudioLevelCommand AudioMasterCommandFor(const AudioMasterFields& f);
// "All Off" (01 E5) and "Status Request" (02 E3 00).
std::string AudioAllOffBody();
std::string AudioStatusRequestBody();

// Which fields a master command uses; the multiplexer is always enabled.
struct AudioMasterEnables {
  bool Zone = false, Volume = false, Feed = false, Gain = false, ErrorCode = false, SuppressLabels = false;
  bool operator==(const AudioMasterEnables&) const = default;
};
AudioMasterEnables AudioMasterEnabled(int command);

// Slave tab.
enum AudioSlaveParameter : int {
  kAudioParamTimer = 0,
  kAudioParamVolume,
  kAudioParamBalance,
  kAudioParamBass,
  kAudioParamTreble
};
const std::array<const char*, 5>& AudioSlaveParameterCaptions();
const std::array<const char*, 5>& AudioMuteCaptions();       // "Amp Off" .. "All On"
const std::array<const char*, 7>& AudioSlaveRampCaptions();  // "over 4 seconds" .. "over 1 minute"
// The value list of a parameter: 256 values for Timer and Volume, 64 (0, 4,
// .. 252) for Balance, Bass and Treble, each as the decoder shows it.
std::vector<std::string> AudioSlaveLevelItems(int parameter);
int AudioSlaveLevelValue(int parameter, int index);

// "&Send": the parameter's function; ramp index -1 sends at once.
AudioLevelCommand AudioSlaveParameterCommand(int multiplexer, int zone, int parameter, int levelIndex, int rampIndex);
AudioLevelCommand AudioSlaveMuteCommand(int multiplexer, int zone, int muteIndex);
// The control function (function 6): "Dynamic 1" 0, "Dynamic 2" 255,
// "<< Previous" 5, "Next >>" 2.
inline constexpr int kAudioDynamic1 = 0, kAudioDynamic2 = 255, kAudioPreviousFeed = 5, kAudioNextFeed = 2;
AudioLevelCommand AudioSlaveControlCommand(int multiplexer, int zone, int value);

}  // namespace zelvo
