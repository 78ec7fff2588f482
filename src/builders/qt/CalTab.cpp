/*
 * Builds the CAL and Custom tabs and turns their fields into command text sent through the shared
 * Traffic object. A CAL send checks the enabled number fields, builds a header for the local PCI
 * or the chosen unit, and appends the command body. It then either sends the text at once or, for
 * commands that use the parameter field, waits for a reply matching the read pattern and warns
 * when none comes. Send To All scans under a busy cursor and shows its lines through the
 * replaceable ShowResults hook. The Custom tab checks typed text before sending it and keeps a
 * newest-first list of sent commands.
 */
#include "builders/qt/CalTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "builders/Cal.h"
#include "decode/NetworkControl.h"
#include "diagnostics/CalEngine.h"
#include "diagnostics/qt/BusyCursor.h"
#include "diagnostics/qt/ResultsForm.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// The reply of a read: 80 + the bytes after the code, then the parameter.
std::string ReadReplyPattern(int parameter, int count) {
  // The first byte is 0x80 plus the reply length (the count bytes and the parameter byte), capped
  // at 0x1F. Parameter 0x12 with count 3 gives HexOfSize(0x84) then HexOfSize(0x12) then "*"; any
  // count of 30 or more gives 0x9F.
  return HexOfSize(0x80 + std::min(count + 1, 0x1F), 1) + HexOfSize(parameter & 0xFF, 1) + "*";
}

}  // namespace

CalTab::CalTab(Traffic& traffic, std::function<void()> showAsciiOn, QWidget* parent)
    : QWidget(parent), traffic_(traffic), showAsciiOn_(std::move(showAsciiOn)) {
  setObjectName(QStringLiteral("CalTab"));
  // The hook is read at each Send To All, so a replacement set later takes effect; a null hook
  // skips showing the form.
  ShowResults = [](QDialog& d) { d.exec(); };
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;
  // Every number field is parented to the tab and shares the host and user options; start, size
  // and index go straight to FillCombo.
  auto combo = [&](int start, int size, int index) {
    auto* c = new NumberComboBox(host, options, this);
    c->FillCombo(start, size, index);
    return c;
  };
  CALLocalPCIRadioButton = new QRadioButton(tr("Local PCI"), this);
  CALOtherUnitRadioButton = new QRadioButton(tr("Other Unit"), this);
  // Local PCI is the default, so Header builds a local header until the user picks Other Unit or
  // touches the address.
  CALLocalPCIRadioButton->setChecked(true);
  CALUnitAddressComboBox = combo(0, 256, 255);
  CALParameterLabel = new QLabel(tr("Parameter No."), this);
  CALParameterComboBox = combo(0, 256, 0);
  CALCountLabel = new QLabel(tr("Count"), this);
  CALCountComboBox = combo(1, 255, 0);
  CALPageLabel = new QLabel(tr("Page No."), this);
  CALPageComboBox = combo(0, 17, 0);
  CALCommandComboBox = new QComboBox(this);
  for (const char* c : CalCommandCaptions()) CALCommandComboBox->addItem(QString::fromUtf8(c));
  CALCommandComboBox->setCurrentIndex(kCalDefaultCommand);
  CALSendButton = new QPushButton(tr("&Send"), this);
  CALIdentifyComboBox = new QComboBox(this);
  for (const std::string& name : IdentifyAttributeNames()) CALIdentifyComboBox->addItem(QString::fromStdString(name));
  CALIdentifyComboBox->setCurrentIndex(kCalDefaultIdentify);
  CALIdentifySendButton = new QPushButton(tr("&Send"), this);
  CALSendToAllButton = new QPushButton(tr("Send To All"), this);

  auto* destination = new QGroupBox(tr("Destination"), this);
  auto* d = new QGridLayout(destination);
  d->addWidget(CALLocalPCIRadioButton, 0, 0);
  d->addWidget(CALOtherUnitRadioButton, 1, 0);
  d->addWidget(new QLabel(tr("Unit Address"), destination), 2, 0);
  d->addWidget(CALUnitAddressComboBox, 2, 1);
  d->setRowStretch(3, 1);
  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  c->addWidget(CALCommandComboBox, 0, 0, 1, 2);
  c->addWidget(CALParameterLabel, 1, 0);
  c->addWidget(CALParameterComboBox, 1, 1);
  c->addWidget(CALCountLabel, 2, 0);
  c->addWidget(CALCountComboBox, 2, 1);
  c->addWidget(CALPageLabel, 3, 0);
  c->addWidget(CALPageComboBox, 3, 1);
  c->addWidget(CALSendButton, 4, 1);
  c->setRowStretch(5, 1);
  auto* identify = new QGroupBox(tr("Identify"), this);
  auto* i = new QGridLayout(identify);
  i->addWidget(CALIdentifyComboBox, 0, 0, 1, 2);
  i->addWidget(CALIdentifySendButton, 1, 0);
  i->addWidget(CALSendToAllButton, 1, 1);
  i->setRowStretch(2, 1);
  auto* top = new QHBoxLayout(this);
  top->addWidget(destination);
  top->addWidget(command);
  top->addWidget(identify);

  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {CALLocalPCIRadioButton, "CALLocalPCIRadioButton"},
           {CALOtherUnitRadioButton, "CALOtherUnitRadioButton"},
           {CALUnitAddressComboBox, "CALUnitAddressComboBox"},
           {CALParameterComboBox, "CALParameterComboBox"},
           {CALCountComboBox, "CALCountComboBox"},
           {CALPageComboBox, "CALPageComboBox"},
           {CALCommandComboBox, "CALCommandComboBox"},
           {CALSendButton, "CALSendButton"},
           {CALIdentifyComboBox, "CALIdentifyComboBox"},
           {CALIdentifySendButton, "CALIdentifySendButton"},
           {CALSendToAllButton, "CALSendToAllButton"},
       })
    w->setObjectName(QString::fromLatin1(name));

  // Run once before the connect so the enabled fields match the default command; the connect
  // covers only later changes.
  CALCommandComboBoxChange();
  connect(CALCommandComboBox, &QComboBox::currentIndexChanged, this, &CalTab::CALCommandComboBoxChange);
  // Picking an address from the list, or the combo's entryChecked signal, switches the destination
  // to Other Unit.
  connect(CALUnitAddressComboBox, &QComboBox::activated, this, &CalTab::CALUnitAddressComboBoxChange);
  connect(CALUnitAddressComboBox, &NumberComboBox::entryChecked, this, &CalTab::CALUnitAddressComboBoxChange);
  connect(CALSendButton, &QPushButton::clicked, this, &CalTab::CALSendButtonClick);
  connect(CALIdentifySendButton, &QPushButton::clicked, this, &CalTab::CALIdentifySendButtonClick);
  connect(CALSendToAllButton, &QPushButton::clicked, this, &CalTab::CALSendToAllButtonClick);
}

