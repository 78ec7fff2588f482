/*
 * Tests the message filter, which applies a criteria list to a message's decoded text: the first
 * entry lists networks, the second unit addresses, the third the direction ("2" both, "1" received
 * only, "0" transmitted only), and each later entry is an application row of an application
 * number, a blank and an optional group list. FilterMessage is checked row by row, then its
 * helpers TokenListMatches, GroupText and CommaText, then LiveFilter, which stores criteria and is
 * switched on or off by them, then whole messages run through the session's decoder. The last
 * tests cover the dialog's data model, whose GetData and SetData convert between form rows and a
 * criteria list.
 */
#include "monitor/Filter.h"

#include <gtest/gtest.h>

#include "decode/Decode.h"
#include "diagnostics/InterfaceState.h"
#include "shell/Session.h"

namespace zelvo {
namespace {

// Decoded texts as the decoder writes them with flags 15.
const char* kLocal16Ga14 = "Local Network, Source Unit 16, Lighting, GA 14 On";
// Differs from kLocal16Ga14 only in the network field, so each pair of cases below tests the
// network token alone.
const char* kRemote16Ga14 = "Network 0103, Source Unit 16, Lighting, GA 14 On";

// One row of a table: the criteria, the decoded text, whether the message was transmitted, whether
// numbers are written in hexadecimal, and the expected result.
struct Case {
  TCriteriaList criteria;
  const char* decoded;
  bool transmitted;
  bool hex;
  bool passes;
};

void Check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // The trace names each row by its criteria in comma form and its flags, so a failure points to
    // one row of the table.
    SCOPED_TRACE(CommaText(c.criteria) + " | " + c.decoded + (c.transmitted ? " | tx" : " | rx") +
                 (c.hex ? " | hex" : ""));
    EXPECT_EQ(FilterMessage(c.criteria, c.decoded, c.transmitted, c.hex), c.passes);
  }
}

TEST(FilterMessage, NetworksUnitsAndDirection) {
  // Network tokens are compared as whole words ("Local", "0103"), and a list passes when any of
  // its tokens matches. Unit ranges are inclusive: 15-20 passes unit 16 but not unit 21.
  Check({
      {{"Local", "", "2"}, kLocal16Ga14, false, false, true},
      {{"Local", "", "2"}, kRemote16Ga14, false, false, false},
      {{"0103", "", "2"}, kLocal16Ga14, false, false, false},
      {{"0103", "", "2"}, kRemote16Ga14, false, false, true},
      {{"Local,01,02,0103", "", "2"}, kRemote16Ga14, false, false, true},
      {{"", "15-20", "2"}, kLocal16Ga14, false, false, true},
      {{"", "15-20", "2"}, "Local Network, Source Unit 21, Lighting, GA 14 On", false, false, false},
      {{"", "9,15-20", "2"}, "Local Network, Source Unit 9, Lighting", false, false, true},
      // In hexadecimal mode the decoder writes unit 16 as 10, and 0F-14 is 15 to 20.
      {{"", "0F-14", "2"}, "Local Network, Source Unit 10, Lighting", false, true, true},
      {{"", "15-20", "2"}, "Local Network, Source Unit 10, Lighting", false, true, false},
      // Transmitted point-to-multipoint commands have no unit.
      {{"", "16", "2"}, "Local Network, Multipoint, Lighting, GA 14 On", true, false, false},
      {{"", "16", "2"}, "Local Network, Dest Unit 16, System Message", true, false, true},
      // Direction: "1" received only, "0" transmitted only.
      {{"", "", "1"}, kLocal16Ga14, true, false, false},
      {{"", "", "1"}, kLocal16Ga14, false, false, true},
      {{"", "", "0"}, kLocal16Ga14, false, false, false},
      {{"", "", "0"}, kLocal16Ga14, true, false, true},
      // A text without the fields fails only the tests that have tokens.
      {{"", "", "2"}, "", false, false, true},
      {{"Local", "", "2"}, "", false, false, false},
      {{"", "1-255", "2"}, "OK", false, false, false},
      // Unreadable range bounds match nothing.
      {{"", "x-20", "2"}, "Local Network, Source Unit zz, Lighting", false, false, false},
  });
}

