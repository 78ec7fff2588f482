// The scans, the memory views and identification against the simulated
// interface on the virtual clock: the exact requests on the wire, waits
// that end with the last reply or at the block limit, and the results the
// replies leave.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "diagnostics/CalEngine.h"
#include "diagnostics/Identify.h"
#include "diagnostics/MmiResultsView.h"
#include "diagnostics/MmiScan.h"
#include "diagnostics/PciModel.h"
#include "diagnostics/UnitMemory.h"
#include "link/Codec.h"
#include "shell/SettingsStore.h"
#include "support/SimBench.h"

namespace zelvo {
namespace {

using test::SimBench;

// The fixture is a SimBench on the virtual clock. Connect sends a reset, waits 0.3 s, sets the
// default mode and reads the interface model. It then empties the written log, so Sent() holds
// only the requests of the test itself.
class MmiSim : public ::testing::Test {
 protected:
  // The constructor runs before SetUp, so an ini network replaces b.pci before Connect talks to
  // it; a null ini keeps the bench's own interface.
  explicit MmiSim(const char* ini = nullptr) {
    if (ini) b.pci = sim::SimulatedPci(sim::ParseNetworkIni(ini, "test.ini"));
  }
  void SetUp() override { Connect(); }
  void Connect() {
    b.traffic.SendZelvoString("~~~", "");
    b.traffic.Delay(0.3);
    SetDefaultMode(b.traffic);
    GetPCIModel(b.traffic);
    b.link.written.clear();
  }
  std::vector<std::string> Sent() const { return b.link.written; }

