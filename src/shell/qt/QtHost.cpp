/*
 * Implements the Host interface on Qt. File-local converters turn the core's icons, button sets,
 * results and date fields into Qt's and back, and two builders make the input dialog and the
 * message box wide enough for their titles. Every box and chooser first checks test mode. When it
 * is on, nothing is shown: messages are recorded in `messages` and answered from `answers`, while
 * input boxes and file choosers take the next entry of `inputs`. Real dialogs get the active modal
 * widget or the active window as parent, and ticks come from an elapsed timer started when the
 * host is built.
 */
#include "shell/qt/QtHost.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "shell/Caption.h"

namespace zelvo {

namespace {

// Takes the view's length, so the text need not end in a null byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QDateTime ToQt(const DateTime& t) {
  // Builds a local date and time from the core's fields; out-of-range fields give an invalid
  // QDateTime.
  return QDateTime(QDate(t.Year, t.Month, t.Day), QTime(t.Hour, t.Minute, t.Second, t.Millisecond));
}

// Confirmation becomes Qt's question icon; a value outside the enum falls through to no icon.
QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A value outside the enum gives a lone Ok button.
QMessageBox::StandardButtons ToQt(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OkIgnore: return QMessageBox::Ok | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

// Any value not named here, Ok included, reads as Ok.
MsgResult FromQt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default: return MsgResult::Ok;
  }
}

}  // namespace

QDialog* MakeInputDialog(QWidget* parent, std::string_view title, std::string_view prompt, std::string_view initial) {
  auto* dialog = new QInputDialog(parent);
  dialog->setWindowTitle(Q(title));
  dialog->setLabelText(Q(prompt));
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setTextValue(Q(initial));
  // Widths are measured in the dialog's own font. For a 200-pixel title and a 300-pixel prompt,
  // the window gets max(360, 340) = 360 pixels.
  const QFontMetrics metrics(dialog->font());
  if (auto* edit = dialog->findChild<QLineEdit*>())
    edit->setMinimumWidth(metrics.horizontalAdvance(QString(40, QLatin1Char('D'))));
  // The window manager's title bar also holds the icon and the buttons.
  dialog->setMinimumWidth(
      std::max(metrics.horizontalAdvance(Q(title)) + 160, metrics.horizontalAdvance(Q(prompt)) + 40));
  return dialog;
}

QMessageBox* MakeMessageBox(QWidget* parent, MsgIcon icon, std::string_view text, MsgButtons buttons,
                            std::string_view caption) {
  QString body = Q(text);
  // Turns "\r\n" into "\n" before any lone "\r", so "a\r\nb" gives one line break, not two.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  auto* box =
      new QMessageBox(ToQt(icon), caption.empty() ? Q(kApplicationTitle) : Q(caption), body, ToQt(buttons), parent);
  // Plain text, so a "<" or "&" in a message shows as written.
  box->setTextFormat(Qt::PlainText);
  // A message box sizes itself to its text only; a short text cut the title
  // ("Zelvo Dia...stic Utility"). The spacer keeps room for the title and
  // the window manager's buttons beside it.
  const int titleWidth = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle()) + 150;
  // The spacer goes in a new bottom row spanning every column; if the layout is not a grid,
  // nothing is added.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  return box;
}

// Ticks count from the host's construction.
QtHost::QtHost() { clock_.start(); }

// One pass over the pending events, without waiting for new ones.
void QtHost::PumpOnce() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtHost::Sleep(int ms) {
  // Sleeps without freezing the window: a nested loop that wakes for events
  // (received bytes, repaints) and ends after `ms`.
  QEventLoop loop;
  // The loop is the timer's context, so the quit is delivered to this loop; with ms at 0 it comes
  // on the loop's first pass.
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::int64_t QtHost::TickMs() { return clock_.elapsed(); }

DateTime QtHost::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // Qt numbers Monday 1 to Sunday 7; % 7 makes Sunday 0, Monday 1 and Saturday 6.
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), d.dayOfWeek() % 7};
}

std::string QtHost::ShortDate(const DateTime& t) {
  return QLocale().toString(ToQt(t).date(), QLocale::ShortFormat).toStdString();
}

