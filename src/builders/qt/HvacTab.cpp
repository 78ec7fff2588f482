/*
 * Builds the HVAC tab and turns its controls into HVAC command strings that it hands to Traffic
 * for sending. The layout is three QStackedWidgets side by side under a top row. The command
 * combo's handler asks the core for an HvacCommandView, which decides the page of each stack,
 * which controls show and which flags are cleared. The operation combo's handler reloads every
 * per-operation list and caption. "&Send" reads the controls into an HvacMessage, checks only the
 * fields that the chosen command uses, and sends the encoded text. The level edit keeps two
 * remembered texts, raw and normal, which RefreshLevel swaps in and out whenever the command, the
 * operation or the Raw Level flag changes.
 */
#include "builders/qt/HvacTab.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "builders/qt/CheckedEdit.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// Passes the size explicitly, so the whole std::string is converted as UTF-8, embedded zero bytes
// included, and no terminator is needed.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Replaces a list's items and keeps its selected index (the first item when
// the new list is shorter).
void LoadItems(QComboBox* combo, const std::vector<std::string>& items) {
  // Clearing and refilling would emit currentIndexChanged on every step, and the command and
  // operation combos have handlers connected to it. The blocker also silences the final
  // setCurrentIndex, so reloading a list never runs a handler.
  const QSignalBlocker block(combo);
  // Read before clear(), which resets the index to -1. For example, index 5 survives a reload into
  // 8 items but falls back to 0 when the new list has only 3 items.
  const int index = combo->currentIndex();
  combo->clear();
  for (const auto& item : items) combo->addItem(Q(item));
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

// A list with long items takes the width of `chars` characters; its
// drop-down list still shows the items whole.
void Compact(QComboBox* combo, int chars) {
  // The closed box is sized from the minimum contents length rather than from its longest item, so
  // long captions cannot widen the row.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(chars);
  // The popup is widened to the width of column 0's items, as measured when this runs, plus 30
  // pixels, so the items show whole in the drop-down.
  combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 30);
}

// Pages are appended in call order, so a page's index in its stack is its position among the Page
// calls for that stack. The Stack1/Stack2/Stack3 indices of HvacCommandView are applied directly
// with setCurrentIndex, so the order of the Page calls below must not change.
QWidget* Page(QStackedWidget* stack, const char* name) {
  auto* page = new QWidget(stack);
  page->setObjectName(QString::fromLatin1(name));
  stack->addWidget(page);
  return page;
}

}  // namespace

// The two handlers are called explicitly because LoadItems blocks signals, so the connections in
// BuildControls never fire while the lists are filled. The operation handler goes first: it loads
// the per-operation lists, the command list among them, and the command handler then picks pages
// for the resulting command index.
HvacTab::HvacTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("HvacTab"));
  BuildControls();
  HVACOperationComboBoxChange();
  HVACCommandComboBoxChange();
}

