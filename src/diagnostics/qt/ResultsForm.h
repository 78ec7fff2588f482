#pragma once
// A simple list of results ("Unit Types", "Unit Voltages"): one line per
// result, "Count: " and the number of lines, and "OK". Made for one use.

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelvo {

class TResultsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TResultsForm(QWidget* parent = nullptr);
  void SetLines(const std::vector<std::string>& lines);
  int LineCount() const { return lineCount_; }

  QPlainTextEdit* Memo1;
  QLabel* Label1;
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int lineCount_ = 0;
};

}  // namespace zelvo
