/*
 * Drives a TimeTab on a TrafficBench and checks the exact lines its buttons write to the bench
 * link, each one a full command ending in a carriage return. The two system-clock check boxes
 * decide whether the time and date pickers and the daylight group can be used. The final byte of
 * the time command follows either the daylight radio buttons or, with the system clock on, the
 * zone in force at the instant the injected clock returns. ZoneScope switches TZ for one case so
 * that Utc and SystemTimeZoneState resolve local time in that zone, and restores it afterwards.
 */
#include "builders/qt/TimeTab.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <ctime>

#include "qt/GuiBench.h"

namespace zelvo {
namespace {

// Sets TZ for one test and puts the old value back.
class ZoneScope {
 public:
  // Records whether TZ was set, and its old value, before overwriting it; tzset makes the C
  // library read TZ again so local-time conversions follow the new zone at once.
  explicit ZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ZoneScope() {
    // Because had_ separates an unset TZ from a set one, an unset variable is removed again
    // instead of being written back with some value.
    if (had_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  bool had_;
  QByteArray old_;
};

// Parses ISO text whose Z suffix marks it as UTC, then converts it to local time in whatever TZ is
// active, so it must be called inside the ZoneScope of the zone under test.
QDateTime Utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime(); }

class TimeTabTest : public ::testing::Test {
 protected:
  test::TrafficBench b;
  TimeTab tab{b.traffic};
  // Clearing written before the click makes the returned vector hold only what this press sent.
  std::vector<std::string> Press(QPushButton* button) {
    b.link.written.clear();
    button->click();
    return b.link.written;
  }
};

TEST_F(TimeTabTest, SystemClockByDefaultPickedValuesWhenCleared) {
  // The tab leaves the window free to be narrower than its default size.
  EXPECT_LE(tab.minimumSizeHint().width(), 660);
  EXPECT_LE(tab.minimumSizeHint().height(), 260);
  EXPECT_TRUE(tab.TimeUseSystemTimeCheckBox->isChecked());
  EXPECT_TRUE(tab.TimeUseSystemDateCheckBox->isChecked());
  EXPECT_FALSE(tab.TimeTimePicker->isEnabled());
  EXPECT_FALSE(tab.TimeDatePicker->isEnabled());
  EXPECT_FALSE(tab.TimeDaylightSavingGroupBox->isEnabled());
  EXPECT_TRUE(tab.TimeDaylightNoneRadioButton->isChecked());

  // Clearing both boxes enables both pickers and the daylight group; the group's state is checked
  // after the time box alone changes.
  tab.TimeUseSystemTimeCheckBox->setChecked(false);
  tab.TimeUseSystemDateCheckBox->setChecked(false);
  EXPECT_TRUE(tab.TimeTimePicker->isEnabled());
  EXPECT_TRUE(tab.TimeDaylightSavingGroupBox->isEnabled());
  EXPECT_TRUE(tab.TimeDatePicker->isEnabled());

  tab.TimeTimePicker->setTime(QTime(13, 5, 9));
  EXPECT_EQ(Press(tab.TimeTransmitTimeButton), std::vector<std::string>{"\\05DF000D010D050900\r"});
  // The three daylight choices change only the last byte of the time command: 00, 01 and FF in the
  // expected strings.
  tab.TimeDaylightOneHourRadioButton->setChecked(true);
  EXPECT_EQ(Press(tab.TimeTransmitTimeButton), std::vector<std::string>{"\\05DF000D010D050901\r"});
  tab.TimeDaylightUnknownRadioButton->setChecked(true);
  EXPECT_EQ(Press(tab.TimeTransmitTimeButton), std::vector<std::string>{"\\05DF000D010D0509FF\r"});
  tab.TimeDatePicker->setDate(QDate(2012, 5, 6));
  EXPECT_EQ(Press(tab.TimeTransmitDateButton), std::vector<std::string>{"\\05DF000E0207DC050606\r"});
  tab.TimeDatePicker->setDate(QDate(2012, 5, 7));
  EXPECT_EQ(Press(tab.TimeTransmitDateButton), std::vector<std::string>{"\\05DF000E0207DC050700\r"});
  // The refresh request carries no picked value, so it is the same whichever clock is in use.
  EXPECT_EQ(Press(tab.TimeRequestRefreshButton), std::vector<std::string>{"\\05DF001103\r"});

  // The enable rule's entry: the system clock again.
  tab.UseSystemClock();
  EXPECT_TRUE(tab.TimeUseSystemTimeCheckBox->isChecked());
  EXPECT_FALSE(tab.TimeTimePicker->isEnabled());
  EXPECT_FALSE(tab.TimeDatePicker->isEnabled());
  EXPECT_FALSE(tab.TimeDaylightSavingGroupBox->isEnabled());

  // Once a remote is set, refresh writes nothing and a single message is shown in its place.
  b.session.User.Remote = {true, "XY"};
  EXPECT_TRUE(Press(tab.TimeRequestRefreshButton).empty());
  EXPECT_EQ(b.host.messages.size(), 1u);
}

// In each pair the two instants lie one second either side of a zone change, so the two expected
// time commands differ in their daylight byte while the date commands are the same.
TEST_F(TimeTabTest, DaylightByteFollowsTheSystemZoneAcrossAChange) {
  struct Case {
    const char* zone;
    const char* utc;
    const char* time;  // the written time command
    const char* date;
  };
  const Case cases[] = {
      // Central Europe: one second before and after the spring change.
      {"Europe/Berlin", "2026-03-29T00:59:59Z", "\\05DF000D01013B3B00\r", "\\05DF000E0207EA031D06\r"},
      {"Europe/Berlin", "2026-03-29T01:00:01Z", "\\05DF000D0103000101\r", "\\05DF000E0207EA031D06\r"},
      // ... and the autumn change back.
      {"Europe/Berlin", "2026-10-25T00:59:59Z", "\\05DF000D01023B3B01\r", "\\05DF000E0207EA0A1906\r"},
      {"Europe/Berlin", "2026-10-25T01:00:01Z", "\\05DF000D0102000100\r", "\\05DF000E0207EA0A1906\r"},
      // Sydney leaves daylight time in April, at local midnight's third hour.
      {"Australia/Sydney", "2026-04-04T15:59:59Z", "\\05DF000D01023B3B01\r", "\\05DF000E0207EA040506\r"},
      {"Australia/Sydney", "2026-04-04T16:00:01Z", "\\05DF000D0102000100\r", "\\05DF000E0207EA040506\r"},
      // Japan keeps standard time all year.
      {"Asia/Tokyo", "2026-07-01T03:04:05Z", "\\05DF000D010C040500\r", "\\05DF000E0207EA070102\r"},
      {"Asia/Tokyo", "2026-12-31T15:00:00Z", "\\05DF000D0100000000\r", "\\05DF000E0207EB010104\r"},
  };
  // Declaring the ZoneScope inside the loop restores TZ at the end of each case, and Utc runs
  // after it so that the instant is converted in the case's own zone.
  for (const auto& c : cases) {
    ZoneScope zone(c.zone);
    const QDateTime now = Utc(c.utc);
    tab.SetClock([now] { return now; });
    EXPECT_EQ(Press(tab.TimeTransmitTimeButton), std::vector<std::string>{c.time}) << c.zone << " " << c.utc;
    EXPECT_EQ(Press(tab.TimeTransmitDateButton), std::vector<std::string>{c.date}) << c.zone << " " << c.utc;
  }
}

// Berlin reports a bias of 0 in winter and -60 with daylight time in summer; Tokyo never reports
// daylight time, and its daylight byte is 0x00 in both seasons.
TEST(TimeZoneQuery, StandardAndDaylightPeriods) {
  {
    ZoneScope zone("Europe/Berlin");
    const TimeZoneState winter = SystemTimeZoneState(Utc("2026-01-15T12:00:00Z"));
    EXPECT_TRUE(winter.Known);
    EXPECT_FALSE(winter.Daylight);
    EXPECT_EQ(winter.BiasMinutes, 0);
    const TimeZoneState summer = SystemTimeZoneState(Utc("2026-07-15T12:00:00Z"));
    EXPECT_TRUE(summer.Daylight);
    EXPECT_EQ(summer.BiasMinutes, -60);
  }
  {
    ZoneScope zone("Asia/Tokyo");
    for (const char* at : {"2026-01-15T12:00:00Z", "2026-07-15T12:00:00Z"}) {
      const TimeZoneState s = SystemTimeZoneState(Utc(at));
      EXPECT_TRUE(s.Known);
      EXPECT_FALSE(s.Daylight) << at;
      EXPECT_EQ(DaylightSavingByte(s), 0x00) << at;
    }
  }
}

}  // namespace
}  // namespace zelvo
