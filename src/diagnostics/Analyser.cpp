/*
 * Turns the per-second counts gathered in the shared AnalyserStats into totals, rates, peaks and a
 * 60-slot history. The window calls Refresh once a second; it folds that second's counts into the
 * totals and calls MoveTimeSlots once SlotLength seconds have gathered, then Show rebuilds the
 * labels and the four tables. LinkLost and LinkBack keep a list of gaps; NoLinkMs takes their time
 * out of the rates, and the slots they touch are marked. FollowAnalyserLink runs before each
 * refresh and decides whether counting goes on, waits, or the window closes. The rate log and the
 * HTML report are written from the same model.
 */
#include "diagnostics/Analyser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "decode/Decode.h"
#include "diagnostics/CalEngine.h"
#include "diagnostics/Identify.h"
#include "diagnostics/PciModel.h"
#include "link/Codec.h"
#include "link/Reconnect.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// snprintf truncates rather than overflowing the buffer; for example, 12.345 gives "12.3".
std::string OneDecimal(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Rows are written from the first data row down; a table grows when it
// needs to and never shrinks, except by a reset.
void PutRows(TextGrid& grid, std::vector<std::vector<std::string>> rows, std::size_t columns) {
  // The heading takes row 0, so 3 data rows need a grid of 4.
  const std::size_t needed = rows.size() + 1;
  // Only a grid that is too small grows; new rows are `columns` empty cells wide.
  if (grid.Rows.size() < needed) grid.Rows.resize(needed, std::vector<std::string>(columns));
  for (std::size_t i = 0; i < rows.size(); ++i) grid.Rows[i + 1] = std::move(rows[i]);
}

// The headings, then one empty row of the same width, so a table shows a blank line before
// anything is counted.
TextGrid EmptyGrid(std::vector<std::string> headings) {
  TextGrid g;
  const std::size_t n = headings.size();
  g.Rows.push_back(std::move(headings));
  g.Rows.emplace_back(n);
  return g;
}

bool WriteAll(std::FILE* f, std::string_view text) {
  // Empty text succeeds without calling fwrite; otherwise every byte must be written.
  return text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

}  // namespace

std::string AnalyserLogFileName(const DateTime& t) {
  char buf[64];
  // The modulo keeps each field within its printed width.
  std::snprintf(buf, sizeof buf, "%04d_%02d_%02d_%02d%02d%02d_analyser.txt", t.Year % 10000, t.Month % 100, t.Day % 100,
                t.Hour % 100, t.Minute % 100, t.Second % 100);
  return buf;
}

std::vector<std::string> RateLogHeading() {
  return {"Zelvo Analyser Log File",
          "* = error message",
          ". = successful message",
          "Graph shows peak rates (messages per second)",
          "",
          "         0         10        20        30        40",
          "         |         |         |         |         |"};
}

std::string RateLogLine(const DateTime& t, int errorsSlotPeak, int messagesSlotPeak) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d |", t.Hour % 100, t.Minute % 100, t.Second % 100);
  std::string line = buf;
  // A negative error peak draws no stars. The dots then make the whole bar as long as the message
  // peak; errors 2 and messages 5 give "**...". When errors exceed messages, only stars are drawn.
  line.append(static_cast<std::size_t>(std::max(errorsSlotPeak, 0)), '*');
  const int dots = messagesSlotPeak - errorsSlotPeak;
  if (dots > 0) line.append(static_cast<std::size_t>(dots), '.');
  return line;
}

std::string ApplicationLabel(int app, bool hexNumbers) {
  const std::string name = ApplicationName(app, hexNumbers);
  if (name.empty()) return "App " + NumberString(app, hexNumbers);
  const std::string number = " (" + NumberString(app, hexNumbers) + ")";
  // The lighting applications other than 56 are named with their number
  // already ("Lighting (57)"): the number is not added a second time.
  if (name.size() >= number.size() && name.compare(name.size() - number.size(), number.size(), number) == 0)
    return name;
  return name + number;
}

