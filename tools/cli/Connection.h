#pragma once
// Connecting the tool to the interface as the window does: open the link,
// probe with "~~~", set default mode and read the interface's state. The
// link comes from --tcp or --serial, else from the window's saved settings.

#include <optional>
#include <string>
#include <string_view>

#include "link/Connect.h"
#include "link/MonitorPort.h"
#include "link/Reconnect.h"
#include "link/Traffic.h"
#include "shell/Session.h"
#include "tools/cli/Cli.h"

namespace zelvo::cli {

struct LinkOptions {
  std::optional<LinkSettings> Settings;  // from the command line
  bool Mra = false;                      // --mra-handshake
  int TimeoutMs = 2000;                  // confirmation and reply wait

  // --tcp HOST:PORT, --serial DEVICE, --mra-handshake, --timeout S.
  bool TakeOption(std::string_view arg, Args& args);
  // The command-line link, else the saved one; a usage error when neither.
  LinkSettings Resolve() const;
};

extern const char* const kLinkOptionsHelp;

class Connection;

// The link and the connected mark as the connect sequence drives them.
class CliConnector : public Connector {
 public:
  explicit CliConnector(Connection& c) : c_(c) {}
  bool CommsOpen() override;
  void CommsClose() override;
  // A stop request (SIGINT, SIGTERM) takes the mark away, as the window's
  // Connect button does during a reconnect try: the try ends at its next step.
  bool ConnectedMark() const override;
  void SetConnectedMark(bool on) override { connected_ = on; }
  void MainFormUpdateCaption() override {}
  void EnableItems() override {}
  void ClearLists() override {}
  const std::string& Reason() const { return reason_; }

 private:
  Connection& c_;
  bool connected_ = false;
  std::string reason_;
};

// Everything one connected run owns.
class Connection {
 public:
  explicit Connection(MonitorPort& monitor);
  ~Connection();

  // Connects; kExitOk, or kExitLink after the window's error text.
  int Connect(const LinkSettings& settings);
  bool Lost() const { return link.Lost() || !link.IsOpen(); }
  // The window's words for a link that went away.
  void ReportLost() const;
  // Staying connected, with the window's retry schedule and gap lines: the
  // link went away (Lost()): closes it, shows the gap's first line and starts
  // the tries.
  void StartReconnecting(ReconnectPolicy& policy);
  // Makes the try that is due, if any; true when the link is back (the gap's
  // closing line shown).
  bool ReconnectIfDue(ReconnectPolicy& policy);

  Session session;
  PosixLink link;
  CliHost host{&link};
  Traffic traffic;
  LinkFlags flags;
  LinkSettings settings;
  CliConnector connector{*this};
};

// Waits up to timeoutMs for the confirmation of the command just sent with
// acknowledgement character `ack` (lines collected in `lines`): the
// confirmation character, or '\0' when none came.
char AwaitConfirmation(Connection& c, ReplyList& lines, char ack, int timeoutMs);
// The window's text for a confirmation ("OK", "No Acknowledgement", ...).
std::string ConfirmationText(Connection& c, char ack, char confirmation);

// A reply list registered with the traffic engine for its lifetime.
class ReplyWatch {
 public:
  explicit ReplyWatch(TrafficState& st);
  ~ReplyWatch();
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;
  ReplyList& Lines() { return *list_; }

 private:
  TrafficState& st_;
  std::shared_ptr<ReplyList> list_;
};

// Sends one command with an acknowledgement character and waits for its
// confirmation: its character, or '\0' when none came in time.
char SendConfirmed(Connection& c, std::string_view command, int timeoutMs);

}  // namespace zelvo::cli
