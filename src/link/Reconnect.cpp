/*
 * Keeps the reconnect schedule and writes the gap lines. ReconnectLinkLost closes the link and
 * calls ReconnectPolicy::Lost, which starts the retries. A timer then calls ReconnectTick, which,
 * once the try is due, runs ReconnectAttempt. A failed try calls Failed to push the next try
 * further out, and a successful one calls Restored to close the gap. Lost, Restored and Cancel
 * return the comment lines for each end of a gap, measured from the tick Lost stored.
 * LinkStatusText turns a LinkStatus snapshot into the one-line status.
 */
#include "link/Reconnect.h"

#include <algorithm>
#include <cstdio>

#include "diagnostics/CalEngine.h"
#include "diagnostics/PciModel.h"
#include "link/Connect.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {
constexpr int kCommentLine = 0;  // DisplaySerialString's comment type
}  // namespace

int RetryDelayMs(int attempt) {
  // Negative attempts count as the first. Attempts 0 to 4 give 1000, 2000, 4000, 8000 and 16000
  // ms. The early return below also keeps the shift from running past the width of int for large
  // attempts.
  if (attempt < 0) attempt = 0;
  if (attempt >= 5) return kLongestRetryMs;  // 32 s would pass the ceiling
  return std::min(kFirstRetryMs << attempt, kLongestRetryMs);
}

std::string GapLengthText(std::int64_t ms) {
  // Rounded down to whole seconds, with negatives taken as 0. For example, 3725000 ms is 3725 s,
  // so h is 1, m is 2, s is 5 and the text is "1 h 02 min 05 s"; 999 ms gives "0 s".
  const std::int64_t total = std::max<std::int64_t>(ms, 0) / 1000;
  const auto h = total / 3600, m = total / 60 % 60, s = total % 60;
  char text[48];
  if (h > 0)
    std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
  else if (m > 0)
    std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(m), static_cast<long long>(s));
  else
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(s));
  return text;
}

std::string ReconnectPolicy::Lost(Host& host) {
  retrying_ = true;
  tries_ = 0;
  lostTick_ = host.TickMs();
  lostAt_ = host.LongTime(host.Now());
  // The first try comes kFirstRetryMs after the drop.
  nextTryTick_ = lostTick_ + RetryDelayMs(0);
  return "## : Link lost at " + lostAt_ + ", reconnecting";
}

void ReconnectPolicy::Failed(Host& host) {
  if (!retrying_) return;
  ++tries_;
  // tries_ indexes the schedule: after the first failure the wait is 2000 ms, and after the fifth
  // and later it is 30000 ms. A call after Restored or Cancel does nothing, because retrying_ is
  // off.
  nextTryTick_ = host.TickMs() + RetryDelayMs(tries_);
}

std::string ReconnectPolicy::EndGap(Host& host, const char* how) {
  retrying_ = false;
  ++gaps_;
  // The length runs from the tick Lost stored to now, so it spans every failed try.
  return std::string("## : ") + how + " at " + host.LongTime(host.Now()) + ", no link since " + lostAt_ + " (" +
         GapLengthText(host.TickMs() - lostTick_) + ")";
}

std::string ReconnectPolicy::Restored(Host& host) { return EndGap(host, "Link back"); }

std::string ReconnectPolicy::Cancel(Host& host) { return EndGap(host, "Reconnecting stopped"); }

std::int64_t ReconnectPolicy::MsUntilNextTry(std::int64_t tickMs) const {
  // Never negative: an overdue try reports 0, and so does a policy that is not retrying.
  return retrying_ ? std::max<std::int64_t>(nextTryTick_ - tickMs, 0) : 0;
}

