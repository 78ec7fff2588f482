#pragma once
// The Scene Management tab: scene set, fade, off and store, group edits,
// ignore levels and discovery requests of the scene application. The bytes
// are the core's (builders/Scene.h); the tab gathers fields.

#include <QWidget>
#include <array>

#include "builders/Scene.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zelvo {

class NumberComboBox;
class Traffic;

class SceneTab : public QWidget {
  Q_OBJECT
 public:
  explicit SceneTab(Traffic& traffic, QWidget* parent = nullptr);

  void SceneSendButtonClick();
  void SceneOperationRadioClick();
  // The fade-time check on leaving the edit and before a send.
  bool SceneFadeTimeEditExit();
  int SelectedOperation() const;

  std::array<QRadioButton*, kSceneOperationCount> SceneOperationRadioButtons{};
  NumberComboBox* SceneTriggerGroupComboBox;
  NumberComboBox* SceneActionSelectorComboBox;
  NumberComboBox* SceneUnitAddressComboBox;
  NumberComboBox* SceneGroupComboBox;
  NumberComboBox* SceneLevelComboBox;
  NumberComboBox* SceneInhibitComboBox;
  NumberComboBox* SceneChangeComboBox;
  NumberComboBox* SceneDiscoverCodeComboBox;
  QLineEdit* SceneFadeTimeEdit;
  QCheckBox* SceneModifyCheckBox;
  QRadioButton* SceneIgnoreLevelsRadioButton;
  QRadioButton* SceneTakeLevelsRadioButton;
  std::array<QRadioButton*, 3> SceneDiscoverRadioButtons{};
  QPushButton* SceneSendButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  SceneFields Fields() const;

  Traffic& traffic_;
  // Per field: its label and control, shown only for the operations using it.
  struct Row {
    QWidget* Label;
    QWidget* Field;
    unsigned Operations;  // bit per SceneOperation
  };
  std::vector<Row> rows_;
  bool checkingFade_ = false;
};

}  // namespace zelvo
