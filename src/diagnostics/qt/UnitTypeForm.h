#pragma once
// "Set Unit Type": four letters or digits that follow "INT_".

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvo {

class TUnitTypeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUnitTypeForm(QWidget* parent = nullptr);
  // "INT_" + the edit's text, padded with blanks to four characters.
  std::string NewType() const;

  QLineEdit* UnitTypeEdit;
  QLabel* UnitTypeLabel;
  QCheckBox* MultipleUnitsCheckBox;
  QCheckBox* UpdateINICheckBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

  static constexpr int kHelpTopic = 5;

 signals:
  void helpRequested(int topic);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelvo
