/*
 * Checks the measurement builder: the layout of its body, how spin edit text becomes a clamped
 * integer, and a decoder round trip for each unit in the caption list. MeasurementCommandBody
 * gives the hex body. MeasurementCommandString wraps it into a full command string, or posts a
 * message and returns nothing when its first argument rejects the send.
 */
#include "builders/Measurement.h"

#include <gtest/gtest.h>

#include "builders/SentDecode.h"
#include "link/Codec.h"
#include "support/FakeHost.h"

namespace zelvo {
namespace {

TEST(MeasurementBuilder, WorkedExamplesAndFieldBoundaries) {
  struct Case {
    int device, channel, unit, exponent, value;
    const char* body;
  };
  // Body order: 0E, device, channel, unit code, signed exponent byte and signed value word; unit
  // 41 is sent as 29, while 42 and 43 become FE and FF.
  for (const auto& c : {
           Case{1, 2, 0, -1, 215, "0E010200FF00D7"},  // 21.5 degrees
           Case{0, 0, 43, 0, 0, "0E0000FF000000"},    // "Custom"
           Case{0, 0, 42, 0, 0, "0E0000FE000000"},    // "No Units"
           Case{0, 0, 41, 0, -1, "0E000029 00FFFF"},  // "$/hour", value -1
           Case{255, 255, 4, 127, 32767, "0EFFFF047F7FFF"},
           Case{0, 0, 4, -128, -32768, "0E000004808000"},
       }) {
    // Spaces only group the expected text for reading and are dropped before comparing.
    std::string expected;
    for (const char* p = c.body; *p; ++p)
      if (*p != ' ') expected += *p;
    EXPECT_EQ(MeasurementCommandBody(c.device, c.channel, c.unit, c.exponent, c.value), expected) << c.body;
  }
  test::FakeHost host;
  // The full string is a backslash, 05, E4, 00 and then the body.
  EXPECT_EQ(MeasurementCommandString({}, host, 1, 2, 0, -1, 215), "\\05E4000E010200FF00D7");
  // The first argument {true, "0"} yields no command and leaves one host message.
  EXPECT_EQ(MeasurementCommandString({true, "0"}, host, 1, 2, 0, -1, 215), "");
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(MeasurementBuilder, SpinEditTextRule) {
  struct Case {
    const char* text;
    int value;
  };
  // An optional sign and digits are read, and anything after a decimal point is dropped toward
  // zero; text not starting that way, including a leading point, an exponent or a hex prefix,
  // yields the lower bound.
  for (const auto& c : {
           Case{"25.7", 25},
           Case{"-3.9", -3},
           Case{"215", 215},
           Case{" 12 ", 12},
           Case{"+7", 7},
           Case{"", -32768},
           Case{"abc", -32768},
           Case{".5", -32768},
           Case{"1e3", -32768},
           Case{"0x10", -32768},
           // Beyond the range: held at its end, never wrapped into another value.
           Case{"40000", 32767},
           Case{"-40000", -32768},
           Case{"99999999999999999999", 32767},
           Case{"-99999999999999999999", -32768},
       })
    EXPECT_EQ(ReadSpinEditText(c.text, -32768, 32767), c.value) << c.text;
  // Unreadable text gives the lower bound of whichever range is passed, and text too large is held
  // at the upper bound.
  EXPECT_EQ(ReadSpinEditText("x", -128, 127), -128);
  EXPECT_EQ(ReadSpinEditText("300", 0, 255), 255);
}

TEST(MeasurementBuilder, EveryUnitDecodesBackWithItsValue) {
  // The decoder's names for the list's units (codes 00 to 27 hex); the list
  // goes on with two units that the decoder names no more, then the two
  // fixed codes.
  const char* decoded[] = {" C",
                           " Amps",
                           " Degrees",
                           " Coulombs",
                           "",
                           " Farads",
                           " Henrys",
                           " Hertz",
                           " Joules",
                           " Katal",
                           " kg / m3",
                           " kg",
                           " Litres",
                           " Litres / hour",
                           " Litres / minute",
                           " Litres / second",
                           " Lux",
                           " Metres",
                           " Metres / minute",
                           " Metres / second",
                           " Metres / second2",
                           " Moles",
                           " Newton Metres",
                           " Newtons",
                           " Ohms",
                           " Pascal",
                           " %",
                           " Decibels",
                           " PPM",
                           " RPM",
                           " Seconds",
                           " Minutes",
                           " Hours",
                           " Sieverts",
                           " Steradian",
                           " Tesla",
                           " Volts",
                           " Watt Hours",
                           " Watts",
                           " Webers",
                           "",
                           "",
                           "",
                           ""};
  // There are 44 captions: codes 00 to 27 hex, two further units and the two fixed codes.
  ASSERT_EQ(std::size(decoded), MeasurementUnitCaptions().size());
  EXPECT_STREQ(MeasurementUnitCaptions()[6], "enrys");
  EXPECT_STREQ(MeasurementUnitCaptions()[40], "$/unit");
  test::FakeHost host;
  // Exponent -2 with value -1234 reads back as -12.34, except for unit 4, whose value reads as
  // TRUE or FALSE.
  for (int unit = 0; unit < kMeasurementUnitCount; ++unit) {
    const std::string command = MeasurementCommandString({}, host, 7, 3, unit, -2, -1234);
    const std::string value = unit == 4 ? " = TRUE" : " = -12.34";
    EXPECT_EQ(test::DecodeSent(command), "Measurement: Device 7 Channel 3" + value + decoded[unit]) << unit;
  }
  EXPECT_EQ(test::DecodeSent(MeasurementCommandString({}, host, 1, 2, 0, -1, 215)),
            "Measurement: Device 1 Channel 2 = 21.5 C");
  EXPECT_EQ(test::DecodeSent(MeasurementCommandString({}, host, 0, 0, 4, 0, 0)),
            "Measurement: Device 0 Channel 0 = FALSE");
  // Exponent 3 multiplies 32767 by 1000 in the decoded text.
  EXPECT_EQ(test::DecodeSent(MeasurementCommandString({}, host, 0, 0, 36, 3, 32767)),
            "Measurement: Device 0 Channel 0 = 32767000 Volts");
}

}  // namespace
}  // namespace zelvo
