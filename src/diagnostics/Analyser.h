#pragma once
// The traffic analyser: once a second it turns the counts that the receive
// path gathers in all-monitor mode into totals, rates and peaks, closes time
// slots into a 60-slot history for the graph, fills the four tables, writes
// the rate log and the HTML report. The window only shows what this holds.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/AnalyserStats.h"
#include "monitor/CommandLog.h"

namespace zelvo {

class Host;
class Traffic;

// Before the window opens: the network path check (false and nothing done
// when it fails), default mode, the unit type scan, all-monitor mode and
// empty monitor panes.
bool StartAnalyser(Traffic& t);
// After it closed, or when the link went: the message log closed, default
// mode (whose reset ends all-monitor mode) and empty panes again.
void StopAnalyser(Traffic& t);
// "Log all messages": a new secure log "YYYY_MM_DD_HHNNSS.hve" in the data
// folder. False (reported) when it cannot be created.
bool SetAnalyserMessageLog(Traffic& t, bool on);
std::string AnalyserMessageLogName(const DateTime& t);

// A read-only table: row 0 holds the headings.
struct TextGrid {
  std::vector<std::vector<std::string>> Rows;
};

inline constexpr int kAnalyserHistorySlots = 60;
inline constexpr int kRateLogLineLimit = 100000;
// "Update Rate" entries and their slot lengths in seconds.
inline constexpr std::array<const char*, 6> kUpdateRateNames = {"2 seconds",  "3 seconds",  "5 seconds",
                                                                "10 seconds", "30 seconds", "1 minute"};
inline constexpr std::array<int, 6> kUpdateRateSeconds = {2, 3, 5, 10, 30, 60};
inline constexpr int kDefaultUpdateRateIndex = 1;

// The rate log: "YYYY_MM_DD_HHNNSS_analyser.txt" in the data folder.
struct RateLog {
  FileHandle File;
  std::string FileName;
  int LineCount = 0;  // lines since the heading
  bool IsOpen() const { return File != nullptr; }
};
std::string AnalyserLogFileName(const DateTime& t);
// The seven heading lines, each without its line end.
std::vector<std::string> RateLogHeading();
// One finished slot: "HH:NN:SS |" then "*" per error and "." per further message.
std::string RateLogLine(const DateTime& t, int errorsSlotPeak, int messagesSlotPeak);
// Follows the line of a slot during which the link was down at some moment.
inline constexpr const char* kRateLogNoLink = " no link";

// The graph: 60 points per series and the left axis maximum.
struct AnalyserGraph {
  int AxisMaximum = 10;
  std::array<double, 60> Messages{}, Errors{};
  std::array<bool, 60> NoLink{};  // slots with a moment without a link
};

// A time without a link while the analyser ran.
struct AnalyserGap {
  std::string From;  // wall times in the user's format
  std::string To;    // empty while the gap lasts
  std::int64_t StartTick = 0;
  std::int64_t EndTick = -1;  // -1 while the gap lasts
};
// The report and the window list at most this many, the latest.
inline constexpr std::size_t kAnalyserGapsListed = 200;

// `ApplicationName` followed by " (n)", or "App n" for an unnamed application.
std::string ApplicationLabel(int app, bool hexNumbers);

class AnalyserModel {
 public:
  // `unitTypeNames` is read on every refresh (the scan fills it before the window opens).
  AnalyserModel(AnalyserStats& stats, Host& host, const bool& hexNumbers,
                const std::array<std::string, 256>& unitTypeNames);
  ~AnalyserModel();
  AnalyserModel(const AnalyserModel&) = delete;
  AnalyserModel& operator=(const AnalyserModel&) = delete;

  // "Reset": every count and history to 0, the clock restarted, the detail
  // tables back to a heading and one empty row; then a refresh.
  void Reset();
  // The once-a-second update. Returns true when it closed a time slot.
  bool Refresh();
  // "Update Rate": index into kUpdateRateSeconds.
  void SetUpdateRate(int index);
  AnalyserGraph Graph(bool peak) const;

