#pragma once
// Staying connected. With "Reconnect automatically" on, a link that drops
// (socket error, peer closed, serial adapter removed or reset) is retried on
// a growing wait, and the connect sequence runs again once it is back. The
// traffic missed meanwhile is gone for good, so both ends of every gap are
// written as comment lines into the panes and the command log, with their
// times and the length of the gap. A live status line tells a silent bus
// (connected, nothing received for a while) from a dead link (retrying).
//
// Everything here runs on the Host's clocks; the window only calls Tick
// from a timer and shows the texts.

#include <cstdint>
#include <string>

namespace zelvo {

class Connector;
class Host;
class Traffic;

// The waits between tries: 1 s, 2 s, 4 s ... doubling up to 30 s.
inline constexpr int kFirstRetryMs = 1000;
inline constexpr int kLongestRetryMs = 30000;

// The wait before try `attempt` (0 for the first try after the drop).
int RetryDelayMs(int attempt);

// "12 s", "3 min 05 s", "1 h 02 min 05 s" (whole seconds, rounded down).
std::string GapLengthText(std::int64_t ms);

// The retry schedule and the gap bookkeeping.
class ReconnectPolicy {
 public:
  // The link dropped now: retries start. Returns the comment line that marks
  // the start of the gap.
  std::string Lost(Host& host);
  // A try failed now: the next one waits the next step of the schedule.
  void Failed(Host& host);
  // The link is back and answered: the gap ends. Returns its closing line.
  std::string Restored(Host& host);
  // The user took over (the Connect button): no more tries. Returns the
  // line that closes the gap without a return.
  std::string Cancel(Host& host);

  bool Retrying() const { return retrying_; }
  // Tries made since the drop.
  int Tries() const { return tries_; }
  // Whether the next try is due at `tickMs`.
  bool Due(std::int64_t tickMs) const { return retrying_ && tickMs >= nextTryTick_; }
  std::int64_t MsUntilNextTry(std::int64_t tickMs) const;
  // Gaps closed since the start (returned or cancelled).
  int Gaps() const { return gaps_; }
  // The last drop: its tick (-1 before the first) and its time as the gap's
  // first line gives it.
  std::int64_t LostTick() const { return lostTick_; }
  const std::string& LostAt() const { return lostAt_; }

 private:
  std::string EndGap(Host& host, const char* how);

  bool retrying_ = false;
  int tries_ = 0;
  int gaps_ = 0;
  std::int64_t lostTick_ = -1;
  std::string lostAt_;
  std::int64_t nextTryTick_ = 0;
};

enum class RetryOutcome {
  Connected,  // open, answered, set to default mode, enabled
  NoLink,     // the link would not open
  NoAnswer,   // open, but the interface did not answer the probe
  Cut,        // the link dropped again during the sequence
};

// One try: opens the link and runs the connect sequence (probe, default
// mode, PCI data) without its message boxes. On anything but Connected the
// link is left closed and the connected mark off.
RetryOutcome ReconnectAttempt(Traffic& t, Connector& c);

// The drop with the option on: the link is closed as the error rule does,
// without its box, the bus functions are disabled, the gap's first line is
// shown and logged and the tries start.
void ReconnectLinkLost(ReconnectPolicy& policy, Traffic& t, Connector& c);

// Runs from the window's timer: makes the try that is due, if any. No try is
// made while a request or scan waits for the interface (that wait ends with
// its own failure first) or while `busy` (a connect already running). When
// the link is back the gap's closing line is shown and logged; returns true.
bool ReconnectTick(ReconnectPolicy& policy, Traffic& t, Connector& c, bool busy);

// What the status line shows.
struct LinkStatus {
  bool TcpIp = false;
  std::string Address;     // "127.0.0.1:14000" or the serial port
  bool Connected = false;  // open and answered
  bool Retrying = false;   // dropped, tries running
  bool Trying = false;     // a try is under way now
  std::int64_t MsToNextTry = 0;
  int Tries = 0;
  int PCIVersion = 0;                 // 0 unknown
  std::int64_t MsSinceReceived = -1;  // -1: nothing received on this link yet
};
// "TCP/IP 127.0.0.1:14000 | connected | PCI 4.00 | last received 3 s ago".
std::string LinkStatusText(const LinkStatus& s);

}  // namespace zelvo