TEST(FilterMessage, ApplicationRowsAndGroups) {
  // The trailing blank leaves the group part empty, so any group of application 56 passes.
  const TCriteriaList app56 = {"", "", "2", "56 "};
  // Application 56 with group 1 or groups 12 to 16; kLocal16Ga14 carries GA 14, which is inside
  // 12-16.
  const TCriteriaList groups = {"", "", "2", "56 1,12-16"};
  Check({
      {app56, kLocal16Ga14, false, false, true},
      {app56, "Local Network, Source Unit 16, Trigger Control, Grp 14 On (FF)", false, false, false},
      {groups, kLocal16Ga14, false, false, true},
      {groups, "Local Network, Source Unit 16, Lighting, GA 17 On", false, false, false},
      {groups, "Local Network, Source Unit 16, Lighting, GA 1 Off", false, false, true},
      // Only the first item of a field counts...
      {groups, "Local Network, Source Unit 16, Lighting, GA 17 On; GA 14 Off", false, false, false},
      // ... but every field from the fourth on is tried (a label item holds a comma).
      {groups, "Local Network, Source Unit 16, Lighting, GA 17 Label, x, GA 14 On", false, false, true},
      // Any passing row passes.
      {{"", "", "2", "202 5", "56 14"}, kLocal16Ga14, false, false, true},
      {{"", "", "2", "202 5", "56 15"}, kLocal16Ga14, false, false, false},
      {{"", "", "2", "202 5,123"},
       "Local Network, Source Unit 16, Trigger Control, Grp 123 Off (0)",
       false,
       false,
       true},
      {{"", "", "2", "202 5,123"}, "Local Network, Source Unit 16, Trigger Control, Grp 5 Off (0)", false, false, true},
      // Hexadecimal mode: the row's 38 is application 56, groups are written 01.
      {{"", "", "2", "38 1"}, "Local Network, Source Unit 10, Lighting, GA 01 On", false, true, false},
      {{"", "", "2", "38 1-1"}, "Local Network, Source Unit 10, Lighting, GA 01 On", false, true, true},
      {{"", "", "2", "38 01"}, "Local Network, Source Unit 10, Lighting, GA 01 On", false, true, true},
      {{"", "", "2", "30 "}, "Local Network, Source Unit 10, Lighting (30), GA 01 On", false, true, true},
      // All three tests must pass.
      {{"Local", "16", "1", "56 14"}, kLocal16Ga14, false, false, true},
      {{"Local", "17", "1", "56 14"}, kLocal16Ga14, false, false, false},
  });
}

TEST(FilterMessage, QuotedDecodedTextIsSplitAsSplitTokensDoes) {
  // Quotes protect commas and are removed from the field.
  EXPECT_TRUE(FilterMessage({"", "", "2", "56 14"}, "Local Network, Source Unit 16, \"Lighting\", GA 14 \"a,b\"", false,
                            false));
  // With the quotes, "Source Unit 16, Lighting" becomes a single second field, so the third field
  // is "GA 14 On" and not the application, and the row fails.
  EXPECT_FALSE(
      FilterMessage({"", "", "2", "56 14"}, "Local Network, \"Source Unit 16, Lighting\", GA 14 On", false, false));
}

TEST(TokenListMatches, ExactTextOrRangeFromTheGivenToken) {
  TTokenList tokens;
  // Splitting on blanks and commas gives 56, 1, 12-16 and 0A. The index argument counts from 1, so
  // 1 starts at 56 and 2 starts at 1.
  SplitTokens("56 1,12-16 0A", " ,", tokens);
  EXPECT_TRUE(TokenListMatches("14", tokens, 2, false));
  EXPECT_TRUE(TokenListMatches("1", tokens, 2, false));
  EXPECT_FALSE(TokenListMatches("56", tokens, 2, false));
  EXPECT_TRUE(TokenListMatches("56", tokens, 1, false));
  // An empty candidate matches no token, even though the list is not empty.
  EXPECT_FALSE(TokenListMatches("", tokens, 1, false));
  EXPECT_FALSE(TokenListMatches("0a", tokens, 1, true));  // exact text is case-sensitive
  // In hexadecimal both the candidate and the range are read as hex: 14 is 20, inside 18 to 22. 0E
  // is 14, which is in neither the range nor the token 1.
  EXPECT_TRUE(TokenListMatches("14", tokens, 2, true));   // 12-16 read as hex: 18 to 22
  EXPECT_FALSE(TokenListMatches("0E", tokens, 2, true));
}

