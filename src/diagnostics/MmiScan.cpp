/*
 * Runs MMI scans: it sends a request built on the SAL header for address 255, then pumps the host
 * while the session's MMI state fills with the replies. The public Run functions hold the MMI busy
 * flag through MmiBusyGuard for the whole scan; detail::InitiateMmiHeld is for callers that
 * already hold it. Begin clears the results and sets MMIType before anything is sent, and Finish
 * copies the results, last index and elapsed time into the returned MmiScanResult. A level MMI
 * goes block by block, each block with its own timeout, while the other kinds wait for index 255.
 * It also asks the user for application and unit numbers from 0 to 255.
 */
#include "diagnostics/MmiScan.h"

#include <functional>

#include "diagnostics/CalEngine.h"
#include "link/Codec.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"
#include "shell/ValueEntry.h"

namespace zelvo {

namespace {

enum class WaitEnd { Done, TimedOut, LinkLost };

// Lets the queue run in 100 ms steps until `done`, the block limit, or the
// link going away (nothing more can arrive then).
WaitEnd WaitForReplies(Traffic& t, std::int64_t sentAt, const std::function<bool()>& done) {
  Host& host = t.GetHost();
  for (;;) {
    host.PumpOnce();
    host.Sleep(100);
    // `done` is checked before the link, so a scan that completes as the link drops still counts
    // as done.
    if (done()) return WaitEnd::Done;
    if (!t.CommsIsOpen()) return WaitEnd::LinkLost;
    // The limit is measured from `sentAt`, which for a single-request scan is the scan's start.
    if (host.TickMs() - sentAt >= kMmiBlockTimeoutMs) return WaitEnd::TimedOut;
  }
}

MmiScanResult Begin(Traffic& t, int kind, int app) {
  MmiScanState& mmi = t.GetSession().Mmi;
  // Results are cleared and the type set before the request goes out.
  ClearMMIResults(mmi);
  mmi.MMIType = kind;
  MmiScanResult r;
  r.Started = true;
  r.Kind = kind;
  // -1 means no application; the application and level scans fill it in.
  r.Application = app;
  return r;
}

void Finish(Traffic& t, MmiScanResult& r, std::int64_t start) {
  const MmiScanState& mmi = t.GetSession().Mmi;
  r.Results = mmi.MMIResults;
  r.LastIndex = mmi.MMILastIndex;
  // Elapsed time from the scan's start, covering every block.
  r.ElapsedMs = t.GetHost().TickMs() - start;
}

std::string Header255(Traffic& t) {
  Session& s = t.GetSession();
  return SALHeader(s.User.Remote, t.GetHost(), 255);
}

std::optional<int> AskByte(Traffic& t, std::string_view title, std::string_view prompt, std::string_view prefill) {
  Host& host = t.GetHost();
  const auto entry = host.InputBox(title, prompt, prefill);
  if (!entry) return std::nullopt;
  const bool hex = t.GetSession().User.HexNumbers;
  // Read as hex or decimal, according to the user's setting.
  const int n = StringToNumber(Trim(*entry), hex);
  // An entry that is no byte would address another application or unit
  // than the one typed (only the low byte reaches the bus).
  if (n < 0 || n > 255) {
    host.Message(MsgIcon::Error, RangeErrorText(0, 255, hex), MsgButtons::Ok);
    return std::nullopt;
  }
  return n;
}

}  // namespace

std::string InstallationMmiRequest(std::string_view salHeader255) { return std::string(salHeader255) + "7AFF00"; }

std::string ApplicationMmiRequest(std::string_view salHeader255, int app) {
  // The application is masked to a byte, so app 56 sends 7A3800; the installation request uses FF
  // in that place.
  return std::string(salHeader255) + "7A" + HexOfSize(app & 0xFF, 1) + "00";
}

std::string LevelMmiRequest(std::string_view salHeader255, int app, int block) {
  // The block's starting offset, masked to a byte.
  return std::string(salHeader255) + "7307" + HexOfSize(app & 0xFF, 1) +
         HexOfSize((kLevelMmiBlockSize * block) & 0xFF, 1);
}

namespace detail {

MmiScanResult InitiateMmiHeld(Traffic& t, std::string_view CommandString, int MMIType) {
  const std::int64_t start = t.GetHost().TickMs();
  MmiScanResult r = Begin(t, MMIType, -1);
  const MmiScanState& mmi = t.GetSession().Mmi;
  t.SendZelvoCommand(CommandString);
  // Done once MMILastIndex reaches 255; a timeout is recorded as block 0.
  const WaitEnd end = WaitForReplies(t, start, [&] { return mmi.MMILastIndex == 255; });
  if (end == WaitEnd::TimedOut) r.TimedOutBlocks.push_back(0);
  r.LinkLost = end == WaitEnd::LinkLost;
  Finish(t, r, start);
  return r;
}

}  // namespace detail

MmiScanResult InitiateMMI(Traffic& t, std::string_view CommandString, int MMIType) {
  MmiBusyGuard busy(t.GetSession().Mmi);
  if (!busy.Acquired()) return {};
  return detail::InitiateMmiHeld(t, CommandString, MMIType);
}

MmiScanResult RunInstallationMMI(Traffic& t) {
  MmiBusyGuard busy(t.GetSession().Mmi);
  if (!busy.Acquired()) return {};
  const std::string header = Header255(t);
  if (header.empty()) return {};
  return detail::InitiateMmiHeld(t, InstallationMmiRequest(header), kMmiInstallation);
}

MmiScanResult RunApplicationMMI(Traffic& t, int app) {
  MmiScanState& mmi = t.GetSession().Mmi;
  MmiBusyGuard busy(mmi);
  if (!busy.Acquired()) return {};
  const std::string header = Header255(t);
  if (header.empty()) return {};
  MmiScanResult r = detail::InitiateMmiHeld(t, ApplicationMmiRequest(header, app), kMmiApplication);
  // The masked application is stored in FParameter for the results view.
  r.Application = app & 0xFF;
  mmi.FParameter = r.Application;
  return r;
}

MmiScanResult RunLevelMMI(Traffic& t, int app) {
  MmiScanState& mmi = t.GetSession().Mmi;
  MmiBusyGuard busy(mmi);
  if (!busy.Acquired()) return {};
  const std::string header = Header255(t);
  if (header.empty()) return {};
  const std::int64_t start = t.GetHost().TickMs();
  MmiScanResult r = Begin(t, kMmiLevel, app & 0xFF);
  // A timed-out block is recorded and the scan moves on; a lost link stops it after that block.
  for (int k = 0; k < kLevelMmiBlocks; ++k) {
    const std::int64_t sentAt = t.GetHost().TickMs();
    t.SendZelvoCommand(LevelMmiRequest(header, app, k));
    const int wanted = kLevelMmiBlockSize * (k + 1);
    // Block k is done when MMILastIndex reaches kLevelMmiBlockSize * (k + 1) - 1.
    const WaitEnd end = WaitForReplies(t, sentAt, [&] { return mmi.MMILastIndex + 1 == wanted; });
    if (end == WaitEnd::TimedOut) r.TimedOutBlocks.push_back(k);
    if (end == WaitEnd::LinkLost) {
      r.LinkLost = true;
      break;
    }
  }
  // FParameter is set even when the link was lost partway.
  mmi.FParameter = r.Application;
  Finish(t, r, start);
  return r;
}

bool PrepareMmiScan(Traffic& t) {
  // A refused path returns false without changing the mode.
  if (!CheckRemoteNetworkPath(t.GetSession().User.Remote, t.GetHost())) return false;
  SetDefaultMode(t);
  return true;
}

std::optional<int> AskApplicationNumber(Traffic& t, std::string_view title, std::string_view prefill) {
  return AskByte(t, title, "Application Number :", prefill);
}

std::optional<int> AskUnitNumber(Traffic& t, std::string_view title) { return AskByte(t, title, "Unit Number :", ""); }

}  // namespace zelvo
