// The builders of the Scene Management, Media Transport, Short Information,
// CAL and Custom tabs: command bytes, field boundaries, segmentation.
#include <gtest/gtest.h>

#include "builders/Cal.h"
#include "builders/MediaTransport.h"
#include "builders/Scene.h"
#include "builders/ShortInformation.h"
#include "decode/Decode.h"
#include "link/Codec.h"
#include "shell/ValueEntry.h"
#include "support/SimBench.h"
#include "support/TrafficBench.h"

namespace zelvo {
namespace {

TEST(SceneBuilder, OperationBytes) {
  SceneFields f;
  f.TriggerGroup = 1;
  f.ActionSelector = 2;
  f.FadeTime = 10;
  f.Unit = 0x11;
  f.Group = 0x22;
  f.Level = 0xFF;
  f.Inhibit = 7;
  f.Change = -50;
  f.DiscoverCode = 0x33;
  struct Case {
    int op;
    const char* body;
  };
  // Set sends 0D, the trigger group, the selector, the fade time as two bytes (000A) and the
  // inhibit byte 07. Fade puts the change -50 as CE where Set puts the selector. Group edit sends
  // group 22 and inhibit 07 before level FF and fade 000A, while group add sends unit 11, group 22
  // and level FF.
  for (auto c :
       {Case{kSceneSet, "0D0102000A07"}, Case{kSceneFade, "0501CE000A07"}, Case{kSceneOff, "1401000A07"},
        Case{kSceneStore, "3A0102"}, Case{kSceneGroupAdd, "45010211 22FF"}, Case{kSceneGroupEdit, "4F01022207FF000A"},
        Case{kSceneGroupDelete, "5401021122"}, Case{kSceneIgnoreLevels, "5A0111"}, Case{kSceneDiscover, "7933"}}) {
    std::string expected = c.body;
    // The group-add text carries a space for reading; erasing it gives the body that is compared.
    std::erase(expected, ' ');
    EXPECT_EQ(SceneCommandBody(c.op, f), expected) << SceneOperationCaptions()[static_cast<std::size_t>(c.op)];
  }
  // ModifyAfterOff adds 10 to the inhibit byte, turning 07 into 17. IgnoreLevels defaults to on
  // (01), and clearing it sends 00. Discovering action selectors appends the trigger group and
  // raises the command byte to 7A. The scene name form also appends the selector, giving 7B.
  f.ModifyAfterOff = true;
  EXPECT_EQ(SceneCommandBody(kSceneOff, f), "1401000A17");
  f.IgnoreLevels = false;
  EXPECT_EQ(SceneCommandBody(kSceneIgnoreLevels, f), "5A0011");
  f.Discover = kDiscoverActionSelectors;
  EXPECT_EQ(SceneCommandBody(kSceneDiscover, f), "7A3301");
  f.Discover = kDiscoverSceneName;
  EXPECT_EQ(SceneCommandBody(kSceneDiscover, f), "7B330102");
  // The extremes of each field.
  f = {};
  // Trigger 255, fade 65535 as FFFF, and change 100 as 64; -100 is 9C, its two's complement.
  f.TriggerGroup = 255;
  f.FadeTime = 65535;
  f.Change = 100;
  EXPECT_EQ(SceneCommandBody(kSceneFade, f), "05FF64FFFF00");
  f.Change = -100;
  EXPECT_EQ(SceneCommandBody(kSceneFade, f), "05FF9CFFFF00");
}

TEST(SceneBuilder, WholeCommandAndPathCheck) {
  test::FakeHost host;
  SceneFields f;
  f.TriggerGroup = 1;
  f.ActionSelector = 2;
  f.FadeTime = 10;
  // The whole command is \05, application C9, 00 and the body, whose inhibit byte defaults to 00.
  // With path "1" nothing is returned and the path message is shown.
  EXPECT_EQ(SceneMakeCommandString({}, host, kSceneSet, f), "\\05C9000D0102000A00");
  EXPECT_EQ(SceneMakeCommandString({true, "1"}, host, kSceneSet, f), "");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].Text, kInvalidRemoteNetworkPath);
}

