/*
 * Builds two security tabs whose controls each send one security-application command through
 * SendSalCommand on the shared Traffic. Each constructor creates the widgets, lays them out and
 * gives every control a fixed object name, either from the parallel name arrays or through
 * NameControls. It then connects each click to a handler. The handlers keep no state of their own:
 * they read the current spin, edit and combo values at click time and pass them to a body builder.
 * A button made in a loop passes its position in the caption arrays, so reordering those arrays
 * changes the index each button sends.
 */
#include "builders/qt/SecurityTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "builders/Security.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"

namespace zelvo {

namespace {

// Captions of the zone buttons; a button's position here is the index SecurityZoneButtonClick
// passes to SecurityZoneBody.
constexpr const char* kZoneButtons[8] = {"Unsealed", "Sealed", "Open",      "Short",
                                         "Isolated", "Name",   "Arm Ready", "Arm Fail"};
// Object names in the same order as kZoneButtons, so entry i names the button captioned
// kZoneButtons[i].
constexpr const char* kZoneButtonNames[8] = {"SecurityUnsealedButton", "SecuritySealedButton",   "SecurityOpenButton",
                                             "SecurityShortButton",    "SecurityIsolatedButton", "SecurityNameButton",
                                             "SecurityArmReadyButton", "SecurityArmFailButton"};
// Slave button captions; a button's position here is the value SecuritySlaveBody receives, and
// kSlaveButtonNames follows the same order.
constexpr const char* kSlaveButtons[5] = {"Get Status 1", "Get Status 2", "Alarm", "Raise Tamper", "Drop Tamper"};
constexpr const char* kSlaveButtonNames[5] = {"SecurityGetStatus1Button", "SecurityGetStatus2Button",
                                              "SecurityAlarmButton", "SecurityRaiseTamperButton",
                                              "SecurityDropTamperButton"};

}  // namespace

SecurityMasterTab::SecurityMasterTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("SecurityMasterTab"));
  auto* zone = new QGroupBox(tr("Zone Status"), this);
  auto* z = new QGridLayout(zone);
  SecurityZoneSpinEdit = new QSpinBox(zone);
  // Zone 0 is selectable here, while the slave tab's zone-name spin starts at 1.
  SecurityZoneSpinEdit->setRange(0, kSecurityMaxZone);
  SecurityZoneSpinEdit->setValue(0);
  z->addWidget(new QLabel(tr("Zone"), zone), 0, 0);
  z->addWidget(SecurityZoneSpinEdit, 0, 1);
  for (int i = 0; i < 8; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(kZoneButtons[i]), zone);
    b->setObjectName(QString::fromLatin1(kZoneButtonNames[i]));
    SecurityZoneButtons[static_cast<std::size_t>(i)] = b;
    // Row 0 holds the zone spin, so the eight buttons fill rows 1 and 2, four per row. For
    // example, i = 5 ("Name") lands at row 1 + 5 / 4 = 2, column 5 % 4 = 1.
    z->addWidget(b, 1 + i / 4, i % 4);
    // i is captured by value so each button keeps its own index after the loop moves on.
    connect(b, &QPushButton::clicked, this, [this, i] { SecurityZoneButtonClick(i); });
  }

  // Created without a parent; it is taken over when it is added to the right-hand column below.
  auto* status = new QGridLayout;
  SecurityStatus1Edit = new QLineEdit(QString::fromLatin1(kSecurityStatus1Default), this);
  SecurityStatus2Edit = new QLineEdit(QString::fromLatin1(kSecurityStatus2Default), this);
  SecurityStatus1Button = new QPushButton(tr("Status 1"), this);
  SecurityStatus2Button = new QPushButton(tr("Status 2"), this);
  status->addWidget(SecurityStatus1Button, 0, 0);
  status->addWidget(SecurityStatus1Edit, 0, 1);
  status->addWidget(SecurityStatus2Button, 1, 0);
  status->addWidget(SecurityStatus2Edit, 1, 1);

  auto* messages = new QGroupBox(tr("Status Messages"), this);
  auto* m = new QHBoxLayout(messages);
  SecurityMessageComboBox = new QComboBox(messages);
  // Items are added in the order SecurityStatusMessages returns them, so the combo index sent on
  // Send is a position in that list.
  for (const auto& message : SecurityStatusMessages())
    SecurityMessageComboBox->addItem(QString::fromLatin1(message.Caption));
  SecurityMessageComboBox->setCurrentIndex(0);
  SecuritySendButton = new QPushButton(tr("&Send"), messages);
  m->addWidget(SecurityMessageComboBox, 1);
  m->addWidget(SecuritySendButton);

  auto* right = new QVBoxLayout;
  right->addLayout(status);
  right->addWidget(messages);
  right->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(zone);
  top->addLayout(right, 1);

  NameControls({{SecurityZoneSpinEdit, "SecurityZoneSpinEdit"},
                {SecurityStatus1Edit, "SecurityStatus1Edit"},
                {SecurityStatus1Button, "SecurityStatus1Button"},
                {SecurityStatus2Edit, "SecurityStatus2Edit"},
                {SecurityStatus2Button, "SecurityStatus2Button"},
                {SecurityMessageComboBox, "SecurityMessageComboBox"},
                {SecuritySendButton, "SecuritySendButton"}});
  connect(SecurityStatus1Button, &QPushButton::clicked, this, &SecurityMasterTab::SecurityStatus1ButtonClick);
  connect(SecurityStatus2Button, &QPushButton::clicked, this, &SecurityMasterTab::SecurityStatus2ButtonClick);
  connect(SecuritySendButton, &QPushButton::clicked, this, &SecurityMasterTab::SecuritySendButtonClick);
}

