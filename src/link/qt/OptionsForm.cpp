/*
 * Builds the modal Program Options dialog over a ProgramSettings reference. Load copies the
 * settings into the widgets, and Store copies them back and reports whether the
 * combined-or-separate list setting changed. Edits to the port, address and number select the
 * matching radio, and the MRA box is enabled only with serial chosen. Load raises loading_ while
 * it fills the widgets, so change signals fired by its own setters do not move the radio
 * selection. The connection fields can be neither changed nor stored while the link is open.
 */
#include "link/qt/OptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// The serial ports of this machine, by the name the port layer opens.
QStringList AvailableSerialPorts() {
  // On Windows the short port name, such as "COM3", is offered. Elsewhere it is the device path,
  // such as "/dev/ttyUSB0", which is what opens the port there.
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
#ifdef Q_OS_WIN
    names << info.portName();
#else
    names << info.systemLocation();
#endif
  return names;
}

bool SerialDeviceExists(const QString& port) {
#ifdef Q_OS_WIN
  Q_UNUSED(port);
  return false;  // a Windows port exists when the system lists it
#else
  // Only an absolute device path that exists counts, so an unlisted pseudo-terminal path can still
  // be offered. A bare name such as "COM1" fails here.
  return port.startsWith(QLatin1Char('/')) && QFileInfo::exists(port);
#endif
}

}  // namespace

