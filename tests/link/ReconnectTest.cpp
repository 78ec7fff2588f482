#include "link/Reconnect.h"

#include <gtest/gtest.h>

#include "link/Connect.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

using test::TrafficBench;

// The window side, over the bench's fake link; `reachable` says whether the
// link opens at all (the peer is up).
class Window : public Connector {
 public:
  explicit Window(TrafficBench& b) : b_(b) {}
  bool CommsOpen() override {
    ++opens;
    if (reachable) b_.link.open = true;
    return reachable;
  }
  void CommsClose() override { b_.link.open = false; }
  bool ConnectedMark() const override { return mark; }
  void SetConnectedMark(bool on) override { mark = on; }
  void MainFormUpdateCaption() override {}
  void EnableItems() override { enabledWith.push_back(b_.session.Traffic.Flags.PciResponded); }
  void ClearLists() override { ++clears; }

  bool reachable = true;
  bool mark = true;
  int opens = 0, clears = 0;
  std::vector<bool> enabledWith;

 private:
  TrafficBench& b_;
};

// Answers the probe and the model and PCI data requests, when `answering`.
void AnswerLikeAPci(TrafficBench& b, const bool& answering) {
  b.responder = [&b, &answering](const std::string& w) {
    if (!answering) return;
    if (w == "~~~\r")
      b.Reply("~", 300);
    else if (w == "A3300051\r")
      return;
    else if (w.rfind("2102", 0) == 0)
      b.Reply(".\r\n860000008902342E3030202020202020\r\n", 100);
    else if (w.rfind("2100", 0) == 0)
      b.Reply("860000008900544953202020202020\r\n", 100);
    else
      b.Reply(".\r\n", 100);
  };
}

std::vector<std::string> Comments(const TrafficBench& b) {
  std::vector<std::string> out;
  for (const auto& [type, text] : b.monitor.lines)
    if (type == 0) out.push_back(text);
  return out;
}

TEST(Reconnect, RetryWaitsDoubleFromOneSecondUpToThirty) {
  const std::pair<int, int> table[] = {{-1, 1000}, {0, 1000},  {1, 2000},  {2, 4000},   {3, 8000},
                                       {4, 16000}, {5, 30000}, {6, 30000}, {40, 30000}, {100000, 30000}};
  for (const auto& [attempt, ms] : table) EXPECT_EQ(RetryDelayMs(attempt), ms) << attempt;
  EXPECT_EQ(GapLengthText(0), "0 s");
  EXPECT_EQ(GapLengthText(59999), "59 s");
  EXPECT_EQ(GapLengthText(185000), "3 min 05 s");
  EXPECT_EQ(GapLengthText(3725000), "1 h 02 min 05 s");
}

// A peer that is gone for 70 s: tries at 1, 3, 7, 15, 31 and 61 s after the
// drop, the link is back at the try after it returns, and one gap is logged
// with the drop's and the return's wall-clock times.
TEST(Reconnect, TriesFollowTheScheduleAndOneGapIsLogged) {
  TrafficBench b;
  Window w(b);
  bool answering = true;
  AnswerLikeAPci(b, answering);
  ReconnectPolicy policy;
  b.host.clockMs = 10000;  // wall clock 09:05:17
  ReconnectLinkLost(policy, b.traffic, w);
  EXPECT_FALSE(b.link.open);
  EXPECT_FALSE(w.mark);
  ASSERT_EQ(Comments(b).size(), 1u);
  EXPECT_EQ(Comments(b)[0], "## : Link lost at 09:05:17, reconnecting");
  EXPECT_EQ(w.enabledWith, std::vector<bool>{false});

  w.reachable = false;
  std::vector<std::int64_t> tries;
  for (int step = 0; step < 1000 && !w.reachable; ++step) {
    const int before = w.opens;
    EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, false));
    if (w.opens != before) tries.push_back(b.host.clockMs - 10000);
    b.host.clockMs += 100;  // the window's timer
    if (b.host.clockMs - 10000 >= 70000) w.reachable = true;
  }
  EXPECT_EQ(tries, (std::vector<std::int64_t>{1000, 3000, 7000, 15000, 31000, 61000}));
  EXPECT_EQ(policy.MsUntilNextTry(b.host.clockMs), 91000 - (b.host.clockMs - 10000));

  // Back: the next try (91 s) repeats the connect sequence.
  bool back = false;
  while (!back && b.host.clockMs < 200000) {
    back = ReconnectTick(policy, b.traffic, w, false);
    if (!back) b.host.clockMs += 100;
  }
  ASSERT_TRUE(back);
  EXPECT_TRUE(w.mark);
  EXPECT_TRUE(b.link.open);
  EXPECT_EQ(w.enabledWith.back(), true);
  EXPECT_EQ(w.clears, 0);  // the panes keep what came before the gap
  EXPECT_EQ(b.session.Interface.PCIVersion, 0x400);
  EXPECT_FALSE(policy.Retrying());
  const auto comments = Comments(b);
  ASSERT_EQ(comments.size(), 2u);
  // Dropped at 09:05:17; back when the sequence after the try at 91 s ended.
  EXPECT_EQ(comments[1], "## : Link back at " + b.host.LongTime(b.host.Now()) + ", no link since 09:05:17 (" +
                             GapLengthText(b.host.clockMs - 10000) + ")");
  EXPECT_GE(b.host.clockMs - 10000, 91000);
  // The probe went out again, then the default mode.
  bool probe = false, mode = false;
  for (const auto& sent : b.link.written) {
    probe = probe || sent == "~~~\r";
    mode = mode || (probe && sent == "A3300051\r");
  }
  EXPECT_TRUE(mode);
}

