// The traffic analyser on the virtual clock: slots, peaks and the history
// after known traffic, the rate log, the message log and the report, with
// the simulated interface in all-monitor mode feeding the receive path.
#include <gtest/gtest.h>

#include <filesystem>

#include "diagnostics/Analyser.h"
#include "diagnostics/CalEngine.h"
#include "monitor/Monitor.h"
#include "monitor/SecureLog.h"
#include "monitor/TempDir.h"
#include "sim/SimulatedPci.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

using test::ReadBytes;
using test::TempDir;

// The core wired to the simulated interface with the real monitor model, so
// the message log goes through the secure log file.
struct AnalyserBench {
  AnalyserBench() {
    traffic.SetLink(&link);
    host.dataFolder = dir.Path();
    link.onWrite = [this](const std::string& w) { pci.Receive(w, host.clockMs); };
    host.onPump = [this] {
      const std::string out = pci.TakeOutput(host.clockMs);
      if (!out.empty()) traffic.ProcessReceivedText(out);
    };
    traffic.SendZelvoString("~~~", "");
    traffic.Delay(0.3);
  }
  // One second of the window's timer: the queue runs, then the refresh.
  bool Second(AnalyserModel& m) {
    traffic.Delay(1.0);
    return m.Refresh();
  }

  TempDir dir;
  Session session;
  test::FakeHost host;
  MonitorModel monitor{session.Monitor, session.Decoder, host};
  test::FakeLink link;
  Traffic traffic{session, host, monitor};
  sim::SimulatedPci pci;
};

class AnalyserTest : public ::testing::Test {
 protected:
  Session session;
  test::FakeHost host;
  TempDir dir;
  bool hex = false;
  std::array<std::string, 256> names{};
};

TEST_F(AnalyserTest, SlotsPeaksAndHistory) {
  host.dataFolder = dir.Path();
  AnalyserStats stats;
  AnalyserModel m(stats, host, hex, names);
  // No traffic: rates of 0.0 and an axis up to 10.
  host.clockMs += 1000;
  m.Refresh();
  EXPECT_EQ(m.Summary().Rows[2], (std::vector<std::string>{"Messages", "0", "0.0 per second", "0 per second"}));
  EXPECT_EQ(m.Graph(true).AxisMaximum, 10);

  m.Reset();
  EXPECT_EQ(stats.SlotLength, 3);
  bool closed[3];
  const int counts[3] = {4, 6, 5};
  for (int i = 0; i < 3; ++i) {
    stats.MessagesInSlot = counts[i];
    stats.ErrorsInSlot = i;  // 0, 1, 2
    host.clockMs += 1000;
    closed[i] = m.Refresh();
  }
  EXPECT_FALSE(closed[0]);
  EXPECT_FALSE(closed[1]);
  EXPECT_TRUE(closed[2]);
  EXPECT_DOUBLE_EQ(stats.AvgMessagesHistory[59], 5.0);
  EXPECT_EQ(stats.PeakMessagesHistory[59], 6);
  EXPECT_DOUBLE_EQ(stats.AvgErrorsHistory[59], 1.0);
  EXPECT_EQ(stats.PeakErrorsHistory[59], 2);
  EXPECT_EQ(stats.PeakMessagesHistory[58], 0);
  EXPECT_EQ(stats.SecondsInSlot, 0);
  EXPECT_EQ(m.Summary().Rows[1], (std::vector<std::string>{"Errors", "3", "1.0 per second", "2 per second"}));
  EXPECT_EQ(m.Summary().Rows[2], (std::vector<std::string>{"Messages", "15", "5.0 per second", "6 per second"}));
  EXPECT_EQ(m.ElapsedTimeLabel(), "Elapsed Time = 0:00:03");
  EXPECT_EQ(m.TimeLabel(), "Start Time = 11/12/2026 09:05:08");
  EXPECT_EQ(m.Graph(true).AxisMaximum, 10);
  EXPECT_DOUBLE_EQ(m.Graph(false).Messages[59], 5.0);

  // A second slot moves the first toward the oldest end; 15 peaks give 20.
  m.SetUpdateRate(0);  // 2 seconds
  stats.MessagesInSlot = 15;
  host.clockMs += 1000;
  m.Refresh();
  host.clockMs += 1000;
  EXPECT_TRUE(m.Refresh());
  EXPECT_EQ(stats.PeakMessagesHistory[58], 6);
  EXPECT_EQ(stats.PeakMessagesHistory[59], 15);
  EXPECT_DOUBLE_EQ(stats.AvgMessagesHistory[59], 7.5);
  EXPECT_EQ(m.Graph(true).AxisMaximum, 20);

  // Shortening the slot below the seconds already in it closes it at once.
  m.SetUpdateRate(5);
  for (int i = 0; i < 10; ++i) {
    host.clockMs += 1000;
    m.Refresh();
  }
  m.SetUpdateRate(0);
  host.clockMs += 1000;
  EXPECT_TRUE(m.Refresh());
}

