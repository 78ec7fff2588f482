#pragma once
// The Scene Management tab's builders (scene application 201): the bytes of
// each operation, and the check of the fade-time edit. The tab only gathers
// fields.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

class Host;
struct RemoteNetworkSelection;

inline constexpr int kSceneApplication = 0xC9;

// The operation radio buttons, in tab order.
enum SceneOperation : int {
  kSceneSet,
  kSceneFade,
  kSceneOff,
  kSceneStore,
  kSceneGroupAdd,
  kSceneGroupEdit,
  kSceneGroupDelete,
  kSceneIgnoreLevels,
  kSceneDiscover,
  kSceneOperationCount
};
const std::array<const char*, kSceneOperationCount>& SceneOperationCaptions();

// The three discover requests.
enum SceneDiscover : int { kDiscoverTriggerGroups, kDiscoverActionSelectors, kDiscoverSceneName };
const std::array<const char*, 3>& SceneDiscoverCaptions();

struct SceneFields {
  int TriggerGroup = 0;         // TG
  int ActionSelector = 0;       // AS
  int Unit = 0;                 // UU
  int Group = 0;                // GG
  int Level = 0;                // LL
  int Inhibit = 0;              // IN, 0..7
  int FadeTime = 0;             // TTTT, 0..65535
  int Change = 0;               // CC, -100..100 percent
  int DiscoverCode = 0;         // CD
  bool ModifyAfterOff = false;  // "Scene modify after turn off"
  bool IgnoreLevels = true;     // "Ignore Levels" (else "Take Levels")
  int Discover = kDiscoverTriggerGroups;
};

// The bytes after the header.
std::string SceneCommandBody(int operation, const SceneFields& f);
// Header and bytes; "" when the remote network path is invalid (reported).
std::string SceneMakeCommandString(const RemoteNetworkSelection& remote, Host& host, int operation,
                                   const SceneFields& f);

inline constexpr const char* kBadFadeTimeCaption = "Bad Fade Time Value";
inline constexpr const char* kBadFadeTimeText = "Duration must be an integer in the range 0 .. 65535 ($0 .. $FFFF).";
// The fade time typed in the current number format, or nullopt when it is
// not a number from 0 to 65535.
std::optional<int> SceneReadFadeTime(std::string_view text, bool hexNumbers);

}  // namespace zelvo
