// The connect sequence and the request engine against a simulated
// interface whose replies the input bends: characters changed, dropped or
// inserted, so replies nearly match what the engine waits for. Never a
// crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "diagnostics/CalEngine.h"
#include "link/Connect.h"
#include "link/Link.h"
#include "link/MonitorPort.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "sim/SimulatedPci.h"
#include "support_free_host.h"

namespace {

// Takes bytes from the input one at a time; zero once it is used up.
struct Bytes {
  const std::uint8_t* p;
  std::size_t n;
  bool Empty() const { return n == 0; }
  std::uint8_t Next() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
};

class PumpHost : public zelvo::fuzz::QuietHost {
 public:
  std::function<void()> OnPump;
  void PumpOnce() override {
    if (OnPump) OnPump();
  }
};

class SimLink : public zelvo::Link {
 public:
  SimLink(zelvo::sim::SimulatedPci& pci, zelvo::Host& host) : pci_(pci), host_(host) {}
  bool IsOpen() const override { return open && !pci_.Dropped(); }
  bool Write(std::string_view bytes) override {
    if (!IsOpen()) return false;
    pci_.Receive(bytes, host_.TickMs());
    return true;
  }
  bool open = false;

 private:
  zelvo::sim::SimulatedPci& pci_;
  zelvo::Host& host_;
};

class StubConnector : public zelvo::Connector {
 public:
  explicit StubConnector(SimLink& link) : link_(link) {}
  bool CommsOpen() override { return link_.open = true; }
  void CommsClose() override { link_.open = false; }
  bool ConnectedMark() const override { return mark_; }
  void SetConnectedMark(bool on) override { mark_ = on; }
  void MainFormUpdateCaption() override {}
  void EnableItems() override {}
  void ClearLists() override {}

 private:
  SimLink& link_;
  bool mark_ = false;
};

// Bends one piece of output as the next input byte says.
void Bend(std::string& out, Bytes& in) {
  if (out.empty() || in.Empty()) return;
  const std::uint8_t op = in.Next();
  const std::size_t at = in.Next() % out.size();
  switch (op & 3) {
    case 0: break;
    case 1: out[at] = static_cast<char>(in.Next()); break;
    case 2: out.erase(at, 1); break;
    default: {
      const int count = 1 + (op >> 2 & 7);
      std::string extra;
      for (int i = 0; i < count; ++i) extra += static_cast<char>(in.Next());
      out.insert(at, extra);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Bytes in{data, size};
  const std::uint8_t setup = in.Next();
  const int unit = in.Next();

  zelvo::sim::SimulatedPci pci;
  if (setup & 1) pci.SetFault(zelvo::sim::Fault::DropAfterBytes, 20 + (setup >> 1) * 4);
  zelvo::Session session;
  PumpHost host;
  zelvo::NullMonitor monitor;
  zelvo::Traffic traffic(session, host, monitor);
  SimLink link(pci, host);
  traffic.SetLink(&link);
  StubConnector connector(link);
  host.OnPump = [&] {
    std::string out = pci.TakeOutput(host.TickMs());
    Bend(out, in);
    if (!out.empty()) traffic.ProcessReceivedText(out);
  };

  zelvo::LinkSettings settings;
  settings.ConnectionType = 1;
  settings.IPAddress = "127.0.0.1";
  zelvo::LinkFlags flags;
  zelvo::ZelvoConnecttoZelvoItemClick(traffic, connector, settings, flags, true);
  // A few requests of the identification, on the bent replies too.
  (void)zelvo::GetUnitType(traffic, unit);
  (void)zelvo::GetUnitFirmware(traffic, unit);
  (void)zelvo::RecallParameterByte(traffic, "", setup);
  return 0;
}