TEST(SceneBuilder, FadeTimeInBothNumberFormats) {
  struct Case {
    const char* text;
    bool hex;
    std::optional<int> value;
  };
  // Hex "10000" is 65536 and is refused. Hex "A" is 10, and "$FF" reads as hex 255 even with
  // decimal selected.
  for (auto c :
       {Case{"0", false, 0}, Case{"65535", false, 65535}, Case{"65536", false, std::nullopt},
        Case{"-1", false, std::nullopt}, Case{"abc", false, std::nullopt}, Case{"", false, std::nullopt},
        Case{"FFFF", true, 65535}, Case{"10000", true, std::nullopt}, Case{"A", true, 10}, Case{"$FF", false, 255}})
    EXPECT_EQ(SceneReadFadeTime(c.text, c.hex), c.value) << c.text << " hex " << c.hex;
}

TEST(MediaTransportBuilder, ControlBytes) {
  struct Case {
    int control;
    const char* body;
  };
  // Most controls send a command byte, group 01 and a value byte. Play, stop and the status
  // request send no value.
  for (auto c : {Case{kMediaPlay, "7901"},
                 Case{kMediaStop, "0101"},
                 Case{kMediaPause, "0A0100"},
                 Case{kMediaResume, "0A01FF"},
                 Case{kMediaRewindRelease, "5A0100"},
                 Case{kMediaForwardRelease, "520100"},
                 Case{kMediaCategoryPrevious, "3A0100"},
                 Case{kMediaCategoryNext, "3A0101"},
                 Case{kMediaSelectionPrevious, "420100"},
                 Case{kMediaSelectionNext, "420101"},
                 Case{kMediaTrackPrevious, "4A0100"},
                 Case{kMediaTrackNext, "4A0101"},
                 Case{kMediaShuffleOff, "2A0100"},
                 Case{kMediaShuffleOn, "2A01FF"},
                 Case{kMediaRepeatOff, "320100"},
                 Case{kMediaRepeatCurrent, "320101"},
                 Case{kMediaRepeatTracks, "3201FF"},
                 Case{kMediaSourcePowerOn, "6201FF"},
                 Case{kMediaSourcePowerOff, "620100"},
                 Case{kMediaStatusRequest, "7101"}})
    EXPECT_EQ(MediaControlBody(c.control, 1, 0), c.body) << c.body;
  // "<<Rew" at speed "8" (index 2) sends code 06; "Ffwd>>" at "64" code 0C.
  EXPECT_EQ(MediaControlBody(kMediaRewind, 1, 2), "5A0106");
  // MediaSpeedCode(i) is 2 * (i + 1), so index 2 gives 06 and index 5 gives 12, which is 0C.
  EXPECT_EQ(MediaControlBody(kMediaForward, 0xFF, 5), "52FF0C");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(MediaSpeedCode(i), 2 * (i + 1));
}

TEST(MediaTransportBuilder, SetAndEnumerateBytesAtTheirLimits) {
  // Category is one byte, selection two (258 as 0102), and track and total tracks four, most
  // significant byte first.
  EXPECT_EQ(MediaSetBody(kMediaSetCategory, 1, 255), "1201FF");
  EXPECT_EQ(MediaSetBody(kMediaSetSelection, 1, 65535), "1B01FFFF");
  EXPECT_EQ(MediaSetBody(kMediaSetSelection, 1, 258), "1B010102");
  EXPECT_EQ(MediaSetBody(kMediaSetTrack, 1, 2147483647), "25017FFFFFFF");
  EXPECT_EQ(MediaSetBody(kMediaSetTotalTracks, 2, 1), "6D0200000001");
  EXPECT_EQ(MediaSetRange(kMediaSetSelection).High, 65535);
  EXPECT_EQ(MediaSetRange(kMediaSetTrack).High, 2147483647);
  EXPECT_EQ(MediaEnumerateBody(1, 2, 0x10), "73010210");
  EXPECT_EQ(MediaEnumerateSizeBody(1, 0, 0x10, 15), "740100100F");
}

TEST(MediaTransportBuilder, TypedValuesInBothNumberFormats) {
  test::FakeHost host;
  struct Case {
    int field;
    const char* text;
    bool hex;
    int value;  // kInvalidRangedNumber: refused with the range message
  };
  for (auto c :
       {Case{kMediaSetCategory, "255", false, 255}, Case{kMediaSetCategory, "FF", true, 255},
        Case{kMediaSetCategory, "100", true, kInvalidRangedNumber}, Case{kMediaSetSelection, "65535", false, 65535},
        Case{kMediaSetSelection, "10000", true, kInvalidRangedNumber},
        Case{kMediaSetTrack, "2147483647", false, 2147483647}, Case{kMediaSetTrack, "7FFFFFFF", true, 2147483647},
        Case{kMediaSetTotalTracks, "-1", false, kInvalidRangedNumber}}) {
    const MediaRange r = MediaSetRange(c.field);
    // Three refusals add three messages to the shared host: hex "100" for category, hex "10000"
    // for selection, and "-1". The first message shows the hex range of a byte.
    EXPECT_EQ(ReadRangedNumber(host, c.text, r.Low, r.High, c.hex), c.value) << c.text;
  }
  EXPECT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[0].Text, "Invalid input, must be a number in the range 00 to FF");
}

