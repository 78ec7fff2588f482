/*
 * Reads, writes, saves and loads a unit's 256-byte memory over the bus through CAL requests built
 * on the unit's header. ReadUnitMemory identifies the unit, then reads 32 blocks of 8 bytes.
 * StoreUnitData and WriteDumpRuns each send "11" with a start location, followed by a write whose
 * code carries the byte count. A dump goes out through DumpText and comes back through ParseDump,
 * which rejects the whole file on any bad line, and then through DumpRuns, which splits it into
 * writable runs around the protected locations.
 */
#include "diagnostics/UnitMemory.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "diagnostics/CalEngine.h"
#include "diagnostics/MmiResultsView.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// 32 blocks of 8 bytes cover locations 0 to 255.
constexpr int kMemoryBlocks = 32;
constexpr int kBlockBytes = 8;
// A dump run never exceeds 8 bytes, so its write code stays at most AA (A2 + 8).
constexpr std::size_t kMaxRunBytes = 8;
// A write command carries its byte count in its code (A2 + n), which
// stays a write only up to BF: 29 bytes.
constexpr std::size_t kMaxStoreBytes = 29;

std::string Byte2(int v) { return HexOfSize(v & 0xFF, 1); }

// Every caller sends nothing when this header comes back empty.
std::string UnitHeader(Traffic& t, int unit) { return CALHeaderForUnit(t.GetSession().User.Remote, t.GetHost(), unit); }

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF so that ParseDump strips the CR itself; open and read failures throw,
  // and LoadDump lets them pass to its caller.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + path + ".");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Cannot read file " + path + ".");
  return text.str();
}

bool BlankLine(std::string_view line) { return TrimView(line).empty(); }

}  // namespace

bool IsProtectedLocation(int location) {
  return location == 0x20 || location == 0x3F || (location >= 0xF3 && location <= 0xF6);
}

std::string NoUnitRespondingText(int unit, bool hexNumbers) {
  return "No unit responding at address " + NumberString(unit, hexNumbers);
}

UnitMemoryRead ReadUnitMemory(Traffic& t, int unit, bool ram) {
  UnitMemoryRead r;
  const std::string h = UnitHeader(t, unit);
  if (h.empty()) return r;
  // Identify with 3 tries; an empty answer leaves Responded false and nothing read.
  const std::string identify = SendCALGetResponse(t, h + "2101", "8901*", 3, 2);
  if (identify.empty()) return r;
  r.Responded = true;
  r.UnitType = Trim(HexToASCII(Mid(identify, 5, 16)));
  for (int k = 0; k < kMemoryBlocks; ++k) {
    // Block k starts at location 8k, so k = 3 reads 18 to 1F hex; its reply is matched on "89"
    // plus that location.
    const std::string l = Byte2(kBlockBytes * k);
    const std::string reply = SendCALGetResponse(t, h + (ram ? "2A" : "1A") + l + "08", "89" + l + "*", 3, 2);
    // A block with no reply is listed, yet its eight bytes are still filled from the empty reply.
    if (reply.empty()) r.MissingBlocks.push_back(k);
    // Data bytes start at reply position 5, two hex characters each.
    for (int j = 0; j < kBlockBytes; ++j)
      r.Data[static_cast<std::size_t>(kBlockBytes * k + j)] =
          HexToInt(Mid(reply, 5 + 2 * static_cast<std::size_t>(j), 2));
  }
  return r;
}

bool StoreUnitData(Traffic& t, MmiView& view, int location) {
  Host& host = t.GetHost();
  const bool hex = t.GetSession().User.HexNumbers;
  const auto entry = host.InputBox("Store Data", "Data to Store to location " + NumberString(location, hex) + " :", "");
  if (!entry) return false;
  const std::string data = UpperCase(*entry);
  // More than 29 bytes (58 hex characters) are refused.
  if (!IsHexString(data) || data.size() / 2 > kMaxStoreBytes) {
    host.Message(MsgIcon::Error, "Invalid Store Data.", MsgButtons::Ok);
    return false;
  }
  const std::string h = UnitHeader(t, view.FParameter);
  if (h.empty()) return false;
  const int n = static_cast<int>(data.size() / 2);
  // Sends the "11" request for the location, then the write with code A2 + n: 3 bytes at location
  // 10 send A5, 10, 00 and the data.
  t.SendZelvoCommand(h + "11" + Byte2(location));
  t.SendZelvoCommand(h + Byte2(0xA2 + n) + Byte2(location) + "00" + data);
  DiffHighlight(view);
  // Bytes that would pass location 255 are sent but not put into the view.
  for (int i = 0; i < n && location + i <= 255; ++i)
    view.UnitData[static_cast<std::size_t>(location + i)] = HexToInt(Mid(data, 2 * static_cast<std::size_t>(i) + 1, 2));
  return true;
}

std::string DumpText(std::string_view unitType, const std::array<int, 256>& data) {
  std::string text(unitType);
  text += "\r\n";
  for (int i = 0; i < 256; ++i) text += Byte2(i) + " " + Byte2(data[static_cast<std::size_t>(i)]) + "\r\n";
  return text;
}