  // The link went down at `tick` (Host::TickMs; `at` is that time as the
  // user reads it). Until LinkBack nothing can be counted: every slot is
  // marked, the rate log says so, and the time is left out of the averages.
  void LinkLost(std::int64_t tick, std::string at);
  // Counting again.
  void LinkBack();
  bool WithoutLink() const { return withoutLink_; }
  // Gaps since the last reset: the latest kAnalyserGapsListed, their count
  // and the time without a link (the current gap included).
  const std::deque<AnalyserGap>& Gaps() const { return gaps_; }
  int GapCount() const { return gapCount_; }
  std::int64_t NoLinkMs() const;
  // The window's line on gaps: empty while there was none.
  std::string NoLinkText() const;
  // The report's lines on gaps, one per gap and a summary; none without one.
  std::vector<std::string> GapTexts() const;

  // "Log message && error rate". Turning it on starts a new file; false (and
  // a message through the host) when the file cannot be created.
  bool SetRateLogging(bool on);
  bool RateLogging() const { return rateLogOn_; }
  const RateLog& GetRateLog() const { return rateLog_; }

  const std::string& TimeLabel() const { return timeLabel_; }
  const std::string& ElapsedTimeLabel() const { return elapsedLabel_; }
  const TextGrid& Summary() const { return summary_; }
  const TextGrid& Types() const { return types_; }
  const TextGrid& Mmis() const { return mmis_; }
  const TextGrid& Sources() const { return sources_; }
  AnalyserStats& Stats() { return stats_; }

 private:
  void MoveTimeSlots();
  void Show();  // labels and tables from the counts
  bool StartNewLogFile();
  void WriteLogItem(const std::string& s);

  AnalyserStats& stats_;
  Host& host_;
  const bool& hex_;
  const std::array<std::string, 256>& unitTypeNames_;
  std::string timeLabel_, elapsedLabel_;
  TextGrid summary_, types_, mmis_, sources_;
  bool rateLogOn_ = false;
  RateLog rateLog_;
  bool withoutLink_ = false;
  bool downSinceRefresh_ = false;  // the link was down at some moment of this second
  std::deque<AnalyserGap> gaps_;
  int gapCount_ = 0;
  std::int64_t closedGapsMs_ = 0;
};

// What the analyser sees of the window's reconnecting.
struct AnalyserLinkView {
  bool ReconnectOn = false;    // "Reconnect automatically"
  bool Retrying = false;       // the link dropped and tries run (one may be under way)
  std::int64_t LostTick = -1;  // the last drop (Host::TickMs), -1 none
  std::string LostAt;          // its time, as the gap's comment line gives it
};
enum class AnalyserLink {
  Counting,  // the link is up and the interface in all-monitor mode
  NoLink,    // the link is down and coming back: the gap is marked
  Close,     // the link is down for good: the window closes
};
// Runs before each refresh. A link that is back after a drop has been
// through the connect sequence, whose reset ended all-monitor mode: it is
// set again here and counting goes on. `view` is asked again after that
// request, since the link may drop during its wait. Without a drop the
// interface's mode is left as it is.
AnalyserLink FollowAnalyserLink(AnalyserModel& model, Traffic& t, const std::function<AnalyserLinkView()>& view);

// HTML pieces of the report.
std::string HtmlEscape(std::string_view s);
std::string HtmlLeadingBlanks(std::string_view s);
std::string HtmlHeading(std::string_view s, int level);
std::string HtmlTable(const TextGrid& grid);  // lines ended by "\r\n"

inline constexpr const char* kReportFileName = "report.htm";
inline constexpr const char* kReportPictureName = "report.png";
// The whole report; the picture is referred to by `pictureName`.
std::string AnalyserReportHtml(const AnalyserModel& model, std::string_view pictureName);
// Writes the picture (through `savePicture`, given the path to write) and
// the report into `folder`, each to a temporary name first and renamed when
// complete, then opens the report with the system viewer. On failure the
// host shows a message naming the file, nothing half-written is left and the
// result is false.
bool WriteAnalyserReport(const AnalyserModel& model, Host& host, const std::string& folder,
                         const std::function<bool(const std::string& path)>& savePicture);

}  // namespace zelvo