void HvacTab::BuildControls() {
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;
  // The command list is first filled for kHvacOperationHvac, before the operation combo exists.
  // HVACOperationComboBoxChange reloads it later for whichever operation is actually selected.
  const int op = kHvacOperationHvac;

  HVACZoneGroupComboBox = new NumberComboBox(host, options, this);
  HVACZoneGroupComboBox->FillCombo(0, 256, 0);
  HVACCommandComboBox = new QComboBox(this);
  LoadItems(HVACCommandComboBox, HvacCommandItems(op));
  HVACOperationComboBox = new QComboBox(this);
  LoadItems(HVACOperationComboBox, HvacOperationItems());
  HVACSendButton = new QPushButton(tr("&Send"), this);

  HVACStack1 = new QStackedWidget(this);
  HVACStack2 = new QStackedWidget(this);
  HVACStack3 = new QStackedWidget(this);

  // Stack 1: "OnOffRefresh", "ZoneList".
  QWidget* onOff = Page(HVACStack1, "OnOffRefresh");
  HVACOnButton = new QPushButton(tr("On"), onOff);
  HVACOffButton = new QPushButton(tr("Off"), onOff);
  HVACRefreshButton = new QPushButton(tr("Refresh"), onOff);
  auto* onOffLayout = new QVBoxLayout(onOff);
  for (auto* b : {HVACOnButton, HVACOffButton, HVACRefreshButton}) onOffLayout->addWidget(b);
  onOffLayout->addStretch();
  QWidget* zones = Page(HVACStack1, "ZoneList");
  HVACZoneListGroupBox = new QGroupBox(tr("Zone List"), zones);
  auto* zoneGrid = new QGridLayout(HVACZoneListGroupBox);
  // Box i stands for bit i of the zone list built in HVACSendButtonClick. "Unswitched" (i = 0)
  // spans the two columns of row 0, and zones 1 to 6 fill rows 1 to 3, column by column. For
  // example, i = 4 lands in row 1 + 3 % 3 = 1, column 3 / 3 = 1.
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(i == 0 ? tr("Unswitched") : QString::number(i), HVACZoneListGroupBox);
    HVACZoneCheckBoxes[static_cast<std::size_t>(i)] = box;
    box->setObjectName(i == 0 ? QStringLiteral("HVACUnswitchedCheckBox") : QStringLiteral("HVACZone%1CheckBox").arg(i));
    if (i == 0)
      zoneGrid->addWidget(box, 0, 0, 1, 2);
    else
      zoneGrid->addWidget(box, 1 + (i - 1) % 3, (i - 1) / 3);
  }
  (new QVBoxLayout(zones))->addWidget(HVACZoneListGroupBox);

  // Stack 2: "Blank", "StatusAndError", "LevelAndMode", "Temperature".
  Page(HVACStack2, "Blank");
  QWidget* status = Page(HVACStack2, "StatusAndError");
  HVACErrorComboBox = new QComboBox(status);
  HVACStatusGroupBox = new QGroupBox(tr("Status"), status);
  auto* statusGrid = new QGridLayout(HVACStatusGroupBox);
  // Captions are left empty here; HVACOperationComboBoxChange sets them per operation. Box i is
  // position i of the vector passed to HvacStatusByte, laid out as row i % 3, column i / 3.
  for (int i = 0; i < 6; ++i) {
    auto* box = new QCheckBox(HVACStatusGroupBox);
    box->setObjectName(QStringLiteral("HVACStatus%1CheckBox").arg(i + 1));
    HVACStatusCheckBoxes[static_cast<std::size_t>(i)] = box;
    statusGrid->addWidget(box, i % 3, i / 3);
  }
  auto* statusLayout = new QGridLayout(status);
  statusLayout->addWidget(new QLabel(tr("Error"), status), 0, 0);
  statusLayout->addWidget(HVACErrorComboBox, 0, 1);
  statusLayout->addWidget(HVACStatusGroupBox, 1, 0, 1, 2);

  QWidget* levelPage = Page(HVACStack2, "LevelAndMode");
  HVACLevelLabel = new QLabel(levelPage);
  // normalMemory_ has its default member initializer applied before the constructor body runs, so
  // the edit starts with "20.0".
  HVACLevelEdit = new CheckedEdit(Q(normalMemory_), levelPage);
  HVACPlantLevelComboBox = new NumberComboBox(host, options, levelPage);
  HVACPlantLevelComboBox->FillCombo(-128, 256, 128);
  HVACModeComboBox = new QComboBox(levelPage);
  HVACFlagsGroupBox = new QGroupBox(tr("Flags"), levelPage);
  HVACSetbackCheckBox = new QCheckBox(tr("Setback"), HVACFlagsGroupBox);
  HVACAuxiliaryCheckBox = new QCheckBox(tr("Auxiliary"), HVACFlagsGroupBox);
  HVACGuardCheckBox = new QCheckBox(tr("Guard"), HVACFlagsGroupBox);
  HVACRawLevelCheckBox = new QCheckBox(tr("Raw Level"), HVACFlagsGroupBox);
  auto* flags = new QGridLayout(HVACFlagsGroupBox);
  flags->addWidget(HVACSetbackCheckBox, 0, 0);
  flags->addWidget(HVACAuxiliaryCheckBox, 0, 1);
  flags->addWidget(HVACGuardCheckBox, 1, 0);
  flags->addWidget(HVACRawLevelCheckBox, 1, 1);
  auto* levelLayout = new QGridLayout(levelPage);
  levelLayout->addWidget(HVACLevelLabel, 0, 0);
  levelLayout->addWidget(HVACLevelEdit, 0, 1);
  levelLayout->addWidget(HVACPlantLevelComboBox, 0, 2);
  levelLayout->addWidget(new QLabel(tr("Mode"), levelPage), 1, 0);
  levelLayout->addWidget(HVACModeComboBox, 1, 1, 1, 2);
  levelLayout->addWidget(HVACFlagsGroupBox, 2, 0, 1, 3);

  QWidget* temperature = Page(HVACStack2, "Temperature");
  HVACLevelLabel2 = new QLabel(temperature);
  HVACTemperatureEdit = new CheckedEdit(QStringLiteral("20.0"), temperature);
  HVACSensorStatusComboBox = new QComboBox(temperature);
  auto* temperatureLayout = new QGridLayout(temperature);
  temperatureLayout->addWidget(HVACLevelLabel2, 0, 0);
  temperatureLayout->addWidget(HVACTemperatureEdit, 0, 1);
  temperatureLayout->addWidget(new QLabel(tr("Error"), temperature), 1, 0);
  temperatureLayout->addWidget(HVACSensorStatusComboBox, 1, 1);
  temperatureLayout->setRowStretch(2, 1);

  // Stack 3: "Blank", "TypeAndAux", "LimitType", "FormatEntryAndTime".
  Page(HVACStack3, "Blank");
  QWidget* typeAndAux = Page(HVACStack3, "TypeAndAux");
  HVACPlantTypeComboBox = new QComboBox(typeAndAux);
  HVACFanSpeedLabel = new QLabel(tr("Fan Speed"), typeAndAux);
  HVACFanSpeedComboBox = new NumberComboBox(host, options, typeAndAux);
  HVACFanSpeedComboBox->FillCombo(0, 64, 0);
  HVACFanContinuousRadioButton = new QRadioButton(tr("Fan Continuous"), typeAndAux);
  HVACFanAutomaticRadioButton = new QRadioButton(tr("Fan Automatic"), typeAndAux);
  // Both fan radios share the parent typeAndAux, and Qt's auto-exclusivity groups radios by
  // parent, so they behave as one exclusive pair with Continuous preselected.
  HVACFanContinuousRadioButton->setChecked(true);
  auto* typeLayout = new QGridLayout(typeAndAux);
  typeLayout->addWidget(new QLabel(tr("Plant Type"), typeAndAux), 0, 0);
  typeLayout->addWidget(HVACPlantTypeComboBox, 0, 1);
  typeLayout->addWidget(HVACFanSpeedLabel, 1, 0);
  typeLayout->addWidget(HVACFanSpeedComboBox, 1, 1);
  typeLayout->addWidget(HVACFanContinuousRadioButton, 2, 1);
  typeLayout->addWidget(HVACFanAutomaticRadioButton, 3, 1);
  typeLayout->setRowStretch(4, 1);

  QWidget* limitPage = Page(HVACStack3, "LimitType");
  HVACLimitTypeRadioGroup = new QGroupBox(tr("Limit Type"), limitPage);
  auto* limitLayout = new QVBoxLayout(HVACLimitTypeRadioGroup);
  const char* limits[] = {"Upper Guard Limit", "Lower Guard Limit", "Setback Limit"};
  const char* limitNames[] = {"HVACUpperGuardLimitRadioButton", "HVACLowerGuardLimitRadioButton",
                              "HVACSetbackLimitRadioButton"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(limits[i]), HVACLimitTypeRadioGroup);
    radio->setObjectName(QString::fromLatin1(limitNames[i]));
    HVACLimitRadioButtons[static_cast<std::size_t>(i)] = radio;
    limitLayout->addWidget(radio);
  }
  // Presetting the first limit means the loop in HVACSendButtonClick always finds one checked
  // button.
  HVACLimitRadioButtons[0]->setChecked(true);
  (new QVBoxLayout(limitPage))->addWidget(HVACLimitTypeRadioGroup);

  QWidget* schedule = Page(HVACStack3, "FormatEntryAndTime");
  HVACFormatComboBox = new QComboBox(schedule);
  LoadItems(HVACFormatComboBox, HvacFormatItems());
  HVACEntryComboBox = new QComboBox(schedule);
  // The entry number sent is the combo index, so items 0 to 9 map one-to-one to entries 0 to 9.
  for (int i = 0; i <= 9; ++i) HVACEntryComboBox->addItem(QString::number(i));
  HVACTimeDayComboBox = new QComboBox(schedule);
  LoadItems(HVACTimeDayComboBox, HvacDayItems());
  HVACTimeOffsetMaskEdit = new QLineEdit(schedule);
  // Four digits, all of them to be filled in, blanks shown as "_".
  HVACTimeOffsetMaskEdit->setInputMask(QStringLiteral("99:99;_"));
  auto* scheduleLayout = new QGridLayout(schedule);
  scheduleLayout->addWidget(new QLabel(tr("Format"), schedule), 0, 0);
  scheduleLayout->addWidget(HVACFormatComboBox, 0, 1, 1, 2);
  scheduleLayout->addWidget(new QLabel(tr("Entry"), schedule), 1, 0);
  scheduleLayout->addWidget(HVACEntryComboBox, 1, 1);
  scheduleLayout->addWidget(new QLabel(tr("Time"), schedule), 2, 0);
  scheduleLayout->addWidget(HVACTimeDayComboBox, 2, 1);
  scheduleLayout->addWidget(HVACTimeOffsetMaskEdit, 2, 2);
  scheduleLayout->setRowStretch(3, 1);

  // Top row: zone group, command, operation and "&Send"; the stacks below.
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(tr("Zone Group"), this));
  head->addWidget(HVACZoneGroupComboBox);
  head->addWidget(new QLabel(tr("Command"), this));
  head->addWidget(HVACCommandComboBox);
  head->addWidget(new QLabel(tr("Operation"), this));
  head->addWidget(HVACOperationComboBox);
  head->addWidget(HVACSendButton);
  head->addStretch();
  auto* stacks = new QHBoxLayout;
  stacks->addWidget(HVACStack1);
  stacks->addWidget(HVACStack2);
  stacks->addWidget(HVACStack3);
  auto* top = new QVBoxLayout(this);
  top->addLayout(head);
  top->addLayout(stacks, 1);

  // Names are set after construction for the controls that did not get one inside their build
  // loops, so each control can be found with findChild by the name shown here.
  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {HVACZoneGroupComboBox, "HVACZoneGroupComboBox"},
           {HVACCommandComboBox, "HVACCommandComboBox"},
           {HVACOperationComboBox, "HVACOperationComboBox"},
           {HVACStack1, "HVACStack1"},
           {HVACStack2, "HVACStack2"},
           {HVACStack3, "HVACStack3"},
           {HVACOnButton, "HVACOnButton"},
           {HVACOffButton, "HVACOffButton"},
           {HVACRefreshButton, "HVACRefreshButton"},
           {HVACZoneListGroupBox, "HVACZoneListGroupBox"},
           {HVACErrorComboBox, "HVACErrorComboBox"},
           {HVACStatusGroupBox, "HVACStatusGroupBox"},
           {HVACLevelLabel, "HVACLevelLabel"},
           {HVACLevelEdit, "HVACLevelEdit"},
           {HVACModeComboBox, "HVACModeComboBox"},
           {HVACFlagsGroupBox, "HVACFlagsGroupBox"},
           {HVACSetbackCheckBox, "HVACSetbackCheckBox"},
           {HVACAuxiliaryCheckBox, "HVACAuxiliaryCheckBox"},
           {HVACGuardCheckBox, "HVACGuardCheckBox"},
           {HVACRawLevelCheckBox, "HVACRawLevelCheckBox"},
           {HVACPlantLevelComboBox, "HVACPlantLevelComboBox"},
           {HVACLevelLabel2, "HVACLevelLabel2"},
           {HVACTemperatureEdit, "HVACTemperatureEdit"},
           {HVACSensorStatusComboBox, "HVACSensorStatusComboBox"},
           {HVACPlantTypeComboBox, "HVACPlantTypeComboBox"},
           {HVACFanSpeedComboBox, "HVACFanSpeedComboBox"},
           {HVACFanContinuousRadioButton, "HVACFanContinuousRadioButton"},
           {HVACFanAutomaticRadioButton, "HVACFanAutomaticRadioButton"},
           {HVACLimitTypeRadioGroup, "HVACLimitTypeRadioGroup"},
           {HVACFormatComboBox, "HVACFormatComboBox"},
           {HVACEntryComboBox, "HVACEntryComboBox"},
           {HVACTimeDayComboBox, "HVACTimeDayComboBox"},
           {HVACTimeOffsetMaskEdit, "HVACTimeOffsetMaskEdit"},
           {HVACSendButton, "HVACSendButton"},
       })
    w->setObjectName(QString::fromLatin1(name));

  // The check runs one of two validations, depending on Raw Level, and stores the text only when
  // it passes. This gives each mode its last accepted text. For example, after "21.5" is accepted
  // in normal mode, checking Raw Level shows rawMemory_ ("50" at first), and unchecking it brings
  // "21.5" back. Rejected text is never remembered.
  HVACLevelEdit->SetCheck([this] {
    if (HVACRawLevelCheckBox->isChecked()) {
      const auto p = CheckHvacRawLevel(traffic_.GetHost(), HVACLevelEdit->text().toStdString());
      if (p) rawMemory_ = HVACLevelEdit->text().toStdString();
      return p.has_value();
    }
    // The operation is passed in because the accepted level range depends on which family is
    // selected.
    const bool ok = CheckHvacLevel(traffic_.GetHost(), Operation(), HVACLevelEdit->FloatValue());
    if (ok) normalMemory_ = HVACLevelEdit->text().toStdString();
    return ok;
  });
  // The temperature edit has no memory: a failed check leaves its text in place, and RefreshLevel
  // never touches it.
  HVACTemperatureEdit->SetCheck(
      [this] { return CheckHvacReading(traffic_.GetHost(), Operation(), HVACTemperatureEdit->FloatValue()); });

  // The three stacks side by side fit the window at its default size.
  for (auto [combo, chars] : std::initializer_list<std::pair<QComboBox*, int>>{{HVACCommandComboBox, 10},
                                                                               {HVACPlantTypeComboBox, 10},
                                                                               {HVACErrorComboBox, 10},
                                                                               {HVACSensorStatusComboBox, 10},
                                                                               {HVACFormatComboBox, 10},
                                                                               {HVACModeComboBox, 8}})
    Compact(combo, chars);

  // Connected last, after every widget exists, so no handler can run against a half-built tab.
  connect(HVACCommandComboBox, &QComboBox::currentIndexChanged, this, &HvacTab::HVACCommandComboBoxChange);
  connect(HVACOperationComboBox, &QComboBox::currentIndexChanged, this, &HvacTab::HVACOperationComboBoxChange);
  connect(HVACRawLevelCheckBox, &QCheckBox::clicked, this, &HvacTab::HVACRawLevelCheckBoxClick);
  connect(HVACAuxiliaryCheckBox, &QCheckBox::clicked, this, &HvacTab::HVACAuxiliaryCheckBoxClick);
  connect(HVACSendButton, &QPushButton::clicked, this, &HvacTab::HVACSendButtonClick);
  connect(HVACOnButton, &QPushButton::clicked, this, &HvacTab::HVACOnButtonClick);
  connect(HVACOffButton, &QPushButton::clicked, this, &HvacTab::HVACOffButtonClick);
  connect(HVACRefreshButton, &QPushButton::clicked, this, &HvacTab::HVACRefreshButtonClick);
}

