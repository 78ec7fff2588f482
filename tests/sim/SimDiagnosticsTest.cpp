// What the simulator adds for the scan and identification diagnostics: the
// identify attributes a unit knows, the MMI faults and quirks, RAM that
// drifts, and their network-file keys.
#include <gtest/gtest.h>

#include <vector>

#include "sim/SimFixture.h"

namespace zelvo::sim::test {
namespace {

// The reply bytes after "(80+n+1) aa", or "" when there is no reply.
std::string IdentifyValue(SimulatedPci& pci, std::int64_t& clock, const std::string& unit,
                          const std::string& attribute) {
  pci.Receive("\\06" + unit + "0021" + attribute + "\r", clock);
  clock += 300;
  const auto lines = OutputLines(pci.TakeOutput(clock));
  if (lines.empty()) return "";
  const std::string reply = WithoutHeader(lines[0]);
  EXPECT_EQ(reply.substr(2, 2), attribute);
  const int n = HexToInt(reply.substr(0, 2)) - 0x81;
  EXPECT_EQ(reply.size(), static_cast<std::size_t>(4 + 2 * n + 2)) << reply;  // code, attribute, n bytes, checksum
  return reply.substr(4, static_cast<std::size_t>(2 * n));
}

TEST_F(SimTest, IdentifyAttributesAUnitKnows) {
  DefaultMode();
  struct Case {
    const char* unit;
    const char* attribute;
    const char* value;  // hex; "" for no reply
  };
  const Case cases[] = {
      {"02", "03", "08013800"},          // RELAY8: eight groups of application 38
      {"02", "0A", "0102030405060708"},  // its groups
      {"02", "08", "FFFF008000000000"},  // their levels (01 FF, 02 FF, 03 00, 04 80)
      {"02", "0E", "FFFFFFFFFFFFFFFF"},
      {"02", "20", "FF"},
      {"02", "51", "0167"},  // 35.9V
      {"02", "22", ""},      // no clock in a relay
      {"02", "30", ""},      // an LCD module's attribute
      {"02", "FE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(IdentifyValue(pci, clock, c.unit, c.attribute), c.value) << c.attribute;
  // The clock unit tells its time: hour, minute, second of the simulated day.
  const std::string time = IdentifyValue(pci, clock, "09", "22");
  ASSERT_EQ(time.size(), 14u);
  EXPECT_EQ(time.substr(0, 2), "09");
}

TEST_F(SimTest, MmiFaultsDropReplies) {
  DefaultMode();
  pci.SetFault(Fault::DropMmiEvery, 2);
  EXPECT_EQ(Lines(Send("\\05FF007AFF00\r")).size(), 2u);  // replies 2 and 4 of 4
  pci.ClearFaults();
  pci.SetFault(Fault::DropMmiBlock, 1);
  EXPECT_EQ(Lines(Send("\\05FF0073073820\r")).size(), 0u);  // level block 1: all four
  EXPECT_EQ(Lines(Send("\\05FF0073073840\r")).size(), 4u);
  EXPECT_EQ(FaultFromName("drop-mmi-block"), Fault::DropMmiBlock);
  EXPECT_EQ(FaultName(Fault::DropMmiEvery), "drop-mmi-every");
}

TEST(SimNetworkFile, MmiQuirksAndRamDrift) {
  const NetworkConfig c = ParseNetworkIni(
      "[network]\nram_drift = 250\n[unit]\naddress = 02\ngroups = 38:01-08\n[mmi]\nerrors = 38:05,07\n"
      "network = 0\nbad_levels = 38:06\n",
      "q.ini");
  EXPECT_EQ(c.RamDriftMs, 250);
  ASSERT_EQ(c.GroupErrors.size(), 2u);
  EXPECT_EQ(c.GroupErrors[1].Group, 7);
  ASSERT_EQ(c.BadLevels.size(), 1u);
  EXPECT_EQ(c.BadLevels[0].Application, 0x38);

  SimulatedPci pci(c);
  std::int64_t clock = 1000;
  const SimUnit* unit = pci.FindUnit(0, 2);
  ASSERT_NE(unit, nullptr);
  const std::vector<std::uint8_t> before(unit->Ram, unit->Ram + 256);
  clock += 1000;  // 2000 ms from the start: eight drift steps, applied when the RAM is read
  pci.Receive("\\0602002A0008\r", clock);
  pci.TakeOutput(clock += 300);
  const std::vector<std::uint8_t> after(unit->Ram, unit->Ram + 256);
  EXPECT_NE(before, after);
  int changed = 0;
  for (std::size_t i = 0; i < 256; ++i) changed += before[i] != after[i];
  EXPECT_LE(changed, 8);  // one location a step, perhaps the same twice

  for (const char* bad : {"[mmi]\nerrors = 38\n", "[mmi]\nwhat = 38:01\n", "[network]\nram_drift = -1\n"})
    EXPECT_THROW(ParseNetworkIni(bad, "bad.ini"), ConfigError) << bad;
}

}  // namespace
}  // namespace zelvo::sim::test
