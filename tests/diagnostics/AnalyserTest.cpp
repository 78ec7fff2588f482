// The traffic analyser on the virtual clock: slots, peaks and the history
// after known traffic, the rate log, the message log and the report, with
// the simulated interface in all-monitor mode feeding the receive path.
#include <gtest/gtest.h>

#include <filesystem>

#include "diagnostics/Analyser.h"
#include "diagnostics/CalEngine.h"
#include "diagnostics/PciModel.h"
#include "link/Connect.h"
#include "link/Reconnect.h"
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
  EXPECT_EQ(ApplicationLabel(57, false), "Lighting (57)");
  EXPECT_EQ(ApplicationLabel(0x3A, true), "Lighting (3A)");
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

// The link is down from 3.5 s to 7.5 s: the slots it touched are marked and
// shift with the history, seconds without a link stay out of the averages,
// the rate log and the report say so, and "Reset" clears it all.
TEST_F(AnalyserTest, AGapMarksItsSlotsAndStaysOutOfTheRates) {
  host.dataFolder = dir.Path();
  AnalyserStats stats;
  AnalyserModel m(stats, host, hex, names);  // 09:05:07, slots of 3 s
  ASSERT_TRUE(m.SetRateLogging(true));
  auto secondAt = [&](std::int64_t ms, int messages) {
    host.clockMs = ms;
    stats.MessagesInSlot = messages;
    return m.Refresh();
  };
  for (int t = 1; t <= 3; ++t) secondAt(t * 1000, 4);
  host.clockMs = 3500;
  m.LinkLost(3500, "09:05:10");
  EXPECT_EQ(m.NoLinkText(), "No link since 09:05:10");
  for (int t = 4; t <= 7; ++t) secondAt(t * 1000, 0);  // closes the slot 3-6 s
  host.clockMs = 7500;
  m.LinkBack();
  secondAt(8000, 6);  // the link came back during this second
  EXPECT_TRUE(secondAt(9000, 6));
  for (int t = 10; t <= 12; ++t) secondAt(t * 1000, 4);

  EXPECT_EQ((std::vector<bool>(stats.NoLinkHistory.begin() + 55, stats.NoLinkHistory.end())),
            (std::vector<bool>{false, false, true, true, false}));
  EXPECT_DOUBLE_EQ(stats.AvgMessagesHistory[56], 4.0);
  EXPECT_DOUBLE_EQ(stats.AvgMessagesHistory[57], 0.0);  // no second with a link
  EXPECT_DOUBLE_EQ(stats.AvgMessagesHistory[58], 6.0);  // the one second with a link throughout
  EXPECT_EQ(stats.PeakMessagesHistory[58], 6);
  const AnalyserGraph g = m.Graph(true);
  EXPECT_TRUE(g.NoLink[57] && g.NoLink[58] && !g.NoLink[59] && !g.NoLink[56]);
  // 36 messages in the 8 s with a link; the clock shows all 12 s.
  EXPECT_EQ(m.Summary().Rows[2], (std::vector<std::string>{"Messages", "36", "4.5 per second", "6 per second"}));
  EXPECT_EQ(m.ElapsedTimeLabel(), "Elapsed Time = 0:00:12");
  EXPECT_EQ(m.NoLinkText(), "No link: 1 gap, 4 s in all");

  m.SetRateLogging(false);
  const std::string log = ReadBytes(m.GetRateLog().FileName);
  EXPECT_NE(log.find("\r\n09:05:10 |....\r\n09:05:13 | no link\r\n09:05:16 |...... no link\r\n09:05:19 |....\r\n"),
            std::string::npos)
      << log;

  // A second gap, still going, with a time text that needs escaping.
  host.clockMs = 12500;
  m.LinkLost(12500, "<12:05:19\xC4>");
  host.clockMs = 14000;
  const std::string html = AnalyserReportHtml(m, kReportPictureName);
  EXPECT_NE(html.find("</table>\r\n<br>\r\n<H2>No Link</H2>\r\n<p>No link from 09:05:10 to 09:05:14 (4 s)</p>\r\n"
                      "<p>No link since &lt;12:05:19&#196;&gt; (1 s so far)</p>\r\n<p>Without a link 5 s in all; "),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("</p>\r\n<H2>Message Types</H2>"), std::string::npos);

  // One slot later the marks have moved one place toward the oldest.
  for (int t = 15; t <= 17; ++t) secondAt(t * 1000, 0);
  EXPECT_TRUE(stats.NoLinkHistory[56] && stats.NoLinkHistory[57] && !stats.NoLinkHistory[58]);
  EXPECT_TRUE(stats.NoLinkHistory[59]);

  // "Reset" during the gap: the marks and the old gaps go, counting starts
  // with the gap; after it nothing is marked.
  m.Reset();
  EXPECT_EQ(stats.NoLinkHistory, (std::array<bool, 60>{}));
  EXPECT_EQ(m.GapCount(), 1);
  EXPECT_EQ(m.NoLinkText(), "No link since 09:05:24");
  m.LinkBack();
  m.Reset();
  EXPECT_EQ(m.GapCount(), 0);
  EXPECT_EQ(m.NoLinkText(), "");
  EXPECT_TRUE(m.GapTexts().empty());
  for (int t = 18; t <= 20; ++t) secondAt(t * 1000, 1);
  EXPECT_FALSE(stats.NoLinkHistory[59]);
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

// The window side of reconnecting over the bench's link: the simulated
// interface sees a new client when the link opens again.
class BenchConnector : public Connector {
 public:
  explicit BenchConnector(AnalyserBench& b) : b_(b) {}
  bool CommsOpen() override {
    if (!reachable) return false;
    b_.link.open = true;
    b_.pci.Connect();
    return true;
  }
  void CommsClose() override { b_.link.open = false; }
  bool ConnectedMark() const override { return mark; }
  void SetConnectedMark(bool on) override { mark = on; }
  void MainFormUpdateCaption() override {}
  void EnableItems() override {}
  void ClearLists() override {}
  bool reachable = true;
  bool mark = true;

 private:
  AnalyserBench& b_;
};

// The link drops with the analyser counting and comes back on the retry
// schedule: the analyser marks the gap, counts nothing meanwhile, and puts
// the interface back into all-monitor mode after the connect sequence.
TEST(AnalyserOnSim, CountingGoesOnAcrossAReconnect) {
  AnalyserBench b;
  // Nothing reaches the receive path while the link is closed.
  b.host.onPump = [&b] {
    const std::string out = b.pci.TakeOutput(b.host.clockMs);
    if (!out.empty() && b.link.open) b.traffic.ProcessReceivedText(out);
  };
  ASSERT_TRUE(StartAnalyser(b.traffic));
  AnalyserModel m(b.session.Analyser, b.host, b.session.User.HexNumbers, b.session.Mmi.UnitTypeNames);
  ReconnectPolicy policy;
  BenchConnector c(b);
  auto view = [&] {
    AnalyserLinkView v;
    v.ReconnectOn = true;
    v.Retrying = policy.Retrying();
    v.LostTick = policy.LostTick();
    v.LostAt = policy.LostAt();
    return v;
  };
  // One second of the window: the reconnect timer, then the analyser's.
  auto second = [&] {
    for (int i = 0; i < 4; ++i) {
      b.traffic.Delay(0.25);
      ReconnectTick(policy, b.traffic, c, false);
    }
    const AnalyserLink link = FollowAnalyserLink(m, b.traffic, view);
    m.Refresh();
    return link;
  };
  const AnalyserStats& s = b.session.Analyser;
  b.pci.SetTrafficRate(20);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(second(), AnalyserLink::Counting);
  const int before = s.MessagesTotal;
  EXPECT_GT(before, 20);

  c.reachable = false;
  ReconnectLinkLost(policy, b.traffic, c);
  const std::string lostAt = policy.LostAt();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(second(), AnalyserLink::NoLink);
  EXPECT_EQ(s.MessagesTotal, before);
  EXPECT_TRUE(m.WithoutLink());
  c.reachable = true;
  AnalyserLink link = AnalyserLink::NoLink;
  for (int i = 0; i < 10 && link != AnalyserLink::Counting; ++i) link = second();
  ASSERT_EQ(link, AnalyserLink::Counting);
  EXPECT_TRUE(b.pci.AllMonitor());
  EXPECT_TRUE(b.session.Interface.AllMonitorActive);
  EXPECT_EQ(m.GapCount(), 1);
  ASSERT_EQ(m.Gaps().size(), 1u);
  EXPECT_EQ(m.Gaps()[0].From, lostAt);
  EXPECT_GE(m.Gaps()[0].EndTick - m.Gaps()[0].StartTick, 7000);  // the try 7 s after the drop

  for (int i = 0; i < 6; ++i) second();
  EXPECT_GT(s.MessagesTotal, before + 60);
  int marked = 0;
  for (bool n : s.NoLinkHistory) marked += n;
  EXPECT_GE(marked, 3);
  EXPECT_FALSE(s.NoLinkHistory[59]);

  // A mode set by hand is no gap and stays; a drop and return seen only
  // afterwards is one, from the drop on.
  SetDefaultMode(b.traffic);
  EXPECT_EQ(FollowAnalyserLink(m, b.traffic, view), AnalyserLink::Counting);
  EXPECT_FALSE(b.pci.AllMonitor());
  EXPECT_EQ(m.GapCount(), 1);
  SetAllMonitorMode(b.traffic);
  ReconnectLinkLost(policy, b.traffic, c);
  const std::int64_t dropTick = b.host.clockMs;
  while (policy.Retrying()) {
    b.traffic.Delay(0.25);
    ReconnectTick(policy, b.traffic, c, false);
  }
  EXPECT_EQ(FollowAnalyserLink(m, b.traffic, view), AnalyserLink::Counting);
  EXPECT_TRUE(b.pci.AllMonitor());
  ASSERT_EQ(m.GapCount(), 2);
  EXPECT_EQ(m.Gaps().back().StartTick, dropTick);
  EXPECT_FALSE(m.WithoutLink());

  // Without reconnecting, a closed link ends the analyser.
  c.CommsClose();
  EXPECT_EQ(FollowAnalyserLink(m, b.traffic, [] { return AnalyserLinkView{}; }), AnalyserLink::Close);
  StopAnalyser(b.traffic);
  EXPECT_FALSE(b.session.Interface.AllMonitorActive);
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
