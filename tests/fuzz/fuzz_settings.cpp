// Any stored values into the settings: every value read must come out
// within its range, and the window's placement on the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "shell/ProgramSettings.h"
#include "shell/SettingsStore.h"

namespace {

// Keys stored in the Options section, in this order, each taking the next input piece.
constexpr std::string_view kOptionKeys[] = {"COMPort",
                                            "IPAddress",
                                            "Port",
                                            "ConnectionType",
                                            "UseMRAHandshake",
                                            "CombineLists",
                                            "ShowDecodedMessage",
                                            "ShowASCII",
                                            "ShowPCIData",
                                            "ShowDestination",
                                            "ShowNetwork",
                                            "ShowApplication",
                                            "ShowMessage",
                                            "HexNumbers",
                                            "WordWrap",
                                            "ShowTime",
                                            "AckChar",
                                            "ShowDate",
                                            "TimeDP",
                                            "ShowApplicationWarning",
                                            "MMIAutoUpdate"};
// Placement keys under Forms\Main, the section that SetFormSize(store, "Main", ...) is checked
// against.
constexpr std::string_view kFormKeys[] = {"Top", "Left", "Width", "Height"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zelvo::fuzz::Check;
  // Four bytes set the screen and the empty-piece rule; the rest are the stored texts.
  if (size < 4) return 0;
  // The screen, then one stored text per key, separated by NUL; a key
  // whose piece is missing is not stored.
  const int screenWidth = 1 + (data[0] << 4 | data[1] >> 4);
  const int screenHeight = 1 + ((data[1] & 15) << 8 | data[2]);
  // When set, empty pieces are stored as empty texts; otherwise an empty piece leaves its key
  // absent, so both cases reach the loader.
  const bool storeEmptyPieces = data[3] & 1;
  const auto pieces = zelvo::fuzz::Split(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4), '\0');
  zelvo::MemorySettingsStore store;
  std::size_t i = 0;
  // Pieces are consumed in key order; once they run out every later key stays unstored.
  auto next = [&](std::string_view section, std::string_view key) {
    if (i >= pieces.size()) return;
    const std::string& v = pieces[i++];
    if (!v.empty() || storeEmptyPieces) store.WriteString(section, key, v);
  };
  for (std::string_view key : kOptionKeys) next("Options", key);
  for (int t = 0; t < zelvo::kTabCount; ++t) next("Options", zelvo::TabSettingKey(t));
  for (std::string_view key : kFormKeys) next("Forms\\Main", key);
  next("WhatsNew", "AutoShow");
  next("WhatsNew", "VersionNumber");

  zelvo::ProgramSettings s;
  const auto replaced = zelvo::LoadProgramSettings(store, s);
  (void)zelvo::StoredPortMessage(replaced);
  // Whatever was stored, each loaded value must land in its range and ShowMessage must come out
  // on.
  Check(s.Port >= zelvo::kMinPort && s.Port <= zelvo::kMaxPort);
  Check(s.ConnectionType == zelvo::kConnectionSerial || s.ConnectionType == zelvo::kConnectionTcpIp);
  Check(s.TimeDP >= 0 && s.TimeDP <= 2);
  Check(s.COMPort.size() <= zelvo::kMaxSettingText && s.IPAddress.size() <= zelvo::kMaxSettingText);
  Check(s.ShowMessage);

  const zelvo::FormPlacement p = zelvo::SetFormSize(store, "Main", screenWidth, screenHeight);
  // The minimum size holds even when maximised.
  Check(p.Width >= zelvo::kMinFormWidth && p.Height >= zelvo::kMinFormHeight);
  if (!p.Maximised) {
    // Wholly on the screen.
    Check(p.Left >= 0 && p.Top >= 0);
    Check(p.Width <= screenWidth && p.Height <= screenHeight);
    // Right and bottom edges stay within the screen, which together with the checks above keeps
    // the window wholly visible.
    Check(p.Left <= screenWidth - p.Width && p.Top <= screenHeight - p.Height);
  }
  (void)zelvo::WhatsNewShouldShow(store, "0.1.0");

  // What is written back reads back the same.
  zelvo::MemorySettingsStore out;
  // Round trip: settings saved from the loaded values must load again with an empty result and
  // give back the same fields.
  zelvo::SaveProgramSettings(out, s);
  zelvo::ProgramSettings again;
  Check(zelvo::LoadProgramSettings(out, again).empty());
  Check(again.COMPort == s.COMPort && again.IPAddress == s.IPAddress && again.Port == s.Port &&
        again.TimeDP == s.TimeDP && again.ShowTab == s.ShowTab && again.HexNumbers == s.HexNumbers);
  return 0;
}
