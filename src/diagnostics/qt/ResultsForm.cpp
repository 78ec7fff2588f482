/*
 * Builds a read-only, non-wrapping text list with a count label and an OK button that accepts.
 * SetLines fills the text and stores the number of lines. The count label is written only in
 * showEvent, so SetLines must come before the form is shown for the count to be right.
 */
#include "diagnostics/qt/ResultsForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

TResultsForm::TResultsForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ResultsForm"));
  // A title, but no buttons in it: "OK" closes the window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(360, 420);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1, 1);
  bottom->addWidget(OKButton);
  layout->addLayout(bottom);
}

void TResultsForm::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& l : lines) text << QString::fromStdString(l);
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
  // Counts vector entries, so an empty string still counts as a line.
  lineCount_ = static_cast<int>(lines.size());
}

void TResultsForm::showEvent(QShowEvent* event) {
  Label1->setText(tr("Count: ") + QString::number(lineCount_));
  QDialog::showEvent(event);
}

}  // namespace zelvo
