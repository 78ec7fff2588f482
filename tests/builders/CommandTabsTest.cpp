// The builders of the Labels, Control, audio, telephony, security and access
// control tabs: field values to the bytes after the SAL header.

#include <gtest/gtest.h>

#include "builders/AccessControl.h"
#include "builders/Audio.h"
#include "builders/CommandText.h"
#include "builders/Control.h"
#include "builders/Labels.h"
#include "builders/Security.h"
#include "builders/Telephony.h"
#include "shell/ValueEntry.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(CommandText, SendPutsTheHeaderInFrontOrReportsWithoutSending) {
  test::TrafficBench b;
  // The returned text is the header \05, the application byte E0, a 00 byte and the body 0901. The
  // link receives that same text ended by a carriage return.
  EXPECT_EQ(SendSalCommand(b.traffic, 0xE0, {"0901", {}}), "\\05E0000901");
  EXPECT_EQ(b.link.written, std::vector<std::string>{"\\05E0000901\r"});

  EXPECT_EQ(SendSalCommand(b.traffic, 0xE0, CommandResult::Fail("Bad.")), "");
  ASSERT_EQ(b.host.messages.size(), 1u);
  EXPECT_EQ(b.host.messages[0].Text, "Bad.");
  EXPECT_EQ(b.host.messages[0].Icon, MsgIcon::Error);

  // An invalid remote network path is reported first, and only once.
  b.session.User.Remote = {true, "1"};
  // With remote path "1" enabled, the message count goes from one to two, not three, and the new
  // message is the path message.
  EXPECT_EQ(SendSalCommand(b.traffic, 0xE0, CommandResult::Fail("Bad.")), "");
  ASSERT_EQ(b.host.messages.size(), 2u);
  EXPECT_EQ(b.host.messages[1].Text, "Invalid Remote Network Path.");
  // A valid path "0A" changes the leading header digits from 05 to 03, and this second command is
  // written to the link.
  b.session.User.Remote = {true, "0A"};
  EXPECT_EQ(SendSalCommand(b.traffic, 0xE0, {"0901", {}}).substr(0, 3), "\\03");
  EXPECT_EQ(b.link.written.size(), 2u);
}

TEST(CommandText, OnlyPrintableAsciiTravelsAsText) {
  // Empty text passes. The tab and 0x7F cases fall just outside the accepted band from space to
  // tilde, and the UTF-8 case fails on its bytes above 0x7F.
  EXPECT_TRUE(IsBusText(""));
  EXPECT_TRUE(IsBusText(" azAZ09~!"));
  EXPECT_FALSE(IsBusText("caf\xC3\xA9"));  // UTF-8 of a non-ASCII letter
  EXPECT_FALSE(IsBusText("a\tb"));
  EXPECT_FALSE(IsBusText("\x7F"));
}

// The number lists of these tabs at 0, their last value and one past it, in
// both number formats: the index the entry stands for, or the range message.
TEST(CommandTabsNumbers, BoundariesInBothFormats) {
  // The three lists cover the kinds the tabs use: plain integers, a list whose text "All" gives
  // 255, and the language list whose entries begin with their number.
  const NumberList byte{NumberListKind::Integer, 0, 256};       // groups, values, volume, application
  const NumberList access{NumberListKind::WithAll, 0, 255};     // network, access point
  const NumberList language{NumberListKind::Language, 0, 256};  // the Labels language
  struct Case {
    const NumberList* list;
    const char* text;
    bool hex;
    int index;  // -1: the range message
  };
  // Hex "100" is 256, one past FF, so it is refused like decimal "256". "-1", "" and "12x" show
  // that a sign, empty text and trailing letters are refused as well. On the access list "All" and
  // "255" give the same index, and a language entry is read by its leading number.
  const Case cases[] = {
      {&byte, "0", false, 0},
      {&byte, "255", false, 255},
      {&byte, "256", false, -1},
      {&byte, "00", true, 0},
      {&byte, "ff", true, 255},
      {&byte, "100", true, -1},
      {&byte, "-1", false, -1},
      {&byte, "", false, -1},
      {&byte, "12x", false, -1},
      {&access, "0", false, 0},
      {&access, "254", false, 254},
      {&access, "All", false, 255},
      {&access, "255", false, 255},
      {&access, "256", false, -1},
      {&access, "FE", true, 254},
      {&access, "100", true, -1},
      {&language, "9 - English (Philippines)", false, 9},
      {&language, "FF", true, 255},
      {&language, "256", false, -1},
  };
  // Each case gets its own FakeHost, so the message count it sees belongs to that case alone.
  for (const auto& c : cases) {
    test::FakeHost host;
    const auto index = CheckIntegerComboText(host, *c.list, c.text, c.hex);
    if (c.index < 0) {
      EXPECT_EQ(index, std::nullopt) << c.text;
      ASSERT_EQ(host.messages.size(), 1u) << c.text;
      // The range message depends only on the number format, not on the list, so the access list,
      // whose last value is 255, also shows "0 to 255".
      EXPECT_EQ(host.messages[0].Text,
                std::string("Invalid input, must be a number in the range ") + (c.hex ? "00 to FF" : "0 to 255"))
          << c.text;
    } else {
      EXPECT_EQ(index, c.index) << c.text;
      EXPECT_TRUE(host.messages.empty()) << c.text;
    }
  }
}

