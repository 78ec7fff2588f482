/*
 * Builds the Labels tab: destination combos for application and group, a command box with variant,
 * language, action selector, a choice of text, icon or language, and a data edit, plus a Send
 * button. The constructor connects Send, the application entry check and the three type radios. It
 * then runs UpdateNumberFormat and LabelAppComboBoxChange once, so the data caption, its
 * visibility and length limit, and the action selector's enabled state already match the defaults.
 * Send checks the typed combo entries, gathers them into LabelFields, and hands the body from
 * LabelCommandBody to SendSalCommand together with the application.
 */
#include "builders/qt/LabelsTab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "builders/Labels.h"
#include "builders/Lighting.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

LabelsTab::LabelsTab(Traffic& traffic, bool& showApplicationWarning, QWidget* parent)
    : QWidget(parent), traffic_(traffic), showApplicationWarning_(showApplicationWarning) {
  setObjectName(QStringLiteral("LabelsTab"));
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;

  auto* destination = new QGroupBox(tr("Destination"), this);
  auto* d = new QGridLayout(destination);
  LabelAppComboBox = new NumberComboBox(host, options, destination);
  LabelAppComboBox->FillCombo(0, 256, 56);
  LabelGroupComboBox = new NumberComboBox(host, options, destination);
  LabelGroupComboBox->FillCombo(0, 256, 0);
  d->addWidget(new QLabel(tr("Application"), destination), 0, 0);
  d->addWidget(LabelAppComboBox, 0, 1);
  d->addWidget(new QLabel(tr("Group"), destination), 1, 0);
  d->addWidget(LabelGroupComboBox, 1, 1);
  // The empty third row takes the spare height, so the two rows stay at the top of the box.
  d->setRowStretch(2, 1);

  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  // Only the index of this list is sent (see LabelSendButtonClick), so the four captions must stay
  // in the order of the variant values they stand for.
  LabelFlavourComboBox = FixedList(command, std::initializer_list<const char*>{"0", "1", "2", "3"});
  LabelLanguageComboBox = new NumberComboBox(host, options, command);
  LabelLanguageComboBox->FillLanguageCombo(0, 256, 1);
  LabelLanguageComboBox->SetAutoWidthDropDown(true);
  LabelActionComboBox = new NumberComboBox(host, options, command);
  LabelActionComboBox->FillCombo(0, 256, 0);
  LabelActionLabel = new QLabel(tr("Action Selector"), command);
  c->addWidget(new QLabel(tr("Variant"), command), 0, 0);
  c->addWidget(LabelFlavourComboBox, 0, 1);
  c->addWidget(new QLabel(tr("Language"), command), 1, 0);
  c->addWidget(LabelLanguageComboBox, 1, 1);
  c->addWidget(LabelActionLabel, 2, 0);
  c->addWidget(LabelActionComboBox, 2, 1);

  // One button group keeps the three type radios exclusive, although they sit in a layout of their
  // own inside the command box.
  auto* radios = new QButtonGroup(this);
  LabelTextRadioButton = new QRadioButton(tr("Text label"), command);
  LabelIconRadioButton = new QRadioButton(tr("Predefined icon"), command);
  LabelLanguageRadioButton = new QRadioButton(tr("Set Preferred Language"), command);
  auto* types = new QVBoxLayout;
  for (auto* radio : {LabelTextRadioButton, LabelIconRadioButton, LabelLanguageRadioButton}) {
    radios->addButton(radio);
    types->addWidget(radio);
  }
  // Checked before the toggled handlers are connected below, so this start-up choice does not
  // clear the data edit or run the type handler.
  LabelTextRadioButton->setChecked(true);
  // The radio column spans the three rows of variant, language and action selector in column 2.
  c->addLayout(types, 0, 2, 3, 1);
  LabelDataLabel = new QLabel(command);
  LabelDataEdit = new QLineEdit(command);
  c->addWidget(LabelDataLabel, 3, 0, 1, 4);
  c->addWidget(LabelDataEdit, 4, 0, 1, 4);
  // Column 3 takes the spare width; the data caption and edit span columns 0 to 3, so they widen
  // with the box.
  c->setColumnStretch(3, 1);

  LabelSendButton = new QPushButton(tr("&Send"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(LabelSendButton);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(destination);
  top->addWidget(command, 1);
  top->addLayout(side);

  NameControls({{LabelAppComboBox, "LabelAppComboBox"},
                {LabelGroupComboBox, "LabelGroupComboBox"},
                {LabelFlavourComboBox, "LabelFlavourComboBox"},
                {LabelLanguageComboBox, "LabelLanguageComboBox"},
                {LabelActionComboBox, "LabelActionComboBox"},
                {LabelActionLabel, "LabelActionLabel"},
                {LabelTextRadioButton, "LabelTextRadioButton"},
                {LabelIconRadioButton, "LabelIconRadioButton"},
                {LabelLanguageRadioButton, "LabelLanguageRadioButton"},
                {LabelDataLabel, "LabelDataLabel"},
                {LabelDataEdit, "LabelDataEdit"},
                {LabelSendButton, "LabelSendButton"}});

  connect(LabelSendButton, &QPushButton::clicked, this, &LabelsTab::LabelSendButtonClick);
  // The action selector's enabled state is refreshed only when the application entry is checked,
  // not on every keystroke or index change.
  connect(LabelAppComboBox, &NumberComboBox::entryChecked, this, &LabelsTab::LabelAppComboBoxExit);
  for (auto* radio : {LabelTextRadioButton, LabelIconRadioButton, LabelLanguageRadioButton})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) LabelTypeRadioButtonClick();
    });
  // These two calls set the caption, visibility, length limit and action enable rule for the
  // default selections before the tab is shown.
  UpdateNumberFormat();
  LabelAppComboBoxChange();
}

