// The traffic panes on screen: coloured runs, the 200-line limit, Scroll
// Lock, comments and the clock.

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include "monitor/qt/MonitorMemo.h"
#include "qt/GuiFixture.h"

namespace zelvo::test {
namespace {

// The colour of the character at `pos` of line `line` of a pane.
QColor ColourAt(const QPlainTextEdit& pane, int line, int pos) {
  // Lines are document blocks, so line numbers are block numbers.
  const QTextBlock block = pane.document()->findBlockByNumber(line);
  QTextCursor c(block);
  // QTextCursor::charFormat gives the format of the character before the cursor, hence the +1 to
  // read the character at pos.
  c.setPosition(block.position() + pos + 1);
  return c.charFormat().foreground().color();
}

TEST_F(MainWindowTest, LinesAreColouredAndPanesKeep200Lines) {
  TMainForm& f = Start();
  f.Action("Show Time")->trigger();  // no time stamp: positions are exact
  auto& m = f.GetTraffic().Monitor();
  m.DisplaySerialString(kStringReceive, "0538007901<CR>");
  m.DisplaySerialString(kStringReceive, " = Lighting, GA 1 On");
  m.DisplaySerialString(kStringComment, "## : note");
  const QPlainTextEdit& pane = *f.TransmitMemo;
  f.TransmitMemo->Flush();  // the pane follows the model once per batch
  // Three calls make three lines: the second receive string starts a line of its own.
  ASSERT_EQ(pane.document()->blockCount(), 3);
  EXPECT_EQ(pane.document()->findBlockByNumber(0).text().toStdString(), "Rx : 0538007901<CR>");
  EXPECT_EQ(ColourAt(pane, 0, 5), QColor(Qt::black));
  // "Rx : " takes five characters and the ten digits follow, so index 5 is the first digit and
  // index 15 starts "<CR>".
  const QColor blue = ColourAt(pane, 0, 15);  // "<CR>"
  const QColor red = ColourAt(pane, 1, 6);    // " = ..."
  const QColor green = ColourAt(pane, 2, 0);  // "## : "
  EXPECT_NE(blue, QColor(Qt::black));
  EXPECT_NE(red, QColor(Qt::black));
  EXPECT_NE(green, QColor(Qt::black));
  EXPECT_NE(blue, red);
  EXPECT_NE(red, green);
  EXPECT_EQ(pane.document()->findBlockByNumber(2).text().toStdString(), "## : note");

  for (int i = 0; i < 250; ++i) m.DisplaySerialString(kStringTransmit, "line " + std::to_string(i));
  f.TransmitMemo->Flush();
  EXPECT_EQ(pane.document()->blockCount(), 200);
  EXPECT_EQ(pane.document()->firstBlock().text().toStdString(), "Tx : line 50");
  EXPECT_EQ(pane.document()->lastBlock().text().toStdString(), "Tx : line 249");
  // Clearing empties the pane entirely, not just down to a shorter limit.
  f.Action("Clear Lists")->trigger();
  f.TransmitMemo->Flush();
  EXPECT_TRUE(pane.document()->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, ScrollLockHoldsLinesBackUntilReleased) {
  TMainForm& f = Start();
  f.Action("Show Time")->trigger();
  auto& m = f.GetTraffic().Monitor();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
  // The Scroll Lock key sent to the window checks the status-bar box.
  QCoreApplication::sendEvent(&f, &press);
  EXPECT_TRUE(f.SBScrollLockCheckBox->isChecked());
  for (int i = 0; i < 250; ++i) m.DisplaySerialString(kStringTransmit, std::to_string(i));
  f.TransmitMemo->Flush();
  // While locked, none of the 250 lines reaches the pane.
  EXPECT_TRUE(f.TransmitMemo->document()->toPlainText().isEmpty());
  f.SBScrollLockCheckBox->click();
  f.TransmitMemo->Flush();
  // On release the held lines are shown under the same 200-line limit: 0 to 49 are dropped.
  EXPECT_EQ(f.TransmitMemo->document()->blockCount(), 200);
  EXPECT_EQ(f.TransmitMemo->document()->firstBlock().text().toStdString(), "Tx : 50");
}

TEST_F(MainWindowTest, CommentClockAndWarningLabel) {
  TMainForm& f = Start();
  // The comment text has leading and trailing spaces; the test only checks that a "## : " line
  // appears.
  host.inputs.push_back(std::string("  meter 3 replaced "));
  f.Action("Insert Comment")->trigger();
  f.TransmitMemo->Flush();
  EXPECT_NE(f.TransmitMemo->document()->lastBlock().text().toStdString().find("## : "), std::string::npos);
  // The timer slot is called directly rather than waited for.
  f.ClockTimerTimer();
  EXPECT_NE(f.ClockLabel->text().toStdString(), "-:--:--");
  f.Action("Log Commands")->trigger();
  EXPECT_TRUE(f.Action("Log Commands")->isChecked());
  // The warning label follows the Log Commands check state, set and cleared.
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "LOGGING ACTIVE");
  f.Action("Log Commands")->trigger();
  EXPECT_EQ(f.SBWarningLabel->text().toStdString(), "");
  f.Action("&Print")->trigger();  // to a PDF in test mode
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zelvo::test
