#pragma once
// The Control tab: a trigger group set to an action selector, an enable
// group set to a value, and the trigger indicator kill (builders/Control.h).

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

class ControlTab : public QWidget {
  Q_OBJECT
 public:
  explicit ControlTab(Traffic& traffic, QWidget* parent = nullptr);

  void ControlSendButtonClick();
  void ControlKillButtonClick();
  // Captions and "Indicator &Kill" follow the chosen application.
  void ControlApplicationRadioGroupClick();
  bool TriggerControl() const;

  QGroupBox* ControlApplicationRadioGroup;
  QRadioButton* ControlTriggerRadioButton;
  QRadioButton* ControlEnableRadioButton;
  QLabel* ControlGroupLabel;
  NumberComboBox* ControlGroupComboBox;
  QLabel* ControlLevelLabel;
  NumberComboBox* ControlLevelComboBox;
  QPushButton* ControlSendButton;
  QPushButton* ControlKillButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
