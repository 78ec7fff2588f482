// The main window's menus, speed bar, monitor panes and tab pages.

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "builders/qt/AccessControlTab.h"
#include "builders/qt/AudioTab.h"
#include "builders/qt/CalTab.h"
#include "builders/qt/ControlTab.h"
#include "builders/qt/ErrorReportingTab.h"
#include "builders/qt/HvacTab.h"
#include "builders/qt/LabelsTab.h"
#include "builders/qt/LightingTab.h"
#include "builders/qt/MeasurementTab.h"
#include "builders/qt/MediaTransportTab.h"
#include "builders/qt/SceneTab.h"
#include "builders/qt/SecurityTab.h"
#include "builders/qt/ShortInformationTab.h"
#include "builders/qt/TabWidgets.h"
#include "builders/qt/TelephonyTab.h"
#include "builders/qt/TimeTab.h"
#include "decode/Decode.h"
#include "diagnostics/CalEngine.h"
#include "diagnostics/qt/AnalyserForm.h"
#include "diagnostics/qt/ModeActions.h"
#include "diagnostics/qt/QualityTestForm.h"
#include "monitor/qt/FilterForm.h"
#include "monitor/qt/MonitorMemo.h"
#include "shell/Tabs.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"

namespace zelvo {

// Each action is owned by the window and filed in actions_ under its caption, so Action(caption)
// finds it later; a repeated caption replaces the earlier entry. A null handler leaves the item
// with no connection, and a null menu leaves placing it to the caller.
QAction* TMainForm::AddAction(QMenu* menu, const std::string& caption, std::function<void()> handler, bool checkable) {
  auto* a = new QAction(QString::fromStdString(caption), this);
  a->setCheckable(checkable);
  if (handler) connect(a, &QAction::triggered, this, [this, handler] { Guard(handler); });
  if (menu) menu->addAction(a);
  actions_[caption] = a;
  return a;
}

void TMainForm::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // These captions get no handler; they exist as entries that can be found and hidden.
  for (const char* hidden : {"&New", "&Open...", "&Save", "Save &As..."}) AddAction(file, hidden, nullptr);
  file->addSeparator();
  AddAction(file, "Execute File...", [this] { FileExecuteFileClick(); });
  AddAction(file, "Filter Log File...", [this] { FileFilterLogFileItemClick(); });
  AddAction(file, "Process Log File", [this] { FileProcessLogFileItemClick(); });
  AddAction(file, "Decrypt Quenby Log", [this] { DecryptQuenbyLog1Click(); });
  AddAction(file, "&Print", [this] { FilePrintItemClick(); });
  AddAction(file, "P&rint Setup...", [this] { FilePrintSetupItemClick(); });
  file->addSeparator();
  AddAction(file, "E&xit", [this] { close(); });

