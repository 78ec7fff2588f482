#pragma once
// A simple modal list of results: one line per unit, "Count: n" below and
// an OK button. The CAL tab's "Send To All" shows its answers in it.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace zelvo {

class TCalResultsForm : public QDialog {
  Q_OBJECT
 public:
  TCalResultsForm(const QString& caption, const std::vector<std::string>& lines, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QLabel* Label1;
};

}  // namespace zelvo
