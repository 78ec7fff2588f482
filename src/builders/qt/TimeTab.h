#pragma once
// The Time tab: broadcasts the time of day and the date of the clock
// application from the computer's clock or from picked values, and asks the
// clock master for a refresh. The commands and the daylight-saving byte are
// the core's (builders/Time.h); this side only asks QTimeZone.

#include <QDateTime>
#include <QWidget>
#include <functional>

#include "builders/Time.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace zelvo {

class Traffic;

// The system time zone at an instant, as the core needs it.
TimeZoneState SystemTimeZoneState(const QDateTime& at);

class TimeTab : public QWidget {
  Q_OBJECT
 public:
  explicit TimeTab(Traffic& traffic, QWidget* parent = nullptr);

  void TimeTransmitTimeButtonClick();
  void TimeTransmitDateButtonClick();
  void TimeRequestRefreshButtonClick();
  void TimeUseSystemTimeCheckBoxClick();
  void TimeUseSystemDateCheckBoxClick();
  // The enable rule's entry, run at every connect and disconnect: the
  // system's time and date are used again.
  void UseSystemClock();
  // The computer's clock (the current local time by default).
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  QGroupBox* TimeGroupBox;
  QTimeEdit* TimeTimePicker;
  QCheckBox* TimeUseSystemTimeCheckBox;
  QPushButton* TimeTransmitTimeButton;
  QGroupBox* TimeDaylightSavingGroupBox;
  QRadioButton* TimeDaylightNoneRadioButton;
  QRadioButton* TimeDaylightOneHourRadioButton;
  QRadioButton* TimeDaylightUnknownRadioButton;
  QGroupBox* TimeDateGroupBox;
  QDateEdit* TimeDatePicker;
  QCheckBox* TimeUseSystemDateCheckBox;
  QPushButton* TimeTransmitDateButton;
  QPushButton* TimeRequestRefreshButton;

 private:
  void Send(const std::string& body);
  int DaylightChoice() const;

  Traffic& traffic_;
  std::function<QDateTime()> clock_;
};

}  // namespace zelvo
