/*
 * Runs the connect and disconnect command through the Connector and Traffic ports. It opens the
 * link, sends the "~~~" probe and pumps the host queue until a confirmation character sets
 * PciResponded. It then sets default mode, reads the model and the PCI data, and reports them.
 * WaitForSocketOpen and CommsClientSocketError share LinkFlags::ConnectInProgress: while the wait
 * runs, a socket error only clears the flag, which ends the wait. The serial and socket error
 * handlers otherwise close the link and clear the connected mark the same way.
 */
#include "link/Connect.h"

#include "diagnostics/CalEngine.h"
#include "diagnostics/PciModel.h"
#include "link/Traffic.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

constexpr int kSerial = 0;
constexpr int kTcpIp = 1;

std::string Location(const LinkSettings& s) {
  return s.ConnectionType == kTcpIp ? s.IPAddress + ":" + std::to_string(s.Port) : s.COMPort;
}

void Error(Host& host, const std::string& text) { host.Message(MsgIcon::Error, text, MsgButtons::Ok); }

}  // namespace

bool WaitForSocketOpen(Host& host, LinkFlags& flags, const std::function<bool()>& active) {
  // Raised before the loop so that a socket error raised during PumpOnce only clears the flag and
  // ends the wait, instead of closing the link with a message.
  flags.ConnectInProgress = true;
  const std::int64_t start = host.TickMs();
  while (!active() && flags.ConnectInProgress && host.TickMs() - start < kSocketOpenWaitMs) {
    host.PumpOnce();
    if (active() || !flags.ConnectInProgress) break;
    host.Sleep(100);
  }
  // Cleared on every exit, so later socket errors take the normal disconnect path.
  flags.ConnectInProgress = false;
  return active();
}

void ZelvoConnecttoZelvoItemClick(Traffic& t, Connector& c, const LinkSettings& s, LinkFlags& flags,
                                  bool dontShowPciData) {
  Host& host = t.GetHost();
  RunFlags& run = t.GetSession().Traffic.Flags;
  // Reset so that a confirmation left over from earlier traffic cannot count as the answer to this
  // probe.
  run.PciResponded = false;

  // The same command disconnects when the mark is already on.
  if (c.ConnectedMark()) {
    c.SetConnectedMark(false);
    c.CommsClose();
    c.MainFormUpdateCaption();
    c.EnableItems();
    return;
  }

  if (!c.CommsOpen()) {
    Error(host, s.ConnectionType == kTcpIp ? "Could not connect to IP Address " + Location(s)
                                           : "Could not open Serial Port " + s.COMPort);
    c.EnableItems();
    return;
  }

  c.SetConnectedMark(true);
  t.SendZelvoString("~~~", "Set Basic Mode");

  // The link can be cut at any point of the sequence (the error handler
  // runs inside the waits, says so and closes it): the sequence then stops
  // where it is, and the controls stay disabled.
  const auto cut = [&] { return !c.ConnectedMark() || !t.CommsIsOpen(); };
  const auto abandon = [&] {
    run.PciResponded = false;
    c.MainFormUpdateCaption();
    c.EnableItems();
  };

  // The do-while pumps at least once. The loop ends on an answer, a cut, or after
  // kProbeAnswerWaitMs (6000 ms).
  const std::int64_t start = host.TickMs();
  do {
    host.PumpOnce();
    if (run.PciResponded || cut()) break;
    host.Sleep(100);
  } while (!run.PciResponded && !cut() && host.TickMs() - start < kProbeAnswerWaitMs);

  if (cut()) return abandon();
  // Each later step may pump the queue, so the link is checked again after every one.
  if (run.PciResponded) {
    c.MainFormUpdateCaption();
    SetDefaultMode(t);
    if (cut()) return abandon();
    GetPCIModel(t);
    if (cut()) return abandon();
    const PciDetails details = RequestPciData(t);
    if (cut()) return abandon();
    if (ShowPciDataDialog(false, flags.AutoConnecting, dontShowPciData))
      host.Message(MsgIcon::Information, PciDataMessage(details, t.GetSession().Interface.PCIVersion, Location(s)),
                   MsgButtons::Ok);
    c.ClearLists();
    c.EnableItems();
    return;
  }

  Error(host, s.ConnectionType == kTcpIp ? "ZNI not found at IP Address " + s.IPAddress
                                         : "PCI Not Found on Serial Port " + s.COMPort);
  c.SetConnectedMark(false);
  c.CommsClose();
  c.MainFormUpdateCaption();
}

void CommsClientSocketError(Host& host, Connector& c, LinkFlags& flags) {
  if (flags.ConnectInProgress) {
    flags.ConnectInProgress = false;
    return;
  }
  Error(host, kSocketErrorText);
  c.SetConnectedMark(false);
  c.CommsClose();
  c.MainFormUpdateCaption();
}

void CommsSerialError(Host& host, Connector& c) {
  Error(host, kSerialErrorText);
  c.SetConnectedMark(false);
  c.CommsClose();
  c.MainFormUpdateCaption();
}

void SBRepairSerialButtonClick(Host& host, bool connected, const LinkSettings& s, RepairPort& port) {
  if (connected) {
    Error(host, "PCI connection can't be open to repair Serial port settings");
    return;
  }
  if (s.ConnectionType != kSerial) {
    Error(host, "Serial settings can only be repaired for a serial connected PCI");
    return;
  }
  if (host.Message(MsgIcon::Information, "Click OK try and return the Baud Rate settings of a PCI to default 9600 bps.",
                   MsgButtons::OkCancel) != MsgResult::Ok)
    return;
  port.Prepare(s.COMPort);
  // Sends the same string once at each lower rate, so an interface left at any of them receives
  // it. A rate the port will not open at is skipped.
  for (int rate : {1200, 2400, 4800}) {
    port.SetBaudRate(rate);
    // A port that will not open at this rate is skipped; the others still run.
    if (!port.Open()) continue;
    port.Write("~~~A33D00FF\r");
    port.Close();
  }
  // The port is left set to 9600 afterwards.
  port.SetBaudRate(9600);
  host.Message(MsgIcon::Information, "PCI Data rate repair attempt complete. Results not guaranteed.", MsgButtons::Ok);
}

}  // namespace zelvo
