/*
 * Encodes the Media Transport tab's requests as body bytes. Each control, set field or enumerate
 * request becomes a command byte, the link group and its arguments, while names are cut and split
 * into numbered segments. Caption lists and code tables are kept side by side, so a list index
 * picks its code, and an out-of-range kind, position or speed falls back to the first entry.
 */
#include "builders/MediaTransport.h"

#include "builders/ShortInformation.h"
#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, 6> kSpeeds = {"2", "4", "8", "16", "32", "64"};
constexpr std::array<const char*, 3> kEnumTypes = {"Enum Categories", "Enum Selections", "Enum Tracks"};
constexpr std::array<const char*, 5> kPositions = {"Crrnt", "Nxt", "Nxt+1", "Prv", "Prv-1"};
constexpr int kPositionCodes[5] = {0x00, 0x10, 0x20, 0x50, 0x60};
constexpr int kEnumeratePosition = 0x70;
constexpr std::array<const char*, 3> kKinds = {"TRK", "SEL", "CAT"};
constexpr int kKindCodes[3] = {0x80, 0xA0, 0xC0};

std::string B(int v) { return HexOfSize(v & 0xFF, 1); }

}  // namespace

const std::array<const char*, 6>& MediaSpeedCaptions() { return kSpeeds; }
// Speed indexes 0..5 give 2, 4 ... 12; for example, "16" at index 3 sends 08.
int MediaSpeedCode(int speedIndex) { return speedIndex >= 0 && speedIndex < 6 ? 2 * (speedIndex + 1) : 2; }

std::string MediaControlBody(int control, int linkGroup, int speedIndex) {
  const std::string lg = B(linkGroup);
  switch (control) {
    case kMediaPlay: return "79" + lg;
    case kMediaStop: return "01" + lg;
    // Pause and resume share command 0A, with 00 or FF as the argument.
    case kMediaPause: return "0A" + lg + "00";
    case kMediaResume: return "0A" + lg + "FF";
    case kMediaRewind: return "5A" + lg + B(MediaSpeedCode(speedIndex));
    case kMediaRewindRelease: return "5A" + lg + "00";
    case kMediaForward: return "52" + lg + B(MediaSpeedCode(speedIndex));
    case kMediaForwardRelease: return "52" + lg + "00";
    case kMediaCategoryPrevious: return "3A" + lg + "00";
    case kMediaCategoryNext: return "3A" + lg + "01";
    case kMediaSelectionPrevious: return "42" + lg + "00";
    case kMediaSelectionNext: return "42" + lg + "01";
    case kMediaTrackPrevious: return "4A" + lg + "00";
    case kMediaTrackNext: return "4A" + lg + "01";
    case kMediaShuffleOff: return "2A" + lg + "00";
    case kMediaShuffleOn: return "2A" + lg + "FF";
    case kMediaRepeatOff: return "32" + lg + "00";
    case kMediaRepeatCurrent: return "32" + lg + "01";
    case kMediaRepeatTracks: return "32" + lg + "FF";
    case kMediaSourcePowerOn: return "62" + lg + "FF";
    case kMediaSourcePowerOff: return "62" + lg + "00";
    case kMediaStatusRequest: return "71" + lg;
    default: return {};
  }
}

// The value is masked to the field's width, not range-checked; MediaSetRange gives each field's
// bounds.
std::string MediaSetBody(int field, int linkGroup, long long value) {
  const std::string lg = B(linkGroup);
  switch (field) {
    case kMediaSetCategory: return "12" + lg + HexOfSize(value & 0xFF, 1);
    case kMediaSetSelection: return "1B" + lg + HexOfSize(value & 0xFFFF, 2);
    case kMediaSetTrack: return "25" + lg + HexOfSize(value & 0xFFFFFFFF, 4);
    case kMediaSetTotalTracks: return "6D" + lg + HexOfSize(value & 0xFFFFFFFF, 4);
    default: return {};
  }
}

MediaRange MediaSetRange(int field) {
  switch (field) {
    case kMediaSetCategory: return {0, 255};
    case kMediaSetSelection: return {0, 65535};
    default: return {0, 2147483647};
  }
}

const std::array<const char*, 3>& MediaEnumTypeCaptions() { return kEnumTypes; }

std::string MediaEnumerateBody(int linkGroup, int type, int start) { return "73" + B(linkGroup) + B(type) + B(start); }

std::string MediaEnumerateSizeBody(int linkGroup, int type, int start, int size) {
  return "74" + B(linkGroup) + B(type) + B(start) + B(size);
}

const std::array<const char*, 5>& MediaNamePositionCaptions() { return kPositions; }
const std::array<const char*, 3>& MediaNameKindCaptions() { return kKinds; }

std::string MediaCutName(std::string_view name) { return CutUtf8(name, kMediaNameMaxBytes); }

std::vector<std::string> MediaNameSegments(int linkGroup, int kind, int position, bool enumerate,
                                           std::string_view name) {
  const std::string bytes = MediaCutName(name);
  const int k = kKindCodes[kind >= 0 && kind < 3 ? kind : 0];
  const int p = enumerate ? kEnumeratePosition : kPositionCodes[position >= 0 && position < 5 ? position : 0];
  const std::string lg = B(linkGroup);
  std::vector<std::string> segments;
  // An empty name still sends one segment: the kind code plus 2, the link group and the position,
  // with no text.
  if (bytes.empty()) {
    segments.push_back(B(k + 2) + lg + B(p));
    return segments;
  }
  // The index of the final 11-byte segment; for example, a 40-byte name gives (40 - 1) / 11 = 3,
  // that is, four segments.
  const int last = static_cast<int>((bytes.size() - 1) / 11);
  for (std::size_t at = 0, i = 0; at < bytes.size(); at += 11, ++i) {
    const std::string_view part = std::string_view(bytes).substr(at, 11);
    // The position goes in the high bits, the last segment's index in bits 2-3 and this segment's
    // index in bits 0-1; for example, "Nxt" (10) with a 25-byte name has last = 2, giving segments
    // 18, 19, 1A.
    const int segment = p + (last & 3) * 4 + (static_cast<int>(i) & 3);
    // The first byte is the kind code plus 2 plus this part's length, so a full 11-byte track
    // segment starts with 80 + 2 + 11 = 8D.
    segments.push_back(B(k + 2 + static_cast<int>(part.size())) + lg + B(segment) + ASCIIToHex(part));
  }
  return segments;
}

}  // namespace zelvo
