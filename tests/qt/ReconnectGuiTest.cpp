// Staying connected: the window against zelvo-pci-sim over loopback TCP and
// a pseudo-terminal, with "Reconnect automatically" on. The simulator is
// killed and started again, its pseudo-terminal closed and made again, or
// stopped so that it stays connected but silent.

#include <signal.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "link/qt/OptionsForm.h"
#include "link/qt/QtLink.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"

namespace zelvo::test {
namespace {

QString SimPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../zelvo-pci-sim"); }

// Starts the simulator with `args` and waits for its first line ("listening
// on ADDR:PORT" or "pty PATH"); returns that line, empty on failure.
std::string StartSim(QProcess& p, const QStringList& args) {
  p.start(SimPath(), args);
  if (!p.waitForStarted(5000)) return {};
  if (!WaitUntil([&] { return p.canReadLine(); }, 5000)) return {};
  return p.readLine().trimmed().toStdString();
}

void StopSim(QProcess& p) {
  p.kill();
  p.waitForFinished(5000);
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

class ReconnectTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    host.dataFolder = dir.path().toStdString();
  }
  // The panes' lines (combined lists: all in the transmit pane).
  std::vector<std::string> PaneLines() const {
    std::vector<std::string> out;
    for (const auto& l : form->Monitor().Display.TransmitMemo.Lines()) out.push_back(l.Text);
    return out;
  }
  std::string Status() const { return form->LinkStatusLabel->text().toStdString(); }
  bool Back() const {
    return !form->Reconnect().Retrying() && form->Link().IsOpen() && form->Action("Identify")->isEnabled();
  }
  void StartLogging() {
    form->OptionsLogCommandsItemClick();
    ASSERT_TRUE(form->Monitor().Log.Enabled);
    logPath = form->Monitor().Log.FileName;
  }
  // Stops logging and returns the log's lines.
  std::vector<std::string> LogLines() {
    if (form->Monitor().Log.Enabled) form->OptionsLogCommandsItemClick();
    QFile f(QString::fromStdString(logPath));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<std::string> out;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (!l.trimmed().isEmpty()) out.push_back(l.trimmed().toStdString());
    return out;
  }

  QTemporaryDir dir;
  std::string logPath;
};

// Every line the panes show is in the command log, in the same order.
void ExpectPaneInLog(const std::vector<std::string>& pane, const std::vector<std::string>& log) {
  std::size_t at = 0;
  for (const auto& line : pane) {
    std::string text = line;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    while (at < log.size() && log[at].find(text) == std::string::npos) ++at;
    ASSERT_LT(at, log.size()) << "not in the log: " << line;
    ++at;
  }
}

TEST_F(ReconnectTest, KilledAndRestartedSimulatorOverTcpComesBackWithOneGap) {
  if (!QFileInfo::exists(SimPath())) GTEST_SKIP() << "zelvo-pci-sim is not built";
  QProcess sim;
  const std::string first = StartSim(sim, {"--tcp", "127.0.0.1:0", "--traffic", "20"});
  const auto colon = first.rfind(':');
  ASSERT_NE(colon, std::string::npos) << first;
  const std::string port = first.substr(colon + 1);

  TMainForm& f = Start({"/tcpip=127.0.0.1:" + port});
  f.Settings().ShowPCIData = true;
  f.Settings().ReconnectAutomatically = true;
  StartLogging();
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  WaitUntil([] { return false; }, 1000);
  EXPECT_NE(Status().find("TCP/IP 127.0.0.1:" + port + " | connected | PCI "), std::string::npos) << Status();

  StopSim(sim);
  ASSERT_TRUE(WaitUntil([&] { return f.Reconnect().Retrying(); }, 5000));
  EXPECT_TRUE(host.messages.empty()) << Messages()[0];
  EXPECT_FALSE(f.Action("Identify")->isEnabled());
  EXPECT_EQ(Status().rfind("Socket error, disconnecting. TCP/IP", 0), 0u) << Status();
  WaitUntil([] { return false; }, 1500);  // at least one failed try
  ASSERT_EQ(StartSim(sim, {"--tcp", QString::fromStdString("127.0.0.1:" + port), "--traffic", "20"}).empty(), false);
  ASSERT_TRUE(WaitUntil([&] { return Back(); }, 20000)) << Status();
  EXPECT_TRUE(host.messages.empty());
  WaitUntil([] { return false; }, 1000);
  EXPECT_NE(Status().find("| connected | PCI "), std::string::npos) << Status();

  // The panes keep their last 200 lines: under traffic the whole record
  // is the log's.
  const auto pane = PaneLines();
  EXPECT_LE(Count(pane, "## : Link lost at "), 1);
  const auto log = LogLines();
  EXPECT_EQ(Count(log, "## : Link lost at "), 1);
  EXPECT_EQ(Count(log, "## : Link back at "), 1);
  ExpectPaneInLog(pane, log);
  // Traffic on both sides of the gap.
  std::size_t lost = 0, back = 0;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].find("## : Link lost") != std::string::npos) lost = i;
    if (log[i].find("## : Link back") != std::string::npos) back = i;
  }
  EXPECT_GT(lost, 2u);
  EXPECT_GT(log.size(), back + 2);
  StopSim(sim);
}

