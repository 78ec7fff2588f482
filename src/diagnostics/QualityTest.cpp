/*
 * Runs the reliability test against the live bus. Start scans applications 48 to 95 and then the
 * installation, filling two grids whose row 0 holds the headings. Each Tick then sends one
 * identify request to the next unit row and one message to the next application row. The per-row
 * reply and no-reply counts, the pass count and the session's Quality counters, which the receive
 * path fills, feed the ratings, the count labels and the printed results. Running is the session's
 * VoltagesRetrieved flag: InitialiseCALTest sets it when a unit was found, and Stop clears it
 * after printing, so the results print once per run.
 */
#include "diagnostics/QualityTest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "diagnostics/CalEngine.h"
#include "diagnostics/MmiScan.h"
#include "diagnostics/PciModel.h"
#include "link/Codec.h"
#include "link/MonitorPort.h"
#include "link/Traffic.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// Strips the '#' that InitialiseCALTest appends to an address whose scan state is 3, so the text
// parses as a number and prints without the marker.
std::string WithoutHash(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '#'), s.end());
  return s;
}

std::string Fixed1(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The number before the first "V" of a voltage text; 0 when it is none.
double VoltageValue(std::string_view text) {
  // Only the text before the first 'V' counts, and it must parse completely: "24.5V" gives 24.5,
  // while "-" or "24.5 volts" (no 'V', so the whole text, which does not parse to its end) gives
  // 0.
  const std::string number(Trim(text.substr(0, text.find('V'))));
  if (number.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  return (end && *end == '\0') ? v : 0;
}

}  // namespace

// Tests the raw first character, so a type text with leading blanks is not tolerant.
bool IsTolerantUnitType(std::string_view type) { return !type.empty() && type[0] == 'W'; }

bool ReportsVoltage(std::string_view type, std::string_view firmware) {
  const std::string t = Trim(type);
  // PHOTOC and THERMC are compared after trimming; those types, tolerant types and firmware
  // exactly "1.00" report no voltage, so their Unit Voltage column shows "-".
  return !(t == "PHOTOC" || t == "THERMC" || IsTolerantUnitType(type) || firmware == "1.00");
}

UnitRating RateUnit(int failures, int iterations, std::string_view type) {
  // Nine or fewer passes give no rating yet.
  if (iterations <= 9) return {"-", ConditionColour::White};
  if (failures == 0) return {"Perfect", ConditionColour::White};
  // The failure percentage is taken over at least 100 passes, so early misses weigh less: 3 misses
  // after 50 passes give 300 / 100 = 3, which is Marginal for an ordinary type (over 1, up to 5)
  // but Good for a tolerant one (up to 5).
  const int p = failures * 100 / std::max(iterations, 100);
  const bool tolerant = IsTolerantUnitType(type);
  if (p <= (tolerant ? 5 : 1)) return {"Good", ConditionColour::White};
  if (p <= (tolerant ? 10 : 5)) return {"Marginal", ConditionColour::Yellow};
  return {"Poor", ConditionColour::Red};
}

QualityTest::QualityTest(Traffic& traffic) : t_(traffic) { ResetTest(); }

void QualityTest::Show() {
  t_.GetSession().Traffic.Flags.QualityTestShown = true;
  ResetTest();
}

void QualityTest::Hide() { t_.GetSession().Traffic.Flags.QualityTestShown = false; }

bool QualityTest::Running() const { return t_.GetSession().Quality.VoltagesRetrieved; }

void QualityTest::ResetTest() {
  // Both grids go back to their headings plus one empty row; an empty address in the SAL grid's
  // row 1 later tells Tick there is nothing to send.
  unitRows_ = {{kUnitColumns.begin(), kUnitColumns.end()}, std::vector<std::string>(kUnitColumns.size())};
  salRows_ = {{kSalColumns.begin(), kSalColumns.end()}, std::vector<std::string>(kSalColumns.size())};
  // Replaces the session's counters, VoltagesRetrieved among them, with their defaults.
  t_.GetSession().Quality = QualityTestCounters{};
  IterationCount = CALLoopCount = SALLoopCount = Retries = CALAttemptedTransmissions = 0;
  ReplyCount.fill(0);
  NoReplyCount.fill(0);
  SALSendCount.fill(0);
  for (std::size_t i = 0; i < 4; ++i) {
    voltageLabels_[i] = std::string(kVoltageLabels[i]) + ": -";
    voltageRed_[i] = false;
  }
}

std::vector<std::string> QualityTest::CountLabels() const {
  const auto& q = t_.GetSession().Quality;
  // Same order as kCountLabels; the first and last are this object's own counts, the others come
  // from the session's Quality counters.
  const int counts[6] = {CALAttemptedTransmissions, q.PCIAcknowledgements,          q.NoAckTransmissions,
                         q.CorruptTransmissions,    q.FailedClockSyncTransmissions, Retries};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < 6; ++i) out.push_back(std::string(kCountLabels[i]) + ": " + std::to_string(counts[i]));
  return out;
}