  SimBench b;
};

// A network with an address conflict (two units at 0C), an error group and
// a bad level code in application 38, and a bridge to network 1.
constexpr const char* kQuirkyNetwork = R"(
[pci]
address = 01
type = INT_VRX
[unit]
address = 02
type = RELAY8
voltage = 35.9V
groups = 38:01-08
[unit]
address = 0C
type = RELAY8
groups = 38:10-13
[unit]
address = 0C
type = KEY5
[unit]
address = 20
type = BRIDGE
bridge_to = 1
far_address = 01
[unit]
network = 1
address = 02
type = DIMMER4
voltage = 35.0V
groups = 38:01-04
[levels]
38 = 01:FF 02:80 03:00 10:20
[mmi]
errors = 38:05
bad_levels = 38:06
)";

class QuirkySim : public MmiSim {
 protected:
  QuirkySim() : MmiSim(kQuirkyNetwork) {}
};

TEST_F(QuirkySim, InstallationScanEndsWithTheLastReply) {
  // One request covers all 256 addresses, so LastIndex reaches 255 and no block times out. A
  // present unit gives 1, an absent address 0, and the two units at 0C give 3.
  const MmiScanResult r = RunInstallationMMI(b.traffic);
  ASSERT_TRUE(r.Started);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\\05FF007AFF00\r"});
  EXPECT_TRUE(r.TimedOutBlocks.empty());
  EXPECT_EQ(r.LastIndex, 255);
  EXPECT_LE(r.ElapsedMs, 300);    // replies from 40 ms, 30 ms apart: done at the second step
  EXPECT_EQ(r.Results[0x01], 1);  // the interface
  EXPECT_EQ(r.Results[0x02], 1);
  EXPECT_EQ(r.Results[0x0C], 3);  // two units answer for 0C
  EXPECT_EQ(r.Results[0x20], 1);
  EXPECT_EQ(r.Results[0x03], 0);
  EXPECT_EQ(b.session.Mmi.MMIType, kMmiInstallation);
}

TEST_F(QuirkySim, ApplicationScanStates) {
  // In kQuirkyNetwork group 01 is at FF (state 1, on), group 03 is at 00 (state 2, off) and group
  // 05 is in the errors list (state 3). In the layout state 1 paints blue, state 3 red and an
  // unserved group silver.
  const MmiScanResult r = RunApplicationMMI(b.traffic, 0x38);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\\05FF007A3800\r"});
  EXPECT_EQ(b.session.Mmi.FParameter, 0x38);
  EXPECT_EQ(r.Results[0x01], 1);  // on
  EXPECT_EQ(r.Results[0x03], 2);  // off
  EXPECT_EQ(r.Results[0x05], 3);  // error
  EXPECT_EQ(r.Results[0x09], 0);  // nobody serves it
  EXPECT_EQ(r.Results[0x10], 1);
  const MmiDrawing d = LayoutMmiResults(MmiView{kMmiApplication, 0x38}, r.Results, false);
  EXPECT_EQ(d.Cells[1].Colour, MmiColour::Blue);
  EXPECT_EQ(d.Cells[5].Colour, MmiColour::Red);
  EXPECT_EQ(d.Cells[9].Colour, MmiColour::Silver);
}

TEST_F(QuirkySim, LevelScanSendsEightBlocksAndReadsEveryLevel) {
  // Each block asks for 32 groups, with starts 00, 20, ... E0. The results hold the levels
  // themselves: 01 at FF gives 255, the bad-level group 06 gives -1 and the unserved group 30
  // gives -2.
  const MmiScanResult r = RunLevelMMI(b.traffic, 0x38);
  std::vector<std::string> expected;
  for (const char* start : {"00", "20", "40", "60", "80", "A0", "C0", "E0"})
    expected.push_back(std::string("\\05FF00730738") + start + "\r");
  EXPECT_EQ(Sent(), expected);
  EXPECT_TRUE(r.TimedOutBlocks.empty());
  EXPECT_LE(r.ElapsedMs, 8 * 300);
  EXPECT_EQ(r.Results[0x01], 255);
  EXPECT_EQ(r.Results[0x02], 0x80);
  EXPECT_EQ(r.Results[0x03], 0);
  EXPECT_EQ(r.Results[0x06], -1);  // invalid code
  EXPECT_EQ(r.Results[0x10], 0x20);
  EXPECT_EQ(r.Results[0x30], -2);  // nobody serves it
}

TEST_F(QuirkySim, DroppedBlockWaitsFiveSecondsThenGoesOn) {
  // Block 3 covers groups 96 to 127. They stay 0, not -2, because no reply filled them. The scan
  // waits the block limit and then still sends all eight requests.
  b.pci.SetFault(sim::Fault::DropMmiBlock, 3);
  const MmiScanResult level = RunLevelMMI(b.traffic, 0x38);
  EXPECT_EQ(level.TimedOutBlocks, std::vector<int>{3});
  EXPECT_GE(level.ElapsedMs, kMmiBlockTimeoutMs);
  EXPECT_LE(level.ElapsedMs, kMmiBlockTimeoutMs + 8 * 300);
  EXPECT_EQ(Sent().size(), 8u);
  for (int g = 96; g < 128; ++g) EXPECT_EQ(level.Results[static_cast<std::size_t>(g)], 0) << g;
  EXPECT_EQ(level.Results[0x80], -2);  // block 4 came as usual

  // Addresses C0..FF of an installation scan come in the reply that starts
  // in block 6: without it the scan ends at the limit with what it has.
  b.pci.SetFault(sim::Fault::DropMmiBlock, 6);
  const MmiScanResult inst = RunInstallationMMI(b.traffic);
  // An installation scan is a single block 0, so a dropped reply times it out. LastIndex 191 (BF)
  // is the last address before C0, and the results received up to then are kept.
  EXPECT_EQ(inst.TimedOutBlocks, std::vector<int>{0});
  EXPECT_GE(inst.ElapsedMs, kMmiBlockTimeoutMs);
  EXPECT_LE(inst.ElapsedMs, kMmiBlockTimeoutMs + 200);
  EXPECT_EQ(inst.Results[0x0C], 3);
  EXPECT_EQ(inst.LastIndex, 191);
}

TEST_F(QuirkySim, UnitSilentOrLinkGoneMidScan) {
  // The pump hook stands in for the host's message loop: each call moves the simulator's pending
  // output into the traffic engine. On the fourth call the interface stops answering.
  int pumps = 0;
  b.host.onPump = [&] {
    if (++pumps == 4) b.pci.SetFault(sim::Fault::NoAnswer);
    const std::string out = b.pci.TakeOutput(b.host.clockMs);
    if (!out.empty()) b.traffic.ProcessReceivedText(out);
  };
  const MmiScanResult silent = RunLevelMMI(b.traffic, 0x38);
  // Blocks 0 and 1 were answered before the interface fell silent.
  EXPECT_EQ(silent.TimedOutBlocks, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(silent.Results[0x01], 255);

  b.pci.ClearFaults();
  pumps = 0;
  // Closing the link on the second pump must end the scan well before any block limit, flag
  // LinkLost and clear Busy, so that later scans can start.
  b.host.onPump = [&] {
    if (++pumps == 2) b.link.open = false;
  };
  const MmiScanResult lost = RunLevelMMI(b.traffic, 0x38);
  EXPECT_TRUE(lost.LinkLost);
  EXPECT_LT(lost.ElapsedMs, 1000);
  EXPECT_FALSE(b.session.Mmi.Busy);
}

TEST_F(QuirkySim, AScanCannotStartInsideAnothersWait) {
  MmiScanResult nested;
  bool tried = false;
  // The first pump tries an installation scan while the level scan is still waiting. It must be
  // refused, so only the outer scan's eight requests go out.
  b.host.onPump = [&] {
    if (!tried) {
      tried = true;
      nested = RunInstallationMMI(b.traffic);
    }
    const std::string out = b.pci.TakeOutput(b.host.clockMs);
    if (!out.empty()) b.traffic.ProcessReceivedText(out);
  };
  const MmiScanResult outer = RunLevelMMI(b.traffic, 0x38);
  EXPECT_TRUE(outer.Started);
  EXPECT_FALSE(nested.Started);
  EXPECT_EQ(Sent().size(), 8u);
  EXPECT_TRUE(RunInstallationMMI(b.traffic).Started);  // free again afterwards
}

TEST_F(QuirkySim, IdentificationListsAndTypes) {
  // Each line gives the decimal address. The second unit at 0C (12) is marked as a conflict, and
  // an absent address such as 3 keeps an empty type name.
  const UnitList types = IdentifyAllUnits(b.traffic);
  ASSERT_TRUE(types.Started);
  EXPECT_EQ(types.Caption, "Unit Types");
  EXPECT_EQ(types.Lines, (std::vector<std::string>{"Unit 1 : INT_VRX", "Unit 2 : RELAY8",
                                                   "Unit 12 : RELAY8 * unit address conflict", "Unit 32 : BRIDGE"}));
  EXPECT_EQ(b.session.Mmi.UnitTypeNames[2], "RELAY8");
  EXPECT_EQ(b.session.Mmi.UnitTypeNames[3], "");

  const UnitList volts = GetUnitVoltages(b.traffic);
  EXPECT_EQ(volts.Caption, "Unit Voltages");
  ASSERT_EQ(volts.Lines.size(), 4u);
  EXPECT_EQ(volts.Lines[1], "Unit 2 : 35.9V");

  // IdentifyClick takes its address from the queued host inputs and reports it in hex because
  // HexNumbers is set. "1FF" is more than a byte, so it gets the hex range error and returns
  // nullopt.
  b.session.User.HexNumbers = true;
  b.host.inputs.push_back("02");
  EXPECT_EQ(IdentifyClick(b.traffic), 2);
  b.host.inputs.push_back("03");  // nobody there: the type stays empty
  IdentifyClick(b.traffic);
  b.host.inputs.push_back("1FF");  // not a byte
  EXPECT_EQ(IdentifyClick(b.traffic), std::nullopt);
  ASSERT_EQ(b.host.messages.size(), 3u);
  EXPECT_EQ(b.host.messages[0].Text, "Unit 02 Type = RELAY8");
  EXPECT_EQ(b.host.messages[1].Text, "Unit 03 Type = ");
  EXPECT_EQ(b.host.messages[2].Text, "Invalid input, must be a number in the range 00 to FF");
}

TEST_F(QuirkySim, RemoteUnitThroughTheBridge) {
  // With Remote set, requests go through bridge 20 to network 1, where the bridge's far address 01
  // reports BRIDGE and address 03 has no unit. The routed scan request starts with the bridge
  // address.
  b.session.User.Remote = {true, "20"};
  // The type and the voltage end where the reply's value ends: the route
  // bytes went with the header and the checksum is not part of them.
  EXPECT_EQ(GetUnitType(b.traffic, 2), "DIMMER4");
  EXPECT_EQ(GetUnitVoltage(b.traffic, 2), "35.0V");
  b.link.written.clear();
  const UnitTypeScan scan = ScanUnitTypes(b.traffic);
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent()[0], "\\032009FF7AFF00\r");
  EXPECT_EQ(scan.UnitTypeNames[2], "DIMMER4");
  EXPECT_EQ(scan.UnitTypeNames[1], "BRIDGE");
  EXPECT_EQ(scan.States[3], 0);
}

TEST_F(QuirkySim, UnitTypeOfTheAttachedUnit) {
  // The type is quoted with its padding to eight characters. NewUnitType pads "AB" to "INT_AB  ".
  EXPECT_EQ(UnitTypeReadText(b.traffic), "Unit Type is \"INT_VRX \"");
  EXPECT_TRUE(UnitTypeSettable(ReadUnitType(b.traffic)));
  const std::string newType = NewUnitType("AB");
  EXPECT_EQ(newType, "INT_AB  ");
  b.link.written.clear();
  // The write goes out as a reset, an unlock of location F7, then a write at F7 carrying the
  // type's bytes in hex. It succeeds only when ReadUnitType reads the new type back; with NoAnswer
  // it fails.
  EXPECT_TRUE(WriteUnitType(b.traffic, newType));
  ASSERT_GE(Sent().size(), 3u);
  EXPECT_EQ(Sent()[0], "~~~\r");
  EXPECT_EQ(Sent()[1], "11F7\r");
  EXPECT_EQ(Sent()[2], "AAF700494E545F41422020\r");
  EXPECT_TRUE(b.session.Monitor.Display.DisplayEnabled);
  EXPECT_EQ(ReadUnitType(b.traffic), "INT_AB  ");
  EXPECT_FALSE(UnitTypeSettable("HOST_IF "));

  b.pci.SetFault(sim::Fault::NoAnswer);  // the write cannot be read back
  EXPECT_FALSE(WriteUnitType(b.traffic, NewUnitType("CD")));
}

// Without a template entry for kTemplateUnitType, nothing is added and the call returns false.
// With one, its value is copied under the new type with the trailing spaces trimmed.
TEST(UnitTemplates, CopiesTheTemplateUnderTheNewType) {
  MemorySettingsStore ini;
  EXPECT_FALSE(UpdateUnitTemplates(ini, "INT_AB  "));
  EXPECT_FALSE(ini.Contains(kUnitTemplatesSection, "INT_AB"));
  ini.WriteString(kUnitTemplatesSection, kTemplateUnitType, "vrx.tpl,3");
  EXPECT_TRUE(UpdateUnitTemplates(ini, "INT_AB  "));
  EXPECT_EQ(ini.ReadString(kUnitTemplatesSection, "INT_AB", ""), "vrx.tpl,3");
}

TEST_F(MmiSim, MemoryViewsReadTheUnitsBytes) {
  // The view must match the simulated unit byte for byte over 256 locations. The second request
  // asks for 8 bytes from location 00. Address 33 has no unit and is reported in decimal as 51.
  const sim::SimUnit* unit = b.pci.FindUnit(0, 0x0E);
  ASSERT_NE(unit, nullptr);
  const UnitMemoryRead eeprom = ReadUnitMemory(b.traffic, 0x0E, false);
  ASSERT_TRUE(eeprom.Responded);
  EXPECT_EQ(eeprom.UnitType, "INT_VRX");
  EXPECT_TRUE(eeprom.MissingBlocks.empty());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(eeprom.Data[static_cast<std::size_t>(i)], unit->Eeprom[i]) << i;
  EXPECT_EQ(Sent()[1], "\\060E001A0008\r");
  const UnitMemoryRead ram = ReadUnitMemory(b.traffic, 0x0E, true);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ram.Data[static_cast<std::size_t>(i)], unit->Ram[i]) << i;
  EXPECT_FALSE(ReadUnitMemory(b.traffic, 0x33, false).Responded);
  EXPECT_EQ(NoUnitRespondingText(0x33, false), "No unit responding at address 51");
}