// The model keeps references only, so stats, host, the hex flag and the names must outlive it. A
// change of the hex flag shows at the next Show.
AnalyserModel::AnalyserModel(AnalyserStats& stats, Host& host, const bool& hexNumbers,
                             const std::array<std::string, 256>& unitTypeNames)
    : stats_(stats), host_(host), hex_(hexNumbers), unitTypeNames_(unitTypeNames) {
  // EmptyGrid gives rows 0 and 1; row 1 becomes Errors and row 2 Messages, the indices Show
  // writes.
  summary_ = EmptyGrid({"", "Count", "Average Rate", "Peak Rate"});
  summary_.Rows[1] = {"Errors", "", "", ""};
  summary_.Rows.push_back({"Messages", "", "", ""});
  // Reset keeps whatever SlotLength the stats held; SetUpdateRate then sets the default.
  Reset();
  SetUpdateRate(kDefaultUpdateRateIndex);
}

AnalyserModel::~AnalyserModel() = default;

void AnalyserModel::Reset() {
  // The slot length and the link state are saved before the wipe below, since AnalyserStats{}
  // clears them.
  const int slotLength = stats_.SlotLength;
  const bool down = withoutLink_;
  stats_ = AnalyserStats{};
  stats_.SlotLength = slotLength;
  stats_.StartTime = host_.Now();
  stats_.StartTickMs = host_.TickMs();
  gaps_.clear();
  gapCount_ = 0;
  closedGapsMs_ = 0;
  // The flags are cleared first because LinkLost returns early while withoutLink_ is set; this
  // lets it open a fresh gap at the new start.
  withoutLink_ = downSinceRefresh_ = false;
  // A reset during a gap starts counting with a gap.
  if (down) LinkLost(stats_.StartTickMs, host_.LongTime(stats_.StartTime));
  types_ = EmptyGrid({"Message Type", "Message Count", "Average Rate"});
  mmis_ = EmptyGrid({"Application", "MMI Count", "Average Period", "Source Unit"});
  sources_ = EmptyGrid({"Source Unit", "Unit Type", "Message Count", "Average Rate"});
  // Only shown: counting a second here would put an empty second into the
  // first slot and pull its average down.
  Show();
}

void AnalyserModel::SetUpdateRate(int index) {
  // An index out of range leaves the slot length unchanged.
  if (index < 0 || index >= static_cast<int>(kUpdateRateSeconds.size())) return;
  stats_.SlotLength = kUpdateRateSeconds[static_cast<std::size_t>(index)];
}

bool AnalyserModel::Refresh() {
  auto& s = stats_;
  // A second with a moment without a link: what it counted is real, but
  // its rate is not the bus's.
  const bool down = withoutLink_ || downSinceRefresh_;
  downSinceRefresh_ = false;
  if (down) {
    s.NoLinkInSlot = true;
    ++s.NoLinkSecondsInSlot;
    s.NoLinkMessagesInSlot += s.MessagesInSlot;
    s.NoLinkErrorsInSlot += s.ErrorsInSlot;
  }
  // Each second's counts go into the totals and the slot sums. A peak is the largest single-second
  // count, so Peak Rate is per second.
  s.MessagesTotal += s.MessagesInSlot;
  s.MessagesSlotSum += s.MessagesInSlot;
  s.MessagesPeak = std::max(s.MessagesPeak, s.MessagesInSlot);
  s.MessagesSlotPeak = std::max(s.MessagesSlotPeak, s.MessagesInSlot);
  // The per-second counters restart at 0 and fill again before the next call.
  s.MessagesInSlot = 0;
  s.ErrorsTotal += s.ErrorsInSlot;
  s.ErrorsSlotSum += s.ErrorsInSlot;
  s.ErrorsPeak = std::max(s.ErrorsPeak, s.ErrorsInSlot);
  s.ErrorsSlotPeak = std::max(s.ErrorsSlotPeak, s.ErrorsInSlot);
  s.ErrorsInSlot = 0;

  bool closed = false;
  // A slot also closes when the user shortened the slot length past the
  // seconds it already holds.
  if (++s.SecondsInSlot >= s.SlotLength) {
    MoveTimeSlots();
    closed = true;
  }
  Show();
  return closed;
}