TEST(LabelsBuilder, WorkedExamples) {
  LabelFields f;
  f.Group = 5;
  f.Data = "AB";
  // Group 5 with text "AB" gives A5 and then five bytes: group 05, options 00, the language byte
  // 01, and the ASCII codes 41 42. The command byte is A0 plus the count of bytes after it.
  EXPECT_EQ(LabelCommandBody(f).Body,
            "A505000141"
            "42");
  f.Application = 202;
  f.ActionSelector = 3;
  // Application 202 sets bit 0 of the options (01) and places the action selector 03 between the
  // options and the language byte. That grows the count to six and the command byte to A6.
  EXPECT_EQ(LabelCommandBody(f).Body,
            "A60501030141"
            "42");

  LabelFields icon;
  icon.Type = kLabelIcon;
  icon.Variant = 2;
  icon.Data = "300";
  icon.Group = 1;
  // Variant 2 in bits 5-6 is 40, and the icon type in bits 1-3 adds 02, giving options 42. After
  // the language byte and a further 01, the icon number 300 goes out as the two bytes 01 2C.
  EXPECT_EQ(LabelCommandBody(icon).Body,
            "A6014201"
            "01012C");

  LabelFields language;
  language.Type = kLabelLanguage;
  language.Language = 9;
  language.Group = 0x22;
  language.Data = "ignored";
  // A language label drops its data. The body is group 22, options 06 and language 09: three
  // bytes, so the command byte is A3.
  EXPECT_EQ(LabelCommandBody(language).Body, "A3220609");

  LabelFields empty;
  // Default LabelFields produce group 00, options 00 and the language byte 01.
  EXPECT_EQ(LabelCommandBody(empty).Body, "A3000001");
}

TEST(LabelsBuilder, OptionsLengthAndDataTable) {
  struct Case {
    int app, variant, type;
    const char* data;
    bool hex;
    const char* body;  // "" when an error is expected
    const char* error;
  };
  const std::string sixteen = Repeat('Z', 16);
  const std::string seventeen = Repeat('Z', 17);
  // Variant 3 text gives options 60. For the language type with application 202, 67 is 60 + 06 +
  // 01, and the 00 after it sits in the action selector's place. The sixteen-character case has a
  // null body and is checked apart. Decimal icons accept 0 to 65535 and refuse 65536, letters, a
  // sign and empty text. Hex icons need exactly four digits, so "12C" and "12" are refused
  // although their values fit; lowercase "012c" goes out as 012C.
  const Case cases[] = {
      // Variant in bits 5-6, application 202 in bit 0, the type in bits 1-3.
      {56, 3, kLabelText, "", false, "A3006001", ""},
      {202, 3, kLabelLanguage, "", false, "A400670001", ""},
      {56, 0, kLabelText, sixteen.c_str(), false, nullptr, ""},
      {56, 0, kLabelText, seventeen.c_str(), false, "", "A text label has at most 16 characters."},
      {56, 0, kLabelText, "\xC3\xA9t\xC3\xA9", false, "", kNonAsciiTextMessage},
      // Icon numbers: decimal 0 and 65535, one past; hex exactly four digits.
      {56, 0, kLabelIcon, "0", false,
       "A6000201"
       "010000",
       ""},
      {56, 0, kLabelIcon, "65535", false,
       "A6000201"
       "01FFFF",
       ""},
      {56, 0, kLabelIcon, "65536", false, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "abc", false, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "-1", false, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "", false, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "012c", true,
       "A6000201"
       "01012C",
       ""},
      {56, 0, kLabelIcon, "FFFF", true,
       "A6000201"
       "01FFFF",
       ""},
      {56, 0, kLabelIcon, "12C", true, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "12", true, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "12G4", true, "", kInvalidLabelData},
      {56, 0, kLabelIcon, "", true, "", kInvalidLabelData},
  };
  // Every case starts from fresh fields. An empty expected body means only the error is compared;
  // a null body selects the length check instead.
  for (const auto& c : cases) {
    LabelFields f;
    f.Application = c.app;
    f.Variant = c.variant;
    f.Type = c.type;
    f.Data = c.data;
    f.HexNumbers = c.hex;
    const CommandResult r = LabelCommandBody(f);
    EXPECT_EQ(r.Error, c.error) << c.data;
    if (c.body == nullptr) {
      // Sixteen characters: N = 16 + 2 + 1 = 19, command byte B3.
      EXPECT_EQ(r.Body.substr(0, 2), "B3");
      // The 20 bytes are the command byte and its 19 followers, two hex digits each.
      EXPECT_EQ(r.Body.size(), 2u * 20);
    } else if (*c.body) {
      EXPECT_EQ(r.Body, c.body) << c.data;
    }
  }
}