RetryOutcome ReconnectAttempt(Traffic& t, Connector& c) {
  Host& host = t.GetHost();
  RunFlags& run = t.GetSession().Traffic.Flags;
  // Cleared so that only a confirmation arriving after this probe counts.
  run.PciResponded = false;
  // On NoLink the connected mark and the link are left untouched.
  if (!c.CommsOpen()) return RetryOutcome::NoLink;

  c.SetConnectedMark(true);
  const auto cut = [&] { return !c.ConnectedMark() || !t.CommsIsOpen(); };
  // Every failure after the open closes the link and turns the mark off, so the next tick starts
  // from a closed link.
  const auto giveUp = [&](RetryOutcome why) {
    run.PciResponded = false;
    c.SetConnectedMark(false);
    c.CommsClose();
    c.MainFormUpdateCaption();
    c.EnableItems();
    return why;
  };

  t.SendZelvoString("~~~", "Set Basic Mode");
  const std::int64_t start = host.TickMs();
  // Unlike the connect command, this loop tests before its first pump.
  while (!run.PciResponded && !cut() && host.TickMs() - start < kProbeAnswerWaitMs) {
    host.PumpOnce();
    if (run.PciResponded || cut()) break;
    host.Sleep(100);
  }
  if (cut()) return giveUp(RetryOutcome::Cut);
  if (!run.PciResponded) return giveUp(RetryOutcome::NoAnswer);

  c.MainFormUpdateCaption();
  SetDefaultMode(t);
  if (cut()) return giveUp(RetryOutcome::Cut);
  GetPCIModel(t);
  if (cut()) return giveUp(RetryOutcome::Cut);
  // The PCI details are fetched but not shown, since a try runs without message boxes.
  RequestPciData(t);
  if (cut()) return giveUp(RetryOutcome::Cut);
  c.EnableItems();
  return RetryOutcome::Connected;
}

void ReconnectLinkLost(ReconnectPolicy& policy, Traffic& t, Connector& c) {
  // Completed before the close, so the partial text reaches its consumers ahead of the gap's first
  // line.
  t.EndCutMessage();
  t.GetSession().Traffic.Flags.PciResponded = false;
  c.SetConnectedMark(false);
  c.CommsClose();
  c.MainFormUpdateCaption();
  c.EnableItems();
  t.Monitor().DisplaySerialString(kCommentLine, policy.Lost(t.GetHost()));
}

bool ReconnectTick(ReconnectPolicy& policy, Traffic& t, Connector& c, bool busy) {
  Host& host = t.GetHost();
  // busy and the due time are tested first, so the session is only consulted when a try could
  // actually be made.
  if (busy || !policy.Due(host.TickMs())) return false;
  const Session& session = t.GetSession();
  if (session.Traffic.AwaitingReply() || session.Mmi.Busy) return false;
  if (ReconnectAttempt(t, c) != RetryOutcome::Connected) {
    policy.Failed(host);
    return false;
  }
  t.Monitor().DisplaySerialString(kCommentLine, policy.Restored(host));
  return true;
}

std::string LinkStatusText(const LinkStatus& s) {
  std::string text = (s.TcpIp ? "TCP/IP " : "Serial ") + s.Address + " | ";
  if (s.Trying) {
    // Tries counts finished tries, so the one under way is shown as Tries + 1.
    text += "reconnecting, try " + std::to_string(s.Tries + 1);
  } else if (s.Retrying) {
    // Rounded up to whole seconds: 1500 ms shows as 2 s and 1 ms as 1 s.
    text += "link lost, next try in " + std::to_string((s.MsToNextTry + 999) / 1000) + " s";
  } else {
    text += s.Connected ? "connected" : "not connected";
  }
  if (s.Connected && s.PCIVersion > 0) {
    char version[16];
    // The high byte prints as decimal and the low byte as two hex digits. For example, 1024
    // (0x0400) gives "4.00" and 0x0412 gives "4.12".
    std::snprintf(version, sizeof version, "%d.%02x", s.PCIVersion / 256, s.PCIVersion % 256);
    text += std::string(" | PCI ") + version;
  }
  // A negative MsSinceReceived leaves this part out.
  if (s.MsSinceReceived >= 0) text += " | last received " + GapLengthText(s.MsSinceReceived) + " ago";
  return text;
}

}  // namespace zelvo
