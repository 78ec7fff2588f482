/*
 * Mirrors one MonitorPane into a read-only plain text view. The listener calls only count changes
 * and start a single-shot timer. Flush then compares those counts with the model's current lines:
 * it cuts dropped lines from the front and appends the new ones at the end, or calls Reload to
 * redraw everything. lines_ tracks how many lines the document holds, so Flush can tell how many
 * to cut.
 */
#include "monitor/qt/MonitorMemo.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace zelvo {

namespace {

QColor Shade(MonitorColour c) {
  switch (c) {
    case MonitorColour::Black: return Qt::black;
    case MonitorColour::Blue: return QColor(0, 0, 224);
    case MonitorColour::Red: return QColor(200, 0, 0);
    case MonitorColour::Green: return QColor(0, 128, 0);
  }
  return Qt::black;
}

}  // namespace

MonitorMemo::MonitorMemo(const QString& objectName, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(objectName);
  setReadOnly(true);
  setUndoRedoEnabled(false);
  // formats_ is indexed by the enum's value, so the four colours must be 0 to 3.
  for (MonitorColour c : {MonitorColour::Black, MonitorColour::Blue, MonitorColour::Red, MonitorColour::Green})
    formats_[static_cast<std::size_t>(c)].setForeground(Shade(c));
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  setFont(font);
  UpdateWordWrap(true);
  refresh_.setSingleShot(true);
  refresh_.setInterval(kPaneRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &MonitorMemo::Flush);
}

void MonitorMemo::Mirror(const MonitorPane* pane) {
  pane_ = pane;
  appended_ = 0;
  cleared_ = false;
  refresh_.stop();
  if (pane_) Reload(*pane_);
}

void MonitorMemo::InsertLine(QTextCursor& cursor, const MonitorLine& line) {
  // An empty document already has one block, so the first line fills it and each later line opens
  // a new block. This keeps lines_ equal to the block count.
  if (lines_ > 0) cursor.insertBlock();
  for (const ColourRun& run : line.Runs) {
    // Each run is a byte range of the line's text and is decoded as UTF-8 on its own.
    const QString text = QString::fromUtf8(line.Text.data() + run.Start, static_cast<qsizetype>(run.Length));
    cursor.insertText(text, formats_[static_cast<std::size_t>(run.Colour)]);
  }
  ++lines_;
}

void MonitorMemo::Changed() {
  // A running timer is not restarted, so a burst of changes is drawn at most kPaneRefreshMs after
  // its first change, however long the burst lasts.
  if (!refresh_.isActive()) refresh_.start();
}

void MonitorMemo::LineAppended(const MonitorLine&) {
  ++appended_;
  Changed();
}

// The model trims itself; the refresh works out how many lines to cut.
void MonitorMemo::FrontLineDropped() { Changed(); }

void MonitorMemo::Cleared() {
  cleared_ = true;
  appended_ = 0;
  Changed();
}

void MonitorMemo::Flush() {
  refresh_.stop();
  if (!pane_) return;
  const auto& model = pane_->Lines();
  // If more lines were appended than the model still holds, every model line is new. Example: the
  // model and document both hold 100 lines, then 5 are appended and 5 dropped; this gives fresh 5,
  // kept 95 and drop 5.
  const std::size_t fresh = std::min(appended_, model.size());
  const std::size_t kept = model.size() - fresh;  // lines the document already shows, at its end
  // A cleared model, or more kept lines than the document holds, cannot be matched line by line,
  // so the whole pane is redrawn.
  const bool reload = cleared_ || kept > static_cast<std::size_t>(lines_);
  appended_ = 0;
  cleared_ = false;
  if (reload) {
    Reload(*pane_);
    return;
  }
  if (fresh == 0 && kept == static_cast<std::size_t>(lines_)) return;
  // Repaints wait until the cut and the insertion are both done.
  setUpdatesEnabled(false);
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  const int drop = lines_ - static_cast<int>(kept);
  if (drop > 0) {
    if (kept == 0) {
      // Nothing of the old text stays: start from an empty document.
      cursor.select(QTextCursor::Document);
      cursor.removeSelectedText();
      lines_ = 0;
    } else {
      cursor.movePosition(QTextCursor::Start);
      // Moving drop blocks down with the anchor left at the start selects the first drop lines
      // together with their line breaks.
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, drop);
      cursor.removeSelectedText();
      lines_ -= drop;
    }
  }
  cursor.movePosition(QTextCursor::End);
  for (std::size_t i = kept; i < model.size(); ++i) InsertLine(cursor, model[i]);
  cursor.endEditBlock();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  setUpdatesEnabled(true);
}

void MonitorMemo::Reload(const MonitorPane& pane) {
  refresh_.stop();
  appended_ = 0;
  cleared_ = false;
  setUpdatesEnabled(false);
  clear();
  lines_ = 0;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  for (const MonitorLine& line : pane.Lines()) InsertLine(cursor, line);
  cursor.endEditBlock();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  setUpdatesEnabled(true);
}

void MonitorMemo::UpdateWordWrap(bool wrap) {
  setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// Only this one-item menu appears; the base class's handler is not called, so its edit menu is
// never shown.
void MonitorMemo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  connect(menu.addAction(QStringLiteral("Set Font...")), &QAction::triggered, this, &MonitorMemo::fontRequested);
  menu.exec(event->globalPos());
}

}  // namespace zelvo
