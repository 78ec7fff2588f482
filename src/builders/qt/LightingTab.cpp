/*
 * Builds and drives the Lighting tab. BuildControls lays out a destination box, a command box
 * whose one button group holds ramp, on, off and five hidden learn radios, a hidden random panel
 * and a side column of run controls and buttons, then names the controls and connects the
 * handlers. Single commands are built by LightingGetZelvoCommandString and sent through traffic_;
 * All On and All Off go through the free LightingAllGroupCommand. The toggle run and the random
 * run share run_: their checkboxes and the two speed boxes update it through core helpers, and
 * SyncTimer then makes LightingRunTimer's interval and running state follow run_. Each timer tick
 * asks LightingRunTimerTick what to do and ends with LightingTickDone and a further SyncTimer.
 */
#include "builders/qt/LightingTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "decode/Lighting.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// Parallel to kLearnTypes: learn radio i shows caption i and selects type i, so the two arrays
// must keep the same order and length.
constexpr const char* kLearnCaptions[5] = {"Lrn Init Relay", "Lrn Init Dimmer", "Lrn Exit Relay", "Lrn Exit Dimmer",
                                           "Lrn Cancel"};
constexpr int kLearnTypes[5] = {kLightingLrnInitRelay, kLightingLrnInitDimmer, kLightingLrnExitRelay,
                                kLightingLrnExitDimmer, kLightingLrnCancel};

// Both speed boxes are filled from the same list, so one index means the same speed in each, which
// SpeedChanged relies on when it copies the index across.
void FillSpeeds(QComboBox* combo) {
  for (const auto& speed : LightingRunSpeeds()) combo->addItem(QString::fromUtf8(speed.Caption));
  combo->setCurrentIndex(kDefaultRunSpeed);
}

}  // namespace

LightingTab::LightingTab(Traffic& traffic, bool& showApplicationWarning, QWidget* parent)
    : QWidget(parent),
      traffic_(traffic),
      showApplicationWarning_(showApplicationWarning),
      generator_(std::random_device{}()) {
  // Draws uniformly from 0 to n-1, for example 0 to 255 for n = 256; n of zero or less gives 0
  // instead of building a distribution whose lower bound exceeds its upper bound.
  random_ = [this](int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(generator_) : 0; };
  setObjectName(QStringLiteral("LightingTab"));
  BuildControls();
}

