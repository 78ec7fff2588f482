/*
 * Tests the measurement tab on a test traffic bench: its default spin values and ranges, its unit
 * list, and what the Send button writes to the bench's link. Each case sets the text of the four
 * spin edits and the unit index, clears the captured writes, then clicks Send. It checks that
 * exactly one frame went out and that the value edit now shows the value that was sent. Unreadable
 * or out-of-range text is coerced and never refused. Only a set remote network path stops the
 * write, and then the host gets one message.
 */
#include "builders/qt/MeasurementTab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "builders/qt/SpinEdit.h"
#include "qt/GuiBench.h"

namespace zelvo {
namespace {

// Each test gets a fresh bench and a tab on its traffic object. b is declared before tab, so it is
// built first and exists when tab's initializer uses it.
class MeasurementTabTest : public ::testing::Test {
 protected:
  test::TrafficBench b;
  MeasurementTab tab{b.traffic};
};

TEST_F(MeasurementTabTest, DefaultsAndUnitList) {
  // The tab leaves the window free to be narrower than its default size.
  EXPECT_LE(tab.minimumSizeHint().width(), 660);
  // Staying under these bounds is what lets the window be narrower than its default size.
  EXPECT_LE(tab.minimumSizeHint().height(), 260);
  for (auto* spin : {tab.MeasurementDeviceSpinEdit, tab.MeasurementChannelSpinEdit, tab.MeasurementValueSpinEdit,
                     tab.MeasurementExponentSpinEdit})
    EXPECT_EQ(spin->value(), 0);
  // The value edit spans a signed 16-bit range, which is why "99999" below ends up at 32767.
  EXPECT_EQ(tab.MeasurementValueSpinEdit->minimum(), -32768);
  EXPECT_EQ(tab.MeasurementExponentSpinEdit->maximum(), 127);
  // There are 44 units: index 0 is the default, index 6 and the last index (43) are checked by
  // name.
  EXPECT_EQ(tab.MeasurementComboBox->count(), 44);
  EXPECT_EQ(tab.MeasurementComboBox->currentText(), "Degrees C");
  EXPECT_EQ(tab.MeasurementComboBox->itemText(6), "enrys");
  EXPECT_EQ(tab.MeasurementComboBox->itemText(43), "Custom");
  EXPECT_EQ(tab.findChild<QPushButton*>("MeasurementSendButton"), tab.MeasurementSendButton);
  EXPECT_EQ(tab.MeasurementSendButton->text(), "&Send");
}

TEST_F(MeasurementTabTest, SendReadsTheSpinEditsText) {
  struct Case {
    const char *device, *channel, *exponent, *value;
    int unit;
    const char* written;
    const char* valueShown;
  };
  for (const auto& c : {
           Case{"1", "2", "-1", "215", 0, "\\05E4000E010200FF00D7\r", "215"},
           Case{"0", "0", "0", "25.7", 43, "\\05E4000E0000FF000019\r", "25"},
           Case{"0", "0", "0", "-1", 42, "\\05E4000E0000FE00FFFF\r", "-1"},
           // Unreadable text counts as the minimum; a number past the range
           // is held at its end.
           Case{"3", "4", "x", "abc", 4, "\\05E4000E03040480 8000\r", "-32768"},
           Case{"300", "255", "127", "99999", 36, "\\05E4000EFFFF247F7FFF\r", "32767"},
       }) {
    // Expected frames may contain spaces for readability; they are stripped here, so "0480 8000"
    // compares as one run of characters.
    std::string expected;
    for (const char* p = c.written; *p; ++p)
      if (*p != ' ') expected += *p;
    tab.MeasurementDeviceSpinEdit->Edit()->setText(c.device);
    tab.MeasurementChannelSpinEdit->Edit()->setText(c.channel);
    tab.MeasurementExponentSpinEdit->Edit()->setText(c.exponent);
    tab.MeasurementValueSpinEdit->Edit()->setText(c.value);
    tab.MeasurementComboBox->setCurrentIndex(c.unit);
    // Clearing before each click means the comparison sees only this case's write.
    b.link.written.clear();
    tab.MeasurementSendButton->click();
    EXPECT_EQ(b.link.written, std::vector<std::string>{expected}) << c.value;
    // The edit is rewritten with the value actually sent: "25.7" reads as 25, "abc" becomes -32768
    // and "99999" becomes 32767.
    EXPECT_EQ(tab.MeasurementValueSpinEdit->Edit()->text(), c.valueShown);
  }
  // No case raised a message, so bad text was coerced rather than rejected.
  EXPECT_TRUE(b.host.messages.empty());

  b.link.written.clear();
  // With a remote path set, Send is refused before anything reaches the link.
  b.session.User.Remote = {true, "1"};
  tab.MeasurementSendButton->click();
  EXPECT_TRUE(b.link.written.empty());
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].Text, "Invalid Remote Network Path.");
}

}  // namespace
}  // namespace zelvo
