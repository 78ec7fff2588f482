/*
 * Tests the parsing that follows outgoing command text to keep an InterfaceState current.
 * ExtractVersion turns version text into a number. CheckInterfaceOptions updates options, the
 * all-monitor flag and the last route from each command, and IsToLocalPCI returns the routed form
 * of a command that reaches the local PCI or empty otherwise. State carries across calls, so the
 * order of commands in each test matters.
 */
#include "diagnostics/InterfaceState.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

TEST(ExtractVersion, Texts) {
  struct Case {
    const char* text;
    int version;
  };
  // The number is major times 256 plus the part after the dot read as hex: "3.12" gives 3*256+0x12
  // = 786 and "3.30" gives 816. "7FFFFF.FF" reaches the largest int, while "800000" would need
  // 0x800000*256 and yields 0.
  for (auto c : {Case{"4.0.07", 1024}, Case{"3.12", 786}, Case{"4", 1024}, Case{"", 0}, Case{"3.30", 816},
                 Case{"123456789.1", 0},
                 // Too large for a version number: unknown, never an overflow.
                 Case{"FFFFFFF.0", 0}, Case{"800000", 0}, Case{"7FFFFF.FF", 0x7FFFFFFF}})
    EXPECT_EQ(ExtractVersion(c.text), c.version) << c.text;
}

// Reset clears options and all-monitor; the route is rebuilt as the address plus "00" only once
// the address is known, so 5 gives "0500".
TEST(CheckInterfaceOptions, ResetWithUnknownAddressKeepsRoute) {
  InterfaceState s;
  s.InterfaceOptions1 = 0x59;
  s.AllMonitorActive = true;
  s.LastRoute = "0700";
  CheckInterfaceOptions(s, "~~~");
  EXPECT_EQ(s.InterfaceOptions1, 0);
  EXPECT_FALSE(s.AllMonitorActive);
  EXPECT_EQ(s.LastRoute, "0700");
  s.PCIAddress = 5;
  CheckInterfaceOptions(s, "~~~");
  EXPECT_EQ(s.LastRoute, "0500");
}

TEST(CheckInterfaceOptions, ModeCommandsLeaveTheirOptions) {
  InterfaceState s;
  s.PCIAddress = 1;
  CheckInterfaceOptions(s, "~~~");
  CheckInterfaceOptions(s, "||");
  EXPECT_EQ(s.InterfaceOptions1, 0x11);
  CheckInterfaceOptions(s, "~~~");
  CheckInterfaceOptions(s, "A3300051");
  EXPECT_EQ(s.InterfaceOptions1, 0x51);
  EXPECT_EQ(s.LastRoute, "0100");
  EXPECT_TRUE(s.LastCommandToLocalPCI);
}

TEST(CheckInterfaceOptions, BareWriteAfterResetIsLocal) {
  InterfaceState s;
  s.PCIAddress = 5;
  CheckInterfaceOptions(s, "~~~");
  // After a reset at address 5, a bare command is sent as "06", route "0500", then the command.
  EXPECT_EQ(IsToLocalPCI(s, "A3300059"), "060500A3300059");
  CheckInterfaceOptions(s, "A3300059");
  EXPECT_EQ(s.InterfaceOptions1, 0x59);
}

TEST(CheckInterfaceOptions, WriteToAnotherUnitIsNotLocal) {
  InterfaceState s;
  s.PCIAddress = 1;
  s.LastRoute = "0100";
  s.InterfaceOptions1 = 0x51;
  // A routed write to unit 05 moves the route and is not local, so its value 0x59 leaves the
  // options alone.
  CheckInterfaceOptions(s, "\\060500A3300059C7g");
  EXPECT_EQ(s.LastRoute, "0500");
  EXPECT_EQ(s.InterfaceOptions1, 0x51);
  EXPECT_FALSE(s.LastCommandToLocalPCI);
  EXPECT_EQ(IsToLocalPCI(s, "A3300059"), "");  // a bare command follows the last route
}

TEST(CheckInterfaceOptions, AllMonitorOnlyWithItsValue) {
  InterfaceState s;
  s.PCIAddress = 1;
  // Only value 48 turns all-monitor on, with options 0x52; value 49 changes neither.
  CheckInterfaceOptions(s, "@A3400048");
  EXPECT_EQ(s.InterfaceOptions1, 0x52);
  EXPECT_TRUE(s.AllMonitorActive);
  InterfaceState t;
  t.PCIAddress = 1;
  CheckInterfaceOptions(t, "@A3400049");
  EXPECT_EQ(t.InterfaceOptions1, 0);
  EXPECT_FALSE(t.AllMonitorActive);
}

TEST(CheckInterfaceOptions, MultiByteWriteTracksOnlyCoveredParameters) {
  InterfaceState s;
  s.PCIAddress = 1;
  CheckInterfaceOptions(s, "@A430005177");
  EXPECT_EQ(s.InterfaceOptions1, 0x51);
  // Parameters 3E..42 in one write; a value beyond the text reads as 0.
  CheckInterfaceOptions(s, "@A73E00C1AA48F1");
  // Values C1, AA, 48 and F1 fall on 3E to 41 in order, so 40 gets 48 and turns all-monitor on,
  // and 42 reads as 0.
  EXPECT_EQ(s.InterfaceOptions2, 0xC1);
  EXPECT_TRUE(s.AllMonitorActive);
  EXPECT_EQ(s.InterfaceOptions1Pwr, 0xF1);
  EXPECT_EQ(s.InterfaceOptions3, 0x00);
  // Two values are covered, 21 and 22; only 05 is in the text, so 22 becomes 0.
  CheckInterfaceOptions(s, "@A4210005");
  EXPECT_EQ(s.ApplicationAddress1, 0x05);
  EXPECT_EQ(s.ApplicationAddress2, 0x00);
}

TEST(CheckInterfaceOptions, RoutedCommandSetsRoute) {
  InterfaceState s;
  s.PCIAddress = 1;
  // The route becomes the bytes between "\\06" and the command, and the options stay 0 because the
  // write is not local.
  CheckInterfaceOptions(s, "\\06020903A3300051");
  EXPECT_EQ(s.LastRoute, "020903");
  EXPECT_FALSE(s.LastCommandToLocalPCI);
  EXPECT_EQ(s.InterfaceOptions1, 0);
}

TEST(CheckInterfaceOptions, UnknownAddressCountsAsLocal) {
  InterfaceState s;
  // With no address set, the command still counts as local and the route falls back to "0000".
  EXPECT_EQ(IsToLocalPCI(s, "\\060700A3300051"), "060700A3300051");
  EXPECT_EQ(s.LastRoute, "0000");
}

}  // namespace
}  // namespace zelvo
