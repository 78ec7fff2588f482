/*
 * Builds the Media Transport tab's widgets and turns each button, checkbox and Enter key into a
 * command for the link group chosen in MediaLinkGroupComboBox. Every send checks the link group
 * first. It then reads and range-checks any typed number through ReadEdit, asks the core for a
 * body and hands header plus body to Traffic through SendBody. Names go out instead as several
 * segments, each with its own header. The tab is the event filter for its line edits, so Enter
 * sends and leaving an edit checks it. ReadEdit and eventFilter share the checking_ flag so that
 * focus moving during a check does not start a second one.
 */
#include "builders/qt/MediaTransportTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/ValueEntry.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// Opening a list, another window taking over or the tab going away is not
// the user leaving the edit.
bool LeftByUser(QEvent* event, QObject* watched) {
  // Callers must pass only focus events, since the reason is read through a QFocusEvent cast;
  // eventFilter tests the event type before calling here for that reason.
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  auto* w = qobject_cast<QWidget*>(watched);
  // A hidden edit or a hidden window counts as the tab or window going away, so no range check
  // runs then.
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && w && w->isVisible() &&
         w->window()->isVisible();
}

}  // namespace

// BuildControls must run first because MediaOperationRadioClick reads the radio button and panel
// it creates; with Normal checked, that call starts the tab with the enumerate panel hidden.
MediaTransportTab::MediaTransportTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("MediaTransportTab"));
  BuildControls();
  MediaOperationRadioClick();
}

