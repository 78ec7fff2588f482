#pragma once
// The scan and identification commands of the main window: the control
// buttons "Inst. MMI", "App. MMI", "Level MMI" and "Identify", and the
// "Zelvo" menu items of the scans, the memory views, identification and
// "Unit Type". The main window owns the items; this object attaches their
// handlers and adds the buttons to its control button panel.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QPushButton;
class QWidget;

namespace zelvo {

class TMMIResultsForm;
class Traffic;

// Where "zelvo.ini" of the installation program is looked for: $ZELVO_INI
// when set, otherwise "zelvo.ini" in the user's configuration folder.
QString ZelvoIniPath();

class MmiActions : public QObject {
  Q_OBJECT
 public:
  struct Wiring {
    QWidget* Window = nullptr;       // parent of the dialogs
    QWidget* ButtonPanel = nullptr;  // its layout gets the buttons (before a trailing stretch)
    std::function<QAction*(const std::string& caption)> Action;
    std::function<void(const std::function<void()>&)> Guard;
    std::function<QString()> LightingApplication;  // the Lighting tab's application box text
    std::function<void(int topic)> ShowHelp;
  };
  MmiActions(Traffic& traffic, TMMIResultsForm& results, Wiring wiring);

  void InstallationMMIClick();
  void ApplicationMMIClick();
  void LevelMMIClick();
  void GetEEPROMDataClick();
  void GetRAMContentsClick();
  void IdentifyClick();
  void IdentifyAllUnitsClick();
  void GetUnitVoltagesClick();
  void UnitTypeReadClick();
  void UnitTypeSetClick();

  QPushButton* InstMMIButton;
  QPushButton* AppMMIButton;
  QPushButton* LevelMMIButton;
  QPushButton* IdentifyButton;

 private:
  // Runs one command unless another of these is running (a wait pumps the
  // queue, so a second click could arrive inside the first's wait).
  void Run(const std::function<void()>& command);
  void ShowList(const std::string& caption, const std::vector<std::string>& lines);

  Traffic& traffic_;
  TMMIResultsForm& results_;
  Wiring wiring_;
  bool running_ = false;
};

}  // namespace zelvo
