// The command tabs on their own: controls, captions, items and defaults, the
// selection rules, the application warning and the remote network path.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "builders/qt/AccessControlTab.h"
#include "builders/qt/AudioTab.h"
#include "builders/qt/ControlTab.h"
#include "builders/qt/LabelsTab.h"
#include "builders/qt/SecurityTab.h"
#include "builders/qt/TelephonyTab.h"
#include "qt/GuiBench.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {
namespace {

// Returns every item text in list order, so comparing the result with a QStringList checks the
// order of the entries as well as their text and count.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
  return items;
}

// Builds each tab on one bench and reads its starting state without any user input; nothing here
// clicks a button, so the bench's link and host are never inspected.
TEST(CommandTabs, ControlsStartWithTheirDefaults) {
  test::TrafficBench b;
  // LabelsTab is given this flag and clears it when its application warning is answered with
  // Ignore, as the warning test below shows; starting it true turns the warning on.
  bool warning = true;
  LabelsTab labels(b.traffic, warning);
  EXPECT_EQ(labels.LabelAppComboBox->currentText(), "56");
  EXPECT_EQ(labels.LabelGroupComboBox->currentText(), "0");
  EXPECT_EQ(Items(labels.LabelFlavourComboBox), (QStringList{"0", "1", "2", "3"}));
  // The language list holds 256 entries; item 0 shows only its number, while the preselected entry
  // "1 - English" carries a name as well.
  EXPECT_EQ(labels.LabelLanguageComboBox->count(), 256);
  EXPECT_EQ(labels.LabelLanguageComboBox->currentText(), "1 - English");
  EXPECT_EQ(labels.LabelLanguageComboBox->itemText(0), "0");
  EXPECT_EQ(labels.LabelActionComboBox->currentText(), "0");
  EXPECT_TRUE(labels.LabelTextRadioButton->isChecked());
  EXPECT_EQ(labels.LabelDataLabel->text(), "Text label (ASCII)");
  // Sixteen is the limit while Text is selected; the selection test below shows it drop to 5 once
  // Icon is chosen.
  EXPECT_EQ(labels.LabelDataEdit->maxLength(), 16);
  EXPECT_EQ(labels.LabelSendButton->text(), "&Send");

  ControlTab control(b.traffic);
  EXPECT_TRUE(control.ControlTriggerRadioButton->isChecked());
  EXPECT_EQ(control.ControlTriggerRadioButton->text(), "Trigger Control (CA)");
  EXPECT_EQ(control.ControlEnableRadioButton->text(), "Enable Control (CB)");
  EXPECT_EQ(control.ControlGroupLabel->text(), "Trigger Group");
  EXPECT_EQ(control.ControlKillButton->text(), "Indicator &Kill");

  AudioMasterTab master(b.traffic);
  EXPECT_EQ(Items(master.AudioMasterCommandComboBox),
            (QStringList{"Hi Priority", "Request Zone Label", "Request Feed Label", "Request Current Feed",
                         "Send Error Code", "Current Feed", "Set Feed"}));
  EXPECT_EQ(Items(master.AudioMasterMuxComboBox), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(master.AudioMasterZoneComboBox->count(), 8);
  EXPECT_EQ(master.AudioMasterVolumeComboBox->count(), 256);
  EXPECT_EQ(Items(master.AudioMasterGainComboBox), (QStringList{"0 dB", "+6 dB", "+3 dB", "-3 dB", "-6 dB"}));
  EXPECT_EQ(master.AudioMasterErrorComboBox->currentText(), "Overtemp");
  EXPECT_EQ(master.AudioMasterErrorComboBox->count(), 8);

  AudioSlaveTab slave(b.traffic);
  EXPECT_EQ(Items(slave.AudioMuteCommandComboBox),
            (QStringList{"Amp Off", "Preamp Only", "Preamp Only, Preset Level", "Preset Level", "All On"}));
  EXPECT_EQ(Items(slave.AudioParameterComboBox), (QStringList{"Timer", "Volume", "Balance", "Bass", "Treble"}));
  EXPECT_EQ(slave.AudioSlaveLevelComboBox->count(), 256);
  EXPECT_EQ(slave.AudioSlaveLevelComboBox->currentText(), "0 min");
  EXPECT_EQ(slave.AudioRampComboBox->count(), 7);
  EXPECT_EQ(slave.AudioRampComboBox->itemText(6), "over 1 minute");
  // The ramp list starts disabled, so its seven entries, the last being "over 1 minute", are
  // present but cannot be picked at first.
  EXPECT_FALSE(slave.AudioRampComboBox->isEnabled());

  TelephonyMasterTab teleMaster(b.traffic);
  EXPECT_EQ(teleMaster.TeleOffHookComboBox->currentText(), "Incoming Voice");
  EXPECT_EQ(teleMaster.TeleOffHookComboBox->count(), 6);
  EXPECT_EQ(Items(teleMaster.TeleDialOutFailureComboBox),
            (QStringList{"No Dial Tone", "No Answer", "No Valid Acknowledge", "Number Does not Exist", "Number Busy"}));

  SecurityMasterTab securityMaster(b.traffic);
  EXPECT_EQ(securityMaster.SecurityZoneSpinEdit->minimum(), 0);
  // This zone spin box allows 0 to 80, whereas the slave tab's zone name spin box has a minimum of
  // 1 and starts on it.
  EXPECT_EQ(securityMaster.SecurityZoneSpinEdit->maximum(), 80);
  EXPECT_EQ(securityMaster.SecurityMessageComboBox->currentText(), "System Armed (fully)");
  EXPECT_EQ(securityMaster.SecurityMessageComboBox->itemText(30), "Other Alarm Cleared");
  SecuritySlaveTab securitySlave(b.traffic);
  EXPECT_EQ(securitySlave.SecurityMessageEdit->text(), "Message");
  EXPECT_EQ(securitySlave.SecurityZoneNameSpinEdit->minimum(), 1);
  EXPECT_EQ(securitySlave.SecurityZoneNameSpinEdit->value(), 1);
  EXPECT_EQ(securitySlave.SecurityArmComboBox->currentText(), "Away Mode");
  // Index 10 of the key buttons is the Enter key, so the array holds at least eleven buttons.
  EXPECT_EQ(securitySlave.SecurityKeyButtons[10]->text(), "Enter");

  AccessControlTab access(b.traffic);
  EXPECT_EQ(access.AccessNetworkComboBox->count(), 256);
  // The network list also has 256 entries, and its last one, index 255, reads "All" instead of a
  // number.
  EXPECT_EQ(access.AccessNetworkComboBox->itemText(255), "All");
  EXPECT_EQ(access.AccessPointComboBox->currentText(), "0");
  EXPECT_EQ(Items(access.AccessDirectionComboBox), (QStringList{"Not Used", "In", "Out"}));
  EXPECT_EQ(access.AccessRequestingEdit->maxLength(), 20);
}

// Each radio button change resets the data edit: moving from Text to Icon clears "Hall", relabels
// the field and cuts the limit to 5; Language hides both the edit and its label; Text brings the
// edit back.
TEST(CommandTabs, LabelsDataFieldFollowsTheSelection) {
  test::TrafficBench b;
  bool warning = true;
  LabelsTab t(b.traffic, warning);
  t.LabelDataEdit->setText("Hall");
  t.LabelIconRadioButton->setChecked(true);
  EXPECT_EQ(t.LabelDataEdit->text(), "");
  EXPECT_EQ(t.LabelDataLabel->text(), "Icon number");
  EXPECT_EQ(t.LabelDataEdit->maxLength(), 5);
  t.LabelDataEdit->setText("12");
  t.LabelLanguageRadioButton->setChecked(true);
  EXPECT_EQ(t.LabelDataEdit->text(), "");
  EXPECT_TRUE(t.LabelDataEdit->isHidden());
  EXPECT_TRUE(t.LabelDataLabel->isHidden());
  t.LabelTextRadioButton->setChecked(true);
  EXPECT_FALSE(t.LabelDataEdit->isHidden());
  // The edit holds at most 16 characters.
  t.LabelDataEdit->setText("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(t.LabelDataEdit->text(), "ABCDEFGHIJKLMNOP");
}

// IntegerComboBoxExit runs the check made when the application field is left; 48, 127, 202 and 205
// pass without a box, while 203 raises one offering OK and Ignore.
TEST(CommandTabs, LabelsApplicationWarningSparesTheControlApplications) {
  test::TrafficBench b;
  bool warning = true;
  LabelsTab t(b.traffic, warning);
  for (const char* app : {"48", "127", "202", "205"}) {
    t.LabelAppComboBox->setEditText(app);
    t.LabelAppComboBox->IntegerComboBoxExit();
  }
  EXPECT_TRUE(b.host.messages.empty());
  t.LabelAppComboBox->setEditText("203");
  t.LabelAppComboBox->IntegerComboBoxExit();
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].Text,
            "Use of Application Addresses outside the range 48 to 127 may cause undesirable effects.\n\r"
            "Click Ignore to stop this message from displaying again.");
  EXPECT_EQ(b.host.messages[0].Buttons, MsgButtons::OkIgnore);
  // The queued answer is taken by the next box: the second exit with 203 shows the box again (two
  // messages) and its Ignore clears the flag, so the third exit shows nothing and the count stays
  // at 2.
  b.host.answers.push_back(MsgResult::Ignore);
  t.LabelAppComboBox->IntegerComboBoxExit();
  EXPECT_FALSE(warning);
  t.LabelAppComboBox->IntegerComboBoxExit();
  EXPECT_EQ(b.host.messages.size(), 2u);
}

