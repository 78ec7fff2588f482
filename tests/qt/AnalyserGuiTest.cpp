// The traffic analyser and the reliability test in the real window against
// the simulated interface over loopback TCP: figures on screen against what
// the simulator sent, closing mid-cycle, a link that drops, and one that
// drops and comes back with "Reconnect automatically" on.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <fstream>

#include "diagnostics/qt/AnalyserForm.h"
#include "diagnostics/qt/QualityTestForm.h"
#include "link/qt/QtLink.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"
#include "sim/Config.h"

namespace zelvo::test {
namespace {

constexpr const char* kNetwork = R"(
[unit]
address = 05
type = RELAY8
voltage = 35.0V
groups = 38:01-04
[unit]
address = 06
type = KEYPAD6
voltage = 18.5V
groups = 38:01 CA:01
miss_identify = 1
[unit]
address = 07
type = WKEY2
groups = 39:01
)";

// Runs `act` on the first modal window of type W that shows up.
template <class W>
void WhenModal(QObject* owner, std::function<void(W&)> act) {
  auto* timer = new QTimer(owner);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*w);
    }
  });
  timer->start(20);
}

// The report as a browser shows it.
void ShootReport(const QString& folder) {
  if (qEnvironmentVariable("ZELVO_MANUAL_SHOTS").isEmpty()) return;
  QTextBrowser page;
  page.setSearchPaths({folder});
  page.setSource(QUrl::fromLocalFile(folder + QStringLiteral("/report.htm")));
  page.resize(720, 900);
  page.show();
  Shoot(page, "analyser-report.png");
}

class AnalyserWindowTest : public MainWindowTest {
 protected:
  TMainForm& Connected() {
    sim.pci = sim::SimulatedPci(sim::ParseNetworkIni(kNetwork, "test.ini"));
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
    f.Settings().ShowPCIData = false;
    host.dataFolder = dir.path().toStdString();
    f.Action("Connect to Zelvo")->trigger();
    host.messages.clear();
    return f;
  }
  QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
  // Opens "Reliability Test", starts it and runs `during` on the window;
  // returns once the window has closed.
  void RunReliabilityTest(TMainForm& f, const std::function<void(TQualityTest&)>& during) {
    bool ran = false;
    WhenModal<TQualityTest>(&polls, [&](TQualityTest& w) {
      ran = true;
      w.StartButtonClick();
      ASSERT_TRUE(w.Test().Running());
      during(w);
    });
    f.Action("Reliability Test")->trigger();
    ASSERT_TRUE(ran);
  }
  SimServer sim;
  QObject polls;
  QTemporaryDir dir;
};

TEST_F(AnalyserWindowTest, CountsWhatTheSimulatorSentAndEndsAllMonitorMode) {
  TMainForm& f = Connected();
  ASSERT_TRUE(f.Action("Traffic Analyser")->isEnabled());
  bool ran = false;
  WhenModal<TAnalyserForm>(&polls, [&](TAnalyserForm& w) {
    ran = true;
    EXPECT_TRUE(sim.pci.AllMonitor());
    EXPECT_EQ(w.UpdateRateComboBox->currentText(), "3 seconds");
    w.UpdateRateComboBox->setCurrentIndex(0);  // 2 seconds
    QElapsedTimer sinceReset;                  // started first: never shorter than the window's count
    sinceReset.start();
    w.ResetButtonClick();
    const std::uint64_t before = sim.pci.TrafficSent();
    sim.pci.SetTrafficRate(40);
    WaitUntil([] { return false; }, 4500);
    sim.pci.SetTrafficRate(0);
    WaitUntil([] { return false; }, 1500);
    const int sent = static_cast<int>(sim.pci.TrafficSent() - before);
    ASSERT_GT(sent, 60);
    EXPECT_EQ(Cell(w.SummaryStringGrid, 2, 0), "Messages");
    EXPECT_EQ(Cell(w.SummaryStringGrid, 2, 1).toInt(), sent);
    EXPECT_EQ(Cell(w.TypeStringGrid, 0, 0), "Message Type");
    EXPECT_FALSE(Cell(w.TypeStringGrid, 1, 0).isEmpty());
    // Counted from "Reset": at least a second, at most what has passed since
    // (a loaded machine makes the waits above longer than they ask for).
    const QStringList hms = w.ElapsedTimeLabel->text().remove(QStringLiteral("Elapsed Time = ")).split(':');
    ASSERT_EQ(hms.size(), 3) << w.ElapsedTimeLabel->text().toStdString();
    const qint64 shown = hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toInt();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, sinceReset.elapsed() / 1000);
    w.PageControl->setCurrentIndex(1);
    EXPECT_FALSE(Cell(w.MessageSourceStringGrid, 1, 1).isEmpty());  // the unit type from the scan
    Shoot(w, "analyser-sources.png");
    w.PageControl->setCurrentIndex(0);

    w.ReportButtonClick();
    const QString report = dir.filePath("report.htm");
    EXPECT_TRUE(QFile::exists(report));
    EXPECT_TRUE(QFile::exists(dir.filePath("report.png")));
    EXPECT_FALSE(QImage(dir.filePath("report.png")).isNull());
    // Closed mid-cycle, with traffic flowing.
    sim.pci.SetTrafficRate(40);
    WaitUntil([] { return false; }, 500);
    w.reject();
  });
  f.Action("Traffic Analyser")->trigger();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(f.GetSession().Interface.AllMonitorActive);
  EXPECT_TRUE(WaitUntil([&] { return !sim.pci.AllMonitor(); }, 3000));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  sim.pci.SetTrafficRate(0);
}

