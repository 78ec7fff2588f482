/*
 * Drives the HVAC tab on its own, on a traffic bench instead of the main window. The fixture
 * builds the tab on the bench's traffic and presses its buttons. It reads back what the bench link
 * recorded and checks the messages the host showed. The tests cover the start-up state, the pages
 * each command shows, the encoded body of each command, the humidity variants, the separate memory
 * of the raw level, the entries that are refused with their messages, and how the auxiliary box
 * enables the fan controls.
 */
#include "builders/qt/HvacTab.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "builders/qt/CheckedEdit.h"
#include "qt/GuiBench.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {
namespace {

class HvacTabTest : public ::testing::Test {
 protected:
  // Declared before `tab` so the bench exists when `tab` is built from `b.traffic`; members are
  // built in declaration order, so swapping the two would pass the tab an unbuilt object.
  test::TrafficBench b;
  HvacTab tab{b.traffic};

  // Clears the link's record first, so the result holds only what this one click wrote. An empty
  // vector means the click sent nothing.
  std::vector<std::string> Press(QPushButton* button) {
    b.link.written.clear();
    button->click();
    return b.link.written;
  }
  // The bytes after the header of the one message "&Send" wrote.
  std::string SendBody() {
    const auto written = Press(tab.HVACSendButton);
    // With no message, or with several, a readable marker is returned instead of indexing
    // `written[0]`, so a failing check shows the count rather than crashing.
    if (written.size() != 1) return "<" + std::to_string(written.size()) + " messages>";
    const std::string& w = written[0];
    // For "\\05AC007903\r" (12 characters) the seven-character prefix is skipped and the CR
    // dropped, so substr(7, 4) gives "7903".
    return w.substr(7, w.size() - 8);  // after "\05AC00", without the CR
  }
  // Joins the object names of the three stacks' current pages with "/", as in
  // "OnOffRefresh/Blank/Blank", so one string shows the whole page layout.
  std::string Pages() const {
    return tab.HVACStack1->currentWidget()->objectName().toStdString() + "/" +
           tab.HVACStack2->currentWidget()->objectName().toStdString() + "/" +
           tab.HVACStack3->currentWidget()->objectName().toStdString();
  }
};

TEST_F(HvacTabTest, StartsOnTheZoneGroupButtons) {
  // The tab leaves the window free to be narrower than its default size.
  EXPECT_LE(tab.minimumSizeHint().width(), 660);
  EXPECT_LE(tab.minimumSizeHint().height(), 260);
  // On/Off/Refresh works through its own buttons, so the general Send button stays hidden and the
  // operation choice is disabled until another command is chosen.
  EXPECT_EQ(tab.HVACZoneGroupComboBox->currentText(), "0");
  EXPECT_EQ(tab.HVACCommandComboBox->currentText(), "On/Off/Refresh");
  EXPECT_EQ(tab.HVACOperationComboBox->currentText(), "HVAC");
  EXPECT_FALSE(tab.HVACOperationComboBox->isEnabled());
  EXPECT_TRUE(tab.HVACSendButton->isHidden());
  EXPECT_EQ(Pages(), "OnOffRefresh/Blank/Blank");
  EXPECT_EQ(tab.HVACLevelEdit->text(), "20.0");
  EXPECT_EQ(tab.HVACTemperatureEdit->text(), "20.0");
  EXPECT_EQ(tab.HVACLevelLabel->text(), QString::fromUtf8("Temperature \u00BAC"));
  EXPECT_EQ(tab.HVACPlantLevelComboBox->count(), 256);
  EXPECT_EQ(tab.HVACPlantLevelComboBox->currentText(), "0");
  EXPECT_EQ(tab.HVACFanSpeedComboBox->count(), 64);
  EXPECT_TRUE(tab.HVACFanContinuousRadioButton->isChecked());
  EXPECT_TRUE(tab.HVACLimitRadioButtons[0]->isChecked());
  EXPECT_EQ(tab.HVACSensorStatusComboBox->currentText(), "No Error - Operating normally");
  EXPECT_EQ(tab.HVACStatusCheckBoxes[0]->text(), "Cooling Plant");
  EXPECT_EQ(tab.HVACEntryComboBox->count(), 10);
  EXPECT_EQ(tab.HVACTimeDayComboBox->currentText(), "Sun");
  EXPECT_EQ(tab.findChild<QLineEdit*>("HVACTimeOffsetMaskEdit"), tab.HVACTimeOffsetMaskEdit);

  tab.HVACZoneGroupComboBox->setCurrentIndex(3);
  EXPECT_EQ(Press(tab.HVACOnButton), std::vector<std::string>{"\\05AC007903\r"});
  EXPECT_EQ(Press(tab.HVACOffButton), std::vector<std::string>{"\\05AC000103\r"});
  EXPECT_EQ(Press(tab.HVACRefreshButton), std::vector<std::string>{"\\05AC002103\r"});
  // 256 is just past the 0 to 255 range, so the click sends nothing and only the range message
  // appears.
  tab.HVACZoneGroupComboBox->setEditText("256");
  EXPECT_TRUE(Press(tab.HVACOnButton).empty());
  EXPECT_EQ(b.host.messages.back().Text, "Invalid input, must be a number in the range 0 to 255");
}

TEST_F(HvacTabTest, EachCommandShowsItsPagesAndSendsItsMessage) {
  tab.HVACZoneGroupComboBox->setCurrentIndex(1);
  tab.HVACZoneCheckBoxes[1]->setChecked(true);
  tab.HVACZoneCheckBoxes[2]->setChecked(true);

  // The zone group and zones 1 and 2 set above stay in force for every command below. Each
  // expected body therefore differs only in the fields that command adds.
  tab.HVACCommandComboBox->setCurrentIndex(kHvacZoneReading);
  EXPECT_EQ(Pages(), "ZoneList/Temperature/Blank");
  EXPECT_TRUE(tab.HVACOperationComboBox->isEnabled());
  EXPECT_FALSE(tab.HVACSendButton->isHidden());
  EXPECT_EQ(SendBody(), "150106140000");

  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetZoneMode);
  EXPECT_EQ(Pages(), "ZoneList/LevelAndMode/TypeAndAux");
  tab.HVACModeComboBox->setCurrentIndex(2);
  tab.HVACSetbackCheckBox->setChecked(true);
  tab.HVACPlantTypeComboBox->setCurrentIndex(3);
  tab.HVACFanSpeedComboBox->setCurrentIndex(10);
  tab.HVACLevelEdit->setText("21.5");
  EXPECT_EQ(SendBody(),
            "2F010612031580"
            "4A");

  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetLimit);
  EXPECT_EQ(Pages(), "ZoneList/LevelAndMode/LimitType");
  // Setback is unchecked as well as hidden, so an earlier tick cannot leak into the limit message.
  EXPECT_FALSE(tab.HVACSetbackCheckBox->isChecked());
  EXPECT_TRUE(tab.HVACSetbackCheckBox->isHidden());
  tab.HVACLimitRadioButtons[2]->setChecked(true);
  EXPECT_EQ(SendBody(),
            "65010615"
            "8002");

  tab.HVACCommandComboBox->setCurrentIndex(kHvacPlantStatus);
  EXPECT_EQ(Pages(), "ZoneList/StatusAndError/TypeAndAux");
  EXPECT_TRUE(tab.HVACFanSpeedComboBox->isHidden());
  tab.HVACPlantTypeComboBox->setCurrentIndex(11);  // "Any"
  tab.HVACStatusCheckBoxes[1]->setChecked(true);
  tab.HVACStatusCheckBoxes[5]->setChecked(true);  // "Busy"
  tab.HVACErrorComboBox->setCurrentIndex(11);
  EXPECT_EQ(SendBody(), "050106FF220B");

  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetPlantLevel);
  EXPECT_EQ(Pages(), "ZoneList/LevelAndMode/TypeAndAux");
  EXPECT_TRUE(tab.HVACLevelEdit->isHidden());
  EXPECT_FALSE(tab.HVACPlantLevelComboBox->isHidden());
  EXPECT_EQ(tab.HVACLevelLabel->text(), "Plant Level");
  tab.HVACPlantLevelComboBox->setEditText("-1");
  tab.HVACFanAutomaticRadioButton->setChecked(true);
  EXPECT_EQ(SendBody(),
            "360106"
            "02"
            "FF"
            "FF"
            "0A");
  // Only the plant level changes, so only characters 10 and 11 of the body, its level byte, are
  // compared.
  tab.HVACPlantLevelComboBox->setEditText("127");
  EXPECT_EQ(SendBody().substr(10, 2), "7F");

  tab.HVACCommandComboBox->setCurrentIndex(kHvacScheduleEntry);
  EXPECT_EQ(Pages(), "ZoneList/LevelAndMode/FormatEntryAndTime");
  EXPECT_TRUE(tab.HVACGuardCheckBox->isHidden());
  EXPECT_TRUE(tab.HVACAuxiliaryCheckBox->isHidden());
  EXPECT_FALSE(tab.HVACSetbackCheckBox->isHidden());
  tab.HVACEntryComboBox->setCurrentIndex(4);
  tab.HVACFormatComboBox->setCurrentIndex(2);
  tab.HVACTimeDayComboBox->setCurrentIndex(1);
  tab.HVACTimeOffsetMaskEdit->setText("07:30");
  tab.HVACLevelEdit->setText("18");
  EXPECT_EQ(SendBody(), "89010604030207621200");
  EXPECT_TRUE(b.host.messages.empty());
}

