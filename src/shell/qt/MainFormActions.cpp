// The main window's handlers around the monitor panes, the options and the
// PCI data request.

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>

#include "diagnostics/PciModel.h"
#include "diagnostics/qt/ModeActions.h"
#include "link/qt/OptionsForm.h"
#include "link/qt/QtLink.h"
#include "link/qt/SerialSetupDialog.h"
#include "monitor/qt/MonitorMemo.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"

namespace zelvo {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The qualified name reaches the free function that works on the display state; the unqualified
// name here would find this member instead.
void TMainForm::ClearLists() { zelvo::ClearLists(monitorState_.Display); }

void TMainForm::SBClearSpeedButtonClick() { ClearLists(); }

void TMainForm::SBScrollLockCheckBoxClick() { SetScrollLock(monitorState_.Display, SBScrollLockCheckBox->isChecked()); }

void TMainForm::ZelvoCommentMenuItemClick() {
  zelvo::ZelvoCommentMenuItemClick(monitorState_.Display, monitorState_.Log, host_);
}

void TMainForm::FontPopupOnClick() {
  if (host_.TestMode()) return;  // the font dialog would wait for a user
  bool ok = false;
  // The dialog starts from the transmit pane's font, and both panes get the same choice, so they
  // always show one font; Cancel (ok false) leaves both as they were.
  const QFont font = QFontDialog::getFont(&ok, TransmitMemo->font(), this, QStringLiteral("Set Font..."));
  if (!ok) return;
  TransmitMemo->setFont(font);
  ReceiveMemo->setFont(font);
}

void TMainForm::ClockTimerTimer() { ClockLabel->setText(Q(ClockLabelText(host_))); }

void TMainForm::ShortInfoTimerTimer() {
  Guard([this] {
    // The cache ticks first, so the messages displayed next already reflect this tick.
    session_.Decoder.ShortInfoCache.TimerTick();
    traffic_->DisplayReconstructedMessages(session_.Decoder.DecodeOptions);
  });
}

void TMainForm::OptionsLogCommandsItemClick() {
  zelvo::OptionsLogCommandsItemClick(monitorState_.Log, host_);
  LogStateChanged();
}

void TMainForm::LogStateChanged() {
  // The menu tick is re-read from Log.Enabled rather than trusted from Qt's own toggle, so it
  // follows what the log code decided.
  Action("Log Commands")->setChecked(monitorState_.Log.Enabled);
  UpdateWarningLabel();
  // The resume timer runs only while logging is stopped; start is skipped when it is already
  // active, because starting it again would restart its interval.
  if (!monitorState_.Log.Stopped)
    LogResumeTimer.stop();
  else if (!LogResumeTimer.isActive())
    LogResumeTimer.start();
}

void TMainForm::LogResumeTimerTimer() {
  Guard([this] { LogResumeCheck(monitorState_.Log, host_); });
}

void TMainForm::UpdateWarningLabel() { SBWarningLabel->setText(Q(zelvo::UpdateWarningLabel(monitorState_))); }

void TMainForm::SetLists() {
  // The layout depends on the window's current width; splitter widget 1 is the receive pane, added
  // second in BuildPanes. With width 1000 and ReceiveWidth 300 the transmit pane gets 700 and the
  // receive pane 300, and sizes are set only when the receive pane is shown.
  const MonitorLayout layout = zelvo::SetLists(monitorState_.Display.Options, width());
  TransmitHeader->setText(Q(layout.TransmitHeader));
  ReceiveHeader->setText(Q(layout.ReceiveHeader));
  ListsSplitter->widget(1)->setVisible(layout.ReceiveVisible);
  if (layout.ReceiveVisible) ListsSplitter->setSizes({width() - layout.ReceiveWidth, layout.ReceiveWidth});
}

void TMainForm::UpdateWordWrap() {
  TransmitMemo->UpdateWordWrap(settings_.WordWrap);
  ReceiveMemo->UpdateWordWrap(settings_.WordWrap);
}

void TMainForm::SetHexNumbers(bool hex) {
  // The setting changes first, so the options and combos updated next read the new format.
  settings_.HexNumbers = hex;
  ApplyMonitorOptions();
  combos_.SetHexAndUpdateAllCombos(session_, hex);
  DataEntryModeLabel->setText(hex ? QStringLiteral("Data Entry Mode: HEXADECIMAL")
                                  : QStringLiteral("Data Entry Mode: DECIMAL"));
  DataEntryModeLabel->setStyleSheet(hex ? QStringLiteral("color: white; background: red; font-weight: bold;")
                                        : QStringLiteral("color: white; background: green; font-weight: bold;"));
  // Also empties the error history, written in the previous format.
  SetNumberFormat(session_, hex);
  RefreshErrorHistory();
}

void TMainForm::OptionsProgramOptionsItemClick() {
  const bool open = link_->IsOpen();
  // The form loads, and optionsLinkOpen_ keeps, the link state as it is when the dialog opens.
  optionsForm_->Load(open);
  optionsLinkOpen_ = open;
  // OK applies through the dialog's accepted signal (see FormCreate).
  if (host_.TestMode())
    optionsForm_->open();  // tests press OK or Cancel themselves
  else
    optionsForm_->exec();
}

void TMainForm::OptionsSerialSetup(const QString& port) {
  if (host_.TestMode()) return;  // the dialog would wait for a user
  // Parented to the options form, so the setup dialog sits over it; Cancel changes neither the
  // link nor the port combo.
  SerialSetupDialog setup(port, link_->GetSerialLine(), optionsForm_);
  if (setup.exec() != QDialog::Accepted) return;
  link_->SetSerialLine(setup.Line());
  optionsForm_->ComPortComboBox->setCurrentText(setup.PortName());
}

void TMainForm::ApplyProgramOptions(bool linkWasOpen) {
  // Store reports whether the pane layout changed; only then are the panes rebuilt and emptied,
  // while decode options and tabs are reapplied every time.
  const bool layoutChanged = optionsForm_->Store(linkWasOpen);
  ApplyMonitorOptions();
  if (layoutChanged) {
    SetLists();
    ClearLists();
  }
  ApplyDecodeOptions();
  ShowTabs();
  // A running reconnect is cancelled only when automatic reconnecting has just been turned off.
  if (!settings_.ReconnectAutomatically && reconnect_.Retrying()) CancelReconnect();
}

void TMainForm::GetPciDataClick(bool fromButtonOrMenu) {
  // Over TCP/IP the location is the address, a colon and the port, so port 10001 gives
  // "...:10001"; otherwise it is the COM port name.
  const std::string location = settings_.ConnectionType == kConnectionTcpIp
                                   ? settings_.IPAddress + ":" + std::to_string(settings_.Port)
                                   : settings_.COMPort;
  // The request shows the busy cursor while the interface is asked.
  PciDataClick(*traffic_, location, fromButtonOrMenu, linkFlags_.AutoConnecting, settings_.ShowPCIData);
}

void TMainForm::SBRepairSerialButtonClick() {
  // The port object lives only for this call and is reached through the QtRepairPort wrapper.
  QSerialPort port;
  QtRepairPort repair(port);
  zelvo::SBRepairSerialButtonClick(host_, connectedMark_, CurrentLinkSettings(), repair);
}

}  // namespace zelvo
