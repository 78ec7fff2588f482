/*
 * Builds the Control tab and sends its commands through SendSalCommand. The trigger or enable
 * radio choice sets the application, the captions of the two number fields and whether Indicator
 * Kill is enabled. Send checks both number fields before sending the group and level body; kill
 * checks only the group and goes to the trigger control application.
 */
#include "builders/qt/ControlTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "builders/CommandText.h"
#include "builders/Control.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

ControlTab::ControlTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("ControlTab"));
  ControlApplicationRadioGroup = new QGroupBox(tr("Control Application"), this);
  auto* apps = new QVBoxLayout(ControlApplicationRadioGroup);
  ControlTriggerRadioButton = new QRadioButton(tr("Trigger Control (CA)"), ControlApplicationRadioGroup);
  ControlEnableRadioButton = new QRadioButton(tr("Enable Control (CB)"), ControlApplicationRadioGroup);
  ControlTriggerRadioButton->setChecked(true);
  apps->addWidget(ControlTriggerRadioButton);
  apps->addWidget(ControlEnableRadioButton);
  apps->addStretch();

  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;
  // Both labels start with no text; ControlApplicationRadioGroupClick sets their captions.
  ControlGroupLabel = new QLabel(command);
  ControlGroupComboBox = new NumberComboBox(host, options, command);
  // Group and level get the same FillCombo(0, 256, 0) setup, so both offer the same list.
  ControlGroupComboBox->FillCombo(0, 256, 0);
  ControlLevelLabel = new QLabel(command);
  ControlLevelComboBox = new NumberComboBox(host, options, command);
  ControlLevelComboBox->FillCombo(0, 256, 0);
  c->addWidget(ControlGroupLabel, 0, 0);
  c->addWidget(ControlGroupComboBox, 0, 1);
  c->addWidget(ControlLevelLabel, 1, 0);
  c->addWidget(ControlLevelComboBox, 1, 1);
  c->setRowStretch(2, 1);

  ControlSendButton = new QPushButton(tr("&Send"), this);
  ControlKillButton = new QPushButton(tr("Indicator &Kill"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(ControlSendButton);
  side->addWidget(ControlKillButton);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(ControlApplicationRadioGroup);
  top->addWidget(command);
  top->addLayout(side);
  top->addStretch();

  NameControls({{ControlApplicationRadioGroup, "ControlApplicationRadioGroup"},
                {ControlTriggerRadioButton, "ControlTriggerRadioButton"},
                {ControlEnableRadioButton, "ControlEnableRadioButton"},
                {ControlGroupLabel, "ControlGroupLabel"},
                {ControlGroupComboBox, "ControlGroupComboBox"},
                {ControlLevelLabel, "ControlLevelLabel"},
                {ControlLevelComboBox, "ControlLevelComboBox"},
                {ControlSendButton, "ControlSendButton"},
                {ControlKillButton, "ControlKillButton"}});
  connect(ControlSendButton, &QPushButton::clicked, this, &ControlTab::ControlSendButtonClick);
  connect(ControlKillButton, &QPushButton::clicked, this, &ControlTab::ControlKillButtonClick);
  // Only the trigger button is connected; the two radios share a parent and are exclusive, so
  // toggled fires when it is checked or unchecked and choosing Enable refreshes too.
  connect(ControlTriggerRadioButton, &QRadioButton::toggled, this, &ControlTab::ControlApplicationRadioGroupClick);
  // Called once after the connect so the empty labels get captions and the kill button matches the
  // default trigger choice.
  ControlApplicationRadioGroupClick();
}

// Reads the radio each time; nothing caches the choice.
bool ControlTab::TriggerControl() const { return ControlTriggerRadioButton->isChecked(); }

void ControlTab::ControlApplicationRadioGroupClick() {
  const bool trigger = TriggerControl();
  ControlGroupLabel->setText(QString::fromLatin1(ControlGroupCaption(trigger)));
  ControlLevelLabel->setText(QString::fromLatin1(ControlValueCaption(trigger)));
  ControlKillButton->setEnabled(trigger);
}

void ControlTab::ControlSendButtonClick() {
  // The level is checked only if the group passes; either failure stops the send.
  if (!ControlGroupComboBox->CheckIntegerComboBox() || !ControlLevelComboBox->CheckIntegerComboBox()) return;
  // The body fills the first member of the pair and the second is left empty.
  SendSalCommand(traffic_, ControlApplication(TriggerControl()),
                 {ControlSendBody(ControlGroupComboBox->Value(), ControlLevelComboBox->Value()), {}});
}

void ControlTab::ControlKillButtonClick() {
  // Enable control has no indicator kill.
  if (!TriggerControl() || !ControlGroupComboBox->CheckIntegerComboBox()) return;
  // The application is the trigger constant, since the guard above already requires trigger
  // control.
  SendSalCommand(traffic_, kTriggerControlApplication, {ControlIndicatorKillBody(ControlGroupComboBox->Value()), {}});
}

}  // namespace zelvo
