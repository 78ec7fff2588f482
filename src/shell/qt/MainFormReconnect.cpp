// The main window's side of staying connected: the live link status in the
// status bar, and the timer that drives the reconnect tries of the core.

#include <QLabel>
#include <QStatusBar>

#include "diagnostics/Analyser.h"
#include "link/qt/QtLink.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"

namespace zelvo {

namespace {
constexpr int kLinkStatusTickMs = 250;
}  // namespace

void TMainForm::BuildLinkStatus() {
  LinkStatusLabel = new QLabel;
  LinkStatusLabel->setObjectName(QStringLiteral("LinkStatusLabel"));
  statusBar()->addWidget(LinkStatusLabel, 1);
  connect(link_, &QtLink::received, this, [this] { lastReceivedTick_ = host_.TickMs(); });
  connect(&LinkStatusTimer, &QTimer::timeout, this, &TMainForm::LinkStatusTimerTimer);
  LinkStatusTimer.start(kLinkStatusTickMs);
}

void TMainForm::LinkDropped(bool serial) {
  // An error while a socket opens belongs to that open; the open wait ends.
  const bool reconnect = settings_.ReconnectAutomatically && !linkFlags_.ConnectInProgress && !connecting_;
  if (reconnect && (reconnectTrying_ || reconnect_.Retrying())) {
    // The link went again during a try: the try sees it closed and fails.
    // Between tries the report is a late one of the same drop.
    if (reconnectTrying_) {
      SetConnectedMark(false);
      CommsClose();
    }
    return;
  }
  if (reconnect && connectedMark_) {
    dropText_ = serial ? kSerialErrorText : kSocketErrorText;
    ReconnectLinkLost(reconnect_, *traffic_, *this);
    UpdateLinkStatus();
    return;
  }
  if (serial)
    CommsSerialError(host_, *this);
  else
    CommsClientSocketError(host_, *this, linkFlags_);
}

void TMainForm::CancelReconnect() {
  if (!reconnect_.Retrying()) return;
  const std::string line = reconnect_.Cancel(host_);
  if (reconnectTrying_) {
    // Stops the try under way where it is.
    SetConnectedMark(false);
    CommsClose();
  }
  monitor_->DisplaySerialString(kDisplayComment, line);
  UpdateLinkStatus();
}

void TMainForm::LinkStatusTimerTimer() {
  Guard([this] {
    if (reconnect_.Retrying() && !reconnectTrying_ && settings_.ReconnectAutomatically) {
      reconnectTrying_ = true;
      const bool back = ReconnectTick(reconnect_, *traffic_, *this, connecting_);
      reconnectTrying_ = false;
      if (back) RefreshErrorHistory();
    }
    UpdateLinkStatus();
  });
}

AnalyserLinkView TMainForm::AnalyserLinkNow() const {
  AnalyserLinkView v;
  v.ReconnectOn = settings_.ReconnectAutomatically;
  v.Retrying = reconnect_.Retrying();
  v.LostTick = reconnect_.LostTick();
  v.LostAt = reconnect_.LostAt();
  return v;
}

void TMainForm::UpdateLinkStatus() {
  if (!LinkStatusLabel) return;
  LinkStatus s;
  s.TcpIp = settings_.ConnectionType == kConnectionTcpIp;
  s.Address = s.TcpIp ? settings_.IPAddress + ":" + std::to_string(settings_.Port) : settings_.COMPort;
  s.Connected = connectedMark_ && link_->IsOpen() && session_.Traffic.Flags.PciResponded;
  s.Retrying = reconnect_.Retrying();
  s.Trying = reconnectTrying_;
  s.Tries = reconnect_.Tries();
  const std::int64_t now = host_.TickMs();
  s.MsToNextTry = reconnect_.MsUntilNextTry(now);
  s.PCIVersion = session_.Interface.PCIVersion;
  s.MsSinceReceived = lastReceivedTick_ < 0 ? -1 : now - lastReceivedTick_;
  // While retrying the status says first why the link dropped, where the
  // error rule would have shown a box.
  const QString text = QString::fromStdString((s.Retrying ? dropText_ + " " : std::string()) + LinkStatusText(s));
  if (LinkStatusLabel->text() != text) LinkStatusLabel->setText(text);
}

}  // namespace zelvo
