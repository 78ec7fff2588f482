/*
 * Builds the Scene Management tab: a column of operation radio buttons, a panel of parameter rows
 * and a Send button. Each parameter row carries a bit mask of the operations that use it.
 * SceneOperationRadioClick shows only the rows whose mask holds the chosen operation's bit.
 * SceneSendButtonClick checks only those rows, then gathers every control through Fields and
 * builds one command with SceneMakeCommandString. The fade-time edit is checked when the user
 * leaves it and again before a send, and checkingFade_ keeps the error message from starting a
 * nested check.
 */
#include "builders/qt/SceneTab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/qt/NumberComboBox.h"

namespace zelvo {

namespace {

// One bit per operation index, for example Op(3) is 8; operation indices must stay below the bit
// width of unsigned for the masks to hold.
constexpr unsigned Op(int op) { return 1u << op; }

}  // namespace

SceneTab::SceneTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("SceneTab"));
  BuildControls();
  // The setChecked at the end of the radio loop fires toggled while rows_ is still empty, so this
  // call is what first hides the rows the Set operation does not use.
  SceneOperationRadioClick();
}

void SceneTab::BuildControls() {
  Host& host = traffic_.GetHost();
  const UserOptions& options = traffic_.GetSession().User;

  auto* operations = new QGroupBox(tr("Operation"), this);
  auto* opLayout = new QGridLayout(operations);
  auto* opGroup = new QButtonGroup(this);
  // The radios fill columns of five: i % 5 gives the row and i / 5 the column, so operation 7 sits
  // in row 2 of the second column.
  for (int i = 0; i < kSceneOperationCount; ++i) {
    auto* radio =
        new QRadioButton(QString::fromUtf8(SceneOperationCaptions()[static_cast<std::size_t>(i)]), operations);
    // The button id equals the operation index, and the group keeps the radios exclusive.
    opGroup->addButton(radio, i);
    opLayout->addWidget(radio, i % 5, i / 5);
    SceneOperationRadioButtons[static_cast<std::size_t>(i)] = radio;
    // toggled fires for the radio being turned off as well as the one turned on; acting only on on
    // refreshes the rows once per change.
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) SceneOperationRadioClick();
    });
  }
  SceneOperationRadioButtons[kSceneSet]->setChecked(true);

  auto* fields = new QGroupBox(tr("Parameters"), this);
  auto* grid = new QGridLayout(fields);
  auto combo = [&](int start, int size, int index) {
    auto* c = new NumberComboBox(host, options, fields);
    c->FillCombo(start, size, index);
    return c;
  };
  SceneTriggerGroupComboBox = combo(0, 256, 0);
  SceneActionSelectorComboBox = combo(0, 256, 0);
  SceneUnitAddressComboBox = combo(0, 256, 0);
  SceneGroupComboBox = combo(0, 256, 0);
  SceneLevelComboBox = combo(0, 256, 0);
  SceneInhibitComboBox = combo(0, 8, 0);
  // The change is a percentage, always decimal.
  SceneChangeComboBox = new NumberComboBox(host, options, fields);
  // Read as the combo lambda names them (start, count, index), 201 entries from -100 end at 100,
  // and index 100 selects 0.
  SceneChangeComboBox->FillDecimalCombo(-100, 201, 100);
  SceneDiscoverCodeComboBox = combo(0, 256, 0);
  SceneFadeTimeEdit = new QLineEdit(QStringLiteral("0"), fields);
  SceneFadeTimeEdit->installEventFilter(this);
  SceneModifyCheckBox = new QCheckBox(tr("Scene modify after turn off"), fields);
  auto* levels = new QWidget(fields);
  auto* levelsLayout = new QHBoxLayout(levels);
  levelsLayout->setContentsMargins(0, 0, 0, 0);
  SceneIgnoreLevelsRadioButton = new QRadioButton(tr("Ignore Levels"), levels);
  SceneTakeLevelsRadioButton = new QRadioButton(tr("Take Levels"), levels);
  SceneIgnoreLevelsRadioButton->setChecked(true);
  levelsLayout->addWidget(SceneIgnoreLevelsRadioButton);
  levelsLayout->addWidget(SceneTakeLevelsRadioButton);
  auto* discover = new QWidget(fields);
  auto* discoverLayout = new QVBoxLayout(discover);
  discoverLayout->setContentsMargins(0, 0, 0, 0);
  // These three radios share the discover widget as parent, so they are exclusive among themselves
  // and apart from the Levels pair.
  for (std::size_t i = 0; i < 3; ++i) {
    SceneDiscoverRadioButtons[i] = new QRadioButton(QString::fromUtf8(SceneDiscoverCaptions()[i]), discover);
    discoverLayout->addWidget(SceneDiscoverRadioButtons[i]);
  }
  SceneDiscoverRadioButtons[0]->setChecked(true);

  // fade lists the operations that take a fade time and an inhibit; as lists those that take an
  // action selector.
  const unsigned fade = Op(kSceneSet) | Op(kSceneFade) | Op(kSceneOff) | Op(kSceneGroupEdit);
  const unsigned as = Op(kSceneSet) | Op(kSceneStore) | Op(kSceneGroupAdd) | Op(kSceneGroupEdit) |
                      Op(kSceneGroupDelete) | Op(kSceneDiscover);
  // all has bits 0 to kSceneOperationCount - 1 set, so all & ~Op(kSceneIgnoreLevels) means every
  // operation except ignore levels.
  const unsigned all = (1u << kSceneOperationCount) - 1;
  // For example, choosing Fade shows Trigger Group, Change %, Fade Time and Inhibit, the only rows
  // whose masks include Op(kSceneFade).
  const std::tuple<const char*, QWidget*, unsigned> rows[] = {
      {"Trigger Group", SceneTriggerGroupComboBox, all & ~Op(kSceneIgnoreLevels)},
      {"Action Selector", SceneActionSelectorComboBox, as},
      {"Unit Address", SceneUnitAddressComboBox, Op(kSceneGroupAdd) | Op(kSceneGroupDelete) | Op(kSceneIgnoreLevels)},
      {"Group", SceneGroupComboBox, Op(kSceneGroupAdd) | Op(kSceneGroupEdit) | Op(kSceneGroupDelete)},
      {"Level", SceneLevelComboBox, Op(kSceneGroupAdd) | Op(kSceneGroupEdit)},
      {"Change %", SceneChangeComboBox, Op(kSceneFade)},
      {"Fade Time", SceneFadeTimeEdit, fade},
      {"Inhibit", SceneInhibitComboBox, fade},
      {"", SceneModifyCheckBox, Op(kSceneOff)},
      {"", levels, Op(kSceneIgnoreLevels)},
      {"Discover Code", SceneDiscoverCodeComboBox, Op(kSceneDiscover)},
      {"", discover, Op(kSceneDiscover)},
  };
  int r = 0;
  // Rows without a caption still get an empty label so that label and field hide together and
  // every field stays in column 1.
  for (const auto& [caption, field, ops] : rows) {
    auto* label = new QLabel(QString::fromUtf8(caption), fields);
    grid->addWidget(label, r, 0);
    grid->addWidget(field, r, 1);
    // rows_ follows display order, and SceneSendButtonClick checks rows in this order, so the
    // topmost invalid field stops the send.
    rows_.push_back({label, field, ops});
    ++r;
  }
  grid->setRowStretch(r, 1);

  SceneSendButton = new QPushButton(tr("&Send"), this);
  connect(SceneSendButton, &QPushButton::clicked, this, &SceneTab::SceneSendButtonClick);
  auto* side = new QVBoxLayout;
  side->addWidget(SceneSendButton);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(operations);
  top->addWidget(fields);
  top->addLayout(side);

  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {SceneTriggerGroupComboBox, "SceneTriggerGroupComboBox"},
           {SceneActionSelectorComboBox, "SceneActionSelectorComboBox"},
           {SceneUnitAddressComboBox, "SceneUnitAddressComboBox"},
           {SceneGroupComboBox, "SceneGroupComboBox"},
           {SceneLevelComboBox, "SceneLevelComboBox"},
           {SceneInhibitComboBox, "SceneInhibitComboBox"},
           {SceneChangeComboBox, "SceneChangeComboBox"},
           {SceneDiscoverCodeComboBox, "SceneDiscoverCodeComboBox"},
           {SceneFadeTimeEdit, "SceneFadeTimeEdit"},
           {SceneModifyCheckBox, "SceneModifyCheckBox"},
           {SceneIgnoreLevelsRadioButton, "SceneIgnoreLevelsRadioButton"},
           {SceneTakeLevelsRadioButton, "SceneTakeLevelsRadioButton"},
           {SceneSendButton, "SceneSendButton"},
       })
    w->setObjectName(QString::fromLatin1(name));
  // Operation radio names come from their captions with spaces removed; a caption "Group Add"
  // would give SceneGroupAddRadioButton.
  for (std::size_t i = 0; i < SceneOperationRadioButtons.size(); ++i)
    SceneOperationRadioButtons[i]->setObjectName(
        QStringLiteral("Scene%1RadioButton").arg(QString::fromUtf8(SceneOperationCaptions()[i]).remove(' ')));
  for (std::size_t i = 0; i < 3; ++i)
    SceneDiscoverRadioButtons[i]->setObjectName(
        QStringLiteral("Scene%1RadioButton").arg(QString::fromUtf8(SceneDiscoverCaptions()[i]).remove(' ')));
}

