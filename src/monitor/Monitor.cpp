/*
 * Binds MonitorModel's members to the free display, filter and analyser-log functions, passing its
 * own state, decoder and host. It also picks the status-bar warning text, which distinguishes
 * logging stopped by a failure from logging that is off.
 */
#include "monitor/Monitor.h"

#include "decode/DecodeContext.h"
#include "shell/Host.h"

namespace zelvo {

// Once the user switches logging on again, Enabled is true, and the usual text returns.
std::string UpdateWarningLabel(const MonitorState& monitor) {
  // Logging stopped by a full or unwritable folder must not look like
  // logging that was never switched on.
  if (monitor.Log.Stopped && !monitor.Log.Enabled)
    return monitor.Filter.Checked ? "FILTERING ACTIVE, LOGGING STOPPED" : "LOGGING STOPPED";
  return UpdateWarningLabel(monitor.Filter.Checked, monitor.Log.Enabled);
}

void MonitorModel::DisplaySerialString(int StringType, std::string_view s) {
  zelvo::DisplaySerialString(state_.Display, state_.Log, host_, StringType, s);
}

bool MonitorModel::LiveFilterMatches(std::string_view message, bool transmitted) {
  return zelvo::LiveFilterMatches(state_.Filter, decoder_, message, transmitted);
}

bool MonitorModel::ErrorHistoryAccepts(std::string_view decoded) {
  return zelvo::ErrorHistoryAccepts(state_.ErrorHistory, decoded, decoder_.HexNumbers);
}

// Empty messages, and messages arriving while the analyser log is closed, are dropped. Each line
// starts with the host's short date and long time.
void MonitorModel::AnalyserLogMessage(std::string_view message) {
  if (message.empty() || !state_.AnalyserLog.IsOpen()) return;
  const DateTime now = host_.Now();
  SecureLogWriteLine(state_.AnalyserLog, host_,
                     host_.ShortDate(now) + " " + host_.LongTime(now) + " " + std::string(message));
}

}  // namespace zelvo
