/*
 * Lays out the Access Control tab and turns its controls into commands. Every command button is
 * wired to AccessButtonClick with its own command code. That handler checks both destination combo
 * boxes and sends the body from AccessControlBody to the access control application. Checking an
 * entry in either destination box reruns the enable rule from AccessFieldsEnabled. The network
 * handler always goes on into the access point handler.
 */
#include "builders/qt/AccessControlTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builders/AccessControl.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

AccessControlTab::AccessControlTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("AccessControlTab"));
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;

  auto* destination = new QGroupBox(tr("Destination"), this);
  auto* d = new QGridLayout(destination);
  AccessNetworkComboBox = new NumberComboBox(host, options, destination);
  AccessNetworkComboBox->FillComboWithAll(0, 255, 0);
  AccessPointComboBox = new NumberComboBox(host, options, destination);
  AccessPointComboBox->FillComboWithAll(0, 255, 0);
  AccessPointLabel = new QLabel(tr("Access Point"), destination);
  d->addWidget(new QLabel(tr("Network"), destination), 0, 0);
  d->addWidget(AccessNetworkComboBox, 0, 1);
  d->addWidget(AccessPointLabel, 1, 0);
  d->addWidget(AccessPointComboBox, 1, 1);
  // The stretch row under the two fields keeps them at the top when the command group is taller.
  d->setRowStretch(2, 1);

  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  AccessLockButton = new QPushButton(tr("Lock"), command);
  AccessCloseButton = new QPushButton(tr("Close"), command);
  AccessActivityLabel = new QLabel(tr("Activity Messages:"), command);
  AccessLeftOpenButton = new QPushButton(tr("Left Open"), command);
  AccessForcedOpenButton = new QPushButton(tr("Forced Open"), command);
  AccessClosedButton = new QPushButton(tr("Closed"), command);
  AccessRequestToExitButton = new QPushButton(tr("Request to Exit"), command);
  AccessDirectionLabel = new QLabel(tr("Direction"), command);
  AccessDirectionComboBox = FixedList(command, AccessDirectionCaptions());
  AccessRequestingLabel = new QLabel(tr("Requesting ID"), command);
  AccessRequestingEdit = new QLineEdit(command);
  // The limit allows two characters for each of the kAccessIdMaxBytes bytes the ID can carry.
  AccessRequestingEdit->setMaxLength(2 * kAccessIdMaxBytes);
  AccessValidRequestButton = new QPushButton(tr("Valid Request"), command);
  AccessInvalidRequestButton = new QPushButton(tr("Invalid Request"), command);
  c->addWidget(new QLabel(tr("Request Messages:"), command), 0, 0);
  c->addWidget(AccessLockButton, 0, 1);
  c->addWidget(AccessCloseButton, 0, 2);
  c->addWidget(AccessActivityLabel, 1, 0);
  c->addWidget(AccessLeftOpenButton, 1, 1);
  c->addWidget(AccessForcedOpenButton, 1, 2);
  c->addWidget(AccessClosedButton, 1, 3);
  c->addWidget(AccessRequestToExitButton, 1, 4);
  c->addWidget(AccessDirectionLabel, 2, 0);
  c->addWidget(AccessDirectionComboBox, 2, 1);
  c->addWidget(AccessRequestingLabel, 2, 2);
  // The ID edit spans columns 3 and 4, so it lines up under the last two activity buttons.
  c->addWidget(AccessRequestingEdit, 2, 3, 1, 2);
  c->addWidget(AccessValidRequestButton, 3, 1);
  c->addWidget(AccessInvalidRequestButton, 3, 2);
  c->setRowStretch(4, 1);

  auto* top = new QHBoxLayout(this);
  top->addWidget(destination);
  // Only the command group takes extra width (stretch 1). The destination group keeps its size
  // hint.
  top->addWidget(command, 1);

  // Each listed control gets the object name of its member. The "Network" and "Request Messages:"
  // labels and the two group boxes get none.
  NameControls({{AccessNetworkComboBox, "AccessNetworkComboBox"},
                {AccessPointLabel, "AccessPointLabel"},
                {AccessPointComboBox, "AccessPointComboBox"},
                {AccessLockButton, "AccessLockButton"},
                {AccessCloseButton, "AccessCloseButton"},
                {AccessActivityLabel, "AccessActivityLabel"},
                {AccessLeftOpenButton, "AccessLeftOpenButton"},
                {AccessForcedOpenButton, "AccessForcedOpenButton"},
                {AccessClosedButton, "AccessClosedButton"},
                {AccessRequestToExitButton, "AccessRequestToExitButton"},
                {AccessDirectionLabel, "AccessDirectionLabel"},
                {AccessDirectionComboBox, "AccessDirectionComboBox"},
                {AccessRequestingLabel, "AccessRequestingLabel"},
                {AccessRequestingEdit, "AccessRequestingEdit"},
                {AccessValidRequestButton, "AccessValidRequestButton"},
                {AccessInvalidRequestButton, "AccessInvalidRequestButton"}});
  // Pairs each button with the command code passed to AccessControlBody. The order of the pairs
  // has no effect, since each button gets its own connection.
  const std::pair<QPushButton*, int> buttons[] = {
      {AccessCloseButton, kAccessClose},
      {AccessLockButton, kAccessLock},
      {AccessLeftOpenButton, kAccessLeftOpen},
      {AccessForcedOpenButton, kAccessForcedOpen},
      {AccessClosedButton, kAccessClosed},
      {AccessRequestToExitButton, kAccessRequestToExit},
      {AccessValidRequestButton, kAccessValidRequest},
      {AccessInvalidRequestButton, kAccessInvalidRequest},
  };
  // button = button copies the code into the closure, so each click sends the code its own button
  // was paired with.
  for (auto [b, button] : buttons)
    connect(b, &QPushButton::clicked, this, [this, button = button] { AccessButtonClick(button); });
  connect(AccessNetworkComboBox, &NumberComboBox::entryChecked, this, &AccessControlTab::AccessNetworkComboBoxChange);
  connect(AccessPointComboBox, &NumberComboBox::entryChecked, this, &AccessControlTab::AccessPointComboBoxChange);
}

