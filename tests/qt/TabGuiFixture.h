#pragma once
// The main window connected over loopback TCP to the simulated interface,
// for the command tabs' tests: what reached the interface, line by line,
// and what the transmit pane showed for it.

#include <QAction>
#include <QTabWidget>
#include <string>
#include <vector>

#include "link/qt/QtLink.h"
#include "qt/GuiFixture.h"

namespace zelvo::test {

class ConnectedWindowTest : public MainWindowTest {
 protected:
  // Starts the window on the simulator and connects; the panes are cleared
  // by the connect, so everything after it is the test's own.
  TMainForm& Connect() {
    TMainForm& f = Start({"/tcpip=127.0.0.1:" + std::to_string(sim.Port())});
    f.Settings().ShowPCIData = true;  // no information box after connecting
    f.Action("Connect to Zelvo")->trigger();
    EXPECT_TRUE(f.Link().IsOpen());
    EXPECT_TRUE(Messages().empty());
    WaitUntil([&] { return false; }, 100);
    sim.received.clear();
    return f;
  }

  // The lines (without carriage return) that reached the interface since the
  // last call; waits up to two seconds for `count` of them.
  std::vector<std::string> Sent(std::size_t count = 1) {
    auto lines = [&] {
      std::vector<std::string> out;
      std::size_t start = 0;
      for (std::size_t cr; (cr = sim.received.find('\r', start)) != std::string::npos; start = cr + 1)
        out.push_back(sim.received.substr(start, cr - start));
      return out;
    };
    WaitUntil([&] { return lines().size() >= count; }, 2000);
    auto out = lines();
    sim.received.clear();
    return out;
  }
  // Nothing reaches the interface within a moment.
  bool NothingSent() {
    WaitUntil([&] { return false; }, 150);
    const bool none = sim.received.empty();
    sim.received.clear();
    return none;
  }

  // The transmit pane's last decoded line (after " = "), "" when the last
  // line is not one.
  std::string LastDecoded() const {
    const auto& lines = form->Monitor().Display.TransmitMemo.Lines();
    if (lines.empty()) return {};
    const std::string& text = lines.back().Text;
    const auto at = text.find(" = ");
    return at == std::string::npos ? std::string() : text.substr(at + 3);
  }

  template <typename W>
  W* Find(const char* name) const {
    auto* w = form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void ShowPage(int tab, int page = 0) { form->PageControl->setCurrentWidget(form->TabPage(tab, page)); }

  SimServer sim;  // keeps every byte it received: the exact text on the wire
};

}  // namespace zelvo::test
