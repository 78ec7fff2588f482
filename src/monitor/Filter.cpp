/*
 * Compiles a criteria list (networks, units, direction, then one line per application row) into
 * FilterCriteria tokens, then judges decoded message text field by field against them: field 1
 * gives the network, field 2 the unit, field 3 the application name and fields 4 on the groups.
 * The live filter, the error history and the log-file filter all reach FilterMessage through the
 * compiled form, and LiveFilterMatches decodes the wire text first. The "Filtering Parameters"
 * dialog is kept as a data model. GetData and SetData convert between the form and a criteria
 * list, and UpdateAppGroupRow must follow any change of an App cell.
 */
#include "monitor/Filter.h"

#include <array>
#include <memory>

#include "decode/Decode.h"

namespace zelvo {

namespace {

// Any byte up to a blank (control characters included), a double quote or a comma would split or
// blur the comma text. The cast keeps bytes above 127 from reading as negative and so counting as
// below a blank.
bool NeedsQuotes(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',') return true;
  return false;
}

// The first dash makes a range. Both bounds are read as decimal and as hexadecimal once, so
// changing the number format needs no recompile; a text without a dash stays a single value
// matched only by its exact text.
FilterToken MakeToken(std::string_view text) {
  FilterToken t;
  t.Text.assign(text);
  const auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    t.IsRange = true;
    const auto low = text.substr(0, dash);
    const auto high = text.substr(dash + 1);
    t.LowEmpty = low.empty();
    for (int hex = 0; hex < 2; ++hex) {
      t.Low[hex] = StringToNumber(low, hex != 0);
      t.High[hex] = StringToNumber(high, hex != 0);
    }
  }
  return t;
}

// firstToken counts from 1. The line is split on blanks and commas, as the dialog's lists are
// typed.
std::vector<FilterToken> MakeTokens(std::string_view line, int firstToken) {
  TTokenList list;
  SplitTokens(line, " ,", list);
  std::vector<FilterToken> tokens;
  for (int i = firstToken - 1; i < list.TokenCount; ++i)
    tokens.push_back(MakeToken(list.Token[static_cast<std::size_t>(i)]));
  return tokens;
}

// A single value compares text, so "17" does not match "017". For the range "15-20" in decimal,
// the candidate "17" reads 17 and matches, while "21" does not.
bool TokenMatches(const FilterToken& token, std::string_view candidate, int candidateNumber, bool hex) {
  if (!token.IsRange) return token.Text == candidate;
  const int low = token.Low[hex ? 1 : 0];
  const int high = token.High[hex ? 1 : 0];
  // An unreadable bound or candidate reads as -1; such a range matches
  // nothing rather than every unreadable candidate. An empty low bound is
  // not unreadable: "-20" is the range from -1 up to 20.
  if ((low == -1 && !token.LowEmpty) || high == -1 || candidateNumber == -1) return false;
  return low <= candidateNumber && candidateNumber <= high;
}

// The decoded text split on commas, each field trimmed, exactly as
// SplitTokens would split it. Texts without double quotes (nearly all) are
// split in place; quotes go through SplitTokens, which removes them.
class DecodedFields {
 public:
  // The views point into `s` on the fast path and into quoted_ on the quoted one, so `s` must
  // outlive this object. Runs of commas yield no field, and fields past kMaxTokens are dropped.
  explicit DecodedFields(std::string_view s) {
    if (s.find('"') != std::string_view::npos) {
      quoted_ = std::make_unique<TTokenList>();
      SplitTokens(s, ",", *quoted_);
      count_ = quoted_->TokenCount;
      for (int i = 0; i < count_; ++i) f_[static_cast<std::size_t>(i)] = quoted_->Token[static_cast<std::size_t>(i)];
      return;
    }
    std::size_t p = 0;
    while (p < s.size() && count_ < kMaxTokens) {
      while (p < s.size() && s[p] == ',') ++p;
      const std::size_t start = p;
      while (p < s.size() && s[p] != ',') ++p;
      if (p > start) f_[static_cast<std::size_t>(count_++)] = TrimView(s.substr(start, p - start));
    }
  }
  // Field i counted from 1; "" beyond the last.
  std::string_view F(int i) const { return i >= 1 && i <= count_ ? f_[static_cast<std::size_t>(i - 1)] : ""; }
  int Count() const { return count_; }

