#pragma once
// The two security tabs: the master side plays a security panel, the slave
// side a keypad or display unit (builders/Security.h).

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zelvo {

class Traffic;

class SecurityMasterTab : public QWidget {
  Q_OBJECT
 public:
  explicit SecurityMasterTab(Traffic& traffic, QWidget* parent = nullptr);
  void SecurityZoneButtonClick(int button);
  void SecurityStatus1ButtonClick();
  void SecurityStatus2ButtonClick();
  void SecuritySendButtonClick();

  QSpinBox* SecurityZoneSpinEdit;
  // "Unsealed", "Sealed", "Open", "Short", "Isolated", "Name", "Arm Ready", "Arm Fail".
  std::array<QPushButton*, 8> SecurityZoneButtons{};
  QLineEdit* SecurityStatus1Edit;
  QPushButton* SecurityStatus1Button;
  QLineEdit* SecurityStatus2Edit;
  QPushButton* SecurityStatus2Button;
  QComboBox* SecurityMessageComboBox;
  QPushButton* SecuritySendButton;

 private:
  Traffic& traffic_;
};

class SecuritySlaveTab : public QWidget {
  Q_OBJECT
 public:
  explicit SecuritySlaveTab(Traffic& traffic, QWidget* parent = nullptr);
  void SecuritySlaveButtonClick(int button);
  void SecuritySendMessageButtonClick();
  void SecurityZoneNameButtonClick();
  void SecurityKeyButtonClick(char key);
  void SecurityArmButtonClick();

  // "Get Status 1", "Get Status 2", "Alarm", "Raise Tamper", "Drop Tamper".
  std::array<QPushButton*, 5> SecuritySlaveButtons{};
  QLineEdit* SecurityMessageEdit;
  QPushButton* SecuritySendMessageButton;
  QSpinBox* SecurityZoneNameSpinEdit;
  QPushButton* SecurityZoneNameButton;
  // Keys "0".."9", then "Enter".
  std::array<QPushButton*, 11> SecurityKeyButtons{};
  QComboBox* SecurityArmComboBox;
  QPushButton* SecurityArmButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
