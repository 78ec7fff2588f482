#pragma once
// The two plug-and-play audio tabs. Every command is a lighting-style
// command for application 205 built by the core (builders/Audio.h); the
// master tab addresses the global functions, the slave tab one zone.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zelvo {

class NumberComboBox;
class Traffic;
struct AudioLevelCommand;

class AudioMasterTab : public QWidget {
  Q_OBJECT
 public:
  explicit AudioMasterTab(Traffic& traffic, QWidget* parent = nullptr);

  void AudioAllOffButtonClick();
  void AudioStatusRequestButtonClick();
  void AudioMasterSendButtonClick();
  // Enables the fields the selected command uses; run again by the enable
  // rule after every connect.
  void AudioMasterCommandComboBoxChange();

  QPushButton* AudioAllOffButton;
  QPushButton* AudioStatusRequestButton;
  QComboBox* AudioMasterCommandComboBox;
  QComboBox* AudioMasterMuxComboBox;
  QComboBox* AudioMasterZoneComboBox;
  NumberComboBox* AudioMasterVolumeComboBox;
  QComboBox* AudioMasterFeedComboBox;
  QComboBox* AudioMasterGainComboBox;
  QComboBox* AudioMasterErrorComboBox;
  QCheckBox* AudioSuppressLabelsCheckBox;
  QLabel* AudioMasterZoneLabel;
  QLabel* AudioMasterVolumeLabel;
  QLabel* AudioMasterFeedLabel;
  QLabel* AudioMasterGainLabel;
  QLabel* AudioMasterErrorLabel;
  QPushButton* AudioMasterSendButton;

 private:
  Traffic& traffic_;
};

class AudioSlaveTab : public QWidget {
  Q_OBJECT
 public:
  explicit AudioSlaveTab(Traffic& traffic, QWidget* parent = nullptr);

  void AudioSlaveSendButtonClick();
  void AudioSendMuteButtonClick();
  void AudioDynamic1ButtonClick();
  void AudioDynamic2ButtonClick();
  void AudioPreviousButtonClick();
  void AudioNextButtonClick();
  void AudioRampCheckBoxClick();
  // Refills the value list for the parameter, first entry selected.
  void AudioFillSlaveLevelCombo();

  QComboBox* AudioSlaveMuxComboBox;
  QComboBox* AudioSlaveZoneComboBox;
  QPushButton* AudioPreviousButton;
  QPushButton* AudioNextButton;
  QPushButton* AudioDynamic1Button;
  QPushButton* AudioDynamic2Button;
  QComboBox* AudioMuteCommandComboBox;
  QPushButton* AudioSendMuteButton;
  QComboBox* AudioParameterComboBox;
  QComboBox* AudioSlaveLevelComboBox;
  QCheckBox* AudioRampCheckBox;
  QComboBox* AudioRampComboBox;
  QPushButton* AudioSlaveSendButton;

 private:
  void Send(const AudioLevelCommand& c);
  void SendControl(int value);
  Traffic& traffic_;
};

}  // namespace zelvo
