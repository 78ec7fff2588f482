/*
 * Builds and runs the main window. The constructor makes the monitor model, the traffic engine and
 * the Qt link in that order, since each takes the one before, and then builds the widgets and the
 * secondary windows. Settings are loaded on the first show rather than at construction, and
 * FormDestroy saves them only if the window was ever shown; closeEvent first asks about unsaved
 * user buttons. Handlers that call into the core run through Guard, so an exception becomes a
 * message box. EnableItems applies the enable rules to actions, panels and tab pages from the
 * interface's answer, and ShowTabs inserts or removes tab pages to match the settings.
 */
#include "shell/qt/MainForm.h"
#include "diagnostics/qt/QualityTestForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "builders/qt/CalTab.h"
#include "builders/qt/ErrorReportingTab.h"
#include "builders/qt/ShortInformationTab.h"
#include "decode/Decode.h"
#include "diagnostics/qt/MMIResultsForm.h"
#include "diagnostics/qt/MmiActions.h"
#include "link/qt/OptionsForm.h"
#include "link/qt/QtLink.h"
#include "monitor/qt/MonitorMemo.h"
#include "shell/ApplicationException.h"
#include "shell/Caption.h"
#include "shell/EnableRules.h"
#include "shell/ProjectFile.h"
#include "shell/Tabs.h"
#include "shell/qt/DocumentViewer.h"
#include "shell/qt/QtHost.h"
#include "zelvo/Version.h"