TEST_F(MmiSim, RamDriftShowsAfterRefresh) {
  // RAM changes every 500 ms, so two reads 2 s apart differ. DiffHighlight before the second read
  // keeps the first data as the previous copy, and the changed cells come out red.
  b.pci.SetRamDrift(500);
  MmiView view{kMmiRam, 0x02};
  view.UnitData = ReadUnitMemory(b.traffic, 0x02, true).Data;
  b.traffic.Delay(2.0);
  DiffHighlight(view);
  view.UnitData = ReadUnitMemory(b.traffic, 0x02, true).Data;
  const MmiDrawing d = LayoutMmiResults(view, {}, false);
  int red = 0;
  for (const auto& c : d.Cells) red += c.Colour == MmiColour::Red;
  EXPECT_GT(red, 0);
}

TEST_F(MmiSim, StoreSendsUnlockAndWriteAndUpdatesTheView) {
  MmiView view{kMmiEeprom, 0x0E, "INT_VRX"};
  view.UnitData.fill(0x11);
  b.host.inputs.push_back("0102a0b0");
  // The request list is an unlock at FE, then the write. Only FE and FF change in the view; FD
  // keeps its 0x11. The bytes from before the write stay in PrevUnitData for highlighting.
  ASSERT_TRUE(StoreUnitData(b.traffic, view, 0xFE));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"\\060E0011FE\r", "\\060E00A6FE000102A0B0\r"}));
  EXPECT_EQ(view.UnitData[0xFE], 0x01);
  EXPECT_EQ(view.UnitData[0xFF], 0x02);
  EXPECT_EQ(view.UnitData[0xFD], 0x11);
  EXPECT_TRUE(view.EnableDiffhighlight);
  EXPECT_EQ(view.PrevUnitData[0xFE], 0x11);

  b.link.written.clear();
  // Non-hex, odd-length, empty and over-long inputs are each rejected before anything is sent,
  // with one "Invalid Store Data." message each: four in all.
  for (const std::string& bad : std::vector<std::string>{"XYZ", "123", "", std::string(60, '0')}) {
    b.host.inputs.push_back(bad);
    EXPECT_FALSE(StoreUnitData(b.traffic, view, 0x10)) << bad;
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(b.host.messages.back().Text, "Invalid Store Data.");
  EXPECT_EQ(b.host.messages.size(), 4u);
}