ParsedDump ParseDump(std::string_view text) {
  ParsedDump d;
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // Splits on LF and strips one trailing CR, so either line ending parses; a final line ending
  // adds no empty line.
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    std::string_view line = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
  }
  if (lines.empty()) {
    d.Error = "The file is empty.";
    return d;
  }
  d.UnitType = std::string(lines[0]);
  int previous = -1;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    // Blank lines are skipped wherever they appear.
    if (BlankLine(line)) continue;
    // Lines in messages are counted from 1.
    const std::string where = "Line " + std::to_string(n + 1) + ": ";
    // Only "LL VV" followed by blanks passes: "1F 3C x" or "1F3C" makes the file unusable.
    const bool shaped = line.size() >= 5 && IsHexDigit(line[0]) && IsHexDigit(line[1]) && line[2] == ' ' &&
                        IsHexDigit(line[3]) && IsHexDigit(line[4]) && BlankLine(line.substr(5));
    if (!shaped) {
      d.Error = where + "expected a location and a value, two hex digits each.";
      return d;
    }
    const int location = HexToInt(line.substr(0, 2));
    // Locations must rise strictly, so a repeat is refused too: 10 after 10 reports "location 10
    // does not follow 10."
    if (location <= previous) {
      d.Error = where + "location " + Byte2(location) + " does not follow " + Byte2(previous) + ".";
      return d;
    }
    previous = location;
    d.Lines.push_back({location, UpperCase(line.substr(3, 2))});
  }
  return d;
}

std::vector<DumpRun> DumpRuns(const std::vector<DumpLine>& lines) {
  std::vector<DumpRun> runs;
  DumpRun current;
  int previous = -2;
  auto close = [&] {
    if (!current.Values.empty()) runs.push_back(std::move(current));
    current = {};
  };
  for (const DumpLine& l : lines) {
    // A protected location is dropped and ends the current run: 1E, 1F, 20, 21 give runs at 1E
    // (two bytes) and at 21.
    if (IsProtectedLocation(l.Location)) {
      close();
      previous = l.Location;
      continue;
    }
    // A gap or a ninth byte starts a new run: 00 to 09 give runs at 00 (8 bytes) and at 08 (2
    // bytes).
    if (current.Values.empty() || l.Location != previous + 1 || current.Values.size() >= kMaxRunBytes) {
      close();
      current.Start = l.Location;
    }
    current.Values.push_back(l.Value);
    previous = l.Location;
  }
  close();
  return runs;
}

void WriteDumpRuns(Traffic& t, std::string_view unitHeader, const std::vector<DumpRun>& runs) {
  const std::string h(unitHeader);
  for (const DumpRun& run : runs) {
    const std::string start = Byte2(run.Start);
    std::string values;
    for (const std::string& v : run.Values) values += v;
    // The replies are awaited but not checked, so a run that fails does not stop the ones after
    // it.
    SendCALGetResponse(t, h + "11" + start, "82" + start + "??*", 3, 1);
    SendCALGetResponse(t, h + Byte2(0xA2 + static_cast<int>(run.Values.size())) + start + "00" + values,
                       "32" + start + "??*", 3, 1);
  }
}

std::optional<std::string> SaveDump(Host& host, const MmiView& view) {
  for (;;) {
    auto path = host.ChooseSaveFile("Save As", kDumpFilter, "");
    if (!path) return std::nullopt;
    // A name without an extension gets ".txt".
    if (std::filesystem::path(*path).extension().empty()) *path += ".txt";
    // Declining to replace the file asks for another name rather than giving up.
    if (std::filesystem::exists(*path) && host.Message(MsgIcon::Warning, "File Exists.\rDo you want to replace it ?",
                                                       MsgButtons::YesNo) != MsgResult::Yes)
      continue;
    {
      std::ofstream out(*path, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error("Cannot create file " + *path + ".");
      out << DumpText(view.FExtraData, view.UnitData);
      // Closing before the check also catches errors that only show when the data is flushed.
      out.close();
      if (!out) throw std::runtime_error("Cannot write file " + *path + ".");
    }
    host.Message(MsgIcon::Information, "EEPROM data saved to " + *path, MsgButtons::Ok);
    return path;
  }
}

bool LoadDump(Traffic& t, const MmiView& view) {
  Host& host = t.GetHost();
  const auto path = host.ChooseOpenFile("Open", kDumpFilter);
  if (!path) return false;
  // Errors thrown by ReadFile leave this function.
  const ParsedDump dump = ParseDump(ReadFile(*path));
  if (!dump.Error.empty()) {
    host.Message(MsgIcon::Error, "Invalid dump file " + *path + ".\r" + dump.Error + "\rNothing was loaded.",
                 MsgButtons::Ok);
    return false;
  }
  if (dump.UnitType != view.FExtraData && host.Message(MsgIcon::Warning,
                                                       "File contains parameter map for " + dump.UnitType + ", not " +
                                                           view.FExtraData + "." + "\r" + "Continue load?",
                                                       MsgButtons::YesNo) != MsgResult::Yes)
    return false;
  // Fewer than 256 lines are accepted after confirmation; locations missing from the file are not
  // written.
  if (dump.Lines.size() < 256 &&
      host.Message(MsgIcon::Warning,
                   "File holds " + std::to_string(dump.Lines.size()) + " of 256 locations.\rContinue load?",
                   MsgButtons::YesNo) != MsgResult::Yes)
    return false;
  const std::string h = UnitHeader(t, view.FParameter);
  if (h.empty()) return false;
  // Returns true once the writes were sent, whatever the unit replied.
  WriteDumpRuns(t, h, DumpRuns(dump.Lines));
  return true;
}

}  // namespace zelvo
