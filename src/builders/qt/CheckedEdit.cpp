#include "builders/qt/CheckedEdit.h"

#include <QFocusEvent>
#include <QLocale>

namespace zelvo {

CheckedEdit::CheckedEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

std::optional<double> CheckedEdit::FloatValue() const {
  bool ok = false;
  const double v = QLocale().toDouble(text().trimmed(), &ok);
  if (!ok) return std::nullopt;
  return v;
}

bool CheckedEdit::CheckEntry() {
  // The message box takes the focus while the check runs.
  if (checking_ || !check_) return true;
  checking_ = true;
  const bool ok = check_();
  checking_ = false;
  if (!ok) setFocus(Qt::OtherFocusReason);
  return ok;
}

void CheckedEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Opening a pop-up or another window taking over is not leaving the edit.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
  CheckEntry();
}

}  // namespace zelvo