TEST(TokenListMatches, EmptyLowBoundIsOpenButUnreadableBoundsMatchNothing) {
  TTokenList tokens;
  // A range with nothing before the dash has no lower bound.
  SplitTokens("-20", " ,", tokens);
  EXPECT_TRUE(TokenListMatches("16", tokens, 1, false));
  EXPECT_TRUE(TokenListMatches("0", tokens, 1, false));
  EXPECT_FALSE(TokenListMatches("21", tokens, 1, false));
  EXPECT_FALSE(TokenListMatches("x", tokens, 1, false));  // unreadable candidate
  // The same open range used as the unit field of a full filter passes unit 16.
  EXPECT_TRUE(FilterMessage({"", "-20", "2"}, kLocal16Ga14, false, false));
  // "5-" shows that an empty upper bound is not open, unlike an empty lower bound.
  for (const char* unreadable : {"zz-20", "5-zz", "5-"}) {
    SplitTokens(unreadable, " ,", tokens);
    EXPECT_FALSE(TokenListMatches("16", tokens, 1, false)) << unreadable;
  }
}

TEST(GroupText, CutsTheGroupNumberOfAnItem) {
  // The result is the group number with no action text, which is what TokenListMatches compares
  // against a row's groups.
  EXPECT_EQ(GroupText("GA 14 On"), "14");
  EXPECT_EQ(GroupText("GA 5 Ramp to 50%"), "5");
  EXPECT_EQ(GroupText("Grp 123 Off (0)"), "123");
  EXPECT_EQ(GroupText("GA 0E"), "0E");
  // A text that starts with neither GA nor Grp is still cut, giving "e 1" for "Zone 12 ok", and a
  // text too short for a number gives an empty string.
  EXPECT_EQ(GroupText("Zone 12 ok"), "e 1");
  EXPECT_EQ(GroupText("ab"), "");
}

TEST(CriteriaList, CommaTextAndTheClearedList) {
  // The cleared list is two empty fields and direction "2". Only exactly that list counts as
  // cleared: direction "1" or an extra row does not.
  EXPECT_EQ(CommaText(ClearedCriteria()), ",,2");
  EXPECT_TRUE(IsClearedCriteria({"", "", "2"}));
  EXPECT_FALSE(IsClearedCriteria({"", "", "1"}));
  EXPECT_FALSE(IsClearedCriteria({"", "", "2", "56 "}));
  // A field that holds a comma or a blank is quoted, and a quote inside a field is doubled.
  EXPECT_EQ(CommaText({"Local,01", "", "2", "56 1,12-16", "a\"b"}), "\"Local,01\",,2,\"56 1,12-16\",\"a\"\"b\"");
}

TEST(LiveFilter, OkWithClearedCriteriaTurnsItOffAndTheLabelFollows) {
  LiveFilter f;
  EXPECT_FALSE(f.Checked);
  // Any criteria other than the cleared list switch the filter on; here direction "1" rejects a
  // transmitted message.
  SetLiveFilterCriteria(f, {"", "", "1"});
  EXPECT_TRUE(f.Checked);
  EXPECT_FALSE(LiveFilterMatchesDecoded(f, kLocal16Ga14, true, false));
  EXPECT_EQ(UpdateWarningLabel(f.Checked, true), "FILTERING, LOGGING ACTIVE");
  EXPECT_EQ(UpdateWarningLabel(f.Checked, false), "FILTERING ACTIVE");

  FilterFormModel form;
  ClearButtonClick(form, false);
  // The cleared form is still stored in Criteria, but it switches the filter off, so every message
  // passes.
  SetLiveFilterCriteria(f, GetData(form, false));
  EXPECT_FALSE(f.Checked);
  ASSERT_TRUE(f.Criteria.has_value());
  EXPECT_EQ(CommaText(*f.Criteria), ",,2");
  EXPECT_TRUE(LiveFilterMatchesDecoded(f, kLocal16Ga14, true, false));
  EXPECT_EQ(UpdateWarningLabel(f.Checked, true), "LOGGING ACTIVE");
  EXPECT_EQ(UpdateWarningLabel(f.Checked, false), "");
}

TEST(ErrorHistory, FixedListsPassReceivedErrorReportsInEitherNumberFormat) {
  const ErrorHistoryFilters filters;
  // Both lists take received messages only, with application 206 as decimal or CE (206 in hex).
  EXPECT_EQ(CommaText(ErrorHistoryCriteria(false)), ",,1,\"206 \"");
  EXPECT_EQ(CommaText(ErrorHistoryCriteria(true)), ",,1,\"CE \"");
  const char* report = "Local Network, Source Unit 16, Error Reporting, Minor failure";
  EXPECT_TRUE(ErrorHistoryAccepts(filters, report, false));
  EXPECT_TRUE(ErrorHistoryAccepts(filters, report, true));
  EXPECT_FALSE(ErrorHistoryAccepts(filters, kLocal16Ga14, false));
  // The same report marked as transmitted fails the direction field.
  EXPECT_FALSE(FilterMessage(filters.Decimal, report, true, false));
}

