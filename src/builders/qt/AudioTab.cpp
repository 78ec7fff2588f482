/*
 * Builds the two audio tabs. The master tab offers All Off and Status Request, sent as fixed
 * bodies through SendSalCommand, and a command form. AudioMasterEnabled decides which form fields
 * are enabled for the chosen command. The master Send gathers the form into AudioMasterFields, and
 * AudioMasterCommandFor turns that into a group, level and rate index. The slave tab picks a
 * multiplexer and zone, then sends feed steps, dynamic presets, mute commands and parameter
 * levels, all through Send. Both tabs send level commands through LightingMakeSendCommand, using
 * the audio application number.
 */
#include "builders/qt/AudioTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "builders/Audio.h"
#include "builders/CommandText.h"
#include "builders/Lighting.h"
#include "builders/qt/TabWidgets.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// Multiplexers 0..2, and the eight-entry list used for zones and feeds. The builders receive each
// list's index, not its caption.
constexpr std::initializer_list<const char*> kMultiplexers = {"0", "1", "2"};
constexpr std::initializer_list<const char*> kEight = {"0", "1", "2", "3", "4", "5", "6", "7"};

}  // namespace

AudioMasterTab::AudioMasterTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("AudioMasterTab"));
  auto* global = new QGroupBox(tr("Global"), this);
  auto* g = new QVBoxLayout(global);
  AudioAllOffButton = new QPushButton(tr("All Off"), global);
  AudioStatusRequestButton = new QPushButton(tr("Status Request"), global);
  g->addWidget(AudioAllOffButton);
  g->addWidget(AudioStatusRequestButton);
  g->addStretch();

  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  AudioMasterCommandComboBox = FixedList(command, AudioMasterCommandCaptions());
  AudioMasterMuxComboBox = FixedList(command, kMultiplexers);
  AudioMasterZoneComboBox = FixedList(command, kEight);
  // Volume is the only free-entry field, so it is a NumberComboBox built with the host and the
  // user's options. The other fields are fixed lists.
  AudioMasterVolumeComboBox = new NumberComboBox(traffic_.GetHost(), traffic_.GetSession().User, command);
  AudioMasterVolumeComboBox->FillCombo(0, 256, 0);
  AudioMasterFeedComboBox = FixedList(command, kEight);
  AudioMasterGainComboBox = FixedList(command, AudioGainCaptions());
  AudioMasterErrorComboBox = FixedList(command, AudioErrorCodeCaptions());
  AudioSuppressLabelsCheckBox = new QCheckBox(tr("Suppress Labels"), command);
  AudioMasterZoneLabel = new QLabel(tr("Zone"), command);
  AudioMasterVolumeLabel = new QLabel(tr("Volume"), command);
  AudioMasterFeedLabel = new QLabel(tr("Feed"), command);
  AudioMasterGainLabel = new QLabel(tr("Gain"), command);
  AudioMasterErrorLabel = new QLabel(tr("Error Code"), command);
  // The command list spans all four columns. Zone, volume and multiplexer sit in columns 0-1, and
  // feed, gain and error code in columns 2-3, each label in the column before its field.
  c->addWidget(AudioMasterCommandComboBox, 0, 0, 1, 4);
  c->addWidget(new QLabel(tr("Multiplexer"), command), 1, 0);
  c->addWidget(AudioMasterMuxComboBox, 1, 1);
  c->addWidget(AudioMasterZoneLabel, 2, 0);
  c->addWidget(AudioMasterZoneComboBox, 2, 1);
  c->addWidget(AudioMasterVolumeLabel, 3, 0);
  c->addWidget(AudioMasterVolumeComboBox, 3, 1);
  c->addWidget(AudioMasterFeedLabel, 1, 2);
  c->addWidget(AudioMasterFeedComboBox, 1, 3);
  c->addWidget(AudioMasterGainLabel, 2, 2);
  c->addWidget(AudioMasterGainComboBox, 2, 3);
  c->addWidget(AudioMasterErrorLabel, 3, 2);
  c->addWidget(AudioMasterErrorComboBox, 3, 3);
  c->addWidget(AudioSuppressLabelsCheckBox, 4, 0, 1, 2);

  // Send sits in its own side column next to the groups. The closing stretch keeps all three at
  // the left.
  AudioMasterSendButton = new QPushButton(tr("&Send"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(AudioMasterSendButton);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(global);
  top->addWidget(command);
  top->addLayout(side);
  top->addStretch();

  NameControls({{AudioAllOffButton, "AudioAllOffButton"},
                {AudioStatusRequestButton, "AudioStatusRequestButton"},
                {AudioMasterCommandComboBox, "AudioMasterCommandComboBox"},
                {AudioMasterMuxComboBox, "AudioMasterMuxComboBox"},
                {AudioMasterZoneComboBox, "AudioMasterZoneComboBox"},
                {AudioMasterVolumeComboBox, "AudioMasterVolumeComboBox"},
                {AudioMasterFeedComboBox, "AudioMasterFeedComboBox"},
                {AudioMasterGainComboBox, "AudioMasterGainComboBox"},
                {AudioMasterErrorComboBox, "AudioMasterErrorComboBox"},
                {AudioSuppressLabelsCheckBox, "AudioSuppressLabelsCheckBox"},
                {AudioMasterZoneLabel, "AudioMasterZoneLabel"},
                {AudioMasterVolumeLabel, "AudioMasterVolumeLabel"},
                {AudioMasterFeedLabel, "AudioMasterFeedLabel"},
                {AudioMasterGainLabel, "AudioMasterGainLabel"},
                {AudioMasterErrorLabel, "AudioMasterErrorLabel"},
                {AudioMasterSendButton, "AudioMasterSendButton"}});
  connect(AudioAllOffButton, &QPushButton::clicked, this, &AudioMasterTab::AudioAllOffButtonClick);
  connect(AudioStatusRequestButton, &QPushButton::clicked, this, &AudioMasterTab::AudioStatusRequestButtonClick);
  connect(AudioMasterSendButton, &QPushButton::clicked, this, &AudioMasterTab::AudioMasterSendButtonClick);
  // Changing the command only changes which fields are enabled; nothing is sent until Send is
  // pressed.
  connect(AudioMasterCommandComboBox, &QComboBox::currentIndexChanged, this,
          &AudioMasterTab::AudioMasterCommandComboBoxChange);
  // Run once, so the enables match the first command before any change is made.
  AudioMasterCommandComboBoxChange();
}

// Each field and its label take the same flag, so a disabled field never keeps an enabled caption.
void AudioMasterTab::AudioMasterCommandComboBoxChange() {
  const AudioMasterEnables e = AudioMasterEnabled(AudioMasterCommandComboBox->currentIndex());
  const std::pair<QWidget*, bool> fields[] = {
      {AudioMasterZoneComboBox, e.Zone},
      {AudioMasterZoneLabel, e.Zone},
      {AudioMasterVolumeComboBox, e.Volume},
      {AudioMasterVolumeLabel, e.Volume},
      {AudioMasterFeedComboBox, e.Feed},
      {AudioMasterFeedLabel, e.Feed},
      {AudioMasterGainComboBox, e.Gain},
      {AudioMasterGainLabel, e.Gain},
      {AudioMasterErrorComboBox, e.ErrorCode},
      {AudioMasterErrorLabel, e.ErrorCode},
      {AudioSuppressLabelsCheckBox, e.SuppressLabels},
  };
  for (auto [w, on] : fields) w->setEnabled(on);
}

// All Off and Status Request ignore the command form. They send fixed bodies built with an empty
// second member.
void AudioMasterTab::AudioAllOffButtonClick() { SendSalCommand(traffic_, kAudioApplication, {AudioAllOffBody(), {}}); }

void AudioMasterTab::AudioStatusRequestButtonClick() {
  SendSalCommand(traffic_, kAudioApplication, {AudioStatusRequestBody(), {}});
}

void AudioMasterTab::AudioMasterSendButtonClick() {
  AudioMasterFields f;
  f.Command = AudioMasterCommandComboBox->currentIndex();
  // Only the high-priority command checks the volume entry first, and when that check fails
  // nothing is sent. The other commands read the volume too, but send without that check.
  if (f.Command == kAudioHiPriority && !AudioMasterVolumeComboBox->CheckIntegerComboBox()) return;
  f.Multiplexer = AudioMasterMuxComboBox->currentIndex();
  f.Zone = AudioMasterZoneComboBox->currentIndex();
  f.Volume = AudioMasterVolumeComboBox->Value();
  f.Feed = AudioMasterFeedComboBox->currentIndex();
  f.Gain = AudioMasterGainComboBox->currentIndex();
  f.ErrorCode = AudioMasterErrorComboBox->currentIndex();
  f.SuppressLabels = AudioSuppressLabelsCheckBox->isChecked();
  // AudioMasterCommandFor receives every field, whether or not the form enabled it for this
  // command.
  const AudioLevelCommand c = AudioMasterCommandFor(f);
  LightingMakeSendCommand(traffic_, kAudioApplication, c.Group, c.Level, c.RateIndex);
}

AudioSlaveTab::AudioSlaveTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("AudioSlaveTab"));
  auto* destination = new QGroupBox(tr("Destination"), this);
  auto* d = new QGridLayout(destination);
  AudioSlaveMuxComboBox = FixedList(destination, kMultiplexers);
  AudioSlaveZoneComboBox = FixedList(destination, kEight);
  d->addWidget(new QLabel(tr("Multiplexer"), destination), 0, 0);
  d->addWidget(AudioSlaveMuxComboBox, 0, 1);
  d->addWidget(new QLabel(tr("Zone"), destination), 1, 0);
  d->addWidget(AudioSlaveZoneComboBox, 1, 1);
  d->setRowStretch(2, 1);

  auto* command = new QGroupBox(tr("Command"), this);
  auto* c = new QGridLayout(command);
  AudioPreviousButton = new QPushButton(tr("<< Previous"), command);
  AudioNextButton = new QPushButton(tr("Next >>"), command);
  AudioDynamic1Button = new QPushButton(tr("Dynamic 1"), command);
  AudioDynamic2Button = new QPushButton(tr("Dynamic 2"), command);
  AudioMuteCommandComboBox = FixedList(command, AudioMuteCaptions());
  AudioSendMuteButton = new QPushButton(tr("Send Mute"), command);
  c->addWidget(new QLabel(tr("Feed"), command), 0, 0);
  c->addWidget(AudioPreviousButton, 0, 1);
  c->addWidget(AudioNextButton, 0, 2);
  c->addWidget(AudioDynamic1Button, 1, 1);
  c->addWidget(AudioDynamic2Button, 1, 2);
  c->addWidget(AudioMuteCommandComboBox, 2, 0, 1, 2);
  c->addWidget(AudioSendMuteButton, 2, 2);

  // The Set rows live in their own margin-free panel spanning the command group's three columns.
  // This lets the panel's columns line up separately from the buttons above.
  auto* set = new QWidget(command);
  auto* s = new QGridLayout(set);
  s->setContentsMargins(0, 0, 0, 0);
  AudioParameterComboBox = FixedList(set, AudioSlaveParameterCaptions());
  // A plain combo box with no items yet. Its items come from AudioFillSlaveLevelCombo.
  AudioSlaveLevelComboBox = new QComboBox(set);
  AudioRampCheckBox = new QCheckBox(tr("Ramp"), set);
  AudioRampComboBox = FixedList(set, AudioSlaveRampCaptions());
  // Starts disabled to match the unchecked Ramp box. AudioRampCheckBoxClick keeps the two in step
  // after that.
  AudioRampComboBox->setEnabled(false);
  AudioSlaveSendButton = new QPushButton(tr("&Send"), set);
  s->addWidget(new QLabel(tr("Set"), set), 0, 0);
  s->addWidget(AudioParameterComboBox, 0, 1);
  s->addWidget(new QLabel(tr("to"), set), 0, 2);
  s->addWidget(AudioSlaveLevelComboBox, 0, 3);
  s->addWidget(AudioRampCheckBox, 1, 0);
  s->addWidget(AudioRampComboBox, 1, 1);
  s->addWidget(AudioSlaveSendButton, 1, 3);
  c->addWidget(set, 3, 0, 1, 3);

  auto* top = new QHBoxLayout(this);
  top->addWidget(destination);
  top->addWidget(command);
  top->addStretch();

  NameControls({{AudioSlaveMuxComboBox, "AudioSlaveMuxComboBox"},
                {AudioSlaveZoneComboBox, "AudioSlaveZoneComboBox"},
                {AudioPreviousButton, "AudioPreviousButton"},
                {AudioNextButton, "AudioNextButton"},
                {AudioDynamic1Button, "AudioDynamic1Button"},
                {AudioDynamic2Button, "AudioDynamic2Button"},
                {AudioMuteCommandComboBox, "AudioMuteCommandComboBox"},
                {AudioSendMuteButton, "AudioSendMuteButton"},
                {set, "AudioSetPanel"},
                {AudioParameterComboBox, "AudioParameterComboBox"},
                {AudioSlaveLevelComboBox, "AudioSlaveLevelComboBox"},
                {AudioRampCheckBox, "AudioRampCheckBox"},
                {AudioRampComboBox, "AudioRampComboBox"},
                {AudioSlaveSendButton, "AudioSlaveSendButton"}});
  connect(AudioSlaveSendButton, &QPushButton::clicked, this, &AudioSlaveTab::AudioSlaveSendButtonClick);
  connect(AudioSendMuteButton, &QPushButton::clicked, this, &AudioSlaveTab::AudioSendMuteButtonClick);
  connect(AudioDynamic1Button, &QPushButton::clicked, this, &AudioSlaveTab::AudioDynamic1ButtonClick);
  connect(AudioDynamic2Button, &QPushButton::clicked, this, &AudioSlaveTab::AudioDynamic2ButtonClick);
  connect(AudioPreviousButton, &QPushButton::clicked, this, &AudioSlaveTab::AudioPreviousButtonClick);
  connect(AudioNextButton, &QPushButton::clicked, this, &AudioSlaveTab::AudioNextButtonClick);
  connect(AudioRampCheckBox, &QCheckBox::toggled, this, &AudioSlaveTab::AudioRampCheckBoxClick);
  // Changing either the parameter or the mute choice refills the level list. The refill itself
  // reads only the parameter.
  connect(AudioParameterComboBox, &QComboBox::currentIndexChanged, this, &AudioSlaveTab::AudioFillSlaveLevelCombo);
  connect(AudioMuteCommandComboBox, &QComboBox::currentIndexChanged, this, &AudioSlaveTab::AudioFillSlaveLevelCombo);
  // Fills the level list for the first parameter, since no index change has happened yet.
  AudioFillSlaveLevelCombo();
}