void AccessControlTab::AccessNetworkComboBoxChange() {
  const bool allNetworks = AccessNetworkComboBox->AllSelected();
  // Picking All networks first forces the access point to kAccessAll, so the enables below are
  // worked out from that forced value.
  if (allNetworks) AccessPointComboBox->setCurrentIndex(kAccessAll);
  const AccessEnables e = AccessFieldsEnabled(allNetworks, AccessPointComboBox->AllSelected());
  AccessPointComboBox->setEnabled(e.AccessPoint);
  AccessPointLabel->setEnabled(e.AccessPoint);
  // Called last, so the activity widgets follow the access point value just forced.
  AccessPointComboBoxChange();
}

void AccessControlTab::AccessPointComboBoxChange() {
  const bool on =
      AccessFieldsEnabled(AccessNetworkComboBox->AllSelected(), AccessPointComboBox->AllSelected()).Activity;
  // All eleven activity and ID-request widgets share one enable flag. Lock and Close are not in
  // the list and stay enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{
           AccessActivityLabel, AccessLeftOpenButton, AccessForcedOpenButton, AccessClosedButton,
           AccessRequestToExitButton, AccessDirectionLabel, AccessDirectionComboBox, AccessRequestingLabel,
           AccessRequestingEdit, AccessValidRequestButton, AccessInvalidRequestButton})
    w->setEnabled(on);
}

void AccessControlTab::AccessButtonClick(int button) {
  // Nothing is sent unless both destination boxes hold a valid integer. The boxes' current
  // indices, the direction index and the ID text are passed as they stand.
  if (!AccessNetworkComboBox->CheckIntegerComboBox() || !AccessPointComboBox->CheckIntegerComboBox()) return;
  SendSalCommand(traffic_, kAccessApplication,
                 AccessControlBody(button, AccessNetworkComboBox->currentIndex(), AccessPointComboBox->currentIndex(),
                                   AccessDirectionComboBox->currentIndex(), EditText(AccessRequestingEdit)));
}

}  // namespace zelvo