  QMenu* bus = menuBar()->addMenu(QStringLiteral("&Zelvo"));
  // Checkable, so the tick shows the connected state; the object name lets it be found by name.
  AddAction(
      bus, "Connect to Zelvo", [this] { ZelvoConnecttoZelvoItemClick(); }, true)
      ->setObjectName(QStringLiteral("ZelvoConnecttoZelvoItem"));
  AddAction(bus, "Repair PCI with bad Baud Rate", [this] { SBRepairSerialButtonClick(); });
  bus->addSeparator();
  // The items of the diagnostic windows; their windows attach the handlers.
  AddAction(bus, "Set Mode", [this] { SetModeClick(*traffic_, this, [this](int t) { ShowHelpTopic(t); }); });
  AddAction(bus, "Set Mode of Other PCI",
            [this] { SetModeOfOtherPciClick(*traffic_, this, [this](int t) { ShowHelpTopic(t); }); });
  AddAction(bus, "Get PCI Data", [this] { GetPciDataClick(true); });
  bus->addSeparator();
  // These items get no handler, so choosing them does nothing.
  for (const char* item : {"Installation MMI", "Application MMI", "Level MMI"}) AddAction(bus, item, nullptr);
  bus->addSeparator();
  for (const char* item : {"Identify", "Identify All Units", "Get Unit Voltages"}) AddAction(bus, item, nullptr);
  QMenu* unitType = bus->addMenu(QStringLiteral("Unit Type"));
  // The submenu is not built through AddAction, so its action is filed by hand for Action("Unit
  // Type").
  actions_["Unit Type"] = unitType->menuAction();
  AddAction(bus, "Get RAM Contents", nullptr);
  AddAction(bus, "Get EEPROM Data", nullptr);
  bus->addSeparator();
  AddAction(bus, "Reliability Test", [this] { ReliabilityTestClick(*traffic_, *qualityTest_); });
  AddAction(bus, "Traffic Analyser",
            [this] { TrafficAnalyserClick(*traffic_, this, [this] { return AnalyserLinkNow(); }); });
  bus->addSeparator();
  AddAction(bus, "Insert Comment", [this] { ZelvoCommentMenuItemClick(); });
  AddAction(bus, "Interpret Command...", [this] {
    ZelvoInterpretCommand(session_.Decoder, host_);
  })->setObjectName(QStringLiteral("ZelvoInterpretCommand"));

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  // Takes a pointer to a bool member of ProgramSettings and returns a handler that flips that
  // field and reapplies the monitor options. For example, &ProgramSettings::ShowTime flips
  // settings_.ShowTime. Qt flips the tick on its own, so the tick and the field agree only if they
  // start equal.
  auto toggle = [this](bool ProgramSettings::*field) {
    return [this, field] {
      settings_.*field = !(settings_.*field);
      ApplyMonitorOptions();
    };
  };
  AddAction(options, "Show ASCII", toggle(&ProgramSettings::ShowASCII), true);
  AddAction(options, "Show Decoded Message", toggle(&ProgramSettings::ShowDecodedMessage), true);
  AddAction(
      options, "Hexadecimal Numbers", [this] { SetHexNumbers(!settings_.HexNumbers); }, true);
  AddAction(
      options, "Word Wrap",
      [this] {
        settings_.WordWrap = !settings_.WordWrap;
        ApplyMonitorOptions();
        // Wrapping is pushed to both panes after the options are applied.
        UpdateWordWrap();
      },
      true);
  AddAction(options, "Show Time", toggle(&ProgramSettings::ShowTime), true);
  AddAction(options, "Use Acknowledgement Characters", toggle(&ProgramSettings::AckChar), true);
  AddAction(
      options, "Always on top",
      [this] {
        // Qt has already flipped the tick when this runs. Changing a window flag hides the window,
        // so show() brings it back.
        const bool on = Action("Always on top")->isChecked();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
      },
      true);
  options->addSeparator();
  AddAction(
      options, "Filter Messages...",
      [this] {
        OptionsLiveFilterItemClick(session_, this, [this](int t) { ShowHelpTopic(t); });
        // The tick is set from Filter.Checked after the dialog closes, overriding Qt's toggle, so
        // Cancel or a cleared filter shows correctly.
        Action("Filter Messages...")->setChecked(monitorState_.Filter.Checked);
        UpdateWarningLabel();
      },
      true)
      ->setObjectName(QStringLiteral("OptionsLiveFilterItem"));
  AddAction(
      options, "Log Commands", [this] { OptionsLogCommandsItemClick(); }, true)
      ->setObjectName(QStringLiteral("OptionsLogCommandsItem"));
  AddAction(options, "Clear Lists", [this] { SBClearSpeedButtonClick(); });
  QMenu* showTabs = options->addMenu(QStringLiteral("Show Tabs"));
  // One checkable item per tab; each captures its tab's Index for TabItemClick.
  for (const TabInfo& tab : TabList()) {
    const int position = tab.Index;
    // The "Show Tabs/" prefix keeps these keys apart from other captions in actions_; the shown
    // text is then set back to the bare caption.
    QAction* item = AddAction(
        showTabs, "Show Tabs/" + std::string(tab.MenuCaption), [this, position] { TabItemClick(position); }, true);
    // MenuCaption is a string_view, so its length is passed explicitly instead of relying on a
    // terminator.
    item->setText(QString::fromUtf8(tab.MenuCaption.data(), static_cast<qsizetype>(tab.MenuCaption.size())));
    // tabItems_ is filled in TabList order, yet HideAtStart indexes it by tab.Index, so each Index
    // must equal its place in the list.
    tabItems_.push_back(item);
  }
  options->addSeparator();
  AddAction(options, "User Button Properties...", nullptr);
  AddAction(options, "Assign Lighting Command to User Button", nullptr);
  AddAction(options, "Program Options...", [this] { OptionsProgramOptionsItemClick(); });
  AddAction(options, "Enable Debug", nullptr);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  AddAction(help, "&Contents...", [this] { HelpContentsItemClick(); });
  AddAction(help, "What's New...", [this] { HelpWhatsNewItemClick(); });
  AddAction(help, "Application Support...", [this] { HelpApplicationSupportItemClick(); });
  help->addSeparator();
  AddAction(help, "&About...", [this] { HelpAboutItemClick(); });
}