void AnalyserModel::Show() {
  auto& s = stats_;
  // Clamped to 0 in case the tick reads earlier than the start.
  const std::int64_t elapsedMs = std::max<std::int64_t>(host_.TickMs() - s.StartTickMs, 0);
  // Rates are over the time with a link: a gap is not a time of no traffic.
  double elapsed = static_cast<double>(std::max<std::int64_t>(elapsedMs - NoLinkMs(), 0)) / 1000.0;
  // This avoids dividing by zero right after a reset; the rates then equal the raw counts.
  if (elapsed == 0) elapsed = 1;

  timeLabel_ = "Start Time = " + host_.ShortDate(s.StartTime) + " " + host_.LongTime(s.StartTime);
  // The elapsed label uses the full time, gaps included, unlike the rates. For example, 90061 s
  // gives "25:01:01".
  const std::int64_t secs = elapsedMs / 1000;
  char buf[48];
  // Hours go on counting past a day rather than wrapping to 0.
  std::snprintf(buf, sizeof buf, "%lld:%02d:%02d", static_cast<long long>(secs / 3600),
                static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
  elapsedLabel_ = std::string("Elapsed Time = ") + buf;

  summary_.Rows[1] = {"Errors", std::to_string(s.ErrorsTotal), OneDecimal(s.ErrorsTotal / elapsed) + " per second",
                      std::to_string(s.ErrorsPeak) + " per second"};
  summary_.Rows[2] = {"Messages", std::to_string(s.MessagesTotal),
                      OneDecimal(s.MessagesTotal / elapsed) + " per second",
                      std::to_string(s.MessagesPeak) + " per second"};

  // For example, 30 messages over 120 s of link time give "15.0 per minute".
  auto perMinute = [&](int count) { return OneDecimal(count / elapsed * 60) + " per minute"; };
  std::vector<std::vector<std::string>> rows;
  // The CAL row comes first, then the applications in ascending number, each only when counted.
  if (s.CalCount > 0) rows.push_back({"CAL", std::to_string(s.CalCount), perMinute(s.CalCount)});
  for (int a = 0; a < 256; ++a)
    if (const int n = s.ApplicationCount[static_cast<std::size_t>(a)]; n > 0)
      rows.push_back({ApplicationLabel(a, hex_), std::to_string(n), perMinute(n)});
  PutRows(types_, std::move(rows), 3);

  rows.clear();
  for (int u = 0; u < 256; ++u)
    if (const int n = s.SourceCount[static_cast<std::size_t>(u)]; n > 0)
      rows.push_back(
          {NumberString(u, hex_), unitTypeNames_[static_cast<std::size_t>(u)], std::to_string(n), perMinute(n)});
  PutRows(sources_, std::move(rows), 4);

  rows.clear();
  // The average period is the time divided by the count; 4 MMIs in 100 s give "25.0 seconds".
  for (int a = 0; a < 256; ++a)
    if (const int n = s.MMICount[static_cast<std::size_t>(a)]; n > 0)
      rows.push_back({ApplicationLabel(a, hex_), std::to_string(n), OneDecimal(elapsed / n) + " seconds",
                      NumberString(s.MMISource[static_cast<std::size_t>(a)], hex_)});
  PutRows(mmis_, std::move(rows), 4);
}

void AnalyserModel::MoveTimeSlots() {
  auto& s = stats_;
  // The line is written before the slot's peaks are cleared below.
  if (rateLogOn_) {
    std::string line = RateLogLine(host_.Now(), s.ErrorsSlotPeak, s.MessagesSlotPeak);
    if (s.NoLinkInSlot) line += kRateLogNoLink;
    WriteLogItem(line);
  }
  // Rotating left by one drops the oldest slot at index 0 and frees index 59 for this one.
  auto shift = [](auto& a) { std::rotate(a.begin(), a.begin() + 1, a.end()); };
  shift(s.AvgMessagesHistory);
  shift(s.AvgErrorsHistory);
  shift(s.PeakMessagesHistory);
  shift(s.PeakErrorsHistory);
  shift(s.NoLinkHistory);
  // The average is over the seconds with a link throughout; a slot without
  // any has none (0, and marked).
  const int linked = s.SecondsInSlot - s.NoLinkSecondsInSlot;
  // For example, a 5-second slot with 2 seconds down and 40 of its 100 messages in them gives
  // (100-40)/3 = 20.0. The peaks keep the down seconds.
  const double seconds = std::max(linked, 1);
  s.AvgMessagesHistory[59] = linked > 0 ? (s.MessagesSlotSum - s.NoLinkMessagesInSlot) / seconds : 0;
  s.PeakMessagesHistory[59] = s.MessagesSlotPeak;
  s.AvgErrorsHistory[59] = linked > 0 ? (s.ErrorsSlotSum - s.NoLinkErrorsInSlot) / seconds : 0;
  s.PeakErrorsHistory[59] = s.ErrorsSlotPeak;
  s.NoLinkHistory[59] = s.NoLinkInSlot;
  s.MessagesSlotSum = s.ErrorsSlotSum = 0;
  s.MessagesSlotPeak = s.ErrorsSlotPeak = 0;
  s.SecondsInSlot = 0;
  // A slot that starts during a gap had no link at its start.
  s.NoLinkInSlot = withoutLink_;
  s.NoLinkSecondsInSlot = s.NoLinkMessagesInSlot = s.NoLinkErrorsInSlot = 0;
}

AnalyserGraph AnalyserModel::Graph(bool peak) const {
  AnalyserGraph g;
  // The axis always comes from the peak history, so both views share it. Its maximum is the next
  // multiple of 10 above the largest peak: 23 gives 30, 30 gives 40 and 0 gives 10.
  const int largest = *std::max_element(stats_.PeakMessagesHistory.begin(), stats_.PeakMessagesHistory.end());
  g.AxisMaximum = (largest / 10 + 1) * 10;
  for (std::size_t i = 0; i < 60; ++i) {
    g.Messages[i] = peak ? stats_.PeakMessagesHistory[i] : stats_.AvgMessagesHistory[i];
    g.Errors[i] = peak ? stats_.PeakErrorsHistory[i] : stats_.AvgErrorsHistory[i];
  }
  g.NoLink = stats_.NoLinkHistory;
  return g;
}

void AnalyserModel::LinkLost(std::int64_t tick, std::string at) {
  // A second drop during a gap changes nothing.
  if (withoutLink_) return;
  const std::int64_t now = host_.TickMs();
  // A drop from before the last reset or the last gap's end starts the gap
  // there; one not yet known starts it now.
  if (tick > now || at.empty()) {
    tick = now;
    at = host_.LongTime(host_.Now());
  }
  if (tick < stats_.StartTickMs) {
    tick = stats_.StartTickMs;
    at = host_.LongTime(stats_.StartTime);
  }
  if (!gaps_.empty() && tick < gaps_.back().EndTick) {
    tick = gaps_.back().EndTick;
    at = gaps_.back().To;
  }
  withoutLink_ = true;
  downSinceRefresh_ = true;
  stats_.NoLinkInSlot = true;
  ++gapCount_;
  // EndTick -1 marks the gap as open, which GapTexts tests.
  gaps_.push_back({std::move(at), std::string(), tick, -1});
  while (gaps_.size() > kAnalyserGapsListed) gaps_.pop_front();
}

void AnalyserModel::LinkBack() {
  // While withoutLink_ is set, the last gap is the open one LinkLost pushed; pop_front never
  // removes it.
  if (!withoutLink_) return;
  withoutLink_ = false;
  // The current second still counts as down, since part of it was.
  downSinceRefresh_ = true;
  AnalyserGap& g = gaps_.back();
  // Clamped so a gap's length is never negative.
  g.EndTick = std::max(host_.TickMs(), g.StartTick);
  g.To = host_.LongTime(host_.Now());
  closedGapsMs_ += g.EndTick - g.StartTick;
}

std::int64_t AnalyserModel::NoLinkMs() const {
  std::int64_t ms = closedGapsMs_;
  // Closed gaps plus the open one so far.
  if (withoutLink_) ms += std::max<std::int64_t>(host_.TickMs() - gaps_.back().StartTick, 0);
  return ms;
}

std::string AnalyserModel::NoLinkText() const {
  if (gapCount_ == 0) return {};
  if (withoutLink_) return "No link since " + gaps_.back().From;
  return "No link: " + std::to_string(gapCount_) + (gapCount_ == 1 ? " gap, " : " gaps, ") + GapLengthText(NoLinkMs()) +
         " in all";
}

std::vector<std::string> AnalyserModel::GapTexts() const {
  std::vector<std::string> out;
  if (gapCount_ == 0) return out;
  // These are gaps dropped by the cap; 205 gaps with 200 listed gives "5 earlier gaps".
  const int unlisted = gapCount_ - static_cast<int>(gaps_.size());
  if (unlisted > 0) out.push_back(std::to_string(unlisted) + " earlier gaps are not listed.");
  const std::int64_t now = host_.TickMs();
  for (const auto& g : gaps_) {
    if (g.EndTick < 0)
      out.push_back("No link since " + g.From + " (" + GapLengthText(now - g.StartTick) + " so far)");
    else
      out.push_back("No link from " + g.From + " to " + g.To + " (" + GapLengthText(g.EndTick - g.StartTick) + ")");
  }
  out.push_back("Without a link " + GapLengthText(NoLinkMs()) +
                " in all; nothing could be counted then, and the average rates leave that time out.");
  return out;
}

bool AnalyserModel::SetRateLogging(bool on) {
  if (!on) {
    // Turning off releases the file handle and stops writing at once.
    rateLog_.File.reset();
    rateLogOn_ = false;
    return true;
  }
  // Turning on always starts a new file, even if one is open.
  rateLogOn_ = StartNewLogFile();
  return rateLogOn_;
}

bool AnalyserModel::StartNewLogFile() {
  // Any previous file is released and the line count restarts before the new name is made.
  rateLog_.File.reset();
  rateLog_.LineCount = 0;
  rateLog_.FileName = JoinPath(host_.DataFolder(), AnalyserLogFileName(host_.Now()));
  FileHandle f(std::fopen(rateLog_.FileName.c_str(), "wb"));
  bool ok = f != nullptr;
  if (ok)
    for (const auto& line : RateLogHeading()) ok = ok && WriteAll(f.get(), line + "\r\n");
  // The flush puts the heading on disk before the file is kept, so a write error shows here.
  if (ok) ok = std::fflush(f.get()) == 0;
  if (!ok) {
    // errno is read right after the failing call, before the message could change it. `f` goes out
    // of scope and the rate log stays closed.
    const std::string why = std::strerror(errno);
    host_.Message(MsgIcon::Error, "Cannot write the rate log " + rateLog_.FileName + ": " + why, MsgButtons::Ok);
    return false;
  }
  // The handle is kept only once the heading is fully written.
  rateLog_.File = std::move(f);
  return true;
}

void AnalyserModel::WriteLogItem(const std::string& s) {
  if (!rateLog_.IsOpen()) return;
  // Each line is flushed, so the file is current if the program stops.
  const bool ok = WriteAll(rateLog_.File.get(), s + "\r\n") && std::fflush(rateLog_.File.get()) == 0;
  if (!ok) {
    // One message, then logging stops: a full disk would otherwise raise
    // a box every slot.
    const std::string why = std::strerror(errno);
    rateLog_.File.reset();
    rateLogOn_ = false;
    host_.Message(MsgIcon::Error, "Cannot write the rate log " + rateLog_.FileName + ": " + why, MsgButtons::Ok);
    return;
  }
  // After kRateLogLineLimit data lines a new file with its own heading starts. If it cannot be
  // made, logging stops and StartNewLogFile has already shown why.
  if (++rateLog_.LineCount >= kRateLogLineLimit) rateLogOn_ = StartNewLogFile();
}

// ---- Opening and closing ----

bool StartAnalyser(Traffic& t) {
  Session& s = t.GetSession();
  if (!CheckRemoteNetworkPath(s.User.Remote, t.GetHost())) return false;
  SetDefaultMode(t);
  ScanUnitTypes(t);
  SetAllMonitorMode(t);
  ClearLists(s.Monitor.Display);
  return true;
}

void StopAnalyser(Traffic& t) {
  Session& s = t.GetSession();
  SetAnalyserMessageLog(t, false);
  SetDefaultMode(t);
  // Without a link the reset above went nowhere; the interface starts in
  // basic mode on the next connect anyway, so nothing is counted any more.
  s.Interface.AllMonitorActive = false;
  ClearLists(s.Monitor.Display);
}

AnalyserLink FollowAnalyserLink(AnalyserModel& model, Traffic& t, const std::function<AnalyserLinkView()>& view) {
  AnalyserLinkView v = view();
  // A LostTick of -1 passes an empty time, which LinkLost reads as unknown and replaces with now.
  const auto noteGap = [&] {
    if (!model.WithoutLink()) model.LinkLost(v.LostTick, v.LostTick >= 0 ? v.LostAt : std::string());
  };
  if (t.CommsIsOpen() && !v.Retrying) {
    if (!model.WithoutLink()) {
      if (t.GetSession().Interface.AllMonitorActive) return AnalyserLink::Counting;
      // Out of all-monitor mode without a gap seen: a drop and return
      // between two checks, or a mode set by hand, which stays as it is.
      const auto& gaps = model.Gaps();
      // The latest moment already handled is the last gap's start, or the reset when there was
      // none.
      const std::int64_t known = gaps.empty() ? model.Stats().StartTickMs : gaps.back().StartTick;
      // A drop at or before that moment, or none at all (-1), was already handled.
      if (v.LostTick < 0 || v.LostTick <= known) return AnalyserLink::Counting;
      noteGap();
    }
    // Back after a drop: the connect sequence reset the interface.
    SetAllMonitorMode(t);
    v = view();
    if (!t.CommsIsOpen() || v.Retrying) return AnalyserLink::NoLink;  // gone again meanwhile
    model.LinkBack();
    return AnalyserLink::Counting;
  }
  // Closed, not retrying, and reconnecting off: the link is gone for good.
  if (!v.Retrying && !v.ReconnectOn) return AnalyserLink::Close;
  // With reconnecting on, a link that just closed is a drop whose report
  // may still be on its way.
  if (!v.Retrying) v.LostTick = -1;
  noteGap();
  return AnalyserLink::NoLink;
}

std::string AnalyserMessageLogName(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d_%02d_%02d_%02d%02d%02d.hve", t.Year % 10000, t.Month % 100, t.Day % 100,
                t.Hour % 100, t.Minute % 100, t.Second % 100);
  return buf;
}

