#pragma once
// The traffic analyser's counters, filled from received traffic while the
// interface is in all-monitor mode.

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/Host.h"

namespace zelvo {

struct DecoderWorkspace;

struct AnalyserStats {
  int MessagesInSlot = 0;  // since the analyser's last refresh
  int ErrorsInSlot = 0;
  int CalCount = 0;  // point-to-point messages since the last reset
  std::array<int, 256> SourceCount{};
  std::array<int, 256> ApplicationCount{};
  std::array<int, 256> MMICount{};
  std::array<int, 256> MMISource{};  // unit of the last MMI seen per application

  // Turned from the counts above once a second by the analyser window.
  int MessagesTotal = 0, ErrorsTotal = 0;
  int MessagesPeak = 0, ErrorsPeak = 0;          // highest per-second count since the reset
  int MessagesSlotSum = 0, ErrorsSlotSum = 0;    // over the seconds of the current slot
  int MessagesSlotPeak = 0, ErrorsSlotPeak = 0;  // highest per-second count in the slot
  int SecondsInSlot = 0;
  DateTime StartTime;            // the last reset, on the wall clock
  std::int64_t StartTickMs = 0;  // the same on the monotonic clock, for the elapsed time
  int SlotLength = 3;            // seconds per slot: 2, 3, 5, 10, 30 or 60
  // Finished slots, oldest first, newest at 59.
  std::array<double, 60> AvgMessagesHistory{}, AvgErrorsHistory{};
  std::array<int, 60> PeakMessagesHistory{}, PeakErrorsHistory{};
  // Time slots during which the link was down at some moment: nothing could
  // be counted then, so their figures are not the bus's traffic. The current
  // slot, its seconds without a link and what they counted (left out of the
  // slot's averages), and the finished slots, same order.
  bool NoLinkInSlot = false;
  int NoLinkSecondsInSlot = 0;
  int NoLinkMessagesInSlot = 0, NoLinkErrorsInSlot = 0;
  std::array<bool, 60> NoLinkHistory{};
};

// Counts one received message; reuses the decoder's byte workspace.
void CaptureAnalyserMessage(AnalyserStats& stats, DecoderWorkspace& work, std::string_view m);

}  // namespace zelvo