// A peer that accepts the connection but stays silent: the probe waits its
// six seconds, the link is closed again and the next wait follows.
TEST(Reconnect, SilentPeerIsNoAnswerAndTheScheduleGoesOn) {
  TrafficBench b;
  Window w(b);
  bool answering = false;
  AnswerLikeAPci(b, answering);
  ReconnectPolicy policy;
  ReconnectLinkLost(policy, b.traffic, w);
  b.host.clockMs += 1000;
  EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, false));
  EXPECT_EQ(w.opens, 1);
  EXPECT_EQ(b.host.clockMs, 1000 + kProbeAnswerWaitMs);
  EXPECT_FALSE(b.link.open);
  EXPECT_FALSE(w.mark);
  EXPECT_EQ(policy.Tries(), 1);
  EXPECT_EQ(policy.MsUntilNextTry(b.host.clockMs), 2000);
  EXPECT_TRUE(b.host.messages.empty());  // no boxes while retrying
  EXPECT_EQ(Comments(b).size(), 1u);
}

// Garbage right after the link opens does not pass for the probe's answer;
// a peer that cuts the link during the probe ends the try as cut.
TEST(Reconnect, GarbageOrACutDuringTheProbe) {
  {
    TrafficBench b;
    Window w(b);
    b.responder = [&b](const std::string&) { b.Reply(std::string(5000, '\xff') + "\x01\x02\r\n", 50); };
    EXPECT_EQ(ReconnectAttempt(b.traffic, w), RetryOutcome::NoAnswer);
    EXPECT_FALSE(b.link.open);
  }
  {
    TrafficBench b;
    Window w(b);
    b.responder = [&b](const std::string&) { b.link.open = false; };
    EXPECT_EQ(ReconnectAttempt(b.traffic, w), RetryOutcome::Cut);
    EXPECT_LT(b.host.clockMs, 1000);
    EXPECT_FALSE(w.mark);
  }
  {
    TrafficBench b;
    Window w(b);
    w.reachable = false;
    EXPECT_EQ(ReconnectAttempt(b.traffic, w), RetryOutcome::NoLink);
    EXPECT_TRUE(b.link.written.empty());
  }
}

// No try inside a running request wait or scan, nor while a connect runs;
// the try follows once the wait is over. Cancelling closes the gap.
TEST(Reconnect, NoTryInsideAWaitAndCancelEndsTheGap) {
  TrafficBench b;
  Window w(b);
  bool answering = true;
  AnswerLikeAPci(b, answering);
  ReconnectPolicy policy;
  ReconnectLinkLost(policy, b.traffic, w);
  b.host.clockMs += 5000;
  b.session.Traffic.WaitingRequests.push_back(std::make_shared<ReplyList>());
  EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, false));
  b.session.Traffic.WaitingRequests.clear();
  b.session.Mmi.Busy = true;
  EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, false));
  b.session.Mmi.Busy = false;
  EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, true));
  EXPECT_EQ(w.opens, 0);

  const std::string end = policy.Cancel(b.host);
  EXPECT_EQ(end, "## : Reconnecting stopped at 09:05:12, no link since 09:05:07 (5 s)");
  EXPECT_FALSE(policy.Retrying());
  EXPECT_FALSE(ReconnectTick(policy, b.traffic, w, false));
  EXPECT_EQ(w.opens, 0);
}

// A message the drop cut in half is shown as it came, before the gap's
// first line; the first message after the return is not glued to it.
TEST(Reconnect, MessageCutByTheDropStaysApartFromTheNextOne) {
  TrafficBench b;
  Window w(b);
  bool answering = true;
  AnswerLikeAPci(b, answering);
  ReconnectPolicy policy;
  b.traffic.ProcessReceivedText("050C3800");
  ReconnectLinkLost(policy, b.traffic, w);
  ASSERT_EQ(b.monitor.lines.size(), 2u);
  EXPECT_EQ(b.monitor.lines[0], (std::pair<int, std::string>{kStringReceive, "050C3800"}));
  EXPECT_EQ(b.monitor.lines[1].first, kStringComment);
  b.host.clockMs += 1000;
  ASSERT_TRUE(ReconnectTick(policy, b.traffic, w, false));
  b.monitor.lines.clear();
  b.traffic.ProcessReceivedText("050C3800790539\r\n");
  ASSERT_FALSE(b.monitor.lines.empty());
  EXPECT_EQ(b.monitor.lines[0], (std::pair<int, std::string>{kStringReceive, "050C3800790539<CR>"}));
}

TEST(Reconnect, StatusLine) {
  LinkStatus s;
  s.TcpIp = true;
  s.Address = "127.0.0.1:14000";
  EXPECT_EQ(LinkStatusText(s), "TCP/IP 127.0.0.1:14000 | not connected");
  s.Connected = true;
  s.PCIVersion = 0x312;
  s.MsSinceReceived = 4200;
  EXPECT_EQ(LinkStatusText(s), "TCP/IP 127.0.0.1:14000 | connected | PCI 3.12 | last received 4 s ago");
  s = {};
  s.Address = "/dev/pts/4";
  s.Retrying = true;
  s.MsToNextTry = 3001;
  s.MsSinceReceived = 65000;
  EXPECT_EQ(LinkStatusText(s), "Serial /dev/pts/4 | link lost, next try in 4 s | last received 1 min 05 s ago");
  s.Trying = true;
  s.Tries = 2;
  EXPECT_EQ(LinkStatusText(s), "Serial /dev/pts/4 | reconnecting, try 3 | last received 1 min 05 s ago");
}

}  // namespace
}  // namespace zelvo
