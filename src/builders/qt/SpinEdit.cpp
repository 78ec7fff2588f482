/*
 * Any typed text is accepted, and a value comes only from ReadSpinEditText with the spin's current
 * bounds; ReadValue also sets that value and rewrites the text to show it.
 */
#include "builders/qt/SpinEdit.h"

#include <QLineEdit>

#include "builders/Measurement.h"

namespace zelvo {

SpinEdit::SpinEdit(int minValue, int maxValue, int value, QWidget* parent) : QSpinBox(parent) {
  setRange(minValue, maxValue);
  setValue(value);
}

QValidator::State SpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

int SpinEdit::valueFromText(const QString& text) const {
  return ReadSpinEditText(text.toStdString(), minimum(), maximum());
}

int SpinEdit::ReadValue() {
  const int v = ReadSpinEditText(lineEdit()->text().toStdString(), minimum(), maximum());
  setValue(v);
  lineEdit()->setText(textFromValue(v));
  return v;
}

}  // namespace zelvo