void AudioSlaveTab::AudioFillSlaveLevelCombo() {
  // The items are built before the box is touched. They are then swapped in under a
  // QSignalBlocker, so clear, addItems and setCurrentIndex emit no index changes. The selection
  // always goes back to the first level, so an index from the previous parameter never carries
  // over.
  QStringList items;
  for (const auto& item : AudioSlaveLevelItems(AudioParameterComboBox->currentIndex()))
    items.push_back(QString::fromStdString(item));
  const QSignalBlocker block(AudioSlaveLevelComboBox);
  AudioSlaveLevelComboBox->clear();
  AudioSlaveLevelComboBox->addItems(items);
  AudioSlaveLevelComboBox->setCurrentIndex(0);
}

void AudioSlaveTab::AudioRampCheckBoxClick() { AudioRampComboBox->setEnabled(AudioRampCheckBox->isChecked()); }

// Every slave command goes out through the lighting sender with the audio application number, as
// the master Send does.
void AudioSlaveTab::Send(const AudioLevelCommand& c) {
  LightingMakeSendCommand(traffic_, kAudioApplication, c.Group, c.Level, c.RateIndex);
}

void AudioSlaveTab::AudioSlaveSendButtonClick() {
  // -1 stands for no ramp. Otherwise the ramp list's index is passed.
  const int ramp = AudioRampCheckBox->isChecked() ? AudioRampComboBox->currentIndex() : -1;
  // The level is sent as its index in the list built for the chosen parameter, not as the value of
  // its caption.
  Send(AudioSlaveParameterCommand(AudioSlaveMuxComboBox->currentIndex(), AudioSlaveZoneComboBox->currentIndex(),
                                  AudioParameterComboBox->currentIndex(), AudioSlaveLevelComboBox->currentIndex(),
                                  ramp));
}

// Mute uses the mute list's index. The level and ramp controls play no part.
void AudioSlaveTab::AudioSendMuteButtonClick() {
  Send(AudioSlaveMuteCommand(AudioSlaveMuxComboBox->currentIndex(), AudioSlaveZoneComboBox->currentIndex(),
                             AudioMuteCommandComboBox->currentIndex()));
}

// Feed steps and dynamic presets share this path. Only the control value changes; the multiplexer
// and zone come from the destination group.
void AudioSlaveTab::SendControl(int value) {
  Send(AudioSlaveControlCommand(AudioSlaveMuxComboBox->currentIndex(), AudioSlaveZoneComboBox->currentIndex(), value));
}

// The four buttons differ only in the constant passed to SendControl.
void AudioSlaveTab::AudioDynamic1ButtonClick() { SendControl(kAudioDynamic1); }
void AudioSlaveTab::AudioDynamic2ButtonClick() { SendControl(kAudioDynamic2); }
void AudioSlaveTab::AudioPreviousButtonClick() { SendControl(kAudioPreviousFeed); }
void AudioSlaveTab::AudioNextButtonClick() { SendControl(kAudioNextFeed); }

}  // namespace zelvo