// The session's remote path "123" is refused by every send and kill button of six tabs: nothing
// reaches the link, and each of the eleven clicks gives its own box.
TEST(CommandTabs, InvalidRemoteNetworkPathSendsNothing) {
  test::TrafficBench b;
  b.session.User.Remote = {true, "123"};
  bool warning = true;
  LabelsTab labels(b.traffic, warning);
  ControlTab control(b.traffic);
  AudioMasterTab master(b.traffic);
  AudioSlaveTab slave(b.traffic);
  TelephonySlaveTab tele(b.traffic);
  SecuritySlaveTab security(b.traffic);
  AccessControlTab access(b.traffic);
  for (QPushButton* button :
       {labels.LabelSendButton, control.ControlSendButton, control.ControlKillButton, master.AudioAllOffButton,
        master.AudioStatusRequestButton, master.AudioMasterSendButton, slave.AudioSlaveSendButton,
        slave.AudioNextButton, tele.TeleDivertButton, security.SecurityArmButton, access.AccessValidRequestButton})
    button->click();
  EXPECT_TRUE(b.link.written.empty());
  ASSERT_EQ(b.host.messages.size(), 11u);
  for (const auto& m : b.host.messages) EXPECT_EQ(m.Text, "Invalid Remote Network Path.");

  // Through a bridge the same commands go out with the remote header.
  b.session.User.Remote = {true, "0A"};
  // The link's written list is still empty at this point, so the expected vector proves this one
  // click writes exactly one frame.
  tele.TeleRejectCallButton->click();
  EXPECT_EQ(b.link.written, std::vector<std::string>{"\\030A09E00982\r"});
}

}  // namespace
}  // namespace zelvo
