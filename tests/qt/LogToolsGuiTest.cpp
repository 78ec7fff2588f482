// The log-file tools of the File menu, triggered in the real window:
// extracting commands, playing a script (and stopping it), filtering a
// log, and turning a scrambled log back into text.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "monitor/SecureLog.h"
#include "monitor/qt/FilterForm.h"
#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"

namespace zelvo::test {
namespace {

// Binary mode keeps CR LF pairs as written. A missing file reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes "\r\n" exactly, with no newline translation.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class LogToolsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The tools write their output files into the data folder, so pointing it at the temporary
    // folder lets File() find execute.txt, filtered.txt and traffic.txt.
    host.dataFolder = dir.path().toStdString();
  }
  std::string File(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
  // The window connected to the simulated interface: the script item is
  // enabled only while an interface answers.
  TMainForm& StartConnected() {
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
    f.Settings().ShowPCIData = true;  // no information box after connecting
    f.Action("Connect to Zelvo")->trigger();
    // The shown messages are printed on failure, to tell why the interface did not respond.
    EXPECT_TRUE(f.GetSession().Traffic.Flags.PciResponded) << ::testing::PrintToString(Messages());
    return f;
  }
  // Whether the transmit pane shows a line ending in `text` (after its
  // time stamp).
  static bool Shows(TMainForm& f, std::string_view text) {
    for (const MonitorLine& line : f.Monitor().Display.TransmitMemo.Lines())
      if (line.Text.size() >= text.size() && line.Text.compare(line.Text.size() - text.size(), text.size(), text) == 0)
        return true;
    return false;
  }

  // Declared before `sim`, and used by SetUp, so each test gets its own empty folder for inputs
  // and outputs.
  QTemporaryDir dir;
  SimServer sim;
};

TEST_F(LogToolsTest, ProcessLogFileStopsLoggingAndWritesTheCommands) {
  TMainForm& f = Start();
  // Logging is turned on first, to show that processing a log turns it off again.
  f.Action("Log Commands")->trigger();
  ASSERT_TRUE(f.Monitor().Log.Enabled);
  WriteFile(File("in.txt"),
            "09:05:07  Tx : \\0538007901<CR>\r\n"
            "09:05:07  Rx : 860C0C00A3300051<CR>\r\n"
            "## : <a note> \\0538007902<CR>\r\n");
  host.inputs = {File("in.txt")};
  f.Action("Process Log File")->trigger();
  EXPECT_FALSE(f.Monitor().Log.Enabled);
  EXPECT_FALSE(f.Action("Log Commands")->isChecked());
  // Only the transmitted command is extracted. The received line and the "##" note line add no
  // command.
  EXPECT_EQ(ReadFile(File("execute.txt")), "\\0538007901\r\n\r\n");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LogToolsTest, ExecuteFilePlaysTheScriptWithItsPauseAndWaits) {
  TMainForm& f = StartConnected();
  WriteFile(File("script.txt"),
            "# lights on\r\n"
            "D 1e-1\r\n"
            "\\0538007901\r\n"
            "  P check the lights\r\n"
            "D +0.2\r\n"
            "\\0538000101\r\n");
  host.inputs = {File("script.txt")};
  QElapsedTimer t;
  t.start();
  f.Action("Execute File...")->trigger();
  // The two delays add up to 0.3 s and the pause is answered through the host, so the whole script
  // must end well within 3 s.
  EXPECT_LT(t.elapsed(), 3000);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Caption, "Paused");
  EXPECT_EQ(host.messages[0].Text, "Execution Paused:\n\n check the lights\n\nClick OK to continue");
  // Comment, delay and pause lines are echoed with "# " in front. Commands appear with "<CR>".
  for (const char* line :
       {"# lights on", "# D 1e-1", "\\0538007901<CR>", "# P check the lights", "# D +0.2", "\\0538000101<CR>"})
    EXPECT_TRUE(Shows(f, line)) << line;
  EXPECT_FALSE(f.ScriptRunning());
}

