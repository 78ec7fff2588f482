#pragma once
// An edit whose entry is checked when the user leaves it; the check (a core
// rule that shows its own message) decides, and a bad entry takes the focus
// back. Used where an edit's rule depends on other fields of its tab.

#include <QLineEdit>
#include <functional>
#include <optional>

namespace zelvo {

class CheckedEdit : public QLineEdit {
  Q_OBJECT
 public:
  CheckedEdit(const QString& text, QWidget* parent = nullptr);
  void SetCheck(std::function<bool()> check) { check_ = std::move(check); }
  // Runs the check; on a bad entry the edit gets the focus back.
  bool CheckEntry();
  // The text as a floating-point number in the user's locale.
  std::optional<double> FloatValue() const;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::function<bool()> check_;
  bool checking_ = false;
};

}  // namespace zelvo
