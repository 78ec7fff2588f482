#pragma once
// A load probe: with ZELVO_HEARTBEAT set to a file name, a 10 ms timer
// measures how late the event loop runs it and, with the panes' line counts,
// the command log's lines and the resident memory, writes the figures to
// that file at exit. Off (no timer at all) without the variable.
// ZELVO_HEARTBEAT_SECONDS closes the window after that many seconds.
// ZELVO_HEARTBEAT_OPEN=analyser opens the traffic analyser while it runs
// and writes its totals as counted at the close.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace zelvo {

class TMainForm;

class Heartbeat : public QObject {
  Q_OBJECT
 public:
  explicit Heartbeat(TMainForm& form);
  void Finish();

 private:
  void Beat();
  void Sample();
  void CloseAll();

  TMainForm& form_;
  QString file_;
  QTimer beat_;
  QTimer sample_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  std::vector<qint64> lateness_;
  std::vector<long> rssKb_;
  std::vector<qint64> cpuMs_;
  std::vector<qint64> wallMs_;
  int maxTransmitLines_ = 0;
  int maxReceiveLines_ = 0;
  bool finished_ = false;
  qint64 messagesAtLogStart_ = -1;
  long analyserMessagesTotal_ = -1;
  long analyserErrorsTotal_ = -1;
};

}  // namespace zelvo