TEST_F(ReconnectTest, ClosedAndReopenedPseudoTerminalComesBack) {
  if (!QFileInfo::exists(SimPath())) GTEST_SKIP() << "zelvo-pci-sim is not built";
  const QString link = dir.filePath(QStringLiteral("pci"));
  QProcess sim;
  ASSERT_FALSE(StartSim(sim, {"--pty", link}).empty());
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(link); }, 5000));
  TMainForm& f = Start({"/serial=" + link.toStdString()});
  f.Settings().ShowPCIData = true;
  f.Settings().ReconnectAutomatically = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());

  sim.terminate();
  sim.waitForFinished(5000);
  ASSERT_TRUE(WaitUntil([&] { return f.Reconnect().Retrying(); }, 10000));
  EXPECT_TRUE(host.messages.empty()) << Messages()[0];
  EXPECT_EQ(Status().rfind("Serial port error, disconnecting. Serial " + link.toStdString(), 0), 0u) << Status();
  ASSERT_FALSE(StartSim(sim, {"--pty", link}).empty());
  ASSERT_TRUE(WaitUntil([&] { return Back(); }, 20000)) << Status();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Count(PaneLines(), "## : Link lost at "), 1);
  EXPECT_EQ(Count(PaneLines(), "## : Link back at "), 1);
  StopSim(sim);
}

// A simulator that stops answering keeps the connection: no gap, the
// status shows the time since the last character instead.
TEST_F(ReconnectTest, SilentSimulatorIsNotADroppedLink) {
  if (!QFileInfo::exists(SimPath())) GTEST_SKIP() << "zelvo-pci-sim is not built";
  QProcess sim;
  const std::string first = StartSim(sim, {"--tcp", "127.0.0.1:0"});
  const std::string port = first.substr(first.rfind(':') + 1);
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + port});
  f.Settings().ShowPCIData = true;
  f.Settings().ReconnectAutomatically = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  ::kill(static_cast<pid_t>(sim.processId()), SIGSTOP);
  WaitUntil([] { return false; }, 2600);
  EXPECT_FALSE(f.Reconnect().Retrying());
  EXPECT_NE(Status().find("| connected | PCI "), std::string::npos) << Status();
  EXPECT_NE(Status().find("| last received 2 s ago"), std::string::npos) << Status();
  EXPECT_EQ(Count(PaneLines(), "## : Link"), 0);
  ::kill(static_cast<pid_t>(sim.processId()), SIGCONT);
  StopSim(sim);
}

// The Connect button while retrying ends the tries and closes the gap; with
// the option off the drop keeps its box.
TEST_F(ReconnectTest, ConnectButtonCancelsAndOptionOffKeepsTheBox) {
  if (!QFileInfo::exists(SimPath())) GTEST_SKIP() << "zelvo-pci-sim is not built";
  QProcess sim;
  const std::string first = StartSim(sim, {"--tcp", "127.0.0.1:0"});
  const std::string port = first.substr(first.rfind(':') + 1);
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + port});
  f.Settings().ShowPCIData = true;
  f.Settings().ReconnectAutomatically = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  StopSim(sim);
  ASSERT_TRUE(WaitUntil([&] { return f.Reconnect().Retrying(); }, 5000));
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_FALSE(f.Reconnect().Retrying());
  EXPECT_FALSE(f.Action("Connect to Zelvo")->isChecked());
  EXPECT_EQ(Count(PaneLines(), "## : Reconnecting stopped at "), 1);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_NE(Status().find("| not connected"), std::string::npos) << Status();

  // Option off: the drop is the error rule's box, and nothing retries.
  ASSERT_FALSE(StartSim(sim, {"--tcp", QString::fromStdString("127.0.0.1:" + port)}).empty());
  f.Settings().ReconnectAutomatically = false;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  StopSim(sim);
  ASSERT_TRUE(WaitUntil([&] { return !host.messages.empty(); }, 5000));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Socket error, disconnecting."});
  EXPECT_FALSE(f.Reconnect().Retrying());
}

// The link drops while a request waits for the interface: the wait ends
// with its own failure, no try is made inside it, and the link comes back
// afterwards.
TEST_F(ReconnectTest, DropDuringARequestWaitEndsTheWaitThenReconnects) {
  SimServer sim;
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
  f.Settings().ShowPCIData = true;
  f.Settings().ReconnectAutomatically = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  sim.pump.stop();                                     // the interface stops answering ...
  QTimer::singleShot(300, &sim, [&] { sim.Drop(); });  // ... and then goes
  QElapsedTimer t;
  t.start();
  f.Guard([&] { f.GetPciDataClick(false); });
  EXPECT_LT(t.elapsed(), 15000);
  EXPECT_TRUE(f.Reconnect().Retrying());
  EXPECT_EQ(f.Reconnect().Tries(), 0);
  sim.pump.start(5);
  ASSERT_TRUE(WaitUntil([&] { return Back(); }, 15000)) << Status();
  EXPECT_EQ(Count(PaneLines(), "## : Link back at "), 1);
}

// "Reconnect automatically" is off at first and kept in the settings.
TEST_F(ReconnectTest, OptionIsOffAtFirstAndStored) {
  TMainForm& f = Start();
  EXPECT_FALSE(f.Settings().ReconnectAutomatically);
  f.OptionsProgramOptionsItemClick();
  EXPECT_FALSE(f.OptionsForm()->ReconnectCheckBox->isChecked());
  f.OptionsForm()->ReconnectCheckBox->setChecked(true);
  f.OptionsForm()->accept();
  EXPECT_TRUE(f.Settings().ReconnectAutomatically);
  Close();
  TMainForm& again = Start();
  EXPECT_TRUE(again.Settings().ReconnectAutomatically);
}

}  // namespace
}  // namespace zelvo::test
