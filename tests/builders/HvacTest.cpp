/*
 * Checks the HVAC command builders against hand-worked hex. It covers the byte for each command
 * and operation, the field order inside each body, the encodings of mode, fan, status, level,
 * plant type and schedule time, and the caption lists that change with the operation. An
 * HvacMessage is filled field by field with the values the helper encoders return. HvacCommandBody
 * turns it into a hex body, and HvacCommandString wraps that body into a full command string.
 * Later tests pin the pages and controls each command selects and the messages the range checks
 * post to the host. The last test reads each built string back through the transmit decoder.
 */
#include "builders/Hvac.h"

#include <gtest/gtest.h>

#include "builders/SentDecode.h"
#include "support/FakeHost.h"

namespace zelvo {
namespace {

// Short names for the two operations, which decide command bytes, level scales and caption lists
// below.
constexpr int kHvac = kHvacOperationHvac;
constexpr int kHumidity = kHvacOperationHumidity;

TEST(HvacBuilder, WorkedExamples) {
  test::FakeHost host;
  // Each string is a backslash, 05, AC, 00 and then the command byte with its zone group: the on,
  // off and refresh bytes are 79, 01 and 21, and group 3 is written 03 while 255 is FF.
  EXPECT_EQ(HvacZoneGroupCommandString({}, host, kHvacOnByte, 3), "\\05AC007903");
  EXPECT_EQ(HvacZoneGroupCommandString({}, host, kHvacOffByte, 255), "\\05AC0001FF");
  EXPECT_EQ(HvacZoneGroupCommandString({}, host, kHvacRefreshByte, 0), "\\05AC002100");

  HvacMessage m;
  m.Command = kHvacZoneReading;
  m.ZoneGroup = 1;
  m.ZoneList = 0x06;  // zones 1 and 2
  // 20.0 degrees is 20 × 256 = 5120, the word 1400 that follows 15 01 06 in the expected string,
  // before a zero sensor status byte.
  m.Level = HvacLevelWord(kHvac, 20.0);
  EXPECT_EQ(HvacCommandString({}, host, m), "\\05AC00150106140000");

  EXPECT_EQ(HvacLevelWord(kHumidity, 50.0), 0x7FFF);  // 32767.5 truncated
  // 100 percent reaches the top word FFFF, so together with 50 giving 7FFF the humidity scale is
  // 65535 per 100 percent.
  EXPECT_EQ(HvacLevelWord(kHumidity, 100.0), 0xFFFF);
  // The humidity setback limit lands on 7D; the full grid of command bytes is in the next test.
  EXPECT_EQ(HvacCommandByte(kHumidity, kHvacSetLimit, kHvacSetbackLimit), 0x7D);
  // The last entry of each plant type list maps to FF (index 11 of twelve HVAC entries, index 4 of
  // five humidity entries), while other indexes such as 3 pass through as their own value.
  EXPECT_EQ(HvacPlantTypeByte(kHvac, 11), 0xFF);  // "Any"
  EXPECT_EQ(HvacPlantTypeByte(kHumidity, 4), 0xFF);
  EXPECT_EQ(HvacPlantTypeByte(kHumidity, 3), 0x03);
  // Day 1 plus 7:30 is 1440 + 450 = 1890 minutes from the start of day 0.
  EXPECT_EQ(HvacScheduleMinutes("07:30", 1), 1890);  // 0762
  // Negative percentages reach -32768 at -100 while positive ones stop at 7FFF at 100; 50 lands on
  // 3FFF and -1 on -327, both cut toward zero.
  EXPECT_EQ(HvacRawLevelWord(-100), -32768);         // 8000
  EXPECT_EQ(HvacRawLevelWord(0), 0);
  EXPECT_EQ(HvacRawLevelWord(100), 0x7FFF);
  EXPECT_EQ(HvacRawLevelWord(50), 0x3FFF);
  EXPECT_EQ(HvacRawLevelWord(-1), -327);

  // Cleared so that only the plant level differs from zero in the set plant level body.
  m = {};
  m.Command = kHvacSetPlantLevel;
  m.PlantLevel = -1;
  // Body order: command 36, zone group, zone list, mode, plant type, plant level and fan; a plant
  // level of -1 is written as the two's-complement byte FF.
  EXPECT_EQ(HvacCommandBody(m),
            "360000"
            "00"
            "00"
            "FF"
            "00");
  m.PlantLevel = 127;
  // Characters 10 and 11 hold the plant level byte; 127 and -128 are the two ends of a signed
  // byte, 7F and 80.
  EXPECT_EQ(HvacCommandBody(m).substr(10, 2), "7F");
  m.PlantLevel = -128;
  EXPECT_EQ(HvacCommandBody(m).substr(10, 2), "80");
}

// Gives each field a distinct value, so that every expected body shows which fields its command
// carries, in what order, and which it leaves out.
TEST(HvacBuilder, EveryCommandByteAndLayout) {
  HvacMessage m;
  m.ZoneGroup = 0x12;
  m.ZoneList = 0x7F;
  m.Status = 0x6F;
  m.Error = 0x0B;
  m.Mode = 0x7B;
  m.PlantType = 0xFF;
  m.Fan = 0x7F;
  m.PlantLevel = -128;
  m.Level = -2;
  m.SensorStatus = 3;
  m.Entry = 9;
  m.Format = 6;
  // 6 × 1440 + 23 × 60 + 59 = 10079, the last minute of the week.
  m.Time = 6 * 1440 + 23 * 60 + 59;  // Sat 23:59 = 275F
  struct Case {
    int op, command, limit;
    const char* body;
  };
  // Each body's length after the command byte equals that byte's low three bits (15 carries 5
  // bytes: 12 7F FFFE 03, and 89 carries 9); the humidity byte is the HVAC byte plus 08, 18 or 20
  // depending on the command.
  for (const auto& c : {
           Case{kHvac, kHvacZoneReading, 0, "15127FFFFE03"},
           Case{kHumidity, kHvacZoneReading, 0, "1D127FFFFE03"},
           Case{kHvac, kHvacSetZoneMode, 0, "2F127F7BFFFFFE7F"},
           Case{kHumidity, kHvacSetZoneMode, 0, "47127F7BFFFFFE7F"},
           Case{kHvac, kHvacSetLimit, kHvacUpperGuardLimit, "55127FFFFE7B"},
           Case{kHvac, kHvacSetLimit, kHvacLowerGuardLimit, "5D127FFFFE7B"},
           Case{kHvac, kHvacSetLimit, kHvacSetbackLimit, "65127FFFFE7B"},
           Case{kHumidity, kHvacSetLimit, kHvacUpperGuardLimit, "6D127FFFFE7B"},
           Case{kHumidity, kHvacSetLimit, kHvacLowerGuardLimit, "75127FFFFE7B"},
           Case{kHumidity, kHvacSetLimit, kHvacSetbackLimit, "7D127FFFFE7B"},
           Case{kHvac, kHvacPlantStatus, 0, "05127FFF6F0B"},
           Case{kHumidity, kHvacPlantStatus, 0, "0D127FFF6F0B"},
           Case{kHvac, kHvacSetPlantLevel, 0, "36127F7BFF807F"},
           Case{kHumidity, kHvacSetPlantLevel, 0, "4E127F7BFF807F"},
           Case{kHvac, kHvacScheduleEntry, 0, "89127F09077B275FFFFE"},
           Case{kHumidity, kHvacScheduleEntry, 0, "A9127F09077B275FFFFE"},
           Case{kHvac, kHvacOnOffRefresh, 0, ""},
       }) {
    // Schedule bodies carry entry 09, then the format index plus one (6 is sent as 07), mode, the
    // time word 275F and the level; the level -2 appears as the word FFFE, and on/off/refresh
    // yields no body here.
    m.Operation = c.op;
    m.Command = c.command;
    m.Limit = c.limit;
    EXPECT_EQ(HvacCommandBody(m), c.body) << c.op << " " << c.command << " " << c.limit;
  }
  test::FakeHost host;
  m.Command = kHvacZoneReading;
  // With the first argument {true, "12345"} both builders return an empty string instead of a
  // command, and the two calls leave two messages on the host.
  EXPECT_EQ(HvacCommandString({true, "12345"}, host, m), "");
  EXPECT_EQ(HvacZoneGroupCommandString({true, "12345"}, host, kHvacOnByte, 1), "");
  EXPECT_EQ(host.messages.size(), 2u);
}

// Pins the bit positions in the mode, fan and status bytes and the scaling of level words and
// schedule times.
TEST(HvacBuilder, FieldEncodings) {
  // The mode value fills the low three bits and the four flags take 08, 10, 20 and 40, so mode 3
  // with all flags is 7B.
  EXPECT_EQ(HvacModeByte(4, false, false, false, false), 0x04);
  EXPECT_EQ(HvacModeByte(0, true, false, false, false), 0x08);
  EXPECT_EQ(HvacModeByte(0, false, true, false, false), 0x10);
  EXPECT_EQ(HvacModeByte(0, false, false, true, false), 0x20);
  EXPECT_EQ(HvacModeByte(0, false, false, false, true), 0x40);
  EXPECT_EQ(HvacModeByte(3, true, true, true, true), 0x7B);
  // The fan speed fills the low six bits, up to 63, and the flag adds 40.
  EXPECT_EQ(HvacFanByte(0, false), 0x00);
  EXPECT_EQ(HvacFanByte(63, false), 0x3F);
  EXPECT_EQ(HvacFanByte(0, true), 0x40);
  EXPECT_EQ(HvacFanByte(63, true), 0x7F);
  // Boxes: first, second, "Fan Active", "Damper Open", "Error", "Busy".
  EXPECT_EQ(HvacStatusByte({true, false, false, false, false, false}), 0x01);
  EXPECT_EQ(HvacStatusByte({false, true, false, false, false, false}), 0x02);
  EXPECT_EQ(HvacStatusByte({false, false, true, false, false, false}), 0x04);
  EXPECT_EQ(HvacStatusByte({false, false, false, true, false, false}), 0x08);
  // The error box sets 40 and the busy box 20, the reverse of their order in the argument list;
  // all six together give 6F.
  EXPECT_EQ(HvacStatusByte({false, false, false, false, true, false}), 0x40);
  EXPECT_EQ(HvacStatusByte({false, false, false, false, false, true}), 0x20);
  EXPECT_EQ(HvacStatusByte({true, true, true, true, true, true}), 0x6F);
  // Temperatures in 1/256 degree steps, truncated toward zero.
  EXPECT_EQ(HvacLevelWord(kHvac, 20.0), 0x1400);
  EXPECT_EQ(HvacLevelWord(kHvac, 127.0), 0x7F00);
  // -128 × 256 = -32768, the smallest word; -0.001 gives -0.256, which is cut to 0 rather than -1.
  EXPECT_EQ(HvacLevelWord(kHvac, -128.0), -32768);
  EXPECT_EQ(HvacLevelWord(kHvac, -0.001), 0);
  EXPECT_EQ(HvacLevelWord(kHvac, 22.5), 0x1680);
  EXPECT_EQ(HvacLevelWord(kHumidity, 0.0), 0);
  // 0.01 percent × 655.35 = 6.55, cut to 6.
  EXPECT_EQ(HvacLevelWord(kHumidity, 0.01), 6);
  // Schedule times: any blank, or a time past the day, is no time.
  EXPECT_EQ(HvacScheduleMinutes("00:00", 0), 0);
  // Day 6 at 23:59 is 10079, the last minute accepted; the text must be exactly two digits, a
  // colon and two digits.
  EXPECT_EQ(HvacScheduleMinutes("23:59", 6), 10079);
  for (const char* bad : {"__:__", "07:3_", "7:30", " 7:30", "", "07.30", "24:00", "12:60", "99:99"})
    EXPECT_EQ(HvacScheduleMinutes(bad, 1), std::nullopt) << bad;
  // A day index of 7 is rejected even with a valid time.
  EXPECT_EQ(HvacScheduleMinutes("07:30", 7), std::nullopt);
}

// Caption lists and labels switch with the operation; the asserted texts keep their trailing
// spaces and degree sign exactly.
TEST(HvacBuilder, ListsFollowTheOperation) {
  EXPECT_EQ(HvacCommandItems(kHvac)[1], "Zone Temperature");
  EXPECT_EQ(HvacCommandItems(kHumidity)[1], "Zone Humidity");
  EXPECT_EQ(HvacCommandItems(kHumidity).size(), 7u);
  EXPECT_EQ(HvacModeItems(kHvac).size(), 5u);
  EXPECT_EQ(HvacModeItems(kHumidity).back(), "Humidity Control");
  EXPECT_EQ(HvacPlantTypeItems(kHvac).size(), 12u);
  EXPECT_EQ(HvacPlantTypeItems(kHumidity).size(), 5u);
  EXPECT_EQ(HvacErrorItems(kHumidity)[4], "Humidity Sensor failure");
  EXPECT_EQ(HvacStatusCaptions(kHumidity)[0], "Humidifying Plant");
  EXPECT_EQ(HvacStatusCaptions(kHvac)[1], "Heating Plant");
  EXPECT_EQ(HvacFormatItems()[1], "4 periods/day, week / weekend ");
  EXPECT_EQ(HvacFormatItems()[4], "6 periods/day, week / weekend ");
  EXPECT_EQ(HvacReadingLabel(kHvac), "Temperature \u00BAC");
  EXPECT_EQ(HvacReadingLabel(kHumidity), "Humidity %");
  EXPECT_EQ(HvacLevelLabel(kHumidity, true), "Raw Level %");
}

// For each command, HvacCommandChange yields three stack indexes and the visibility of each
// control. Among these seven commands, on/off/refresh alone disables the operation choice and
// hides Send. Set plant level alone swaps the level edit and raw level controls for the plant
// level control.
TEST(HvacBuilder, PagesAndControlsPerCommand) {
  struct Case {
    int command, s1, s2, s3;
    bool operation, send, levelEdit, plantLevel, fan, setback, aux, guard, raw;
  };
  for (const auto& c : {
           Case{kHvacOnOffRefresh, 0, 0, 0, false, false, true, false, true, true, true, true, true},
           Case{kHvacZoneReading, 1, 3, 0, true, true, true, false, true, true, true, true, true},
           Case{kHvacSetZoneMode, 1, 2, 1, true, true, true, false, true, true, true, true, true},
           Case{kHvacSetLimit, 1, 2, 2, true, true, true, false, true, false, false, false, true},
           Case{kHvacPlantStatus, 1, 1, 1, true, true, true, false, false, true, true, true, true},
           Case{kHvacSetPlantLevel, 1, 2, 1, true, true, false, true, true, true, true, true, false},
           Case{kHvacScheduleEntry, 1, 2, 3, true, true, true, false, true, true, false, false, true},
       }) {
    const HvacCommandView v = HvacCommandChange(c.command);
    EXPECT_EQ(std::tuple(v.Stack1, v.Stack2, v.Stack3), std::tuple(c.s1, c.s2, c.s3)) << c.command;
    EXPECT_EQ(v.OperationEnabled, c.operation) << c.command;
    EXPECT_EQ(v.SendVisible, c.send) << c.command;
    EXPECT_EQ(v.LevelEditVisible, c.levelEdit) << c.command;
    EXPECT_EQ(v.PlantLevelVisible, c.plantLevel) << c.command;
    EXPECT_EQ(v.FanVisible, c.fan) << c.command;
    EXPECT_EQ(v.SetbackVisible, c.setback) << c.command;
    EXPECT_EQ(v.AuxiliaryVisible, c.aux) << c.command;
    EXPECT_EQ(v.GuardVisible, c.guard) << c.command;
    EXPECT_EQ(v.RawLevelVisible, c.raw) << c.command;
  }
  // Switching to schedule entry clears the setback and auxiliary controls but keeps guard, while
  // set limit clears guard.
  EXPECT_TRUE(HvacCommandChange(kHvacScheduleEntry).ClearSetback);
  EXPECT_TRUE(HvacCommandChange(kHvacScheduleEntry).ClearAuxiliary);
  EXPECT_FALSE(HvacCommandChange(kHvacScheduleEntry).ClearGuard);
  EXPECT_TRUE(HvacCommandChange(kHvacSetLimit).ClearGuard);
}

// Each case gets a fresh host, so a rejection must post exactly one message with the listed text
// and an acceptance must post none.
TEST(HvacBuilder, ChecksAndTheirMessages) {
  struct Case {
    int op;
    const char* what;  // "raw", "level", "reading"
    const char* text;
    double value;
    bool number;
    const char* message;  // nullptr: accepted
  };
  // The expected message keeps its trailing space.
  const char* kNotFloat = "Invalid floating point number ";
  for (const auto& c : {
           // Raw levels are whole numbers from -100 to 100; surrounding spaces and a plus sign are
           // accepted, while a fraction or non-numeric text gets the range message.
           Case{kHvac, "raw", "100", 0, true, nullptr},
           Case{kHvac, "raw", "-100", 0, true, nullptr},
           Case{kHvac, "raw", " +5 ", 0, true, nullptr},
           Case{kHvac, "raw", "101", 0, true, kHvacRawLevelRangeError},
           Case{kHvac, "raw", "-101", 0, true, kHvacRawLevelRangeError},
           Case{kHvac, "raw", "50.5", 0, true, kHvacRawLevelRangeError},
           Case{kHvac, "raw", "abc", 0, true, kHvacRawLevelRangeError},  // not read as -1
           Case{kHvac, "raw", "", 0, true, kHvacRawLevelRangeError},
           Case{kHvac, "level", "", 20.0, true, nullptr},
           Case{kHvac, "level", "", -128.0, true, nullptr},
           Case{kHvac, "level", "", 127.5, true, kHvacTemperatureRangeError},
           Case{kHvac, "level", "", 0, false, kNotFloat},
           Case{kHumidity, "level", "", 100.0, true, nullptr},
           Case{kHumidity, "level", "", -0.5, true, kHvacHumidityRangeError},
           Case{kHumidity, "level", "", 100.5, true, kHvacHumidityRangeError},
           Case{kHvac, "reading", "", 127.0, true, nullptr},
           Case{kHvac, "reading", "", -128.0, true, nullptr},
           Case{kHvac, "reading", "", 127.5, true, kHvacTemperatureRangeError},
           Case{kHvac, "reading", "", 0, false, kNotFloat},
           Case{kHumidity, "reading", "", 150.0, true, kHvacTemperatureRangeError},
           Case{kHumidity, "reading", "", 110.0, true, kHvacHumidityRangeError},
           Case{kHumidity, "reading", "", -1.0, true, kHvacHumidityRangeError},
           Case{kHumidity, "reading", "", 55.5, true, nullptr},
       }) {
    test::FakeHost host;
    // A case with number set to false passes no value, standing for text that did not parse.
    const std::optional<double> v = c.number ? std::optional<double>(c.value) : std::nullopt;
    bool ok = false;
    if (std::string(c.what) == "raw")
      ok = CheckHvacRawLevel(host, c.text).has_value();
    else if (std::string(c.what) == "level")
      ok = CheckHvacLevel(host, c.op, v);
    else
      ok = CheckHvacReading(host, c.op, v);
    const std::string label = std::string(c.what) + " " + c.text + " " + std::to_string(c.value);
    EXPECT_EQ(ok, c.message == nullptr) << label;
    if (c.message) {
      ASSERT_EQ(host.messages.size(), 1u) << label;
      EXPECT_EQ(host.messages[0].Text, c.message) << label;
    } else {
      EXPECT_TRUE(host.messages.empty()) << label;
    }
  }
}

// Builds commands with HvacCommandString and reads them back through DecodeSent, so builder and
// decoder must agree on each field used.
TEST(HvacBuilder, BuiltCommandsDecodeToTheEnteredValues) {
  test::FakeHost host;
  auto decode = [&](const HvacMessage& m) { return test::DecodeSent(HvacCommandString({}, host, m)); };
  HvacMessage m;
  m.ZoneGroup = 1;
  m.ZoneList = 0x06;
  m.Command = kHvacZoneReading;
  m.Level = HvacLevelWord(kHvac, 20.0);
  // Zone list 06 sets bits 1 and 2, read back as zones 1 and 2; sensor status 0 reads as No Error.
  EXPECT_EQ(decode(m), "HVAC: Zone Temperature, Zone Group 1, Zones 1 2, 20.00°C, No Error");
  m.Level = HvacLevelWord(kHvac, -12.5);
  m.SensorStatus = 2;
  // -12.5 × 256 = -3200, shown with two decimals; sensor status 2 is out of calibration.
  EXPECT_EQ(decode(m), "HVAC: Zone Temperature, Zone Group 1, Zones 1 2, -12.50°C, Sensor out of calibration");
  m.Operation = kHumidity;
  m.Level = HvacLevelWord(kHumidity, 55.0);
  // Changing only the operation changes the command byte, the scale and the captions.
  EXPECT_EQ(decode(m), "Humidity: Zone, Zone Group 1, Zones 1 2, 55.00%, Sensor out of calibration");

  m = {};
  m.ZoneGroup = 7;
  m.ZoneList = 0x01;
  m.Command = kHvacSetZoneMode;
  // Mode 3 with the setback and aux flags; the aux flag makes the decoder show the fan byte, here
  // continuous at speed 12.
  m.Mode = HvacModeByte(3, false, true, false, true);
  m.PlantType = HvacPlantTypeByte(kHvac, 2);
  m.Level = HvacLevelWord(kHvac, 21.5);
  m.Fan = HvacFanByte(12, true);
  EXPECT_EQ(decode(m),
            "HVAC: Set Zone Mode, Zone Group 7, Zones 0, Mode: Heat & Cool, Flags: Aux, Setback, Type: Evaporative, "
            "Level 21.50°C, Aux: Continuous, Speed 12");
  // With the raw flag the level reads as four hex digits (raw 50 gives 3FFF), and clearing aux
  // drops the fan text.
  m.Mode = HvacModeByte(1, true, false, false, false);
  m.Level = HvacRawLevelWord(50);
  EXPECT_EQ(decode(m),
            "HVAC: Set Zone Mode, Zone Group 7, Zones 0, Mode: Heat Only, Flags: Raw, Type: Evaporative, "
            "Level 3FFF");

  m = {};
  m.Operation = kHumidity;
  m.Command = kHvacSetLimit;
  m.Limit = kHvacSetbackLimit;
  m.Level = HvacLevelWord(kHumidity, 40.0);
  // The zero mode byte after the level word leaves the raw flag clear, so the limit reads as a
  // percentage.
  EXPECT_EQ(decode(m), "Humidity: Set Setback Limit, Zone Group 0, No Zones, Limit 40.00%");

  m = {};
  m.Command = kHvacPlantStatus;
  m.ZoneList = 0x7F;
  m.PlantType = HvacPlantTypeByte(kHvac, 11);
  // Boxes first, fan, error and busy give 01 + 04 + 40 + 20 = 65, read as cooling on, heating off,
  // fan active, damper closed, busy and error; error 4 reads as a temperature sensor failure.
  m.Status = HvacStatusByte({true, false, true, false, true, true});
  m.Error = 4;
  EXPECT_EQ(decode(m),
            "HVAC: Zone Plant Status, Zone Group 0, Zones 0 1 2 3 4 5 6, Type: Any, Cooling Plant On, "
            "Heating Plant Off, Fan Active, Damper Closed, Busy, Error, Temperature Sensor failure");

  m = {};
  m.Command = kHvacSetPlantLevel;
  // -2 travels as the byte FE and reads back signed; the fan byte 05 has no continuous bit, so it
  // reads as automatic with no speed.
  m.PlantLevel = -2;
  m.Mode = HvacModeByte(2, false, false, false, true);
  m.Fan = HvacFanByte(5, false);
  EXPECT_EQ(decode(m),
            "HVAC: Set Plant Level, Zone Group 0, No Zones, Mode: Cool Only, Flags: Aux, Type: None, "
            "Level: -2, Aux: Automatic");

  m = {};
  m.Command = kHvacScheduleEntry;
  m.Entry = 3;
  m.Format = 6;
  m.Mode = HvacModeByte(1, false, false, false, false);
  // Day 1 at 07:30 reads back as Mon 7:30, so day 0 is Sunday; format index 6 reads as No Fixed
  // Periods.
  m.Time = *HvacScheduleMinutes("07:30", 1);
  m.Level = HvacLevelWord(kHvac, 18.0);
  EXPECT_EQ(decode(m),
            "HVAC: Schedule Entry, Zone Group 0, No Zones, Entry 3, Format: No Fixed Periods, "
            "Mode: Heat Only, Flags: None, Start Mon 7:30, Set Level 18.00°C");
}

}  // namespace
}  // namespace zelvo