 private:
  std::array<std::string_view, kMaxTokens> f_{};
  int count_ = 0;
  std::unique_ptr<TTokenList> quoted_;
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// "Network 01" gives "01", since eight characters skip "Network" and its separator. A bare
// "Network" gives an empty text that never matches, and any "Local..." text gives "Local", for a
// "Local" token.
std::string_view NetworkText(std::string_view f1) {
  if (StartsWith(f1, "Network")) return f1.size() > 8 ? f1.substr(8) : std::string_view();
  if (StartsWith(f1, "Local")) return "Local";
  return {};
}

// The three characters after "Unit" and one separator: "Unit 012" gives "012". Without "Unit", or
// with nothing after its separator, the text is empty and never matches.
std::string_view UnitText(std::string_view f2) {
  const auto at = f2.find("Unit");
  if (at == std::string_view::npos || at + 5 > f2.size()) return {};
  return f2.substr(at + 5, 3);
}

}  // namespace

// Quotes inside a quoted item are doubled: the item `a "b"` becomes `"a ""b"""`. Empty items need
// no quotes, so the cleared list gives ",,2".
std::string CommaText(const TCriteriaList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& s = list[i];
    if (!NeedsQuotes(s)) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

TCriteriaList ClearedCriteria() { return {"", "", "2"}; }

// Only the list "", "", "2" gives this text, because any non-empty first or second item, or any
// further item, changes it.
bool IsClearedCriteria(const TCriteriaList& list) { return CommaText(list) == ",,2"; }

// Missing lines read as empty: no network or unit test, and a direction that is neither "0" nor
// "1", so both directions pass. The application name is kept in both formats because FilterMessage
// compares it with the decoded text of field 3, not with a number.
FilterCriteria CompileCriteria(const TCriteriaList& Criteria) {
  FilterCriteria c;
  auto line = [&](std::size_t i) -> std::string_view {
    return i < Criteria.size() ? std::string_view(Criteria[i]) : std::string_view();
  };
  c.Networks = MakeTokens(line(0), 1);
  c.Units = MakeTokens(line(1), 1);
  c.Direction = line(2);
  for (std::size_t i = 3; i < Criteria.size(); ++i) {
    TTokenList list;
    SplitTokens(Criteria[i], " ,", list);
    FilterRow row;
    if (list.TokenCount > 0) row.App = list.Token[0];
    for (int hex = 0; hex < 2; ++hex) row.AppName[hex] = ApplicationName(StringToNumber(row.App, hex != 0), hex != 0);
    for (int k = 1; k < list.TokenCount; ++k) row.Groups.push_back(MakeToken(list.Token[static_cast<std::size_t>(k)]));
    c.Rows.push_back(std::move(row));
  }
  return c;
}

// The candidate is read as a number once for all the tokens.
bool TokenListMatches(std::string_view candidate, std::span<const FilterToken> tokens, bool hexNumbers) {
  if (candidate.empty()) return false;
  const int number = StringToNumber(candidate, hexNumbers);
  for (const auto& t : tokens)
    if (TokenMatches(t, candidate, number, hexNumbers)) return true;
  return false;
}

// The tokens are compiled on every call. An index below 1 counts as 1.
bool TokenListMatches(std::string_view candidate, const TTokenList& tokens, int firstTokenIndex, bool hexNumbers) {
  if (candidate.empty()) return false;
  const int number = StringToNumber(candidate, hexNumbers);
  for (int i = firstTokenIndex < 1 ? 0 : firstTokenIndex - 1; i < tokens.TokenCount; ++i)
    if (TokenMatches(MakeToken(tokens.Token[static_cast<std::size_t>(i)]), candidate, number, hexNumbers)) return true;
  return false;
}

// "GA 14 On" gives "14" and "Grp 5 Off (0)" gives "5".
std::string_view GroupText(std::string_view item) {
  // Lighting items begin "GA ", trigger and enable items "Grp ", then the
  // group number and a blank. The whole number is taken, whatever its
  // width, so one-digit and three-digit decimal groups match too.
  std::size_t from = 0;
  if (StartsWith(item, "GA "))
    from = 3;
  else if (StartsWith(item, "Grp "))
    from = 4;
  if (from > 0) {
    std::string_view rest = item.substr(from);
    const auto blank = rest.find_first_of(" ;");
    return TrimView(rest.substr(0, blank));
  }
  // Any other item: the three characters from the fourth on.
  return item.size() > 3 ? TrimView(item.substr(3, 3)) : std::string_view();
}

// Every test must pass, in this order: direction, networks, units, then the application rows. A
// row whose name differs from field 3 is skipped, and a row with no groups accepts every message
// of its application. Otherwise any of fields 4 on that carries a matching group number passes the
// message.
bool FilterMessage(const FilterCriteria& Criteria, std::string_view DecodedString, bool Transmitted, bool hexNumbers) {
  if (!Transmitted && Criteria.Direction == "0") return false;
  if (Transmitted && Criteria.Direction == "1") return false;

  const DecodedFields fields(DecodedString);
  if (!Criteria.Networks.empty() && !TokenListMatches(NetworkText(fields.F(1)), Criteria.Networks, hexNumbers))
    return false;
  if (!Criteria.Units.empty() && !TokenListMatches(UnitText(fields.F(2)), Criteria.Units, hexNumbers)) return false;
  if (Criteria.Rows.empty()) return true;

  const std::string_view app = fields.F(3);
  for (const auto& row : Criteria.Rows) {
    if (app != row.AppName[hexNumbers ? 1 : 0]) continue;
    if (row.Groups.empty()) return true;
    for (int i = 4; i <= fields.Count(); ++i)
      if (TokenListMatches(GroupText(fields.F(i)), row.Groups, hexNumbers)) return true;
  }
  return false;
}

// This form recompiles the list on each call.
bool FilterMessage(const TCriteriaList& Criteria, std::string_view DecodedString, bool Transmitted, bool hexNumbers) {
  return FilterMessage(CompileCriteria(Criteria), DecodedString, Transmitted, hexNumbers);
}

// The list is compiled before it is moved into place, since the move empties `criteria`.
void SetLiveFilterCriteria(LiveFilter& filter, TCriteriaList criteria) {
  filter.Checked = !IsClearedCriteria(criteria);
  filter.Compiled = CompileCriteria(criteria);
  filter.Criteria = std::move(criteria);
}

bool LiveFilterMatchesDecoded(const LiveFilter& filter, std::string_view decoded, bool transmitted, bool hexNumbers) {
  if (!filter.Checked) return true;
  return FilterMessage(filter.Compiled, decoded, transmitted, hexNumbers);
}

// Only the text before the first "<" is decoded.
bool LiveFilterMatches(const LiveFilter& filter, DecodeContext& decoder, std::string_view message, bool transmitted) {
  if (!filter.Checked) return true;
  const auto lt = message.find('<');
  const std::string_view text = message.substr(0, lt);
  const int flags = DecodeShowUnit | DecodeShowNetwork | DecodeShowApplication | DecodeShowMessage |
                    (transmitted ? DecodeTransmitted : 0);
  const std::string decoded = DecodeMessage(decoder, text, flags);
  return FilterMessage(filter.Compiled, decoded, transmitted, decoder.HexNumbers);
}

// A received-only list with one application row and no groups; the trailing blank matches what
// GetData writes for a row with an empty group list.
TCriteriaList ErrorHistoryCriteria(bool hexNumbers) { return {"", "", "1", hexNumbers ? "CE " : "206 "}; }

// The message counts as received, so the direction "1" of these lists lets it through.
bool ErrorHistoryAccepts(const ErrorHistoryFilters& filters, std::string_view decoded, bool hexNumbers) {
  return FilterMessage(hexNumbers ? filters.Hexadecimal : filters.Decimal, decoded, false, hexNumbers);
}

std::string UpdateWarningLabel(bool liveFilterOn, bool logCommandsOn) {
  if (liveFilterOn && logCommandsOn) return "FILTERING, LOGGING ACTIVE";
  if (liveFilterOn) return "FILTERING ACTIVE";
  if (logCommandsOn) return "LOGGING ACTIVE";
  return {};
}

// ---- "Filtering Parameters" dialog ------------------------------------

std::string NetworkLabelText(bool hexNumbers) {
  std::string s = "Enter Network list (eg. Local,01,02,0103) :";
  // Network numbers are always hexadecimal: say so when the rest is not.
  if (!hexNumbers) s += "   (Hexadecimal)";
  return s;
}

std::string AddressLabelText(bool hexNumbers) {
  auto ns = [&](int n) { return NumberString(n, hexNumbers); };
  return "Enter Unit Address list (eg. " + ns(9) + "," + ns(15) + "-" + ns(20) + ") :";
}

std::vector<std::string> AppGroupHeaders(bool hexNumbers) {
  auto ns = [&](int n) { return NumberString(n, hexNumbers); };
  return {"App", "Description", "Groups (eg. " + ns(1) + "," + ns(12) + "-" + ns(16) + "," + ns(25) + ")"};
}

// An unreadable application, read as -1, has no groups.
bool ApplicationHasGroups(int app) {
  return app == 25 || app == 38 || (app >= 48 && app <= 127) || app == 136 || app == 202 || app == 203;
}

// A row index past the end is ignored. An empty App cell clears the description.
void UpdateAppGroupRow(FilterFormModel& form, std::size_t row, bool hexNumbers) {
  if (row >= form.Rows.size()) return;
  FilterGridRow& r = form.Rows[row];
  const int app = StringToNumber(r.App, hexNumbers);
  r.Description = r.App.empty() ? std::string() : ApplicationName(app, hexNumbers);
  r.GroupsEditable = ApplicationHasGroups(app);
  r.GroupsColour = r.GroupsEditable ? kGroupsCellWhite : kGroupsCellGrey;
}

// Rows whose App reads as 0, is empty or unreadable are left out. The groups follow after one
// blank even when empty, so SetData can split the line again.
TCriteriaList GetData(const FilterFormModel& form, bool hexNumbers) {
  TCriteriaList list{form.NetworkEdit, form.AddressEdit, std::to_string(form.Direction)};
  for (const auto& r : form.Rows)
    if (StringToNumber(r.App, hexNumbers) > 0) list.push_back(r.App + " " + r.Groups);
  return list;
}

// A list with fewer than two lines leaves the form as it was. A missing or out-of-range direction
// becomes 2 (both). A row line without a blank yields an empty row.
void SetData(FilterFormModel& form, const TCriteriaList& list, bool hexNumbers) {
  if (list.size() < 2) return;
  form.NetworkEdit = list[0];
  form.AddressEdit = list[1];
  const int direction = list.size() > 2 ? StringToNumber(list[2], false) : 2;
  form.Direction = direction >= 0 && direction <= 2 ? direction : 2;
  form.Rows.clear();
  for (std::size_t i = 3; i < list.size(); ++i) {
    FilterGridRow r;
    const auto blank = list[i].find(' ');
    if (blank != std::string::npos) {
      r.App = list[i].substr(0, blank);
      r.Groups = list[i].substr(blank + 1);
    }
    form.Rows.push_back(std::move(r));
  }
  // The grid always keeps one data row.
  if (form.Rows.empty()) form.Rows.emplace_back();
  for (std::size_t i = 0; i < form.Rows.size(); ++i) UpdateAppGroupRow(form, i, hexNumbers);
}

// Sets the form to ",,2", a single empty row and direction "Both".
void ClearButtonClick(FilterFormModel& form, bool hexNumbers) { SetData(form, ClearedCriteria(), hexNumbers); }

void MoreButtonClick(FilterFormModel& form, bool hexNumbers) {
  form.Rows.emplace_back();
  UpdateAppGroupRow(form, form.Rows.size() - 1, hexNumbers);
}

// The last row is never removed, which matches LessButtonEnabled.
void LessButtonClick(FilterFormModel& form) {
  if (form.Rows.size() > 1) form.Rows.pop_back();
}

}  // namespace zelvo
