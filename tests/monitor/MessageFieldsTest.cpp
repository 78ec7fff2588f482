#include "monitor/MessageFields.h"

#include <gtest/gtest.h>

#include "decode/Decode.h"
#include "diagnostics/InterfaceState.h"
#include "shell/Session.h"

namespace zelvo {
namespace {

struct Case {
  const char* message;
  int flags;
  bool stored;
  int application;
  int unit;
};

TEST(MessageFieldsTest, ApplicationAndUnitOfEachForm) {
  Session s;
  s.Interface.InterfaceOptions1 = kDefaultModeOptions;
  s.Interface.PCIAddress = 1;
  const Case cases[] = {
      {"050C3800790539", 8, false, 0x38, 12},     // SAL from local unit 12
      {"05203801030579AA", 8, false, 0x38, 3},    // behind bridge 20: unit 03
      {"860C0100A3300051", 8, false, -1, 12},     // a unit's reply: no application
      {"\\06100000A3300051", 8, true, -1, 0x10},  // a sent command: its destination
      {"\\0538007905", 8, true, 0x38, -1},        // a sent multipoint command: no unit
      {"D8382000000000", 8, false, -1, -1},       // a status reply
      {"g.", 8, false, -1, -1},                   // a confirmation
      {"", 8, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const MessageFields f = DecodeMessageFields(s.Decoder, c.message, c.flags, c.stored);
    EXPECT_EQ(f.Application, c.application);
    EXPECT_EQ(f.Unit, c.unit);
  }
}

TEST(MessageFieldsTest, ConfirmationAfterAMessageTakesNothingFromIt) {
  // The decoder leaves its workspace alone for a confirmation: the fields
  // must not be read from the message before.
  Session s;
  s.Interface.InterfaceOptions1 = kDefaultModeOptions;
  EXPECT_EQ(DecodeMessageFields(s.Decoder, "050C3800790539", 8, false).Unit, 12);
  const MessageFields f = DecodeMessageFields(s.Decoder, "g.", 8, false);
  EXPECT_EQ(f.Decoded, "OK");
  EXPECT_EQ(f.Application, -1);
  EXPECT_EQ(f.Unit, -1);
}

TEST(MessageFieldsTest, BasicModeLosesTheSource) {
  // In basic mode the interface drops the source unit; the application stays.
  Session s;
  s.Interface.InterfaceOptions1 = 0;
  const MessageFields f = DecodeMessageFields(s.Decoder, "050C38790539", 8, false);
  EXPECT_EQ(f.Decoded, "GA 5 On");
  EXPECT_EQ(f.Application, 0x38);
  EXPECT_EQ(f.Unit, -1);
}

}  // namespace
}  // namespace zelvo