void LightingTab::BuildControls() {
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;
  auto numberCombo = [&](QWidget* parent, int start, int size, int index) {
    auto* combo = new NumberComboBox(host, options, parent);
    combo->FillCombo(start, size, index);
    return combo;
  };

  // Destination.
  LightingDestinationGroupBox = new QGroupBox(tr("Destination"), this);
  auto* destination = new QGridLayout(LightingDestinationGroupBox);
  LightingAppComboBox = numberCombo(LightingDestinationGroupBox, 0, 256, 56);
  LightingGroupComboBox = numberCombo(LightingDestinationGroupBox, 0, 256, 0);
  destination->addWidget(new QLabel(tr("Application"), LightingDestinationGroupBox), 0, 0);
  destination->addWidget(LightingAppComboBox, 0, 1);
  destination->addWidget(new QLabel(tr("Group"), LightingDestinationGroupBox), 1, 0);
  destination->addWidget(LightingGroupComboBox, 1, 1);

  // Command: one radio set for the three commands and the five learn ones.
  LightingCommandGroupBox = new QGroupBox(tr("Command"), this);
  auto* command = new QGridLayout(LightingCommandGroupBox);
  // One group holds all eight command radios, so choosing a learn radio unchecks ramp, on and off;
  // UpdateRampControls depends on that.
  auto* radios = new QButtonGroup(this);
  LightingRampRadioButton = new QRadioButton(tr("Ramp to"), LightingCommandGroupBox);
  LightingOnRadioButton = new QRadioButton(tr("On"), LightingCommandGroupBox);
  LightingOffRadioButton = new QRadioButton(tr("Off"), LightingCommandGroupBox);
  for (auto* radio : {LightingRampRadioButton, LightingOnRadioButton, LightingOffRadioButton}) radios->addButton(radio);
  // Checked before UpdateRampControls is connected; the level controls start enabled, which
  // already matches Ramp.
  LightingRampRadioButton->setChecked(true);
  command->addWidget(LightingRampRadioButton, 0, 0);
  command->addWidget(LightingOnRadioButton, 1, 0);
  command->addWidget(LightingOffRadioButton, 2, 0);
  for (int i = 0; i < 5; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kLearnCaptions[i]), LightingCommandGroupBox);
    radios->addButton(radio);
    // The learn radios stay in the group while hidden; ShowHiddenControls makes them visible.
    radio->hide();
    command->addWidget(radio, 3 + i, 0);
    LightingLearnRadioButtons[static_cast<std::size_t>(i)] = radio;
  }

  LightingLevelComboBox = new NumberComboBox(host, options, LightingCommandGroupBox);
  // The percent and level radios have their own parent box, so their exclusivity is separate from
  // the command radios.
  LightingLevelRadioGroup = new QGroupBox(LightingCommandGroupBox);
  auto* levelMode = new QHBoxLayout(LightingLevelRadioGroup);
  LightingLevelPercentRadioButton = new QRadioButton(tr("%"), LightingLevelRadioGroup);
  LightingLevelLevelRadioButton = new QRadioButton(tr("Level"), LightingLevelRadioGroup);
  LightingLevelPercentRadioButton->setChecked(true);
  levelMode->addWidget(LightingLevelPercentRadioButton);
  levelMode->addWidget(LightingLevelLevelRadioButton);
  LightingRampRateComboBox = new QComboBox(LightingCommandGroupBox);
  for (const char* caption : LightingRampRateCaptions()) LightingRampRateComboBox->addItem(QString::fromUtf8(caption));
  LightingRampRateComboBox->setCurrentIndex(0);
  command->addWidget(LightingLevelComboBox, 0, 1);
  command->addWidget(LightingLevelRadioGroup, 0, 2);
  command->addWidget(LightingRampRateComboBox, 1, 1, 1, 2);
  // Percent mode is checked and keepSelection defaults to false, so this fills the decimal list 0
  // to 100 starting at its first entry.
  LightingFillLevelCombo();

  // Random panel, shown in place of the two boxes above.
  LightingRandomPanel = new QWidget(this);
  auto* random = new QGridLayout(LightingRandomPanel);
  LightingSpeedComboBox = new QComboBox(LightingRandomPanel);
  FillSpeeds(LightingSpeedComboBox);
  LightingCommandTypeComboBox = new QComboBox(LightingRandomPanel);
  for (const char* caption : LightingRandomTypeCaptions())
    LightingCommandTypeComboBox->addItem(QString::fromUtf8(caption));
  // Only the index is read in LightingSendRandomCommand, so the caption order must match the
  // random command type numbering.
  LightingCommandTypeComboBox->setCurrentIndex(kRandomConcatenated);
  LightingRandomAppComboBox1 = numberCombo(LightingRandomPanel, 0, 256, 56);
  LightingRandomAppComboBox2 = numberCombo(LightingRandomPanel, 0, 256, 56);
  LightingRandomGAComboBox1 = numberCombo(LightingRandomPanel, 0, 256, 0);
  LightingRandomGAComboBox2 = numberCombo(LightingRandomPanel, 0, 256, 255);
  LightingRandomRunCheckBox = new QCheckBox(tr("Run"), LightingRandomPanel);
  random->addWidget(new QLabel(tr("Speed"), LightingRandomPanel), 0, 0);
  random->addWidget(LightingSpeedComboBox, 0, 1, 1, 3);
  random->addWidget(new QLabel(tr("Command Type"), LightingRandomPanel), 1, 0);
  random->addWidget(LightingCommandTypeComboBox, 1, 1, 1, 3);
  random->addWidget(new QLabel(tr("Application"), LightingRandomPanel), 2, 0);
  random->addWidget(LightingRandomAppComboBox1, 2, 1);
  random->addWidget(new QLabel(tr("to"), LightingRandomPanel), 2, 2);
  random->addWidget(LightingRandomAppComboBox2, 2, 3);
  random->addWidget(new QLabel(tr("Group Address"), LightingRandomPanel), 3, 0);
  random->addWidget(LightingRandomGAComboBox1, 3, 1);
  random->addWidget(new QLabel(tr("to"), LightingRandomPanel), 3, 2);
  random->addWidget(LightingRandomGAComboBox2, 3, 3);
  random->addWidget(LightingRandomRunCheckBox, 4, 0);
  // LightingRandomCheckBoxClick shows this panel in place of the destination and command boxes.
  LightingRandomPanel->hide();

  // Runs and buttons.
  auto* side = new QVBoxLayout;
  LightingToggleCheckBox = new QCheckBox(tr("Continuously Toggle"), this);
  LightingToggleSpeedComboBox = new QComboBox(this);
  FillSpeeds(LightingToggleSpeedComboBox);
  LightingAllOnButton = new QPushButton(tr("All On"), this);
  LightingAllOffButton = new QPushButton(tr("All Off"), this);
  LightingRandomCheckBox = new QCheckBox(tr("Random"), this);
  // The Random checkbox is hidden, so the random panel and the random run stay out of reach until
  // ShowHiddenControls.
  LightingRandomCheckBox->hide();
  LightingSendButton = new QPushButton(tr("&Send"), this);
  // "Continuously Toggle" hides Send: its place stays, so nothing below it
  // moves away from the pointer.
  QSizePolicy keepPlace = LightingSendButton->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  LightingSendButton->setSizePolicy(keepPlace);
  LightingTerminateRampButton = new QPushButton(tr("&Term. Ramp"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{LightingToggleCheckBox, LightingToggleSpeedComboBox,
                                                    LightingAllOnButton, LightingAllOffButton, LightingRandomCheckBox,
                                                    LightingSendButton, LightingTerminateRampButton})
    side->addWidget(w);
  side->addStretch();

  auto* top = new QHBoxLayout(this);
  top->addWidget(LightingDestinationGroupBox);
  top->addWidget(LightingCommandGroupBox);
  top->addWidget(LightingRandomPanel);
  top->addLayout(side);

  // The interval starts from run_; SyncTimer keeps it in step after every speed or run change.
  LightingRunTimer.setInterval(run_.IntervalMs);
  // The system's control names, so a window can find them by name.
  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {LightingAppComboBox, "LightingAppComboBox"},
           {LightingGroupComboBox, "LightingGroupComboBox"},
           {LightingRampRadioButton, "LightingRampRadioButton"},
           {LightingOnRadioButton, "LightingOnRadioButton"},
           {LightingOffRadioButton, "LightingOffRadioButton"},
           {LightingLevelComboBox, "LightingLevelComboBox"},
           {LightingLevelRadioGroup, "LightingLevelRadioGroup"},
           {LightingRampRateComboBox, "LightingRampRateComboBox"},
           {LightingToggleCheckBox, "LightingToggleCheckBox"},
           {LightingToggleSpeedComboBox, "LightingToggleSpeedComboBox"},
           {LightingAllOnButton, "LightingAllOnButton"},
           {LightingAllOffButton, "LightingAllOffButton"},
           {LightingSendButton, "LightingSendButton"},
           {LightingTerminateRampButton, "LightingTerminateRampButton"},
           {LightingRandomCheckBox, "LightingRandomCheckBox"},
           {LightingDestinationGroupBox, "LightingDestinationGroupBox"},
           {LightingCommandGroupBox, "LightingCommandGroupBox"},
           {LightingRandomPanel, "LightingRandomPanel"},
           {LightingSpeedComboBox, "LightingSpeedComboBox"},
           {LightingCommandTypeComboBox, "LightingCommandTypeComboBox"},
           {LightingRandomAppComboBox1, "LightingRandomAppComboBox1"},
           {LightingRandomAppComboBox2, "LightingRandomAppComboBox2"},
           {LightingRandomGAComboBox1, "LightingRandomGAComboBox1"},
           {LightingRandomGAComboBox2, "LightingRandomGAComboBox2"},
           {LightingRandomRunCheckBox, "LightingRandomRunCheckBox"},
       })
    w->setObjectName(QString::fromLatin1(name));

  connect(LightingSendButton, &QPushButton::clicked, this, &LightingTab::LightingSendButtonClick);
  connect(LightingTerminateRampButton, &QPushButton::clicked, this, &LightingTab::LightingTerminateRampButtonClick);
  connect(LightingAllOnButton, &QPushButton::clicked, this, &LightingTab::LightingAllOnButtonClick);
  connect(LightingAllOffButton, &QPushButton::clicked, this, &LightingTab::LightingAllOffButtonClick);
  // toggled also fires when the tab checks or unchecks this box itself, from the Random checkbox
  // or a timeout, so those paths update run_ and the timer as well.
  connect(LightingToggleCheckBox, &QCheckBox::toggled, this, &LightingTab::LightingToggleCheckBoxClick);
  connect(LightingRandomCheckBox, &QCheckBox::toggled, this, &LightingTab::LightingRandomCheckBoxClick);
  connect(LightingRandomRunCheckBox, &QCheckBox::toggled, this, &LightingTab::LightingRandomRunCheckBoxClick);
  // SpeedChanged blocks both boxes' signals while it copies the index, so this connection does not
  // loop back.
  connect(LightingToggleSpeedComboBox, &QComboBox::currentIndexChanged, this,
          &LightingTab::LightingToggleSpeedComboBoxChange);
  connect(LightingSpeedComboBox, &QComboBox::currentIndexChanged, this, &LightingTab::LightingSpeedComboBoxChange);
  // Only the percent radio is connected: toggled fires on both check and uncheck, so every switch
  // between % and Level refills the level list exactly once.
  connect(LightingLevelPercentRadioButton, &QRadioButton::toggled, this, &LightingTab::LightingLevelRadioGroupClick);
  connect(LightingAppComboBox, &NumberComboBox::entryChecked, this, &LightingTab::LightingAppComboBoxExit);
  // A switch among the three emits two toggles, one off and one on; when a learn radio takes over,
  // the only toggle is the old command going off, and UpdateRampControls then finds none of the
  // three checked and returns.
  for (auto* radio : {LightingRampRadioButton, LightingOnRadioButton, LightingOffRadioButton})
    connect(radio, &QRadioButton::toggled, this, &LightingTab::UpdateRampControls);
  connect(&LightingRunTimer, &QTimer::timeout, this, &LightingTab::LightingRunTimerTimer);
}