TEST_F(AnalyserTest, RateLogLinesAndHeading) {
  EXPECT_EQ(RateLogLine({2026, 12, 11, 9, 5, 7}, 2, 7), "09:05:07 |**.....");
  EXPECT_EQ(RateLogLine({2026, 12, 11, 23, 0, 0}, 3, 3), "23:00:00 |***");
  EXPECT_EQ(RateLogLine({2026, 12, 11, 0, 0, 1}, 0, 0), "00:00:01 |");
  EXPECT_EQ(AnalyserLogFileName({2026, 1, 2, 3, 4, 5}), "2026_01_02_030405_analyser.txt");

  host.dataFolder = dir.Path();
  AnalyserStats stats;
  AnalyserModel m(stats, host, hex, names);
  ASSERT_TRUE(m.SetRateLogging(true));
  const std::string file = m.GetRateLog().FileName;
  EXPECT_EQ(std::filesystem::path(file).filename(), "2026_12_11_090507_analyser.txt");
  for (int i = 0; i < 3; ++i) {
    stats.MessagesInSlot = 7;
    stats.ErrorsInSlot = 2;
    host.clockMs += 1000;
    m.Refresh();
  }
  m.SetRateLogging(false);
  std::string expected;
  for (const auto& l : RateLogHeading()) expected += l + "\r\n";
  expected += "09:05:10 |**.....\r\n";
  EXPECT_EQ(ReadBytes(file), expected);
  // The bar starts in the column of the scale's marks.
  EXPECT_EQ(RateLogHeading()[6].find('|'), std::string("09:05:10 |").find('|'));

  // An unwritable folder: a message, logging stays off, no crash on refresh.
  host.dataFolder = dir.File("missing/folder");
  EXPECT_FALSE(m.SetRateLogging(true));
  EXPECT_FALSE(m.RateLogging());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].Text.find("_analyser.txt"), std::string::npos);
  host.clockMs += 3000;
  m.Refresh();
}

TEST_F(AnalyserTest, HtmlPieces) {
  EXPECT_EQ(HtmlEscape("a&b<c>\"d'\xE9"), "a&amp;b&lt;c&gt;&quot;d&apos;&#233;");
  EXPECT_EQ(HtmlLeadingBlanks("  ab c"), "&nbsp;&nbsp;ab c");
  EXPECT_EQ(HtmlLeadingBlanks("   "), "&nbsp;&nbsp; ");
  EXPECT_EQ(HtmlHeading(" A&B", 2), "<H2>&nbsp;A&amp;B</H2>");
  TextGrid g{{{"H"}, {"R&D"}}};
  EXPECT_EQ(HtmlTable(g),
            "<table border=1 cellspacing=0 cellpadding=0>\r\n<tr>\r\n<td width=150>\r\n<p><b>&nbsp; H</b></p></td>\r\n"
            "</tr>\r\n<tr>\r\n<td width=150>\r\n<p>&nbsp; R&amp;D</p></td>\r\n</tr>\r\n</table>\r\n<br>\r\n");
  EXPECT_EQ(ApplicationLabel(56, false), "Lighting (56)");
  EXPECT_EQ(ApplicationLabel(7, true), "-RESERVED- (07)");
}

