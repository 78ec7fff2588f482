// The monitor behind the traffic engine: what a sent command and a received
// message leave in the panes, through the real transmit and receive paths.
#include "monitor/Monitor.h"

#include <gtest/gtest.h>

#include "diagnostics/InterfaceState.h"
#include "link/Traffic.h"
#include "monitor/TempDir.h"
#include "shell/Session.h"
#include "support/FakeHost.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

// Members are initialized in declaration order, so monitor, session and host must be declared
// before model, and model before traffic. The constructor hands model to traffic and
// session.Decoder to model.
class MonitorModelTest : public ::testing::Test {
 protected:
  MonitorModelTest() : model(monitor, session.Decoder, host), traffic(session, host, model) {
    // The link is attached after construction; whatever traffic sends is recorded in link.written,
    // which the filter test counts.
    traffic.SetLink(&link);
    session.Interface.InterfaceOptions1 = kDefaultModeOptions;
    session.Decoder.DecodeOptions = 15;
    // With the time column off, each pane line begins with its "Tx : " or "Rx : " marker, so whole
    // lines can be compared.
    monitor.Display.Options.ShowTime = false;
    host.dataFolder = dir.Path();
  }
  // Returns only the text of TransmitMemo. As the first test shows, sent and received traffic both
  // land there.
  std::vector<std::string> Pane() const {
    std::vector<std::string> out;
    for (const auto& l : monitor.Display.TransmitMemo.Lines()) out.push_back(l.Text);
    return out;
  }

  test::TempDir dir;
  Session session;
  test::FakeHost host;
  MonitorState monitor;
  MonitorModel model;
  test::FakeLink link;
  Traffic traffic;
};

// Each message adds two lines to the pane: the raw text with its carriage return shown as <CR>,
// then its decoded form behind " = ".
TEST_F(MonitorModelTest, SentAndReceivedTrafficInTheCombinedPane) {
  traffic.SendZelvoCommand("\\06100000A3300051");
  traffic.ProcessReceivedText("860C0C00A3300051\r\n");
  EXPECT_EQ(Pane(), (std::vector<std::string>{
                        "Tx : \\06100000A3300051<CR>",
                        "Tx :  = Local Network, Dest Unit 16, System Message",
                        "Rx : 860C0C00A3300051<CR>",
                        "Rx :  = Local Network, Source Unit 12, System Message",
                    }));
}

TEST_F(MonitorModelTest, TheLiveFilterHidesButNeverStopsACommand) {
  // Once criteria are set, the warning label reports that filtering is active. Here only the first
  // reply reaches the pane.
  SetLiveFilterCriteria(monitor.Filter, {"", "12", "1"});
  EXPECT_EQ(UpdateWarningLabel(monitor), "FILTERING ACTIVE");
  traffic.SendZelvoCommand("\\06100000A3300051");
  traffic.ProcessReceivedText("860C0C00A3300051\r\n86010C0D0A3300051\r\n");
  // The command is hidden from the pane, yet it is written to the link exactly once.
  ASSERT_EQ(link.written.size(), 1u);
  EXPECT_EQ(Pane(), (std::vector<std::string>{"Rx : 860C0C00A3300051<CR>",
                                              "Rx :  = Local Network, Source Unit 12, System Message"}));
}

TEST_F(MonitorModelTest, ErrorHistoryAndAnalyserLogThroughThePort) {
  EXPECT_TRUE(model.ErrorHistoryAccepts("Local Network, Source Unit 16, Error Reporting, x"));
  session.User.HexNumbers = true;
  // With HexNumbers set, a source unit written as 10 is still accepted as error reporting. A
  // Lighting line is refused either way.
  EXPECT_TRUE(model.ErrorHistoryAccepts("Local Network, Source Unit 10, Error Reporting, x"));
  EXPECT_FALSE(model.ErrorHistoryAccepts("Local Network, Source Unit 10, Lighting, GA 01 On"));

  // The log is not open yet, so nothing is written, and the decrypted text holds one line only.
  model.AnalyserLogMessage("ignored while closed");
  const std::string path = dir.File("a.hve");
  ASSERT_TRUE(SecureLogOpen(monitor.AnalyserLog, host, path, 7));
  model.AnalyserLogMessage("050C3800790E00");
  SecureLogClose(monitor.AnalyserLog);
  ASSERT_EQ(SecureLogDecrypt(path), kSecureLogDecrypted);
  // Each logged line carries a time stamp and a space in front of the message and ends in CR LF.
  EXPECT_EQ(test::ReadBytes(dir.File("a.txt")), "11/12/2026 09:05:07 050C3800790E00\r\n");
}

}  // namespace
}  // namespace zelvo
