#pragma once
// The main window: monitor panes above, application tabs below, the menus
// and the speed bar. It owns the session, the monitor, the traffic engine
// and the link for the whole run, and drives the core from its handlers.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "link/Connect.h"
#include "link/Reconnect.h"
#include "link/Traffic.h"
#include "monitor/Monitor.h"
#include "shell/CommandLine.h"
#include "shell/ProgramSettings.h"
#include "shell/Session.h"
#include "shell/UserButtons.h"
#include "shell/qt/NumberComboRegistry.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zelvo {

class MonitorMemo;
class QtHost;
class QtLink;
class MmiActions;
class TQualityTest;
class TMMIResultsForm;
class TOptionsForm;
class TStringForm;
class CalTab;
class ShortInformationTab;
class TWhatsNewForm;
struct AnalyserLinkView;

class TMainForm : public QMainWindow, private Connector {
  Q_OBJECT
 public:
  TMainForm(QtHost& host, SettingsStore& store, CommandLine commandLine, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Runs a handler that calls into the core; an exception becomes an error
  // box and the program goes on.
  void Guard(const std::function<void()>& f);

  // For the windows and tests around the main window.
  Session& GetSession() { return session_; }
  Traffic& GetTraffic() { return *traffic_; }
  MonitorState& Monitor() { return monitorState_; }
  ProgramSettings& Settings() { return settings_; }
  QtLink& Link() { return *link_; }
  // A menu item or speed button by its caption (for example "&Print").
  QAction* Action(const std::string& caption) const;
  QWidget* TabPage(int tab, int page = 0) const;
  TOptionsForm* OptionsForm() const { return optionsForm_; }
  TWhatsNewForm* WhatsNewForm() const { return whatsNewForm_; }
  TMMIResultsForm* MMIResultsForm() const { return mmiResultsForm_; }
  MmiActions* Diagnostics() const { return mmiActions_; }
  MonitorMemo* TransmitMemo;
  MonitorMemo* ReceiveMemo;
  QLabel* TransmitHeader;
  QLabel* ReceiveHeader;
  QSplitter* ListsSplitter;
  QTabWidget* PageControl;
  QWidget* ControlButtonPanel;
  QLabel* DataEntryModeLabel;
  QLabel* SBWarningLabel;
  QLabel* ClockLabel;
  QCheckBox* SBScrollLockCheckBox;
  QCheckBox* SBRemoteNetworkCheckBox;
  QLineEdit* SBNetworkPathEdit;
  QListWidget* ErrorHistoryListBox;
  QTimer StartupTimer;
  QTimer ClockTimer;
  QTimer ShortInfoTimer;
  // The live link status in the status bar, and the reconnect tries.
  QLabel* LinkStatusLabel = nullptr;
  QTimer LinkStatusTimer;
  QTimer LogResumeTimer;  // runs while logging is stopped by a failure

  // The handlers.
  void ZelvoConnecttoZelvoItemClick();
  void SBRepairSerialButtonClick();
  void SBClearSpeedButtonClick();
  void SBScrollLockCheckBoxClick();
  void ZelvoCommentMenuItemClick();
  void FontPopupOnClick();
  void OptionsProgramOptionsItemClick();
  // "Program Options" OK: takes the dialog's values and applies them.
  void ApplyProgramOptions(bool linkWasOpen);
  // "Setup" in "Program Options": the serial line for this run.
  void OptionsSerialSetup(const QString& port);
  void OptionsLogCommandsItemClick();
  void GetPciDataClick(bool fromButtonOrMenu);
  void TabItemClick(int position);
  void StartupTimerTimer();
  void ClockTimerTimer();
  void ShortInfoTimerTimer();
  void LinkStatusTimerTimer();
  // The link dropped (socket error, peer closed, port gone): the error rule,
  // or with "Reconnect automatically" the tries.
  void LinkDropped(bool serial);
  void UpdateLinkStatus();
  const ReconnectPolicy& Reconnect() const { return reconnect_; }
  // The reconnecting as the traffic analyser follows it.
  AnalyserLinkView AnalyserLinkNow() const;
  void LogResumeTimerTimer();
  // The "Log Commands" tick, the status label and the resume check follow
  // the command log's state.
  void LogStateChanged();
  void HelpContentsItemClick();
  // The user manual at one page and anchor ("index.html" the contents), and
  // at the place that covers a dialog's help topic.
  void OpenManual(const QString& page, const QString& anchor = QString());
  void ShowHelpTopic(int topic);
  void HelpWhatsNewItemClick();
  void HelpAboutItemClick();
  void HelpApplicationSupportItemClick();
  void FilePrintItemClick();
  void FilePrintSetupItemClick();
  // The log-file tools of the File menu (hidden at start).
  void FileProcessLogFileItemClick();
  void FileExecuteFileClick();
  void FileFilterLogFileItemClick();
  void DecryptQuenbyLog1Click();
  bool ScriptRunning() const { return scriptRunning_; }

  void ShowTabs();
  void EnableItems() override;
  void MainFormUpdateCaption() override;
  void SetLists();
  void UpdateWordWrap();
  void UpdateWarningLabel();
  void SetHexNumbers(bool hex);
  void RefreshErrorHistory();
  // Rebuilds the decode options from the four settings.
  void ApplyDecodeOptions();

  // Project files and user buttons (hidden at start).
  UserButtons& Project() { return userButtons_; }
  TStringForm* StringForm() const { return stringForm_; }
  QWidget* UserButtonPanel = nullptr;
  std::array<QPushButton*, kUserButtonCount> UserButtonWidgets{};
  void FileNewItemClick();
  void FileOpenItemClick();
  void FileSaveItemClick();
  void FileSaveAsItemClick();
  void UserButtonClick(int buttonNo);
  void UserItemClick(int buttonNo);
  void OptionsUserButtonPropertiesItemClick();
  void RefreshUserButtons();
  // The features hidden at every start stay hidden: nothing in the program
  // calls this. Tests and a future menu can, to reach them.
  void ShowHiddenFeatures();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Connector: what the connect command drives.
  bool CommsOpen() override;
  void CommsClose() override;
  bool ConnectedMark() const override;
  void SetConnectedMark(bool on) override;
  void ClearLists() override;

  void FormCreate();
  void FormShow();
  bool FormCloseQuery();
  void FormDestroy();
  void BuildMenus();
  void BuildSpeedBar();
  void BuildRemoteNetworkControls(QToolBar* bar);
  void BuildPanes();
  void BuildTabs();
  void HideAtStart();
  void BuildLinkStatus();
  // Ends the tries (the Connect button, the option turned off) and logs it.
  void CancelReconnect();
  void BuildHiddenFeatures();
  QAction* AddAction(QMenu* menu, const std::string& caption, std::function<void()> handler, bool checkable = false);
  void ApplyMonitorOptions();
  LinkSettings CurrentLinkSettings() const;
  // The speed button that ends a running script, shown while one runs.
  QAction* StopScriptAction();

  QtHost& host_;
  SettingsStore& store_;
  CommandLine commandLine_;
  ProgramSettings settings_;
  Session session_;
  MonitorState& monitorState_ = session_.Monitor;
  std::unique_ptr<MonitorModel> monitor_;
  std::unique_ptr<Traffic> traffic_;
  LinkFlags linkFlags_;
  QtLink* link_ = nullptr;
  TOptionsForm* optionsForm_ = nullptr;
  TWhatsNewForm* whatsNewForm_ = nullptr;
  TMMIResultsForm* mmiResultsForm_ = nullptr;
  MmiActions* mmiActions_ = nullptr;
  TQualityTest* qualityTest_ = nullptr;  // lives as long as the window
  std::unique_ptr<QPrinter> printer_;
  std::map<std::string, QAction*> actions_;
  std::vector<QAction*> tabItems_;
  std::map<int, std::vector<QWidget*>> tabPages_;
  NumberComboRegistry combos_;
  QRect normalPlacement_{0, 0, 800, 600};  // normal placement of a maximised start
  // The tabs' selection handlers that EnableItems runs once an interface
  // answered: enabling a page enables fields their selection keeps off.
  std::vector<std::function<void()>> dependentFields_;
  // The tabs' entries that EnableItems runs whatever the answer (the Time
  // tab goes back to the system clock at every connect and disconnect).
  std::vector<std::function<void()>> everyEnable_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool startupConnect_ = false;
  bool connecting_ = false;
  bool optionsLinkOpen_ = false;
  bool connectedMark_ = false;  // "Connect to Zelvo" is ticked: connected
  UserButtons userButtons_;
  TStringForm* stringForm_ = nullptr;
  CalTab* calTab_ = nullptr;
  ShortInformationTab* shortInfoTab_ = nullptr;
  bool hiddenFeaturesShown_ = false;
  bool scriptRunning_ = false;  // "Execute File..." is playing a script
  bool scriptStopped_ = false;  // ... and Escape or Stop asked it to end
  ReconnectPolicy reconnect_;
  bool reconnectTrying_ = false;        // a try is under way
  std::int64_t lastReceivedTick_ = -1;  // -1: nothing received yet
  std::string dropText_;                // why the link dropped, while retrying
};

}  // namespace zelvo
