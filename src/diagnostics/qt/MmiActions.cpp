/*
 * Connects the main window's MMI menu items, its Unit Type submenu and four added panel buttons to
 * handlers. Each handler asks for a unit or application number, then passes the work to the MMI
 * results window or shows a message or list. Wiring supplies the window, a lookup of actions by
 * caption, the button panel and optional Guard, ShowHelp and LightingApplication callbacks. Every
 * command goes through Run, which drops it while another is running or the session's MMI state is
 * busy. ZelvoIniPath locates the ini file that is updated after a unit type is set.
 */
#include "diagnostics/qt/MmiActions.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStandardPaths>

#include "diagnostics/CalEngine.h"
#include "diagnostics/Identify.h"
#include "diagnostics/MmiScan.h"
#include "diagnostics/qt/BusyCursor.h"
#include "diagnostics/qt/MMIResultsForm.h"
#include "diagnostics/qt/ResultsForm.h"
#include "diagnostics/qt/UnitTypeForm.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/ApplicationException.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// Uses the view's explicit length, so the text need not be null-terminated.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QString ZelvoIniPath() {
  // A non-empty ZELVO_INI wins; otherwise the file is zelvo.ini under the platform's generic
  // config folder.
  const QString env = qEnvironmentVariable("ZELVO_INI");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zelvo.ini");
}

MmiActions::MmiActions(Traffic& traffic, TMMIResultsForm& results, Wiring wiring)
    : QObject(wiring.Window), traffic_(traffic), results_(results), wiring_(std::move(wiring)) {
  auto attach = [this](const char* caption, void (MmiActions::*handler)()) {
    // A caption with no matching action is skipped without error.
    if (QAction* a = wiring_.Action(caption))
      connect(a, &QAction::triggered, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
  };
  attach("Installation MMI", &MmiActions::InstallationMMIClick);
  attach("Application MMI", &MmiActions::ApplicationMMIClick);
  attach("Level MMI", &MmiActions::LevelMMIClick);
  attach("Get EEPROM Data", &MmiActions::GetEEPROMDataClick);
  attach("Get RAM Contents", &MmiActions::GetRAMContentsClick);
  attach("Identify", &MmiActions::IdentifyClick);
  attach("Identify All Units", &MmiActions::IdentifyAllUnitsClick);
  attach("Get Unit Voltages", &MmiActions::GetUnitVoltagesClick);

  // The (hidden) "Unit Type" submenu.
  if (QAction* unitType = wiring_.Action("Unit Type"); unitType && unitType->menu()) {
    QMenu* menu = unitType->menu();
    connect(menu->addAction(tr("Read")), &QAction::triggered, this, [this] { Run([this] { UnitTypeReadClick(); }); });
    connect(menu->addAction(tr("Set...")), &QAction::triggered, this, [this] { Run([this] { UnitTypeSetClick(); }); });
  }

  auto button = [this](const QString& caption, const char* name, void (MmiActions::*handler)()) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // The panel's buttons may shrink before they widen the main window.
    b->setMinimumWidth(30);
    connect(b, &QPushButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    if (wiring_.ButtonPanel)
      if (auto* layout = qobject_cast<QBoxLayout*>(wiring_.ButtonPanel->layout()))
        layout->insertWidget(layout->count() > 0 ? layout->count() - 1 : 0, b);
    return b;
  };
  InstMMIButton = button(tr("Inst. MMI"), "InstMMIButton", &MmiActions::InstallationMMIClick);
  AppMMIButton = button(tr("App. MMI"), "AppMMIButton", &MmiActions::ApplicationMMIClick);
  LevelMMIButton = button(tr("Level MMI"), "LevelMMIButton", &MmiActions::LevelMMIClick);
  // The button follows the rule of its menu item (from PCI version 4.00 on).
  LevelMMIButton->setProperty("enableRule", QStringLiteral("Level MMI"));
  IdentifyButton = button(tr("Identify"), "IdentifyButton", &MmiActions::IdentifyClick);
  // Help from the results window is forwarded only when a ShowHelp callback is wired.
  if (wiring_.ShowHelp) connect(&results_, &TMMIResultsForm::helpRequested, this, wiring_.ShowHelp);
}

void MmiActions::Run(const std::function<void()>& command) {
  // A command clicked while another runs, or while an MMI scan holds the session busy, is ignored.
  if (running_ || traffic_.GetSession().Mmi.Busy) return;
  running_ = true;
  if (wiring_.Guard)
    wiring_.Guard(command);
  else
    Guarded(traffic_.GetHost(), command);
  running_ = false;
}

void MmiActions::InstallationMMIClick() {
  // PrepareMmiScan can stop the scan before anything is asked.
  if (!PrepareMmiScan(traffic_)) return;
  results_.RunInstallationMMI();
}

void MmiActions::ApplicationMMIClick() {
  if (!PrepareMmiScan(traffic_)) return;
  // The application dialog is prefilled from the main window's lighting application when that
  // callback exists, and starts empty otherwise.
  const QString prefill = wiring_.LightingApplication ? wiring_.LightingApplication() : QString();
  if (const auto app = AskApplicationNumber(traffic_, "Application MMI", prefill.toStdString()))
    results_.RunApplicationMMI(*app);
}

void MmiActions::LevelMMIClick() {
  if (!PrepareMmiScan(traffic_)) return;
  const QString prefill = wiring_.LightingApplication ? wiring_.LightingApplication() : QString();
  if (const auto app = AskApplicationNumber(traffic_, "Level MMI", prefill.toStdString())) results_.RunLevelMMI(*app);
}

void MmiActions::GetEEPROMDataClick() {
  // Memory reads first pass the remote network path check.
  if (!CheckRemoteNetworkPath(traffic_.GetSession().User.Remote, traffic_.GetHost())) return;
  if (const auto unit = AskUnitNumber(traffic_, "Get Unit EEPROM Data")) results_.RunEEPROMData(*unit);
}

void MmiActions::GetRAMContentsClick() {
  if (!CheckRemoteNetworkPath(traffic_.GetSession().User.Remote, traffic_.GetHost())) return;
  if (const auto unit = AskUnitNumber(traffic_, "Get Unit RAM Contents")) results_.RunRAMContents(*unit);
}

void MmiActions::IdentifyClick() {
  Session& s = traffic_.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, traffic_.GetHost())) return;
  const auto unit = AskUnitNumber(traffic_, "Identify Unit");
  if (!unit) return;
  std::string type;
  {
    // The busy cursor covers only the query and is restored before the message box opens.
    const ScanBusyCursor busy;
    type = GetUnitType(traffic_, *unit);
  }
  traffic_.GetHost().Message(MsgIcon::Information, IdentifyText(*unit, type, s.User.HexNumbers), MsgButtons::Ok);
}