bool SetAnalyserMessageLog(Traffic& t, bool on) {
  Session& s = t.GetSession();
  Host& host = t.GetHost();
  // Any current log is always closed and the flag cleared first, so turning on twice gives a fresh
  // file and a failed open leaves logging off.
  s.Traffic.AnalyserLogToFile = false;
  SecureLogClose(s.Monitor.AnalyserLog);
  if (!on) return true;
  if (!SecureLogOpen(s.Monitor.AnalyserLog, host, JoinPath(host.DataFolder(), AnalyserMessageLogName(host.Now()))))
    return false;
  s.Traffic.AnalyserLogToFile = true;
  return true;
}

// ---- HTML --------------------------------------------------------------

std::string HtmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // The cast keeps bytes from 128 up positive. Each such byte becomes its own numeric reference,
    // so byte 0xE9 gives "&#233;" and a multi-byte character gives several.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "&quot;"; break;
      case '&': out += "&amp;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default:
        if (c >= 128)
          out += "&#" + std::to_string(c) + ";";
        else
          out += ch;
    }
  }
  return out;
}

std::string HtmlLeadingBlanks(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] == ' ') ++n;
  // Three blanks give "&nbsp;&nbsp; ".
  if (n == s.size() && n > 0) --n;  // a text of blanks keeps its last blank
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += "&nbsp;";
  out += s.substr(n);
  return out;
}

