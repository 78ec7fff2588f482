/*
 * Encodes each scene operation as the bytes after the header, taking only the fields it needs from
 * SceneFields and masking each to a byte or word. SceneMakeCommandString joins those bytes to the
 * scene application's header, or returns "" when the header is empty. The trigger group, selector,
 * fade time and inhibit are encoded once and reused by the operations that carry them.
 */
#include "builders/Scene.h"

#include "link/Codec.h"

namespace zelvo {

namespace {

constexpr std::array<const char*, kSceneOperationCount> kOperations = {
    "Scene Set",  "Scene Fade",   "Scene Off",     "Scene Store", "Group Add",
    "Group Edit", "Group Delete", "Ignore Levels", "Discover",
};

constexpr std::array<const char*, 3> kDiscover = {"Discover Trigger Groups", "Discover Action Selectors",
                                                  "Discover Scene Name"};

std::string B(int v) { return HexOfSize(v & 0xFF, 1); }
std::string W(int v) { return HexOfSize(v & 0xFFFF, 2); }

}  // namespace

const std::array<const char*, kSceneOperationCount>& SceneOperationCaptions() { return kOperations; }
const std::array<const char*, 3>& SceneDiscoverCaptions() { return kDiscover; }

std::string SceneCommandBody(int operation, const SceneFields& f) {
  const std::string tg = B(f.TriggerGroup), as = B(f.ActionSelector), tttt = W(f.FadeTime);
  // Inhibit keeps only its low three bits, so 9 sends 01.
  const std::string in = B(f.Inhibit & 7);
  switch (operation) {
    case kSceneSet: return "0D" + tg + as + tttt + in;
    // The change is a signed percentage, sent as a two's-complement byte.
    case kSceneFade: return "05" + tg + B(f.Change) + tttt + in;
    // Scene Off folds the modify flag into bit 4 of the inhibit byte; for example, inhibit 3 with
    // the flag ticked sends 13.
    case kSceneOff: return "14" + tg + tttt + B((f.Inhibit & 7) + (f.ModifyAfterOff ? 16 : 0));
    case kSceneStore: return "3A" + tg + as;
    case kSceneGroupAdd: return "45" + tg + as + B(f.Unit) + B(f.Group) + B(f.Level);
    case kSceneGroupEdit: return "4F" + tg + as + B(f.Group) + in + B(f.Level) + tttt;
    case kSceneGroupDelete: return "54" + tg + as + B(f.Unit) + B(f.Group);
    // Ignore Levels puts its flag before the unit and carries no trigger group.
    case kSceneIgnoreLevels: return std::string("5A") + (f.IgnoreLevels ? "01" : "00") + B(f.Unit);
    case kSceneDiscover:
      switch (f.Discover) {
        case kDiscoverTriggerGroups: return "79" + B(f.DiscoverCode);
        case kDiscoverActionSelectors: return "7A" + B(f.DiscoverCode) + tg;
        // Scene name discovery is the only discover request that also sends the action selector.
        case kDiscoverSceneName: return "7B" + B(f.DiscoverCode) + tg + as;
        default: return {};
      }
    default: return {};
  }
}

std::string SceneMakeCommandString(const RemoteNetworkSelection& remote, Host& host, int operation,
                                   const SceneFields& f) {
  const std::string header = SALHeader(remote, host, kSceneApplication);
  if (header.empty()) return {};
  return header + SceneCommandBody(operation, f);
}

std::optional<int> SceneReadFadeTime(std::string_view text, bool hexNumbers) {
  // The text is trimmed before it is read, so surrounding spaces do not fail the check.
  const std::string trimmed = Trim(text);
  const int v = StringToNumber(trimmed, hexNumbers);
  if (v < 0 || v > 0xFFFF) return std::nullopt;
  return v;
}

}  // namespace zelvo