TEST_F(HvacTabTest, HumidityFamily) {
  tab.HVACCommandComboBox->setCurrentIndex(kHvacZoneReading);
  // A mode with no humidity counterpart, set before the switch, to show it falls back to "Off".
  tab.HVACModeComboBox->setCurrentIndex(4);  // "Vent/Fan Only" has no humidity counterpart
  tab.HVACPlantTypeComboBox->setCurrentIndex(2);
  tab.HVACSensorStatusComboBox->setCurrentIndex(2);
  // The command keeps its index but takes the humidity name. The plant type keeps its choice,
  // while the mode and the sensor status are reset.
  tab.HVACOperationComboBox->setCurrentIndex(kHvacOperationHumidity);
  EXPECT_EQ(tab.HVACCommandComboBox->currentText(), "Zone Humidity");
  EXPECT_EQ(tab.HVACCommandComboBox->currentIndex(), kHvacZoneReading);
  EXPECT_EQ(tab.HVACPlantTypeComboBox->currentText(), "Refrigerative");
  EXPECT_EQ(tab.HVACModeComboBox->currentText(), "Off");
  EXPECT_EQ(tab.HVACSensorStatusComboBox->currentIndex(), 0);
  EXPECT_EQ(tab.HVACLevelLabel2->text(), "Humidity %");
  EXPECT_EQ(tab.HVACLevelLabel->text(), "Humidity %");
  EXPECT_EQ(tab.HVACStatusCheckBoxes[1]->text(), "Dehumidifying Plant");
  EXPECT_EQ(tab.HVACErrorComboBox->itemText(1), "Humidifier total failure");

  tab.HVACTemperatureEdit->setText("50.0");
  EXPECT_EQ(SendBody(), "1D00007FFF00");
  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetLimit);
  tab.HVACLimitRadioButtons[2]->setChecked(true);
  tab.HVACLevelEdit->setText("100");
  EXPECT_EQ(SendBody(), "7D0000FFFF00");
  tab.HVACCommandComboBox->setCurrentIndex(kHvacPlantStatus);
  tab.HVACPlantTypeComboBox->setCurrentIndex(4);
  EXPECT_EQ(SendBody(), "0D0000FF0000");
}