TEST(LabelsBuilder, CaptionsLengthsAndWarning) {
  // The data caption gains "(HEX)" only for an icon number in hex format, and a language label has
  // no data caption. The maximum lengths match the data checks: 16 text characters, five decimal
  // digits for 65535, or four hex digits.
  EXPECT_EQ(LabelDataCaption(kLabelText, true), "Text label (ASCII)");
  EXPECT_EQ(LabelDataCaption(kLabelIcon, false), "Icon number");
  EXPECT_EQ(LabelDataCaption(kLabelIcon, true), "Icon number (HEX)");
  EXPECT_EQ(LabelDataCaption(kLabelLanguage, true), "");
  EXPECT_EQ(LabelDataMaxLength(kLabelText, false), 16);
  EXPECT_EQ(LabelDataMaxLength(kLabelIcon, false), 5);
  EXPECT_EQ(LabelDataMaxLength(kLabelIcon, true), 4);
  // The cases sit on each side of 48 and 127 and next to 202 and 205, the points where the warning
  // changes.
  for (int app : {48, 127, 202, 205}) EXPECT_FALSE(LabelApplicationNeedsWarning(app)) << app;
  for (int app : {0, 47, 128, 201, 203, 204, 206, 255}) EXPECT_TRUE(LabelApplicationNeedsWarning(app)) << app;
}

TEST(ControlBuilder, TriggerAndEnable) {
  // Trigger control uses application CA and enable control CB. The send body is 02, the group and
  // the value; the indicator kill is 09 and the group.
  EXPECT_EQ(ControlApplication(true), 0xCA);
  EXPECT_EQ(ControlApplication(false), 0xCB);
  EXPECT_EQ(ControlSendBody(10, 255), "020AFF");
  EXPECT_EQ(ControlSendBody(1, 0), "020100");
  EXPECT_EQ(ControlSendBody(255, 128), "02FF80");
  EXPECT_EQ(ControlIndicatorKillBody(7), "0907");
  EXPECT_STREQ(ControlGroupCaption(false), "Enable Group");
  EXPECT_STREQ(ControlValueCaption(true), "Action Selector");
}