TEST_F(AnalyserWindowTest, ALinkDropClosesTheAnalyser) {
  TMainForm& f = Connected();
  bool ran = false;
  WhenModal<TAnalyserForm>(&polls, [&](TAnalyserForm&) {
    ran = true;
    sim.Drop();
  });
  f.Action("Traffic Analyser")->trigger();  // returns once the window closed itself
  EXPECT_TRUE(ran);
  EXPECT_FALSE(f.GetSession().Interface.AllMonitorActive);
}

QString SimPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../zelvo-pci-sim"); }

// zelvo-pci-sim with background traffic and its log of what it receives;
// returns its first line ("... listening on ADDR:PORT"), empty on failure.
std::string StartSim(QProcess& p, const QString& address) {
  p.start(SimPath(), {QStringLiteral("--tcp"), address, QStringLiteral("--traffic"), QStringLiteral("20"),
                      QStringLiteral("--log")});
  if (!p.waitForStarted(5000)) return {};
  if (!WaitUntil([&] { return p.canReadLine(); }, 5000)) return {};
  return p.readLine().trimmed().toStdString();
}

// With "Reconnect automatically" on, the simulator is killed and started
// again on the same port while the analyser counts: the window stays, marks
// the gap, and counts on in all-monitor mode; closing it ends that mode.
TEST_F(AnalyserWindowTest, KeepsCountingAcrossAReconnectAndMarksTheGap) {
  if (!QFileInfo::exists(SimPath())) GTEST_SKIP() << "zelvo-pci-sim is not built";
  QProcess proc;
  const std::string first = StartSim(proc, QStringLiteral("127.0.0.1:0"));
  const auto colon = first.rfind(':');
  ASSERT_NE(colon, std::string::npos) << first;
  const QString address = QStringLiteral("127.0.0.1:") + QString::fromStdString(first.substr(colon + 1));
  TMainForm& f = Start({"/tcpip=" + address.toStdString()});
  f.Settings().ShowPCIData = false;
  f.Settings().ReconnectAutomatically = true;
  host.dataFolder = dir.path().toStdString();
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  host.messages.clear();
  const bool shots = !qEnvironmentVariable("ZELVO_MANUAL_SHOTS").isEmpty();
  QByteArray received;  // what the restarted simulator was sent

  bool ran = false;
  WhenModal<TAnalyserForm>(&polls, [&](TAnalyserForm& w) {
    ran = true;
    const AnalyserStats& s = w.Model().Stats();
    w.UpdateRateComboBox->setCurrentIndex(0);  // 2 seconds
    WaitUntil([] { return false; }, shots ? 30000 : 5000);
    const int before = s.MessagesTotal;
    EXPECT_GT(before, 40);

    proc.kill();
    proc.waitForFinished(5000);
    ASSERT_TRUE(WaitUntil([&] { return w.Model().WithoutLink(); }, 5000));
    EXPECT_TRUE(w.NoLinkLabel->isVisible());
    EXPECT_TRUE(w.NoLinkLabel->text().startsWith("No link since ")) << w.NoLinkLabel->text().toStdString();
    WaitUntil([] { return false; }, 1200);
    const int inGap = s.MessagesTotal + s.MessagesInSlot;
    WaitUntil([] { return false; }, 2500);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.MessagesTotal + s.MessagesInSlot, inGap);  // nothing is made up
    ASSERT_FALSE(StartSim(proc, address).empty());
    ASSERT_TRUE(WaitUntil([&] { return !w.Model().WithoutLink(); }, 20000));
    EXPECT_TRUE(f.GetSession().Interface.AllMonitorActive);
    const int atReturn = s.MessagesTotal;
    WaitUntil([] { return false; }, shots ? 20000 : 5000);
    EXPECT_GT(s.MessagesTotal, atReturn + 40);
    int marked = 0;
    for (bool n : s.NoLinkHistory) marked += n;
    EXPECT_GE(marked, 3);  // a gap of 7 s at least, in slots of 2 s
    EXPECT_FALSE(s.NoLinkHistory[59]);
    EXPECT_TRUE(w.NoLinkLabel->text().startsWith("No link: 1 gap, ")) << w.NoLinkLabel->text().toStdString();
    received += proc.readAllStandardError();
    EXPECT_TRUE(received.contains("A3400048"));  // all-monitor mode again

    w.PageControl->setCurrentIndex(0);
    Shoot(w, "analyser-graph.png");
    w.ReportButtonClick();
    QFile report(dir.filePath("report.htm"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray html = report.readAll();
    EXPECT_TRUE(html.contains("<H2>No Link</H2>\r\n<p>No link from ")) << html.toStdString();
    ShootReport(dir.path());
    w.reject();
  });
  f.Action("Traffic Analyser")->trigger();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(f.GetSession().Interface.AllMonitorActive);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  // The interface was set back to its default mode after the all-monitor command.
  EXPECT_TRUE(WaitUntil(
      [&] {
        received += proc.readAllStandardError();
        return received.indexOf("A3300051", received.lastIndexOf("A3400048")) > 0;
      },
      3000));
  proc.kill();
  proc.waitForFinished(5000);
}

TEST_F(AnalyserWindowTest, ReliabilityTestRunsAndPrintsItsResults) {
  TMainForm& f = Connected();
  RunReliabilityTest(f, [&](TQualityTest& w) {
    EXPECT_EQ(w.CALStringGrid->rowCount(), 4);  // the interface and three units
    EXPECT_EQ(w.CALStringGrid->item(1, 0)->text(), "5");
    EXPECT_TRUE(w.VoltageLabels[0]->text().startsWith("Min Unit Voltage: "));
    WaitUntil([&] { return w.Test().CALAttemptedTransmissions >= 6; }, 20000);
    EXPECT_TRUE(w.CountLabels[0]->text().startsWith("Messages sent: "));
    EXPECT_GE(w.Test().Retries, 1);  // unit 06 never answers
    Shoot(w, "reliability.png");
    w.reject();  // the close box, mid-cycle
  });
  EXPECT_FALSE(f.GetSession().Quality.VoltagesRetrieved);  // stopped, results printed
  EXPECT_FALSE(f.GetSession().Traffic.Flags.QualityTestShown);
}

// The "## " lines from the last results header on, without the time stamp
// in front of them (the panes keep a bounded number of lines, so the
// header is found by its text, not by counting).
std::vector<std::string> ResultLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    const std::size_t at = l.find("## ");
    if (at == std::string::npos) continue;
    if (l.compare(at, std::string::npos, "## : Network Reliability Test results") == 0) out.clear();
    out.push_back(l.substr(at));
  }
  return out;
}