void TMainForm::BuildSpeedBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Speed Bar"));
  bar->setObjectName(QStringLiteral("SpeedBar"));
  bar->setMovable(false);
  // name serves both as the actions_ key and as the object name; text is the button label and hint
  // the tooltip.
  struct Button {
    const char* name;
    const char* text;
    const char* hint;
    std::function<void()> handler;
  };
  const Button buttons[] = {
      {"SBNewSpeedButton", "New", "New", nullptr},
      {"SBOpenSpeedButton", "Open", "Open", nullptr},
      {"SBSaveSpeedButton", "Save", "Save", nullptr},
      {"SBConnectSpeedButton", "Connect", "Connect / Disconnect", [this] { ZelvoConnecttoZelvoItemClick(); }},
      {"SBClearSpeedButton", "Clear", "Clear Lists", [this] { SBClearSpeedButtonClick(); }},
      {"SBRepairSerialButton", "Repair", "Try and repair serial PCI with strange Baud Rate",
       [this] { SBRepairSerialButtonClick(); }},
      {"SBHelpSpeedButton", "Help", "Help Contents", [this] { HelpContentsItemClick(); }},
  };
  for (const Button& b : buttons) {
    // No menu is given, so these actions appear only on the bar; Action("SBConnectSpeedButton")
    // finds them by name.
    QAction* a = AddAction(nullptr, b.name, b.handler);
    a->setText(QString::fromLatin1(b.text));
    a->setToolTip(QString::fromLatin1(b.hint));
    a->setObjectName(QString::fromLatin1(b.name));
    bar->addAction(a);
  }
  // The Connect button stays down while connected, as the menu item's tick.
  Action("SBConnectSpeedButton")->setCheckable(true);
  bar->addSeparator();
  SBScrollLockCheckBox = new QCheckBox(QStringLiteral("Scroll Lock"));
  SBScrollLockCheckBox->setObjectName(QStringLiteral("SBScrollLockCheckBox"));
  connect(SBScrollLockCheckBox, &QCheckBox::clicked, this, [this] { SBScrollLockCheckBoxClick(); });
  bar->addWidget(SBScrollLockCheckBox);
  // The remote network controls sit between Scroll Lock and the warning label.
  BuildRemoteNetworkControls(bar);
  SBWarningLabel = new QLabel;
  SBWarningLabel->setObjectName(QStringLiteral("SBWarningLabel"));
  SBWarningLabel->setAlignment(Qt::AlignCenter);
  SBWarningLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  // Expanding lets the label take the spare width, which pushes the clock to the right end.
  SBWarningLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(SBWarningLabel);
  ClockLabel = new QLabel(QString::fromLatin1(kClockLabelInitial));
  ClockLabel->setObjectName(QStringLiteral("ClockLabel"));
  ClockLabel->setMinimumWidth(80);
  ClockLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bar->addWidget(ClockLabel);
}

