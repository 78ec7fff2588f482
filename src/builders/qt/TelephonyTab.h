#pragma once
// The two telephony tabs: the master side reports line states, the slave
// side requests isolation, recall, rejection and call diversion
// (builders/Telephony.h).

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelvo {

class Traffic;

class TelephonyMasterTab : public QWidget {
  Q_OBJECT
 public:
  explicit TelephonyMasterTab(Traffic& traffic, QWidget* parent = nullptr);
  // One handler for every button: the button's command.
  void TeleMasterButtonClick(int button);

  QLineEdit* TelePhoneNumberEdit;
  QPushButton* TeleOnHookButton;
  QComboBox* TeleOffHookComboBox;
  QPushButton* TeleOffHookButton;
  QComboBox* TeleDialOutFailureComboBox;
  QPushButton* TeleDialOutButton;
  QPushButton* TeleDialInButton;
  QPushButton* TeleInternetRequestButton;
  QPushButton* TeleRingingButton;
  QPushButton* TeleRecallOutgoingButton;
  QPushButton* TeleRecallIncomingButton;

 private:
  Traffic& traffic_;
};

class TelephonySlaveTab : public QWidget {
  Q_OBJECT
 public:
  explicit TelephonySlaveTab(Traffic& traffic, QWidget* parent = nullptr);
  void TeleSlaveButtonClick(int button);

  QPushButton* TeleIsolationNormalButton;
  QPushButton* TeleIsolateSecondaryButton;
  QPushButton* TeleSlaveRecallOutgoingButton;
  QPushButton* TeleSlaveRecallIncomingButton;
  QPushButton* TeleRejectCallButton;
  QLineEdit* TeleNumberEdit;
  QPushButton* TeleDivertButton;
  QPushButton* TeleClearDiversionButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
