/*
 * Implements the Traffic engine over the Session state. Commands pass from SendZelvoCommand to
 * SendZelvoString to CommsSendString. The first adds a checksum and an acknowledgement character
 * as the settings demand and decodes the result; the second shows the string and adds the carriage
 * return; the third writes to the Link. Received characters go through ProcessReceivedText, which
 * turns control bytes into tags and calls CompleteMessage at each terminator. CompleteMessage then
 * feeds the monitor, the decoder, the error history, the analyser, MMI capture and every waiting
 * request list, in that order.
 */
#include "link/Traffic.h"

#include "decode/Decode.h"
#include "decode/ShortInfo.h"
#include "diagnostics/MmiCapture.h"
#include "link/Link.h"
#include "link/MonitorPort.h"
#include "shell/Host.h"
#include "shell/Session.h"

namespace zelvo {

namespace {

// These characters both end a received message and set PciResponded.
bool IsConfirmation(unsigned char c) {
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '\'':
    case '.':
    case '~': return true;
    default: return false;
  }
}

}  // namespace

Traffic::Traffic(Session& session, Host& host, MonitorPort& monitor)
    : session_(session), host_(host), monitor_(monitor) {}

bool Traffic::CommsIsOpen() const { return link_ != nullptr && link_->IsOpen(); }

void Traffic::SendZelvoCommand(std::string_view command) {
  if (!CommsIsOpen() || command.empty()) return;
  auto& st = session_.Traffic;
  std::string s(command);
  // The checksum is computed over the command alone, before any acknowledgement character is
  // added.
  if (session_.Interface.InterfaceOptions1 & kOptChecksum) s += MakeChecksum(s);
  const bool wantAck =
      session_.User.UseAckChars || (st.Flags.FullSpeedRun && st.Flags.RunActive) || st.Flags.QualityTestShown;
  // A command that already ends in an acknowledgement character keeps it; otherwise the next
  // character of the cycle is added.
  if (wantAck && !IsAckChar(s.back())) {
    s += st.NextAckChar;
    // Cycles from 'g' through 'z' and back to 'g'.
    st.NextAckChar = st.NextAckChar == 'z' ? 'g' : static_cast<char>(st.NextAckChar + 1);
  }
  // Cleared here and set again by ProcessReceivedText when an acknowledgement character comes
  // back.
  st.Flags.PciReady = false;
  const std::string decoded = DecodeMessage(session_.Decoder, s, session_.Decoder.DecodeOptions | DecodeTransmitted);
  SendZelvoString(s, decoded);
}

void Traffic::SendZelvoString(std::string_view s, std::string_view DecodedString) {
  if (!CommsIsOpen() || s.empty()) return;
  // The filter only governs display; the string is written whether or not it matches.
  if (monitor_.LiveFilterMatches(s, true)) {
    monitor_.DisplaySerialString(kStringTransmit, std::string(s) + "<CR>");
    if (session_.User.ShowDecodedMessage && !DecodedString.empty())
      monitor_.DisplaySerialString(kStringTransmit, " = " + std::string(DecodedString));
  }
  CheckInterfaceOptions(session_.Interface, s);
  CommsSendString(std::string(s) + '\r');
}

void Traffic::CommsSendString(std::string_view s) {
  if (CommsIsOpen()) link_->Write(s);
}

void Traffic::Delay(double seconds) {
  const std::int64_t start = host_.TickMs();
  // A wait from a script may be any number: keep it finite and in range.
  if (!(seconds >= 0.0)) seconds = 0.0;
  if (seconds > 1e9) seconds = 1e9;
  // For example, 0.25 s gives 250 ms. NaN and negative values have already become 0 above.
  const auto wait = static_cast<std::int64_t>(seconds * 1000.0);
  do {
    host_.PumpOnce();
    host_.Sleep(100);
  } while (host_.TickMs() - start <= wait);
}

std::string ShowAsciiText(std::string_view b) {
  std::string a;
  std::size_t p = 0;
  // Reads hex pairs from left to right and skips any character that does not start a digit pair on
  // its own. For example, "41<CR>07" gives "A_": 41 is 'A', the tag is skipped one character at a
  // time, and 07 is unprintable.
  while (p + 1 < b.size()) {
    const int hi = HexDigitValue(b[p]);
    const int lo = HexDigitValue(b[p + 1]);
    if (hi >= 0 && lo >= 0) {
      const int byte = hi * 16 + lo;
      a += (byte >= 32 && byte <= 126) ? static_cast<char>(byte) : '_';
      p += 2;
    } else {
      p += 1;
    }
  }
  return a;
}

