#pragma once
// A monitor pane on screen: mirrors one pane of the monitor model and draws
// its coloured runs. Received bytes are inserted as plain text runs with a
// character format, never as markup.
//
// The model changes line by line, often thousands of times a second under
// heavy traffic; the widget does not follow each change. It counts what
// changed and brings the document up to date once per batch, at most every
// kPaneRefreshMs: the lines dropped at the front go in one cut, the new
// lines at the end in one insertion, and the view scrolls once.

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTimer>
#include <array>

#include "monitor/Monitor.h"

namespace zelvo {

inline constexpr int kPaneRefreshMs = 50;

class MonitorMemo : public QPlainTextEdit, public MonitorPaneListener {
  Q_OBJECT
 public:
  explicit MonitorMemo(const QString& objectName, QWidget* parent = nullptr);

  // The model pane this widget shows (nullptr detaches it).
  void Mirror(const MonitorPane* pane);

  void LineAppended(const MonitorLine& line) override;
  void FrontLineDropped() override;
  void Cleared() override;

  // Applies the changes waiting for the next refresh now.
  void Flush();
  // "Word Wrap": wrap with a vertical scroll bar only, or both bars.
  void UpdateWordWrap(bool wrap);
  // Redraws every line of the pane (after a layout change or at start).
  void Reload(const MonitorPane& pane);
  // Lines shown by the document (after the last refresh).
  int ShownLines() const { return lines_; }

 signals:
  // The pop-up menu's "Set Font...".
  void fontRequested();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void InsertLine(QTextCursor& cursor, const MonitorLine& line);
  void Changed();

  std::array<QTextCharFormat, 4> formats_;
  const MonitorPane* pane_ = nullptr;
  QTimer refresh_;
  int lines_ = 0;             // lines in the document
  std::size_t appended_ = 0;  // lines the model added since the last refresh
  bool cleared_ = false;      // the model was emptied since the last refresh
};

}  // namespace zelvo