void TMainForm::BuildRemoteNetworkControls(QToolBar* bar) {
  // "Remote Network" and its "Path": every header built for the bus reads
  // them from the session and checks the path each time it is used.
  SBRemoteNetworkCheckBox = new QCheckBox(QStringLiteral("Remote Network"));
  SBRemoteNetworkCheckBox->setObjectName(QStringLiteral("SBRemoteNetworkCheckBox"));
  SBNetworkPathEdit = new QLineEdit;
  SBNetworkPathEdit->setObjectName(QStringLiteral("SBNetworkPathEdit"));
  // Disabled until Remote Network is ticked; the toggled handler below enables it.
  SBNetworkPathEdit->setEnabled(false);
  // Room for six path bytes, the longest path there is.
  SBNetworkPathEdit->setFixedWidth(
      SBNetworkPathEdit->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDDDDDDDD")) + 16);
  auto* pathLabel = new QLabel(QStringLiteral("Path"));
  pathLabel->setBuddy(SBNetworkPathEdit);
  pathLabel->setContentsMargins(6, 0, 2, 0);
  // The check box sets both the session flag and the edit's enabled state; the path text is kept
  // while disabled.
  connect(SBRemoteNetworkCheckBox, &QCheckBox::toggled, this, [this](bool on) {
    session_.User.Remote.Enabled = on;
    SBNetworkPathEdit->setEnabled(on);
  });
  connect(SBNetworkPathEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The path is shown and kept in upper case.
    const QString upper = text.toUpper();
    // setText fires textChanged again with the upper-case text, and that second pass stores it, so
    // the session only ever gets upper case. Typing "3f" thus replaces the text with "3F", and the
    // nested call saves "3F". The cursor is put back because setText moves it to the end.
    if (upper != text) {
      const int cursor = SBNetworkPathEdit->cursorPosition();
      SBNetworkPathEdit->setText(upper);
      SBNetworkPathEdit->setCursorPosition(cursor);
      return;
    }
    session_.User.Remote.Path = upper.toStdString();
  });
  bar->addSeparator();
  bar->addWidget(SBRemoteNetworkCheckBox);
  bar->addWidget(pathLabel);
  bar->addWidget(SBNetworkPathEdit);
}

void TMainForm::BuildPanes() {
  // The pane is built once per side, writing the new memo and header into the members passed by
  // reference.
  auto pane = [this](MonitorMemo*& memo, QLabel*& header, const char* name, const char* caption) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    header = new QLabel(QString::fromLatin1(caption));
    header->setStyleSheet(QStringLiteral("font-weight: bold;"));
    memo = new MonitorMemo(QString::fromLatin1(name));
    // Either pane's font request opens the one dialog, which sets the font of both panes.
    connect(memo, &MonitorMemo::fontRequested, this, [this] { FontPopupOnClick(); });
    layout->addWidget(header);
    layout->addWidget(memo);
    return box;
  };
  ListsSplitter = new QSplitter(Qt::Horizontal);
  ListsSplitter->setObjectName(QStringLiteral("ListsSplitter"));
  ListsSplitter->addWidget(pane(TransmitMemo, TransmitHeader, "TransmitMemo", "Transmit Data"));
  // Receive must be added second, since SetLists treats splitter widget 1 as the receive pane.
  ListsSplitter->addWidget(pane(ReceiveMemo, ReceiveHeader, "ReceiveMemo", "Receive Data"));
  monitorState_.Display.TransmitMemo.SetListener(TransmitMemo);
  monitorState_.Display.ReceiveMemo.SetListener(ReceiveMemo);
  TransmitMemo->Mirror(&monitorState_.Display.TransmitMemo);
  ReceiveMemo->Mirror(&monitorState_.Display.ReceiveMemo);

  ControlButtonPanel = new QWidget;
  ControlButtonPanel->setObjectName(QStringLiteral("ControlButtonPanel"));
  auto* buttons = new QHBoxLayout(ControlButtonPanel);
  buttons->setContentsMargins(4, 2, 4, 2);
  const std::pair<const char*, std::function<void()>> modeButtons[] = {
      {"Basic Mode", [this] { SetBasicMode(*traffic_); }},
      {"Smart Mode", [this] { SetSmartMode(*traffic_); }},
      {"Default Mode", [this] { SetDefaultMode(*traffic_); }},
      {"PCI Data", [this] { GetPciDataClick(true); }},
      {"Set Mode", [this] { SetModeClick(*traffic_, this, [this](int t) { ShowHelpTopic(t); }); }},
  };
  for (const auto& [caption, handler] : modeButtons) {
    auto* b = new QPushButton(QString::fromLatin1(caption));
    // The init-capture copies the std::function into each button's lambda, so the handler outlives
    // the local array; each runs inside Guard like menu handlers.
    connect(b, &QPushButton::clicked, this, [this, handler = handler] { Guard(handler); });
    buttons->addWidget(b);
  }
  buttons->addStretch();

  DataEntryModeLabel = new QLabel;
  DataEntryModeLabel->setObjectName(QStringLiteral("DataEntryModeLabel"));
  DataEntryModeLabel->setAlignment(Qt::AlignCenter);

  PageControl = new QTabWidget;
  PageControl->setObjectName(QStringLiteral("PageControl"));
  auto* lower = new QWidget;
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(ControlButtonPanel);
  lowerLayout->addWidget(DataEntryModeLabel);
  // A stretch of 1 gives the tab pages all spare height in the lower half.
  lowerLayout->addWidget(PageControl, 1);

  auto* main = new QSplitter(Qt::Vertical);
  main->addWidget(ListsSplitter);
  main->addWidget(lower);
  // Extra height is shared 3 to 2 between the traffic lists and the lower half.
  main->setStretchFactor(0, 3);
  main->setStretchFactor(1, 2);
  setCentralWidget(main);
}