void MmiActions::ShowList(const std::string& caption, const std::vector<std::string>& lines) {
  TResultsForm form(wiring_.Window);
  form.setWindowTitle(Q(caption));
  form.SetLines(lines);
  form.exec();
}

void MmiActions::IdentifyAllUnitsClick() {
  UnitList list;
  {
    const ScanBusyCursor busy;
    list = IdentifyAllUnits(traffic_);
  }
  // The list is shown only when the identify pass actually started.
  if (list.Started) ShowList(list.Caption, list.Lines);
}

void MmiActions::GetUnitVoltagesClick() {
  UnitList list;
  {
    const ScanBusyCursor busy;
    list = GetUnitVoltages(traffic_);
  }
  if (list.Started) ShowList(list.Caption, list.Lines);
}

void MmiActions::UnitTypeReadClick() {
  std::string text;
  {
    const ScanBusyCursor busy;
    text = UnitTypeReadText(traffic_);
  }
  traffic_.GetHost().Message(MsgIcon::Information, text, MsgButtons::Ok);
}

void MmiActions::UnitTypeSetClick() {
  Host& host = traffic_.GetHost();
  std::string current;
  {
    const ScanBusyCursor busy;
    current = ReadUnitType(traffic_);
  }
  // If the current type cannot be changed, a warning ends the command before the dialog opens.
  if (!UnitTypeSettable(current)) {
    host.Message(MsgIcon::Warning, kCannotSetUnitType, MsgButtons::Ok);
    return;
  }
  TUnitTypeForm form(wiring_.Window);
  if (wiring_.ShowHelp) connect(&form, &TUnitTypeForm::helpRequested, &form, wiring_.ShowHelp);
  if (form.exec() != QDialog::Accepted) return;
  const std::string newType = form.NewType();
  // The same new type is written once per pass. A failed write warns but does not stop the loop;
  // it ends when the multiple-units box is off or the user answers No.
  for (;;) {
    bool written = false;
    {
      const ScanBusyCursor busy;
      written = WriteUnitType(traffic_, newType);
    }
    if (!written) host.Message(MsgIcon::Warning, kSetUnitTypeFailed, MsgButtons::Ok);
    if (!form.MultipleUnitsCheckBox->isChecked()) break;
    if (host.Message(MsgIcon::Confirmation, "Program another unit ?", MsgButtons::YesNo) != MsgResult::Yes) break;
  }
  // The ini file is updated once after the loop, whether or not the writes succeeded.
  if (form.UpdateINICheckBox->isChecked()) {
    UpdateUnitTemplatesFile(ZelvoIniPath().toStdString(), newType);
  }
}

}  // namespace zelvo
