/*
 * Builds the error reporting tab, which gathers an error report from its fields, sends it as one
 * of three commands, and mirrors the session's received error history in a list. Each button goes
 * through SendCommand, which checks the remote network path and device number, reads every field
 * into an ErrorReport and sends whatever text ErrorCommandString returns. The data edit is checked
 * on leaving through an event filter on the tab. Double-clicking a history line parses it back
 * into the fields, and RefreshErrorHistory redraws the list only when the history differs from
 * what it shows.
 */
#include "builders/qt/ErrorReportingTab.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "decode/ErrorReporting.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

// Rebuilding only on a difference keeps the selection and scroll position across refreshes with
// unchanged history; a 3-line list against 4 entries fails the count test and is rebuilt whole.
void ShowErrorHistory(QListWidget& list, const std::deque<std::string>& history) {
  // The count test runs first, so the loop never indexes past the end of history.
  bool same = list.count() == static_cast<int>(history.size());
  for (int i = 0; same && i < list.count(); ++i)
    same = list.item(i)->text().toStdString() == history[static_cast<std::size_t>(i)];
  if (same) return;
  list.clear();
  for (const std::string& line : history) list.addItem(QString::fromStdString(line));
}

ErrorReportingTab::ErrorReportingTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("ErrorReportingTab"));
  ErrorConstructGroupBox = new QGroupBox(tr("Construct Command"), this);
  ErrorCategoryComboBox = new QComboBox(ErrorConstructGroupBox);
  for (const std::string& name : ErrorCategoryNames()) ErrorCategoryComboBox->addItem(QString::fromStdString(name));
  ErrorCategoryComboBox->setCurrentIndex(0);
  ErrorUnitNumberComboBox = new NumberComboBox(traffic_.GetHost(), traffic_.GetSession().User, ErrorConstructGroupBox);
  ErrorUnitNumberComboBox->FillCombo(0, 256, 0);
  ErrorSeverityComboBox = new QComboBox(ErrorConstructGroupBox);
  for (const char* severity : ErrorSeverityCaptions()) ErrorSeverityComboBox->addItem(QString::fromLatin1(severity));
  ErrorSeverityComboBox->setCurrentIndex(0);
  // The tab filters the edit's events instead of subclassing it; eventFilter runs the data check
  // on focus loss.
  ErrorDataEdit = new QLineEdit(QStringLiteral("0000"), ErrorConstructGroupBox);
  ErrorDataEdit->installEventFilter(this);
  ErrorMostSevereCheckBox = new QCheckBox(tr("Most Severe"), ErrorConstructGroupBox);
  ErrorMostRecentCheckBox = new QCheckBox(tr("Most Recent"), ErrorConstructGroupBox);
  ErrorAcknowledgedCheckBox = new QCheckBox(tr("Acknowledged"), ErrorConstructGroupBox);
  ErrorSendButton = new QPushButton(tr("&Send"), ErrorConstructGroupBox);
  ErrorAcknowledgeButton = new QPushButton(tr("&Acknowledge"), ErrorConstructGroupBox);
  ErrorResetMSButton = new QPushButton(tr("&Reset MS"), ErrorConstructGroupBox);
  // Hidden at every start; nothing in the program shows it again.
  ErrorOldHeaderCheckBox = new QCheckBox(tr("Use Old Header on Send"), ErrorConstructGroupBox);
  // SendCommand still reads its state, which starts unchecked.
  ErrorOldHeaderCheckBox->hide();

  auto* construct = new QGridLayout(ErrorConstructGroupBox);
  const std::pair<const char*, QWidget*> fields[] = {
      {"Category", ErrorCategoryComboBox},
      {"Device ID", ErrorUnitNumberComboBox},
      {"Severity", ErrorSeverityComboBox},
      {"Error Data", ErrorDataEdit},
  };
  // The four captioned fields take rows 0 to 3, leaving row at 4, so the button row spans all
  // three columns below them; the check boxes sit in column 2 beside the fields.
  int row = 0;
  for (const auto& [caption, field] : fields) {
    construct->addWidget(new QLabel(QString::fromLatin1(caption), ErrorConstructGroupBox), row, 0);
    construct->addWidget(field, row++, 1);
  }
  construct->addWidget(ErrorMostSevereCheckBox, 0, 2);
  construct->addWidget(ErrorMostRecentCheckBox, 1, 2);
  construct->addWidget(ErrorAcknowledgedCheckBox, 2, 2);
  construct->addWidget(ErrorOldHeaderCheckBox, 3, 2);
  auto* buttons = new QHBoxLayout;
  for (auto* b : {ErrorSendButton, ErrorAcknowledgeButton, ErrorResetMSButton}) buttons->addWidget(b);
  construct->addLayout(buttons, row, 0, 1, 3);

  ErrorHistoryGroupBox = new QGroupBox(tr("Received Command History - double-click to fill left side"), this);
  ErrorHistoryListBox = new QListWidget(ErrorHistoryGroupBox);
  (new QVBoxLayout(ErrorHistoryGroupBox))->addWidget(ErrorHistoryListBox);

  // Long category names and history lines do not widen the tab beyond the
  // window's default size; the drop-down list shows them whole.
  ErrorCategoryComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ErrorCategoryComboBox->setMinimumContentsLength(12);
  // The drop-down is widened once, here, to its widest entry plus 30 pixels, while the closed box
  // keeps room for 12 characters.
  ErrorCategoryComboBox->view()->setMinimumWidth(ErrorCategoryComboBox->view()->sizeHintForColumn(0) + 30);
  ErrorHistoryListBox->setMinimumWidth(200);
  // Ignored lets the list shrink below its content width; the 200-pixel minimum is the floor.
  ErrorHistoryListBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  ErrorHistoryGroupBox->setMinimumWidth(240);

  auto* top = new QHBoxLayout(this);
  top->addWidget(ErrorConstructGroupBox);
  top->addWidget(ErrorHistoryGroupBox, 1);

  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {ErrorConstructGroupBox, "ErrorConstructGroupBox"},
           {ErrorCategoryComboBox, "ErrorCategoryComboBox"},
           {ErrorUnitNumberComboBox, "ErrorUnitNumberComboBox"},
           {ErrorSeverityComboBox, "ErrorSeverityComboBox"},
           {ErrorDataEdit, "ErrorDataEdit"},
           {ErrorMostSevereCheckBox, "ErrorMostSevereCheckBox"},
           {ErrorMostRecentCheckBox, "ErrorMostRecentCheckBox"},
           {ErrorAcknowledgedCheckBox, "ErrorAcknowledgedCheckBox"},
           {ErrorSendButton, "ErrorSendButton"},
           {ErrorAcknowledgeButton, "ErrorAcknowledgeButton"},
           {ErrorResetMSButton, "ErrorResetMSButton"},
           {ErrorHistoryGroupBox, "ErrorHistoryGroupBox"},
           {ErrorHistoryListBox, "ErrorHistoryListBox"},
           {ErrorOldHeaderCheckBox, "ErrorOldHeaderCheckBox"},
       })
    w->setObjectName(QString::fromLatin1(name));

  connect(ErrorSendButton, &QPushButton::clicked, this, &ErrorReportingTab::ErrorSendButtonClick);
  connect(ErrorAcknowledgeButton, &QPushButton::clicked, this, &ErrorReportingTab::ErrorAcknowledgeButtonClick);
  connect(ErrorResetMSButton, &QPushButton::clicked, this, &ErrorReportingTab::ErrorResetMSButtonClick);
  connect(ErrorHistoryListBox, &QListWidget::itemDoubleClicked, this, &ErrorReportingTab::ErrorHistoryListBoxDblClick);
}