// currentIndex() is -1 when nothing is selected; the clamp maps that case to item 0.
int HvacTab::Operation() const { return std::max(0, HVACOperationComboBox->currentIndex()); }
int HvacTab::Command() const { return std::max(0, HVACCommandComboBox->currentIndex()); }

// Any unaccepted text in the level edit is thrown away here, because the edit is refilled from the
// memory of the current mode. The label is set from the operation and raw flag first, then
// overridden when the command shows the plant level combo.
void HvacTab::RefreshLevel() {
  const bool raw = HVACRawLevelCheckBox->isChecked();
  HVACLevelLabel->setText(Q(HvacLevelLabel(Operation(), raw)));
  HVACLevelEdit->setText(Q(raw ? rawMemory_ : normalMemory_));
  // A plant level is a plain number, whatever the operation.
  if (HvacCommandChange(Command()).PlantLevelVisible) HVACLevelLabel->setText(tr("Plant Level"));
}

// Every flag, every fan control, the send button and the level edit are first reset to visible and
// enabled, and only then does the view hide some of them. As a result, fans disabled by an
// unchecked Auxiliary flag become enabled again on every command change.
void HvacTab::HVACCommandComboBoxChange() {
  for (auto* flag : {HVACSetbackCheckBox, HVACAuxiliaryCheckBox, HVACGuardCheckBox, HVACRawLevelCheckBox}) {
    flag->setEnabled(true);
    flag->setVisible(true);
  }
  HVACSendButton->setVisible(true);
  HVACLevelEdit->setVisible(true);
  HVACPlantLevelComboBox->setVisible(false);
  for (QWidget* fan : std::initializer_list<QWidget*>{HVACFanSpeedLabel, HVACFanSpeedComboBox,
                                                      HVACFanContinuousRadioButton, HVACFanAutomaticRadioButton}) {
    fan->setEnabled(true);
    fan->setVisible(true);
  }
  HVACOperationComboBox->setEnabled(true);

  const HvacCommandView v = HvacCommandChange(Command());
  HVACOperationComboBox->setEnabled(v.OperationEnabled);
  HVACStack1->setCurrentIndex(v.Stack1);
  HVACStack2->setCurrentIndex(v.Stack2);
  HVACStack3->setCurrentIndex(v.Stack3);
  HVACSendButton->setVisible(v.SendVisible);
  // setChecked does not emit clicked, so clearing Auxiliary here does not run
  // HVACAuxiliaryCheckBoxClick; the fan controls stay enabled from the reset above.
  if (v.ClearSetback) HVACSetbackCheckBox->setChecked(false);
  if (v.ClearAuxiliary) HVACAuxiliaryCheckBox->setChecked(false);
  if (v.ClearGuard) HVACGuardCheckBox->setChecked(false);
  HVACSetbackCheckBox->setVisible(v.SetbackVisible);
  HVACAuxiliaryCheckBox->setVisible(v.AuxiliaryVisible);
  HVACGuardCheckBox->setVisible(v.GuardVisible);
  HVACRawLevelCheckBox->setVisible(v.RawLevelVisible);
  HVACLevelEdit->setVisible(v.LevelEditVisible);
  HVACPlantLevelComboBox->setVisible(v.PlantLevelVisible);
  for (QWidget* fan : std::initializer_list<QWidget*>{HVACFanSpeedLabel, HVACFanSpeedComboBox,
                                                      HVACFanContinuousRadioButton, HVACFanAutomaticRadioButton})
    fan->setVisible(v.FanVisible);
  // Runs last because the level label depends on the new command's PlantLevelVisible.
  RefreshLevel();
}