void MediaTransportTab::BuildControls() {
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;
  // Each control gets this tab as parent, so Qt deletes it with the tab, and it gets the given
  // object name.
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  // Each edit made here starts at 0 and sends its events through this tab's eventFilter, which is
  // how Enter sends and focus-out checks the four set edits.
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(QStringLiteral("0"), this);
    e->setObjectName(QString::fromLatin1(name));
    e->installEventFilter(this);
    return e;
  };

  // The link group's value is read only at send time, after CheckLinkGroup has accepted it.
  MediaLinkGroupComboBox = new NumberComboBox(host, options, this);
  MediaLinkGroupComboBox->FillCombo(0, 256, 0);
  MediaLinkGroupComboBox->setObjectName(QStringLiteral("MediaLinkGroupComboBox"));

  // Transport.
  MediaPlayButton = button("Play", "MediaPlayButton");
  MediaStopButton = button("Stop", "MediaStopButton");
  MediaPauseButton = button("Pause", "MediaPauseButton");
  MediaResumeButton = button("Resume", "MediaResumeButton");
  MediaRewindButton = button("<<Rew", "MediaRewindButton");
  MediaForwardButton = button("Ffwd>>", "MediaForwardButton");
  MediaSpeedComboBox = new QComboBox(this);
  MediaSpeedComboBox->setObjectName(QStringLiteral("MediaSpeedComboBox"));
  // MediaControlClick passes the list index, not the caption, so the combo must keep the order of
  // MediaSpeedCaptions; index 0 is selected at start.
  for (const char* s : MediaSpeedCaptions()) MediaSpeedComboBox->addItem(QString::fromUtf8(s));
  MediaSpeedComboBox->setCurrentIndex(0);

  // Category, selection, track.
  MediaCategoryEdit = edit("MediaCategoryEdit");
  MediaSelectionEdit = edit("MediaSelectionEdit");
  MediaTrackEdit = edit("MediaTrackEdit");
  MediaTotalTracksEdit = edit("MediaTotalTracksEdit");
  MediaCategoryPrevButton = button("<", "MediaCategoryPrevButton");
  MediaCategoryNextButton = button(">", "MediaCategoryNextButton");
  MediaCategorySetButton = button("Set", "MediaCategorySetButton");
  MediaSelectionPrevButton = button("<", "MediaSelectionPrevButton");
  MediaSelectionNextButton = button(">", "MediaSelectionNextButton");
  MediaSelectionSetButton = button("Set", "MediaSelectionSetButton");
  MediaTrackPrevButton = button("<", "MediaTrackPrevButton");
  MediaTrackNextButton = button(">", "MediaTrackNextButton");
  MediaTrackSetButton = button("Set", "MediaTrackSetButton");
  MediaTotalTracksSetButton = button("Set", "MediaTotalTracksSetButton");

  MediaShuffleOffButton = button("Shuffle Off", "MediaShuffleOffButton");
  MediaShuffleOnButton = button("Shuffle On", "MediaShuffleOnButton");
  MediaRepeatOffButton = button("Repeat Off", "MediaRepeatOffButton");
  MediaRepeatCurrentButton = button("Repeat Current", "MediaRepeatCurrentButton");
  MediaRepeatTracksButton = button("Repeat Tracks", "MediaRepeatTracksButton");
  MediaSourcePowerCheckBox = new QCheckBox(tr("Source Power"), this);
  MediaSourcePowerCheckBox->setObjectName(QStringLiteral("MediaSourcePowerCheckBox"));
  MediaStatusRequestButton = button("Status Request", "MediaStatusRequestButton");

  // Operation and enumeration.
  MediaNormalRadioButton = new QRadioButton(tr("Normal"), this);
  MediaNormalRadioButton->setObjectName(QStringLiteral("MediaNormalRadioButton"));
  MediaEnumerateRadioButton = new QRadioButton(tr("Enumerate"), this);
  MediaEnumerateRadioButton->setObjectName(QStringLiteral("MediaEnumerateRadioButton"));
  MediaNormalRadioButton->setChecked(true);
  // The enumerate controls sit in one group box so MediaOperationRadioClick can show or hide them
  // with a single call.
  MediaEnumPanel = new QGroupBox(tr("Enumerate"), this);
  MediaEnumPanel->setObjectName(QStringLiteral("MediaEnumPanel"));
  MediaEnumTypeComboBox = new QComboBox(MediaEnumPanel);
  MediaEnumTypeComboBox->setObjectName(QStringLiteral("MediaEnumTypeComboBox"));
  for (const char* s : MediaEnumTypeCaptions()) MediaEnumTypeComboBox->addItem(QString::fromUtf8(s));
  // This edit's parent is the panel, not the tab, so it is built here rather than by edit, but it
  // still reports to this tab's eventFilter.
  MediaEnumStartEdit = new QLineEdit(QStringLiteral("0"), MediaEnumPanel);
  MediaEnumStartEdit->setObjectName(QStringLiteral("MediaEnumStartEdit"));
  MediaEnumStartEdit->installEventFilter(this);
  MediaEnumSendButton = new QPushButton(tr("&Send"), MediaEnumPanel);
  MediaEnumSendButton->setObjectName(QStringLiteral("MediaEnumSendButton"));
  MediaEnumSizeComboBox = new NumberComboBox(host, options, MediaEnumPanel);
  MediaEnumSizeComboBox->FillCombo(0, 16, 0);
  MediaEnumSizeComboBox->setObjectName(QStringLiteral("MediaEnumSizeComboBox"));
  MediaEnumSizeSendButton = new QPushButton(tr("Send"), MediaEnumPanel);
  MediaEnumSizeSendButton->setObjectName(QStringLiteral("MediaEnumSizeSendButton"));
  auto* enumLayout = new QGridLayout(MediaEnumPanel);
  enumLayout->addWidget(MediaEnumTypeComboBox, 0, 0, 1, 3);
  enumLayout->addWidget(new QLabel(tr("Start"), MediaEnumPanel), 1, 0);
  enumLayout->addWidget(MediaEnumStartEdit, 1, 1);
  enumLayout->addWidget(MediaEnumSendButton, 1, 2);
  enumLayout->addWidget(new QLabel(tr("Size"), MediaEnumPanel), 2, 0);
  enumLayout->addWidget(MediaEnumSizeComboBox, 2, 1);
  enumLayout->addWidget(MediaEnumSizeSendButton, 2, 2);

  // Names.
  MediaNameEdit = new QLineEdit(this);
  MediaNameEdit->setObjectName(QStringLiteral("MediaNameEdit"));
  MediaNameEdit->installEventFilter(this);
  MediaNamePositionComboBox = new QComboBox(this);
  MediaNamePositionComboBox->setObjectName(QStringLiteral("MediaNamePositionComboBox"));
  for (const char* s : MediaNamePositionCaptions()) MediaNamePositionComboBox->addItem(QString::fromUtf8(s));
  MediaNameKindComboBox = new QComboBox(this);
  MediaNameKindComboBox->setObjectName(QStringLiteral("MediaNameKindComboBox"));
  for (const char* s : MediaNameKindCaptions()) MediaNameKindComboBox->addItem(QString::fromUtf8(s));
  MediaNameSendButton = button("&Send", "MediaNameSendButton");

  // Row 0 holds the link group and operation radios, row 1 the seven transport controls, rows 2 to
  // 5 the four numbered fields, row 6 shuffle, repeat, power and status, and row 7 the name;
  // columns run 0 to 6.
  auto* grid = new QGridLayout(this);
  int r = 0;
  grid->addWidget(new QLabel(tr("Link Group"), this), r, 0);
  grid->addWidget(MediaLinkGroupComboBox, r, 1);
  grid->addWidget(MediaNormalRadioButton, r, 2);
  grid->addWidget(MediaEnumerateRadioButton, r, 3);
  ++r;
  int c = 0;
  for (QWidget* w : {static_cast<QWidget*>(MediaPlayButton), static_cast<QWidget*>(MediaStopButton),
                     static_cast<QWidget*>(MediaPauseButton), static_cast<QWidget*>(MediaResumeButton),
                     static_cast<QWidget*>(MediaRewindButton), static_cast<QWidget*>(MediaForwardButton),
                     static_cast<QWidget*>(MediaSpeedComboBox)})
    grid->addWidget(w, r, c++);
  ++r;
  const std::tuple<const char*, QLineEdit*, QPushButton*, QPushButton*, QPushButton*> lines[] = {
      {"Category", MediaCategoryEdit, MediaCategoryPrevButton, MediaCategoryNextButton, MediaCategorySetButton},
      {"Selection", MediaSelectionEdit, MediaSelectionPrevButton, MediaSelectionNextButton, MediaSelectionSetButton},
      {"Track", MediaTrackEdit, MediaTrackPrevButton, MediaTrackNextButton, MediaTrackSetButton},
      {"Total Tracks", MediaTotalTracksEdit, nullptr, nullptr, MediaTotalTracksSetButton},
  };
  // Total Tracks has no previous or next button, so its null entries are skipped, leaving columns
  // 2 and 3 empty, while its Set button still lands in column 4.
  for (const auto& [caption, e, prev, next, set] : lines) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
    grid->addWidget(e, r, 1);
    if (prev) grid->addWidget(prev, r, 2);
    if (next) grid->addWidget(next, r, 3);
    grid->addWidget(set, r, 4);
    ++r;
  }
  c = 0;
  for (QWidget* w : {static_cast<QWidget*>(MediaShuffleOffButton), static_cast<QWidget*>(MediaShuffleOnButton),
                     static_cast<QWidget*>(MediaRepeatOffButton), static_cast<QWidget*>(MediaRepeatCurrentButton),
                     static_cast<QWidget*>(MediaRepeatTracksButton), static_cast<QWidget*>(MediaSourcePowerCheckBox),
                     static_cast<QWidget*>(MediaStatusRequestButton)})
    grid->addWidget(w, r, c++);
  ++r;
  grid->addWidget(new QLabel(tr("Name"), this), r, 0);
  grid->addWidget(MediaNameEdit, r, 1, 1, 2);
  grid->addWidget(MediaNamePositionComboBox, r, 3);
  grid->addWidget(MediaNameKindComboBox, r, 4);
  grid->addWidget(MediaNameSendButton, r, 5);
  // The enumerate panel takes rows 2 to 5 in columns 5 and 6, beside the field rows, which use
  // only columns 0 to 4.
  grid->addWidget(MediaEnumPanel, 2, 5, 4, 2);
  // r is 7 here, the name row, so row 8 takes any spare height and keeps the controls packed at
  // the top.
  grid->setRowStretch(r + 1, 1);

  // Controls with a fixed command.
  const std::pair<QPushButton*, int> fixed[] = {
      {MediaPlayButton, kMediaPlay},
      {MediaStopButton, kMediaStop},
      {MediaPauseButton, kMediaPause},
      {MediaResumeButton, kMediaResume},
      {MediaCategoryPrevButton, kMediaCategoryPrevious},
      {MediaCategoryNextButton, kMediaCategoryNext},
      {MediaSelectionPrevButton, kMediaSelectionPrevious},
      {MediaSelectionNextButton, kMediaSelectionNext},
      {MediaTrackPrevButton, kMediaTrackPrevious},
      {MediaTrackNextButton, kMediaTrackNext},
      {MediaShuffleOffButton, kMediaShuffleOff},
      {MediaShuffleOnButton, kMediaShuffleOn},
      {MediaRepeatOffButton, kMediaRepeatOff},
      {MediaRepeatCurrentButton, kMediaRepeatCurrent},
      {MediaRepeatTracksButton, kMediaRepeatTracks},
      {MediaStatusRequestButton, kMediaStatusRequest},
  };
  // Each structured binding is copied into an init-capture because a C++17 lambda cannot capture a
  // structured binding directly; each lambda then sends its own fixed control code.
  for (auto [b, control] : fixed)
    connect(b, &QPushButton::clicked, this, [this, control = control] { MediaControlClick(control); });
  // Winding runs while the button is held.
  connect(MediaRewindButton, &QPushButton::pressed, this, [this] { MediaControlClick(kMediaRewind); });
  // Press and release each send their own code and clicked is not connected, so holding the button
  // sends a start code and letting go sends the matching release code.
  connect(MediaRewindButton, &QPushButton::released, this, [this] { MediaControlClick(kMediaRewindRelease); });
  connect(MediaForwardButton, &QPushButton::pressed, this, [this] { MediaControlClick(kMediaForward); });
  connect(MediaForwardButton, &QPushButton::released, this, [this] { MediaControlClick(kMediaForwardRelease); });
  const std::pair<QPushButton*, int> sets[] = {
      {MediaCategorySetButton, kMediaSetCategory},
      {MediaSelectionSetButton, kMediaSetSelection},
      {MediaTrackSetButton, kMediaSetTrack},
      {MediaTotalTracksSetButton, kMediaSetTotalTracks},
  };
  // MediaSetClick uses these field codes as indices 0 to 3 into its list of edits, so the codes
  // must follow that list's order: category, selection, track, total tracks.
  for (auto [b, field] : sets) connect(b, &QPushButton::clicked, this, [this, field = field] { MediaSetClick(field); });
  connect(MediaSourcePowerCheckBox, &QCheckBox::clicked, this, &MediaTransportTab::MediaSourcePowerCheckBoxClick);
  connect(MediaEnumSendButton, &QPushButton::clicked, this, &MediaTransportTab::MediaEnumSendButtonClick);
  connect(MediaEnumSizeSendButton, &QPushButton::clicked, this, &MediaTransportTab::MediaEnumSizeSendButtonClick);
  // Enter in the size combo's edit sends the size request, the same as the Size Send button.
  connect(MediaEnumSizeComboBox->lineEdit(), &QLineEdit::returnPressed, this,
          &MediaTransportTab::MediaEnumSizeSendButtonClick);
  connect(MediaNameSendButton, &QPushButton::clicked, this, &MediaTransportTab::MediaNameSendButtonClick);
  // Only Normal is connected. Both radios have this tab as parent, so Qt's auto-exclusivity
  // toggles Normal whenever Enumerate changes, and this one handler sees every switch.
  connect(MediaNormalRadioButton, &QRadioButton::toggled, this, &MediaTransportTab::MediaOperationRadioClick);
}

