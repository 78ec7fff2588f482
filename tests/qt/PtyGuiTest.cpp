// Connecting over a serial line: zelvo-pci-sim on a pseudo-terminal, whose
// refusal of the modem-control ioctls must not stop the link.

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "link/qt/QtLink.h"
#include "qt/GuiFixture.h"

namespace zelvo::test {
namespace {

TEST_F(MainWindowTest, ConnectsToTheSimulatorOnAPseudoTerminal) {
  // The simulator binary is expected one directory above the test binary.
  const QString sim = QCoreApplication::applicationDirPath() + QStringLiteral("/../zelvo-pci-sim");
  ASSERT_TRUE(QFileInfo::exists(sim)) << "zelvo-pci-sim is not built";
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("pci"));
  QProcess process;
  process.start(sim, {QStringLiteral("--pty"), link});
  ASSERT_TRUE(process.waitForStarted(5000));
  // The simulator creates the link path once its pseudo-terminal is up; the window must not try to
  // connect before then.
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(link); }, 5000));

  TMainForm& f = Start({"/serial=" + link.toStdString()});
  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  // Any message here would come from the refused modem-control calls or the open, and it is
  // printed on failure.
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(f.Action("Identify")->isEnabled());
  EXPECT_GE(f.GetSession().Interface.PCIVersion, 1024);
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility - " + link.toStdString());
  // The same action toggles, so a second trigger disconnects.
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_FALSE(f.Link().IsOpen());
  process.terminate();
  process.waitForFinished(5000);
}

TEST_F(MainWindowTest, ThePseudoTerminalClosingClosesTheLinkAndSaysSo) {
  const QString sim = QCoreApplication::applicationDirPath() + QStringLiteral("/../zelvo-pci-sim");
  // This test skips when the simulator is absent, where the test above fails instead.
  if (!QFileInfo::exists(sim)) GTEST_SKIP() << "zelvo-pci-sim is not built";
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("pci"));
  QProcess process;
  process.start(sim, {QStringLiteral("--pty"), link});
  ASSERT_TRUE(process.waitForStarted(5000));
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(link); }, 5000));

  TMainForm& f = Start({"/serial=" + link.toStdString()});
  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  process.terminate();  // the far end goes, as an unplugged adapter does
  process.waitForFinished(5000);
  // Noticing the closed pseudo-terminal can take a while, so up to 10 s is allowed for the
  // message.
  ASSERT_TRUE(WaitUntil([&] { return !host.messages.empty(); }, 10000));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Serial port error, disconnecting."});
  EXPECT_FALSE(f.Link().IsOpen());
  // The action is unchecked, so it reflects the closed link.
  EXPECT_FALSE(f.Action("Connect to Zelvo")->isChecked());
  EXPECT_EQ(f.windowTitle().toStdString(), "Zelvo Diagnostic Utility");
  // The next click connects (and finds no port) rather than only disconnecting.
  f.Action("Connect to Zelvo")->trigger();
  // Exactly one new message: the failed reopen, with no second disconnect notice.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(Messages()[1], "Could not open Serial Port " + link.toStdString());
}

}  // namespace
}  // namespace zelvo::test
