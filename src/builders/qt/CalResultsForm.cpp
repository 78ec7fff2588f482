/*
 * Builds a modal dialog that shows the given lines read-only, one per row, a label with their
 * count and a single OK button that accepts the dialog.
 */
#include "builders/qt/CalResultsForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

TCalResultsForm::TCalResultsForm(const QString& caption, const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("CalResultsForm"));
  setWindowTitle(caption);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
  // The count is the number of entries passed in, so an empty vector gives an empty memo and
  // "Count: 0".
  Label1 = new QLabel(QStringLiteral("Count: %1").arg(lines.size()), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addWidget(Label1);
  layout->addWidget(buttons);
  resize(360, 400);
}

}  // namespace zelvo