TEST(AudioBuilder, MasterCommands) {
  struct Case {
    AudioMasterFields f;
    const char* body;
  };
  // The lambda names the AudioMasterFields members in order, so each table row stays on one line.
  auto fields = [](int command, int mux, int zone, int volume, int feed, int gain, int error, bool suppress) {
    return AudioMasterFields{command, mux, zone, volume, feed, gain, error, suppress};
  };
  // In "1AC1C8", volume 200 is C8, C1 is C0 with multiplexer 1 in the low bits, and 1A is 02 with
  // feed 3 moved into bits 3-5 (18). Zone commands use the multiplexer in bits 6-7 and the zone in
  // bits 3-5, and an error code or feed fills the low three bits: zone 1 with error 7 is 08 + 07 =
  // 0F. Gain goes into bits 3-5 of the first byte (gain 2: 02 + 10 = 12), and suppress adds 08
  // there.
  const Case cases[] = {
      {fields(kAudioHiPriority, 1, 0, 200, 3, 0, 0, false), "1AC1C8"},
      {fields(kAudioHiPriority, 2, 7, 255, 7, 0, 0, false), "3AC2FF"},
      {fields(kAudioHiPriority, 0, 0, 0, 0, 0, 0, false), "02C000"},
      {fields(kAudioRequestZoneLabel, 2, 5, 0, 0, 0, 0, false), "02E0A8"},
      {fields(kAudioRequestFeedLabel, 0, 7, 0, 0, 0, 0, false), "02E238"},
      {fields(kAudioRequestCurrentFeed, 1, 1, 0, 0, 0, 0, false), "02E748"},
      {fields(kAudioSendErrorCode, 0, 1, 0, 0, 0, 7, false), "02E60F"},
      {fields(kAudioSendErrorCode, 0, 1, 0, 0, 0, 0, false), "02E608"},
      {fields(kAudioCurrentFeed, 0, 1, 0, 3, 2, 0, false), "12E80B"},
      {fields(kAudioCurrentFeed, 2, 7, 0, 7, 4, 0, false), "22E8BF"},
      {fields(kAudioSetFeed, 0, 0, 0, 4, 0, 0, true), "0AE904"},
      {fields(kAudioSetFeed, 0, 0, 0, 4, 0, 0, false), "02E904"},
  };
  for (const auto& c : cases) EXPECT_EQ(AudioLevelBody(AudioMasterCommandFor(c.f)), c.body) << c.body;
  EXPECT_EQ(AudioAllOffBody(), "01E5");
  EXPECT_EQ(AudioStatusRequestBody(), "02E300");
  // 2 * 64 + 5 * 8 = 168, which is A8.
  EXPECT_EQ(AudioZoneByte(2, 5), 168);
}

TEST(AudioBuilder, MasterFieldsPerCommand) {
  using E = AudioMasterEnables;
  // Each row compares all six enable flags of one command, in the member order of
  // AudioMasterEnables.
  EXPECT_EQ(AudioMasterEnabled(kAudioHiPriority), (E{false, true, true, false, false, false}));
  EXPECT_EQ(AudioMasterEnabled(kAudioRequestFeedLabel), (E{true, false, false, false, false, false}));
  EXPECT_EQ(AudioMasterEnabled(kAudioSendErrorCode), (E{true, false, false, false, true, false}));
  EXPECT_EQ(AudioMasterEnabled(kAudioCurrentFeed), (E{true, false, true, true, false, false}));
  EXPECT_EQ(AudioMasterEnabled(kAudioSetFeed), (E{true, false, true, false, false, true}));
}

TEST(AudioBuilder, SlaveCommandsAndValueLists) {
  // Volume 128 ramped over 8 seconds, multiplexer 0, zone 2.
  EXPECT_EQ(AudioLevelBody(AudioSlaveParameterCommand(0, 2, kAudioParamVolume, 128, 1)), "121180");
  EXPECT_EQ(AudioLevelBody(AudioSlaveParameterCommand(0, 2, kAudioParamVolume, 128, -1)), "021180");
  // Bass, third entry: level 8; the last ramp is "over 1 minute" (rate 7).
  EXPECT_EQ(AudioSlaveParameterCommand(0, 0, kAudioParamBass, 2, -1).Level, 8);
  // Treble level index 63 sends FC, four times the index, just as bass index 2 sends 8. BC is
  // multiplexer 2 (80), zone 7 (38) and code 4, and ramp index 6 puts 7 in bits 3-5 (3A). The
  // timer sends its index unchanged, 255 as FF. Mute index 4 sends FF where index 3 sends 07.
  EXPECT_EQ(AudioLevelBody(AudioSlaveParameterCommand(2, 7, kAudioParamTreble, 63, 6)), "3ABCFC");
  EXPECT_EQ(AudioLevelBody(AudioSlaveParameterCommand(1, 0, kAudioParamTimer, 255, -1)), "0240FF");
  EXPECT_EQ(AudioLevelBody(AudioSlaveMuteCommand(0, 0, 3)), "020507");
  EXPECT_EQ(AudioLevelBody(AudioSlaveMuteCommand(0, 0, 4)), "0205FF");
  EXPECT_EQ(AudioLevelBody(AudioSlaveControlCommand(0, 1, kAudioDynamic1)), "020E00");
  EXPECT_EQ(AudioLevelBody(AudioSlaveControlCommand(0, 1, kAudioDynamic2)), "020EFF");
  EXPECT_EQ(AudioLevelBody(AudioSlaveControlCommand(0, 1, kAudioPreviousFeed)), "020E05");
  EXPECT_EQ(AudioLevelBody(AudioSlaveControlCommand(0, 1, kAudioNextFeed)), "020E02");

  // Balance has 64 entries in half-dB steps: -16.0 + 63 * 0.5 = 15.5. Timer entry 12 reads "12
  // min".
  const auto volume = AudioSlaveLevelItems(kAudioParamVolume);
  ASSERT_EQ(volume.size(), 256u);
  EXPECT_EQ(volume[0], "-70.0dB");
  EXPECT_EQ(volume[255], "21.9dB");
  const auto timer = AudioSlaveLevelItems(kAudioParamTimer);
  EXPECT_EQ(timer[12], "12 min");
  const auto balance = AudioSlaveLevelItems(kAudioParamBalance);
  ASSERT_EQ(balance.size(), 64u);
  EXPECT_EQ(balance.front(), "-16.0dB");
  EXPECT_EQ(balance.back(), "15.5dB");
}

