#pragma once
// The Media Transport tab: transport controls, set and enumerate requests
// and segmented names for one media link group. The bytes are the core's
// (builders/MediaTransport.h); the tab gathers and checks fields.

#include <QWidget>
#include <optional>
#include <string>

#include "builders/MediaTransport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

class MediaTransportTab : public QWidget {
  Q_OBJECT
 public:
  explicit MediaTransportTab(Traffic& traffic, QWidget* parent = nullptr);

  // A control's fixed command for the link group.
  void MediaControlClick(int control);
  // "Set" (or Enter) of category, selection, track or total tracks.
  void MediaSetClick(int field);
  void MediaEnumSendButtonClick();
  void MediaEnumSizeSendButtonClick();
  void MediaNameSendButtonClick();
  void MediaOperationRadioClick();
  void MediaSourcePowerCheckBoxClick();

  NumberComboBox* MediaLinkGroupComboBox;
  QPushButton* MediaPlayButton;
  QPushButton* MediaStopButton;
  QPushButton* MediaPauseButton;
  QPushButton* MediaResumeButton;
  QPushButton* MediaRewindButton;
  QPushButton* MediaForwardButton;
  QComboBox* MediaSpeedComboBox;
  QLineEdit* MediaCategoryEdit;
  QLineEdit* MediaSelectionEdit;
  QLineEdit* MediaTrackEdit;
  QLineEdit* MediaTotalTracksEdit;
  QPushButton* MediaCategoryPrevButton;
  QPushButton* MediaCategoryNextButton;
  QPushButton* MediaCategorySetButton;
  QPushButton* MediaSelectionPrevButton;
  QPushButton* MediaSelectionNextButton;
  QPushButton* MediaSelectionSetButton;
  QPushButton* MediaTrackPrevButton;
  QPushButton* MediaTrackNextButton;
  QPushButton* MediaTrackSetButton;
  QPushButton* MediaTotalTracksSetButton;
  QPushButton* MediaShuffleOffButton;
  QPushButton* MediaShuffleOnButton;
  QPushButton* MediaRepeatOffButton;
  QPushButton* MediaRepeatCurrentButton;
  QPushButton* MediaRepeatTracksButton;
  QCheckBox* MediaSourcePowerCheckBox;
  QPushButton* MediaStatusRequestButton;
  QRadioButton* MediaNormalRadioButton;
  QRadioButton* MediaEnumerateRadioButton;
  QWidget* MediaEnumPanel;
  QComboBox* MediaEnumTypeComboBox;
  QLineEdit* MediaEnumStartEdit;
  QPushButton* MediaEnumSendButton;
  NumberComboBox* MediaEnumSizeComboBox;
  QPushButton* MediaEnumSizeSendButton;
  QLineEdit* MediaNameEdit;
  QComboBox* MediaNamePositionComboBox;
  QComboBox* MediaNameKindComboBox;
  QPushButton* MediaNameSendButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // The edit's number within its range, or nullopt after the range message
  // (the edit gets the focus back).
  std::optional<int> ReadEdit(QLineEdit* edit, MediaRange range);
  bool CheckLinkGroup();
  void SendBody(const std::string& body);

  Traffic& traffic_;
  bool checking_ = false;
};

}  // namespace zelvo