TEST_F(HvacTabTest, RawLevelKeepsItsOwnMemory) {
  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetLimit);
  // In raw mode the level starts at its own default of 50 rather than carrying over the
  // temperature.
  tab.HVACRawLevelCheckBox->click();
  EXPECT_EQ(tab.HVACLevelLabel->text(), "Raw Level %");
  EXPECT_EQ(tab.HVACLevelEdit->text(), "50");
  EXPECT_EQ(SendBody(), "5500003FFF08");
  tab.HVACLevelEdit->setText("-100");
  // The edit's exit handler is called directly, as leaving the edit would do, so -100 becomes the
  // raw value that is remembered.
  tab.HVACLevelEditExit();
  EXPECT_EQ(SendBody(), "550000800008");
  // Leaving raw mode brings back the temperature entry, and re-entering it brings back -100. The
  // two modes keep separate values.
  tab.HVACRawLevelCheckBox->click();
  EXPECT_EQ(tab.HVACLevelEdit->text(), "20.0");
  EXPECT_EQ(tab.HVACLevelLabel->text(), QString::fromUtf8("Temperature \u00BAC"));
  tab.HVACRawLevelCheckBox->click();
  EXPECT_EQ(tab.HVACLevelEdit->text(), "-100");  // the last valid raw entry
  EXPECT_TRUE(b.host.messages.empty());
}