TOptionsForm::TOptionsForm(ProgramSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("OptionsForm"));
  // A replaceable source of port names. Load calls it each time and treats an empty function as no
  // ports.
  SerialPortNames = AvailableSerialPorts;
  setWindowTitle(QStringLiteral("Program Options"));
  setModal(true);

  auto* connection = new QGroupBox(QStringLiteral("Zelvo Connection"));
  SerialRadio = new QRadioButton(QStringLiteral("Serial"));
  TcpIpRadio = new QRadioButton(QStringLiteral("TCP/IP"));
  ComPortComboBox = new QComboBox;
  ComPortComboBox->setObjectName(QStringLiteral("ComPortComboBox"));
  ComPortComboBox->setEditable(true);  // a pseudo-terminal path can be typed
  ComPortComboBox->setMinimumContentsLength(16);
  SetupButton = new QPushButton(QStringLiteral("Setup"));
  MRACheckBox = new QCheckBox(QStringLiteral("RTS, DTR low for MRA Matrix Switcher"));
  IPAddressEdit = new QLineEdit;
  IPAddressEdit->setObjectName(QStringLiteral("IPAddressEdit"));
  PortSpinEdit = new QSpinBox;
  PortSpinEdit->setObjectName(QStringLiteral("PortSpinEdit"));
  // Covers every nonzero TCP port number.
  PortSpinEdit->setRange(1, 65535);
  auto* serialRow = new QHBoxLayout;
  serialRow->addWidget(SerialRadio);
  serialRow->addWidget(ComPortComboBox, 1);
  serialRow->addWidget(SetupButton);
  auto* tcpRow = new QHBoxLayout;
  tcpRow->addWidget(TcpIpRadio);
  tcpRow->addWidget(new QLabel(QStringLiteral("IP Address")));
  tcpRow->addWidget(IPAddressEdit, 1);
  tcpRow->addWidget(new QLabel(QStringLiteral("Port")));
  tcpRow->addWidget(PortSpinEdit);
  auto* connectionLayout = new QVBoxLayout(connection);
  connectionLayout->addLayout(serialRow);
  connectionLayout->addWidget(MRACheckBox);
  connectionLayout->addLayout(tcpRow);
  ReconnectCheckBox = new QCheckBox(QStringLiteral("Reconnect automatically"));
  ReconnectCheckBox->setObjectName(QStringLiteral("ReconnectCheckBox"));
  connectionLayout->addWidget(ReconnectCheckBox);

  auto* decode = new QGroupBox(QStringLiteral("Decode Options"));
  ShowNetworkCheckBox = new QCheckBox(QStringLiteral("Show Network"));
  ShowUnitAddressCheckBox = new QCheckBox(QStringLiteral("Show Unit Address"));
  ShowApplicationCheckBox = new QCheckBox(QStringLiteral("Show Application"));
  ShowMessageCheckBox = new QCheckBox(QStringLiteral("Show Message"));
  auto* decodeLayout = new QVBoxLayout(decode);
  for (QCheckBox* b : {ShowNetworkCheckBox, ShowUnitAddressCheckBox, ShowApplicationCheckBox, ShowMessageCheckBox})
    decodeLayout->addWidget(b);

  auto* lists = new QGroupBox(QStringLiteral("Transmit and Receive Lists"));
  SeparateRadio = new QRadioButton(QStringLiteral("Separate"));
  CombinedRadio = new QRadioButton(QStringLiteral("Combined"));
  auto* listsLayout = new QVBoxLayout(lists);
  listsLayout->addWidget(SeparateRadio);
  listsLayout->addWidget(CombinedRadio);

  auto* stamp = new QGroupBox(QStringLiteral("Log Date and Time"));
  TimeDecimalPlacesSpinEdit = new QSpinBox;
  // Limits TimeDP to 0, 1 or 2.
  TimeDecimalPlacesSpinEdit->setRange(0, 2);
  ShowDateCheckBox = new QCheckBox(QStringLiteral("Show Date"));
  auto* stampLayout = new QFormLayout(stamp);
  stampLayout->addRow(QStringLiteral("Time Decimal Places"), TimeDecimalPlacesSpinEdit);
  stampLayout->addRow(ShowDateCheckBox);

  auto* pci = new QGroupBox(QStringLiteral("PCI information"));
  ShowPCIDataCheckBox = new QCheckBox(QStringLiteral("Don't show PCI information on connect"));
  (new QVBoxLayout(pci))->addWidget(ShowPCIDataCheckBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* middle = new QHBoxLayout;
  middle->addWidget(decode);
  auto* right = new QVBoxLayout;
  right->addWidget(lists);
  right->addWidget(stamp);
  middle->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(connection);
  layout->addLayout(middle);
  layout->addWidget(pci);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The MRA option concerns the serial lines only, so its enabled state follows the radio the user
  // clicks.
  connect(SerialRadio, &QRadioButton::clicked, this, [this] { MRACheckBox->setEnabled(true); });
  connect(TcpIpRadio, &QRadioButton::clicked, this, [this] { MRACheckBox->setEnabled(false); });
  // currentTextChanged also fires on the clear, addItems and setCurrentIndex calls in Load;
  // loading_ keeps those from selecting serial.
  connect(ComPortComboBox, &QComboBox::currentTextChanged, this, [this] {
    if (!loading_) SelectSerial();
  });
  // Selects serial before asking the owner to set up the typed or chosen port.
  connect(SetupButton, &QPushButton::clicked, this, [this] {
    SelectSerial();
    emit serialSetupRequested(ComPortComboBox->currentText());
  });
  // textEdited fires only on user edits, not on setText in Load, so it needs no loading_ guard.
  connect(IPAddressEdit, &QLineEdit::textEdited, this, [this] { SelectTcpIp(); });
  // valueChanged also fires on setValue in Load, hence the guard.
  connect(PortSpinEdit, &QSpinBox::valueChanged, this, [this] {
    if (!loading_) TcpIpRadio->setChecked(true);
  });
  // Takes effect at once, even if the dialog is then cancelled.
  connect(ShowPCIDataCheckBox, &QCheckBox::clicked, this, [this](bool on) { settings_.ShowPCIData = on; });
}

void TOptionsForm::SelectSerial() {
  SerialRadio->setChecked(true);
  MRACheckBox->setEnabled(true);
}

void TOptionsForm::SelectTcpIp() {
  TcpIpRadio->setChecked(true);
  MRACheckBox->setEnabled(false);
}

