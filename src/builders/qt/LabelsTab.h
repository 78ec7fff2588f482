#pragma once
// The Labels tab: a text label, a predefined icon or a preferred language
// for one group of one application. The command is the core's
// (builders/Labels.h); the tab gathers fields and sends.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QComboBox;

namespace zelvo {

class NumberComboBox;
class Traffic;

class LabelsTab : public QWidget {
  Q_OBJECT
 public:
  // `showApplicationWarning` is the program setting of that name.
  LabelsTab(Traffic& traffic, bool& showApplicationWarning, QWidget* parent = nullptr);

  // The handlers.
  void LabelSendButtonClick();
  void LabelAppComboBoxExit();
  void LabelTypeRadioButtonClick();
  // The action selector and its label are enabled exactly for application
  // 202; run by the enable rule after every connect.
  void LabelAppComboBoxChange();
  // "Icon number (HEX)" and the icon's length follow the number format.
  void UpdateNumberFormat();
  int LabelType() const;

  NumberComboBox* LabelAppComboBox;
  NumberComboBox* LabelGroupComboBox;
  QComboBox* LabelFlavourComboBox;
  NumberComboBox* LabelLanguageComboBox;
  NumberComboBox* LabelActionComboBox;
  QLabel* LabelActionLabel;
  QRadioButton* LabelTextRadioButton;
  QRadioButton* LabelIconRadioButton;
  QRadioButton* LabelLanguageRadioButton;
  QLabel* LabelDataLabel;
  QLineEdit* LabelDataEdit;
  QPushButton* LabelSendButton;

 private:
  Traffic& traffic_;
  bool& showApplicationWarning_;
};

}  // namespace zelvo