std::string HtmlHeading(std::string_view s, int level) {
  const std::string n = std::to_string(level);
  // Escaping comes first, so the &nbsp; entities added by HtmlLeadingBlanks are not escaped again.
  return "<H" + n + ">" + HtmlLeadingBlanks(HtmlEscape(s)) + "</H" + n + ">";
}

std::string HtmlTable(const TextGrid& grid) {
  std::string out = "<table border=1 cellspacing=0 cellpadding=0>\r\n";
  for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
    out += "<tr>\r\n";
    for (const auto& cell : grid.Rows[r]) {
      out += "<td width=150>\r\n";
      // Row 0 holds the headings and is bold. Every cell starts with &nbsp; and a space as
      // padding.
      if (r == 0)
        out += "<p><b>&nbsp;" + HtmlEscape(" " + cell) + "</b></p></td>\r\n";
      else
        out += "<p>&nbsp;" + HtmlEscape(" " + cell) + "</p></td>\r\n";
    }
    out += "</tr>\r\n";
  }
  out += "</table>\r\n<br>\r\n";
  return out;
}

std::string AnalyserReportHtml(const AnalyserModel& model, std::string_view pictureName) {
  auto line = [](std::string_view s) { return std::string(s) + "\r\n"; };
  std::string out;
  out += line("<html>");
  out += line("<head><title>Zelvo Traffic Report</title></head>");
  out += line("<body>");
  out += line(HtmlHeading("Zelvo Traffic Report", 1));
  out += line(HtmlHeading("Summary", 2));
  out += line("<p>" + HtmlEscape(model.TimeLabel()) + "</p>");
  out += line("<p>" + HtmlEscape(model.ElapsedTimeLabel()) + "</p>");
  out += HtmlTable(model.Summary());
  // The No Link section appears only when GapTexts returns lines, that is, after at least one gap.
  if (const auto gaps = model.GapTexts(); !gaps.empty()) {
    out += line(HtmlHeading("No Link", 2));
    for (const auto& g : gaps) out += line("<p>" + HtmlEscape(g) + "</p>");
  }
  out += line(HtmlHeading("Message Types", 2));
  out += HtmlTable(model.Types());
  out += line(HtmlHeading("MMIs", 2));
  out += HtmlTable(model.Mmis());
  out += line(HtmlHeading("Message Source", 2));
  out += HtmlTable(model.Sources());
  out += line(HtmlHeading("Traffic", 2));
  // The picture name is escaped since it sits inside an attribute.
  out += line("<p><img src=\"" + HtmlEscape(pictureName) + "\"></p>");
  out += line("</body>");
  out += line("</html>");
  return out;
}