// End to end through the decoder, on messages the frame decodes by itself.
class LiveFilterDecodeTest : public ::testing::Test {
 protected:
  // Puts the interface into default mode before each test, so the decoder writes its text in that
  // mode.
  void SetUp() override { session.Interface.InterfaceOptions1 = kDefaultModeOptions; }
  // Builds a new LiveFilter on every call, so no criteria carry over from one check to the next.
  bool Matches(const TCriteriaList& criteria, std::string_view message, bool transmitted) {
    LiveFilter f;
    SetLiveFilterCriteria(f, criteria);
    return LiveFilterMatches(f, session.Decoder, message, transmitted);
  }
  Session session;
};

TEST_F(LiveFilterDecodeTest, DecodesTheTextBeforeItsFirstMarker) {
  // The filter decodes only the text before "<CR>"; the comments give the decoded network and
  // unit.
  const char* local12 = "860C0C00A3300051<CR>";       // Local Network, Source Unit 12
  const char* remote12 = "86010C02030CA3300051<CR>";  // Network 0103, Source Unit 12
  EXPECT_TRUE(Matches({"Local", "", "2"}, local12, false));
  EXPECT_FALSE(Matches({"Local", "", "2"}, remote12, false));
  EXPECT_TRUE(Matches({"0103", "", "2"}, remote12, false));
  EXPECT_TRUE(Matches({"", "10-12", "2"}, local12, false));
  EXPECT_FALSE(Matches({"", "13-20", "2"}, local12, false));
  // Transmitted: decoded as sent (Dest Unit 16).
  EXPECT_TRUE(Matches({"", "16", "0"}, "\\06100000A3300051", true));
  EXPECT_FALSE(Matches({"", "16", "1"}, "\\06100000A3300051", true));

  LiveFilter off;
  // A filter that was never given criteria passes even text that does not decode.
  EXPECT_TRUE(LiveFilterMatches(off, session.Decoder, "anything", false));
}

TEST_F(LiveFilterDecodeTest, LightingGroupsEndToEnd) {
  // 050C38 00 79 0E: unit 12 switches group 14 on.
  const char* on14 = "050C3800790E00<CR>";
  const char* on17 = "050C3800791100<CR>";
  // Checks first that the decoder gives text for this frame, so a failed match below cannot come
  // from an empty decode.
  ASSERT_FALSE(DecodeMessage(session.Decoder, "050C3800790E00", 15).empty());
  EXPECT_TRUE(Matches({"", "", "2", "56 "}, on14, false));
  EXPECT_TRUE(Matches({"", "", "2", "56 1,12-16"}, on14, false));
  // 0x11 is group 17, outside 12-16.
  EXPECT_FALSE(Matches({"", "", "2", "56 1,12-16"}, on17, false));
}

TEST_F(LiveFilterDecodeTest, LightingGroupsInHexadecimalEndToEnd) {
  // With hex numbers the decoder writes group 1 as "01". Exact text "1" then fails, while the
  // range "1-1" compares numbers and passes.
  session.User.HexNumbers = true;
  ASSERT_FALSE(DecodeMessage(session.Decoder, "050C3800790100", 15).empty());
  EXPECT_FALSE(Matches({"", "", "2", "38 1"}, "050C3800790100<CR>", false));
  EXPECT_TRUE(Matches({"", "", "2", "38 1-1"}, "050C3800790100<CR>", false));
}

// ---- The dialog's data model ------------------------------------------

TEST(FilterForm, LabelsFollowTheNumberFormat) {
  // The network label gets the "(Hexadecimal)" suffix only when the flag is false. The unit and
  // group examples switch to hex forms when it is true.
  EXPECT_EQ(NetworkLabelText(false), "Enter Network list (eg. Local,01,02,0103) :   (Hexadecimal)");
  EXPECT_EQ(NetworkLabelText(true), "Enter Network list (eg. Local,01,02,0103) :");
  EXPECT_EQ(AddressLabelText(false), "Enter Unit Address list (eg. 9,15-20) :");
  EXPECT_EQ(AddressLabelText(true), "Enter Unit Address list (eg. 09,0F-14) :");
  EXPECT_EQ(AppGroupHeaders(false), (std::vector<std::string>{"App", "Description", "Groups (eg. 1,12-16,25)"}));
  EXPECT_EQ(AppGroupHeaders(true)[2], "Groups (eg. 01,0C-10,19)");
}

