// The window against a fast peer, a link cut while connecting and a logs
// folder that fills up.

#include <sys/resource.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <csignal>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "link/qt/QtLink.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"
#include "shell/ProgramSettings.h"

namespace zelvo::test {
namespace {

std::string TcpArg(quint16 port) { return "/tcpip=127.0.0.1:" + std::to_string(port); }

// Connected to the simulated interface, no information box, panes cleared.
TMainForm& Connected(MainWindowTest& test, TMainForm& f) {
  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_TRUE(f.Link().IsOpen());
  (void)test;
  return f;
}

TEST_F(MainWindowTest, ALinkCutDuringTheConnectSequenceStopsItWithTheControlsDisabled) {
  SimServer sim;
  sim.pci.SetFault(sim::Fault::DropAfterBytes, 30);  // cut while the interface's state is read
  TMainForm& f = Start({TcpArg(sim.Port())});
  f.Settings().ShowPCIData = true;
  QElapsedTimer t;
  t.start();
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_LT(t.elapsed(), 4000);  // no request waits out its retries on a closed link
  EXPECT_EQ(Messages(), std::vector<std::string>{"Socket error, disconnecting."});
  EXPECT_FALSE(f.Link().IsOpen());
  EXPECT_FALSE(f.Action("Connect to Zelvo")->isChecked());
  EXPECT_FALSE(f.GetSession().Traffic.Flags.PciResponded);
  EXPECT_FALSE(f.Action("Identify")->isEnabled());
  EXPECT_FALSE(f.Action("Level MMI")->isEnabled());
  EXPECT_FALSE(f.TabPage(kTabError)->findChild<QWidget*>()->isEnabled());
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility");
}

// Messages 0538 + a four-digit count: valid hex, one line each.
std::string NumberedMessages(int from, int to) {
  std::string s;
  char buf[32];
  for (int i = from; i <= to; ++i) {
    std::snprintf(buf, sizeof buf, "0538%04X\r\n", static_cast<unsigned>(i & 0xFFFF));
    s += buf;
  }
  return s;
}

TEST_F(MainWindowTest, AFloodIsTakenInBoundedPiecesPerTurnAndLoggedCompleteAndInOrder) {
  SimServer sim;
  TMainForm& f = Connected(*this, Start({TcpArg(sim.Port())}));
  f.Action("Log Commands")->trigger();
  const std::string path = f.Monitor().Log.FileName;
  ASSERT_FALSE(path.empty());

  // The burst starts on a quiet link: under a heavy load a reply of the
  // connect sequence may still be on its way, and would be counted with it.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return sim.pci.NextOutputMs() == std::numeric_limits<std::int64_t>::max() &&
               f.Link().ReceivedBytes() == static_cast<qint64>(sim.sent);
      },
      60000));

  const int count = 40000;  // about 400 KB at once
  const std::string burst = NumberedMessages(1, count);
  sim.client->write(burst.data(), static_cast<qint64>(burst.size()));
  sim.client->flush();

  const qint64 start = f.Link().ReceivedBytes();
  const qint64 total = start + static_cast<qint64>(burst.size());
  qint64 before = start;
  qint64 biggestTurn = 0;
  qint64 mostWaiting = 0;
  QElapsedTimer t;
  t.start();
  // A generous ceiling: with the sanitizers on a machine loaded ten times
  // over, the 40000 messages take minutes (the test's own limit is 300 s).
  while (f.Link().ReceivedBytes() < total && t.elapsed() < 240000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    biggestTurn = std::max(biggestTurn, f.Link().ReceivedBytes() - before);
    mostWaiting = std::max(mostWaiting, f.Link().Socket().bytesAvailable());
    before = f.Link().ReceivedBytes();
  }
  ASSERT_EQ(f.Link().ReceivedBytes(), total) << "after " << t.elapsed() << " ms";
  // One turn: the piece posted by the last turn and the one of a new
  // read notification at most.
  EXPECT_LE(biggestTurn, 2 * kReceiveChunkBytes);
  EXPECT_LE(mostWaiting, kReadBufferBytes);

  // Every message reached the log, once and in order.
  f.Action("Log Commands")->trigger();
  QFile log(QString::fromStdString(path));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  std::vector<std::string> got;
  while (!log.atEnd()) {
    const std::string line = log.readLine().toStdString();
    const auto at = line.find("Rx : 0538");
    if (at != std::string::npos) got.push_back(line.substr(at + 5, 8));
  }
  log.close();
  QFile::remove(QString::fromStdString(path));
  ASSERT_EQ(got.size(), static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    char want[16];
    std::snprintf(want, sizeof want, "0538%04X", static_cast<unsigned>(i & 0xFFFF));
    ASSERT_EQ(got[static_cast<std::size_t>(i - 1)], want) << "message " << i;
  }
  // The pane shows the last lines.
  f.TransmitMemo->Flush();  // the lists are combined
  EXPECT_EQ(f.TransmitMemo->document()->blockCount(), 200);
  EXPECT_NE(f.TransmitMemo->document()->toPlainText().toStdString().find("05389C40<CR>"), std::string::npos);
}

