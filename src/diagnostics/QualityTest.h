#pragma once
// The reliability test: the units an installation scan finds are asked in
// turn, once a second, to identify themselves, and a harmless message goes
// to each application in use; the interface's confirmations are counted as
// they arrive. Each unit is rated from its unanswered requests; at the end
// the results go into the monitor as comment lines. The window only shows
// what this holds and drives its timer.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class Traffic;

enum class ConditionColour { White, Yellow, Red };
struct UnitRating {
  std::string Text;  // "Perfect", "Good", "Marginal", "Poor", "-" or "Condition" (heading)
  ConditionColour Colour = ConditionColour::White;
};

// The type text begins with "W": such units may miss more before they rate worse.
bool IsTolerantUnitType(std::string_view type);
bool ReportsVoltage(std::string_view type, std::string_view firmware);
// The rating for f unanswered requests after `iterations` passes.
UnitRating RateUnit(int failures, int iterations, std::string_view type);

inline constexpr std::array<const char*, 5> kUnitColumns = {"Unit Address", "Unit Type", "Firmware Ver", "Condition",
                                                            "Unit Voltage"};
inline constexpr std::array<const char*, 2> kSalColumns = {"Application", "Message Count"};

class QualityTest {
 public:
  explicit QualityTest(Traffic& traffic);

  // The window is shown / hidden: the receive path counts confirmations
  // and every command gets an acknowledgement character while shown.
  void Show();
  void Hide();

  void ResetTest();
  // "Start": the scans, then the test runs (the caller starts its timer).
  // `progress` gets the progress bar's position while the scans run.
  void Start(const std::function<void(int position)>& progress = {});
  void InitialiseSALTest(const std::function<void(int position)>& progress = {});
  void InitialiseCALTest();
  // One timer tick. False when the link has gone: the caller stops.
  bool Tick();
  // "Stop": conditions written, results printed once.
  void Stop();
  void PrintReliabilityResults();

  UnitRating UnitCondition(int row) const;  // row 1.. of the unit grid
  // Where the progress bar stands while ratings cannot be given yet (-1 hidden).
  int ProgressPosition() const;

  bool Running() const;
  // Grid texts: row 0 holds the headings.
  const std::vector<std::vector<std::string>>& UnitRows() const { return unitRows_; }
  const std::vector<std::vector<std::string>>& SalRows() const { return salRows_; }
  // Count labels in the order of kCountLabels, voltage labels in order.
  std::vector<std::string> CountLabels() const;
  const std::array<std::string, 4>& VoltageLabels() const { return voltageLabels_; }
  // Whether each voltage label is drawn in red: min, max, average, range.
  const std::array<bool, 4>& VoltageRed() const { return voltageRed_; }

  int IterationCount = 0;
  int CALLoopCount = 0;
  int SALLoopCount = 0;
  int Retries = 0;
  int CALAttemptedTransmissions = 0;
  std::array<int, 256> ReplyCount{}, NoReplyCount{}, SALSendCount{};

 private:
  int RowAddress(int row) const;
  void Comment(const std::string& text);

  Traffic& t_;
  std::vector<std::vector<std::string>> unitRows_, salRows_;
  std::array<std::string, 4> voltageLabels_;
  std::array<bool, 4> voltageRed_{};
};

inline constexpr std::array<const char*, 6> kCountLabels = {
    "Messages sent",         "PCI acknowledgements", "No unit acknowledgements",
    "Corrupt transmissions", "Loss of clock sync",   "No unit reply"};
inline constexpr std::array<const char*, 4> kVoltageLabels = {"Min Network Voltage", "Max Network Voltage",
                                                              "Average Network Voltage", "Network Voltage Range"};

}  // namespace zelvo