void Traffic::ProcessReceivedText(std::string_view s) {
  auto& st = session_.Traffic;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    bool ends = true;
    // Every case that leaves ends true completes the message after appending: CR, LF, XON, XOFF,
    // any other control or non-ASCII byte, and a confirmation character. Only ordinary printable
    // characters keep the message open.
    switch (c) {
      case 13: st.ReceiveBuffer += "<CR>"; break;
      case 10: st.ReceiveBuffer += "<LF>"; break;
      case 17: st.ReceiveBuffer += "<XON>"; break;
      case 19: st.ReceiveBuffer += "<XOFF>"; break;
      default:
        if (c < 32 || c >= 127) {
          // For example, byte 7 becomes "<7>".
          st.ReceiveBuffer += '<' + std::to_string(c) + '>';
        } else if (IsConfirmation(c)) {
          st.Flags.PciResponded = true;
          if (st.Flags.QualityTestShown) IncrementQualityTestCounter(session_.Quality, ch);
          st.ReceiveBuffer += ch;
        } else {
          if (IsAckChar(ch)) st.Flags.PciReady = true;
          st.ReceiveBuffer += ch;
          ends = false;
        }
    }
    // The cap applies only to open messages: at 4096 characters the buffer is completed and
    // counted in OverlongMessages.
    if (!ends && st.ReceiveBuffer.size() >= kMaxReceiveBuffer) {
      ++st.OverlongMessages;
      ends = true;
    }
    if (ends) CompleteMessage();
  }
}

void Traffic::EndCutMessage() {
  if (!session_.Traffic.ReceiveBuffer.empty()) CompleteMessage();
}

void Traffic::CompleteMessage() {
  auto& st = session_.Traffic;
  // Take the buffer first: a consumer below may (through a nested wait) let
  // more text arrive, which must start a message of its own.
  std::string B = std::move(st.ReceiveBuffer);
  // A moved-from string is valid but not guaranteed empty, so it is cleared explicitly.
  st.ReceiveBuffer.clear();

  if (session_.User.ShowASCII && B.size() > 1) {
    const std::string a = ShowAsciiText(B);
    if (!a.empty()) B += "  \"" + a + "\"";
  }
  std::string M;
  // Longer renderings keep only the text before the first tag: "8600<CR>" gives M "8600", and
  // "<CR>" alone gives an empty M. One- or two-character renderings, such as a lone ".", are kept
  // whole.
  if (B.size() > 2) {
    const auto lt = B.find('<');
    M = lt == std::string::npos ? std::string() : B.substr(0, lt);
  } else {
    M = B;
  }

  const bool allMonitor = session_.Interface.AllMonitorActive;
  // With all-monitor active nothing is displayed or decoded here; M goes to the analyser below
  // instead.
  if (monitor_.LiveFilterMatches(M, false) && !allMonitor) {
    // A message that is only a line feed is not shown, but it is still decoded and passed on.
    if (B != "<LF>") monitor_.DisplaySerialString(kStringReceive, B);
    auto& dec = session_.Decoder;
    const std::string D = DecodeMessage(dec, M, dec.DecodeOptions | DecodeLive);
    if (session_.User.ShowDecodedMessage && !D.empty()) {
      monitor_.DisplaySerialString(kStringReceive, " = " + D);
      DisplayReconstructedMessages(dec.DecodeOptions);
    }
    const std::string E = DecodeMessage(dec, M, 15);
    if (!E.empty() && monitor_.ErrorHistoryAccepts(E)) {
      TTokenList tokens;
      SplitTokens(DecodeMessage(dec, M, 8), ";", tokens);
      for (int i = 0; i < tokens.TokenCount; ++i) st.ErrorHistory.push_back(tokens.Token[static_cast<std::size_t>(i)]);
      while (st.ErrorHistory.size() > kErrorHistoryLines) st.ErrorHistory.pop_front();
    }
  }
  if (allMonitor) {
    CaptureAnalyserMessage(session_.Analyser, session_.Decoder.Work, M);
    if (st.AnalyserLogToFile) monitor_.AnalyserLogMessage(M);
  }
  const int mmiType = session_.Mmi.MMIType;
  if (mmiType == kMmiInstallation || mmiType == kMmiApplication || mmiType == kMmiLevel)
    CaptureMMIReply(session_.Mmi, M);
  // Messages that start with a tag, such as "<LF>", are withheld from requests. Every waiting
  // list, nested ones included, gets the full rendering B.
  if (st.AwaitingReply() && !B.empty() && B[0] != '<')
    for (auto& list : st.WaitingRequests) list->push_back(B);
}

void Traffic::DisplayReconstructedMessages(int Options) {
  // Short-information reassembly hands out finished or abandoned texts.
  for (;;) {
    std::string text = TakeReconstructedMessage(session_.Decoder, Options);
    if (text.empty()) break;
    monitor_.DisplaySerialString(kStringReceive, " * " + text);
  }
}

}  // namespace zelvo