void SecurityMasterTab::SecurityZoneButtonClick(int button) {
  // Passes the button index, the spin's value and its displayed text; the body is paired with a
  // value-initialized second member.
  SendSalCommand(
      traffic_, kSecurityApplication,
      {SecurityZoneBody(button, SecurityZoneSpinEdit->value(), SecurityZoneSpinEdit->text().toStdString()), {}});
}

void SecurityMasterTab::SecurityStatus1ButtonClick() {
  // SecurityStatusBody returns the whole value SendSalCommand takes, built from status number 1
  // and the edit's UTF-8 text.
  SendSalCommand(traffic_, kSecurityApplication, SecurityStatusBody(1, EditText(SecurityStatus1Edit)));
}

void SecurityMasterTab::SecurityStatus2ButtonClick() {
  SendSalCommand(traffic_, kSecurityApplication, SecurityStatusBody(2, EditText(SecurityStatus2Edit)));
}

void SecurityMasterTab::SecuritySendButtonClick() {
  SendSalCommand(traffic_, kSecurityApplication,
                 {SecurityStatusMessageBody(SecurityMessageComboBox->currentIndex()), {}});
}

SecuritySlaveTab::SecuritySlaveTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("SecuritySlaveTab"));
  auto* left = new QVBoxLayout;
  // Five buttons stacked in one column; i is both the kSlaveButtons position and the value handed
  // to SecuritySlaveBody.
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(kSlaveButtons[i]), this);
    b->setObjectName(QString::fromLatin1(kSlaveButtonNames[i]));
    SecuritySlaveButtons[static_cast<std::size_t>(i)] = b;
    left->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { SecuritySlaveButtonClick(i); });
  }
  left->addStretch();

  auto* display = new QGroupBox(tr("Display Message"), this);
  auto* d = new QHBoxLayout(display);
  SecurityMessageEdit = new QLineEdit(QStringLiteral("Message"), display);
  SecuritySendMessageButton = new QPushButton(tr("Send"), display);
  d->addWidget(SecurityMessageEdit, 1);
  d->addWidget(SecuritySendMessageButton);

  auto* zoneName = new QGroupBox(tr("Get Zone Name"), this);
  auto* z = new QHBoxLayout(zoneName);
  SecurityZoneNameSpinEdit = new QSpinBox(zoneName);
  // The range starts at 1, so zone 0 cannot be requested by name.
  SecurityZoneNameSpinEdit->setRange(1, kSecurityMaxZone);
  SecurityZoneNameSpinEdit->setValue(1);
  SecurityZoneNameButton = new QPushButton(tr("Send"), zoneName);
  z->addWidget(SecurityZoneNameSpinEdit, 1);
  z->addWidget(SecurityZoneNameButton);

  auto* arm = new QGroupBox(tr("Arm"), this);
  auto* a = new QHBoxLayout(arm);
  // FixedList selects the first arm mode; the Arm button sends whichever index is selected when it
  // is clicked.
  SecurityArmComboBox = FixedList(arm, SecurityArmModeCaptions());
  SecurityArmButton = new QPushButton(tr("Arm"), arm);
  a->addWidget(SecurityArmComboBox, 1);
  a->addWidget(SecurityArmButton);

  auto* middle = new QVBoxLayout;
  middle->addWidget(display);
  middle->addWidget(zoneName);
  middle->addWidget(arm);
  middle->addStretch();

  auto* keypad = new QGroupBox(tr("Keypad"), this);
  auto* k = new QGridLayout(keypad);
  // Indexes 0 to 9 are the digits and 10 is Enter. Digits 1 to 9 go to row (i - 1) / 3, column (i
  // - 1) % 3, so 5 lands at row 1, column 1 and 9 at row 2, column 2. 0 sits at row 3, column 0,
  // and Enter spans columns 1 and 2 of row 3.
  for (int i = 0; i < 11; ++i) {
    // Digit keys send their ASCII character; Enter sends kSecurityEnterKey instead of a digit.
    const char key = i < 10 ? static_cast<char>('0' + i) : kSecurityEnterKey;
    auto* b = new QPushButton(i < 10 ? QString(QChar('0' + i)) : tr("Enter"), keypad);
    b->setObjectName(i < 10 ? QStringLiteral("SecurityKey%1Button").arg(i) : QStringLiteral("SecurityKeyEnterButton"));
    SecurityKeyButtons[static_cast<std::size_t>(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, key] { SecurityKeyButtonClick(key); });
    // 1 2 3 / 4 5 6 / 7 8 9 / 0 Enter
    if (i == 0)
      k->addWidget(b, 3, 0);
    else if (i == 10)
      k->addWidget(b, 3, 1, 1, 2);
    else
      k->addWidget(b, (i - 1) / 3, (i - 1) % 3);
  }

  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  // The middle column gets the stretch, so the button column and the keypad keep their own widths.
  top->addLayout(middle, 1);
  top->addWidget(keypad);

  NameControls({{SecurityMessageEdit, "SecurityMessageEdit"},
                {SecuritySendMessageButton, "SecuritySendMessageButton"},
                {SecurityZoneNameSpinEdit, "SecurityZoneNameSpinEdit"},
                {SecurityZoneNameButton, "SecurityZoneNameButton"},
                {SecurityArmComboBox, "SecurityArmComboBox"},
                {SecurityArmButton, "SecurityArmButton"}});
  connect(SecuritySendMessageButton, &QPushButton::clicked, this, &SecuritySlaveTab::SecuritySendMessageButtonClick);
  connect(SecurityZoneNameButton, &QPushButton::clicked, this, &SecuritySlaveTab::SecurityZoneNameButtonClick);
  connect(SecurityArmButton, &QPushButton::clicked, this, &SecuritySlaveTab::SecurityArmButtonClick);
}

void SecuritySlaveTab::SecuritySlaveButtonClick(int button) {
  SendSalCommand(traffic_, kSecurityApplication, {SecuritySlaveBody(button), {}});
}

void SecuritySlaveTab::SecuritySendMessageButtonClick() {
  // This is the only slave handler that passes a builder result through directly; the others pair
  // their body with a value-initialized second member.
  SendSalCommand(traffic_, kSecurityApplication, SecurityDisplayMessageBody(EditText(SecurityMessageEdit)));
}

void SecuritySlaveTab::SecurityZoneNameButtonClick() {
  SendSalCommand(traffic_, kSecurityApplication, {SecurityZoneNameRequestBody(SecurityZoneNameSpinEdit->value()), {}});
}

void SecuritySlaveTab::SecurityKeyButtonClick(char key) {
  // key is the character captured when the keypad was built, not read from the button's caption.
  SendSalCommand(traffic_, kSecurityApplication, {SecurityKeypadBody(key), {}});
}

void SecuritySlaveTab::SecurityArmButtonClick() {
  SendSalCommand(traffic_, kSecurityApplication, {SecurityArmBody(SecurityArmComboBox->currentIndex()), {}});
}

}  // namespace zelvo