void LightingTab::ShowHiddenControls() {
  LightingRandomCheckBox->show();
  for (auto* radio : LightingLearnRadioButtons) radio->show();
}

bool LightingTab::PercentMode() const { return LightingLevelPercentRadioButton->isChecked(); }

void LightingTab::LightingFillLevelCombo(bool keepSelection) {
  // Percentages are always decimal; levels follow the number format.
  const int index = keepSelection ? std::max(0, LightingLevelComboBox->currentIndex()) : 0;
  // Percent entries 0 to 100 are clamped to index 100 and level entries 0 to 255 to 255;
  // currentIndex is -1 on an empty list, hence the max with 0.
  if (PercentMode())
    LightingLevelComboBox->FillDecimalCombo(0, 101, std::min(index, 100));
  else
    LightingLevelComboBox->FillCombo(0, 256, std::min(index, 255));
}

void LightingTab::LightingLevelRadioGroupClick() { LightingFillLevelCombo(); }

int LightingTab::LightingGetLevel() const {
  // The level comes from the list position: in percent mode index 50 is passed to PercentToLevel,
  // in level mode index 200 is level 200 because the list starts at 0.
  const int index = std::max(0, LightingLevelComboBox->currentIndex());
  return PercentMode() ? PercentToLevel(index) : index;
}

