/*
 * Reads the link options, settles which link to use, and runs the shared connect sequence through
 * CliConnector, which opens the POSIX link. Connection's constructor ties the traffic engine and
 * the link to each other. Connect runs the sequence with the host quiet and signals ending the
 * program at once. A confirmed send first registers a ReplyWatch so reply lines are collected,
 * then sends. AwaitConfirmation then polls that list, and the host's sleeps pump the link.
 */
#include "tools/cli/Connection.h"

#include <algorithm>

#include "decode/Decode.h"
#include "diagnostics/InterfaceState.h"
#include "shell/ProgramSettings.h"
#ifdef ZELVO_CLI_QSETTINGS
#include "shell/qt/QSettingsStore.h"
#endif

namespace zelvo::cli {

const char* const kLinkOptionsHelp =
    "Link (default: the link the desktop window saved):\n"
    "  --tcp HOST:PORT    a network interface\n"
    "  --serial DEVICE    a serial interface (/dev/ttyUSB0; 9600 8N1)\n"
    "  --mra-handshake    DTR low on the serial line (matrix switcher)\n"
    "  --timeout S        seconds to wait for a confirmation or reply (default 2)\n";

// Returns false for an argument that is not a link option, so the caller can try its own. A later
// --tcp or --serial replaces an earlier one. Example: "[::1]:8080" splits at the last colon into
// "[::1]" and port 8080, and the brackets are stripped to "::1"; ":80" is refused because it has
// no host.
bool LinkOptions::TakeOption(std::string_view arg, Args& args) {
  if (arg == "--tcp") {
    const std::string v = args.Value(arg);
    const auto colon = v.rfind(':');
    int port = 0;
    if (colon == std::string::npos || colon == 0 || !ParseInt(v.substr(colon + 1), port) || port < 1 || port > 65535)
      throw UsageError{"--tcp needs HOST:PORT: " + v};
    LinkSettings s;
    s.ConnectionType = kConnectionTcpIp;
    s.IPAddress = v.substr(0, colon);
    if (s.IPAddress.size() > 2 && s.IPAddress.front() == '[' && s.IPAddress.back() == ']')
      s.IPAddress = s.IPAddress.substr(1, s.IPAddress.size() - 2);
    s.Port = port;
    Settings = s;
  } else if (arg == "--serial") {
    LinkSettings s;
    s.ConnectionType = kConnectionSerial;
    s.COMPort = args.Value(arg);
    Settings = s;
  } else if (arg == "--mra-handshake") {
    Mra = true;
  } else if (arg == "--timeout") {
    // Seconds are turned into milliseconds and truncated: 0.5 gives 500 and 0.1 gives 100.
    TimeoutMs = static_cast<int>(args.DoubleValue(arg, 0.1, 3600) * 1000);
  } else {
    return false;
  }
  return true;
}

LinkSettings LinkOptions::Resolve() const {
  if (Settings) {
    LinkSettings s = *Settings;
    // The handshake is on when either the chosen settings or the option asks for it.
    s.UseMRAHandshake = s.UseMRAHandshake || Mra;
    return s;
  }
#ifdef ZELVO_CLI_QSETTINGS
  QSettingsStore store;
  ProgramSettings saved;
  LoadProgramSettings(store, saved);
  LinkSettings s;
  s.ConnectionType = saved.ConnectionType;
  s.COMPort = saved.COMPort;
  s.IPAddress = saved.IPAddress;
  s.Port = saved.Port;
  s.UseMRAHandshake = saved.UseMRAHandshake || Mra;
  return s;
#else
  // This build has no saved settings, so the command line is the only source.
  throw UsageError{"no link: give --tcp HOST:PORT or --serial DEVICE"};
#endif
}

namespace {

// A saved port name without a folder ("ttyUSB0") is a device in /dev.
std::string DevicePath(const std::string& port) { return port.find('/') == std::string::npos ? "/dev/" + port : port; }

}  // namespace

bool CliConnector::CommsOpen() {
  const LinkSettings& s = c_.settings;
  // The empty reason on success lets Connect print a reason only when the open gave one.
  reason_ = s.ConnectionType == kConnectionTcpIp ? c_.link.OpenTcp(s.IPAddress, s.Port, kSocketOpenWaitMs)
                                                 : c_.link.OpenSerial(DevicePath(s.COMPort), s.UseMRAHandshake);
  return c_.link.IsOpen();
}

void CliConnector::CommsClose() { c_.link.Close(); }

// A stop request makes the mark read false even while connected_ is still set.
bool CliConnector::ConnectedMark() const { return connected_ && !StopRequested(); }

// Session and host are declared before traffic, so they are built before traffic's constructor
// receives them.
Connection::Connection(MonitorPort& monitor) : traffic(session, host, monitor) {
  link.SetTraffic(&traffic);
  traffic.SetLink(&link);
}

Connection::~Connection() { link.Close(); }

int Connection::Connect(const LinkSettings& s) {
  settings = s;
  connector.SetConnectedMark(false);
  // Quiet is set before the error count is taken. A failed connect that counted no host error gets
  // the generic line below, so it never ends silently.
  host.SetQuiet(true);  // the interface data box of the window stays unshown
  const int errorsBefore = host.Errors();
  SetExitAtOnce(true);
  ZelvoConnecttoZelvoItemClick(traffic, connector, settings, flags, true);
  SetExitAtOnce(false);
  host.SetQuiet(false);
  // Both are needed: the mark can be set while the link has since closed.
  if (connector.ConnectedMark() && link.IsOpen()) return kExitOk;
  if (!connector.Reason().empty()) PrintError(connector.Reason());
  if (host.Errors() == errorsBefore) PrintError("the link to the interface was lost");
  return kExitLink;
}

void Connection::StartReconnecting(ReconnectPolicy& policy) { ReconnectLinkLost(policy, traffic, connector); }

bool Connection::ReconnectIfDue(ReconnectPolicy& policy) {
  // Each retry runs quiet, like the connect.
  host.SetQuiet(true);
  const bool back = ReconnectTick(policy, traffic, connector, false);
  host.SetQuiet(false);
  return back;
}

void Connection::ReportLost() const {
  PrintError(settings.ConnectionType == kConnectionTcpIp ? "Socket error, disconnecting."
                                                         : "Serial port error, disconnecting.");
}

ReplyWatch::ReplyWatch(TrafficState& st) : st_(st), list_(std::make_shared<ReplyList>()) {
  // The watch is registered before anything is sent, so a reply that arrives during the send is
  // not missed.
  st_.WaitingRequests.push_back(list_);
}

ReplyWatch::~ReplyWatch() {
  auto& w = st_.WaitingRequests;
  // Only this watch's own list is removed; other waiting lists stay registered.
  w.erase(std::remove(w.begin(), w.end(), list_), w.end());
}

// Drains the collected lines first, then checks lost, stop and timeout. With ack 'g', the line
// "g." returns '.'. The sleep step is capped at 100 ms, so a stop or a lost link is noticed
// quickly; a 2000 ms timeout takes about 20 steps.
char AwaitConfirmation(Connection& c, ReplyList& lines, char ack, int timeoutMs) {
  const std::int64_t start = c.host.TickMs();
  for (;;) {
    while (!lines.empty()) {
      const std::string line = std::move(lines.front());
      lines.pop_front();
      // "g." and its kind; a bare "!" (checksum error, buffers full) comes
      // without the acknowledgement character.
      if (line.size() == 2 && line[0] == ack) return line[1];
      if (line == "!") return '!';
    }
    if (c.Lost() || StopRequested()) return '\0';
    const std::int64_t left = timeoutMs - (c.host.TickMs() - start);
    if (left <= 0) return '\0';
    c.host.Sleep(static_cast<int>(std::min<std::int64_t>(left, 100)));
  }
}

// The decoder reads ack and confirmation as a two-character message. When it yields nothing, the
// bare confirmation character is shown.
std::string ConfirmationText(Connection& c, char ack, char confirmation) {
  if (confirmation == '\0') return "No confirmation";
  const std::string text = DecodeMessage(c.session.Decoder, std::string{ack, confirmation}, DecodeShowMessage);
  return text.empty() ? std::string(1, confirmation) : text;
}

char SendConfirmed(Connection& c, std::string_view command, int timeoutMs) {
  ReplyWatch watch(c.session.Traffic);
  // The character SendZelvoCommand appends, or the one the command ends in.
  const char ack = !command.empty() && IsAckChar(command.back()) ? command.back() : c.session.Traffic.NextAckChar;
  c.traffic.SendZelvoCommand(command);
  const char got = AwaitConfirmation(c, watch.Lines(), ack, timeoutMs);
  return got;
}

}  // namespace zelvo::cli
