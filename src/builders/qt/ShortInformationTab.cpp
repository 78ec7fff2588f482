/*
 * Drives the Short Information application from one tab. The type combo decides which of the
 * number and symbol inputs are enabled and refills the symbol list. Refresh sends a header plus
 * refresh body straight through SendZelvoCommand, while Send gathers type, number, symbol and text
 * into a ShortInfoMessage for ShortInfoSendMessage. The type captions depend on the session's
 * HexNumbers setting and can be rebuilt later through ShortInfoFillTypeCombo. The constructor sets
 * the first state by calling the change handler itself before any signal is connected.
 */
#include "builders/qt/ShortInformationTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "builders/ShortInformation.h"
#include "decode/ShortInfo.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "shell/qt/FloatingEdit.h"

namespace zelvo {

ShortInformationTab::ShortInformationTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("ShortInformationTab"));
  ShortInfoTypeComboBox = new QComboBox(this);
  ShortInfoNumberLabel = new QLabel(tr("Number"), this);
  ShortInfoNumberEdit =
      new FloatingEdit(traffic_.GetHost(), FloatingEditKind::ShortInfoNumber, QStringLiteral("0.0"), this);
  ShortInfoSymbolLabel = new QLabel(tr("Symbol Index"), this);
  ShortInfoSymbolComboBox = new QComboBox(this);
  ShortInfoTextEdit = new QLineEdit(this);
  ShortInfoRefreshButton = new QPushButton(tr("&Refresh"), this);
  ShortInfoSendButton = new QPushButton(tr("&Send"), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Information Type"), this), 0, 0);
  grid->addWidget(ShortInfoTypeComboBox, 0, 1);
  grid->addWidget(ShortInfoRefreshButton, 0, 2);
  grid->addWidget(ShortInfoNumberLabel, 1, 0);
  grid->addWidget(ShortInfoNumberEdit, 1, 1);
  grid->addWidget(ShortInfoSymbolLabel, 2, 0);
  grid->addWidget(ShortInfoSymbolComboBox, 2, 1);
  grid->addWidget(new QLabel(tr("Text"), this), 3, 0);
  grid->addWidget(ShortInfoTextEdit, 3, 1);
  grid->addWidget(ShortInfoSendButton, 3, 2);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(1, 1);

  // Same naming as NameControls, written out as a loop.
  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {ShortInfoTypeComboBox, "ShortInfoTypeComboBox"},
           {ShortInfoNumberEdit, "ShortInfoNumberEdit"},
           {ShortInfoSymbolComboBox, "ShortInfoSymbolComboBox"},
           {ShortInfoTextEdit, "ShortInfoTextEdit"},
           {ShortInfoRefreshButton, "ShortInfoRefreshButton"},
           {ShortInfoSendButton, "ShortInfoSendButton"},
       })
    w->setObjectName(QString::fromLatin1(name));

  ShortInfoFillTypeCombo();
  ShortInfoTypeComboBox->setCurrentIndex(0);
  // Called directly because the index-changed signal is connected only afterwards; without this
  // call the enabled inputs and the symbol list would not match type 0 until the first change.
  ShortInfoTypeComboBoxChange();
  connect(ShortInfoTypeComboBox, &QComboBox::currentIndexChanged, this,
          &ShortInformationTab::ShortInfoTypeComboBoxChange);
  connect(ShortInfoRefreshButton, &QPushButton::clicked, this, &ShortInformationTab::ShortInfoRefreshButtonClick);
  connect(ShortInfoSendButton, &QPushButton::clicked, this, &ShortInformationTab::ShortInfoSendButtonClick);
  // Pressing Return in the text field sends, just as the Send button does.
  connect(ShortInfoTextEdit, &QLineEdit::returnPressed, this, &ShortInformationTab::ShortInfoSendButtonClick);
}

void ShortInformationTab::ShortInfoFillTypeCombo() {
  // Blocking signals keeps clear() and the refill from calling ShortInfoTypeComboBoxChange, so the
  // symbol list and enabled states stay as they were; the blocker lifts when the method returns.
  const QSignalBlocker block(ShortInfoTypeComboBox);
  const int index = ShortInfoTypeComboBox->currentIndex();
  ShortInfoTypeComboBox->clear();
  for (const std::string& item : ShortInfoTypeItems(traffic_.GetSession().User.HexNumbers))
    ShortInfoTypeComboBox->addItem(QString::fromStdString(item));
  // On the first fill the saved index is -1 from the empty combo and becomes 0.
  ShortInfoTypeComboBox->setCurrentIndex(index < 0 ? 0 : index);
}

void ShortInformationTab::ShortInfoTypeComboBoxChange() {
  const int type = ShortInfoTypeComboBox->currentIndex();
  const bool number = ShortInfoHasNumber(type), symbol = ShortInfoHasSymbol(type);
  ShortInfoNumberLabel->setEnabled(number);
  ShortInfoNumberEdit->setEnabled(number);
  ShortInfoSymbolLabel->setEnabled(symbol);
  ShortInfoSymbolComboBox->setEnabled(symbol);
  ShortInfoSymbolComboBox->clear();
  for (const std::string& item : ShortInfoSymbolItems(type))
    ShortInfoSymbolComboBox->addItem(QString::fromStdString(item));
  // Types with no symbol items leave the list empty with nothing selected.
  if (ShortInfoSymbolComboBox->count() > 0) ShortInfoSymbolComboBox->setCurrentIndex(0);
}

void ShortInformationTab::ShortInfoRefreshButtonClick() {
  const std::string header = SALHeader(traffic_.GetSession().User.Remote, traffic_.GetHost(), kShortInfoApplication);
  // An empty header means none could be built for the remote and host, and nothing is sent.
  if (header.empty()) return;
  // max turns a missing selection (-1) into type 0.
  traffic_.SendZelvoCommand(header + ShortInfoRefreshBody(std::max(0, ShortInfoTypeComboBox->currentIndex())));
}

void ShortInformationTab::ShortInfoSendButtonClick() {
  ShortInfoMessage m;
  m.Type = std::max(0, ShortInfoTypeComboBox->currentIndex());
  if (ShortInfoHasNumber(m.Type)) {
    m.Tenths = ShortInfoReadNumber(traffic_.GetHost(), ShortInfoNumberEdit->Value());
    // If no usable number is read from the edit, the whole send is abandoned.
    if (!m.Tenths) return;
  }
  if (ShortInfoHasSymbol(m.Type)) m.Symbol = std::max(0, ShortInfoSymbolComboBox->currentIndex());
  // The edit shows what is sent: at most 80 bytes.
  m.Text = CutUtf8(ShortInfoTextEdit->text().toStdString(), kShortInfoTextMaxBytes);
  // The edit is rewritten only when cutting to kShortInfoTextMaxBytes changed the text.
  if (m.Text != ShortInfoTextEdit->text().toStdString()) ShortInfoTextEdit->setText(QString::fromStdString(m.Text));
  ShortInfoSendMessage(traffic_, m);
}

}  // namespace zelvo
