/*
 * Sends time, date and refresh requests for the clock from one tab. Each goes through Send, which
 * checks the remote network path and builds the full command with ClockCommandString. Each
 * transmit takes its value either from clock_, read at click time, or from the pickers, as the
 * matching Use System box says. The time also carries a daylight byte, taken from the system time
 * zone or from the radio buttons. The constructor ends by ticking both boxes, so the pickers start
 * disabled.
 */
#include "builders/qt/TimeTab.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include "link/Traffic.h"
#include "shell/Session.h"

namespace zelvo {

// An invalid system zone gives a default TimeZoneState; otherwise the daylight flag, total offset
// and standard offset are all taken at the same instant, at.
TimeZoneState SystemTimeZoneState(const QDateTime& at) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  if (!zone.isValid()) return {};
  return TimeZoneStateFromOffsets(zone.isDaylightTime(at), zone.offsetFromUtc(at), zone.standardTimeOffset(at));
}

TimeTab::TimeTab(Traffic& traffic, QWidget* parent)
    : QWidget(parent), traffic_(traffic), clock_([] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("TimeTab"));
  // Used only for the pickers' starting values.
  const QDateTime now = clock_();

  TimeGroupBox = new QGroupBox(tr("Time"), this);
  TimeTimePicker = new QTimeEdit(now.time(), TimeGroupBox);
  TimeTimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  TimeUseSystemTimeCheckBox = new QCheckBox(tr("Use System Time"), TimeGroupBox);
  TimeTransmitTimeButton = new QPushButton(tr("Transmit"), TimeGroupBox);
  TimeDaylightSavingGroupBox = new QGroupBox(tr("Daylight Saving"), TimeGroupBox);
  TimeDaylightNoneRadioButton = new QRadioButton(tr("None"), TimeDaylightSavingGroupBox);
  TimeDaylightOneHourRadioButton = new QRadioButton(tr("One Hour"), TimeDaylightSavingGroupBox);
  TimeDaylightUnknownRadioButton = new QRadioButton(tr("Unknown"), TimeDaylightSavingGroupBox);
  // None is checked first, so one daylight button is checked from the start.
  TimeDaylightNoneRadioButton->setChecked(true);
  auto* daylight = new QVBoxLayout(TimeDaylightSavingGroupBox);
  for (auto* radio : {TimeDaylightNoneRadioButton, TimeDaylightOneHourRadioButton, TimeDaylightUnknownRadioButton})
    daylight->addWidget(radio);
  auto* time = new QGridLayout(TimeGroupBox);
  time->addWidget(TimeTimePicker, 0, 0);
  time->addWidget(TimeUseSystemTimeCheckBox, 1, 0);
  time->addWidget(TimeTransmitTimeButton, 2, 0);
  // The daylight box spans the three rows of column 1, beside the picker, the check box and the
  // button.
  time->addWidget(TimeDaylightSavingGroupBox, 0, 1, 3, 1);

  TimeDateGroupBox = new QGroupBox(tr("Date"), this);
  TimeDatePicker = new QDateEdit(now.date(), TimeDateGroupBox);
  TimeDatePicker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  TimeDatePicker->setCalendarPopup(true);
  TimeUseSystemDateCheckBox = new QCheckBox(tr("Use System Date"), TimeDateGroupBox);
  TimeTransmitDateButton = new QPushButton(tr("Transmit"), TimeDateGroupBox);
  auto* date = new QVBoxLayout(TimeDateGroupBox);
  date->addWidget(TimeDatePicker);
  date->addWidget(TimeUseSystemDateCheckBox);
  date->addWidget(TimeTransmitDateButton);
  date->addStretch();

  TimeRequestRefreshButton = new QPushButton(tr("Request Refresh"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(TimeRequestRefreshButton);
  side->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(TimeGroupBox);
  top->addWidget(TimeDateGroupBox);
  top->addLayout(side);
  top->addStretch();

  for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {TimeGroupBox, "TimeGroupBox"},
           {TimeTimePicker, "TimeTimePicker"},
           {TimeUseSystemTimeCheckBox, "TimeUseSystemTimeCheckBox"},
           {TimeTransmitTimeButton, "TimeTransmitTimeButton"},
           {TimeDaylightSavingGroupBox, "TimeDaylightSavingGroupBox"},
           {TimeDaylightNoneRadioButton, "TimeDaylightNoneRadioButton"},
           {TimeDaylightOneHourRadioButton, "TimeDaylightOneHourRadioButton"},
           {TimeDaylightUnknownRadioButton, "TimeDaylightUnknownRadioButton"},
           {TimeDateGroupBox, "TimeDateGroupBox"},
           {TimeDatePicker, "TimeDatePicker"},
           {TimeUseSystemDateCheckBox, "TimeUseSystemDateCheckBox"},
           {TimeTransmitDateButton, "TimeTransmitDateButton"},
           {TimeRequestRefreshButton, "TimeRequestRefreshButton"},
       })
    w->setObjectName(QString::fromLatin1(name));

  connect(TimeTransmitTimeButton, &QPushButton::clicked, this, &TimeTab::TimeTransmitTimeButtonClick);
  connect(TimeTransmitDateButton, &QPushButton::clicked, this, &TimeTab::TimeTransmitDateButtonClick);
  connect(TimeRequestRefreshButton, &QPushButton::clicked, this, &TimeTab::TimeRequestRefreshButtonClick);
  // toggled carries a bool that the handlers ignore; each handler reads its box's state itself.
  connect(TimeUseSystemTimeCheckBox, &QCheckBox::toggled, this, &TimeTab::TimeUseSystemTimeCheckBoxClick);
  connect(TimeUseSystemDateCheckBox, &QCheckBox::toggled, this, &TimeTab::TimeUseSystemDateCheckBoxClick);
  // Runs after the connects, so ticking the boxes also reaches the handlers through toggled.
  UseSystemClock();
}