TEST_F(HvacTabTest, BadEntriesSendNothing) {
  struct Case {
    int command;
    bool raw;
    QLineEdit* HvacTab::*edit;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {kHvacZoneReading, false, nullptr, "127.5", "Temperature must be in the range -128.0 to +127.0 degrees C"},
      {kHvacZoneReading, false, nullptr, "-128.1", "Temperature must be in the range -128.0 to +127.0 degrees C"},
      {kHvacZoneReading, false, nullptr, "warm", "Invalid floating point number "},
      {kHvacZoneReading, false, nullptr, "", "Invalid floating point number "},
      {kHvacSetZoneMode, false, nullptr, "200", "Temperature must be in the range -128.0 to +127.0 degrees C"},
      {kHvacSetZoneMode, false, nullptr, "x", "Invalid floating point number "},
      {kHvacSetZoneMode, true, nullptr, "101", "Invalid input, must be a number in the range -100 to 100"},
      {kHvacSetLimit, true, nullptr, "abc", "Invalid input, must be a number in the range -100 to 100"},
      {kHvacScheduleEntry, false, nullptr, "", "Enter a valid time"},
      {kHvacScheduleEntry, false, nullptr, "07:3", "Enter a valid time"},
      {kHvacScheduleEntry, false, nullptr, "25:00", "Enter a valid time"},
  };
  for (const auto& c : cases) {
    b.host.messages.clear();
    tab.HVACCommandComboBox->setCurrentIndex(c.command);
    // Each case first sets every field to a valid value and the raw box to the case's state. Only
    // the field chosen below is then bad, so exactly one message is expected.
    tab.HVACTemperatureEdit->setText("20.0");
    if (tab.HVACRawLevelCheckBox->isChecked() != c.raw) tab.HVACRawLevelCheckBox->click();
    tab.HVACLevelEdit->setText(c.raw ? "50" : "20.0");
    tab.HVACTimeOffsetMaskEdit->setText("12:00");
    if (c.command == kHvacZoneReading)
      tab.HVACTemperatureEdit->setText(c.text);
    else if (c.command == kHvacScheduleEntry)
      tab.HVACTimeOffsetMaskEdit->setText(c.text);
    else
      tab.HVACLevelEdit->setText(c.text);
    EXPECT_TRUE(Press(tab.HVACSendButton).empty()) << c.text;
    ASSERT_EQ(b.host.messages.size(), 1u) << c.text;
    EXPECT_EQ(b.host.messages[0].Text, c.message) << c.text;
  }
  // Raw mode is switched off, so the humidity check below reads the temperature edit in its normal
  // units.
  if (tab.HVACRawLevelCheckBox->isChecked()) tab.HVACRawLevelCheckBox->click();

  // A humidity beyond 100 % would not fit the level word.
  b.host.messages.clear();
  tab.HVACCommandComboBox->setCurrentIndex(kHvacZoneReading);
  tab.HVACOperationComboBox->setCurrentIndex(kHvacOperationHumidity);
  tab.HVACTemperatureEdit->setText("110");
  EXPECT_TRUE(Press(tab.HVACSendButton).empty());
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].Text, "Humidity must be in the range 0.0 to 100.0 %");

  // Number combos in hexadecimal: the plant level reads 80 as -128.
  b.host.messages.clear();
  // The combos build their lists at refill time, so after the switch to hexadecimal both are
  // refilled before their text is read as hex.
  b.session.User.HexNumbers = true;
  tab.HVACPlantLevelComboBox->RefillCombo();
  tab.HVACFanSpeedComboBox->RefillCombo();
  tab.HVACOperationComboBox->setCurrentIndex(kHvacOperationHvac);
  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetPlantLevel);
  tab.HVACPlantLevelComboBox->setEditText("80");
  EXPECT_EQ(SendBody().substr(10, 2), "80");
  // Hex 100 is 256, above 7F (127), so it is refused. Hex 40 is 64, one past the 64 fan speeds 00
  // to 3F.
  tab.HVACPlantLevelComboBox->setEditText("100");
  EXPECT_TRUE(Press(tab.HVACSendButton).empty());
  EXPECT_EQ(b.host.messages.back().Text, "Invalid input, must be a number in the range 80 to 7F");
  tab.HVACPlantLevelComboBox->setEditText("0");
  tab.HVACFanSpeedComboBox->setEditText("40");
  EXPECT_TRUE(Press(tab.HVACSendButton).empty());
  EXPECT_EQ(b.host.messages.back().Text, "Invalid input, must be a number in the range 00 to 3F");
}

TEST_F(HvacTabTest, AuxiliaryEnablesTheFanControls) {
  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetZoneMode);
  EXPECT_TRUE(tab.HVACFanSpeedComboBox->isEnabled());
  // The first click turns auxiliary on and the fan stays enabled. The second click turns it off
  // and disables both the fan speed and its mode buttons.
  tab.HVACAuxiliaryCheckBox->click();
  EXPECT_TRUE(tab.HVACFanSpeedComboBox->isEnabled());
  tab.HVACAuxiliaryCheckBox->click();
  EXPECT_FALSE(tab.HVACFanSpeedComboBox->isEnabled());
  EXPECT_FALSE(tab.HVACFanContinuousRadioButton->isEnabled());
  // A command change enables them again.
  tab.HVACCommandComboBox->setCurrentIndex(kHvacSetPlantLevel);
  EXPECT_TRUE(tab.HVACFanSpeedComboBox->isEnabled());
}

}  // namespace
}  // namespace zelvo