TEST_F(AnalyserTest, ReportWrittenWholeOrNotAtAll) {
  AnalyserStats stats;
  names[0x0C] = "REL<AY>&\xC4";
  AnalyserModel m(stats, host, hex, names);
  stats.SourceCount[0x0C] = 4;
  host.clockMs += 1000;
  m.Refresh();
  int pictures = 0;
  auto picture = [&](const std::string& path) {
    ++pictures;
    test::WriteBytes(path, "PNG");
    return true;
  };
  ASSERT_TRUE(WriteAnalyserReport(m, host, dir.Path(), picture));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"report.htm", "report.png"}));
  const std::string html = ReadBytes(dir.File("report.htm"));
  EXPECT_EQ(html.rfind("<html>\r\n<head><title>Zelvo Traffic Report</title></head>\r\n<body>\r\n"
                       "<H1>Zelvo Traffic Report</H1>\r\n<H2>Summary</H2>\r\n<p>Start Time = ",
                       0),
            0u);
  EXPECT_NE(html.find("<p>&nbsp; REL&lt;AY&gt;&amp;&#196;</p></td>"), std::string::npos);
  EXPECT_NE(html.find("<H2>Traffic</H2>\r\n<p><img src=\"report.png\"></p>\r\n</body>\r\n</html>\r\n"),
            std::string::npos);
  EXPECT_EQ(host.opened, (std::vector<std::string>{dir.File("report.htm")}));

  // A picture that cannot be saved, or a folder that does not exist: a
  // message, the earlier complete report stays, no part file is left.
  EXPECT_FALSE(WriteAnalyserReport(m, host, dir.Path(), [](const std::string&) { return false; }));
  EXPECT_FALSE(WriteAnalyserReport(m, host, dir.File("none"), picture));
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"report.htm", "report.png"}));
  EXPECT_EQ(ReadBytes(dir.File("report.htm")), html);
  EXPECT_EQ(host.opened.size(), 1u);
}

TEST(AnalyserOnSim, CountsTablesAndMessageLogMatchTheTraffic) {
  AnalyserBench b;
  b.pci.ClearFaults();
  ASSERT_TRUE(StartAnalyser(b.traffic));
  ASSERT_TRUE(b.session.Interface.AllMonitorActive);
  ASSERT_TRUE(b.pci.AllMonitor());
  AnalyserModel m(b.session.Analyser, b.host, b.session.User.HexNumbers, b.session.Mmi.UnitTypeNames);
  ASSERT_TRUE(SetAnalyserMessageLog(b.traffic, true));
  const std::string logName = b.session.Monitor.AnalyserLog.FileName;

  // Second 1: three lighting messages from unit 05 and one trigger from 06.
  for (int i = 0; i < 3; ++i) b.pci.UnitSends(0, 0x05, 0x38, "7901", b.host.clockMs);
  b.pci.UnitSends(0, 0x06, 0xCA, "0201FF", b.host.clockMs);
  b.Second(m);
  // Second 2: one more, and a unit identify request on the bus (CAL).
  b.pci.UnitSends(0, 0x05, 0x38, "0101", b.host.clockMs);
  GetUnitType(b.traffic, 0x05);
  b.Second(m);
  b.Second(m);  // closes the first 3-second slot

  const AnalyserStats& s = b.session.Analyser;
  EXPECT_EQ(s.ErrorsTotal, 0);
  EXPECT_EQ(s.MessagesPeak, 4);
  EXPECT_EQ(s.PeakMessagesHistory[59], 4);
  EXPECT_EQ(s.ApplicationCount[0x38], 4);
  EXPECT_EQ(s.ApplicationCount[0xCA], 1);
  EXPECT_GE(s.CalCount, 1);
  const int total = s.MessagesTotal;
  EXPECT_EQ(total, 5 + s.CalCount);

  const auto& types = m.Types().Rows;
  ASSERT_GE(types.size(), 4u);
  EXPECT_EQ(types[1][0], "CAL");
  EXPECT_EQ(types[2][0], "Lighting (56)");
  EXPECT_EQ(types[2][1], "4");
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f per minute",
                4 * 60000.0 / static_cast<double>(b.host.clockMs - s.StartTickMs));
  EXPECT_EQ(types[2][2], rate);
  EXPECT_EQ(types[3][0], "Trigger Control (202)");
  const auto& sources = m.Sources().Rows;
  ASSERT_GE(sources.size(), 3u);
  EXPECT_EQ(sources[1][0], "5");
  EXPECT_FALSE(sources[1][1].empty());  // the scan named it

  // The message log holds exactly the messages counted.
  SetAnalyserMessageLog(b.traffic, false);
  b.pci.UnitSends(0, 0x05, 0x38, "7901", b.host.clockMs);
  b.traffic.Delay(0.5);  // after the log closed: not written
  ASSERT_EQ(SecureLogDecrypt(logName), kSecureLogDecrypted);
  const std::string text = ReadBytes(SecureLogTextName(logName));
  int lines = 0;
  for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, total);
  EXPECT_EQ(text.rfind("11/12/2026 09:05:", 0), 0u);

  // "Reset" empties the tables and restarts the clock.
  m.Reset();
  EXPECT_EQ(m.Types().Rows.size(), 2u);
  EXPECT_EQ(m.Sources().Rows[1], (std::vector<std::string>(4)));
  EXPECT_EQ(m.ElapsedTimeLabel(), "Elapsed Time = 0:00:00");

  StopAnalyser(b.traffic);
  EXPECT_FALSE(b.session.Interface.AllMonitorActive);
  EXPECT_FALSE(b.pci.AllMonitor());
  EXPECT_FALSE(b.session.Traffic.AnalyserLogToFile);
}