TEST(TelephonyBuilder, MasterAndSlaveTable) {
  // A phone number may have 1 to 16 characters. Sixteen fit; seventeen and the empty number are
  // refused with the phone number message.
  const std::string sixteen = "0123456789012345";
  struct Case {
    bool master;
    int button, callType, reason;
    std::string number;
    std::string body;
    std::string error;
  };
  // Off-hook with call type 3 gives A5 02 10 and the three digits. Call type 0 sends 01 in that
  // byte and type 5 sends 30, and TeleCallTypeCode(4) is 20. Ringing with sixteen digits gives B2,
  // which is A0 plus 18. Dial out sends the reason plus one, so reason 4 gives 05. On the slave
  // side a one-digit divert gives A2 and sixteen digits give B1.
  const Case cases[] = {
      {true, kTeleOnHook, 0, 0, "", "0901", ""},
      {true, kTeleOffHook, 3, 0, "123", "A50210313233", ""},
      {true, kTeleOffHook, 0, 0, "1",
       "A30201"
       "31",
       ""},
      {true, kTeleOffHook, 5, 0, "1",
       "A30230"
       "31",
       ""},
      {true, kTeleRinging, 0, 0, sixteen, "B20501" + ASCIIToHex(sixteen), ""},
      {true, kTeleRecallOutgoing, 0, 0, "9", "A3060139", ""},
      {true, kTeleRecallIncoming, 0, 0, "9", "A3060239", ""},
      {true, kTeleDialOut, 0, 0, "", "0A0301", ""},
      {true, kTeleDialOut, 0, 4, "", "0A0305", ""},
      {true, kTeleDialIn, 0, 0, "", "0A0401", ""},
      {true, kTeleInternetRequest, 0, 0, "", "0907", ""},
      {true, kTeleOffHook, 0, 0, "", "", kInvalidPhoneNumber},
      {true, kTeleRinging, 0, 0, sixteen + "6", "", kInvalidPhoneNumber},
      {true, kTeleRecallIncoming, 0, 0, "\xC3\xA9", "", kNonAsciiTextMessage},
      {false, kTeleIsolationNormal, 0, 0, "", "0A8000", ""},
      {false, kTeleIsolateSecondary, 0, 0, "", "0A8001", ""},
      {false, kTeleSlaveRecallOutgoing, 0, 0, "", "0A8101", ""},
      {false, kTeleSlaveRecallIncoming, 0, 0, "", "0A8102", ""},
      {false, kTeleRejectCall, 0, 0, "", "0982", ""},
      {false, kTeleDivert, 0, 0, "0", "A28330", ""},
      {false, kTeleDivert, 0, 0, sixteen, "B183" + ASCIIToHex(sixteen), ""},
      {false, kTeleDivert, 0, 0, "", "", kInvalidPhoneNumber},
      {false, kTeleClearDiversion, 0, 0, "", "0984", ""},
  };
  for (const auto& c : cases) {
    const CommandResult r = c.master ? TelephonyMasterBody(c.button, c.callType, c.reason, c.number)
                                     : TelephonySlaveBody(c.button, c.number);
    EXPECT_EQ(r.Body, c.body) << c.master << c.button << c.number;
    EXPECT_EQ(r.Error, c.error) << c.master << c.button << c.number;
  }
  EXPECT_EQ(std::string(kInvalidPhoneNumber), "Invalid Phone Number.\rMust be between 1 and 16 characters.");
  EXPECT_EQ(TeleCallTypeCode(4), 0x20);
}

