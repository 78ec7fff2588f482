#pragma once
// The Media Transport tab's builders (media transport application 192): the
// transport controls, the set and enumerate requests of one media link
// group, and the segmented name messages.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

inline constexpr int kMediaTransportApplication = 0xC0;

// The controls that send a fixed command for the link group.
enum MediaControl : int {
  kMediaPlay,
  kMediaStop,
  kMediaPause,
  kMediaResume,
  kMediaRewind,         // "<<Rew" pressed: the speed code follows
  kMediaRewindRelease,  // "<<Rew" released
  kMediaForward,        // "Ffwd>>" pressed
  kMediaForwardRelease,
  kMediaCategoryPrevious,
  kMediaCategoryNext,
  kMediaSelectionPrevious,
  kMediaSelectionNext,
  kMediaTrackPrevious,
  kMediaTrackNext,
  kMediaShuffleOff,
  kMediaShuffleOn,
  kMediaRepeatOff,
  kMediaRepeatCurrent,
  kMediaRepeatTracks,
  kMediaSourcePowerOn,
  kMediaSourcePowerOff,
  kMediaStatusRequest,
};
// `speedIndex` indexes MediaSpeedCaptions (used by the two wind controls).
std::string MediaControlBody(int control, int linkGroup, int speedIndex = 0);

// "2" .. "64": the speed list; its code is 2, 4, ... 12.
const std::array<const char*, 6>& MediaSpeedCaptions();
int MediaSpeedCode(int speedIndex);

// The four "Set" requests: category (1 byte), selection (2), track and
// total tracks (4 bytes each).
enum MediaSetField : int { kMediaSetCategory, kMediaSetSelection, kMediaSetTrack, kMediaSetTotalTracks };
std::string MediaSetBody(int field, int linkGroup, long long value);
struct MediaRange {
  int Low, High;
};
MediaRange MediaSetRange(int field);
inline constexpr MediaRange kMediaEnumStartRange{0, 255};
inline constexpr MediaRange kMediaEnumSizeRange{0, 15};

// Enumeration: "Enum Categories" 00, "Enum Selections" 01, "Enum Tracks" 02.
const std::array<const char*, 3>& MediaEnumTypeCaptions();
std::string MediaEnumerateBody(int linkGroup, int type, int start);
std::string MediaEnumerateSizeBody(int linkGroup, int type, int start, int size);

// Name position and kind lists.
const std::array<const char*, 5>& MediaNamePositionCaptions();  // "Crrnt" ...
const std::array<const char*, 3>& MediaNameKindCaptions();      // "TRK", "SEL", "CAT"
inline constexpr std::size_t kMediaNameMaxBytes = 40;
// The name cut to at most 40 bytes of UTF-8, never inside a character.
std::string MediaCutName(std::string_view name);
// The segments of a name message (bytes after the header), each sent 128 ms
// after the previous. With `enumerate` the position is 70 whatever is chosen.
std::vector<std::string> MediaNameSegments(int linkGroup, int kind, int position, bool enumerate,
                                           std::string_view name);

}  // namespace zelvo