// Each list keeps its index through LoadItems when the new list is long enough. Because the
// command list is reloaded with signals blocked, the pages chosen for the command stay as they
// were.
void HvacTab::HVACOperationComboBoxChange() {
  const int op = Operation();
  LoadItems(HVACSensorStatusComboBox, HvacSensorStatusItems());
  // Unlike the other lists, the sensor status is always reset to its first item, whatever the
  // previous choice.
  HVACSensorStatusComboBox->setCurrentIndex(0);
  LoadItems(HVACCommandComboBox, HvacCommandItems(op));
  LoadItems(HVACModeComboBox, HvacModeItems(op));
  LoadItems(HVACPlantTypeComboBox, HvacPlantTypeItems(op));
  LoadItems(HVACErrorComboBox, HvacErrorItems(op));
  const auto captions = HvacStatusCaptions(op);
  // Indexes captions by the six status boxes, so HvacStatusCaptions must return at least six
  // entries for every operation.
  for (std::size_t i = 0; i < HVACStatusCheckBoxes.size(); ++i) HVACStatusCheckBoxes[i]->setText(Q(captions[i]));
  HVACLevelLabel2->setText(Q(HvacReadingLabel(op)));
  RefreshLevel();
}

void HvacTab::HVACRawLevelCheckBoxClick() { RefreshLevel(); }

