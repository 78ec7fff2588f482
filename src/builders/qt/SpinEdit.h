#pragma once
// A spin edit that, like the number fields of the tabs, keeps whatever the
// user types until it is read: its value is the core's reading of the text
// (builders/Measurement.h, ReadSpinEditText), held within the range.

#include <QLineEdit>
#include <QSpinBox>

namespace zelvo {

class SpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  SpinEdit(int minValue, int maxValue, int value, QWidget* parent = nullptr);
  // Reads the text as the tab sends it and shows the value read.
  int ReadValue();
  // The text field, as the user types into it.
  QLineEdit* Edit() const { return lineEdit(); }

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
};

}  // namespace zelvo
