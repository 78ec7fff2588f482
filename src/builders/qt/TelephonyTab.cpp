/*
 * Builds the master and slave telephony tabs. Every button is tied to one command constant through
 * a table of button and constant pairs, and one handler per tab sends that command with
 * SendSalCommand on the shared Traffic. The master handler always reads the call type combo, the
 * failure reason combo and the phone number edit, whatever the button, and passes all three to
 * TelephonyMasterBody. The slave handler always passes the diversion number edit. No state is kept
 * beyond the widget pointers and the Traffic reference.
 */
#include "builders/qt/TelephonyTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "builders/Telephony.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"

namespace zelvo {

TelephonyMasterTab::TelephonyMasterTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("TelephonyMasterTab"));
  TelePhoneNumberEdit = new QLineEdit(this);
  auto* number = new QHBoxLayout;
  number->addWidget(new QLabel(tr("Telephone Number"), this));
  number->addWidget(TelePhoneNumberEdit, 1);

  auto* hook = new QGroupBox(tr("On / Off Hook"), this);
  auto* h = new QGridLayout(hook);
  TeleOnHookButton = new QPushButton(tr("On Hook"), hook);
  // Call type captions with the first selected; the current index goes out with every master
  // button, not only Off Hook.
  TeleOffHookComboBox = FixedList(hook, TeleCallTypeCaptions());
  TeleOffHookButton = new QPushButton(tr("Off Hook"), hook);
  // On Hook spans both columns of row 0, above the combo and the Off Hook button.
  h->addWidget(TeleOnHookButton, 0, 0, 1, 2);
  h->addWidget(TeleOffHookComboBox, 1, 0);
  h->addWidget(TeleOffHookButton, 1, 1);

  auto* failure = new QGroupBox(tr("Failure"), this);
  auto* f = new QGridLayout(failure);
  // Failure reasons with the first selected; like the call type, the selection is read on every
  // master click.
  TeleDialOutFailureComboBox = FixedList(failure, TeleDialOutFailureCaptions());
  TeleDialOutButton = new QPushButton(tr("Dial Out"), failure);
  TeleDialInButton = new QPushButton(tr("Dial In"), failure);
  f->addWidget(new QLabel(tr("Reason"), failure), 0, 0);
  f->addWidget(TeleDialOutFailureComboBox, 0, 1);
  f->addWidget(TeleDialOutButton, 1, 0);
  f->addWidget(TeleDialInButton, 1, 1);

  TeleInternetRequestButton = new QPushButton(tr("Internet Request"), this);
  TeleRingingButton = new QPushButton(tr("Ringing"), this);
  TeleRecallOutgoingButton = new QPushButton(tr("Recall Outgoing"), this);
  TeleRecallIncomingButton = new QPushButton(tr("Recall Incoming"), this);
  auto* side = new QVBoxLayout;
  // Four buttons stacked with a stretch beneath, so they stay at the top.
  for (auto* b : {TeleInternetRequestButton, TeleRingingButton, TeleRecallOutgoingButton, TeleRecallIncomingButton})
    side->addWidget(b);
  side->addStretch();

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(hook);
  boxes->addWidget(failure);
  boxes->addLayout(side);
  boxes->addStretch();
  auto* top = new QVBoxLayout(this);
  top->addLayout(number);
  top->addLayout(boxes);
  top->addStretch();

  NameControls({{TelePhoneNumberEdit, "TelePhoneNumberEdit"},
                {TeleOnHookButton, "TeleOnHookButton"},
                {TeleOffHookComboBox, "TeleOffHookComboBox"},
                {TeleOffHookButton, "TeleOffHookButton"},
                {TeleDialOutFailureComboBox, "TeleDialOutFailureComboBox"},
                {TeleDialOutButton, "TeleDialOutButton"},
                {TeleDialInButton, "TeleDialInButton"},
                {TeleInternetRequestButton, "TeleInternetRequestButton"},
                {TeleRingingButton, "TeleRingingButton"},
                {TeleRecallOutgoingButton, "TeleRecallOutgoingButton"},
                {TeleRecallIncomingButton, "TeleRecallIncomingButton"}});
  // Pairs each button with its command constant; the order here does not affect the layout, which
  // was set above.
  const std::pair<QPushButton*, int> buttons[] = {
      {TeleOnHookButton, kTeleOnHook},
      {TeleOffHookButton, kTeleOffHook},
      {TeleRingingButton, kTeleRinging},
      {TeleRecallOutgoingButton, kTeleRecallOutgoing},
      {TeleRecallIncomingButton, kTeleRecallIncoming},
      {TeleDialOutButton, kTeleDialOut},
      {TeleDialInButton, kTeleDialIn},
      {TeleInternetRequestButton, kTeleInternetRequest},
  };
  // The init-capture copies the structured binding, since a structured binding cannot be captured
  // by name before C++20; each lambda keeps its own constant.
  for (auto [b, button] : buttons)
    connect(b, &QPushButton::clicked, this, [this, button = button] { TeleMasterButtonClick(button); });
}