void LightingTab::UpdateRampControls() {
  // Only the three commands decide; a learn selection leaves them as they are.
  if (!LightingRampRadioButton->isChecked() && !LightingOnRadioButton->isChecked() &&
      !LightingOffRadioButton->isChecked())
    return;
  // Ramp to enables the level, percent or level choice and ramp rate; On and Off disable them.
  const bool ramp = LightingRampRadioButton->isChecked();
  LightingLevelComboBox->setEnabled(ramp);
  LightingLevelRadioGroup->setEnabled(ramp);
  LightingRampRateComboBox->setEnabled(ramp);
}

// The three commands are tested before the learn radios; kLightingNone is the fallback when
// nothing in the group is checked.
int LightingTab::SelectedCommandType() const {
  if (LightingOnRadioButton->isChecked()) return kLightingOn;
  if (LightingOffRadioButton->isChecked()) return kLightingOff;
  if (LightingRampRadioButton->isChecked()) return kLightingRamp;
  for (std::size_t i = 0; i < LightingLearnRadioButtons.size(); ++i)
    if (LightingLearnRadioButtons[i]->isChecked()) return kLearnTypes[i];
  return kLightingNone;
}

std::string LightingTab::LightingGetZelvoCommandString() {
  const int type = SelectedCommandType();
  // An empty string is what the callers take as nothing to send.
  if (type == kLightingNone) return {};
  // A typed entry that is not in range is reported and nothing is built.
  if (!LightingAppComboBox->CheckIntegerComboBox() || !LightingGroupComboBox->CheckIntegerComboBox()) return {};
  // The level is validated only for a ramp, but LightingGetLevel is still passed for every type.
  if (type == kLightingRamp && !LightingLevelComboBox->CheckIntegerComboBox()) return {};
  Session& s = traffic_.GetSession();
  return LightingMakeCommandString(s.User.Remote, traffic_.GetHost(), LightingAppComboBox->Value(),
                                   LightingGroupComboBox->Value(), type, LightingGetLevel(),
                                   LightingRampRateComboBox->currentIndex());
}