TEST(MediaTransportBuilder, SegmentedNames) {
  // 12 bytes, "TRK", "Crrnt", link group 1: 11 bytes, then the last one.
  const std::string name = "ABCDEFGHIJKL";
  // Each segment starts with 80 plus its byte count, then 01 and a position byte. Eleven name
  // bytes fill a segment, so twelve need two segments.
  EXPECT_EQ(MediaNameSegments(1, 0, 0, false, name),
            (std::vector<std::string>{"8D0104" + ASCIIToHex("ABCDEFGHIJK"), "830105" + ASCIIToHex("L")}));
  // An empty name: K + 2, LG, P. Enumerate forces position 70.
  EXPECT_EQ(MediaNameSegments(1, 2, 3, false, ""), std::vector<std::string>{"C20150"});
  EXPECT_EQ(MediaNameSegments(1, 1, 3, true, "X"), std::vector<std::string>{"A30170" + ASCIIToHex("X")});
  // 11 bytes fit one segment; 50 are cut to 40: four segments (last index 3).
  EXPECT_EQ(MediaNameSegments(1, 0, 1, false, std::string(11, 'a')).size(), 1u);
  // Fifty bytes cut to 40 make segments of 11, 11, 11 and 7. The last starts with 89: 80 plus two
  // header bytes and seven name bytes.
  const auto four = MediaNameSegments(1, 0, 1, false, std::string(50, 'a'));
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[0].substr(0, 6), "8D011C");
  EXPECT_EQ(four[3].substr(0, 6), "89011F");  // the 7 bytes left of 40
}

TEST(MediaTransportBuilder, NameIsCutOnACharacterBoundary) {
  // 39 ASCII bytes and a two-byte character: the character does not fit.
  const std::string name = std::string(39, 'a') + "\xC3\xA9";
  // The cut keeps at most 40 bytes. Thirty-eight 'a' and the two-byte character make exactly 40,
  // so only the 'b' is dropped.
  EXPECT_EQ(MediaCutName(name), std::string(39, 'a'));
  EXPECT_EQ(MediaCutName(std::string(38, 'a') + "\xC3\xA9" + "b"), std::string(38, 'a') + "\xC3\xA9");
}

TEST(ShortInformationBuilder, Segments) {
  ShortInfoMessage m;
  m.Type = 3;
  m.Text = "Hi";
  // A segment is 80 plus its byte count, an index byte, a flags byte and the payload. "Hi" with
  // type 3 gives 84, 00, 03 and then 48 69.
  EXPECT_EQ(ShortInfoSegments(m), std::vector<std::string>{"84000348"
                                                           "69"});
  // An empty payload: one segment 82 00 flags.
  m.Text.clear();
  EXPECT_EQ(ShortInfoSegments(m), std::vector<std::string>{"820003"});
  // 23 payload bytes: three segments 10, 11, 12.
  m.Type = 1;
  m.Tenths = 235;
  m.Symbol = 1;
  m.Text = std::string(20, 'x');
  const auto s = ShortInfoSegments(m);
  ASSERT_EQ(s.size(), 3u);
  // Tenths 235 (00EB), symbol 1 and 20 text bytes make 2 + 1 + 20 = 23 payload bytes, split 11, 11
  // and 1. Flags C1 is type 1 plus 40 for the number and 80 for the symbol. The index byte holds
  // the last index times 8 plus the current index, so three segments carry 10 to 12.
  EXPECT_EQ(s[0].substr(0, 12), "8D10C100EB01");
  EXPECT_EQ(s[1].substr(0, 6), "8D11C1");
  EXPECT_EQ(s[2], "8312C1" + ASCIIToHex("x"));
  // A negative number in two's complement.
  m.Tenths = -1;
  m.Symbol.reset();
  m.Text.clear();
  // Without a symbol the flags are 41, and -1 goes out as FFFF.
  EXPECT_EQ(ShortInfoSegments(m), std::vector<std::string>{"840041FFFF"});
  // The text is cut to 80 bytes: 80 + 3 = 83 payload bytes, eight segments.
  m.Tenths = 0;
  m.Symbol = 0;
  m.Text = std::string(100, 'z');
  const auto eight = ShortInfoSegments(m);
  ASSERT_EQ(eight.size(), 8u);
  // 83 bytes fill seven segments of 11 (77 bytes) and leave 6, so the last starts with 88. Its
  // index byte is 7 * 8 + 7 = 3F.
  EXPECT_EQ(eight[7].substr(0, 6), "883FC1");
}