// Traffic with status reports from behind a bridge, units asking one
// another, and then an error share: every message the simulator sent is
// counted, reports as MMIs, requests as CAL, corrupted ones as errors.
TEST(AnalyserOnSim, EverySimulatedMessageIsCounted) {
  AnalyserBench b;
  b.pci = sim::SimulatedPci(sim::ParseNetworkIni(R"(
[unit]
address = 05
type = RELAY8
groups = 38:01-04
[unit]
address = 06
type = KEYPAD6
groups = 38:01 CA:01
[unit]
address = 20
type = BRIDGE
bridge_to = 1
far_address = 01
[unit]
network = 1
address = 07
type = RELAY8
groups = 38:10-12
)",
                                                 "test.ini"),
                            3);
  ASSERT_TRUE(StartAnalyser(b.traffic));
  AnalyserModel m(b.session.Analyser, b.host, b.session.User.HexNumbers, b.session.Mmi.UnitTypeNames);
  const std::uint64_t before = b.pci.TrafficSent();
  b.pci.SetTrafficRate(200);
  for (int i = 0; i < 5; ++i) b.Second(m);
  b.pci.SetTrafficRate(0);
  b.Second(m);
  const AnalyserStats& s = b.session.Analyser;
  EXPECT_EQ(static_cast<std::uint64_t>(s.MessagesTotal), b.pci.TrafficSent() - before);
  EXPECT_GT(s.MessagesTotal, 600);
  EXPECT_EQ(s.ErrorsTotal, 0);
  EXPECT_GT(s.CalCount, 0);
  EXPECT_GT(s.MMICount[0x38], 0);
  // Reports from behind the bridge name the bridge as their source.
  EXPECT_TRUE(s.MMISource[0x38] == 0x05 || s.MMISource[0x38] == 0x06 || s.MMISource[0x38] == 0x20);
  EXPECT_GT(s.SourceCount[0x20], 0);

  b.pci.SetErrorRate(20);
  b.pci.SetTrafficRate(200);
  for (int i = 0; i < 3; ++i) b.Second(m);
  b.pci.SetTrafficRate(0);
  b.Second(m);
  EXPECT_EQ(static_cast<std::uint64_t>(s.MessagesTotal), b.pci.TrafficSent() - before);
  EXPECT_GT(s.ErrorsTotal, 60);
  EXPECT_LT(s.ErrorsTotal, 190);
}

// Bus commands go wrong at the error share; a unit misses one identify
// request in N, or every one.
TEST(AnalyserOnSim, ErrorShareAndMissedIdentifyRequests) {
  AnalyserBench b;
  b.pci = sim::SimulatedPci(sim::ParseNetworkIni(R"(
[unit]
address = 05
type = RELAY8
miss_identify = 3
[unit]
address = 06
type = RELAY8
miss_identify = 1
)",
                                                 "test.ini"));
  SetDefaultMode(b.traffic);
  int answered5 = 0, answered6 = 0;
  for (int i = 0; i < 9; ++i) {
    answered5 +=
        !QTestSendCALGetResponse(b.traffic, CALHeaderForUnit(b.session.User.Remote, b.host, 0x05) + "2101").empty();
    answered6 +=
        !QTestSendCALGetResponse(b.traffic, CALHeaderForUnit(b.session.User.Remote, b.host, 0x06) + "2101").empty();
  }
  EXPECT_EQ(answered5, 6);
  EXPECT_EQ(answered6, 0);

  b.pci.SetErrorRate(100);
  b.session.Traffic.Flags.QualityTestShown = true;
  b.session.Quality.VoltagesRetrieved = true;
  for (int i = 0; i < 6; ++i) {
    b.traffic.SendZelvoCommand("\\0538000101");
    b.traffic.Delay(0.2);
  }
  EXPECT_EQ(b.session.Quality.CorruptTransmissions, 2);
  EXPECT_EQ(b.session.Quality.NoAckTransmissions, 2);
  EXPECT_EQ(b.session.Quality.FailedClockSyncTransmissions, 2);
  EXPECT_EQ(b.session.Quality.PCIAcknowledgements, 0);
}

}  // namespace
}  // namespace zelvo