// Fan speed and fan mode are enabled only while Auxiliary is checked. Only user clicks reach this
// handler; programmatic changes do not.
void HvacTab::HVACAuxiliaryCheckBoxClick() {
  const bool on = HVACAuxiliaryCheckBox->isChecked();
  for (QWidget* fan : std::initializer_list<QWidget*>{HVACFanSpeedLabel, HVACFanSpeedComboBox,
                                                      HVACFanContinuousRadioButton, HVACFanAutomaticRadioButton})
    fan->setEnabled(on);
}

void HvacTab::HVACLevelEditExit() { HVACLevelEdit->CheckEntry(); }
void HvacTab::HVACTemperatureEditExit() { HVACTemperatureEdit->CheckEntry(); }

// Validation order is: remote network path, then the zone group number; either failure returns
// without sending. An empty command string is also not sent.
void HvacTab::SendZoneGroupCommand(int commandByte) {
  Session& s = traffic_.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, traffic_.GetHost())) return;
  if (!HVACZoneGroupComboBox->CheckIntegerComboBox()) return;
  const std::string command =
      HvacZoneGroupCommandString(s.User.Remote, traffic_.GetHost(), commandByte, HVACZoneGroupComboBox->Value());
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

void HvacTab::HVACOnButtonClick() { SendZoneGroupCommand(kHvacOnByte); }
void HvacTab::HVACOffButtonClick() { SendZoneGroupCommand(kHvacOffByte); }
void HvacTab::HVACRefreshButtonClick() { SendZoneGroupCommand(kHvacRefreshByte); }

