#pragma once
// Small pieces the command tabs share: naming controls after the system's
// control names, fixed drop-down lists, and reading an edit as the UTF-8
// text the builders check.

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QString>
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

}  // namespace zelvo