TEST(ShortInformationBuilder, NumberReading) {
  test::FakeHost host;
  // Values are taken in tenths and must fit -32768 to 32767. 3276.8 is one past the top and shows
  // the range message; a missing value shows the conversion message.
  EXPECT_EQ(ShortInfoReadNumber(host, 2.3), 23);
  EXPECT_EQ(ShortInfoReadNumber(host, -2.3), -23);
  EXPECT_EQ(ShortInfoReadNumber(host, 3276.7), 32767);
  EXPECT_EQ(ShortInfoReadNumber(host, -3276.8), -32768);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(ShortInfoReadNumber(host, 3276.8), std::nullopt);
  EXPECT_EQ(ShortInfoReadNumber(host, std::nullopt), std::nullopt);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].Text, kShortInfoNumberOutOfRange);
  EXPECT_EQ(host.messages[1].Text, kShortInfoConversionFailed);
}

TEST(ShortInformationBuilder, TypeListAndRefresh) {
  // The 23 entries are numbered in the chosen format, so entry 22 reads "16" in hex. Type 4 offers
  // two symbols and type 3 none. The refresh body is 01 and the type, 22 written as 16.
  const auto dec = ShortInfoTypeItems(false);
  ASSERT_EQ(dec.size(), 23u);
  EXPECT_EQ(dec[1], "1 - Weather Forecast");
  EXPECT_EQ(ShortInfoTypeItems(true)[22], "16 - Irrigation");
  EXPECT_EQ(ShortInfoSymbolItems(4), (std::vector<std::string>{"No unread", "Some unread"}));
  EXPECT_TRUE(ShortInfoSymbolItems(3).empty());
  EXPECT_EQ(ShortInfoRefreshBody(22), "0116");
}

TEST(ShortInformationBuilder, SendShowsTheSentMessage) {
  test::TrafficBench b;
  ShortInfoMessage m;
  m.Type = 1;
  m.Tenths = 235;
  m.Symbol = 1;
  m.Text = "Fine";
  // The body fits one segment. Its 89 counts index 00, flags C1, number 00EB, symbol 01 and four
  // text bytes. The monitor shows the message as sent.
  ASSERT_TRUE(ShortInfoSendMessage(b.traffic, m));
  EXPECT_EQ(b.link.written, std::vector<std::string>{"\\05AD0089"
                                                     "00C100EB01" +
                                                     ASCIIToHex("Fine") + "\r"});
  ASSERT_FALSE(b.monitor.lines.empty());
  EXPECT_EQ(b.monitor.lines.back().second,
            " * Info: Weather Forecast, Num = 23.5, Symbol = 1 - Cloudy, 4 bytes of text = \"Fine\"");
  // Segments are paced 128 ms apart.
  b.link.written.clear();
  // 3 + 30 = 33 payload bytes make three segments, and the fake clock advances at least 128 ms for
  // each.
  m.Text = std::string(30, 'q');
  const auto before = b.host.clockMs;
  ASSERT_TRUE(ShortInfoSendMessage(b.traffic, m));
  EXPECT_EQ(b.link.written.size(), 3u);
  EXPECT_GE(b.host.clockMs - before, 3 * 128);
  // An invalid network path sends nothing.
  b.link.written.clear();
  // "123" is not a valid path, so nothing is written and the call returns false.
  b.session.User.Remote = {true, "123"};
  EXPECT_FALSE(ShortInfoSendMessage(b.traffic, m));
  EXPECT_TRUE(b.link.written.empty());
}

