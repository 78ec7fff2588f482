#pragma once
// The MMI scans. One broadcast status request asks every unit what it knows:
// which unit addresses are present (installation), which groups of an
// application are on or off (application), or each group's level (level,
// asked in eight blocks of 32 groups). The receive path captures the replies
// into the session's MMI results while the scan waits with the queue running.
//
// These functions only talk to the bus and return what came back; the
// results window and the command-line tool show it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/MmiState.h"

namespace zelvo {

class Traffic;

// How long a scan waits for one block of replies.
inline constexpr int kMmiBlockTimeoutMs = 5000;
inline constexpr int kLevelMmiBlocks = 8;
inline constexpr int kLevelMmiBlockSize = 32;

struct MmiScanResult {
  // False when nothing was sent: another scan was waiting, or the remote
  // network path is invalid (reported by the path check).
  bool Started = false;
  int Kind = kMmiNone;
  int Application = -1;  // the application scanned; -1 for installation
  // As MMIResults: a 2-bit state per address, or a level (-2 none, -1 bad code).
  std::array<int, 256> Results{};
  int LastIndex = 0;
  // Blocks whose wait ran to the limit (0..7 for a level scan, 0 otherwise).
  std::vector<int> TimedOutBlocks;
  std::int64_t ElapsedMs = 0;
  bool LinkLost = false;  // the link closed during the scan; the wait ended there
};

// Sends CommandString (built from SALHeader(255)) and waits until the reply
// for the last address has been captured or five seconds have passed.
MmiScanResult InitiateMMI(Traffic& t, std::string_view CommandString, int MMIType);
MmiScanResult RunInstallationMMI(Traffic& t);
// `app` 0..255. The scanned application becomes the results' FParameter.
MmiScanResult RunApplicationMMI(Traffic& t, int app);
MmiScanResult RunLevelMMI(Traffic& t, int app);

// The scan request texts (without checksum or acknowledgement character).
std::string InstallationMmiRequest(std::string_view salHeader255);
std::string ApplicationMmiRequest(std::string_view salHeader255, int app);
std::string LevelMmiRequest(std::string_view salHeader255, int app, int block);

// What the scan buttons do before a scan: the network path check, then
// default mode. False when the path is invalid (already reported).
bool PrepareMmiScan(Traffic& t);
// The "Application MMI" / "Level MMI" input box ("Application Number :"),
// prefilled with `prefill`. nullopt on cancel, or after the range message
// for an entry that is not a number from 0 to 255.
std::optional<int> AskApplicationNumber(Traffic& t, std::string_view title, std::string_view prefill);
// An input box with the prompt "Unit Number :" (empty); as above.
std::optional<int> AskUnitNumber(Traffic& t, std::string_view title);

// Holds the session's MMI "Busy" flag for one scan or view. `Acquired()` is
// false when another one holds it: the caller then does nothing.
class MmiBusyGuard {
 public:
  explicit MmiBusyGuard(MmiScanState& mmi) : mmi_(mmi), acquired_(!mmi.Busy) { mmi_.Busy = true; }
  ~MmiBusyGuard() {
    if (acquired_) mmi_.Busy = false;
  }
  MmiBusyGuard(const MmiBusyGuard&) = delete;
  MmiBusyGuard& operator=(const MmiBusyGuard&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  MmiScanState& mmi_;
  bool acquired_;
};

namespace detail {
// InitiateMMI without the busy check, for flows that hold the guard already.
MmiScanResult InitiateMmiHeld(Traffic& t, std::string_view CommandString, int MMIType);
}  // namespace detail

}  // namespace zelvo
