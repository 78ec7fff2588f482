// The command tabs in the main window, connected over loopback TCP to the
// simulated interface: the exact text each button puts on the wire, the
// decoded line in the transmit pane, and the messages that stop a send.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "builders/qt/AccessControlTab.h"
#include "builders/qt/AudioTab.h"
#include "builders/qt/ControlTab.h"
#include "builders/qt/LabelsTab.h"
#include "builders/qt/SecurityTab.h"
#include "builders/qt/TelephonyTab.h"
#include "link/Codec.h"
#include "qt/TabGuiFixture.h"
#include "shell/ProgramSettings.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo::test {
namespace {

// One scripted step for Run: set acts on the widgets and the strings give the expected outcome.
// Steps run in order on the same window and nothing resets the fields between them, so a step may
// rely on entries left by the step before.
struct SendCase {
  std::function<void()> set;  // fields, then the button
  std::string wire;           // what reached the interface ("" = nothing)
  std::string decoded;        // the transmit pane's decoded line
  std::string message;        // the box shown instead ("" = none)
};

// Run and Tab are the only members added here; Connect, Sent, NothingSent, LastDecoded, Messages
// and host are used without being declared in this class.
class CommandTabsOnSim : public ConnectedWindowTest {
 protected:
  // host.messages is cleared before each step, then Messages() is compared as a whole list, so an
  // empty message fails the step if any box appeared. A non-empty wire demands exactly that one
  // line plus the given decoded text; an empty wire demands that nothing was sent and skips the
  // decoded check. Each failure carries the step's index.
  void Run(const std::vector<SendCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const SendCase& c = cases[i];
      host.messages.clear();
      c.set();
      if (c.wire.empty()) {
        EXPECT_TRUE(NothingSent()) << "case " << i;
      } else {
        EXPECT_EQ(Sent(), std::vector<std::string>{c.wire}) << "case " << i;
        EXPECT_EQ(LastDecoded(), c.decoded) << "case " << i;
      }
      EXPECT_EQ(Messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
          << "case " << i;
    }
  }
  template <typename W>
  W* Tab() {
    // Searches recursively under form for a child of type W; EXPECT_NE only records a failure, so
    // the pointer is returned either way.
    auto* w = form->findChild<W*>();
    EXPECT_NE(w, nullptr);
    return w;
  }
};

TEST_F(CommandTabsOnSim, Labels) {
  Connect();
  auto* t = Tab<LabelsTab>();
  ShowPage(kTabLabels);
  EXPECT_FALSE(t->LabelActionComboBox->isEnabled());  // application 56
  EXPECT_TRUE(t->LabelSendButton->isEnabled());
  // Puts the tab in text-label mode and types application, group and text as edit text before
  // clicking Send. The data goes through fromUtf8, so a multibyte sequence arrives as one
  // non-ASCII character.
  auto text = [&](const char* app, const char* group, const char* data) {
    t->LabelTextRadioButton->setChecked(true);
    t->LabelAppComboBox->setEditText(QString::fromLatin1(app));
    t->LabelGroupComboBox->setEditText(QString::fromLatin1(group));
    t->LabelDataEdit->setText(QString::fromUtf8(data));
    t->LabelSendButton->click();
  };
  // In the first step 38 is 56 in hexadecimal, 05 is the group and 4142 is "AB" in ASCII; the
  // empty text in the second step leaves out those two bytes and the pane reports 0 Bytes.
  Run({
      {[&] { text("56", "5", "AB"); }, "\\053800A50500014142",
       "GA 5 Label, Variant 0, Language 1 [English], Text label, 2 Bytes = \"AB\"", ""},
      {[&] { text("56", "5", ""); }, "\\053800A3050001",
       "GA 5 Label, Variant 0, Language 1 [English], Text label, 0 Bytes = \"\"", ""},
      {[&] {
         // Committing 202 with IntegerComboBoxExit enables the action selector, which stays off
         // for application 56; only then is action 3 entered. The wire carries CA, 202 in
         // hexadecimal, and the selector appears in the decoded line.
         t->LabelAppComboBox->setEditText("202");
         t->LabelAppComboBox->IntegerComboBoxExit();
         t->LabelActionComboBox->setEditText("3");
         text("202", "5", "AB");
       },
       "\\05CA00A6050103014142",
       "Ctrl: Grp 5 Label, Variant 0, Language 1 [English], Action Selector 3, Text label, 2 Bytes = \"AB\"", ""},
      {[&] {
         // Icon mode sends the data as a number: 300 is 012C in hexadecimal, the last two bytes on
         // the wire. Flavour index 2 shows as Variant 2, and the group changes to 1.
         t->LabelAppComboBox->setEditText("56");
         t->LabelGroupComboBox->setEditText("1");
         t->LabelIconRadioButton->setChecked(true);
         t->LabelFlavourComboBox->setCurrentIndex(2);
         t->LabelDataEdit->setText("300");
         t->LabelSendButton->click();
       },
       "\\053800A601420101012C", "GA 1 Label, Variant 2, Language 1 [English], Predefined icon 300", ""},
      {[&] {
         // Language mode keeps application 56 and group 1 from the previous step; flavour index 0
         // brings back Variant 0, and language 9 ends the wire as 09 with its name in the decoded
         // line.
         t->LabelLanguageRadioButton->setChecked(true);
         t->LabelFlavourComboBox->setCurrentIndex(0);
         t->LabelLanguageComboBox->setEditText("9");
         t->LabelSendButton->click();
       },
       "\\053800A3010609", "GA 1 Label, Variant 0, Language 9 [English (Philippines)], Set Preferred Language", ""},
      // Bad entries: nothing is sent after the message.
      {[&] { text("56", "256", "AB"); }, "", "", "Invalid input, must be a number in the range 0 to 255"},
      {[&] { text("56", "1", "caf\xC3\xA9"); }, "", "",
       "Only ASCII characters (letters, digits, blanks and punctuation) can be sent in a text."},
      {[&] {
         // Three bad entries close the list: group 256 is one past the 0 to 255 range, the text
         // holds a non-ASCII character, and in icon mode "12a" is not a number. Each step expects
         // its box and no line on the wire.
         t->LabelIconRadioButton->setChecked(true);
         t->LabelDataEdit->setText("12a");
         t->LabelSendButton->click();
       },
       "", "", "Invalid Label Number or Data."},
  });
}

TEST_F(CommandTabsOnSim, Control) {
  Connect();
  auto* t = Tab<ControlTab>();
  // Chooses the trigger or enable radio button and types group and value as edit text; callers
  // click afterwards, so one setup serves both Send and Kill.
  auto set = [&](bool trigger, const char* group, const char* value) {
    (trigger ? t->ControlTriggerRadioButton : t->ControlEnableRadioButton)->setChecked(true);
    t->ControlGroupComboBox->setEditText(QString::fromLatin1(group));
    t->ControlLevelComboBox->setEditText(QString::fromLatin1(value));
  };
  Run({
      {[&] {
         set(true, "10", "255");
         // Trigger and enable differ in the application byte, CA here against CB in the next step;
         // group 10 and value 255 end the line as 0A and FF.
         t->ControlSendButton->click();
       },
       "\\05CA00020AFF", "Ctrl: Grp 10 set to 255", ""},
      {[&] {
         set(false, "1", "0");
         t->ControlSendButton->click();
       },
       "\\05CB00020100", "Ctrl: Grp 1 set to 0", ""},
      {[&] {
         set(true, "7", "0");
         // Kill sends only the group, 07 here; the value entered is not part of the line.
         t->ControlKillButton->click();
       },
       "\\05CA000907", "Ctrl: Grp 7 Scene Indicator Kill", ""},
      {[&] {
         set(true, "0", "256");
         // Both ends of the range are checked: a value of 256 here and a group of -1 in the next
         // step give the same box and send nothing.
         t->ControlSendButton->click();
       },
       "", "", "Invalid input, must be a number in the range 0 to 255"},
      {[&] {
         set(true, "-1", "0");
         t->ControlSendButton->click();
       },
       "", "", "Invalid input, must be a number in the range 0 to 255"},
  });
  set(false, "1", "0");
  // Enable mode disables Kill and relabels the group and value fields.
  EXPECT_FALSE(t->ControlKillButton->isEnabled());
  EXPECT_EQ(t->ControlGroupLabel->text(), "Enable Group");
  EXPECT_EQ(t->ControlLevelLabel->text(), "Value");
  t->ControlKillButtonClick();  // even if reached, enable control has no kill
  EXPECT_TRUE(NothingSent());
  set(true, "1", "0");
  // Back in trigger mode Kill is enabled again and the value field becomes the action selector.
  EXPECT_TRUE(t->ControlKillButton->isEnabled());
  EXPECT_EQ(t->ControlLevelLabel->text(), "Action Selector");
}

TEST_F(CommandTabsOnSim, AudioMaster) {
  Connect();
  auto* t = Tab<AudioMasterTab>();
  // Chooses command, multiplexer and zone by list index; fields a command does not use keep
  // whatever earlier steps set.
  auto command = [&](int index, int mux, int zone) {
    t->AudioMasterCommandComboBox->setCurrentIndex(index);
    t->AudioMasterMuxComboBox->setCurrentIndex(mux);
    t->AudioMasterZoneComboBox->setCurrentIndex(zone);
  };
  // The all-off and status-request buttons send fixed lines without reading the command fields.
  Run({
      {[&] { t->AudioAllOffButton->click(); }, "\\05CD0001E5", "MRA: Global Amplifier Off Command", ""},
      {[&] { t->AudioStatusRequestButton->click(); }, "\\05CD0002E300", "MRA: Global Status Request", ""},
      {[&] {
         // Command 0 on mux 1 is a high-priority command for all zones, so the zone index plays no
         // part in the decoded line; volume 200 ends the wire as C8.
         command(0, 1, 0);
         t->AudioMasterFeedComboBox->setCurrentIndex(3);
         t->AudioMasterVolumeComboBox->setEditText("200");
         t->AudioMasterSendButton->click();
       },
       "\\05CD001AC1C8", "MRA: Hi Priority Mux 1, All Zones, Set Feed 3, Volume Set to 15.0dB", ""},
      {[&] {
         // Indexes 1 to 6 each pick a different request; mux and zone come from command(), and the
         // decoded line names the request that was sent.
         command(1, 2, 5);
         t->AudioMasterSendButton->click();
       },
       "\\05CD0002E0A8", "MRA: Mux 2, Zone 5, Zone Label Request", ""},
      {[&] {
         command(2, 0, 7);
         t->AudioMasterSendButton->click();
       },
       "\\05CD0002E238", "MRA: Mux 0, Zone 7, Feed Label Request", ""},
      {[&] {
         command(3, 1, 1);
         t->AudioMasterSendButton->click();
       },
       "\\05CD0002E748", "MRA: Mux 1, Zone 1, Feed Request", ""},
      {[&] {
         command(4, 0, 1);
         t->AudioMasterErrorComboBox->setCurrentIndex(0);
         t->AudioMasterSendButton->click();
       },
       "\\05CD0002E608", "MRA: Mux 0, Zone 1, Overtemp Error", ""},
      {[&] {
         // Feed 3 and gain index 2 both go into this line; the pane reports them as the current
         // feed and a +3 dB preamp gain.
         command(5, 0, 1);
         t->AudioMasterFeedComboBox->setCurrentIndex(3);
         t->AudioMasterGainComboBox->setCurrentIndex(2);
         t->AudioMasterSendButton->click();
       },
       "\\05CD0012E80B", "MRA: Mux 0, Zone 1, Current Feed 3, Preamp Gain +3 dB", ""},
      {[&] {
         // With the suppress-labels box checked the decoded line ends with Suppress Labels after
         // setting feed 4.
         command(6, 0, 0);
         t->AudioMasterFeedComboBox->setCurrentIndex(4);
         t->AudioSuppressLabelsCheckBox->setChecked(true);
         t->AudioMasterSendButton->click();
       },
       "\\05CD000AE904", "MRA: Mux 0, Zone 0, Set Feed 4, Suppress Labels", ""},
      {[&] {
         // Volume 300 is outside 0 to 255, so the send stops at the box.
         command(0, 0, 0);
         t->AudioMasterVolumeComboBox->setEditText("300");
         t->AudioMasterSendButton->click();
       },
       "", "", "Invalid input, must be a number in the range 0 to 255"},
  });
}

TEST_F(CommandTabsOnSim, AudioSlave) {
  Connect();
  auto* t = Tab<AudioSlaveTab>();
  auto at = [&](int mux, int zone) {
    t->AudioSlaveMuxComboBox->setCurrentIndex(mux);
    t->AudioSlaveZoneComboBox->setCurrentIndex(zone);
  };
  Run({
      {[&] {
         // Parameter index 1 with level index 128 and the ramp box checked sends a ramped volume;
         // 128 is 80 in hexadecimal, the last byte, and ramp index 1 is reported as an 8s rate.
         at(0, 2);
         t->AudioParameterComboBox->setCurrentIndex(1);
         t->AudioSlaveLevelComboBox->setCurrentIndex(128);
         t->AudioRampCheckBox->setChecked(true);
         t->AudioRampComboBox->setCurrentIndex(1);
         t->AudioSlaveSendButton->click();
       },
       "\\05CD00121180", "MRA: Mux 0, Zone 2, Volume Ramp to 6.0dB at 8s rate", ""},
      {[&] {
         // Unchecking the ramp sends a plain set; mux 0 and zone 0 stay in place for the mute step
         // that follows.
         at(0, 0);
         t->AudioRampCheckBox->setChecked(false);
         t->AudioParameterComboBox->setCurrentIndex(3);
         t->AudioSlaveLevelComboBox->setCurrentIndex(2);
         t->AudioSlaveSendButton->click();
       },
       "\\05CD00020308", "MRA: Mux 0, Zone 0, Bass Set to -15.0dB", ""},
      {[&] {
         // The mute button sends its own command for the same mux and zone; index 3 is read back
         // as Preset Level.
         t->AudioMuteCommandComboBox->setCurrentIndex(3);
         t->AudioSendMuteButton->click();
       },
       "\\05CD00020507", "MRA: Mux 0, Zone 0, Preset Level", ""},
      {[&] {
         // Mux 2 and zone 7 hold for the dynamic, previous and next buttons that follow, whose
         // lines differ only in their last byte.
         at(2, 7);
         t->AudioDynamic1Button->click();
       },
       "\\05CD0002BE00", "MRA: Mux 2, Zone 7, Dynamic 1 Pressed", ""},
      {[&] { t->AudioDynamic2Button->click(); }, "\\05CD0002BEFF", "MRA: Mux 2, Zone 7, Dynamic 2 Pressed", ""},
      {[&] { t->AudioPreviousButton->click(); }, "\\05CD0002BE05", "MRA: Mux 2, Zone 7, Previous Feed", ""},
      {[&] { t->AudioNextButton->click(); }, "\\05CD0002BE02", "MRA: Mux 2, Zone 7, Next Feed", ""},
  });
}

TEST_F(CommandTabsOnSim, TelephonyMaster) {
  Connect();
  auto* t = Tab<TelephonyMasterTab>();
  // The \r splits the box text into two lines; the same text serves every length failure below.
  const std::string invalid = "Invalid Phone Number.\rMust be between 1 and 16 characters.";
  auto number = [&](const char* n) { t->TelePhoneNumberEdit->setText(QString::fromUtf8(n)); };
  Run({
      {[&] { t->TeleOnHookButton->click(); }, "\\05E0000901", "Tele: Line On Hook", ""},
      {[&] {
         // The number goes on the wire as ASCII: "123" becomes 313233.
         number("123");
         t->TeleOffHookComboBox->setCurrentIndex(3);
         t->TeleOffHookButton->click();
       },
       "\\05E000A50210313233", "Tele: Line Off Hook - Outgoing Voice 123", ""},
      {[&] {
         // Sixteen characters is the longest number accepted; ASCIIToHex builds the expected hex
         // for it.
         number("0123456789012345");
         t->TeleRingingButton->click();
       },
       "\\05E000B20501" + ASCIIToHex("0123456789012345"), "Tele: Ringing 0123456789012345", ""},
      {[&] {
         // The incoming recall in the next step reuses the "9" left in the edit and differs only
         // in one byte, 02 against 01.
         number("9");
         t->TeleRecallOutgoingButton->click();
       },
       "\\05E000A3060139", "Tele: Recall Last Number Response 9", ""},
      {[&] { t->TeleRecallIncomingButton->click(); }, "\\05E000A3060239", "Tele: Recall Last Number Response 9", ""},
      {[&] {
         // The failure reason comes from the combo index; the pane reads index 4 as Number Busy.
         t->TeleDialOutFailureComboBox->setCurrentIndex(4);
         t->TeleDialOutButton->click();
       },
       "\\05E0000A0305", "Tele: Dial Out Failure - Number Busy", ""},
      {[&] { t->TeleDialInButton->click(); }, "\\05E0000A0401", "Tele: Dial In Failure - Stopped Ringing", ""},
      {[&] { t->TeleInternetRequestButton->click(); }, "\\05E0000907", "Tele: Internet Connection Request", ""},
      {[&] {
         // An empty number here and one of seventeen characters in the next step both fail the 1
         // to 16 length rule, and nothing is sent.
         number("");
         t->TeleOffHookButton->click();
       },
       "", "", invalid},
      {[&] {
         number("01234567890123456");
         t->TeleRingingButton->click();
       },
       "", "", invalid},
      {[&] {
         // A non-ASCII number gets the ASCII box rather than the length box.
         number("\xC3\xA9");
         t->TeleRecallIncomingButton->click();
       },
       "", "", "Only ASCII characters (letters, digits, blanks and punctuation) can be sent in a text."},
  });
}

TEST_F(CommandTabsOnSim, TelephonySlave) {
  Connect();
  auto* t = Tab<TelephonySlaveTab>();
  // Each button sends a fixed line; only the divert step reads the number edit, whose "0" goes out
  // as 30.
  Run({
      {[&] { t->TeleIsolationNormalButton->click(); }, "\\05E0000A8000", "Tele: Secondary Outlet Normal", ""},
      {[&] { t->TeleIsolateSecondaryButton->click(); }, "\\05E0000A8001", "Tele: Secondary Outlet Isolated", ""},
      {[&] { t->TeleSlaveRecallOutgoingButton->click(); }, "\\05E0000A8101", "Tele: Recall Last Outgoing Number", ""},
      {[&] { t->TeleSlaveRecallIncomingButton->click(); }, "\\05E0000A8102", "Tele: Recall Last Incoming Number", ""},
      {[&] { t->TeleRejectCallButton->click(); }, "\\05E0000982", "Tele: Reject Incoming Call", ""},
      {[&] {
         t->TeleNumberEdit->setText("0");
         t->TeleDivertButton->click();
       },
       "\\05E000A28330", "Tele: Divert to 0", ""},
      {[&] { t->TeleClearDiversionButton->click(); }, "\\05E0000984", "Tele: Clear Diversion", ""},
      {[&] {
         // Clearing the edit leaves an empty number, which fails the same length rule as on the
         // master tab.
         t->TeleNumberEdit->clear();
         t->TeleDivertButton->click();
       },
       "", "", "Invalid Phone Number.\rMust be between 1 and 16 characters."},
  });
}

TEST_F(CommandTabsOnSim, SecurityMaster) {
  Connect();
  auto* t = Tab<SecurityMasterTab>();
  // Starting texts are 22 characters for status 1 and 24 for status 2, the lengths the bad-entry
  // steps enforce; the message list holds 31 entries.
  EXPECT_EQ(t->SecurityStatus1Edit->text(), "0100000000000000000000");
  EXPECT_EQ(t->SecurityStatus2Edit->text(), "000000000000000000000000");
  EXPECT_EQ(t->SecurityMessageComboBox->count(), 31);
  std::vector<SendCase> cases = {
      {[&] {
         // The name button for zone 5 sends the zone number and then the name in ASCII: "Zone 5"
         // followed by blanks (20) to make eleven characters.
         t->SecurityZoneSpinEdit->setValue(5);
         t->SecurityZoneButtons[5]->click();
       },
       "\\05D000AD8D055A6F6E6520352020202020", "Security: Zone 5 Name : Zone 5", ""},
      {[&] { t->SecurityStatus1Button->click(); }, "\\05D000AC8E0100000000000000000000", "Security: Status Report 1",
       ""},
      {[&] { t->SecurityStatus2Button->click(); }, "\\05D000AD8F000000000000000000000000", "Security: Status Report 2",
       ""},
      {[&] {
         t->SecurityMessageComboBox->setCurrentIndex(13);
         t->SecuritySendButton->click();
       },
       "\\05D0000A8CFF", "Security: Battery Charging Started", ""},
      {[&] {
         // A status string one character short (21) is refused; the two status buttons before it
         // sent the edits' starting text unchanged after the command byte.
         t->SecurityStatus1Edit->setText("010000000000000000000");
         t->SecurityStatus1Button->click();
       },
       "", "", "Invalid Status String.\rMust be 22 characters."},
      {[&] {
         // The right length is not enough: a G makes status 2 non-hexadecimal and it is refused
         // with its box.
         t->SecurityStatus2Edit->setText("00000000000000000000000G");
         t->SecurityStatus2Button->click();
       },
       "", "", "Invalid Status String.\rMust be 24 characters."},
  };
  // Parallel tables indexed by zone button: a body is the wire after the common prefix and a text
  // is the decoded line after "Security: ". Entry 5 is null and skipped; button 5 is the name step
  // tested above.
  const char* zoneBodies[] = {"0A8650", "0A8750", "0A8850", "0A8950", "0A8A50", nullptr, "0A9200", "0A9250"};
  const char* zoneTexts[] = {
      "Zone 80 Unsealed", "Zone 80 Sealed", "Zone 80 Open", "Zone 80 Short",
      "Zone 80 Isolated", nullptr,          "Arm Ready",    "Arm Not Ready : Zone 80 Not Sealed"};
  // Zone 80 is 50 in hexadecimal and ends every body except Arm Ready's, whose text is also the
  // only one without the zone.
  for (int i = 0; i < 8; ++i)
    if (zoneBodies[i])
      cases.push_back({[&, i] {
                         t->SecurityZoneSpinEdit->setValue(80);
                         t->SecurityZoneButtons[static_cast<std::size_t>(i)]->click();
                       },
                       std::string("\\05D000") + zoneBodies[i], std::string("Security: ") + zoneTexts[i], ""});
  Run(cases);
}

TEST_F(CommandTabsOnSim, SecuritySlave) {
  Connect();
  auto* t = Tab<SecuritySlaveTab>();
  // Parallel tables for the five fixed buttons, matched by index.
  const char* bodies[] = {"09A0", "09A1", "79A4", "79A3", "01A3"};
  const char* texts[] = {"Status Report 1 Request", "Status Report 2 Request", "Raise Alarm", "Raise Tamper",
                         "Drop Tamper"};
  std::vector<SendCase> cases;
  for (int i = 0; i < 5; ++i)
    cases.push_back({[&, i] { t->SecuritySlaveButtons[static_cast<std::size_t>(i)]->click(); },
                     std::string("\\05D000") + bodies[i], std::string("Security: ") + texts[i], ""});
  // Nothing sets the message edit first, so its starting text "Message" is what goes out, as
  // ASCII.
  cases.push_back({[&] { t->SecuritySendMessageButton->click(); }, "\\05D000E8A6" + ASCIIToHex("Message"),
                   "Security: Display Message : Message", ""});
  // Zone 80 is sent as 50.
  cases.push_back({[&] {
                     t->SecurityZoneNameSpinEdit->setValue(80);
                     t->SecurityZoneNameButton->click();
                   },
                   "\\05D0000AA750", "Security: Request Zone 80 Name", ""});
  // Keypad keys send ASCII: key 7 sends 37, and key 10 is Enter, sent as 0D.
  cases.push_back({[&] { t->SecurityKeyButtons[7]->click(); }, "\\05D0000AA537", "Security: Emulate Keypad : 7", ""});
  cases.push_back(
      {[&] { t->SecurityKeyButtons[10]->click(); }, "\\05D0000AA50D", "Security: Emulate Keypad : Enter", ""});
  // Arm index 4 is read as the highest level and sends FF.
  cases.push_back({[&] {
                     t->SecurityArmComboBox->setCurrentIndex(4);
                     t->SecurityArmButton->click();
                   },
                   "\\05D0000AA2FF", "Security: Arm System : Highest Level", ""});
  // Twenty characters is one past the 19 limit; the empty message in the next step fails the same
  // rule.
  cases.push_back({[&] {
                     t->SecurityMessageEdit->setText("12345678901234567890");
                     t->SecuritySendMessageButton->click();
                   },
                   "", "", "Invalid Message String.\rMust be between 1 and 19 characters."});
  cases.push_back({[&] {
                     t->SecurityMessageEdit->clear();
                     t->SecuritySendMessageButton->click();
                   },
                   "", "", "Invalid Message String.\rMust be between 1 and 19 characters."});
  Run(cases);
}

TEST_F(CommandTabsOnSim, AccessControl) {
  Connect();
  auto* t = Tab<AccessControlTab>();
  // Enters the network and, unless point is null, the access point, committing each with
  // IntegerComboBoxExit so the tab updates the fields that depend on them; "All" is accepted as an
  // entry.
  auto at = [&](const char* network, const char* point) {
    t->AccessNetworkComboBox->setEditText(QString::fromLatin1(network));
    t->AccessNetworkComboBox->IntegerComboBoxExit();
    if (!point) return;
    t->AccessPointComboBox->setEditText(QString::fromLatin1(point));
    t->AccessPointComboBox->IntegerComboBoxExit();
  };
  // Network 1 and point 2 from the first step serve the three buttons after it. The last step only
  // commits 256 to the network and clicks no button, so its box comes from leaving the field.
  Run({
      {[&] {
         at("1", "2");
         t->AccessLeftOpenButton->click();
       },
       "\\05D500120102", "Access: Point Left Open, Network 1, Access Point 2", ""},
      {[&] { t->AccessForcedOpenButton->click(); }, "\\05D5001A0102",
       "Access: Point Forced Open, Network 1, Access Point 2", ""},
      {[&] { t->AccessClosedButton->click(); }, "\\05D500220102", "Access: Point Closed, Network 1, Access Point 2",
       ""},
      {[&] { t->AccessRequestToExitButton->click(); }, "\\05D500320102",
       "Access: Request to Exit, Network 1, Access Point 2", ""},
      {[&] {
         // Direction index 1 is In; the eight hex digits of the ID go on the wire unchanged.
         at("0", "3");
         t->AccessDirectionComboBox->setCurrentIndex(1);
         t->AccessRequestingEdit->setText("12345678");
         t->AccessValidRequestButton->click();
       },
       "\\05D500A700030112345678", "Access: Valid Request, Network 0, Access Point 3, Direction: In, ID = 12345678",
       ""},
      {[&] {
         // An invalid request needs no ID, and with an empty edit it still sends.
         t->AccessDirectionComboBox->setCurrentIndex(0);
         t->AccessRequestingEdit->clear();
         t->AccessInvalidRequestButton->click();
       },
       "\\05D500C3000300", "Access: Invalid Request, Network 0, Access Point 3", ""},
      {[&] {
         // Three hex digits are not a whole number of bytes, so the ID is refused.
         t->AccessRequestingEdit->setText("123");
         t->AccessValidRequestButton->click();
       },
       "", "", "Invalid Requesting ID (Must be a hex string 0-10 bytes)."},
      {[&] {
         // With network All the point also becomes All, and both go out as FF; network 254 in the
         // next step goes out as FE.
         at("All", nullptr);
         t->AccessLockButton->click();
       },
       "\\05D5000AFFFF", "Access: Lock Point, All Networks, All Access Points", ""},
      {[&] {
         at("254", "All");
         t->AccessCloseButton->click();
       },
       "\\05D50002FEFF", "Access: Close Point, Network 254, All Access Points", ""},
      {[&] { at("256", "0"); }, "", "", "Invalid input, must be a number in the range 0 to 255"},
  });
}

TEST_F(CommandTabsOnSim, ChecksumAndAcknowledgementCharacter) {
  TMainForm& f = Connect();
  f.Action("Use Acknowledgement Characters")->trigger();
  // Set before the clicks so both sends carry the checksum.
  f.GetSession().Interface.InterfaceOptions1 |= 0x08;  // CHECKSUM
  Tab<TelephonySlaveTab>()->TeleRejectCallButton->click();
  Tab<AccessControlTab>()->AccessLockButton->click();
  const std::string reject = "\\05E0000982";
  const std::string lock = "\\05D5000A0000";
  // Each expected line is its text, the checksum of that text and an acknowledgement character;
  // the two sends got g and h in that order. The lock line carries network 0 and point 0, since
  // this test entered none.
  EXPECT_EQ(Sent(2), (std::vector<std::string>{reject + MakeChecksum(reject) + "g", lock + MakeChecksum(lock) + "h"}));
  // The interface confirmed both.
  EXPECT_TRUE(WaitUntil([&] { return f.GetSession().Traffic.Flags.PciReady; }, 2000));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(CommandTabsOnSim, EnableRuleAndDependentFields) {
  // Starts without connecting so the buttons can be checked before any interface answered.
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
  auto* labels = Tab<LabelsTab>();
  auto* control = Tab<ControlTab>();
  auto* master = Tab<AudioMasterTab>();
  auto* slave = Tab<AudioSlaveTab>();
  auto* access = Tab<AccessControlTab>();
  // Nothing is enabled before an interface answered.
  for (QWidget* w : std::initializer_list<QWidget*>{
           labels->LabelSendButton, control->ControlSendButton, master->AudioAllOffButton, slave->AudioSlaveSendButton,
           access->AccessLockButton, Tab<TelephonyMasterTab>()->TeleOnHookButton,
           Tab<SecuritySlaveTab>()->SecurityArmButton})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(labels->LabelSendButton->isEnabled());
  EXPECT_TRUE(Tab<SecuritySlaveTab>()->SecurityArmButton->isEnabled());
  // Fields kept off by their selection stay off when the page is enabled.
  EXPECT_FALSE(labels->LabelActionComboBox->isEnabled());
  EXPECT_FALSE(labels->LabelActionLabel->isEnabled());
  EXPECT_TRUE(control->ControlKillButton->isEnabled());
  EXPECT_FALSE(master->AudioMasterZoneComboBox->isEnabled());  // "Hi Priority"
  EXPECT_TRUE(master->AudioMasterVolumeComboBox->isEnabled());
  EXPECT_TRUE(master->AudioMasterMuxComboBox->isEnabled());
  EXPECT_FALSE(slave->AudioRampComboBox->isEnabled());

  // Change the selections, reconnect: the page is enabled again and the
  // selections rule.
  labels->LabelAppComboBox->setEditText("202");
  // Committing 202 raises no box and enables the action selector at once, while the link is still
  // open.
  labels->LabelAppComboBox->IntegerComboBoxExit();
  EXPECT_EQ(Messages(), std::vector<std::string>{});  // 202 is no warning
  EXPECT_TRUE(labels->LabelActionComboBox->isEnabled());
  control->ControlEnableRadioButton->setChecked(true);
  master->AudioMasterCommandComboBox->setCurrentIndex(4);  // "Send Error Code"
  // Network All also sets the point to All, read back on the next line.
  access->AccessNetworkComboBox->setEditText("All");
  access->AccessNetworkComboBox->IntegerComboBoxExit();
  EXPECT_EQ(access->AccessPointComboBox->currentText(), "All");
  // The connect action toggles the link: this trigger closes it, which disables the action
  // selector, and the next one opens it again.
  f.Action("Connect to Zelvo")->trigger();
  EXPECT_FALSE(labels->LabelActionComboBox->isEnabled());
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(labels->LabelActionComboBox->isEnabled());
  EXPECT_TRUE(labels->LabelActionLabel->isEnabled());
  EXPECT_FALSE(control->ControlKillButton->isEnabled());
  // Command index 4 enables the zone and error fields and disables volume and suppress labels.
  EXPECT_TRUE(master->AudioMasterZoneComboBox->isEnabled());
  EXPECT_TRUE(master->AudioMasterErrorComboBox->isEnabled());
  EXPECT_FALSE(master->AudioMasterVolumeComboBox->isEnabled());
  EXPECT_FALSE(master->AudioSuppressLabelsCheckBox->isEnabled());
  // Network All turns off the point field and the per-point buttons, while Lock and Close stay
  // available.
  EXPECT_FALSE(access->AccessPointComboBox->isEnabled());
  EXPECT_FALSE(access->AccessPointLabel->isEnabled());
  EXPECT_FALSE(access->AccessLeftOpenButton->isEnabled());
  EXPECT_FALSE(access->AccessRequestingEdit->isEnabled());
  EXPECT_TRUE(access->AccessLockButton->isEnabled());
  EXPECT_TRUE(access->AccessCloseButton->isEnabled());

  // Back to one network: the access point and the activity messages return.
  access->AccessNetworkComboBox->setEditText("3");
  // Committing network 3 enables the point field again.
  access->AccessNetworkComboBox->IntegerComboBoxExit();
  EXPECT_TRUE(access->AccessPointComboBox->isEnabled());
  EXPECT_FALSE(access->AccessLeftOpenButton->isEnabled());  // the point is still "All"
  // Index 4 is a single point; committing it brings back the per-point buttons.
  access->AccessPointComboBox->setCurrentIndex(4);
  access->AccessPointComboBox->IntegerComboBoxExit();
  EXPECT_TRUE(access->AccessLeftOpenButton->isEnabled());
  EXPECT_TRUE(access->AccessValidRequestButton->isEnabled());
}

TEST_F(CommandTabsOnSim, HexadecimalNumbersRefillEveryListKeepingTheSelection) {
  TMainForm& f = Connect();
  auto* labels = Tab<LabelsTab>();
  auto* control = Tab<ControlTab>();
  auto* master = Tab<AudioMasterTab>();
  auto* slave = Tab<AudioSlaveTab>();
  auto* access = Tab<AccessControlTab>();
  // Each combo gets a list index that must survive the switch to hexadecimal and back.
  std::vector<std::pair<NumberComboBox*, int>> combos = {
      {labels->LabelAppComboBox, 200},          {labels->LabelGroupComboBox, 255},
      {labels->LabelLanguageComboBox, 9},       {labels->LabelActionComboBox, 16},
      {control->ControlGroupComboBox, 10},      {control->ControlLevelComboBox, 171},
      {master->AudioMasterVolumeComboBox, 128}, {access->AccessNetworkComboBox, 254},
      {access->AccessPointComboBox, 255},
  };
  for (auto [combo, index] : combos) combo->setCurrentIndex(index);
  labels->LabelIconRadioButton->setChecked(true);
  slave->AudioParameterComboBox->setCurrentIndex(2);
  // In decimal the icon field allows five characters; after the switch it reads as hex and allows
  // four.
  EXPECT_EQ(labels->LabelDataLabel->text(), "Icon number");
  EXPECT_EQ(labels->LabelDataEdit->maxLength(), 5);

  f.Action("Hexadecimal Numbers")->trigger();
  ASSERT_TRUE(f.GetSession().User.HexNumbers);
  // Switching to hexadecimal refills every list with 256 entries and keeps each index: 200 reads
  // C8, 171 AB, 254 FE, while index 255 of the point list still reads All.
  for (auto [combo, index] : combos) {
    EXPECT_EQ(combo->currentIndex(), index) << combo->objectName().toStdString();
    EXPECT_EQ(combo->count(), 256);
  }
  EXPECT_EQ(labels->LabelAppComboBox->currentText(), "C8");
  EXPECT_EQ(labels->LabelLanguageComboBox->itemText(9), "09 - English (Philippines)");
  EXPECT_EQ(control->ControlLevelComboBox->currentText(), "AB");
  EXPECT_EQ(access->AccessNetworkComboBox->currentText(), "FE");
  EXPECT_EQ(access->AccessPointComboBox->currentText(), "All");
  EXPECT_EQ(labels->LabelDataLabel->text(), "Icon number (HEX)");
  EXPECT_EQ(labels->LabelDataEdit->maxLength(), 4);
  // The slave level list holds 64 entries and stays at index 0 rather than being refilled to 256.
  EXPECT_EQ(slave->AudioSlaveLevelComboBox->count(), 64);
  EXPECT_EQ(slave->AudioSlaveLevelComboBox->currentIndex(), 0);

  // Ranges in the hexadecimal format: FF is the last group, 100 one past it.
  host.messages.clear();
  // "100" read in hexadecimal is 256, one past FF, so the range box now quotes 00 to FF.
  control->ControlGroupComboBox->setEditText("100");
  control->ControlSendButton->click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid input, must be a number in the range 00 to FF"});
  EXPECT_TRUE(NothingSent());
  // Lower-case "ff" is accepted; the line ends FF for the group and AB, level index 171 kept from
  // above.
  control->ControlGroupComboBox->setEditText("ff");
  control->ControlSendButton->click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\\05CA0002FFAB"});
  // "38" in hexadecimal is application 56 and "012C" is icon 300; group FF from index 255 and the
  // icon both appear on the line.
  labels->LabelAppComboBox->setEditText("38");
  labels->LabelDataEdit->setText("012C");
  labels->LabelSendButton->click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\\053800A6FF020901012C"});

  f.Action("Hexadecimal Numbers")->trigger();
  // Switching back shows the same selections in decimal again.
  EXPECT_EQ(labels->LabelAppComboBox->currentText(), "56");
  EXPECT_EQ(access->AccessNetworkComboBox->currentText(), "254");
  EXPECT_EQ(labels->LabelLanguageComboBox->currentText(), "9 - English (Philippines)");
}

}  // namespace
}  // namespace zelvo::test
