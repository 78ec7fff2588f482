#pragma once
// The HVAC tab: zone groups on, off and refresh, and the "&Send" messages of
// either family (heating and cooling, or humidity): zone readings, zone
// modes, limits, plant status, plant levels and schedule entries. Which
// pages and controls a command shows, the item lists, the encodings and the
// checks are the core's (builders/Hvac.h); the tab gathers fields.

#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "builders/Hvac.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zelvo {

class CheckedEdit;
class NumberComboBox;
class Traffic;

class HvacTab : public QWidget {
  Q_OBJECT
 public:
  explicit HvacTab(Traffic& traffic, QWidget* parent = nullptr);

  // The handlers.
  void HVACCommandComboBoxChange();
  void HVACOperationComboBoxChange();
  void HVACRawLevelCheckBoxClick();
  void HVACAuxiliaryCheckBoxClick();
  void HVACLevelEditExit();
  void HVACTemperatureEditExit();
  void HVACSendButtonClick();
  void HVACOnButtonClick();
  void HVACOffButtonClick();
  void HVACRefreshButtonClick();

  int Operation() const;
  int Command() const;

  NumberComboBox* HVACZoneGroupComboBox;
  QComboBox* HVACCommandComboBox;
  QComboBox* HVACOperationComboBox;
  QStackedWidget* HVACStack1;
  QStackedWidget* HVACStack2;
  QStackedWidget* HVACStack3;
  // "OnOffRefresh"
  QPushButton* HVACOnButton;
  QPushButton* HVACOffButton;
  QPushButton* HVACRefreshButton;
  // "ZoneList": "Unswitched", "1" .. "6"
  QGroupBox* HVACZoneListGroupBox;
  std::array<QCheckBox*, 7> HVACZoneCheckBoxes{};
  // "StatusAndError"
  QComboBox* HVACErrorComboBox;
  QGroupBox* HVACStatusGroupBox;
  std::array<QCheckBox*, 6> HVACStatusCheckBoxes{};
  // "LevelAndMode"
  QLabel* HVACLevelLabel;
  CheckedEdit* HVACLevelEdit;
  QComboBox* HVACModeComboBox;
  QGroupBox* HVACFlagsGroupBox;
  QCheckBox* HVACSetbackCheckBox;
  QCheckBox* HVACAuxiliaryCheckBox;
  QCheckBox* HVACGuardCheckBox;
  QCheckBox* HVACRawLevelCheckBox;
  NumberComboBox* HVACPlantLevelComboBox;
  // "Temperature"
  QLabel* HVACLevelLabel2;
  CheckedEdit* HVACTemperatureEdit;
  QComboBox* HVACSensorStatusComboBox;
  // "TypeAndAux"
  QComboBox* HVACPlantTypeComboBox;
  QLabel* HVACFanSpeedLabel;
  NumberComboBox* HVACFanSpeedComboBox;
  QRadioButton* HVACFanContinuousRadioButton;
  QRadioButton* HVACFanAutomaticRadioButton;
  // "LimitType"
  QGroupBox* HVACLimitTypeRadioGroup;
  std::array<QRadioButton*, 3> HVACLimitRadioButtons{};
  // "FormatEntryAndTime"
  QComboBox* HVACFormatComboBox;
  QComboBox* HVACEntryComboBox;
  QComboBox* HVACTimeDayComboBox;
  QLineEdit* HVACTimeOffsetMaskEdit;
  QPushButton* HVACSendButton;

 private:
  void BuildControls();
  void RefreshLevel();
  void SendZoneGroupCommand(int commandByte);
  std::optional<int> ReadLevelWord();

  Traffic& traffic_;
  std::string rawMemory_ = "50";
  std::string normalMemory_ = "20.0";
};

}  // namespace zelvo