void CalTab::CALCommandComboBoxChange() {
  const CalFields f = CalCommandFields(CALCommandComboBox->currentIndex());
  CALPageLabel->setEnabled(f.Page);
  CALPageComboBox->setEnabled(f.Page);
  CALParameterLabel->setEnabled(f.Parameter);
  CALParameterComboBox->setEnabled(f.Parameter);
  CALCountLabel->setEnabled(f.Count);
  CALCountComboBox->setEnabled(f.Count);
}

void CalTab::CALUnitAddressComboBoxChange() { CALOtherUnitRadioButton->setChecked(true); }

// Returns "" when Other Unit is chosen and the address fails its check; every caller treats "" as
// abort. The address is passed even for the local PCI.
std::string CalTab::Header() {
  Session& s = traffic_.GetSession();
  const bool other = CALOtherUnitRadioButton->isChecked();
  if (other && !CALUnitAddressComboBox->CheckIntegerComboBox()) return {};
  return CALHeader(s.User.Remote, traffic_.GetHost(), other, CALUnitAddressComboBox->Value(), s.Interface.PCIVersion);
}

void CalTab::CALSendButtonClick() {
  const int command = CALCommandComboBox->currentIndex();
  const CalFields f = CalCommandFields(command);
  // Only fields the current command uses are checked, so a bad entry in a disabled field never
  // blocks a send; the first failure stops the rest.
  if ((f.Page && !CALPageComboBox->CheckIntegerComboBox()) ||
      (f.Parameter && !CALParameterComboBox->CheckIntegerComboBox()) ||
      (f.Count && !CALCountComboBox->CheckIntegerComboBox()))
    return;
  const std::string header = Header();
  if (header.empty()) return;
  // Disabled fields still hand their current values to CalCommandBody.
  const int parameter = CALParameterComboBox->Value(), count = CALCountComboBox->Value();
  const std::string text = header + CalCommandBody(command, CALPageComboBox->Value(), parameter, count);
  // Commands without a parameter are sent without waiting, and lastReply_ keeps the reply of the
  // previous read.
  if (!f.Parameter) {
    traffic_.SendZelvoCommand(text);
    return;
  }
  // A read: the reply shows in the monitor; silence is reported.
  lastReply_ = SendCALGetResponse(traffic_, text, ReadReplyPattern(parameter, count), 1, 2);
  // The warning names the unit in the user's hex or decimal choice, or the local PCI.
  if (lastReply_.empty())
    traffic_.GetHost().Message(
        MsgIcon::Warning,
        "No reply to the parameter read from " +
            (CALOtherUnitRadioButton->isChecked()
                 ? "unit " + NumberString(CALUnitAddressComboBox->Value(), traffic_.GetSession().User.HexNumbers)
                 : std::string("the local PCI")) +
            ".",
        MsgButtons::Ok);
}