TEST(CalBuilder, CommandsAndFields) {
  struct Case {
    int command;
    const char* body;
    CalFields fields;
  };
  for (auto c : {Case{kCalGetStatus, "2A1004", {false, true, true}}, Case{kCalNoop, "00", {}},
                 Case{kCalPage, "3903", {true, false, false}}, Case{kCalPagedRecall, "1B031004", {true, true, true}},
                 Case{kCalRecall, "1A1004", {false, true, true}}, Case{kCalReset, "08", {}}}) {
    // With page 3, parameter 16 (10) and count 4, each command sends only the fields its CalFields
    // marks. Recall sends 1A 10 04, page sends 39 03, and paged recall sends all three; no-op and
    // reset send only their byte.
    EXPECT_EQ(CalCommandBody(c.command, 3, 16, 4), c.body);
    const CalFields f = CalCommandFields(c.command);
    EXPECT_EQ(f.Page, c.fields.Page) << c.body;
    EXPECT_EQ(f.Parameter, c.fields.Parameter) << c.body;
    EXPECT_EQ(f.Count, c.fields.Count) << c.body;
  }
  EXPECT_EQ(CalCommandBody(kCalPagedRecall, 16, 255, 255), "1B10FFFF");
  // "Recall" with parameter 16 and count 4 after the CAL header of a unit,
  // and of the local PCI (from version 4.00 on, "@").
  test::FakeHost host;
  // The unit header is \06, 05 and 00, while the local PCI at version 1024 uses "@" instead.
  // Identify sends 21 and an attribute byte: 01 for "Type" and 00 for an unknown name.
  EXPECT_EQ(CALHeader({}, host, true, 5, 1024) + CalCommandBody(kCalRecall, 0, 16, 4), "\\0605001A1004");
  EXPECT_EQ(CALHeader({}, host, false, 5, 1024) + CalCommandBody(kCalRecall, 0, 16, 4), "@1A1004");
  EXPECT_STREQ(CalCommandCaptions()[kCalDefaultCommand], "Recall");
  EXPECT_EQ(CalIdentifyBody("Type"), "2101");
  EXPECT_EQ(CalIdentifyBody("no such attribute"), "2100");
}

TEST(CalBuilder, SendToAllListsEveryUnitThatAnswers) {
  test::SimBench b;
  const UnitList list = CalSendToAll(b.traffic, "Type");
  ASSERT_TRUE(list.Started);
  EXPECT_EQ(list.Caption, "Type");
  // Only units on network 0 are expected, each as "Unit N : type" with the type trimmed. They are
  // sorted by the number after "Unit ". The first two writes are "~~~" and the identify request.
  std::vector<std::string> expected;
  for (const auto& u : b.pci.Units())
    if (u.Network == 0) expected.push_back("Unit " + std::to_string(u.Address) + " : " + Trim(u.Type));
  std::sort(expected.begin(), expected.end(),
            [](const std::string& x, const std::string& y) { return std::stoi(x.substr(5)) < std::stoi(y.substr(5)); });
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(list.Lines, expected);
  EXPECT_EQ(b.link.written[0], "~~~\r");
  EXPECT_EQ(b.link.written[1], "A3300051\r");
}

// Nothing is sent while another scan waits (its results stay as they are),
// and an invalid remote network path is reported once.
TEST(CalBuilder, SendToAllWaitsForNoScanAndReportsABadPathOnce) {
  test::SimBench b;
  // A set Busy flag stands for a scan in progress. The call starts nothing and leaves both the
  // flag and its stored results as they were.
  b.session.Mmi.Busy = true;
  b.session.Mmi.MMIResults[5] = 2;
  EXPECT_FALSE(CalSendToAll(b.traffic, "Type").Started);
  EXPECT_TRUE(b.link.written.empty());
  EXPECT_EQ(b.session.Mmi.MMIResults[5], 2);
  EXPECT_TRUE(b.session.Mmi.Busy);

  b.session.Mmi.Busy = false;
  // With a bad path one message is shown, nothing is written, and Busy stays false.
  b.session.User.Remote.Enabled = true;
  b.session.User.Remote.Path = "not hex";
  EXPECT_FALSE(CalSendToAll(b.traffic, "Type").Started);
  EXPECT_TRUE(b.link.written.empty());
  EXPECT_EQ(b.host.messages.size(), 1u);
  EXPECT_FALSE(b.session.Mmi.Busy);
}

TEST(CustomBuilder, TextCheck) {
  // Surrounding spaces and tabs are trimmed. The refused texts cover empty text, plain words, an
  // odd digit count after \05, an inner space, a non-hex digit and an embedded carriage return.
  EXPECT_EQ(CustomCommandText("  \\0538007901 \t"), "\\0538007901");
  for (const char* ok : {"\\0538007901", "@2101", "~~~", "||", "A3300051", "\\05ff0079aa"})
    EXPECT_TRUE(CustomCommandValid(ok)) << ok;
  for (const char* bad : {"", "hello", "\\053", "\\05 38", "@21G1", "79\r01"})
    EXPECT_FALSE(CustomCommandValid(bad)) << bad;
}

}  // namespace
}  // namespace zelvo