void MediaTransportTab::MediaOperationRadioClick() {
  // Visibility follows Enumerate directly, so choosing Normal again hides the panel.
  MediaEnumPanel->setVisible(MediaEnumerateRadioButton->isChecked());
}

// Every send path calls this first and drops the send when the combo's own check fails.
bool MediaTransportTab::CheckLinkGroup() { return MediaLinkGroupComboBox->CheckIntegerComboBox(); }

void MediaTransportTab::SendBody(const std::string& body) {
  // The header is built for each send from the Remote option. An empty header or body sends
  // nothing, and this method shows no message for it.
  const std::string header =
      SALHeader(traffic_.GetSession().User.Remote, traffic_.GetHost(), kMediaTransportApplication);
  if (header.empty() || body.empty()) return;
  traffic_.SendZelvoCommand(header + body);
}

std::optional<int> MediaTransportTab::ReadEdit(QLineEdit* edit, MediaRange range) {
  // A call made while a read is already running, such as from a focus-out during the range
  // message, returns nullopt at once instead of starting another check.
  if (checking_) return std::nullopt;
  checking_ = true;
  // The bounds come from range, and the HexNumbers option decides how the text is read.
  const int v = ReadRangedNumber(traffic_.GetHost(), edit->text().toStdString(), range.Low, range.High,
                                 traffic_.GetSession().User.HexNumbers);
  checking_ = false;
  // kInvalidRangedNumber marks a failed read; the focus goes back to the edit so the user can
  // correct the value there.
  if (v == kInvalidRangedNumber) {
    edit->setFocus();
    return std::nullopt;
  }
  return v;
}