void TelephonyMasterTab::TeleMasterButtonClick(int button) {
  // All three inputs are read at click time, so changing the combos or the number between clicks
  // changes what the next button sends.
  SendSalCommand(traffic_, kTelephonyApplication,
                 TelephonyMasterBody(button, TeleOffHookComboBox->currentIndex(),
                                     TeleDialOutFailureComboBox->currentIndex(), EditText(TelePhoneNumberEdit)));
}

TelephonySlaveTab::TelephonySlaveTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("TelephonySlaveTab"));
  TeleIsolationNormalButton = new QPushButton(tr("Isolation Normal"), this);
  TeleIsolateSecondaryButton = new QPushButton(tr("Isolate Secondary"), this);
  TeleSlaveRecallOutgoingButton = new QPushButton(tr("Recall Outgoing"), this);
  TeleSlaveRecallIncomingButton = new QPushButton(tr("Recall Incoming"), this);
  TeleRejectCallButton = new QPushButton(tr("Reject Call"), this);
  auto* left = new QVBoxLayout;
  for (auto* b : {TeleIsolationNormalButton, TeleIsolateSecondaryButton, TeleSlaveRecallOutgoingButton,
                  TeleSlaveRecallIncomingButton, TeleRejectCallButton})
    left->addWidget(b);
  left->addStretch();

  auto* diversion = new QGroupBox(tr("Diversion"), this);
  auto* d = new QGridLayout(diversion);
  TeleNumberEdit = new QLineEdit(diversion);
  TeleDivertButton = new QPushButton(tr("Divert"), diversion);
  TeleClearDiversionButton = new QPushButton(tr("Clear Diversion"), diversion);
  d->addWidget(new QLabel(tr("Number"), diversion), 0, 0);
  // The number edit spans columns 1 and 2, above the Divert and Clear Diversion buttons.
  d->addWidget(TeleNumberEdit, 0, 1, 1, 2);
  d->addWidget(TeleDivertButton, 1, 1);
  d->addWidget(TeleClearDiversionButton, 1, 2);
  // The empty row 2 takes the spare height, so the controls stay at the top of the box.
  d->setRowStretch(2, 1);

  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addWidget(diversion);
  top->addStretch();

  NameControls({{TeleIsolationNormalButton, "TeleIsolationNormalButton"},
                {TeleIsolateSecondaryButton, "TeleIsolateSecondaryButton"},
                {TeleSlaveRecallOutgoingButton, "TeleSlaveRecallOutgoingButton"},
                {TeleSlaveRecallIncomingButton, "TeleSlaveRecallIncomingButton"},
                {TeleRejectCallButton, "TeleRejectCallButton"},
                {TeleNumberEdit, "TeleNumberEdit"},
                {TeleDivertButton, "TeleDivertButton"},
                {TeleClearDiversionButton, "TeleClearDiversionButton"}});
  // Divert and Clear Diversion go through the same handler as the plain buttons; only the constant
  // differs.
  const std::pair<QPushButton*, int> buttons[] = {
      {TeleIsolationNormalButton, kTeleIsolationNormal},
      {TeleIsolateSecondaryButton, kTeleIsolateSecondary},
      {TeleSlaveRecallOutgoingButton, kTeleSlaveRecallOutgoing},
      {TeleSlaveRecallIncomingButton, kTeleSlaveRecallIncoming},
      {TeleRejectCallButton, kTeleRejectCall},
      {TeleDivertButton, kTeleDivert},
      {TeleClearDiversionButton, kTeleClearDiversion},
  };
  for (auto [b, button] : buttons)
    connect(b, &QPushButton::clicked, this, [this, button = button] { TeleSlaveButtonClick(button); });
}

void TelephonySlaveTab::TeleSlaveButtonClick(int button) {
  // The number edit's UTF-8 text is passed for every slave button, including the isolation, recall
  // and reject buttons.
  SendSalCommand(traffic_, kTelephonyApplication, TelephonySlaveBody(button, EditText(TeleNumberEdit)));
}

}  // namespace zelvo
