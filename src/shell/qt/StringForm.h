#pragma once
// "Set User Key Strings": a grid of the nine user buttons' names and
// command strings. OK takes every row back and marks the data as changed;
// Cancel discards the edits.

#include <QDialog>
#include <functional>

class QTableWidget;

namespace zelvo {

struct UserButtons;

class TStringForm : public QDialog {
  Q_OBJECT
 public:
  explicit TStringForm(QWidget* parent = nullptr);

  // Loads the grid from the buttons; on OK copies it back (ProjectModified).
  void Load(const UserButtons& buttons);
  void Store(UserButtons& buttons) const;
  // "&Help" (help topic 2).
  std::function<void()> HelpRequested;

  QTableWidget* StringGrid;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zelvo