void MediaTransportTab::MediaControlClick(int control) {
  if (!CheckLinkGroup()) return;
  // The current speed index goes with every control code, including play and stop, not only the
  // winding ones.
  SendBody(MediaControlBody(control, MediaLinkGroupComboBox->Value(), MediaSpeedComboBox->currentIndex()));
}

void MediaTransportTab::MediaSourcePowerCheckBoxClick() {
  // clicked fires after the box has toggled, so isChecked gives the new state: ticking the box
  // sends power on and clearing it sends power off.
  MediaControlClick(MediaSourcePowerCheckBox->isChecked() ? kMediaSourcePowerOn : kMediaSourcePowerOff);
}

void MediaTransportTab::MediaSetClick(int field) {
  QLineEdit* const edits[] = {MediaCategoryEdit, MediaSelectionEdit, MediaTrackEdit, MediaTotalTracksEdit};
  // The range test must come before indexing edits. The link group is checked before the edit is
  // read, so a bad group stops the send before any range message.
  if (field < 0 || field > 3 || !CheckLinkGroup()) return;
  const auto v = ReadEdit(edits[field], MediaSetRange(field));
  if (!v) return;
  SendBody(MediaSetBody(field, MediaLinkGroupComboBox->Value(), *v));
}

void MediaTransportTab::MediaEnumSendButtonClick() {
  if (!CheckLinkGroup()) return;
  const auto start = ReadEdit(MediaEnumStartEdit, kMediaEnumStartRange);
  if (!start) return;
  // The enumerate type goes to the core as its list index, so the combo must keep the order of
  // MediaEnumTypeCaptions.
  SendBody(MediaEnumerateBody(MediaLinkGroupComboBox->Value(), MediaEnumTypeComboBox->currentIndex(), *start));
}

