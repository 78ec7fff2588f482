#pragma once
// The CAL tab: unit parameter commands for the local interface or another
// unit, identify requests, and "Send To All". Parameter reads wait for the
// unit's reply through the request engine. The Custom tab, beside it,
// sends a typed command text as it stands.

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

class CalTab : public QWidget {
  Q_OBJECT
 public:
  // `showAsciiOn` switches the "Show ASCII" option on (identify replies are text).
  CalTab(Traffic& traffic, std::function<void()> showAsciiOn, QWidget* parent = nullptr);

  void CALSendButtonClick();
  void CALIdentifySendButtonClick();
  void CALSendToAllButtonClick();
  // Disables page, parameter and count, then enables the command's fields.
  void CALCommandComboBoxChange();
  void CALUnitAddressComboBoxChange();

  // The reply to the last parameter read ("" when none came).
  const std::string& LastReply() const { return lastReply_; }
  // How the results window is shown (modal by default; tests close it).
  std::function<void(QDialog&)> ShowResults;

  QRadioButton* CALLocalPCIRadioButton;
  QRadioButton* CALOtherUnitRadioButton;
  NumberComboBox* CALUnitAddressComboBox;
  QLabel* CALParameterLabel;
  NumberComboBox* CALParameterComboBox;
  QLabel* CALCountLabel;
  NumberComboBox* CALCountComboBox;
  QLabel* CALPageLabel;
  NumberComboBox* CALPageComboBox;
  QComboBox* CALCommandComboBox;
  QPushButton* CALSendButton;
  QComboBox* CALIdentifyComboBox;
  QPushButton* CALIdentifySendButton;
  QPushButton* CALSendToAllButton;

 private:
  std::string Header();

  Traffic& traffic_;
  std::function<void()> showAsciiOn_;
  std::string lastReply_;
};

class CustomTab : public QWidget {
  Q_OBJECT
 public:
  explicit CustomTab(Traffic& traffic, QWidget* parent = nullptr);

  void CustomSendButtonClick();

  QComboBox* CustomComboBox;
  QPushButton* CustomSendButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