// Returns the first checked radio, or kSceneSet when none is checked.
int SceneTab::SelectedOperation() const {
  for (int i = 0; i < kSceneOperationCount; ++i)
    if (SceneOperationRadioButtons[static_cast<std::size_t>(i)]->isChecked()) return i;
  return kSceneSet;
}

void SceneTab::SceneOperationRadioClick() {
  const unsigned op = Op(SelectedOperation());
  for (const Row& row : rows_) {
    // A row is shown when its mask shares the chosen operation's single bit.
    const bool shown = (row.Operations & op) != 0;
    row.Label->setVisible(shown);
    row.Field->setVisible(shown);
  }
}

bool SceneTab::SceneFadeTimeEditExit() {
  // A call made while the error message is up, for example from the focus-out its box causes,
  // returns false without a second message.
  if (checkingFade_) return false;
  // A valid time, read with the HexNumbers option, ends the check with true and leaves the edit
  // untouched.
  if (SceneReadFadeTime(SceneFadeTimeEdit->text().toStdString(), traffic_.GetSession().User.HexNumbers)) return true;
  checkingFade_ = true;
  traffic_.GetHost().CaptionedMessage(kBadFadeTimeCaption, MsgIcon::Error, kBadFadeTimeText, MsgButtons::Ok);
  // The bad text is replaced by 0 and the focus returned to the edit; the caller still gets false,
  // so a pending send stops.
  SceneFadeTimeEdit->setText(QStringLiteral("0"));
  SceneFadeTimeEdit->setFocus();
  checkingFade_ = false;
  return false;
}