void QualityTest::Start(const std::function<void(int)>& progress) {
  ResetTest();
  // The application scan reports progress positions 5 to 45; the unit scan then sets
  // VoltagesRetrieved, after which ProgressPosition continues from 55.
  InitialiseSALTest(progress);
  InitialiseCALTest();
}

void QualityTest::InitialiseSALTest(const std::function<void(int)>& progress) {
  const bool hex = t_.GetSession().User.HexNumbers;
  std::vector<std::vector<std::string>> rows;
  for (int a = 48; a <= 95; ++a) {
    if (!t_.CommsIsOpen()) break;
    // Reports at 50, 60, 70, 80 and 90, giving positions 5, 15, 25, 35 and 45.
    if (a % 10 == 0 && progress) progress(a - 45);
    const MmiScanResult r = RunApplicationMMI(t_, a);
    // An application counts as in use when any address reported a state of 1 or more; a scan that
    // could not start adds nothing.
    if (r.Started && std::any_of(r.Results.begin(), r.Results.end(), [](int v) { return v >= 1; }))
      rows.push_back({NumberString(a, hex), ""});
  }
  // When no application is in use, the empty row 1 stays in place.
  if (!rows.empty()) {
    salRows_.resize(1);
    salRows_.insert(salRows_.end(), rows.begin(), rows.end());
  }
}

void QualityTest::InitialiseCALTest() {
  Session& s = t_.GetSession();
  const bool hex = s.User.HexNumbers;
  const MmiScanResult mmi = RunInstallationMMI(t_);
  // mn starts at 100 and mx at 0 so that the first voltage read replaces both.
  double mn = 100.0, mx = 0.0, sum = 0.0;
  int n = 0;
  std::vector<std::vector<std::string>> rows;
  if (mmi.Started)
    for (int u = 0; u < 256 && t_.CommsIsOpen(); ++u) {
      const int state = mmi.Results[static_cast<std::size_t>(u)];
      // Addresses with state 0 are skipped; state 3 gets the '#' that the printed results report
      // as a duplicate.
      if (state <= 0) continue;
      std::vector<std::string> row(kUnitColumns.size());
      row[0] = NumberString(u, hex) + (state == 3 ? "#" : "");
      row[1] = GetUnitType(t_, u);
      row[2] = GetUnitFirmware(t_, u);
      // Condition stays "0" until Stop writes the rating.
      row[3] = "0";
      if (ReportsVoltage(row[1], row[2])) {
        row[4] = GetUnitVoltage(t_, u);
        const double v = VoltageValue(row[4]);
        sum += v;
        ++n;
        mx = std::max(mx, v);
        mn = std::min(mn, v);
      } else {
        row[4] = "-";
      }
      rows.push_back(std::move(row));
    }
  // The placeholder row is dropped even when no unit was found, which leaves only the headings and
  // zero unit rows for Tick.
  unitRows_.resize(1);
  unitRows_.insert(unitRows_.end(), rows.begin(), rows.end());
  const double average = n > 0 ? sum / n : 0;
  voltageLabels_ = {"Min Unit Voltage: " + Fixed1(mn), "Max Unit Voltage: " + Fixed1(mx),
                    "Network Voltage Average: " + Fixed1(average), "Network Voltage Range: " + Fixed1(mx - mn)};
  auto outside = [](double v) { return v < 20 || v > 40; };
  // Min, max and average turn red outside 20 to 40, and the range turns red above 10; for example,
  // mn 18.2 and mx 30.0 turn min and range (11.8) red.
  voltageRed_ = {outside(mn), outside(mx), outside(average), mx - mn > 10};
  // With no unit found there is nothing to ask: the test does not run.
  s.Quality.VoltagesRetrieved = !rows.empty();
}

// Reads the address column as the grid shows it: a hex pair when HexNumbers is on, otherwise a
// decimal clamped at 0.
int QualityTest::RowAddress(int row) const {
  const std::string text = WithoutHash(unitRows_[static_cast<std::size_t>(row)][0]);
  if (t_.GetSession().User.HexNumbers) return HexPairToByte(text);
  return std::max(StringToNumber(text, false), 0);
}

