/*
 * Builds the "Set User Key Strings" dialog around a three-column table. Its first row holds
 * read-only titles, and rows 1 to kUserButtonCount hold each button's fixed label, then its name
 * and command string. The constructor leaves the name and command cells empty, so Load must fill
 * them from the buttons before the dialog is shown. Store copies the cells back and marks the
 * project changed. A resize hands the width the window gains to the string column.
 */
#include "shell/qt/StringForm.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/UserButtons.h"

namespace zelvo {

namespace {
constexpr int kStringColumnWidth = 180;
constexpr int kWidthBesideStringColumn = 142;
}  // namespace

TStringForm::TStringForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StringForm"));
  setWindowTitle(QStringLiteral("Set User Key Strings"));
  // Row 0 holds the titles, rows 1 to 9 the buttons.
  StringGrid = new QTableWidget(kUserButtonCount + 1, 3, this);
  StringGrid->setObjectName(QStringLiteral("StringGrid"));
  StringGrid->horizontalHeader()->hide();
  StringGrid->verticalHeader()->hide();
  for (int c = 0; c < 3; ++c) {
    auto* title = new QTableWidgetItem(QString::fromLatin1(kUserKeyTitles[static_cast<std::size_t>(c)]));
    // Enabled only, so titles and labels can be neither selected nor edited.
    title->setFlags(Qt::ItemIsEnabled);
    StringGrid->setItem(0, c, title);
  }
  for (int n = 1; n <= kUserButtonCount; ++n) {
    auto* label = new QTableWidgetItem(QString::fromStdString(UserKeyLabel(n)));
    label->setFlags(Qt::ItemIsEnabled);
    StringGrid->setItem(n, 0, label);
  }
  StringGrid->setColumnWidth(2, kStringColumnWidth);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A HelpRole button closes nothing; it only runs HelpRequested, and does nothing while that is
  // unset.
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (HelpRequested) HelpRequested();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid);
  layout->addWidget(buttons);
  resize(460, 330);
}

void TStringForm::Load(const UserButtons& buttons) {
  for (int n = 1; n <= kUserButtonCount; ++n) {
    const UserButton& b = buttons.Button[static_cast<std::size_t>(n - 1)];
    // Each Load puts fresh items in place, and the table deletes the items they replace.
    StringGrid->setItem(n, 1, new QTableWidgetItem(QString::fromStdString(b.Caption)));
    StringGrid->setItem(n, 2, new QTableWidgetItem(QString::fromStdString(b.Command)));
  }
}

void TStringForm::Store(UserButtons& buttons) const {
  for (int n = 1; n <= kUserButtonCount; ++n) {
    UserButton& b = buttons.Button[static_cast<std::size_t>(n - 1)];
    const QTableWidgetItem* name = StringGrid->item(n, 1);
    const QTableWidgetItem* text = StringGrid->item(n, 2);
    // A cell that was never filled gives an empty caption or command.
    b.Caption = name ? name->text().toStdString() : std::string();
    b.Command = text ? text->text().toStdString() : std::string();
  }
  // Set on every Store, even when no cell changed.
  buttons.ProjectModified = true;
}

void TStringForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The String column takes the width the window gains.
  StringGrid->setColumnWidth(2, std::max(kStringColumnWidth / 2, width() - kWidthBesideStringColumn));
}

}  // namespace zelvo