std::vector<std::string> DocumentLines(MonitorMemo& memo) {
  memo.Flush();  // the pane follows the model once per batch
  std::vector<std::string> lines;
  for (const QString& l : memo.toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  return lines;
}

std::vector<std::string> LogLines(const QString& folder) {
  const QStringList logs = QDir(folder).entryList({QStringLiteral("*_log.txt")}, QDir::Files);
  if (logs.size() != 1) return {};
  std::ifstream in(QDir(folder).filePath(logs[0]).toStdString(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  return lines;
}

// "Stop" writes the results into the pane that takes comments (the one
// pane, or the receive pane when the lists are apart) and into the command
// log, line for line as the test made them.
TEST_F(AnalyserWindowTest, ReliabilityResultsReachTheMonitorPanesAndTheLog) {
  for (const bool combined : {true, false}) {
    SCOPED_TRACE(combined ? "combined" : "apart");
    QSettings().setValue("Options/CombineLists", combined);
    QTemporaryDir logDir;
    TMainForm& f = Connected();
    host.dataFolder = logDir.path().toStdString();
    f.Action("Log Commands")->trigger();
    ASSERT_TRUE(f.Monitor().Log.Enabled);
    MonitorMemo& memo = combined ? *f.TransmitMemo : *f.ReceiveMemo;
    const auto& pane = combined ? f.Monitor().Display.TransmitMemo : f.Monitor().Display.ReceiveMemo;
    EXPECT_TRUE(memo.isVisibleTo(&f));
    int sent = 0, noReply = 0;
    std::vector<std::string> voltages;
    RunReliabilityTest(f, [&](TQualityTest& w) {
      WaitUntil([&] { return w.Test().CALAttemptedTransmissions >= 6; }, 20000);
      w.StopButton->click();
      EXPECT_FALSE(w.Test().Running());
      sent = w.Test().CALAttemptedTransmissions;
      noReply = w.Test().Retries;
      for (auto* l : w.VoltageLabels) voltages.push_back(l->text().toStdString());
      w.OkButton->click();
    });
    ASSERT_FALSE(voltages.empty());

    // The pane model holds what the test wrote; the widget and the log show it.
    std::vector<std::string> model;
    for (const MonitorLine& l : pane.Lines()) model.push_back(l.Text);
    const std::vector<std::string> written = ResultLines(model);
    const std::vector<std::string> shown = ResultLines(DocumentLines(memo));
    EXPECT_EQ(shown, written);
    EXPECT_EQ(ResultLines(LogLines(logDir.path())), written);
    // One header, the interface and three units, the two applications the
    // scan found, six counters and four voltage figures.
    ASSERT_EQ(shown.size(), 1u + 4 + 2 + 6 + 4) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[0], "## : Network Reliability Test results");
    EXPECT_EQ(shown[2].substr(0, 53), "## :       Unit Address: 5   Unit Type: RELAY8   Firm");
    EXPECT_EQ(shown[7], "## : Messages sent : " + std::to_string(sent));
    EXPECT_EQ(shown[12], "## : No unit reply : " + std::to_string(noReply));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[13 + i], "## : " + voltages[i]);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    form.reset();
  }
}

// The interface goes away mid-test: the test stops with its results
// written, the window says why and stays usable.
TEST_F(AnalyserWindowTest, ALinkDropDuringTheReliabilityTestStopsItWithAMessage) {
  TMainForm& f = Connected();
  RunReliabilityTest(f, [&](TQualityTest& w) {
    WaitUntil([&] { return w.Test().CALAttemptedTransmissions >= 3; }, 20000);
    sim.Drop();
    EXPECT_TRUE(WaitUntil([&] { return !w.Test().Running(); }, 10000));
    w.reject();
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"Socket error, disconnecting."});
  EXPECT_FALSE(f.GetSession().Quality.VoltagesRetrieved);
  std::vector<std::string> pane;
  for (const MonitorLine& l : f.Monitor().Display.TransmitMemo.Lines()) pane.push_back(l.Text);
  const std::vector<std::string> results = ResultLines(pane);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0], "## : Network Reliability Test results");
  // The window goes on: the link comes back with a new connection.
  EXPECT_FALSE(f.Link().IsOpen());
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(f.GetSession().Traffic.Flags.PciResponded);
}

}  // namespace
}  // namespace zelvo::test