void TMainForm::BuildTabs() {
  for (const TabInfo& tab : TabList()) {
    // A tab may have several pages, as the paired tabs do; they are stored under the tab's Index
    // in the order of Pages.
    for (std::string_view caption : tab.Pages) {
      auto* page = new QWidget;
      page->setObjectName(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
      PageControl->addTab(page, page->objectName());
      tabPages_[tab.Index].push_back(page);
    }
  }
  // Lighting is placed directly on its page, not in a scroll area like the tabs below.
  auto* lighting = new LightingTab(*traffic_, settings_.ShowApplicationWarning);
  (new QVBoxLayout(TabPage(kTabLighting)))->addWidget(lighting);
  // The tabs hidden at start scroll, so they never widen the window.
  auto scrolled = [this](int tab, QWidget* content) {
    auto* area = new QScrollArea;
    // A resizable area stretches the content to the page width, so only height scrolls.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    (new QVBoxLayout(TabPage(tab)))->addWidget(area);
  };
  scrolled(kTabSceneMgt, new SceneTab(*traffic_));
  scrolled(kTabMediaTransport, new MediaTransportTab(*traffic_));
  // The Short Information and CAL tabs are kept in members for the refill and dependent-field
  // callbacks below.
  scrolled(kTabShortInformation, shortInfoTab_ = new ShortInformationTab(*traffic_));
  // The CAL tab's callback switches ASCII display on and reapplies the monitor options.
  scrolled(kTabCAL, calTab_ = new CalTab(*traffic_, [this] {
                      settings_.ShowASCII = true;
                      ApplyMonitorOptions();
                    }));
  scrolled(kTabCustom, new CustomTab(*traffic_));
  // Every number combo of the tabs follows "Hexadecimal Numbers"; the level
  // list has a builder of its own.
  combos_.AddRoot(PageControl);
  // These refills ignore the hex flag they are given and rebuild their lists as their own code
  // decides.
  combos_.AddRefill([lighting](bool) { lighting->LightingFillLevelCombo(true); });
  combos_.AddRefill([this](bool) { shortInfoTab_->ShortInfoFillTypeCombo(); });
  // Labels, Control, the audio, telephony and security pairs, Access Control.
  auto* labels = new LabelsTab(*traffic_, settings_.ShowApplicationWarning);
  InstallTab(TabPage(kTabLabels), labels);
  combos_.AddRefill([labels](bool) { labels->UpdateNumberFormat(); });
  auto* control = new ControlTab(*traffic_);
  InstallTab(TabPage(kTabControl), control);
  auto* audioMaster = new AudioMasterTab(*traffic_);
  InstallTab(TabPage(kTabAudio, 0), audioMaster);
  auto* audioSlave = new AudioSlaveTab(*traffic_);
  InstallTab(TabPage(kTabAudio, 1), audioSlave);
  combos_.AddRefill([audioSlave](bool) { audioSlave->AudioFillSlaveLevelCombo(); });
  InstallTab(TabPage(kTabTelephony, 0), new TelephonyMasterTab(*traffic_));
  InstallTab(TabPage(kTabTelephony, 1), new TelephonySlaveTab(*traffic_));
  InstallTab(TabPage(kTabSecurity, 0), new SecurityMasterTab(*traffic_));
  InstallTab(TabPage(kTabSecurity, 1), new SecuritySlaveTab(*traffic_));
  auto* access = new AccessControlTab(*traffic_);
  InstallTab(TabPage(kTabAccess), access);
  // Enabling a whole page undoes the fields that depend on a selection.
  dependentFields_.push_back([lighting] { lighting->UpdateRampControls(); });
  dependentFields_.push_back([labels] { labels->LabelAppComboBoxChange(); });
  dependentFields_.push_back([control] { control->ControlApplicationRadioGroupClick(); });
  dependentFields_.push_back([audioMaster] { audioMaster->AudioMasterCommandComboBoxChange(); });
  dependentFields_.push_back([audioSlave] { audioSlave->AudioRampCheckBoxClick(); });
  dependentFields_.push_back([access] { access->AccessNetworkComboBoxChange(); });
  dependentFields_.push_back([this] { shortInfoTab_->ShortInfoTypeComboBoxChange(); });
  dependentFields_.push_back([this] { calTab_->CALCommandComboBoxChange(); });

  // HVAC, Error Reporting (with the history of received error reports),
  // Measurement, Time.
  auto* hvac = new HvacTab(*traffic_);
  InstallTab(TabPage(kTabHVAC), hvac);
  auto* errorTab = new ErrorReportingTab(*traffic_);
  InstallTab(TabPage(kTabError), errorTab);
  // The history list is kept on the window, so the window's own code can reach it.
  ErrorHistoryListBox = errorTab->ErrorHistoryListBox;
  InstallTab(TabPage(kTabMeasurement), new MeasurementTab(*traffic_));
  auto* timeTab = new TimeTab(*traffic_);
  InstallTab(TabPage(kTabTime), timeTab);
  dependentFields_.push_back([hvac] { hvac->HVACCommandComboBoxChange(); });
  // The Time tab takes the system clock again at every connect and disconnect.
  everyEnable_.push_back([timeTab] { timeTab->UseSystemClock(); });

  // The tab pop-up menu offers the same items as "Show Tabs".
  PageControl->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The popup is rebuilt at each request from the Show Tabs items still visible, so tabs hidden at
  // start stay out. It holds the same actions, so a tick made here is the menu's tick; destroying
  // the popup does not destroy them.
  connect(PageControl->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu popup(this);
    for (QAction* item : tabItems_)
      if (item->isVisible()) popup.addAction(item);
    popup.exec(PageControl->tabBar()->mapToGlobal(at));
  });
  // The first page is selected at start.
  PageControl->setCurrentIndex(0);
}

void TMainForm::HideAtStart() {
  // Action returns null for a caption it does not know, so unknown names are skipped.
  for (std::string_view caption : HiddenAtStart())
    if (QAction* a = Action(std::string(caption))) a->setVisible(false);
  for (const char* name : {"SBNewSpeedButton", "SBOpenSpeedButton", "SBSaveSpeedButton"})
    Action(name)->setVisible(false);
  // Hiding the item removes the tab from both Show Tabs and the tab popup.
  for (const TabInfo& tab : TabList())
    if (tab.HiddenAtStart) tabItems_[static_cast<std::size_t>(tab.Index)]->setVisible(false);
}

}  // namespace zelvo
