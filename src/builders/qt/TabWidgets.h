#pragma once
// Small pieces the command tabs share: naming controls after the system's
// control names, fixed drop-down lists, and reading an edit as the UTF-8
// text the builders check.

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QVBoxLayout>
#include <initializer_list>
#include <string>
#include <utility>

namespace zelvo {

inline void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
  for (auto [object, name] : controls) object->setObjectName(QString::fromLatin1(name));
}

// A drop-down list (not editable) of fixed captions with `index` selected.
template <typename Captions>
QComboBox* FixedList(QWidget* parent, const Captions& captions, int index = 0) {
  auto* combo = new QComboBox(parent);
  for (const char* caption : captions) combo->addItem(QString::fromUtf8(caption));
  combo->setCurrentIndex(index);
  return combo;
}

// An edit's text as UTF-8: characters beyond ASCII stay visible to the
// builders' checks instead of being squeezed into one byte.
inline std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

// Puts a tab on its page inside a scroll area that scrolls sideways only:
// a tab with many controls in a row never makes the window wider than its
// smallest width, and the page keeps the height the tab needs.
inline void InstallTab(QWidget* page, QWidget* tab) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(tab);
  scroll->setMinimumHeight(tab->minimumSizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
  layout->addWidget(scroll);
}

}  // namespace zelvo