TEST(SecurityBuilder, MasterCommands) {
  // The zone name body is 8D, the zone, and an eleven-byte name padded with spaces, as the zone 80
  // case spells out in the clear. Thirteen bytes follow the command byte, so it is AD.
  EXPECT_EQ(SecurityZoneBody(kSecurityName, 5, "5"),
            "AD8D05"
            "5A6F6E6520352020202020");
  EXPECT_EQ(SecurityZoneBody(kSecurityName, 80, "80"), "AD8D50" + ASCIIToHex("Zone 80    "));
  struct Case {
    int button, zone;
    const char* body;
  };
  // Zone events send 0A, a code from 86 upward and the zone. Arm-ready sends 00 whatever the zone,
  // while arm-fail keeps zone 9.
  for (const auto& c :
       {Case{kSecurityUnsealed, 0, "0A8600"}, Case{kSecuritySealed, 80, "0A8750"}, Case{kSecurityOpen, 1, "0A8801"},
        Case{kSecurityShort, 2, "0A8902"}, Case{kSecurityIsolated, 3, "0A8A03"}, Case{kSecurityArmReady, 9, "0A9200"},
        Case{kSecurityArmFail, 9, "0A9209"}})
    EXPECT_EQ(SecurityZoneBody(c.button, c.zone, std::to_string(c.zone)), c.body);

  // Status 1 takes 22 hex digits (11 bytes, AC) and status 2 takes 24 (12 bytes, AD), and
  // lowercase digits are sent in upper case. A wrong length or a non-hex digit gives that status's
  // length message.
  EXPECT_EQ(SecurityStatusBody(1, kSecurityStatus1Default).Body, "AC8E0100000000000000000000");
  EXPECT_EQ(SecurityStatusBody(2, kSecurityStatus2Default).Body, "AD8F000000000000000000000000");
  EXPECT_EQ(SecurityStatusBody(2, "abcdef0123456789ABCDEF01").Body, "AD8FABCDEF0123456789ABCDEF01");
  const std::string bad1 = "Invalid Status String.\rMust be 22 characters.";
  const std::string bad2 = "Invalid Status String.\rMust be 24 characters.";
  EXPECT_EQ(SecurityStatusBody(1, Repeat('0', 21)).Error, bad1);
  EXPECT_EQ(SecurityStatusBody(1, Repeat('0', 23)).Error, bad1);
  EXPECT_EQ(SecurityStatusBody(1, Repeat('0', 21) + "G").Error, bad1);
  EXPECT_EQ(SecurityStatusBody(2, Repeat('0', 22)).Error, bad2);
  EXPECT_EQ(SecurityStatusBody(2, "").Error, bad2);

  // The message bodies are not one size: entry 0 sends three bytes and entry 30 two.
  const auto& messages = SecurityStatusMessages();
  EXPECT_STREQ(messages[0].Caption, "System Armed (fully)");
  EXPECT_EQ(SecurityStatusMessageBody(0), "7A8001");
  EXPECT_EQ(SecurityStatusMessageBody(13), "0A8CFF");
  EXPECT_EQ(SecurityStatusMessageBody(30), "0198");
  EXPECT_STREQ(messages[30].Caption, "Other Alarm Cleared");
}

