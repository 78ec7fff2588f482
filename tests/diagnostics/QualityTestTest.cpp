// The reliability test against the simulated interface on the virtual
// clock: units that miss type requests at known rates get each rating,
// the voltage figures, the counters and the comment lines at the end.
#include <gtest/gtest.h>

#include "diagnostics/CalEngine.h"
#include "diagnostics/QualityTest.h"
#include "support/SimBench.h"

namespace zelvo {
namespace {

// Each case is failures over iterations for one unit type; fewer than 10 iterations rate "-", and
// the same 2 misses in 20 rate Marginal for RELAY8 but Good for WKEY2, so the tolerance depends on
// the type.
TEST(QualityRating, Table) {
  struct Case {
    int failures, iterations;
    const char* type;
    const char* text;
    ConditionColour colour;
  } cases[] = {
      {0, 9, "RELAY8", "-", ConditionColour::White},
      {0, 10, "RELAY8", "Perfect", ConditionColour::White},
      {1, 20, "RELAY8", "Good", ConditionColour::White},
      {2, 20, "RELAY8", "Marginal", ConditionColour::Yellow},
      {2, 20, "WKEY2", "Good", ConditionColour::White},
      {6, 20, "RELAY8", "Poor", ConditionColour::Red},
      {6, 20, "WKEY2", "Marginal", ConditionColour::Yellow},
      {11, 100, "WKEY2", "Poor", ConditionColour::Red},
      {10, 200, "RELAY8", "Marginal", ConditionColour::Yellow},
  };
  for (const auto& c : cases) {
    const UnitRating r = RateUnit(c.failures, c.iterations, c.type);
    EXPECT_EQ(r.Text, c.text) << c.failures << "/" << c.iterations << " " << c.type;
    EXPECT_EQ(r.Colour, c.colour) << c.failures << "/" << c.iterations << " " << c.type;
  }
  // ReportsVoltage is false for THERMC even padded with blanks, for WKEY2, and for RELAY8 at
  // firmware 1.00; of these cases only RELAY8 at 2.00 is true.
  EXPECT_FALSE(ReportsVoltage("THERMC  ", "2.00"));
  EXPECT_FALSE(ReportsVoltage("RELAY8", "1.00"));
  EXPECT_FALSE(ReportsVoltage("WKEY2", "2.00"));
  EXPECT_TRUE(ReportsVoltage("RELAY8", "2.00"));
}

// Six units: 05 answers every type request, 06 misses all 20, 07 and the WKEY2 at 08 each miss 5,
// 09 misses 1, and 05 and 0A carry group addresses in applications 38 and 39 hex.
constexpr const char* kNetwork = R"(
[unit]
address = 05
type = RELAY8
firmware = 2.00
voltage = 35.0V
groups = 38:01-04
[unit]
address = 06
type = RELAY8
firmware = 2.00
voltage = 18.5V
miss_identify = 20
[unit]
address = 07
type = RELAY8
firmware = 2.00
voltage = 30.0V
miss_identify = 5
[unit]
address = 08
type = WKEY2
firmware = 2.00
miss_identify = 5
[unit]
address = 09
type = RELAY8
firmware = 2.00
voltage = 31.0V
miss_identify = 1
[unit]
address = 0A
type = THERMC
firmware = 2.00
voltage = 10.0V
groups = 39:01
)";

TEST(QualityTestOnSim, EveryRatingVoltagesCountersAndResults) {
  test::SimBench b;
  b.pci = sim::SimulatedPci(sim::ParseNetworkIni(kNetwork, "test.ini"));
  b.traffic.SendZelvoString("~~~", "");
  b.traffic.Delay(0.3);
  SetDefaultMode(b.traffic);

  QualityTest q(b.traffic);
  q.Show();
  EXPECT_EQ(q.CountLabels()[0], "Messages sent: 0");
  EXPECT_EQ(q.VoltageLabels()[0], "Min Network Voltage: -");
  std::vector<int> progress;
  q.Start([&](int p) { progress.push_back(p); });
  // Start reports progress five times in steps of 10 before it returns, and leaves the test
  // running.
  EXPECT_EQ(progress, (std::vector<int>{5, 15, 25, 35, 45}));
  ASSERT_TRUE(q.Running());
  const auto& units = q.UnitRows();
  // The interface itself at 01, then the units.
  ASSERT_EQ(units.size(), 8u);
  EXPECT_EQ(units[1][0], "1");
  EXPECT_EQ(units[2], (std::vector<std::string>{"5", "RELAY8", "2.00", "0", "35.0V"}));
  EXPECT_EQ(units[5][4], "-");  // a tolerant type reports no voltage
  EXPECT_EQ(units[7][4], "-");  // nor does THERMC
  EXPECT_EQ(units[6][1], "");   // never answers a type request
  // Groups in applications 38 and 39 hex appear as applications 56 and 57 in rows 1 and 2.
  ASSERT_EQ(q.SalRows().size(), 3u);
  EXPECT_EQ(q.SalRows()[1][0], "56");
  EXPECT_EQ(q.SalRows()[2][0], "57");
  EXPECT_EQ(q.VoltageLabels()[0], "Min Unit Voltage: 18.5");
  EXPECT_EQ(q.VoltageLabels()[1], "Max Unit Voltage: 36.0");
  EXPECT_EQ(q.VoltageLabels()[2], "Network Voltage Average: 30.1");
  // The range is the maximum less the minimum, 36.0 - 18.5 = 17.5; the minimum and the range are
  // the two figures marked red.
  EXPECT_EQ(q.VoltageLabels()[3], "Network Voltage Range: 17.5");
  EXPECT_EQ(q.VoltageRed(), (std::array<bool, 4>{true, false, false, true}));

  // Each tick serves one unit row, so 20 passes over the 7 rows take 140 ticks, with a virtual
  // second between ticks.
  const int rows = 7;
  for (int i = 0; i < 20 * rows; ++i) {
    ASSERT_TRUE(q.Tick());
    b.traffic.Delay(1.0);
  }
  EXPECT_EQ(q.IterationCount, 20);
  EXPECT_EQ(q.UnitCondition(2).Text, "Perfect");
  EXPECT_EQ(q.UnitCondition(3).Text, "Good");
  EXPECT_EQ(q.UnitCondition(4).Text, "Marginal");
  EXPECT_EQ(q.UnitCondition(4).Colour, ConditionColour::Yellow);
  EXPECT_EQ(q.UnitCondition(5).Text, "Good");  // the same misses, a tolerant type
  EXPECT_EQ(q.UnitCondition(6).Text, "Poor");
  EXPECT_EQ(q.UnitCondition(6).Colour, ConditionColour::Red);
  EXPECT_EQ(q.NoReplyCount[6], 20);
  // Retries counts every missed reply: those of rows 3 to 5 plus the 20 of row 6, which never
  // answers.
  EXPECT_EQ(q.Retries, q.NoReplyCount[3] + q.NoReplyCount[4] + q.NoReplyCount[5] + 20);
  // Two transmissions per tick, so 140 ticks give 280.
  EXPECT_EQ(q.CALAttemptedTransmissions, 20 * rows * 2);
  // Every transmission was confirmed "." by the interface.
  EXPECT_EQ(q.CountLabels()[1], "PCI acknowledgements: " + std::to_string(20 * rows * 2));

  // Clearing the monitor first leaves only the result lines that Stop writes.
  b.monitor.lines.clear();
  q.Stop();
  EXPECT_FALSE(q.Running());
  EXPECT_EQ(q.UnitRows()[6][3], "Poor");
  std::vector<std::string> lines;
  for (const auto& [type, text] : b.monitor.lines) lines.push_back(text);
  // A title, 7 unit lines, 2 application lines, 6 counter lines and 4 voltage lines, so the
  // counters start at index 10 and the voltages at 16.
  ASSERT_EQ(lines.size(), 1u + 7 + 2 + 6 + 4);
  EXPECT_EQ(lines[0], "## : Network Reliability Test results");
  EXPECT_EQ(lines[2],
            "## :       Unit Address: 5   Unit Type: RELAY8   Firmware Ver: 2.00   Condition: Perfect   Unit Voltage: "
            "35.0V   ");
  EXPECT_EQ(lines[8], "## :       Application: 56   Message Count: 70   ");
  EXPECT_EQ(lines[10], "## : Messages sent : 280");
  EXPECT_EQ(lines[15], "## : No unit reply : " + std::to_string(q.Retries));
  EXPECT_EQ(lines[16], "## : Min Unit Voltage: 18.5");
  // Hide clears the session flag that marks the test window as shown.
  q.Hide();
  EXPECT_FALSE(b.session.Traffic.Flags.QualityTestShown);
}

TEST(QualityTestOnSim, LinkDropStopsTheTick) {
  test::SimBench b;
  b.pci = sim::SimulatedPci(sim::ParseNetworkIni(kNetwork, "test.ini"));
  SetDefaultMode(b.traffic);
  QualityTest q(b.traffic);
  q.Show();
  q.Start();
  // Ticks until the first pass completes, giving up after 20 ticks.
  for (int i = 0; i < 20 && q.IterationCount == 0; ++i) {
    ASSERT_TRUE(q.Tick());
    b.traffic.Delay(1.0);
  }
  EXPECT_EQ(q.ProgressPosition(), 55);  // one pass made: the bar shows 50 + 5 per pass
  // Closing the simulated link makes the next Tick return false.
  b.link.open = false;
  EXPECT_FALSE(q.Tick());
  q.Stop();
  EXPECT_FALSE(q.Running());
  EXPECT_EQ(q.ProgressPosition(), -1);  // "Stop" hides the bar for good
}

}  // namespace
}  // namespace zelvo