void MediaTransportTab::MediaEnumSizeSendButtonClick() {
  // The size request checks both combos, then reads the same Start edit as the plain enumerate
  // request, so Start must be valid here too.
  if (!CheckLinkGroup() || !MediaEnumSizeComboBox->CheckIntegerComboBox()) return;
  const auto start = ReadEdit(MediaEnumStartEdit, kMediaEnumStartRange);
  if (!start) return;
  SendBody(MediaEnumerateSizeBody(MediaLinkGroupComboBox->Value(), MediaEnumTypeComboBox->currentIndex(), *start,
                                  MediaEnumSizeComboBox->Value()));
}

void MediaTransportTab::MediaNameSendButtonClick() {
  if (!CheckLinkGroup()) return;
  // The name is cut by MediaCutName and written back to the edit, so the user sees exactly the
  // text that goes out; this happens even when the header later turns out empty.
  const std::string name = MediaCutName(MediaNameEdit->text().toStdString());
  MediaNameEdit->setText(QString::fromStdString(name));
  Session& s = traffic_.GetSession();
  // The header is built once and reused for every segment; an empty header sends nothing.
  const std::string header = SALHeader(s.User.Remote, traffic_.GetHost(), kMediaTransportApplication);
  if (header.empty()) return;
  for (const std::string& segment :
       MediaNameSegments(MediaLinkGroupComboBox->Value(), MediaNameKindComboBox->currentIndex(),
                         MediaNamePositionComboBox->currentIndex(), MediaEnumerateRadioButton->isChecked(), name)) {
    traffic_.SendZelvoCommand(header + segment);
    // Delay(0.128) follows every segment, the last one included, which spaces the segments apart.
    traffic_.Delay(0.128);
  }
}

// Handles events of the edits that installed this tab as their filter; anything not consumed here
// goes on to QWidget::eventFilter and reaches the edit as usual.
bool MediaTransportTab::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* const setEdits[] = {MediaCategoryEdit, MediaSelectionEdit, MediaTrackEdit, MediaTotalTracksEdit};
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // f runs 0 to 3 over setEdits, the same index MediaSetClick takes, so Enter in the Track
      // edit (f = 2) acts like the Track Set button.
      for (int f = 0; f < 4; ++f)
        if (watched == setEdits[f]) {
          MediaSetClick(f);
          // Returning true consumes the key, so the edit does not also handle the Enter.
          return true;
        }
      if (watched == MediaEnumStartEdit) {
        // Enter in Start sends the plain enumerate request, not the size request.
        MediaEnumSendButtonClick();
        return true;
      }
      if (watched == MediaNameEdit) {
        MediaNameSendButtonClick();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && !checking_ && LeftByUser(event, watched)) {
    // Edits are checked when the user leaves them.
    for (int f = 0; f < 4; ++f)
      if (watched == setEdits[f]) ReadEdit(setEdits[f], MediaSetRange(f));
    // Only the four set edits and Start are checked on leaving; the name edit is cut only when it
    // is sent. The result is dropped because the range message and refocus are the point, and the
    // !checking_ test above keeps focus-outs raised during a check from starting another.
    if (watched == MediaEnumStartEdit) ReadEdit(MediaEnumStartEdit, kMediaEnumStartRange);
  }
  // Focus and key events not consumed above still reach the edit.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zelvo