void TimeTab::UseSystemClock() {
  TimeUseSystemTimeCheckBox->setChecked(true);
  TimeUseSystemDateCheckBox->setChecked(true);
  // The handlers do not run when the boxes were ticked already.
  TimeUseSystemTimeCheckBoxClick();
  TimeUseSystemDateCheckBoxClick();
}

void TimeTab::TimeUseSystemTimeCheckBoxClick() {
  // The daylight choice goes out only with a picked time.
  const bool picked = !TimeUseSystemTimeCheckBox->isChecked();
  TimeTimePicker->setEnabled(picked);
  TimeDaylightSavingGroupBox->setEnabled(picked);
}

void TimeTab::TimeUseSystemDateCheckBoxClick() { TimeDatePicker->setEnabled(!TimeUseSystemDateCheckBox->isChecked()); }

// With neither One Hour nor Unknown checked, the result falls back to kDaylightNone.
int TimeTab::DaylightChoice() const {
  if (TimeDaylightOneHourRadioButton->isChecked()) return kDaylightOneHour;
  if (TimeDaylightUnknownRadioButton->isChecked()) return kDaylightChoiceUnknown;
  return kDaylightNone;
}

void TimeTab::Send(const std::string& body) {
  Session& s = traffic_.GetSession();
  // A failed path check stops the send before any command is built.
  if (!CheckRemoteNetworkPath(s.User.Remote, traffic_.GetHost())) return;
  const std::string command = ClockCommandString(s.User.Remote, traffic_.GetHost(), body);
  // An empty command is dropped without sending.
  if (!command.empty()) traffic_.SendZelvoCommand(command);
}

void TimeTab::TimeTransmitTimeButtonClick() {
  QTime time;
  int daylight;
  if (TimeUseSystemTimeCheckBox->isChecked()) {
    const QDateTime now = clock_();
    time = now.time();
    // Time and zone state come from the same reading of now, so the daylight byte matches the
    // instant sent.
    daylight = DaylightSavingByte(SystemTimeZoneState(now));
  } else {
    time = TimeTimePicker->time();
    // The radio choice is used only with a picked time; the system time uses the zone's own state
    // instead.
    daylight = DaylightChoiceByte(DaylightChoice());
  }
  Send(TimeCommandBody(time.hour(), time.minute(), time.second(), daylight));
}

void TimeTab::TimeTransmitDateButtonClick() {
  // Year, month and day come from one date, so they cannot straddle midnight.
  const QDate date = TimeUseSystemDateCheckBox->isChecked() ? clock_().date() : TimeDatePicker->date();
  Send(DateCommandBody(date.year(), date.month(), date.day()));
}

// The refresh body goes through the same path check and command building as time and date.
void TimeTab::TimeRequestRefreshButtonClick() { Send(RefreshCommandBody()); }

}  // namespace zelvo