std::string LightingTab::GetZelvoCommandDescription() {
  // The group is described by the combo's displayed text, so it follows the current number format
  // rather than Value.
  return LightingCommandDescription(LightingGroupComboBox->currentText().toStdString(), SelectedCommandType(),
                                    LightingGetLevel(), traffic_.GetSession().User.HexNumbers);
}

void LightingTab::LightingSendButtonClick() {
  Session& s = traffic_.GetSession();
  // The remote path is checked before either the random or the normal command is built; a failed
  // check sends nothing.
  if (!CheckRemoteNetworkPath(s.User.Remote, traffic_.GetHost())) return;
  // With Random checked, the random panel's fields decide the command and the command radios are
  // ignored.
  if (LightingRandomCheckBox->isChecked()) {
    LightingSendRandomCommand();
    return;
  }
  const std::string command = LightingGetZelvoCommandString();
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

void LightingTab::LightingTerminateRampButtonClick() {
  // Terminate ramp validates only application and group; the level and command radios play no
  // part.
  if (!LightingAppComboBox->CheckIntegerComboBox() || !LightingGroupComboBox->CheckIntegerComboBox()) return;
  Session& s = traffic_.GetSession();
  const std::string command = LightingTerminateRampString(s.User.Remote, traffic_.GetHost(),
                                                          LightingAppComboBox->Value(), LightingGroupComboBox->Value());
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

void LightingTab::LightingAllGroupCommand(int commandByte) {
  if (!LightingAppComboBox->CheckIntegerComboBox()) return;
  // The callback sets the enabled state of both All buttons together, whenever the free function
  // calls it.
  zelvo::LightingAllGroupCommand(traffic_, LightingAppComboBox->Value(), commandByte, [this](bool on) {
    LightingAllOnButton->setEnabled(on);
    LightingAllOffButton->setEnabled(on);
  });
}

void LightingTab::LightingAllOnButtonClick() { LightingAllGroupCommand(0x79); }
void LightingTab::LightingAllOffButtonClick() { LightingAllGroupCommand(0x01); }

void LightingTab::LightingSendRandomCommand() {
  // The first combo whose check fails ends the send, and nothing is sent.
  for (auto* combo :
       {LightingRandomAppComboBox1, LightingRandomAppComboBox2, LightingRandomGAComboBox1, LightingRandomGAComboBox2})
    if (!combo->CheckIntegerComboBox()) return;
  RandomRunRange range;
  range.FromApp = LightingRandomAppComboBox1->Value();
  range.ToApp = LightingRandomAppComboBox2->Value();
  range.FromGroup = LightingRandomGAComboBox1->Value();
  range.ToGroup = LightingRandomGAComboBox2->Value();
  range.CommandType = LightingCommandTypeComboBox->currentIndex();
  Session& s = traffic_.GetSession();
  Host& host = traffic_.GetHost();
  const std::string message =
      LightingRandomCommand(range, random_, [&](int app) { return SALHeader(s.User.Remote, host, app); });
  if (!message.empty()) traffic_.SendZelvoCommand(message);
}

void LightingTab::SyncTimer() {
  // The interval is set only when it differs, and start is called only on an inactive timer, so a
  // running timer at an unchanged speed keeps its pending period.
  if (LightingRunTimer.interval() != run_.IntervalMs) LightingRunTimer.setInterval(run_.IntervalMs);
  if (!run_.TimerEnabled)
    LightingRunTimer.stop();
  else if (!LightingRunTimer.isActive())
    LightingRunTimer.start();
}

void LightingTab::LightingToggleCheckBoxClick() {
  const bool on = LightingToggleCheckBox->isChecked();
  LightingSetToggle(run_, traffic_.GetSession().Traffic.Flags, on);
  // Send is hidden while toggling, but its size policy keeps the space, so the buttons below stay
  // in place.
  LightingSendButton->setVisible(!on);
  SyncTimer();
}

void LightingTab::LightingRandomRunCheckBoxClick() {
  LightingSetRun(run_, traffic_.GetSession().Traffic.Flags, LightingRandomRunCheckBox->isChecked());
  SyncTimer();
}

void LightingTab::LightingRandomCheckBoxClick() {
  const bool on = LightingRandomCheckBox->isChecked();
  // The random panel and the two boxes swap places; turning Random on unchecks the toggle run, and
  // turning it off unchecks the random run, each through that checkbox's own handler.
  LightingRandomPanel->setVisible(on);
  LightingDestinationGroupBox->setVisible(!on);
  LightingCommandGroupBox->setVisible(!on);
  if (on)
    LightingToggleCheckBox->setChecked(false);
  else
    LightingRandomRunCheckBox->setChecked(false);
}

void LightingTab::SpeedChanged(int index) {
  LightingSetSpeed(run_, traffic_.GetSession().Traffic.Flags, index);
  // Both speed boxes show the same speed.
  for (auto* combo : {LightingToggleSpeedComboBox, LightingSpeedComboBox}) {
    // Blocking signals stops setCurrentIndex from calling SpeedChanged again; for example,
    // choosing speed 3 in either box sets run_ to 3 and shows 3 in both boxes.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
  }
  SyncTimer();
}

void LightingTab::LightingToggleSpeedComboBoxChange() { SpeedChanged(LightingToggleSpeedComboBox->currentIndex()); }
void LightingTab::LightingSpeedComboBoxChange() { SpeedChanged(LightingSpeedComboBox->currentIndex()); }

void LightingTab::LightingAppComboBoxExit() {
  // As in the Labels tab, choosing Ignore clears the shared setting through the reference; unlike
  // that tab, no enable rule runs afterwards.
  if (!showApplicationWarning_ || !LightingApplicationNeedsWarning(LightingAppComboBox->Value())) return;
  const std::string text = LightingApplicationWarningText(traffic_.GetSession().User.HexNumbers);
  if (traffic_.GetHost().Message(MsgIcon::Warning, text, MsgButtons::OkIgnore) == MsgResult::Ignore)
    showApplicationWarning_ = false;
}

void LightingTab::LightingRunTimerTimer() {
  switch (LightingRunTimerTick(run_, traffic_.GetSession().Traffic.Flags)) {
    // Wait returns before LightingTickDone, so run_ is not told that a tick finished.
    case LightingTick::Wait: return;
    case LightingTick::Timeout:
      // The timer is synced with run_ before the warning is shown; unchecking both run boxes then
      // clears both runs through their handlers, and the tick ends without LightingTickDone.
      SyncTimer();
      traffic_.GetHost().Message(MsgIcon::Warning, kPciTimeoutWarning, MsgButtons::Ok);
      LightingToggleCheckBox->setChecked(false);
      LightingRandomRunCheckBox->setChecked(false);
      return;
    case LightingTick::Toggle:
      SyncTimer();
      // The flip goes Off to On, On to Off, and Ramp to On, then sends through the normal Send
      // path, including its remote path check.
      if (LightingOnRadioButton->isChecked())
        LightingOffRadioButton->setChecked(true);
      else
        LightingOnRadioButton->setChecked(true);
      LightingSendButtonClick();
      break;
    case LightingTick::Random:
      SyncTimer();
      LightingSendRandomCommand();
      break;
  }
  // The tick is closed in run_, and the timer is synced once more, since closing it may change the
  // interval or stop the run.
  LightingTickDone(run_);
  SyncTimer();
}

}  // namespace zelvo
