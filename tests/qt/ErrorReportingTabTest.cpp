/*
 * Tests the error reporting tab on a traffic bench: its default fields, the command frames each
 * button writes to the link, the checks that block a send and show a box instead, and the
 * received-command history. The fixture's Press clears the link's written list before clicking, so
 * each result holds only that click's frames. Fields sets the category by text and the device and
 * severity by list index. Received wraps a command body in the interface's reply framing with a
 * checksum. Feeding that to ProcessReceivedText and then calling RefreshErrorHistory is the order
 * that makes a report appear in the list.
 */
#include "builders/qt/ErrorReportingTab.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "diagnostics/InterfaceState.h"
#include "link/Codec.h"
#include "qt/GuiBench.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {
namespace {

// An error report from unit 0C as the interface passes it up.
std::string Received(const std::string& commands) {
  const std::string m = "050CCE00" + commands;
  // The checksum is computed over the header and the commands together, and the line ending is
  // appended after it.
  return m + MakeChecksum(m) + "\r\n";
}

class ErrorReportingTabTest : public ::testing::Test {
 protected:
  test::TrafficBench b;
  ErrorReportingTab tab{b.traffic};
  std::vector<std::string> Press(QPushButton* button) {
    b.link.written.clear();
    button->click();
    return b.link.written;
  }
  void Fields(const char* category, int device, int severity, bool severe, bool recent, bool ack) {
    tab.ErrorCategoryComboBox->setCurrentText(category);
    tab.ErrorUnitNumberComboBox->setCurrentIndex(device);
    tab.ErrorSeverityComboBox->setCurrentIndex(severity);
    tab.ErrorMostSevereCheckBox->setChecked(severe);
    tab.ErrorMostRecentCheckBox->setChecked(recent);
    tab.ErrorAcknowledgedCheckBox->setChecked(ack);
  }
};

TEST_F(ErrorReportingTabTest, Defaults) {
  // The tab leaves the window free to be narrower than its default size.
  EXPECT_LE(tab.minimumSizeHint().width(), 660);
  EXPECT_LE(tab.minimumSizeHint().height(), 260);
  EXPECT_EQ(tab.ErrorCategoryComboBox->count(), 13);
  EXPECT_EQ(tab.ErrorCategoryComboBox->currentText(), "Input:Key Unit");
  EXPECT_EQ(tab.ErrorUnitNumberComboBox->currentText(), "0");
  EXPECT_EQ(tab.ErrorUnitNumberComboBox->count(), 256);
  EXPECT_EQ(tab.ErrorSeverityComboBox->currentText(), "All OK");
  EXPECT_EQ(tab.ErrorSeverityComboBox->count(), 5);
  EXPECT_EQ(tab.ErrorDataEdit->text(), "0000");
  // The old header option exists but is hidden by default; the button test checks it directly and
  // gets a different frame.
  EXPECT_TRUE(tab.ErrorOldHeaderCheckBox->isHidden());
  EXPECT_EQ(tab.ErrorHistoryGroupBox->title(), "Received Command History - double-click to fill left side");
  for (const char* name : {"ErrorCategoryComboBox", "ErrorUnitNumberComboBox", "ErrorDataEdit", "ErrorHistoryListBox"})
    EXPECT_NE(tab.findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(ErrorReportingTabTest, ButtonsSendTheirCommands) {
  Fields("Output:Relay", 12, 2, false, true, true);
  EXPECT_EQ(Press(tab.ErrorSendButton), std::vector<std::string>{"\\05CE0015D4320C0000\r"});
  Fields("Output:Relay", 12, 2, true, false, false);
  EXPECT_EQ(Press(tab.ErrorAcknowledgeButton), std::vector<std::string>{"\\05CE0025D41A0C0000\r"});
  Fields("Input:Key Unit", 1, 4, true, true, true);
  tab.ErrorDataEdit->setText("1a2B");
  // The data typed as "1a2B" goes out upper-cased as 1A2B at the end of the frame.
  EXPECT_EQ(Press(tab.ErrorResetMSButton), std::vector<std::string>{"\\05CE00355008011A2B\r"});
  tab.ErrorOldHeaderCheckBox->setChecked(true);
  // Checking the old header box changes the frame that Send writes for the same fields.
  EXPECT_EQ(Press(tab.ErrorSendButton), std::vector<std::string>{"\\05CE0005503C011A2B\r"});
  EXPECT_TRUE(b.host.messages.empty());
}

TEST_F(ErrorReportingTabTest, RulesSendNothingAndSayWhy) {
  struct Case {
    bool severe, recent;
    const char* data;
    // A pointer to a button member, so that one loop can press a different button of the same tab
    // in each case through tab.*(c.button).
    QPushButton* ErrorReportingTab::*button;
    const char* message;
  };
  const Case cases[] = {
      {false, false, "0000", &ErrorReportingTab::ErrorSendButton,
       "An Error must be flagged at least as Most Severe or Most Recent"},
      {true, true, "0000", &ErrorReportingTab::ErrorAcknowledgeButton,
       "To acknowldge an error, either the Most Severe OR Most Recent must be selected"},
      {false, false, "0000", &ErrorReportingTab::ErrorAcknowledgeButton,
       "To acknowldge an error, either the Most Severe OR Most Recent must be selected"},
      {true, false, "12G4", &ErrorReportingTab::ErrorSendButton, "Invalid Error Data."},
      {true, false, "123", &ErrorReportingTab::ErrorResetMSButton, "Invalid Error Data."},
  };
  for (const auto& c : cases) {
    b.host.messages.clear();
    // Every other field is fixed to a valid relay report, so each case fails only on its flags or
    // its data.
    Fields("Output:Relay", 5, 1, c.severe, c.recent, false);
    tab.ErrorDataEdit->setText(c.data);
    // The case's message doubles as the failure text, so a failing check names the case that went
    // wrong.
    EXPECT_TRUE(Press(tab.*(c.button)).empty()) << c.message;
    ASSERT_EQ(b.host.messages.size(), 1u) << c.message;
    EXPECT_EQ(b.host.messages[0].Text, c.message);
  }
  // Leaving the field checks it too.
  b.host.messages.clear();
  tab.ErrorDataEdit->setText("12G4");
  // ErrorDataEditExit runs the same data check when the field is left; the valid "12F4" adds no
  // second box, so the count stays at 1.
  tab.ErrorDataEditExit();
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].Text, "Invalid Error Data.");
  tab.ErrorDataEdit->setText("12F4");
  tab.ErrorDataEditExit();
  EXPECT_EQ(b.host.messages.size(), 1u);
  // A device number out of range.
  tab.ErrorUnitNumberComboBox->setEditText("256");
  EXPECT_TRUE(Press(tab.ErrorSendButton).empty());
  EXPECT_EQ(b.host.messages.back().Text, "Invalid input, must be a number in the range 0 to 255");
}

TEST_F(ErrorReportingTabTest, HistoryKeepsSixAndADoubleClickFillsTheFields) {
  b.session.Interface.InterfaceOptions1 = kDefaultModeOptions;  // messages come in the smart form
  // Seven reports arrive for devices 1 to 7; the history keeps only six, so device 1 is dropped
  // and the list runs from device 2 to device 7.
  for (int unit = 1; unit <= 7; ++unit) b.traffic.ProcessReceivedText(Received("15D40A" + HexOfSize(unit, 1) + "0102"));
  tab.RefreshErrorHistory();
  ASSERT_EQ(tab.ErrorHistoryListBox->count(), 6);
  EXPECT_EQ(tab.ErrorHistoryListBox->item(0)->text(),
            "Error Report: Output:Relay, Device 2, Minor Failure, Flags: MostSevere, Data = 0102");
  EXPECT_EQ(tab.ErrorHistoryListBox->item(5)->text(),
            "Error Report: Output:Relay, Device 7, Minor Failure, Flags: MostSevere, Data = 0102");

  // An eighth entry pushes device 2 out, which leaves this acknowledge as the newest item, at
  // index 5.
  b.traffic.ProcessReceivedText(Received("25DB24FE00FF"));
  tab.RefreshErrorHistory();
  QListWidgetItem* last = tab.ErrorHistoryListBox->item(5);
  EXPECT_EQ(last->text(),
            "Error Acknowledge: Output:Modular Dimmer, Device 254, Extreme Failure, Flags: MostRecent, Data = 00FF");
  // Emitting the signal directly runs the tab's double-click handler without a real mouse event.
  emit tab.ErrorHistoryListBox->itemDoubleClicked(last);
  EXPECT_EQ(tab.ErrorCategoryComboBox->currentText(), "Output:Modular Dimmer");
  EXPECT_EQ(tab.ErrorUnitNumberComboBox->currentText(), "254");
  EXPECT_EQ(tab.ErrorSeverityComboBox->currentText(), "Extreme Failure");
  EXPECT_EQ(tab.ErrorDataEdit->text(), "00FF");
  EXPECT_TRUE(tab.ErrorMostRecentCheckBox->isChecked());
  EXPECT_FALSE(tab.ErrorMostSevereCheckBox->isChecked());
  EXPECT_FALSE(tab.ErrorAcknowledgedCheckBox->isChecked());
  // What was filled in sends the same report again.
  EXPECT_EQ(Press(tab.ErrorAcknowledgeButton), std::vector<std::string>{"\\05CE0025DB34FE00FF\r"});

  // A reset names no severity: the severity stays; an unknown category selects none.
  b.traffic.ProcessReceivedText(Received("35D44A051234"));
  // The reset entry has an unknown category, so the category list ends with no selection (index
  // -1), while the severity keeps "Extreme Failure" from the previous fill; device 5 and data 1234
  // are still filled in.
  tab.RefreshErrorHistory();
  emit tab.ErrorHistoryListBox->itemDoubleClicked(tab.ErrorHistoryListBox->item(5));
  EXPECT_EQ(tab.ErrorCategoryComboBox->currentIndex(), -1);
  EXPECT_EQ(tab.ErrorSeverityComboBox->currentText(), "Extreme Failure");
  EXPECT_EQ(tab.ErrorUnitNumberComboBox->currentText(), "5");
  EXPECT_EQ(tab.ErrorDataEdit->text(), "1234");
  EXPECT_TRUE(tab.ErrorMostSevereCheckBox->isChecked());
}

}  // namespace
}  // namespace zelvo