namespace zelvo {

TMainForm::TMainForm(QtHost& host, SettingsStore& store, CommandLine commandLine, QWidget* parent)
    : QMainWindow(parent), host_(host), store_(store), commandLine_(std::move(commandLine)) {
  // The monitor and the traffic engine keep references to session_ and monitorState_, which are
  // declared before them. They are made here in the body so the link can be handed the finished
  // engine.
  monitor_ = std::make_unique<MonitorModel>(monitorState_, session_.Decoder, host_);
  traffic_ = std::make_unique<Traffic>(session_, host_, *monitor_);
  session_.Decoder.TimeStampText = [this] { return TimeStampText(monitorState_.Display.Options, host_); };
  // The link is given Guard to run its own callbacks, so errors raised inside link events also
  // become message boxes.
  link_ = new QtLink(*traffic_, host_, linkFlags_, [this](const std::function<void()>& f) { Guard(f); });
  link_->setParent(this);
  traffic_->SetLink(link_);
  FormCreate();
  // The windows made at start, after the main window.
  optionsForm_ = new TOptionsForm(settings_, this);
  whatsNewForm_ = new TWhatsNewForm(store_, this);
  mmiResultsForm_ = new TMMIResultsForm(*traffic_, settings_.MMIAutoUpdate, this);
  qualityTest_ = new TQualityTest(*traffic_, this);
  mmiActions_ = new MmiActions(*traffic_, *mmiResultsForm_,
                               {this, ControlButtonPanel, [this](const std::string& c) { return Action(c); },
                                [this](const std::function<void()>& f) { Guard(f); },
                                [this] {
                                  auto* app = findChild<QComboBox*>(QStringLiteral("LightingAppComboBox"));
                                  return app ? app->currentText() : QString();
                                },
                                [this](int) { HelpContentsItemClick(); }});
  // Runs again once every window exists, since MmiActions has just been handed the control button
  // panel that the rules cover.
  EnableItems();
  connect(optionsForm_, &TOptionsForm::serialSetupRequested, this, &TMainForm::OptionsSerialSetup);
  connect(optionsForm_, &QDialog::accepted, this, [this] { Guard([this] { ApplyProgramOptions(optionsLinkOpen_); }); });
}

TMainForm::~TMainForm() {
  // FormDestroy does nothing when closeEvent has already run it or the window was never shown.
  FormDestroy();
  // The link and the panes are child widgets, deleted after the members they
  // refer to: detach them while those still exist.
  traffic_->SetLink(nullptr);
  delete mmiActions_;
  delete mmiResultsForm_;
  delete qualityTest_;
  delete link_;
  link_ = nullptr;
  monitorState_.Display.TransmitMemo.SetListener(nullptr);
  monitorState_.Display.ReceiveMemo.SetListener(nullptr);
  TransmitMemo->Mirror(nullptr);
  ReceiveMemo->Mirror(nullptr);
}

void TMainForm::Guard(const std::function<void()>& f) { Guarded(host_, f); }

void TMainForm::FormCreate() {
  setObjectName(QStringLiteral("MainForm"));
  QApplication::setApplicationDisplayName(QString());
  BuildMenus();
  BuildSpeedBar();
  BuildPanes();
  BuildTabs();
  BuildHiddenFeatures();
  HideAtStart();
  connect(link_, &QtLink::socketError, this, [this] { Guard([this] { LinkDropped(false); }); });
  BuildLinkStatus();
  connect(link_, &QtLink::serialError, this, [this] { Guard([this] { LinkDropped(true); }); });
  connect(link_, &QtLink::received, this, &TMainForm::RefreshErrorHistory);
  StartupTimer.setSingleShot(true);
  connect(&StartupTimer, &QTimer::timeout, this, &TMainForm::StartupTimerTimer);
  connect(&ClockTimer, &QTimer::timeout, this, &TMainForm::ClockTimerTimer);
  connect(&ShortInfoTimer, &QTimer::timeout, this, &TMainForm::ShortInfoTimerTimer);
  ClockTimer.start(1000);
  ShortInfoTimer.start(1000);
  LogResumeTimer.setInterval(kLogResumeCheckMs);
  connect(&LogResumeTimer, &QTimer::timeout, this, &TMainForm::LogResumeTimerTimer);
  // From here on, any change in the command log's state updates the tick, the label and the resume
  // timer.
  monitorState_.Log.StateChanged = [this] { LogStateChanged(); };
  MainFormUpdateCaption();
  EnableItems();
  UpdateWarningLabel();
  installEventFilter(this);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show runs FormShow; later ones, such as restoring from minimised, do not reload
  // settings. shown_ also lets FormDestroy skip saving for a window that never appeared, so
  // unloaded defaults never overwrite the store.
  if (shown_) return;
  shown_ = true;
  Guard([this] { FormShow(); });
}

void TMainForm::FormShow() {
  // Loading fills settings_; the port message is empty when the stored port raised no problem.
  const std::string portError = StoredPortMessage(LoadProgramSettings(store_, settings_));
  if (!portError.empty()) host_.Message(MsgIcon::Error, portError, MsgButtons::Ok);
  // The notes come up once the main window is on the screen, or a window
  // manager stacks the main window over them.
  if (WhatsNewShouldShow(store_, kProgramVersion))
    QTimer::singleShot(0, this, [this] { Guard([this] { HelpWhatsNewItemClick(); }); });
  ApplyDecodeOptions();
  ShowTabs();
  SetHexNumbers(settings_.HexNumbers);
  ApplyMonitorOptions();
  UpdateWordWrap();
  // With no screen known, a 1024 by 768 area at the origin stands in for it.
  const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const FormPlacement p = SetFormSize(store_, "Main", screenArea.width(), screenArea.height());
  if (p.Maximised) {
    // The normal placement behind the maximised window (and the one saved at
    // exit unless the user changes it) is the default size, centred.
    const int w = std::min(800, screenArea.width());
    const int h = std::min(600, screenArea.height());
    normalPlacement_ =
        QRect(screenArea.x() + (screenArea.width() - w) / 2, screenArea.y() + (screenArea.height() - h) / 2, w, h);
    setGeometry(normalPlacement_);
    setWindowState(Qt::WindowMaximized);
  } else {
    setWindowState(Qt::WindowNoState);
    // Stored Left and Top are relative to the available area, as FormDestroy saves them, so a
    // panel at the top or left of the screen does not shift the window.
    setGeometry(screenArea.x() + p.Left, screenArea.y() + p.Top, p.Width, p.Height);
  }
  SetLists();
  ApplyDecodeOptions();
  startupConnect_ = ApplyCommandLine(commandLine_, settings_, host_).StartupConnect;
  // The connect runs half a second later from StartupTimerTimer, after this first show has
  // finished.
  if (startupConnect_) StartupTimer.start(500);
  MainFormUpdateCaption();
}

bool TMainForm::FormCloseQuery() {
  // Unsaved user buttons: save, discard or stay.
  bool close = false;
  // close stays false if ProjectCloseQuery throws, so a failure while saving keeps the window open
  // instead of losing the user buttons.
  Guard([this, &close] { close = ProjectCloseQuery(userButtons_, host_); });
  MainFormUpdateCaption();
  return close;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
  FormDestroy();
}

void TMainForm::FormDestroy() {
  if (destroyed_ || !shown_) return;
  destroyed_ = true;
  Guard([this] {
    ApplyMonitorOptions();
    SaveProgramSettings(store_, settings_);
    // A maximised window saves the normal geometry it would go back to, not the full screen.
    QRect g = isMaximized() ? normalGeometry() : geometry();
    // A window that was never shown normal may not know its normal size.
    if (g.width() <= 0 || g.height() <= 0) g = normalPlacement_;
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    // Saved relative to the available area, the same way FormShow reads it back.
    SaveFormSize(store_, "Main", {g.x() - screenArea.x(), g.y() - screenArea.y(), g.width(), g.height(), false});
    // The link is closed before the command log is turned off.
    link_->CommsClose();
    if (monitorState_.Log.Enabled) SetLogCommands(monitorState_.Log, host_, false);
  });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The window sees the Scroll Lock key before its controls do.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_ScrollLock) {
    // The check box is flipped and its handler run as a click would. Returning true keeps the key
    // from going any further.
    SBScrollLockCheckBox->setChecked(!SBScrollLockCheckBox->isChecked());
    SBScrollLockCheckBoxClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

LinkSettings TMainForm::CurrentLinkSettings() const {
  return {settings_.ConnectionType, settings_.COMPort, settings_.IPAddress, settings_.Port, settings_.UseMRAHandshake};
}

bool TMainForm::CommsOpen() { return link_->CommsOpen(CurrentLinkSettings()); }
void TMainForm::CommsClose() { link_->CommsClose(); }
bool TMainForm::ConnectedMark() const { return connectedMark_; }

void TMainForm::SetConnectedMark(bool on) {
  // Keeps the flag, the menu item's tick and the speed button's tick in step.
  connectedMark_ = on;
  Action("Connect to Zelvo")->setChecked(on);
  Action("SBConnectSpeedButton")->setChecked(on);
}

void TMainForm::ZelvoConnecttoZelvoItemClick() {
  // Connecting waits up to eleven seconds with the queue running; a second
  // click meanwhile is ignored rather than nested inside the first.
  // The menu item toggles its tick when clicked: the command sets it.
  Action("Connect to Zelvo")->setChecked(connectedMark_);
  Action("SBConnectSpeedButton")->setChecked(connectedMark_);
  if (reconnect_.Retrying()) {
    // The user takes over: no more tries; a click again connects.
    CancelReconnect();
    return;
  }
  if (connecting_) return;
  connecting_ = true;
  Guard([this] {
    zelvo::ZelvoConnecttoZelvoItemClick(*traffic_, *this, CurrentLinkSettings(), linkFlags_, settings_.ShowPCIData);
  });
  // Cleared even when the connect fails, because Guard catches the exception and returns.
  connecting_ = false;
}

void TMainForm::StartupTimerTimer() {
  StartupTimer.stop();
  // AutoConnecting is set only for the length of this connect, so the link can tell a startup
  // connect from a user's click.
  linkFlags_.AutoConnecting = true;
  ZelvoConnecttoZelvoItemClick();
  linkFlags_.AutoConnecting = false;
  // The /logging switch turns logging on after the connect, but only when it is not on already,
  // because the handler toggles it.
  if (commandLine_.HasSwitch("/logging") && !monitorState_.Log.Enabled) OptionsLogCommandsItemClick();
}

void TMainForm::MainFormUpdateCaption() {
  // The caption names the link only while it is open.
  const std::string linkName =
      link_->IsOpen() ? CaptionLinkName(settings_.ConnectionType, settings_.IPAddress, settings_.COMPort) : "";
  setWindowTitle(QString::fromStdString(zelvo::MainFormUpdateCaption(linkName, userButtons_.ProjectFileName)));
}

namespace {

void EnableChildren(QWidget* parent, bool on) {
  // Every descendant is switched, not the parent itself, so the panel's own state is left alone.
  for (QWidget* w : parent->findChildren<QWidget*>()) w->setEnabled(on);
}

}  // namespace

// Each rule is checked against whether the interface answered and its PCI version. A rule names a
// panel, the tab pages, or an action caption; a caption with no action is skipped. Panel buttons
// that carry an enableRule property are set after the panel-wide pass, so their own rule overrides
// it.
void TMainForm::EnableItems() {
  const bool responded = session_.Traffic.Flags.PciResponded;
  const int version = session_.Interface.PCIVersion;
  for (const EnableRule& rule : EnableRules()) {
    const bool on = ItemEnabled(rule.Need, responded, version);
    if (rule.Item == kControlButtonPanel) {
      EnableChildren(ControlButtonPanel, on);
    } else if (rule.Item == kApplicationTabs) {
      // Every page, shown or not: a tab shown later keeps the rule.
      for (const auto& [index, pages] : tabPages_)
        for (QWidget* page : pages) EnableChildren(page, on);
      // Enabling a whole page turns on fields that a selection keeps off, so the tabs' selection
      // handlers run afterwards to turn them off again.
      if (on)
        for (const auto& refresh : dependentFields_) refresh();
    } else if (rule.Item == kUserButtonPanel) {
      if (UserButtonPanel) EnableChildren(UserButtonPanel, on);
    } else if (QAction* a = Action(std::string(rule.Item))) {
      a->setEnabled(on);
    }
  }
  // Panel buttons with a rule of their own ("Level MMI") follow it.
  for (QWidget* w : ControlButtonPanel->findChildren<QWidget*>())
    if (const QVariant item = w->property("enableRule"); item.isValid())
      if (const EnableRule* rule = FindEnableRule(item.toString().toStdString()))
        w->setEnabled(ItemEnabled(rule->Need, responded, version));
  for (const auto& entry : everyEnable_) entry();
}

void TMainForm::ShowTabs() {
  // A tab that is not shown is taken out of the tab bar rather than hidden
  // in it: the tab bar's scrolling miscounts hidden tabs, so a click on a
  // tab to the right of hidden ones pushed every tab off to the right edge.
  // The page keeps its parent and its state while it is out.
  QWidget* current = PageControl->currentWidget();
  // position counts the pages shown so far, so pages go back in TabList order. For example, with A
  // shown, B hidden and C shown, B is removed and C is inserted at 1, just after A.
  int position = 0;
  for (const TabInfo& tab : TabList()) {
    const bool shown = TabShown(settings_, tab.Index, hiddenFeaturesShown_);
    for (QWidget* page : tabPages_[tab.Index]) {
      const int at = PageControl->indexOf(page);
      if (shown) {
        if (at < 0) PageControl->insertTab(position, page, page->objectName());
        ++position;
      } else if (at >= 0) {
        PageControl->removeTab(at);
      }
    }
    // The menu tick follows the ShowTab setting alone; TabShown also weighs the hidden features.
    tabItems_[static_cast<std::size_t>(tab.Index)]->setChecked(settings_.ShowTab[static_cast<std::size_t>(tab.Index)]);
  }
  // The page that was current stays current when it is still in the bar; otherwise the tab widget
  // picks one.
  if (current && PageControl->indexOf(current) >= 0) PageControl->setCurrentWidget(current);
}

void TMainForm::TabItemClick(int position) {
  // The setting is changed first, and ShowTabs then rebuilds the bar and the ticks from it.
  zelvo::TabItemClick(settings_, position);
  ShowTabs();
}

void TMainForm::ApplyDecodeOptions() {
  SetDecodeOptions(session_.Decoder, settings_.ShowDestination, settings_.ShowNetwork, settings_.ShowApplication,
                   settings_.ShowMessage);
}

void TMainForm::ApplyMonitorOptions() {
  session_.User.ShowASCII = settings_.ShowASCII;
  session_.User.ShowDecodedMessage = settings_.ShowDecodedMessage;
  session_.User.UseAckChars = settings_.AckChar;
  session_.User.HexNumbers = settings_.HexNumbers;
  MonitorOptions& o = monitorState_.Display.Options;
  o.ShowTime = settings_.ShowTime;
  o.ShowDate = settings_.ShowDate;
  o.TimeDP = settings_.TimeDP;
  o.CombineLists = settings_.CombineLists;
  o.WordWrap = settings_.WordWrap;
  const std::pair<const char*, bool> ticks[] = {
      {"Show ASCII", settings_.ShowASCII},
      {"Show Decoded Message", settings_.ShowDecodedMessage},
      {"Hexadecimal Numbers", settings_.HexNumbers},
      {"Word Wrap", settings_.WordWrap},
      {"Show Time", settings_.ShowTime},
      {"Use Acknowledgement Characters", settings_.AckChar},
  };
  // Each caption is expected among the actions built by BuildMenus.
  for (const auto& [caption, on] : ticks) Action(caption)->setChecked(on);
}

// Runs on every received signal from the link, so the list follows the traffic's error history as
// it grows.
void TMainForm::RefreshErrorHistory() { ShowErrorHistory(*ErrorHistoryListBox, session_.Traffic.ErrorHistory); }

QAction* TMainForm::Action(const std::string& caption) const {
  // Null when no action has that caption.
  const auto it = actions_.find(caption);
  return it == actions_.end() ? nullptr : it->second;
}

QWidget* TMainForm::TabPage(int tab, int page) const {
  const auto it = tabPages_.find(tab);
  // Null for an unknown tab or a page number outside 0 to size minus one.
  if (it == tabPages_.end() || page < 0 || page >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[static_cast<std::size_t>(page)];
}

}  // namespace zelvo
