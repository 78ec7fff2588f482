/*
 * Finds out which units are on the network and what they are, and rewrites the type of the
 * attached unit. The list functions hold the session's MMI busy flag through an MmiBusyGuard for
 * the whole scan and check the remote network path. They then run an installation MMI and query
 * each address whose state is nonzero, so a second scan cannot start while one is waiting.
 * ScanUnitTypesHeld also stores the names it gathers in the session's Mmi state. A new unit type
 * is written in basic mode with the monitor display off, then read back, and can be recorded in a
 * template file.
 */
#include "diagnostics/Identify.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "diagnostics/CalEngine.h"
#include "diagnostics/MmiScan.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/IniTextStore.h"
#include "shell/Session.h"
#include "shell/SettingsStore.h"

namespace zelvo {

namespace {

std::string UnitLine(int unit, std::string_view text, bool hex) {
  return "Unit " + NumberString(unit, hex) + " : " + std::string(text);
}

// The installation scan of the list functions, holding the busy flag.
MmiScanResult InstallationScan(Traffic& t) {
  // The SAL header for address 255; an empty header means the remote path was refused, so nothing
  // is sent and Started stays false.
  const std::string header = SALHeader(t.GetSession().User.Remote, t.GetHost(), 255);
  if (header.empty()) return {};
  // The caller already holds the busy flag, so the variant that does not take it is used.
  return detail::InitiateMmiHeld(t, InstallationMmiRequest(header), kMmiInstallation);
}

UnitTypeScan ScanUnitTypesHeld(Traffic& t) {
  UnitTypeScan scan;
  const MmiScanResult mmi = InstallationScan(t);
  if (!mmi.Started) return scan;
  scan.Started = true;
  scan.States = mmi.Results;
  // States come from the installation MMI: 0 means nobody answered, so the name stays empty; 3 is
  // a conflict, which still gets its type asked and then the marker appended. A silent conflicting
  // unit ends up named " * unit address conflict" alone.
  for (int u = 0; u < 256; ++u) {
    const int state = mmi.Results[static_cast<std::size_t>(u)];
    std::string& name = scan.UnitTypeNames[static_cast<std::size_t>(u)];
    if (state != 0) name = GetUnitType(t, u);
    if (state == 3) name += " * unit address conflict";
  }
  // The names are kept in the session as well as returned, replacing the previous scan's.
  t.GetSession().Mmi.UnitTypeNames = scan.UnitTypeNames;
  return scan;
}

}  // namespace

std::string IdentifyText(int unit, std::string_view type, bool hexNumbers) {
  return "Unit " + NumberString(unit, hexNumbers) + " Type = " + std::string(type);
}

// nullopt when the path is refused or no valid number is entered; a unit that answers nothing
// still returns its number, and the box shows an empty type.
std::optional<int> IdentifyClick(Traffic& t) {
  if (!CheckRemoteNetworkPath(t.GetSession().User.Remote, t.GetHost())) return std::nullopt;
  const auto unit = AskUnitNumber(t, "Identify Unit");
  if (!unit) return std::nullopt;
  const std::string type = GetUnitType(t, *unit);
  t.GetHost().Message(MsgIcon::Information, IdentifyText(*unit, type, t.GetSession().User.HexNumbers), MsgButtons::Ok);
  return unit;
}

UnitTypeScan ScanUnitTypes(Traffic& t) {
  MmiBusyGuard busy(t.GetSession().Mmi);
  if (!busy.Acquired()) return {};
  return ScanUnitTypesHeld(t);
}

UnitList IdentifyAllUnits(Traffic& t) {
  UnitList list;
  MmiBusyGuard busy(t.GetSession().Mmi);
  if (!busy.Acquired() || !CheckRemoteNetworkPath(t.GetSession().User.Remote, t.GetHost())) return list;
  // Unlike ScanUnitTypes, this switches to default mode before scanning.
  SetDefaultMode(t);
  const UnitTypeScan scan = ScanUnitTypesHeld(t);
  if (!scan.Started) return list;
  list.Started = true;
  list.Caption = "Unit Types";
  const bool hex = t.GetSession().User.HexNumbers;
  // Only units with a non-empty name are listed, so a present unit whose type came back empty is
  // left out; ListUnitsFound lists every nonzero state instead.
  for (int u = 0; u < 256; ++u)
    if (const std::string& name = scan.UnitTypeNames[static_cast<std::size_t>(u)]; !name.empty())
      list.Lines.push_back(UnitLine(u, name, hex));
  return list;
}

UnitList GetUnitVoltages(Traffic& t) {
  // No mode change before the scan.
  return ListUnitsFound(t, false, "Unit Voltages", [&t](int unit) { return GetUnitVoltage(t, unit); });
}

UnitList ListUnitsFound(Traffic& t, bool defaultMode, std::string caption,
                        const std::function<std::string(int unit)>& answer) {
  UnitList list;
  MmiBusyGuard busy(t.GetSession().Mmi);
  if (!busy.Acquired() || !CheckRemoteNetworkPath(t.GetSession().User.Remote, t.GetHost())) return list;
  if (defaultMode) SetDefaultMode(t);
  const MmiScanResult mmi = InstallationScan(t);
  if (!mmi.Started) return list;
  list.Started = true;
  list.Caption = std::move(caption);
  const bool hex = t.GetSession().User.HexNumbers;
  for (int u = 0; u < 256; ++u)
    if (mmi.Results[static_cast<std::size_t>(u)] != 0) list.Lines.push_back(UnitLine(u, answer(u), hex));
  return list;
}

std::string UnitTypeReadText(Traffic& t) { return "Unit Type is \"" + ReadUnitType(t) + "\""; }

// A type shorter than four characters never matches.
bool UnitTypeSettable(std::string_view type) { return type.substr(0, 4) == "INT_"; }

std::string NewUnitType(std::string_view editText) {
  // "AB" becomes "INT_AB  ", and "ABCDEF" is cut to "INT_ABCD".
  std::string text(editText.substr(0, 4));
  text.resize(4, ' ');
  return "INT_" + text;
}

// The cast to unsigned char keeps a negative char out of isalnum.
bool UnitTypeCharacterAllowed(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool WriteUnitType(Traffic& t, std::string_view newType) {
  auto& display = t.GetSession().Monitor.Display;
  // The display stays off through the mode change and both writes, and is on again before the
  // read-back.
  display.DisplayEnabled = false;
  SetBasicMode(t);
  t.SendZelvoCommand("11F7");
  t.SendZelvoCommand("AAF700" + ASCIIToHex(newType));
  // The pause comes after the two commands, which must be sent in this order, and before
  // ReadUnitType switches to default mode.
  t.Delay(0.3);
  display.DisplayEnabled = true;
  // ReadUnitType keeps its padding, so the padded "INT_xxxx" must come back exactly.
  return ReadUnitType(t) == newType;
}

bool UpdateUnitTemplates(SettingsStore& ini, std::string_view newType) {
  const std::string value = ini.ReadString(kUnitTemplatesSection, kTemplateUnitType, "");
  // An empty template value is treated as no template, and nothing is written.
  if (value.empty()) return false;
  // The key is the trimmed type: "INT_AB  " is stored under "INT_AB".
  ini.WriteString(kUnitTemplatesSection, Trim(newType), value);
  return true;
}

bool UpdateUnitTemplatesFile(const std::string& path, std::string_view newType) {
  // A file that cannot be opened returns false and is left untouched.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  IniTextStore ini(text.str());
  if (!UpdateUnitTemplates(ini, newType)) return false;
  // The whole file is rewritten from the store's text; a failed open or write shows in the stream
  // state after close and throws.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ini.Text();
  out.close();
  if (!out) throw std::runtime_error("Cannot write file " + path + ".");
  return true;
}

}  // namespace zelvo
