/*
 * Tests the value-entry helpers: item text for number-list combos, reading a typed number against
 * a range in decimal or hex, mapping combo text to an item index, range checks on floating values,
 * and the entry-mode caption. Each check runs against a FakeHost that collects the messages shown
 * to the user. The tests count those messages, so a rejected entry must report exactly one error
 * and an accepted one none.
 */
#include "shell/ValueEntry.h"

#include <gtest/gtest.h>

#include "support/FakeHost.h"

namespace zelvo {
namespace {

TEST(ValueEntry, ListItems) {
  // The third field is an item count: {Integer, 0, 256} gives 256 items with "255" or "FF" at
  // index 255. {WithAll, 0, 255} gives 255 numbers plus a trailing "All", so 256 items. A Decimal
  // list prints "-100" even with hex on.
  const NumberList apps{NumberListKind::Integer, 0, 256};
  EXPECT_EQ(NumberListItems(apps, false)[255], "255");
  EXPECT_EQ(NumberListItems(apps, true)[255], "FF");
  const auto fade = NumberListItems({NumberListKind::Decimal, -100, 201}, true);
  EXPECT_EQ(fade.front(), "-100");
  EXPECT_EQ(fade.size(), 201u);
  const auto access = NumberListItems({NumberListKind::WithAll, 0, 255}, false);
  EXPECT_EQ(access.size(), 256u);
  EXPECT_EQ(access.back(), "All");
  // The name callback is appended after " - " only when it returns a non-empty name, so item 1
  // reads "01 - English" and items 0 and 2 stay bare.
  const auto langs = NumberListItems({NumberListKind::Language, 0, 3}, true,
                                     [](int n) { return n == 1 ? std::string("English") : std::string(); });
  EXPECT_EQ(langs, (std::vector<std::string>{"00", "01 - English", "02"}));
}

TEST(ValueEntry, RangedNumbers) {
  struct Case {
    const char* text;
    int low;
    int high;
    bool hex;
    int value;
  };
  // With hex on, a signed range reads the text as a byte and wraps it, so "80" gives -128 and "FF"
  // gives -1. "100" is over a byte and is rejected. Text after the number, as in "12 - Spanish",
  // is ignored.
  for (auto c : {Case{"300", 0, 255, false, kInvalidRangedNumber}, Case{"300", 0, 255, true, kInvalidRangedNumber},
                 Case{"80", -128, 127, true, -128}, Case{"7F", -128, 127, true, 127},
                 Case{"100", -128, 127, true, kInvalidRangedNumber}, Case{"FF", -128, 127, true, -1},
                 Case{"12 - Spanish", 0, 255, false, 12}, Case{"-5", -128, 127, false, -5},
                 Case{"abc", 0, 255, false, kInvalidRangedNumber},
                 // A text that cannot be read is no -1 in a signed range.
                 Case{"abc", -128, 127, false, kInvalidRangedNumber}, Case{"", -128, 127, false, kInvalidRangedNumber},
                 Case{"x", -128, 127, true, kInvalidRangedNumber}, Case{"-1", -128, 127, false, -1},
                 Case{"-$1", -128, 127, false, -1}}) {
    test::FakeHost host;
    EXPECT_EQ(ReadRangedNumber(host, c.text, c.low, c.high, c.hex), c.value) << c.text;
    // An accepted entry shows no message and a rejected one shows exactly one.
    EXPECT_EQ(host.messages.size(), c.value == kInvalidRangedNumber ? 1u : 0u) << c.text;
  }
  test::FakeHost host;
  ReadRangedNumber(host, "300", 0, 255, true);
  // The range in the message follows the hex flag: 00 to FF in hex, 0 to 255 in decimal.
  EXPECT_EQ(host.messages[0].Text, "Invalid input, must be a number in the range 00 to FF");
  ReadRangedNumber(host, "300", 0, 255, false);
  EXPECT_EQ(host.messages[1].Text, "Invalid input, must be a number in the range 0 to 255");
}

TEST(ValueEntry, IntegerComboGivesItemIndex) {
  test::FakeHost host;
  // The index is the value minus the low end: hex "80" is -128, giving index 0, and "0" gives 128.
  // Decimal "200" is above 127, so it gives no index.
  const NumberList plant{NumberListKind::Integer, -128, 256};
  EXPECT_EQ(CheckIntegerComboText(host, plant, "80", true), 0);
  EXPECT_EQ(CheckIntegerComboText(host, plant, "0", false), 128);
  EXPECT_EQ(CheckIntegerComboText(host, plant, "200", false), std::nullopt);
  // The "All" item of a list with "All" is a valid entry, and so is the
  // number of its position (255, FF): the range covers every item.
  const NumberList access{NumberListKind::WithAll, 0, 255};
  // Cleared so that the empty check below covers only the entries for the list with "All".
  host.messages.clear();
  EXPECT_EQ(CheckIntegerComboText(host, access, "All", true), 255);
  EXPECT_EQ(CheckIntegerComboText(host, access, "254", false), 254);
  EXPECT_EQ(CheckIntegerComboText(host, access, "255", false), 255);
  EXPECT_EQ(CheckIntegerComboText(host, access, "FF", true), 255);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(CheckIntegerComboText(host, access, "256", false), std::nullopt);
  EXPECT_EQ(host.messages.back().Text, "Invalid input, must be a number in the range 0 to 255");
}

TEST(ValueEntry, FloatingEdits) {
  struct Case {
    FloatingEditKind kind;
    std::optional<double> value;
    bool ok;
    const char* message;
  };
  // HvacTemperature rejects 127.5 and accepts -128.0. ShortInfoNumber accepts 3276.79 but rejects
  // 3276.8. Other has no range and accepts 1e300. A value that could not be read (nullopt) fails
  // with a message that ends in a space.
  for (auto c : {Case{FloatingEditKind::HvacTemperature, 127.5, false,
                      "Temperature must be in the range -128.0 to +127.0 degrees C"},
                 Case{FloatingEditKind::HvacTemperature, -128.0, true, ""},
                 Case{FloatingEditKind::ShortInfoNumber, 3276.79, true, ""},
                 Case{FloatingEditKind::ShortInfoNumber, 3276.8, false,
                      "Short Message Number must be in the range -3276.8 to +3276.7"},
                 Case{FloatingEditKind::ShortInfoNumber, -3276.8, true, ""},
                 Case{FloatingEditKind::Other, std::nullopt, false, "Invalid floating point number "},
                 Case{FloatingEditKind::Other, 1e300, true, ""}}) {
    test::FakeHost host;
    EXPECT_EQ(CheckFloatingValue(host, c.kind, c.value), c.ok);
    EXPECT_EQ(host.messages.empty() ? std::string() : host.messages[0].Text, c.message);
  }
  EXPECT_EQ(DataEntryModeText(true), "Data Entry Mode: HEXADECIMAL");
  EXPECT_EQ(DataEntryModeText(false), "Data Entry Mode: DECIMAL");
}

}  // namespace
}  // namespace zelvo
