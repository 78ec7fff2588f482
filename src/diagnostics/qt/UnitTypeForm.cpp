/*
 * Builds the "Set Unit Type" dialog, whose four-character edit is held by a key filter that beeps
 * on refused keys and by a validator for pasted text. A label previews "INT_" plus the text as it
 * is typed. OK and Cancel only close the dialog, so callers read NewType and the two checkboxes
 * after exec returns.
 */
#include "diagnostics/qt/UnitTypeForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "diagnostics/Identify.h"

namespace zelvo {

TUnitTypeForm::TUnitTypeForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("UnitTypeForm"));
  setWindowTitle(tr("Set Unit Type"));
  UnitTypeEdit = new QLineEdit(this);
  UnitTypeEdit->setObjectName(QStringLiteral("UnitTypeEdit"));
  UnitTypeEdit->setMaxLength(4);
  // Pasted text is held to the same rule as typed keys.
  UnitTypeEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,4}")), UnitTypeEdit));
  UnitTypeEdit->installEventFilter(this);
  UnitTypeLabel = new QLabel(QStringLiteral("INT_"), this);
  UnitTypeLabel->setObjectName(QStringLiteral("UnitTypeLabel"));
  MultipleUnitsCheckBox = new QCheckBox(tr("Program Multiple Units"), this);
  MultipleUnitsCheckBox->setObjectName(QStringLiteral("MultipleUnitsCheckBox"));
  UpdateINICheckBox = new QCheckBox(tr("Update Installation Software INI File"), this);
  UpdateINICheckBox->setObjectName(QStringLiteral("UpdateINICheckBox"));
  OKButton = new QPushButton(tr("OK"), this);
  CancelButton = new QPushButton(tr("Cancel"), this);
  HelpButton = new QPushButton(tr("&Help"), this);
  OKButton->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Unit Type"), this), 0, 0);
  grid->addWidget(UnitTypeEdit, 0, 1);
  grid->addWidget(UnitTypeLabel, 0, 2);
  grid->addWidget(MultipleUnitsCheckBox, 1, 0, 1, 3);
  grid->addWidget(UpdateINICheckBox, 2, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  grid->addLayout(buttons, 3, 0, 1, 3);

  connect(UnitTypeEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { UnitTypeLabel->setText(QStringLiteral("INT_") + text); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] { emit helpRequested(kHelpTopic); });
}

// Uses the edit text as it stands, which the validator keeps to at most four characters from A–Z,
// a–z and 0–9.
std::string TUnitTypeForm::NewType() const { return NewUnitType(UnitTypeEdit->text().toStdString()); }

bool TUnitTypeForm::eventFilter(QObject* watched, QEvent* event) {
  // Only backspace, letters and digits reach the edit; any other character
  // is refused with a beep. Keys without a character (arrows) pass.
  if (watched == UnitTypeEdit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only a single printable character is judged. A non-ASCII one is refused without calling
    // UnitTypeCharacterAllowed, and an ASCII one goes to it. Enter, Tab and other keys with no
    // printable text are never refused, so Enter still reaches the default OK button.
    if (key->key() != Qt::Key_Backspace && text.size() == 1 && text[0].isPrint() &&
        !(text[0].unicode() < 128 && UnitTypeCharacterAllowed(static_cast<char>(text[0].unicode())))) {
      QApplication::beep();
      // Returning true consumes the key, so the edit never sees it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zelvo