TEST_F(LogToolsTest, EscapeOrStopEndsAScriptWaitingForYears) {
  for (const bool escape : {true, false}) {
    TMainForm& f = StartConnected();
    // The delay would last for years, so only Escape or Stop can end the script within the 5 s
    // limit.
    WriteFile(File("script.txt"), "D 999999999\r\n\\0538007901\r\n\\0538007902\r\n");
    host.inputs = {File("script.txt")};
    // The timer fires inside the event loop that runs while Execute File is still running, 1.5 s
    // in, when the first command has gone and the delay has begun.
    QTimer::singleShot(1500, &f, [&f, escape] {
      ASSERT_TRUE(f.ScriptRunning());
      if (escape) {
        QCoreApplication::postEvent(f.TransmitMemo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      } else {
        QAction* stop = f.Action("SBStopScriptButton");
        ASSERT_TRUE(stop && stop->isVisible());
        stop->trigger();
      }
    });
    QElapsedTimer t;
    t.start();
    f.Action("Execute File...")->trigger();
    EXPECT_LT(t.elapsed(), 5000) << (escape ? "Escape" : "Stop");
    EXPECT_TRUE(Shows(f, "\\0538007901<CR>"));
    EXPECT_FALSE(Shows(f, "\\0538007902<CR>"));
    EXPECT_FALSE(f.Action("SBStopScriptButton")->isVisible());
    // Destroys the window, so the next pass starts a fresh one.
    form.reset();
  }
}

TEST_F(LogToolsTest, FilterLogFileAsksWithAnEmptyDialogAndOpensTheResult) {
  TMainForm& f = Start();
  // A live filter in force does not fill the tool's dialog.
  SetLiveFilterCriteria(f.Monitor().Filter, {"", "99", "2"});
  WriteFile(File("in.txt"),
            "Tx : \\06100000A3300051<CR>\r\n"
            "Rx : 860C0C00A3300051<CR>\r\n");
  host.inputs = {File("in.txt")};
  bool empty = false;
  // A zero-delay timer runs once the modal filter dialog's own event loop is running. It records
  // whether the criteria are empty and then accepts the dialog.
  QTimer::singleShot(0, [&empty] {
    if (auto* form = qobject_cast<TFilterForm*>(QApplication::activeModalWidget())) {
      empty = IsClearedCriteria(form->GetData());
      form->OKButtonClick();
    }
  });
  f.Action("Filter Log File...")->trigger();
  EXPECT_TRUE(empty);
  EXPECT_EQ(host.opened, std::vector<std::string>{File("filtered.txt")});
  EXPECT_EQ(ReadFile(File("filtered.txt")),
            "Tx : \\06100000A3300051<CR>\r\n"
            "   = Local Network, Dest Unit 16, System Message\r\n"
            "Rx : 860C0C00A3300051<CR>\r\n"
            "   = Local Network, Source Unit 12, System Message\r\n");
}

TEST_F(LogToolsTest, DecryptTurnsAScrambledLogIntoText) {
  TMainForm& f = Start();
  SecureLog log;
  ASSERT_TRUE(SecureLogOpen(log, host, File("traffic.hve"), 0x5A));
  ASSERT_TRUE(SecureLogWriteLine(log, host, "Rx : 860C0C00A3300051"));
  SecureLogClose(log);
  host.inputs = {File("traffic.hve")};
  f.Action("Decrypt Quenby Log")->trigger();
  EXPECT_EQ(ReadFile(File("traffic.txt")), "Rx : 860C0C00A3300051\r\n");
  // A name that does not exist gives only the "Cannot find file" message.
  host.inputs = {File("gone.hve")};
  f.Action("Decrypt Quenby Log")->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot find file:\n" + File("gone.hve")});
}

}  // namespace
}  // namespace zelvo::test