bool ErrorReportingTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ErrorDataEdit && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Opening a pop-up or another window taking over is not leaving the field.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) ErrorDataEditExit();
  }
  // The event always goes on to the base handler after the check, so the edit still handles its
  // own focus loss.
  return QWidget::eventFilter(watched, event);
}

bool ErrorReportingTab::CheckErrorData() {
  if (IsErrorData(ErrorDataEdit->text().toStdString())) return true;
  // A nested call while the message box is open returns false without a second message.
  if (checkingData_) return false;
  checkingData_ = true;
  traffic_.GetHost().Message(MsgIcon::Error, kInvalidErrorData, MsgButtons::Ok);
  checkingData_ = false;
  // The focus goes back to the edit after the message is closed.
  ErrorDataEdit->setFocus(Qt::OtherFocusReason);
  return false;
}

void ErrorReportingTab::ErrorDataEditExit() { CheckErrorData(); }

void ErrorReportingTab::SendCommand(ErrorCommand command) {
  Session& s = traffic_.GetSession();
  Host& host = traffic_.GetHost();
  // The path check comes first, so a bad path stops the send before the device entry is checked.
  if (!CheckRemoteNetworkPath(s.User.Remote, host)) return;
  if (!ErrorUnitNumberComboBox->CheckIntegerComboBox()) return;
  ErrorReport report;
  report.Category = ErrorCategoryComboBox->currentText().toStdString();
  report.Device = ErrorUnitNumberComboBox->Value();
  // currentIndex is -1 with nothing selected; max turns that into severity 0.
  report.Severity = std::max(0, ErrorSeverityComboBox->currentIndex());
  report.Data = ErrorDataEdit->text().toStdString();
  report.MostSevere = ErrorMostSevereCheckBox->isChecked();
  report.MostRecent = ErrorMostRecentCheckBox->isChecked();
  report.Acknowledged = ErrorAcknowledgedCheckBox->isChecked();
  report.OldHeader = ErrorOldHeaderCheckBox->isChecked();
  const std::string text = ErrorCommandString(s.User.Remote, host, report, command);
  // An empty string from ErrorCommandString sends nothing.
  if (!text.empty()) traffic_.SendZelvoCommand(text);
}