std::string QtHost::LongTime(const DateTime& t) {
  // The long format's hours, minutes and seconds, without a time zone.
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // Drops every 't' and the double space left behind, so "h:mm:ss AP t" becomes "h:mm:ss AP", once
  // trimmed.
  format.remove(QLatin1Char('t')).replace(QStringLiteral("  "), QStringLiteral(" "));
  return QLocale().toString(ToQt(t).time(), format.trimmed()).toStdString();
}

QWidget* QtHost::DialogParent() const {
  // An open modal dialog takes precedence, so a new box stacks above it; with no active window the
  // parent is null and the box is top-level.
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

MsgResult QtHost::Message(MsgIcon icon, std::string_view text, MsgButtons buttons) {
  return CaptionedMessage({}, icon, text, buttons);
}

MsgResult QtHost::CaptionedMessage(std::string_view caption, MsgIcon icon, std::string_view text, MsgButtons buttons) {
  // Recorded and signalled in both modes, before any box is shown or answer taken.
  messages.push_back({icon, std::string(text), buttons, std::string(caption)});
  emit messageShown(Q(text));
  if (testMode_) {
    if (!answers.empty()) {
      const MsgResult a = answers.front();
      answers.pop_front();
      return a;
    }
    // With no queued answer, yes/no sets give Yes and every other set Ok, so OkCancel yields Ok.
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes : MsgResult::Ok;
  }
  // The builder leaves deletion to the caller; the unique_ptr deletes the box once exec returns.
  const std::unique_ptr<QMessageBox> box(MakeMessageBox(DialogParent(), icon, text, buttons, caption));
  return FromQt(box->exec());
}

// An empty queue reads as a cancel, just as a queued nullopt does.
std::optional<std::string> QtHost::NextInput() {
  if (inputs.empty()) return std::nullopt;
  auto v = inputs.front();
  inputs.pop_front();
  return v;
}

std::optional<std::string> QtHost::InputBox(std::string_view title, std::string_view prompt, std::string_view initial) {
  if (testMode_) return NextInput();
  const std::unique_ptr<QDialog> dialog(MakeInputDialog(DialogParent(), title, prompt, initial));
  // Cancelling or closing gives nullopt; an accepted empty field gives "".
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  return static_cast<QInputDialog*>(dialog.get())->textValue().toStdString();
}

std::optional<std::string> QtHost::ChooseOpenFile(std::string_view title, std::string_view filter) {
  // An empty folder leaves the chooser's start folder to Qt.
  return ChooseOpenFileIn(title, filter, "");
}

std::optional<std::string> QtHost::ChooseOpenFileIn(std::string_view title, std::string_view filter,
                                                    std::string_view folder) {
  if (testMode_) return NextInput();
  const QString file = QFileDialog::getOpenFileName(DialogParent(), Q(title), Q(folder), Q(filter));
  // An empty name means the chooser was cancelled.
  if (file.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(file).toStdString();
}

std::optional<std::string> QtHost::ChooseSaveFile(std::string_view title, std::string_view filter,
                                                  std::string_view suggested) {
  if (testMode_) return NextInput();
  // The program asks itself before it replaces a file ("File Exists.").
  const QString file = QFileDialog::getSaveFileName(DialogParent(), Q(title), Q(suggested), Q(filter), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (file.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(file).toStdString();
}

void QtHost::OpenWithSystemViewer(const std::string& path) {
  // Recorded in both modes; only outside test mode is the path passed to the desktop's default
  // handler.
  opened.push_back(path);
  if (!testMode_) QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

std::string QtHost::DataFolder() {
  // A set dataFolder wins over every other rule, test mode included.
  if (!dataFolder.empty()) return dataFolder;
  // Logs go next to the program, as installers expect; an installed program
  // (bin/ beside share/doc/zelvo-diagnostic, even when root may write there)
  // or one in a folder that is not writable uses the user's data folder.
  const QString programFolder = QCoreApplication::applicationDirPath();
  const bool installed =
      QFileInfo::exists(programFolder + QStringLiteral("/../share/doc/zelvo-diagnostic/RELEASE_NOTES.html"));
  // Test mode always falls through to the user's data folder, even beside a writable program.
  if (!testMode_ && !installed && QFileInfo(programFolder).isWritable()) return programFolder.toStdString();
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Makes the folder, with any missing parents, before it is handed out.
  QDir().mkpath(data);
  return data.toStdString();
}

}  // namespace zelvo
