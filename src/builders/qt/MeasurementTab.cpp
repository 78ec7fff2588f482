/*
 * Builds a one-column form of spin edits for device, channel, value and exponent, a unit combo and
 * a Send button. Send checks the remote network path, passes the spin values and the unit's index
 * to MeasurementCommandString, and sends the result; an empty string sends nothing.
 */
#include "builders/qt/MeasurementTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "builders/Measurement.h"
#include "builders/qt/SpinEdit.h"
#include "link/Traffic.h"
#include "shell/Session.h"

namespace zelvo {

MeasurementTab::MeasurementTab(Traffic& traffic, QWidget* parent) : QWidget(parent), traffic_(traffic) {
  setObjectName(QStringLiteral("MeasurementTab"));
  MeasurementDeviceSpinEdit = new SpinEdit(0, 255, 0, this);
  MeasurementChannelSpinEdit = new SpinEdit(0, 255, 0, this);
  // The ranges are those of a signed 16-bit value and a signed 8-bit exponent, so the spin edits
  // bound what can be entered.
  MeasurementValueSpinEdit = new SpinEdit(-32768, 32767, 0, this);
  MeasurementExponentSpinEdit = new SpinEdit(-128, 127, 0, this);
  MeasurementComboBox = new QComboBox(this);
  // The unit is sent as this combo's index, so caption order must follow the unit numbering of
  // MeasurementUnitCaptions.
  for (const char* unit : MeasurementUnitCaptions()) MeasurementComboBox->addItem(QString::fromUtf8(unit));
  MeasurementComboBox->setCurrentIndex(0);
  MeasurementSendButton = new QPushButton(tr("&Send"), this);

  auto* grid = new QGridLayout(this);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Device ID", MeasurementDeviceSpinEdit},
      {"Channel", MeasurementChannelSpinEdit},
      {"Value", MeasurementValueSpinEdit},
      {"Exponent", MeasurementExponentSpinEdit},
      {"Unit", MeasurementComboBox},
  };
  int row = 0;
  // Each pair becomes one row with the caption in column 0 and the field in column 1; row counts 0
  // to 4 and ends at 5.
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
    grid->addWidget(field, row++, 1);
  }
  // With five fields, row is 5 here, so Send sits under the unit combo and row 6 takes the spare
  // height to keep the form at the top.
  grid->addWidget(MeasurementSendButton, row, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(row + 1, 1);

  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {MeasurementDeviceSpinEdit, "MeasurementDeviceSpinEdit"},
           {MeasurementChannelSpinEdit, "MeasurementChannelSpinEdit"},
           {MeasurementValueSpinEdit, "MeasurementValueSpinEdit"},
           {MeasurementExponentSpinEdit, "MeasurementExponentSpinEdit"},
           {MeasurementComboBox, "MeasurementComboBox"},
           {MeasurementSendButton, "MeasurementSendButton"},
       })
    w->setObjectName(QString::fromLatin1(name));
  connect(MeasurementSendButton, &QPushButton::clicked, this, &MeasurementTab::MeasurementSendButtonClick);
}

void MeasurementTab::MeasurementSendButtonClick() {
  Session& s = traffic_.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, traffic_.GetHost())) return;
  // The argument order differs from the screen order: unit index comes third, exponent before
  // value.
  const std::string command =
      MeasurementCommandString(s.User.Remote, traffic_.GetHost(), MeasurementDeviceSpinEdit->ReadValue(),
                               MeasurementChannelSpinEdit->ReadValue(), MeasurementComboBox->currentIndex(),
                               MeasurementExponentSpinEdit->ReadValue(), MeasurementValueSpinEdit->ReadValue());
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

}  // namespace zelvo
