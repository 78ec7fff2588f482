#pragma once
// The Short Information tab: the refresh request for an information type,
// and messages (number, symbol, text) sent in segments. The bytes are the
// core's (builders/ShortInformation.h).

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelvo {

class FloatingEdit;
class Traffic;

class ShortInformationTab : public QWidget {
  Q_OBJECT
 public:
  explicit ShortInformationTab(Traffic& traffic, QWidget* parent = nullptr);

  void ShortInfoRefreshButtonClick();
  void ShortInfoSendButtonClick();
  // The type decides whether "Number" and "Symbol Index" are enabled.
  void ShortInfoTypeComboBoxChange();
  // The type list in the current number format, keeping the selection.
  void ShortInfoFillTypeCombo();

  QComboBox* ShortInfoTypeComboBox;
  QLabel* ShortInfoNumberLabel;
  FloatingEdit* ShortInfoNumberEdit;
  QLabel* ShortInfoSymbolLabel;
  QComboBox* ShortInfoSymbolComboBox;
  QLineEdit* ShortInfoTextEdit;
  QPushButton* ShortInfoRefreshButton;
  QPushButton* ShortInfoSendButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