bool SceneTab::eventFilter(QObject* watched, QEvent* event) {
  // Opening a list, another window taking over or the tab going away is not
  // the user leaving the edit.
  if (watched == SceneFadeTimeEdit && event->type() == QEvent::FocusOut && SceneFadeTimeEdit->isVisible() &&
      window()->isVisible()) {
    // Only the fade edit is checked on leaving, and only while it and the window are visible. The
    // result is dropped because the message and the reset are the point.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) SceneFadeTimeEditExit();
  }
  // Every event goes on to QWidget::eventFilter, so the edit handles its focus change as usual.
  return QWidget::eventFilter(watched, event);
}

SceneFields SceneTab::Fields() const {
  SceneFields f;
  f.TriggerGroup = SceneTriggerGroupComboBox->Value();
  f.ActionSelector = SceneActionSelectorComboBox->Value();
  f.Unit = SceneUnitAddressComboBox->Value();
  f.Group = SceneGroupComboBox->Value();
  f.Level = SceneLevelComboBox->Value();
  f.Inhibit = SceneInhibitComboBox->Value();
  f.Change = SceneChangeComboBox->Value();
  f.DiscoverCode = SceneDiscoverCodeComboBox->Value();
  f.FadeTime =
      SceneReadFadeTime(SceneFadeTimeEdit->text().toStdString(), traffic_.GetSession().User.HexNumbers).value_or(0);
  f.ModifyAfterOff = SceneModifyCheckBox->isChecked();
  f.IgnoreLevels = SceneIgnoreLevelsRadioButton->isChecked();
  // The discover radios are exclusive, so at most one index is stored; if none is checked,
  // Discover keeps its SceneFields default.
  for (int i = 0; i < 3; ++i)
    if (SceneDiscoverRadioButtons[static_cast<std::size_t>(i)]->isChecked()) f.Discover = i;
  return f;
}

void SceneTab::SceneSendButtonClick() {
  // Only the fields of the chosen operation are checked: a hidden one
  // cannot be corrected by the user.
  const unsigned op = Op(SelectedOperation());
  for (const Row& row : rows_) {
    if (!(row.Operations & op)) continue;
    // qobject_cast gives null for rows that are not a NumberComboBox, such as the check box and
    // the radio panels, which need no check.
    if (auto* combo = qobject_cast<NumberComboBox*>(row.Field); combo && !combo->CheckIntegerComboBox()) return;
    // The fade edit goes through the full exit check, so a bad value shows the message and is
    // reset to 0 before the send stops.
    if (row.Field == SceneFadeTimeEdit && !SceneFadeTimeEditExit()) return;
  }
  const std::string command =
      SceneMakeCommandString(traffic_.GetSession().User.Remote, traffic_.GetHost(), SelectedOperation(), Fields());
  // An empty command string from the core means no command is sent.
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

}  // namespace zelvo
