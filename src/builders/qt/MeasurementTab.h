#pragma once
// The Measurement tab: sends one reading of the measurement application.
// The command is the core's (builders/Measurement.h).

#include <QWidget>

class QComboBox;
class QPushButton;

namespace zelvo {

class SpinEdit;
class Traffic;

class MeasurementTab : public QWidget {
  Q_OBJECT
 public:
  explicit MeasurementTab(Traffic& traffic, QWidget* parent = nullptr);

  void MeasurementSendButtonClick();

  SpinEdit* MeasurementDeviceSpinEdit;
  SpinEdit* MeasurementChannelSpinEdit;
  SpinEdit* MeasurementValueSpinEdit;
  SpinEdit* MeasurementExponentSpinEdit;
  QComboBox* MeasurementComboBox;
  QPushButton* MeasurementSendButton;

 private:
  Traffic& traffic_;
};

}  // namespace zelvo
