#include "shell/ProgramSettings.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "shell/SettingsStore.h"

namespace zelvo {

namespace {

using Member = std::variant<bool ProgramSettings::*, int ProgramSettings::*, std::string ProgramSettings::*>;

// Integers are checked against [Min, Max] and texts against their length
// and characters; a value outside is replaced by the default, so a damaged
// or hand-edited store cannot carry an absurd value into the program (and
// back into the store at exit).
struct Key {
  std::string_view Name;
  Member Field;
  bool WrittenOnly = false;
  int Min = 0;
  int Max = 0;
};

// Section "Options": key name -> field. The defaults are the field
// initialisers of ProgramSettings; the tab keys follow in their own table.
const Key kOptionKeys[] = {
    {"COMPort", &ProgramSettings::COMPort},
    {"IPAddress", &ProgramSettings::IPAddress},
    {"Port", &ProgramSettings::Port, false, kMinPort, kMaxPort},
    {"ConnectionType", &ProgramSettings::ConnectionType, false, kConnectionSerial, kConnectionTcpIp},
    {"UseMRAHandshake", &ProgramSettings::UseMRAHandshake},
    {"CombineLists", &ProgramSettings::CombineLists},
    {"ShowDecodedMessage", &ProgramSettings::ShowDecodedMessage},
    {"ShowASCII", &ProgramSettings::ShowASCII},
    {"ShowPCIData", &ProgramSettings::ShowPCIData},
    {"ShowDestination", &ProgramSettings::ShowDestination},
    {"ShowNetwork", &ProgramSettings::ShowNetwork},
    {"ShowApplication", &ProgramSettings::ShowApplication},
    {"ShowMessage", &ProgramSettings::ShowMessage, true},
    {"HexNumbers", &ProgramSettings::HexNumbers},
    {"WordWrap", &ProgramSettings::WordWrap},
    {"ShowTime", &ProgramSettings::ShowTime},
    {"AckChar", &ProgramSettings::AckChar},
    {"ShowDate", &ProgramSettings::ShowDate},
    {"TimeDP", &ProgramSettings::TimeDP, false, 0, 2},
    {"ShowApplicationWarning", &ProgramSettings::ShowApplicationWarning},
    {"MMIAutoUpdate", &ProgramSettings::MMIAutoUpdate},
    {"ReconnectAutomatically", &ProgramSettings::ReconnectAutomatically},
};

// Tab index -> settings key.
constexpr std::string_view kTabKeys[kTabCount] = {
    "ShowLightingTab",
    "ShowLabelsTab",
    "ShowControlTab",
    "ShowSceneMgtTab",
    "ShowAudioTab",
    "ShowTelephonyTab",
    "ShowSecurityTab",
    "ShowAccessTab",
    "ShowHVACTab",
    "ShowErrorTab",
    "ShowMeasurementTab",
    "ShowTimeTab",
    "ShowMediaTransportTab",
    "ShowShortInformationTab",
    "ShowCALTab",
    "ShowCustomTab",
};

// A stored text is used when it is short and holds no control characters
// (a port name, an address, a version); anything else is not a setting.
bool UsableText(std::string_view t) {
  return t.size() <= kMaxSettingText &&
         std::none_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

struct Loader {
  SettingsStore& store;
  ProgramSettings& s;
  const Key& key;
  const ProgramSettings& defaults;
  std::vector<ReplacedSetting>& replaced;
  void operator()(bool ProgramSettings::*m) const { s.*m = store.ReadBool(kOptionsSection, key.Name, defaults.*m); }
  void operator()(int ProgramSettings::*m) const {
    const int v = store.ReadInteger(kOptionsSection, key.Name, defaults.*m);
    const bool ranged = key.Min < key.Max;
    if (ranged && (v < key.Min || v > key.Max)) {
      replaced.push_back({std::string(key.Name), std::to_string(v)});
      s.*m = defaults.*m;
    } else {
      s.*m = v;
    }
  }
  void operator()(std::string ProgramSettings::*m) const {
    std::string v = store.ReadString(kOptionsSection, key.Name, defaults.*m);
    if (UsableText(v)) {
      s.*m = std::move(v);
    } else {
      replaced.push_back({std::string(key.Name), v.substr(0, 40)});
      s.*m = defaults.*m;
    }
  }
};

struct Saver {
  SettingsStore& store;
  const ProgramSettings& s;
  std::string_view name;
  void operator()(bool ProgramSettings::*m) const { store.WriteBool(kOptionsSection, name, s.*m); }
  void operator()(int ProgramSettings::*m) const { store.WriteInteger(kOptionsSection, name, s.*m); }
  void operator()(std::string ProgramSettings::*m) const { store.WriteString(kOptionsSection, name, s.*m); }
};

}  // namespace

std::string_view TabSettingKey(int tab) { return tab >= 0 && tab < kTabCount ? kTabKeys[tab] : std::string_view(); }

std::vector<ReplacedSetting> LoadProgramSettings(SettingsStore& store, ProgramSettings& s) {
  const ProgramSettings defaults;
  std::vector<ReplacedSetting> replaced;
  for (const Key& k : kOptionKeys)
    if (!k.WrittenOnly) std::visit(Loader{store, s, k, defaults, replaced}, k.Field);
  for (int i = 0; i < kTabCount; ++i)
    s.ShowTab[static_cast<std::size_t>(i)] = store.ReadBool(kOptionsSection, kTabKeys[i], true);
  s.ShowMessage = true;
  return replaced;
}

std::string StoredPortMessage(const std::vector<ReplacedSetting>& replaced) {
  for (const ReplacedSetting& r : replaced)
    if (r.Key == "Port")
      return "The stored TCP/IP port " + r.Stored + " is not a port number (1 to 65535); port " +
             std::to_string(ProgramSettings().Port) + " is used.";
  return {};
}

void SaveProgramSettings(SettingsStore& store, const ProgramSettings& s) {
  for (const Key& k : kOptionKeys) std::visit(Saver{store, s, k.Name}, k.Field);
  for (int i = 0; i < kTabCount; ++i)
    store.WriteBool(kOptionsSection, kTabKeys[i], s.ShowTab[static_cast<std::size_t>(i)]);
}

std::string FormSection(std::string_view keyName) { return "Forms\\" + std::string(keyName); }

FormPlacement SetFormSize(SettingsStore& store, std::string_view keyName, int screenWidth, int screenHeight) {
  const std::string section = FormSection(keyName);
  FormPlacement p;
  // A size too small to see or to grab is not a placement anyone chose.
  p.Width = store.ReadInteger(section, "Width", 800);
  if (p.Width < kMinFormWidth) p.Width = 800;
  p.Height = store.ReadInteger(section, "Height", 600);
  if (p.Height < kMinFormHeight) p.Height = 600;
  if (p.Width > screenWidth || p.Height > screenHeight) {
    p.Maximised = true;
    return p;
  }
  // Stored positions may be anything: the sums are taken in 64 bits, and
  // the result lies within [0, screen - size], so the window is on screen.
  std::int64_t left = store.ReadInteger(section, "Left", (screenWidth - 800) / 2);
  std::int64_t top = store.ReadInteger(section, "Top", (screenHeight - 600) / 2);
  if (left + p.Width > screenWidth) left = std::int64_t{screenWidth} - p.Width;
  if (top + p.Height > screenHeight) top = std::int64_t{screenHeight} - p.Height;
  p.Left = static_cast<int>(std::max<std::int64_t>(left, 0));
  p.Top = static_cast<int>(std::max<std::int64_t>(top, 0));
  return p;
}

void SaveFormSize(SettingsStore& store, std::string_view keyName, const FormPlacement& p) {
  const std::string section = FormSection(keyName);
  store.WriteInteger(section, "Top", p.Top);
  store.WriteInteger(section, "Left", p.Left);
  store.WriteInteger(section, "Height", p.Height);
  store.WriteInteger(section, "Width", p.Width);
}

bool WhatsNewShouldShow(SettingsStore& store, std::string_view programVersion) {
  if (store.ReadBool(kWhatsNewSection, "AutoShow", true)) return true;
  const std::string stored = store.ReadString(kWhatsNewSection, "VersionNumber", "New");
  return !UsableText(stored) || stored != programVersion;
}

void WhatsNewRemember(SettingsStore& store, std::string_view programVersion, bool autoShow) {
  store.WriteString(kWhatsNewSection, "VersionNumber", programVersion);
  store.WriteBool(kWhatsNewSection, "AutoShow", autoShow);
}

}  // namespace zelvo
