// The main window's log-file tools of the File menu: "Process Log File",
// "Execute File...", "Filter Log File..." and "Decrypt Quenby Log". The
// work is the core's (monitor/CommandLog.h, monitor/SecureLog.h); here are
// the dialogs and the means to stop a running script.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

#include "link/MonitorPort.h"
#include "monitor/CommandLog.h"
#include "monitor/SecureLog.h"
#include "monitor/qt/FilterForm.h"
#include "shell/qt/MainForm.h"
#include "shell/qt/QtHost.h"

namespace zelvo {

namespace {

// Watches every key while a script runs: Escape in the main window, or in
// the box of a "P" line, ends the script.
class EscapeWatcher : public QObject {
 public:
  EscapeWatcher(QWidget* window, const bool& paused, bool& stopped)
      : window_(window), paused_(paused), stopped_(stopped) {
    qApp->installEventFilter(this);
  }
  ~EscapeWatcher() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (paused_ || (w && w->window() == window_)) stopped_ = true;
    }
    return false;
  }

 private:
  QWidget* window_;
  const bool& paused_;
  bool& stopped_;
};

}  // namespace

void TMainForm::FileProcessLogFileItemClick() {
  zelvo::FileProcessLogFileItem(monitorState_.Log, host_);
  Action("Log Commands")->setChecked(monitorState_.Log.Enabled);
  UpdateWarningLabel();
}

void TMainForm::FileFilterLogFileItemClick() {
  zelvo::FileFilterLogFileItem(monitorState_.Log, host_, session_.Decoder, [this] {
    // The tool's own dialog, empty whatever the live filter holds.
    Action("Log Commands")->setChecked(monitorState_.Log.Enabled);
    UpdateWarningLabel();
    return RunFilterDialog(session_.User.HexNumbers, std::nullopt, this);
  });
  Action("Log Commands")->setChecked(monitorState_.Log.Enabled);
  UpdateWarningLabel();
}

void TMainForm::DecryptQuenbyLog1Click() { zelvo::DecryptQuenbyLog1Click(host_); }

QAction* TMainForm::StopScriptAction() {
  if (QAction* a = Action("SBStopScriptButton")) return a;
  QAction* a = AddAction(nullptr, "SBStopScriptButton", [this] { scriptStopped_ = true; });
  a->setObjectName(QStringLiteral("SBStopScriptButton"));
  a->setText(QStringLiteral("Stop"));
  a->setToolTip(QStringLiteral("Stop the running script (Escape)"));
  a->setVisible(false);
  if (auto* bar = findChild<QToolBar*>(QStringLiteral("SpeedBar"))) bar->addAction(a);
  return a;
}

void TMainForm::FileExecuteFileClick() {
  // One script at a time: the waits run the queue, so the item could be
  // chosen again while a script plays.
  if (scriptRunning_) return;
  scriptRunning_ = true;
  scriptStopped_ = false;
  bool paused = false;
  QAction* stop = StopScriptAction();
  stop->setVisible(true);
  EscapeWatcher escape(this, paused, scriptStopped_);
  ScriptActions actions;
  actions.Send = [this](std::string_view s) { traffic_->SendZelvoCommand(s); };
  actions.Display = [this](int type, std::string_view s) { monitor_->DisplaySerialString(type, s); };
  actions.Pause = [this, &paused](std::string_view text) {
    paused = true;
    host_.CaptionedMessage("Paused", MsgIcon::Information, text, MsgButtons::Ok);
    paused = false;
  };
  // Closing the window ends the script too.
  actions.Stopped = [this] { return scriptStopped_ || destroyed_; };
  Guard([&] { zelvo::FileExecuteFile(host_, monitorState_.Filter, actions); });
  stop->setVisible(false);
  scriptRunning_ = false;
}

}  // namespace zelvo