TEST(FilterForm, RowRulesNameTheApplicationAndOpenTheGroupsCell) {
  struct Case {
    const char* app;
    bool hex;
    const char* description;
    bool editable;
  };
  // Rows 56, CA in hex and 25 name an application and open the groups cell. 206 names one but
  // keeps the cell closed, and an empty app clears the stale description and closes the cell.
  const Case cases[] = {
      {"56", false, "Lighting", true},
      {"206", false, "Error Reporting", false},
      {"CA", true, "Trigger Control", true},
      {"127", false, "-RESERVED-", true},
      {"", false, "", false},
      {"25", false, "Temperature Broadcast", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    FilterFormModel form;
    form.Rows[0].App = c.app;
    form.Rows[0].Description = "stale";
    UpdateAppGroupRow(form, 0, c.hex);
    EXPECT_EQ(form.Rows[0].Description, c.description);
    EXPECT_EQ(form.Rows[0].GroupsEditable, c.editable);
    // The cell's colour always follows whether it can be edited.
    EXPECT_EQ(form.Rows[0].GroupsColour, c.editable ? kGroupsCellWhite : kGroupsCellGrey);
  }
}

TEST(FilterForm, GetDataDropsRowsWithoutAnApplicationAndSetDataRestoresThem) {
  FilterFormModel form;
  form.NetworkEdit = "Local,01";
  form.AddressEdit = "9,15-20";
  form.Direction = 1;
  form.Rows.resize(5);
  form.Rows[0].App = "56";
  form.Rows[0].Groups = "1,12-16";
  form.Rows[1].App = "";   // dropped
  form.Rows[2].App = "0";  // dropped
  form.Rows[3].App = "x";  // dropped
  form.Rows[4].App = "202";
  // Rows whose app is empty, "0" or unreadable are left out, and a row with no groups still keeps
  // its trailing blank ("202 ").
  const TCriteriaList list = GetData(form, false);
  EXPECT_EQ(list, (TCriteriaList{"Local,01", "9,15-20", "1", "56 1,12-16", "202 "}));

  FilterFormModel back;
  // SetData rebuilds one row per application entry and looks up each description again, so GetData
  // on the result gives the same list back.
  SetData(back, list, false);
  EXPECT_EQ(back.NetworkEdit, "Local,01");
  EXPECT_EQ(back.Direction, 1);
  ASSERT_EQ(back.Rows.size(), 2u);
  EXPECT_EQ(back.Rows[0].Description, "Lighting");
  EXPECT_EQ(back.Rows[1].Groups, "");
  EXPECT_EQ(GetData(back, false), list);

  // Exactly three lines give one empty row; fewer than two are ignored.
  SetData(back, {"", "", "2"}, false);
  ASSERT_EQ(back.Rows.size(), 1u);
  EXPECT_EQ(back.Rows[0].App, "");
  SetData(back, {"only"}, false);
  EXPECT_EQ(back.NetworkEdit, "");
  // A line without a blank gives an empty row; two lines keep one row.
  SetData(back, {"", "", "2", "56"}, false);
  ASSERT_EQ(back.Rows.size(), 1u);
  EXPECT_EQ(back.Rows[0].App, "");
  SetData(back, {"a", "b"}, false);
  EXPECT_EQ(back.Rows.size(), 1u);
  // With only two entries there is no direction, and the form falls back to 2, both directions.
  EXPECT_EQ(back.Direction, 2);
}

TEST(FilterForm, MoreAndLessRows) {
  FilterFormModel form;
  EXPECT_FALSE(form.LessButtonEnabled());
  // The form always keeps one row, so Less does nothing when only one is left.
  LessButtonClick(form);
  EXPECT_EQ(form.Rows.size(), 1u);
  MoreButtonClick(form, false);
  EXPECT_TRUE(form.LessButtonEnabled());
  form.Rows[1].App = "56";
  form.Rows[1].Groups = "3";
  LessButtonClick(form);
  EXPECT_FALSE(form.LessButtonEnabled());
  // The row that comes back after Less is new and empty, with its groups cell closed until an
  // application is entered.
  MoreButtonClick(form, false);  // starts empty
  EXPECT_EQ(form.Rows[1].App, "");
  EXPECT_EQ(form.Rows[1].Groups, "");
  EXPECT_FALSE(form.Rows[1].GroupsEditable);
}

}  // namespace
}  // namespace zelvo
