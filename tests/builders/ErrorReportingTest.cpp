/*
 * Checks the error reporting builders from both directions. An ErrorReport's category, severity,
 * device, flags and four-digit data become a body behind an application header. The send,
 * acknowledge and reset commands refuse flag combinations that break their rules: they show a
 * message on the host and return an empty string. Text decoded from a sent report is read back by
 * ReadErrorHistoryEntry into the same fields. Relay() supplies the starting report that most cases
 * then change, and the history reader is also fed hand-written lines, some of which it can only
 * partly read.
 */
#include "builders/ErrorReporting.h"

#include <gtest/gtest.h>

#include "builders/SentDecode.h"
#include "decode/ErrorReporting.h"
#include "support/FakeHost.h"

namespace zelvo {
namespace {

ErrorReport Relay() {
  ErrorReport r;
  r.Category = "Output:Relay";
  r.Device = 12;
  r.Severity = 2;  // "Minor Failure"
  return r;
}

TEST(ErrorReportingBuilder, WorkedExamples) {
  test::FakeHost host;
  ErrorReport r = Relay();
  r.MostRecent = true;
  r.Acknowledged = true;
  // The new header form is \05 CE 00, and the send command byte 15 becomes 05 when OldHeader is
  // set. In the second flags byte, MostRecent 20 and Acknowledged 10 with severity 2 make 32. The
  // 0C is device 12 and 0000 the data.
  EXPECT_EQ(ErrorCommandString({}, host, r, ErrorCommand::Send), "\\05CE0015D4320C0000");
  r.OldHeader = true;
  EXPECT_EQ(ErrorCommandBody(host, r, ErrorCommand::Send), "05D4320C0000");

  ErrorReport ack = Relay();
  ack.MostSevere = true;  // bit 4 goes out whatever "Acknowledged" shows
  // Acknowledge sends 25. With only MostSevere set, the second flags byte is 1A: MostSevere 08,
  // plus 10, plus severity 2.
  EXPECT_EQ(ErrorCommandBody(host, ack, ErrorCommand::Acknowledge), "25D41A0C0000");

  ErrorReport reset;
  reset.Category = "Input:Key Unit";
  reset.Device = 1;
  reset.Severity = 4;
  reset.MostRecent = reset.Acknowledged = true;  // none of these go out with a reset
  reset.Data = "beef";
  // The reset command byte is 35 and the data goes out as BEEF. Its word 5008 has no bit for
  // severity 4 either.
  EXPECT_EQ(ErrorCommandBody(host, reset, ErrorCommand::ResetMostSevere), "35500801BEEF");
  EXPECT_TRUE(host.messages.empty());
}

TEST(ErrorReportingBuilder, FlagsWordForEveryCategoryAndSeverity) {
  const auto names = ErrorCategoryNames();
  ASSERT_EQ(names.size(), 13u);
  for (const auto& name : names) {
    for (int severity = 0; severity < 5; ++severity) {
      ErrorReport r;
      r.Category = name;
      r.Severity = severity;
      // Without flags the word is the category code OR the severity. The three flags together add
      // 38, made of 08, 10 and 20.
      EXPECT_EQ(ErrorFlagsWord(r), ErrorCategoryCode(name) | severity) << name;
      r.MostSevere = r.MostRecent = r.Acknowledged = true;
      EXPECT_EQ(ErrorFlagsWord(r), ErrorCategoryCode(name) | severity | 0x38) << name;
    }
  }
  ErrorReport none;
  none.Category = "";
  none.Severity = 3;
  // An empty category contributes nothing, leaving only the severity.
  EXPECT_EQ(ErrorFlagsWord(none), 0x0003);
}

TEST(ErrorReportingBuilder, RulesRefuseWithTheirMessages) {
  struct Case {
    bool mostSevere, mostRecent;
    ErrorCommand command;
    const char* data;
    const char* message;  // nullptr: sent
  };
  // Send needs at least one of MostSevere and MostRecent, Acknowledge exactly one, and a reset
  // none. The data must be exactly four hex digits, so "123", "12345", "12G4", "" and a leading
  // space are refused.
  const Case cases[] = {
      {false, false, ErrorCommand::Send, "0000", kErrorNotFlagged},
      {true, false, ErrorCommand::Send, "0000", nullptr},
      {false, true, ErrorCommand::Send, "0000", nullptr},
      {true, true, ErrorCommand::Send, "0000", nullptr},
      {false, false, ErrorCommand::Acknowledge, "0000", kAcknowledgeNeedsOneFlag},
      {true, true, ErrorCommand::Acknowledge, "0000", kAcknowledgeNeedsOneFlag},
      {true, false, ErrorCommand::Acknowledge, "0000", nullptr},
      {false, false, ErrorCommand::ResetMostSevere, "0000", nullptr},
      {true, false, ErrorCommand::Send, "12G4", kInvalidErrorData},
      {true, false, ErrorCommand::Send, "123", kInvalidErrorData},
      {true, false, ErrorCommand::Send, "12345", kInvalidErrorData},
      {true, false, ErrorCommand::Send, "", kInvalidErrorData},
      {false, false, ErrorCommand::ResetMostSevere, " 123", kInvalidErrorData},
  };
  for (const auto& c : cases) {
    test::FakeHost host;
    ErrorReport r = Relay();
    r.MostSevere = c.mostSevere;
    r.MostRecent = c.mostRecent;
    r.Data = c.data;
    const std::string text = ErrorCommandString({}, host, r, c.command);
    if (c.message) {
      EXPECT_EQ(text, "");
      ASSERT_EQ(host.messages.size(), 1u) << c.message;
      EXPECT_EQ(host.messages[0].Text, c.message);
      EXPECT_EQ(host.messages[0].Icon, MsgIcon::Error);
    } else {
      // A sent report has the same length as the header form with six body bytes: 18 characters.
      EXPECT_EQ(text.size(), std::string("\\05CE00150000000000").size()) << c.data;
      EXPECT_TRUE(host.messages.empty());
    }
  }
}

// This covers every category and severity in both number formats. MostSevere is set for even
// severities and MostRecent for odd ones, so each report has exactly one of them and none is
// refused. The mixed-case data reads back in upper case.
TEST(ErrorReportingBuilder, SentReportsDecodeAndFillTheFieldsBack) {
  test::FakeHost host;
  for (bool hex : {false, true}) {
    for (const auto& name : ErrorCategoryNames()) {
      for (int severity = 0; severity < 5; ++severity) {
        ErrorReport r;
        r.Category = name;
        r.Device = 200;
        r.Severity = severity;
        r.Data = "A1b2";
        r.MostSevere = severity % 2 == 0;
        r.MostRecent = !r.MostSevere;
        r.Acknowledged = severity > 2;
        const std::string decoded = test::DecodeSent(ErrorCommandString({}, host, r, ErrorCommand::Send), hex);
        const ErrorHistoryFill fill = ReadErrorHistoryEntry(decoded, hex);
        EXPECT_EQ(fill.Category, name) << decoded;
        EXPECT_EQ(fill.Severity, ErrorSeverityCaptions()[static_cast<std::size_t>(severity)]) << decoded;
        EXPECT_EQ(fill.Device, 200) << decoded;
        EXPECT_EQ(fill.Data, "A1B2") << decoded;
        EXPECT_EQ(fill.MostSevere, r.MostSevere) << decoded;
        EXPECT_EQ(fill.MostRecent, r.MostRecent) << decoded;
        EXPECT_EQ(fill.Acknowledged, r.Acknowledged) << decoded;
      }
    }
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST(ErrorReportingBuilder, HistoryEntriesOfEveryKind) {
  // The worked example of a received report.
  ErrorHistoryFill f = ReadErrorHistoryEntry(
      "Error Report: Output:Relay, Device 5, Minor Failure, Flags: MostSevere, Data = 0102", false);
  EXPECT_EQ(f.Category, "Output:Relay");
  EXPECT_EQ(f.Device, 5);
  EXPECT_EQ(f.Severity, "Minor Failure");
  EXPECT_EQ(f.Data, "0102");
  EXPECT_TRUE(f.MostSevere);
  EXPECT_FALSE(f.MostRecent);
  EXPECT_FALSE(f.Acknowledged);

  // A reset carries no severity; an unknown category selects none.
  f = ReadErrorHistoryEntry("Error Clear_Most_Severe: Unknown System Category, Device 0C, Flags: None, Data = FFFF",
                            true);
  // In hex format "Device 0C" reads as 12. With no severity in the line, the part after the
  // device, "Flags: None", lands in Severity.
  EXPECT_EQ(f.Category, "Unknown System Category");
  EXPECT_EQ(f.Device, 12);
  EXPECT_EQ(f.Severity, "Flags: None");
  EXPECT_EQ(f.Data, "FFFF");

  // The category's own "Device" is not the device number.
  f = ReadErrorHistoryEntry("Error Report: Output:Device Controller, Device 7, OK, Flags: MostRecent, Data = 0000",
                            false);
  EXPECT_EQ(f.Category, "Output:Device Controller");
  EXPECT_EQ(f.Device, 7);
  EXPECT_EQ(f.Severity, "OK");

  // Text that is no report fills nothing it cannot read.
  f = ReadErrorHistoryEntry("Error: Unknown", false);
  // A line with no report fields fills only the category, and an empty line fills nothing.
  EXPECT_EQ(f.Category, "Unknown");
  EXPECT_FALSE(f.Device.has_value());
  EXPECT_EQ(f.Severity, "");
  EXPECT_EQ(f.Data, "");
  f = ReadErrorHistoryEntry("", false);
  EXPECT_EQ(f.Category, "");
  EXPECT_FALSE(f.Device.has_value());
  // "Device" in decimal format does not read hexadecimal digits.
  EXPECT_FALSE(ReadErrorHistoryEntry("E: X, Device 0C, OK, Flags: None, Data = 0000", false).Device.has_value());
}

}  // namespace
}  // namespace zelvo