bool WriteAnalyserReport(const AnalyserModel& model, Host& host, const std::string& folder,
                         const std::function<bool(const std::string& path)>& savePicture) {
  namespace fs = std::filesystem;
  const std::string htm = JoinPath(folder, kReportFileName);
  const std::string png = JoinPath(folder, kReportPictureName);
  // Both files are written under .part names first, so a failure leaves no half-written report or
  // picture.
  const std::string htmPart = htm + ".part";
  const std::string pngPart = png + ".part";
  // This removes both temporary files, ignoring their errors, and names the final file in the
  // message.
  auto fail = [&](const std::string& file, const std::string& why) {
    std::error_code ec;
    fs::remove(htmPart, ec);
    fs::remove(pngPart, ec);
    host.Message(MsgIcon::Error, "Cannot write the report " + file + ": " + why, MsgButtons::Ok);
    return false;
  };

  // The picture comes first; without savePicture none is written or renamed.
  if (savePicture && !savePicture(pngPart)) return fail(png, "the picture could not be saved");
  {
    FileHandle f(std::fopen(htmPart.c_str(), "wb"));
    if (!f) return fail(htm, std::strerror(errno));
    const std::string text = AnalyserReportHtml(model, kReportPictureName);
    bool ok = WriteAll(f.get(), text) && std::fflush(f.get()) == 0;
    // errno is saved before fclose can change it.
    const int err = errno;
    // release() hands the FILE to fclose so the handle does not close it again; a failing close
    // also fails the write.
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok) return fail(htm, std::strerror(err));
  }
  std::error_code ec;
  if (savePicture) {
    // The picture is renamed before the report, so report.htm appears only once its picture is in
    // place.
    fs::rename(pngPart, png, ec);
    if (ec) return fail(png, ec.message());
  }
  fs::rename(htmPart, htm, ec);
  if (ec) return fail(htm, ec.message());
  // The viewer opens only after both renames succeeded.
  host.OpenWithSystemViewer(htm);
  return true;
}

}  // namespace zelvo
