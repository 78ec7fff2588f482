// The HVAC, Error Reporting, Measurement and Time tabs in the real window,
// connected over loopback TCP to the simulated interface: what each button
// puts on the wire, the enable rule's entries, and the error history filled
// by reports that units send.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

#include "builders/qt/ErrorReportingTab.h"
#include "builders/qt/HvacTab.h"
#include "builders/qt/MeasurementTab.h"
#include "builders/qt/SpinEdit.h"
#include "builders/qt/TimeTab.h"
#include "link/qt/QtLink.h"
#include "qt/GuiFixture.h"
#include "shell/ProgramSettings.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo::test {
namespace {

class CommandTabsOnSimulator : public MainWindowTest {
 protected:
  // Starts the window pointed at the simulator's port and connects, checking that the link opened;
  // tests that must see the closed state call Start directly instead.
  TMainForm& Connect() {
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
    f.Settings().ShowPCIData = true;  // no information box after connecting
    f.Action("Connect to Zelvo")->trigger();
    EXPECT_TRUE(f.Link().IsOpen());
    return f;
  }
  // What one click put on the wire.
  std::string Wire(QPushButton* button) {
    sim.received.clear();
    button->click();
    WaitUntil([&] { return !sim.received.empty() && sim.received.back() == '\r'; }, 3000);
    return sim.received;
  }
  template <class Tab>
  Tab* Find(TMainForm& f, int tab) {
    return f.TabPage(tab)->findChild<Tab*>();
  }
  // The simulated interface on loopback; received gathers the text sent to it.
  SimServer sim;
};

TEST_F(CommandTabsOnSimulator, EachSendButtonPutsItsCommandOnTheWire) {
  TMainForm& f = Connect();
  auto* hvac = Find<HvacTab>(f, kTabHVAC);
  auto* error = Find<ErrorReportingTab>(f, kTabError);
  auto* measurement = Find<MeasurementTab>(f, kTabMeasurement);
  auto* time = Find<TimeTab>(f, kTabTime);
  ASSERT_TRUE(hvac && error && measurement && time);

  // Zone group index 3 ends each HVAC line as 03.
  hvac->HVACZoneGroupComboBox->setCurrentIndex(3);
  EXPECT_EQ(Wire(hvac->HVACOnButton), "\\05AC007903\r");
  EXPECT_EQ(Wire(hvac->HVACOffButton), "\\05AC000103\r");
  EXPECT_EQ(Wire(hvac->HVACRefreshButton), "\\05AC002103\r");
  hvac->HVACCommandComboBox->setCurrentIndex(kHvacZoneReading);
  hvac->HVACZoneCheckBoxes[1]->setChecked(true);
  EXPECT_EQ(Wire(hvac->HVACSendButton), "\\05AC00150302140000\r");

  // Unit index 12 appears as 0C in all three error lines; they differ in the command byte, and the
  // reset line also carries 08 where the other two carry 32.
  error->ErrorCategoryComboBox->setCurrentText("Output:Relay");
  error->ErrorUnitNumberComboBox->setCurrentIndex(12);
  error->ErrorSeverityComboBox->setCurrentIndex(2);
  error->ErrorMostRecentCheckBox->setChecked(true);
  error->ErrorAcknowledgedCheckBox->setChecked(true);
  EXPECT_EQ(Wire(error->ErrorSendButton), "\\05CE0015D4320C0000\r");
  EXPECT_EQ(Wire(error->ErrorAcknowledgeButton), "\\05CE0025D4320C0000\r");
  EXPECT_EQ(Wire(error->ErrorResetMSButton), "\\05CE0035D4080C0000\r");

  // Exponent -1 goes out as FF and value 215 as D7.
  measurement->MeasurementDeviceSpinEdit->setValue(1);
  measurement->MeasurementChannelSpinEdit->setValue(2);
  measurement->MeasurementExponentSpinEdit->setValue(-1);
  measurement->MeasurementValueSpinEdit->setValue(215);
  EXPECT_EQ(Wire(measurement->MeasurementSendButton), "\\05E4000E010200FF00D7\r");

  // Unchecking the system-time box makes the picker count: 13:05:09 goes out as 0D0509, and the
  // year 2012 in the date step as 07DC.
  time->TimeUseSystemTimeCheckBox->setChecked(false);
  time->TimeTimePicker->setTime(QTime(13, 5, 9));
  EXPECT_EQ(Wire(time->TimeTransmitTimeButton), "\\05DF000D010D050900\r");
  time->TimeUseSystemDateCheckBox->setChecked(false);
  time->TimeDatePicker->setDate(QDate(2012, 5, 6));
  EXPECT_EQ(Wire(time->TimeTransmitDateButton), "\\05DF000E0207DC050606\r");
  EXPECT_EQ(Wire(time->TimeRequestRefreshButton), "\\05DF001103\r");
  EXPECT_TRUE(Messages().empty());

  // A bad entry sends nothing.
  error->ErrorDataEdit->setText("12G4");
  // The 200 ms wait on a condition that never holds gives any stray send time to arrive before
  // received is checked.
  sim.received.clear();
  error->ErrorSendButton->click();
  WaitUntil([] { return false; }, 200);
  EXPECT_EQ(sim.received, "");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid Error Data."});
}

TEST_F(CommandTabsOnSimulator, EnableRuleEntries) {
  // Starts without connecting; both system-clock boxes are unchecked before the link opens, and
  // the checks after it show they come back checked.
  TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
  auto* hvac = Find<HvacTab>(f, kTabHVAC);
  auto* time = Find<TimeTab>(f, kTabTime);
  EXPECT_FALSE(hvac->HVACZoneGroupComboBox->isEnabled());
  EXPECT_FALSE(time->TimeTransmitTimeButton->isEnabled());
  time->TimeUseSystemTimeCheckBox->setChecked(false);
  time->TimeUseSystemDateCheckBox->setChecked(false);

  f.Settings().ShowPCIData = true;
  f.Action("Connect to Zelvo")->trigger();
  ASSERT_TRUE(f.Link().IsOpen());
  EXPECT_TRUE(hvac->HVACZoneGroupComboBox->isEnabled());
  // The HVAC fields are brought up to date: on the zone group buttons the
  // operation cannot change.
  EXPECT_FALSE(hvac->HVACOperationComboBox->isEnabled());
  // The Time tab takes the system clock again when the link opens.
  EXPECT_TRUE(time->TimeUseSystemTimeCheckBox->isChecked());
  EXPECT_TRUE(time->TimeUseSystemDateCheckBox->isChecked());
  EXPECT_TRUE(time->TimeTransmitTimeButton->isEnabled());
  EXPECT_FALSE(time->TimeTimePicker->isEnabled());
  EXPECT_FALSE(time->TimeDatePicker->isEnabled());
}

TEST_F(CommandTabsOnSimulator, ErrorHistoryFromUnitsAndItsDoubleClick) {
  TMainForm& f = Connect();
  auto* error = Find<ErrorReportingTab>(f, kTabError);
  ASSERT_EQ(f.ErrorHistoryListBox, error->ErrorHistoryListBox);
  // Units 2 to 8 each send a report whose unit byte is its own number, e.g. "15D40A050102" for
  // unit 5.
  for (int unit = 2; unit <= 8; ++unit)
    sim.pci.UnitSends(0, unit, 0xCE, "15D40A0" + std::to_string(unit) + "0102", sim.clock.elapsed());
  // Other applications stay out of the history.
  sim.pci.UnitSends(0, 9, 0x38, "7901", sim.clock.elapsed());
  // Waits up to 3000 ms for six entries with Device 8 last; the first entry then reads Device 3.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return error->ErrorHistoryListBox->count() == 6 &&
               error->ErrorHistoryListBox->item(5)->text().contains(QStringLiteral("Device 8"));
      },
      3000));
  EXPECT_EQ(error->ErrorHistoryListBox->item(0)->text(),
            "Error Report: Output:Relay, Device 3, Minor Failure, Flags: MostSevere, Data = 0102");

  // Double-clicking the entry for unit 5 copies its fields back into the form, so Send reproduces
  // that unit's report.
  emit error->ErrorHistoryListBox->itemDoubleClicked(error->ErrorHistoryListBox->item(2));
  EXPECT_EQ(error->ErrorCategoryComboBox->currentText(), "Output:Relay");
  EXPECT_EQ(error->ErrorUnitNumberComboBox->currentText(), "5");
  EXPECT_EQ(error->ErrorSeverityComboBox->currentText(), "Minor Failure");
  EXPECT_EQ(error->ErrorDataEdit->text(), "0102");
  EXPECT_TRUE(error->ErrorMostSevereCheckBox->isChecked());
  EXPECT_FALSE(error->ErrorMostRecentCheckBox->isChecked());
  EXPECT_EQ(Wire(error->ErrorSendButton), "\\05CE0015D40A050102\r");

  // The history is written in the number format: switching it empties the list.
  f.Action("Hexadecimal Numbers")->trigger();
  // Switching to hexadecimal empties the history; a new report from unit 12 then fills the unit
  // field as 0C when double-clicked.
  EXPECT_EQ(error->ErrorHistoryListBox->count(), 0);
  sim.pci.UnitSends(0, 12, 0xCE, "15D40A0C0102", sim.clock.elapsed());
  ASSERT_TRUE(WaitUntil([&] { return error->ErrorHistoryListBox->count() == 1; }, 3000));
  emit error->ErrorHistoryListBox->itemDoubleClicked(error->ErrorHistoryListBox->item(0));
  EXPECT_EQ(error->ErrorUnitNumberComboBox->currentText(), "0C");
}

}  // namespace
}  // namespace zelvo::test
