#pragma once
// The Error Reporting tab: composes and sends error reports, their
// acknowledgement and the reset of a unit's most severe error, and shows the
// history of received reports, from which a double click fills the fields.
// The commands and the reading of an entry are the core's
// (builders/ErrorReporting.h); the receive path feeds the history.

#include <QWidget>
#include <deque>
#include <string>

#include "builders/ErrorReporting.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

// Shows the history lines in the list (nothing changes when they are shown
// already).
void ShowErrorHistory(QListWidget& list, const std::deque<std::string>& history);

class ErrorReportingTab : public QWidget {
  Q_OBJECT
 public:
  explicit ErrorReportingTab(Traffic& traffic, QWidget* parent = nullptr);

  void ErrorSendButtonClick();
  void ErrorAcknowledgeButtonClick();
  void ErrorResetMSButtonClick();
  void ErrorDataEditExit();
  void ErrorHistoryListBoxDblClick(QListWidgetItem* item);
  // Mirrors the session's error history.
  void RefreshErrorHistory();

  QGroupBox* ErrorConstructGroupBox;
  QComboBox* ErrorCategoryComboBox;
  NumberComboBox* ErrorUnitNumberComboBox;
  QComboBox* ErrorSeverityComboBox;
  QLineEdit* ErrorDataEdit;
  QCheckBox* ErrorMostSevereCheckBox;
  QCheckBox* ErrorMostRecentCheckBox;
  QCheckBox* ErrorAcknowledgedCheckBox;
  QPushButton* ErrorSendButton;
  QPushButton* ErrorAcknowledgeButton;
  QPushButton* ErrorResetMSButton;
  QGroupBox* ErrorHistoryGroupBox;
  QListWidget* ErrorHistoryListBox;
  QCheckBox* ErrorOldHeaderCheckBox;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SendCommand(ErrorCommand command);
  bool CheckErrorData();

  Traffic& traffic_;
  bool checkingData_ = false;
};

}  // namespace zelvo