TEST_F(MainWindowTest, APaneFollowsABurstOfLinesWithOneRefresh) {
  TMainForm& f = Start();
  MonitorMemo& memo = *f.TransmitMemo;
  int edits = 0;
  int scrolls = 0;
  QObject::connect(memo.document(), &QTextDocument::contentsChange, &memo, [&] { ++edits; });
  QObject::connect(memo.verticalScrollBar(), &QScrollBar::valueChanged, &memo, [&] { ++scrolls; });
  for (int i = 1; i <= 1000; ++i)
    f.GetTraffic().Monitor().DisplaySerialString(kDisplayTransmit, "line " + std::to_string(i) + "<CR>");
  EXPECT_EQ(edits, 0);  // nothing drawn line by line
  ASSERT_TRUE(WaitUntil([&] { return memo.ShownLines() == 200; }, 2000));
  EXPECT_LE(edits, 3);
  EXPECT_LE(scrolls, 3);
  const QTextDocument& doc = *memo.document();
  ASSERT_EQ(doc.blockCount(), 200);
  EXPECT_NE(doc.firstBlock().text().toStdString().find("line 801<CR>"), std::string::npos);
  EXPECT_NE(doc.lastBlock().text().toStdString().find("line 1000<CR>"), std::string::npos);
  // A few more lines: the front is cut and the end added, nothing redrawn.
  for (int i = 1001; i <= 1010; ++i)
    f.GetTraffic().Monitor().DisplaySerialString(kDisplayTransmit, "line " + std::to_string(i) + "<CR>");
  memo.Flush();
  ASSERT_EQ(doc.blockCount(), 200);
  EXPECT_NE(doc.firstBlock().text().toStdString().find("line 811<CR>"), std::string::npos);
  EXPECT_NE(doc.lastBlock().text().toStdString().find("line 1010<CR>"), std::string::npos);
  // Clearing and refilling within one batch shows only the new lines.
  f.Action("Clear Lists")->trigger();
  f.GetTraffic().Monitor().DisplaySerialString(kDisplayTransmit, "after<CR>");
  memo.Flush();
  ASSERT_EQ(doc.blockCount(), 1);
  EXPECT_NE(doc.firstBlock().text().toStdString().find("after<CR>"), std::string::npos);
}

// A file-size limit stands in for a full logs folder (writes past it fail
// as with no space left); restored at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = saved_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  void (*old_)(int) = nullptr;
  bool lifted_ = false;
};

TEST_F(MainWindowTest, AFullLogsFolderStopsLoggingVisiblyAndSaysWhenItCanResume) {
  TMainForm& f = Start();
  f.Action("Log Commands")->trigger();
  const std::string path = f.Monitor().Log.FileName;
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "LOGGING ACTIVE");
  FileSizeLimit limit(8000);
  for (int i = 1; i <= 2000; ++i)
    f.GetTraffic().Monitor().DisplaySerialString(kDisplayTransmit, "line " + std::to_string(i) + "<CR>");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Error writing file \"" + path + "\". Logging has stopped.");
  EXPECT_FALSE(f.Action("Log Commands")->isChecked());
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "LOGGING STOPPED");
  EXPECT_TRUE(f.LogResumeTimer.isActive());
  // The log ends with whole lines (and the mark where it stops, when that
  // fits): nothing half written.
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  ASSERT_TRUE(text.endsWith("<CR>\r\n") || text.endsWith(QByteArray(kLogStoppedLine) + "\r\n"));

  f.LogResumeTimerTimer();  // a file no bigger than the limit still cannot take a log
  EXPECT_EQ(Messages().size(), 1u);
  limit.Lift();  // room again
  f.LogResumeTimerTimer();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], "The logs folder can be written again. Choose \"Log Commands\" to start a new log.");
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "");
  EXPECT_FALSE(f.LogResumeTimer.isActive());
  f.Action("Log Commands")->trigger();
  EXPECT_TRUE(f.Action("Log Commands")->isChecked());
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "LOGGING ACTIVE");
  const std::string second = f.Monitor().Log.FileName;
  f.Action("Log Commands")->trigger();
  QFile next(QString::fromStdString(second));
  ASSERT_TRUE(next.open(QIODevice::ReadOnly));
  EXPECT_TRUE(next.readLine().startsWith("## : Logging stopped at "));
  QFile::remove(QString::fromStdString(path));
  QFile::remove(QString::fromStdString(second));
}

}  // namespace
}  // namespace zelvo::test