// The three buttons differ only in the command kind handed to SendCommand.
void ErrorReportingTab::ErrorSendButtonClick() { SendCommand(ErrorCommand::Send); }
void ErrorReportingTab::ErrorAcknowledgeButtonClick() { SendCommand(ErrorCommand::Acknowledge); }
void ErrorReportingTab::ErrorResetMSButtonClick() { SendCommand(ErrorCommand::ResetMostSevere); }

void ErrorReportingTab::ErrorHistoryListBoxDblClick(QListWidgetItem* item) {
  if (!item) return;
  const ErrorHistoryFill fill =
      ReadErrorHistoryEntry(item->text().toStdString(), traffic_.GetSession().User.HexNumbers);
  // A category the list does not hold selects none (and sends code 0).
  ErrorCategoryComboBox->setCurrentIndex(ErrorCategoryComboBox->findText(QString::fromStdString(fill.Category)));
  ErrorMostRecentCheckBox->setChecked(fill.MostRecent);
  ErrorAcknowledgedCheckBox->setChecked(fill.Acknowledged);
  ErrorMostSevereCheckBox->setChecked(fill.MostSevere);
  // The device is applied only when one was parsed and it is a valid entry index, so a missing or
  // out-of-range number keeps the current device.
  if (fill.Device && *fill.Device >= 0 && *fill.Device < ErrorUnitNumberComboBox->count())
    ErrorUnitNumberComboBox->setCurrentIndex(*fill.Device);
  // A severity the list does not hold (a reset carries none) leaves it as it is.
  const int severity = ErrorSeverityComboBox->findText(QString::fromStdString(fill.Severity));
  if (severity >= 0) ErrorSeverityComboBox->setCurrentIndex(severity);
  // The data is always replaced, even by an empty string, and is checked only when focus next
  // leaves the edit.
  ErrorDataEdit->setText(QString::fromStdString(fill.Data));
}

void ErrorReportingTab::RefreshErrorHistory() {
  // The list changes only when this is called; it reads the session's history each time.
  ShowErrorHistory(*ErrorHistoryListBox, traffic_.GetSession().Traffic.ErrorHistory);
}

}  // namespace zelvo
