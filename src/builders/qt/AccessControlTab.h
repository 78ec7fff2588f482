#pragma once
// The Access Control tab: request and activity messages for one access
// point of one access control network, or all of them
// (builders/AccessControl.h).

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

class AccessControlTab : public QWidget {
  Q_OBJECT
 public:
  explicit AccessControlTab(Traffic& traffic, QWidget* parent = nullptr);

  void AccessButtonClick(int button);
  // "All" networks selects and locks "All" access points; "All" access
  // points disables the activity messages and requests. Run again by the
  // enable rule after every connect.
  void AccessNetworkComboBoxChange();
  void AccessPointComboBoxChange();

  NumberComboBox* AccessNetworkComboBox;
  QLabel* AccessPointLabel;
  NumberComboBox* AccessPointComboBox;
  QPushButton* AccessLockButton;
  QPushButton* AccessCloseButton;
  QLabel* AccessActivityLabel;
  QPushButton* AccessLeftOpenButton;
  QPushButton* AccessForcedOpenButton;
  QPushButton* AccessClosedButton;
  QPushButton* AccessRequestToExitButton;
  QLabel* AccessDirectionLabel;
  QComboBox* AccessDirectionComboBox;
  QLabel* AccessRequestingLabel;
  QLineEdit* AccessRequestingEdit;
  QPushButton* AccessValidRequestButton;
  QPushButton* AccessInvalidRequestButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