int LabelsTab::LabelType() const {
  // Text is the fallback when neither of the other two radios is checked.
  if (LabelIconRadioButton->isChecked()) return kLabelIcon;
  if (LabelLanguageRadioButton->isChecked()) return kLabelLanguage;
  return kLabelText;
}

void LabelsTab::UpdateNumberFormat() {
  const int type = LabelType();
  const bool hex = traffic_.GetSession().User.HexNumbers;
  // A preferred-language label carries no data, so its caption and edit are hidden and the length
  // limit is left as it was.
  const bool shown = type != kLabelLanguage;
  LabelDataLabel->setText(QString::fromStdString(LabelDataCaption(type, hex)));
  LabelDataLabel->setVisible(shown);
  LabelDataEdit->setVisible(shown);
  if (shown) LabelDataEdit->setMaxLength(LabelDataMaxLength(type, hex));
}

void LabelsTab::LabelTypeRadioButtonClick() {
  // Clearing first means text typed for one label type is never sent as data of another type after
  // a switch.
  LabelDataEdit->clear();
  UpdateNumberFormat();
}

void LabelsTab::LabelAppComboBoxChange() {
  const bool action = LabelAppComboBox->Value() == kLabelActionApplication;
  LabelActionComboBox->setEnabled(action);
  LabelActionLabel->setEnabled(action);
}

void LabelsTab::LabelAppComboBoxExit() {
  // The warning appears only while the shared setting is true; choosing Ignore clears it through
  // the reference, so later checks through the same setting skip the warning.
  if (showApplicationWarning_ && LabelApplicationNeedsWarning(LabelAppComboBox->Value())) {
    const std::string text = LightingApplicationWarningText(traffic_.GetSession().User.HexNumbers);
    if (traffic_.GetHost().Message(MsgIcon::Warning, text, MsgButtons::OkIgnore) == MsgResult::Ignore)
      showApplicationWarning_ = false;
  }
  LabelAppComboBoxChange();
}

void LabelsTab::LabelSendButtonClick() {
  // The first combo whose check fails ends the send, and nothing is sent.
  for (NumberComboBox* combo : {LabelAppComboBox, LabelGroupComboBox, LabelLanguageComboBox})
    if (!combo->CheckIntegerComboBox()) return;
  LabelFields f;
  f.Application = LabelAppComboBox->Value();
  // The action selector is checked only for the action application, the one case in which it is
  // enabled; its value is still copied below in every case.
  if (f.Application == kLabelActionApplication && !LabelActionComboBox->CheckIntegerComboBox()) return;
  f.Group = LabelGroupComboBox->Value();
  f.Variant = LabelFlavourComboBox->currentIndex();
  f.Language = LabelLanguageComboBox->Value();
  f.ActionSelector = LabelActionComboBox->Value();
  f.Type = LabelType();
  // A language label sends empty data, because its edit is hidden and may hold stale text.
  f.Data = f.Type == kLabelLanguage ? std::string() : EditText(LabelDataEdit);
  f.HexNumbers = traffic_.GetSession().User.HexNumbers;
  SendSalCommand(traffic_, f.Application, LabelCommandBody(f));
}

}  // namespace zelvo