void TOptionsForm::Load(bool linkOpen) {
  // Held for the whole fill, so every programmatic change reaches the handlers with loading_ set.
  loading_ = true;
  const ProgramSettings& s = settings_;
  // Refilled on every Load, so ports that have appeared since the last call are listed.
  ComPortComboBox->clear();
  const QStringList ports = SerialPortNames ? SerialPortNames() : QStringList();
  ComPortComboBox->addItems(ports);
  // The stored port is offered only where it exists: a port of this machine,
  // or a device path such as a pseudo-terminal that is not listed. A name
  // from another platform (the default "COM1" on Linux) gives way to the
  // first real port.
  const QString port = QString::fromStdString(s.COMPort);
  if (!port.isEmpty() && !ports.contains(port) && SerialDeviceExists(port)) ComPortComboBox->addItem(port);
  const int stored = ComPortComboBox->findText(port);
  // Falls back to the first listed port, or to no selection when there are none. For example, a
  // stored "COM1" on Linux with only /dev/ttyUSB0 listed selects /dev/ttyUSB0.
  ComPortComboBox->setCurrentIndex(stored >= 0 ? stored : (ports.isEmpty() ? -1 : 0));
  (s.ConnectionType == kConnectionTcpIp ? TcpIpRadio : SerialRadio)->setChecked(true);
  MRACheckBox->setChecked(s.UseMRAHandshake);
  // Sets the enabled state from the radio just checked, as the click handlers would.
  MRACheckBox->setEnabled(SerialRadio->isChecked());
  IPAddressEdit->setText(QString::fromStdString(s.IPAddress));
  PortSpinEdit->setValue(s.Port);
  ShowNetworkCheckBox->setChecked(s.ShowNetwork);
  ShowUnitAddressCheckBox->setChecked(s.ShowDestination);
  ShowApplicationCheckBox->setChecked(s.ShowApplication);
  ShowMessageCheckBox->setChecked(s.ShowMessage);
  (s.CombineLists ? CombinedRadio : SeparateRadio)->setChecked(true);
  TimeDecimalPlacesSpinEdit->setValue(s.TimeDP);
  ShowDateCheckBox->setChecked(s.ShowDate);
  ShowPCIDataCheckBox->setChecked(s.ShowPCIData);
  ReconnectCheckBox->setChecked(s.ReconnectAutomatically);
  // With the link open the connection settings are shown but cannot be changed, and Store skips
  // them to match.
  for (QWidget* w : std::initializer_list<QWidget*>{ComPortComboBox, SerialRadio, TcpIpRadio, IPAddressEdit,
                                                    PortSpinEdit, SetupButton})
    w->setEnabled(!linkOpen);
  loading_ = false;
}

bool TOptionsForm::Store(bool linkOpen) {
  ProgramSettings& s = settings_;
  // Port, type, address and number are written only while the link is closed, so they always
  // describe the link that is open.
  if (!linkOpen) {
    // With no port to choose from, the stored one stays.
    const QString port = ComPortComboBox->currentText().trimmed();
    if (!port.isEmpty()) s.COMPort = port.toStdString();
    s.ConnectionType = TcpIpRadio->isChecked() ? kConnectionTcpIp : kConnectionSerial;
    s.IPAddress = IPAddressEdit->text().trimmed().toStdString();
    s.Port = PortSpinEdit->value();
  }
  const bool combine = CombinedRadio->isChecked();
  // Compared before the assignment, so the return value tells whether the list layout setting
  // changed.
  const bool layoutChanged = combine != s.CombineLists;
  s.CombineLists = combine;
  s.ShowNetwork = ShowNetworkCheckBox->isChecked();
  s.ShowDestination = ShowUnitAddressCheckBox->isChecked();
  s.ShowApplication = ShowApplicationCheckBox->isChecked();
  s.ShowMessage = ShowMessageCheckBox->isChecked();
  s.ShowDate = ShowDateCheckBox->isChecked();
  s.TimeDP = TimeDecimalPlacesSpinEdit->value();
  // The MRA box is stored even while the link is open or TCP/IP is chosen.
  s.UseMRAHandshake = MRACheckBox->isChecked();
  s.ReconnectAutomatically = ReconnectCheckBox->isChecked();
  return layoutChanged;
}

}  // namespace zelvo