// Each tick advances one unit row and one application row in round-robin order; both sends count
// in CALAttemptedTransmissions, so "Messages sent" covers both loops.
bool QualityTest::Tick() {
  Session& s = t_.GetSession();
  if (!t_.CommsIsOpen()) return false;
  const int units = static_cast<int>(unitRows_.size()) - 1;
  if (s.Quality.VoltagesRetrieved && units > 0) {
    const int row = CALLoopCount + 1;
    const int u = RowAddress(row);
    ++CALAttemptedTransmissions;
    // "2101" asks the unit at u to identify itself; a reply that yields an empty type is counted
    // as no reply.
    const std::string reply = QTestSendCALGetResponse(t_, CALHeaderForUnit(s.User.Remote, t_.GetHost(), u) + "2101");
    // The wait above ran the queue: "Stop" or a closed link may have reset the table.
    if (row >= static_cast<int>(unitRows_.size())) return t_.CommsIsOpen();
    // The type is 16 hex characters from reply position 5, turned into text and trimmed.
    std::string type = Trim(HexToASCII(Mid(reply, 5, 16)));
    // Garbage in a reply shows as "?", never as control characters.
    for (char& c : type)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    auto& r = unitRows_[static_cast<std::size_t>(row)];
    if (!type.empty()) {
      r[1] = type;
      ++ReplyCount[static_cast<std::size_t>(row)];
    } else {
      ++NoReplyCount[static_cast<std::size_t>(row)];
      Comment("No Response, unit type: " + r[1] + " unit address: " + r[0]);
      ++Retries;
    }
    // With 4 units, for example, rows 1 to 4 are asked in turn, and the fourth request raises
    // IterationCount by one pass.
    if (++CALLoopCount >= units) {
      CALLoopCount = 0;
      ++IterationCount;
    }
  }
  const int apps = static_cast<int>(salRows_.size()) - 1;
  // An empty address in row 1 means the application scan found nothing to send to.
  if (apps > 0 && !salRows_[1][0].empty() && t_.CommsIsOpen()) {
    const int row = SALLoopCount + 1;
    const std::string text = salRows_[static_cast<std::size_t>(row)][0];
    const int a = s.User.HexNumbers ? HexPairToByte(text) : std::max(StringToNumber(text, false), 0);
    t_.SendZelvoCommand(SALHeader(s.User.Remote, t_.GetHost(), a) + "00");
    ++CALAttemptedTransmissions;
    ++SALSendCount[static_cast<std::size_t>(row)];
    salRows_[static_cast<std::size_t>(row)][1] = std::to_string(SALSendCount[static_cast<std::size_t>(row)]);
    if (++SALLoopCount >= apps) SALLoopCount = 0;
  }
  return t_.CommsIsOpen();
}

UnitRating QualityTest::UnitCondition(int row) const {
  if (row == 0) return {"Condition", ConditionColour::White};
  const std::string type = row < static_cast<int>(unitRows_.size()) ? unitRows_[static_cast<std::size_t>(row)][1] : "";
  // row & 0xFF keeps the index inside the 256-entry counts; a row past the grid is rated with an
  // empty type.
  return RateUnit(NoReplyCount[static_cast<std::size_t>(row & 0xFF)], IterationCount, type);
}

int QualityTest::ProgressPosition() const {
  // Stopped, the bar stays hidden: the pass count it would show is kept for
  // the results, not for a test still gathering.
  if (!Running() || IterationCount > 9 || IterationCount == 0) return -1;
  // Shown for passes 1 to 9, where 3 passes give 65, following the scan's 5 to 45; from pass 10
  // onwards the ratings replace the bar.
  return 50 + 5 * IterationCount;
}

void QualityTest::Stop() {
  // Rows without an address text get no condition.
  for (std::size_t r = 1; r < unitRows_.size(); ++r)
    if (!unitRows_[r][0].empty()) unitRows_[r][3] = UnitCondition(static_cast<int>(r)).Text;
  if (t_.GetSession().Quality.VoltagesRetrieved) PrintReliabilityResults();
  // Clearing the flag after printing makes a second Stop print nothing.
  t_.GetSession().Quality.VoltagesRetrieved = false;
}

void QualityTest::Comment(const std::string& text) { t_.Monitor().DisplaySerialString(kStringComment, "## : " + text); }

void QualityTest::PrintReliabilityResults() {
  auto& monitor = t_.Monitor();
  Comment("Network Reliability Test results");
  for (std::size_t r = 1; r < unitRows_.size(); ++r)
    if (unitRows_[r][0].find('#') != std::string::npos)
      monitor.DisplaySerialString(kStringComment, "## Duplicate unit detected at: " + WithoutHash(unitRows_[r][0]));
  auto table = [&](const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 1; r < rows.size(); ++r) {
      std::string line = "## :       ";
      for (std::size_t c = 0; c < rows[r].size(); ++c) line += rows[0][c] + ": " + rows[r][c] + "   ";
      // The "##" prefix is cut off before WithoutHash removes the address's duplicate marker, then
      // put back, so only the marker is lost.
      monitor.DisplaySerialString(kStringComment, WithoutHash(line.substr(2)).insert(0, "##"));
    }
  };
  table(unitRows_);
  table(salRows_);
  const auto& q = t_.GetSession().Quality;
  const int counts[6] = {CALAttemptedTransmissions, q.PCIAcknowledgements,          q.NoAckTransmissions,
                         q.CorruptTransmissions,    q.FailedClockSyncTransmissions, Retries};
  for (std::size_t i = 0; i < 6; ++i) Comment(std::string(kCountLabels[i]) + " : " + std::to_string(counts[i]));
  for (const auto& l : voltageLabels_) Comment(l);
}

}  // namespace zelvo
