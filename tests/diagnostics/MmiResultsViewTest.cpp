// The results map as data, the dump file format and its runs, and the scan
// request texts: what the window paints and what a load writes.
#include <gtest/gtest.h>

#include "diagnostics/MmiResultsView.h"
#include "diagnostics/MmiScan.h"
#include "diagnostics/UnitMemory.h"

namespace zelvo {
namespace {

// Returns one result per cell, all set to v.
std::array<int, 256> Filled(int v) {
  std::array<int, 256> a{};
  a.fill(v);
  return a;
}

TEST(MmiResultsView, InstallationAndApplicationCellsFollowTheStateTable) {
  struct Case {
    int kind;
    int state;
    MmiColour colour;
  };
  const Case cases[] = {
      {kMmiInstallation, 0, MmiColour::Silver}, {kMmiInstallation, 1, MmiColour::Black},
      {kMmiInstallation, 2, MmiColour::Black},  {kMmiInstallation, 3, MmiColour::Red},
      {kMmiApplication, 0, MmiColour::Silver},  {kMmiApplication, 1, MmiColour::Blue},
      {kMmiApplication, 2, MmiColour::Black},   {kMmiApplication, 3, MmiColour::Red},
  };
  // Every cell holds the same state, so any cell shows that state's colour; cell 77 is sampled.
  for (const Case& c : cases) {
    MmiView view{c.kind, 0x38};
    const MmiDrawing d = LayoutMmiResults(view, Filled(c.state), false);
    EXPECT_EQ(d.Cells[77].Colour, c.colour) << c.kind << "/" << c.state;
  }
  MmiView app{kMmiApplication, 56};
  const MmiDrawing d = LayoutMmiResults(app, Filled(0), false);
  EXPECT_EQ(d.Caption, "Application 56 MMI Results");
  // Hex style prints application 56 as "38", and cell 255 below as "FF".
  EXPECT_EQ(LayoutMmiResults(app, Filled(0), true).Caption, "Application 38 MMI Results");
  // Cell i shows its own number, right-aligned on a 23 x 17 pitch.
  EXPECT_EQ(d.Cells[0].X, 15);
  EXPECT_EQ(d.Cells[0].Y, 100);
  // Cell 255 is column 15, row 15: X = 23*15 + 15 and Y = 17*15 + 100.
  EXPECT_EQ(d.Cells[255].X, 23 * 15 + 15);
  EXPECT_EQ(d.Cells[255].Y, 17 * 15 + 100);
  EXPECT_EQ(d.Cells[255].Text, "255");
  EXPECT_TRUE(d.Cells[255].RightAligned);
  EXPECT_EQ(LayoutMmiResults(app, Filled(0), true).Cells[255].Text, "FF");
  // The application view has at least five legend texts; the installation view has four.
  ASSERT_GE(d.Texts.size(), 5u);
  EXPECT_EQ(d.Texts[0].Text, "LEGEND");
  EXPECT_EQ(d.Texts[2].Text, "XX = Group Address On");
  EXPECT_EQ(d.Texts[2].Colour, MmiColour::Blue);
  EXPECT_EQ(d.Texts[4].Y, 70);
  const MmiDrawing inst = LayoutMmiResults(MmiView{kMmiInstallation, 0}, Filled(0), false);
  EXPECT_EQ(inst.Caption, "Installation MMI Results");
  EXPECT_EQ(inst.Texts.size(), 4u);
}

// Results -2 and -1 both show XX, grey and red; other values print in the chosen base, 200 or C8.
TEST(MmiResultsView, LevelCellsAndGrid) {
  std::array<int, 256> r{};
  r[0] = -2;
  r[1] = -1;
  r[2] = 200;
  r[3] = 0;
  MmiView view{kMmiLevel, 0x38};
  MmiDrawing d = LayoutMmiResults(view, r, false);
  EXPECT_EQ(d.Caption, "Level MMI Results for Application 56");
  EXPECT_EQ(d.Cells[0].Text, "XX");
  EXPECT_EQ(d.Cells[0].Colour, MmiColour::Grey);
  EXPECT_EQ(d.Cells[1].Text, "XX");
  EXPECT_EQ(d.Cells[1].Colour, MmiColour::Red);
  EXPECT_EQ(d.Cells[2].Text, "200");
  EXPECT_EQ(d.Cells[2].Colour, MmiColour::Black);
  EXPECT_EQ(d.Cells[3].Text, "0");
  // The level grid uses a 22 x 18 pitch from (33, 97); cell 17 is column 1, row 1.
  EXPECT_EQ(d.Cells[17].X, 22 * 1 + 33);
  EXPECT_EQ(d.Cells[17].Y, 18 * 1 + 97);
  // Decimal style labels only the rows; hex style the columns too.
  auto count = [](const MmiDrawing& dr, MmiColour c) {
    int n = 0;
    for (const auto& t : dr.Texts) n += t.Colour == c;
    return n;
  };
  EXPECT_EQ(count(d, MmiColour::Blue), 16);
  const MmiDrawing hex = LayoutMmiResults(view, r, true);
  EXPECT_EQ(count(hex, MmiColour::Blue), 32);
  EXPECT_EQ(hex.Cells[2].Text, "C8");
  // Frame (4) + 17 rows + 16 columns of silver grid.
  EXPECT_EQ(d.Lines.size(), 4u + 17u + 16u);
}

TEST(MmiResultsView, MemoryViewHighlightsChangedBytes) {
  MmiView view{kMmiEeprom, 0x0E, "INT_VRX"};
  view.UnitData[5] = 0x10;
  // DiffHighlight records the current bytes; byte 5 changed afterwards is drawn red, unchanged
  // byte 6 black.
  DiffHighlight(view);
  view.UnitData[5] = 0x11;
  const MmiDrawing d = LayoutMmiResults(view, {}, true);
  EXPECT_EQ(d.Caption, "EEPROM Data for Unit 0E");
  EXPECT_EQ(d.Texts[0].Text, "Unit Type: INT_VRX");
  EXPECT_EQ(d.Texts[1].Text, "Click on a location to Store data starting at that address");
  EXPECT_EQ(d.Cells[5].Colour, MmiColour::Red);
  EXPECT_EQ(d.Cells[5].Text, "11");
  EXPECT_EQ(d.Cells[6].Colour, MmiColour::Black);
  // The unit number follows the style: 0x0E shows as "0E" in hex, 14 as "14" in decimal; only the
  // EEPROM view offers the store prompt.
  MmiView ram{kMmiRam, 14, "RELAY8"};
  const MmiDrawing r = LayoutMmiResults(ram, {}, false);
  EXPECT_EQ(r.Caption, "RAM Data for Unit 14");
  EXPECT_NE(r.Texts[1].Text, "Click on a location to Store data starting at that address");
}

TEST(MmiResultsView, ClickLocationsAtTheGridEdges) {
  struct Case {
    int x, y;
    std::optional<int> loc;
  };
  const Case cases[] = {
      {21, 93, std::nullopt},   {22, 92, std::nullopt},   {22, 93, 0}, {43, 110, 0}, {44, 111, 17}, {373, 380, 255},
      {374, 380, std::nullopt}, {373, 381, std::nullopt},
  };
  // Cells are 22 wide and 18 high from (22, 93): location = ((y-93)/18)*16 + (x-22)/22, so
  // (44,111) is 17 and (373,380) is 255; x 374 or y 381 gives column or row 16, outside the grid.
  for (const Case& c : cases) EXPECT_EQ(MemoryLocationAt(c.x, c.y), c.loc) << c.x << "," << c.y;
}

// Each request is the route text followed by the command bytes; application 56 appears as hex 38.
TEST(MmiScanRequests, Texts) {
  EXPECT_EQ(InstallationMmiRequest("\\05FF00"), "\\05FF007AFF00");
  EXPECT_EQ(ApplicationMmiRequest("\\05FF00", 56), "\\05FF007A3800");
  EXPECT_EQ(LevelMmiRequest("\\05FF00", 0x38, 7), "\\05FF00730738E0");
}

// Byte i holds i xor 0x5A, so line "1F 45" checks the formatting of 0x1F ^ 0x5A.
TEST(DumpFile, RunsSkipProtectedLocations) {
  std::array<int, 256> data{};
  for (int i = 0; i < 256; ++i) data[static_cast<std::size_t>(i)] = i ^ 0x5A;
  const std::string text = DumpText("RELAY8", data);
  EXPECT_EQ(text.substr(0, 8), "RELAY8\r\n");
  EXPECT_NE(text.find("\r\n1F 45\r\n"), std::string::npos);
  const ParsedDump dump = ParseDump(text);
  ASSERT_EQ(dump.Error, "");
  EXPECT_EQ(dump.UnitType, "RELAY8");
  ASSERT_EQ(dump.Lines.size(), 256u);
  // Runs hold at most eight bytes and skip protected locations: starts 00, 08, 10, 18, then 21, so
  // 20 is skipped, and six of the 256 locations are left out in all.
  const auto runs = DumpRuns(dump.Lines);
  std::vector<int> starts;
  std::size_t bytes = 0;
  for (const auto& r : runs) {
    starts.push_back(r.Start);
    bytes += r.Values.size();
    EXPECT_LE(r.Values.size(), 8u);
    for (std::size_t i = 0; i < r.Values.size(); ++i) EXPECT_FALSE(IsProtectedLocation(r.Start + static_cast<int>(i)));
  }
  ASSERT_GE(starts.size(), 6u);
  EXPECT_EQ(std::vector<int>(starts.begin(), starts.begin() + 6),
            (std::vector<int>{0x00, 0x08, 0x10, 0x18, 0x21, 0x29}));
  EXPECT_EQ(bytes, 256u - 6u);
  EXPECT_EQ(runs[4].Values.front(), "7B");  // 21 xor 5A
}

// One malformed line refuses the whole file; blank lines after FF and a file that stops early in
// ascending order are accepted.
TEST(DumpFile, MalformedFilesAreRefusedWhole) {
  std::array<int, 256> data{};
  const std::string good = DumpText("RELAY8", data);
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"bad hex value", "RELAY8\r\n00 0G\r\n", false},
      {"no blank", "RELAY8\r\n00-01\r\n", false},
      {"short line", "RELAY8\r\n00 1\r\n", false},
      {"text after the value", "RELAY8\r\n00 01 02\r\n", false},
      {"extra line after FF", good + "00 12\r\n", false},
      {"descending", "RELAY8\r\n05 01\r\n04 01\r\n", false},
      {"trailing blank lines", good + "\r\n\r\n", true},
      {"truncated but well formed", "RELAY8\r\n00 01\r\n01 02\r\n", true},
      {"lower case and LF only", "RELAY8\n0a ff\n", true},
  };
  for (const Case& c : cases) {
    const ParsedDump d = ParseDump(c.text);
    EXPECT_EQ(d.Error.empty(), c.ok) << c.name << ": " << d.Error;
  }
  // Lower-case values are accepted and stored upper-case.
  EXPECT_EQ(ParseDump("T\n0a ff\n").Lines[0].Value, "FF");
}

}  // namespace
}  // namespace zelvo