TEST(SecurityBuilder, SlaveCommands) {
  EXPECT_EQ(SecuritySlaveBody(kSecurityGetStatus1), "09A0");
  EXPECT_EQ(SecuritySlaveBody(kSecurityGetStatus2), "09A1");
  EXPECT_EQ(SecuritySlaveBody(kSecurityAlarm), "79A4");
  EXPECT_EQ(SecuritySlaveBody(kSecurityRaiseTamper), "79A3");
  EXPECT_EQ(SecuritySlaveBody(kSecurityDropTamper), "01A3");
  // The display message uses E0 plus the byte count as its command byte. "M" gives E2 (A6 and one
  // character), and 19 characters give F4. Only one to 19 ASCII characters are accepted.
  EXPECT_EQ(SecurityDisplayMessageBody("Message").Body, "E8A6" + ASCIIToHex("Message"));
  EXPECT_EQ(SecurityDisplayMessageBody("M").Body, "E2A64D");
  EXPECT_EQ(SecurityDisplayMessageBody(Repeat('x', 19)).Body.substr(0, 4), "F4A6");
  const std::string bad = "Invalid Message String.\rMust be between 1 and 19 characters.";
  EXPECT_EQ(SecurityDisplayMessageBody("").Error, bad);
  EXPECT_EQ(SecurityDisplayMessageBody(Repeat('x', 20)).Error, bad);
  EXPECT_EQ(SecurityDisplayMessageBody("\xC3\xA9").Error, kNonAsciiTextMessage);
  EXPECT_EQ(SecurityZoneNameRequestBody(1), "0AA701");
  EXPECT_EQ(SecurityZoneNameRequestBody(80), "0AA750");
  // A keypad key sends its ASCII code, 37 for '7', and the enter key sends 0D. Arm indexes 0 to 3
  // send the index plus one; index 4 sends FF.
  EXPECT_EQ(SecurityKeypadBody('7'), "0AA537");
  EXPECT_EQ(SecurityKeypadBody('0'), "0AA530");
  EXPECT_EQ(SecurityKeypadBody(kSecurityEnterKey), "0AA50D");
  EXPECT_EQ(SecurityArmBody(0), "0AA201");
  EXPECT_EQ(SecurityArmBody(3), "0AA204");
  EXPECT_EQ(SecurityArmBody(4), "0AA2FF");
}

TEST(AccessControlBuilder, ButtonsAndRequests) {
  struct Case {
    int button, network, point, direction;
    std::string id;
    std::string body;
    std::string error;
  };
  // State buttons send a command byte from 02 to 32, then the network and access point, with 254
  // and 255 passed unchanged. A valid request adds the direction and the ID read as hex digit
  // pairs, not as text. Eight digits are four bytes, so seven follow (A7); twenty digits give AD,
  // and twenty-two are refused. The ID needs an even count of hex digits, so "123", "12 3" and
  // "XY" are refused, and lowercase goes out in upper case. An invalid request sends C3 with
  // network, point and direction and no ID.
  const Case cases[] = {
      {kAccessLeftOpen, 1, 2, 0, "", "120102", ""},
      {kAccessLock, 255, 255, 0, "", "0AFFFF", ""},
      {kAccessClose, 0, 0, 0, "", "020000", ""},
      {kAccessForcedOpen, 254, 254, 0, "", "1AFEFE", ""},
      {kAccessClosed, 3, 4, 0, "", "220304", ""},
      {kAccessRequestToExit, 3, 4, 0, "", "320304", ""},
      {kAccessValidRequest, 0, 3, 1, "12345678", "A700030112345678", ""},
      {kAccessInvalidRequest, 7, 8, 0, "", "C3070800", ""},
      {kAccessValidRequest, 0, 0, 2, "abcdef", "A6000002ABCDEF", ""},
      {kAccessValidRequest, 0, 0, 0, Repeat('1', 20), "AD000000" + Repeat('1', 20), ""},
      {kAccessValidRequest, 0, 0, 0, Repeat('1', 22), "", kInvalidRequestingId},
      {kAccessInvalidRequest, 0, 0, 0, "123", "", kInvalidRequestingId},
      {kAccessInvalidRequest, 0, 0, 0, "12 3", "", kInvalidRequestingId},
      {kAccessInvalidRequest, 0, 0, 0, "XY", "", kInvalidRequestingId},
  };
  for (const auto& c : cases) {
    const CommandResult r = AccessControlBody(c.button, c.network, c.point, c.direction, c.id);
    EXPECT_EQ(r.Body, c.body) << c.button << " " << c.id;
    EXPECT_EQ(r.Error, c.error) << c.button << " " << c.id;
  }
  EXPECT_FALSE(AccessFieldsEnabled(true, false).AccessPoint);
  EXPECT_FALSE(AccessFieldsEnabled(true, false).Activity);
  EXPECT_TRUE(AccessFieldsEnabled(false, true).AccessPoint);
  EXPECT_FALSE(AccessFieldsEnabled(false, true).Activity);
  EXPECT_TRUE(AccessFieldsEnabled(false, false).Activity);
}

}  // namespace
}  // namespace zelvo