// Re-runs the edit's check before reading it. In raw mode the text is parsed again to get the
// value for HvacRawLevelWord; otherwise the float is scaled for the current operation by
// HvacLevelWord. nullopt tells the caller to abort the send.
std::optional<int> HvacTab::ReadLevelWord() {
  if (!HVACLevelEdit->CheckEntry()) return std::nullopt;
  if (HVACRawLevelCheckBox->isChecked()) {
    const auto p = CheckHvacRawLevel(traffic_.GetHost(), HVACLevelEdit->text().toStdString());
    if (!p) return std::nullopt;
    return HvacRawLevelWord(*p);
  }
  return HvacLevelWord(Operation(), HVACLevelEdit->FloatValue().value_or(0.0));
}

// Every field of the message is read from its control, hidden pages included. Validation failures
// return silently here, except for the schedule time, which shows a message.
void HvacTab::HVACSendButtonClick() {
  Session& s = traffic_.GetSession();
  Host& host = traffic_.GetHost();
  if (!CheckRemoteNetworkPath(s.User.Remote, host)) return;
  const int command = Command();
  // On/off/refresh commands go through their own buttons and SendZoneGroupCommand, never through
  // "&Send".
  if (command == kHvacOnOffRefresh) return;
  if (!HVACZoneGroupComboBox->CheckIntegerComboBox()) return;

  HvacMessage m;
  m.Operation = Operation();
  m.Command = command;
  // The last checked button wins; with the exclusive, preset radios exactly one is checked.
  for (std::size_t i = 0; i < HVACLimitRadioButtons.size(); ++i)
    if (HVACLimitRadioButtons[i]->isChecked()) m.Limit = static_cast<int>(i);
  m.ZoneGroup = HVACZoneGroupComboBox->Value();
  for (std::size_t i = 0; i < HVACZoneCheckBoxes.size(); ++i)
    if (HVACZoneCheckBoxes[i]->isChecked()) m.ZoneList |= 1 << i;
  std::vector<bool> status;
  for (auto* box : HVACStatusCheckBoxes) status.push_back(box->isChecked());
  m.Status = HvacStatusByte(status);
  // Error, sensor status, entry and format are sent as plain combo indices, each clamped to 0 when
  // nothing is selected.
  m.Error = std::max(0, HVACErrorComboBox->currentIndex());
  m.Mode = HvacModeByte(std::max(0, HVACModeComboBox->currentIndex()), HVACRawLevelCheckBox->isChecked(),
                        HVACSetbackCheckBox->isChecked(), HVACGuardCheckBox->isChecked(),
                        HVACAuxiliaryCheckBox->isChecked());
  m.PlantType = HvacPlantTypeByte(m.Operation, std::max(0, HVACPlantTypeComboBox->currentIndex()));
  m.SensorStatus = std::max(0, HVACSensorStatusComboBox->currentIndex());
  m.Entry = std::max(0, HVACEntryComboBox->currentIndex());
  m.Format = std::max(0, HVACFormatComboBox->currentIndex());

  // Only the fields of this command are checked; the others keep whatever
  // they hold.
  const bool usesFan = command == kHvacSetZoneMode || command == kHvacSetPlantLevel;
  // The fan byte is read and checked only for zone mode and plant level; for other commands m.Fan
  // keeps whatever HvacMessage starts with.
  if (usesFan) {
    if (!HVACFanSpeedComboBox->CheckIntegerComboBox()) return;
    m.Fan = HvacFanByte(HVACFanSpeedComboBox->Value(), HVACFanContinuousRadioButton->isChecked());
  }
  // A zone reading takes its level from the temperature edit, scaled by the operation. A plant
  // level comes from the number combo. Zone mode, limit and schedule entry read the level edit,
  // which honours Raw Level.
  switch (command) {
    case kHvacZoneReading: {
      if (!HVACTemperatureEdit->CheckEntry()) return;
      m.Level = HvacLevelWord(m.Operation, HVACTemperatureEdit->FloatValue().value_or(0.0));
      break;
    }
    case kHvacSetPlantLevel:
      if (!HVACPlantLevelComboBox->CheckIntegerComboBox()) return;
      m.PlantLevel = HVACPlantLevelComboBox->Value();
      break;
    case kHvacSetZoneMode:
    case kHvacSetLimit:
    case kHvacScheduleEntry: {
      const auto level = ReadLevelWord();
      if (!level) return;
      m.Level = *level;
      break;
    }
    default: break;
  }
  // displayText keeps the mask's "_" blanks, so an incomplete time such as "1_:30" reaches
  // HvacScheduleMinutes as typed instead of being collapsed to "1:30". The day index is passed
  // alongside.
  if (command == kHvacScheduleEntry) {
    const auto time = HvacScheduleMinutes(HVACTimeOffsetMaskEdit->displayText().toStdString(),
                                          std::max(0, HVACTimeDayComboBox->currentIndex()));
    if (!time) {
      // A bad time is the only failure that shows a message here; focus then moves to the time
      // edit so it can be corrected.
      host.Message(MsgIcon::Error, kHvacInvalidTime, MsgButtons::Ok);
      HVACTimeOffsetMaskEdit->setFocus(Qt::OtherFocusReason);
      return;
    }
    m.Time = *time;
  }
  // The whole message is encoded in one call, and an empty result means nothing is sent.
  const std::string text = HvacCommandString(s.User.Remote, host, m);
  if (!text.empty()) traffic_.SendZelvoCommand(text);
}

}  // namespace zelvo