void CalTab::CALIdentifySendButtonClick() {
  const std::string header = Header();
  if (header.empty()) return;
  // Show ASCII is switched on only after the header passed, so an aborted send leaves the option
  // as it was.
  if (showAsciiOn_) showAsciiOn_();
  traffic_.SendZelvoCommand(header + CalIdentifyBody(CALIdentifyComboBox->currentText().toStdString()));
}

void CalTab::CALSendToAllButtonClick() {
  UnitList list;
  {
    // The busy cursor lives only in this block, so it is gone before the results window opens.
    const ScanBusyCursor busy;
    list = CalSendToAll(traffic_, CALIdentifyComboBox->currentText().toStdString());
  }
  // A scan that never started shows no window; a started one shows its lines even when there are
  // none.
  if (!list.Started) return;
  // The form lives on the stack and is gone once ShowResults returns, so a hook must not keep a
  // reference to it.
  TResultsForm form(window());
  form.setWindowTitle(QString::fromStdString(list.Caption));
  form.SetLines(list.Lines);
  if (ShowResults) ShowResults(form);
}

CustomTab::CustomTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("CustomTab"));
  CustomComboBox = new QComboBox(this);
  CustomComboBox->setEditable(true);
  // NoInsert stops Return from adding the raw text; only commands that were sent are added below.
  CustomComboBox->setInsertPolicy(QComboBox::NoInsert);
  CustomComboBox->setObjectName(QStringLiteral("CustomComboBox"));
  CustomSendButton = new QPushButton(tr("&Send"), this);
  CustomSendButton->setObjectName(QStringLiteral("CustomSendButton"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Command"), this));
  row->addWidget(CustomComboBox, 1);
  row->addWidget(CustomSendButton);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addStretch();
  connect(CustomSendButton, &QPushButton::clicked, this, &CustomTab::CustomSendButtonClick);
  // Return in the edit sends just like the button.
  connect(CustomComboBox->lineEdit(), &QLineEdit::returnPressed, this, &CustomTab::CustomSendButtonClick);
}

void CustomTab::CustomSendButtonClick() {
  const std::string command = CustomCommandText(CustomComboBox->currentText().toStdString());
  // An empty result is ignored with no message, while a non-empty invalid one shows the error and
  // returns focus to the box.
  if (command.empty()) return;
  if (!CustomCommandValid(command)) {
    traffic_.GetHost().Message(MsgIcon::Error, kCustomCommandInvalid, MsgButtons::Ok);
    CustomComboBox->setFocus();
    return;
  }
  traffic_.SendZelvoCommand(command);
  // The list remembers each command once, the newest at the top.
  const QString text = QString::fromStdString(command);
  if (CustomComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    CustomComboBox->insertItem(0, text);
  // The edit shows the command as CustomCommandText produced it, not as typed.
  CustomComboBox->setEditText(text);
}

}  // namespace zelvo