class DumpSim : public MmiSim {
 protected:
  void SetUp() override {
    MmiSim::SetUp();
    // The process id and test name keep the dump files of parallel runs apart; TearDown deletes
    // the file.
    path_ = (std::filesystem::temp_directory_path() /
             ("zelvo-dump-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                .string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  // Binary mode keeps the "\r\n" line ends exactly as written.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string path_;
};

TEST_F(DumpSim, SaveThenLoadRoundTripLeavesProtectedLocations) {
  sim::SimUnit* unit = b.pci.FindUnit(0, 0x0E);
  MmiView view{kMmiEeprom, 0x0E};
  const UnitMemoryRead read = ReadUnitMemory(b.traffic, 0x0E, false);
  view.FExtraData = read.UnitType;
  view.UnitData = read.Data;
  b.host.inputs.push_back(path_);
  ASSERT_EQ(SaveDump(b.host, view), path_);
  EXPECT_EQ(b.host.messages.back().Text, "EEPROM data saved to " + path_);

  // Change every byte in the file, the protected ones too, and load it.
  std::array<int, 256> changed{};
  // Each byte is raised by one, wrapping FF to 00, so every location differs from the unit. After
  // the load, only the protected ones still hold the bytes read.
  for (int i = 0; i < 256; ++i)
    changed[static_cast<std::size_t>(i)] = (read.Data[static_cast<std::size_t>(i)] + 1) & 0xFF;
  Write(DumpText(view.FExtraData, changed));
  b.link.written.clear();
  b.host.inputs.push_back(path_);
  ASSERT_TRUE(LoadDump(b.traffic, view));
  for (int i = 0; i < 256; ++i) {
    const int expected =
        IsProtectedLocation(i) ? read.Data[static_cast<std::size_t>(i)] : changed[static_cast<std::size_t>(i)];
    EXPECT_EQ(unit->Eeprom[i], expected) << i;
  }
  ASSERT_GE(Sent().size(), 2u);
  EXPECT_EQ(Sent()[0], "\\060E001100\r");
  EXPECT_EQ(Sent()[1].substr(0, 13), "\\060E00AA0000");

  // Saving over the file asks first; No asks for another file.
  b.host.inputs.push_back(path_);
  // Saving over an existing file asks first. No leads to a second file prompt, and the empty input
  // there cancels, so SaveDump returns nullopt.
  b.host.answers.push_back(MsgResult::No);
  b.host.inputs.push_back(std::nullopt);
  EXPECT_EQ(SaveDump(b.host, view), std::nullopt);
  EXPECT_EQ(b.host.messages.back().Text, "File Exists.\rDo you want to replace it ?");
}

TEST_F(DumpSim, BadFilesWriteNothingUnlessConfirmed) {
  MmiView view{kMmiEeprom, 0x0E, "INT_VRX"};
  struct Case {
    const char* name;
    std::string text;
    std::vector<MsgResult> answers;
    bool written;
    std::string message;
  };
  std::array<int, 256> zeros{};
  const std::string good = DumpText("INT_VRX", zeros);
  const Case cases[] = {
      {"bad hex", "INT_VRX\r\n00 0Z\r\n", {}, false, "Invalid dump file "},
      {"extra lines", good + "07 01\r\n", {}, false, "Invalid dump file "},
      {"other type, declined",
       DumpText("RELAY8", zeros),
       {MsgResult::No},
       false,
       "File contains parameter map for RELAY8, not INT_VRX.\rContinue load?"},
      {"other type, accepted",
       DumpText("RELAY8", zeros),
       {MsgResult::Yes},
       true,
       "File contains parameter map for RELAY8, not INT_VRX.\rContinue load?"},
      {"truncated, declined",
       "INT_VRX\r\n00 01\r\n01 02\r\n",
       {MsgResult::No},
       false,
       "File holds 2 of 256 locations.\rContinue load?"},
      {"truncated, accepted",
       "INT_VRX\r\n00 01\r\n01 02\r\n",
       {MsgResult::Yes},
       true,
       "File holds 2 of 256 locations.\rContinue load?"},
  };
  // Each case starts from an empty write log and message list. Only the first message is compared,
  // by prefix. Bad hex or extra lines are refused outright, while another unit type or a short
  // file asks first and writes only on Yes.
  for (const Case& c : cases) {
    Write(c.text);
    b.link.written.clear();
    b.host.messages.clear();
    b.host.inputs.push_back(path_);
    for (MsgResult a : c.answers) b.host.answers.push_back(a);
    EXPECT_EQ(LoadDump(b.traffic, view), c.written) << c.name;
    EXPECT_EQ(!Sent().empty(), c.written) << c.name;
    ASSERT_FALSE(b.host.messages.empty()) << c.name;
    EXPECT_EQ(b.host.messages[0].Text.substr(0, c.message.size()), c.message) << c.name;
  }
  // A file that cannot be opened throws rather than showing a message.
  b.host.inputs.push_back(path_ + ".missing");
  EXPECT_THROW(LoadDump(b.traffic, view), std::runtime_error);
}

}  // namespace
}  // namespace zelvo
