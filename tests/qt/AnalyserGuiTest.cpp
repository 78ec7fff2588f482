// The traffic analyser and the reliability test in the real window against
// the simulated interface over loopback TCP: figures on screen against what
// the simulator sent, closing mid-cycle, a link that drops, and one that
// drops and comes back with "Reconnect automatically" on.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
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

// ZELVO_MANUAL_SHOTS=<folder>: pictures for the manual.
void Shoot(QWidget& w, const char* name) {
  const QString folder = qEnvironmentVariable("ZELVO_MANUAL_SHOTS");
  if (!folder.isEmpty()) w.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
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
    EXPECT_TRUE(w.ElapsedTimeLabel->text().startsWith("Elapsed Time = 0:00:0"));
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
  bool ran = false;
  WhenModal<TQualityTest>(&polls, [&](TQualityTest& w) {
    ran = true;
    w.StartButtonClick();
    ASSERT_TRUE(w.Test().Running());
    EXPECT_EQ(w.CALStringGrid->rowCount(), 4);  // the interface and three units
    EXPECT_EQ(w.CALStringGrid->item(1, 0)->text(), "5");
    EXPECT_TRUE(w.VoltageLabels[0]->text().startsWith("Min Unit Voltage: "));
    WaitUntil([&] { return w.Test().CALAttemptedTransmissions >= 6; }, 20000);
    EXPECT_TRUE(w.CountLabels[0]->text().startsWith("Messages sent: "));
    EXPECT_GE(w.Test().Retries, 1);  // unit 06 never answers
    Shoot(w, "reliability.png");
    w.reject();  // the close box, mid-cycle
  });
  f.Action("Reliability Test")->trigger();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(f.GetSession().Quality.VoltagesRetrieved);  // stopped, results printed
  EXPECT_FALSE(f.GetSession().Traffic.Flags.QualityTestShown);
}

}  // namespace
}  // namespace zelvo::test
