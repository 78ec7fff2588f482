// The main window's project files and user buttons: the File menu's New,
// Open, Save and Save As with their speed buttons, the user button panel,
// "User Button Properties..." and "Assign Lighting Command to User Button".
// All of them are hidden at every start.

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "builders/qt/LightingTab.h"
#include "link/Codec.h"
#include "shell/ProjectFile.h"
#include "shell/Tabs.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"
#include "shell/qt/StringForm.h"

namespace zelvo {

void TMainForm::BuildHiddenFeatures() {
  // The user button panel sits under the control button panel.
  UserButtonPanel = new QWidget;
  UserButtonPanel->setObjectName(QStringLiteral("UserButtonPanel"));
  auto* row = new QHBoxLayout(UserButtonPanel);
  row->setContentsMargins(4, 2, 4, 2);
  for (int n = 1; n <= kUserButtonCount; ++n) {
    auto* b = new QPushButton(UserButtonPanel);
    b->setObjectName(QStringLiteral("UserButton%1").arg(n));
    b->setToolTip(QString::fromStdString(UserButtonHint(n)));
    connect(b, &QPushButton::clicked, this, [this, n] { Guard([this, n] { UserButtonClick(n); }); });
    row->addWidget(b);
    UserButtonWidgets[static_cast<std::size_t>(n - 1)] = b;
  }
  row->addStretch();
  if (auto* lower = qobject_cast<QVBoxLayout*>(ControlButtonPanel->parentWidget()->layout()))
    lower->insertWidget(lower->indexOf(ControlButtonPanel) + 1, UserButtonPanel);
  UserButtonPanel->hide();
  RefreshUserButtons();

  auto attach = [this](const char* caption, std::function<void()> handler) {
    connect(Action(caption), &QAction::triggered, this, [this, handler] { Guard(handler); });
  };
  attach("&New", [this] { FileNewItemClick(); });
  attach("&Open...", [this] { FileOpenItemClick(); });
  attach("&Save", [this] { FileSaveItemClick(); });
  attach("Save &As...", [this] { FileSaveAsItemClick(); });
  attach("SBNewSpeedButton", [this] { FileNewItemClick(); });
  attach("SBOpenSpeedButton", [this] { FileOpenItemClick(); });
  attach("SBSaveSpeedButton", [this] { FileSaveItemClick(); });
  attach("User Button Properties...", [this] { OptionsUserButtonPropertiesItemClick(); });

  // "Assign Lighting Command to User Button": "User 1" to "User 9".
  auto* assign = new QMenu(this);
  for (int n = 1; n <= kUserButtonCount; ++n) {
    QAction* item = assign->addAction(QString::fromStdString(UserButtonDefaultCaption(n)));
    item->setObjectName(QStringLiteral("User%1Item").arg(n));
    connect(item, &QAction::triggered, this, [this, n] { Guard([this, n] { UserItemClick(n); }); });
  }
  Action("Assign Lighting Command to User Button")->setMenu(assign);

  // The user key strings window, made once at start.
  stringForm_ = new TStringForm(this);
  stringForm_->HelpRequested = [this] { HelpContentsItemClick(); };
  connect(stringForm_, &QDialog::accepted, this, [this] {
    stringForm_->Store(userButtons_);
    RefreshUserButtons();
  });
}

void TMainForm::RefreshUserButtons() {
  for (int n = 1; n <= kUserButtonCount; ++n)
    UserButtonWidgets[static_cast<std::size_t>(n - 1)]->setText(
        QString::fromStdString(userButtons_.Button[static_cast<std::size_t>(n - 1)].Caption));
}

void TMainForm::FileNewItemClick() {
  FileNew(userButtons_, host_);
  RefreshUserButtons();
  MainFormUpdateCaption();
}

void TMainForm::FileOpenItemClick() {
  FileOpen(userButtons_, host_);
  RefreshUserButtons();
  MainFormUpdateCaption();
}

void TMainForm::FileSaveItemClick() {
  // The caption is brought up to date even when the save fails.
  struct Update {
    TMainForm* f;
    ~Update() { f->MainFormUpdateCaption(); }
  } update{this};
  FileSave(userButtons_, host_);
}

void TMainForm::FileSaveAsItemClick() {
  struct Update {
    TMainForm* f;
    ~Update() { f->MainFormUpdateCaption(); }
  } update{this};
  FileSaveAs(userButtons_, host_);
}

void TMainForm::UserButtonClick(int buttonNo) { zelvo::UserButtonClick(*traffic_, userButtons_, buttonNo); }

void TMainForm::UserItemClick(int buttonNo) {
  auto* lighting = PageControl->findChild<LightingTab*>();
  if (!lighting || !CheckRemoteNetworkPath(session_.User.Remote, host_)) return;
  const std::string command = lighting->LightingGetZelvoCommandString();
  AssignLightingCommand(userButtons_, buttonNo, command, lighting->GetZelvoCommandDescription());
  RefreshUserButtons();
}

void TMainForm::OptionsUserButtonPropertiesItemClick() {
  stringForm_->Load(userButtons_);
  // OK stores the grid (accepted). In test mode the window does not wait
  // for a user: the test fills and accepts it.
  if (host_.TestMode())
    stringForm_->open();
  else
    stringForm_->exec();
}

void TMainForm::ShowHiddenFeatures() {
  hiddenFeaturesShown_ = true;
  for (const char* caption :
       {"&New", "&Open...", "&Save", "Save &As...", "SBNewSpeedButton", "SBOpenSpeedButton", "SBSaveSpeedButton",
        "User Button Properties...", "Assign Lighting Command to User Button"})
    Action(caption)->setVisible(true);
  for (const TabInfo& tab : TabList()) tabItems_[static_cast<std::size_t>(tab.Index)]->setVisible(true);
  UserButtonPanel->show();
  if (auto* lighting = PageControl->findChild<LightingTab*>()) lighting->ShowHiddenControls();
  ShowTabs();
}

}  // namespace zelvo
