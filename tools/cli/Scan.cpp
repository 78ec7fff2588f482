// zelvo scan, identify and voltages: the network scans and the unit
// identification of the diagnostics, with results as text, JSON or CSV, and
// a scan compared with an earlier JSON result.

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/CalEngine.h"
#include "diagnostics/Identify.h"
#include "diagnostics/MmiScan.h"
#include "link/Codec.h"
#include "tools/cli/Cli.h"
#include "tools/cli/Commands.h"
#include "tools/cli/Connection.h"

namespace zelvo::cli {

namespace {

constexpr const char* kScanHelp =
    "Usage: %s installation|application APP|level APP [options]\n"
    "Runs an MMI scan as the window's scan buttons do (default mode first) and\n"
    "prints what answered: the unit addresses present (installation), the\n"
    "groups of an application that are on or off (application), or each\n"
    "group's level (level). APP in the chosen number format.\n"
    "\n"
    "Options:\n"
    "  --json             one JSON document (what --compare reads)\n"
    "  --csv              CSV: address, value, text\n"
    "  --compare FILE     list what appeared, disappeared or changed against an\n"
    "                     earlier --json result of the same scan\n"
    "  --hex-numbers      numbers in hexadecimal (APP, and the text output)\n"
    "  --help             show this help and exit\n"
    "\n"
    "Exit status 1 when a block of replies did not come in time.\n"
    "\n";

constexpr const char* kIdentifyHelp =
    "Usage: %s UNIT|--all [options]\n"
    "The type of one unit, or of every unit an installation scan finds (\"Identify\n"
    "All Units\"; \" * unit address conflict\" where two units share an address).\n"
    "\n"
    "Options:\n"
    "  --json             one JSON document\n"
    "  --csv              CSV: unit, type\n"
    "  --hex-numbers      numbers in hexadecimal\n"
    "  --help             show this help and exit\n"
    "\n"
    "Exit status 1 when a unit does not answer.\n"
    "\n";

constexpr const char* kVoltagesHelp =
    "Usage: %s [options]\n"
    "The supply voltage of every unit an installation scan finds (\"Get Unit\n"
    "Voltages\").\n"
    "\n"
    "Options:\n"
    "  --json             one JSON document\n"
    "  --csv              CSV: unit, voltage\n"
    "  --hex-numbers      numbers in hexadecimal\n"
    "  --help             show this help and exit\n"
    "\n"
    "Exit status 1 when a unit found does not answer.\n"
    "\n";

// --json and --csv both write the same field in Common, so the last one given wins.
enum class Style { Text, Json, Csv };

// These names are written to the JSON "scan" field and compared with the field of a --compare
// file. An unknown kind gives "", which never matches a kind read from a file.
const char* KindName(int kind) {
  switch (kind) {
    case kMmiInstallation: return "installation";
    case kMmiApplication: return "application";
    case kMmiLevel: return "level";
    default: return "";
  }
}

// The results window's legend words for a state or a level.
std::string EntryText(int kind, int value, bool hex) {
  // Both low bits set means a conflict; any other value counts as present, since Entries already
  // drops zero.
  if (kind == kMmiInstallation) return (value & 3) == 3 ? "Unit Address Conflict" : "Unit Address Present";
  if (kind == kMmiApplication) {
    // Only the low two bits matter: 1 is on, 2 is off, and 0 or 3 are shown as an error.
    switch (value & 3) {
      case 1: return "Group Address On";
      case 2: return "Group Address Off";
      default: return "Group Address Error";
    }
  }
  // A level of -1 is a conflict; any other level is printed in hexadecimal or decimal depending on
  // hex.
  return value == -1 ? "Group Address Conflict" : "Level " + NumberString(value, hex);
}

struct Entry {
  int Address = 0;
  int Value = 0;
};

// What answered: installation and application states other than 0, levels
// other than -2 (no level reported).
std::vector<Entry> Entries(const MmiScanResult& r) {
  // All 256 addresses are checked in order. For installation and application scans only the low
  // two bits are stored, so a result of 7 becomes 3; levels are stored whole, and -2 is skipped.
  std::vector<Entry> out;
  for (int a = 0; a < 256; ++a) {
    const int v = r.Results[static_cast<std::size_t>(a)];
    if (r.Kind == kMmiLevel ? v != -2 : (v & 3) != 0) out.push_back({a, r.Kind == kMmiLevel ? v : (v & 3)});
  }
  return out;
}

// ---- A small JSON reader for --compare ----------------------------------

struct JsonValue {
  // For true and false only the type is recorded, not which of the two it was; --compare reads
  // only numbers and strings.
  enum Type { Null, Bool, Number, String, Array, Object } T = Null;
  double Num = 0;
  std::string Str;
  std::vector<JsonValue> Items;
  // An object's members, names and values side by side (a pair holding the
  // type being defined is not allowed everywhere).
  std::vector<std::string> MemberNames;
  std::vector<JsonValue> MemberValues;
  // This is a linear search, so with duplicate names the first member wins; it returns nullptr
  // when the name is absent.
  const JsonValue* Get(std::string_view key) const {
    for (std::size_t i = 0; i < MemberNames.size(); ++i)
      if (MemberNames[i] == key) return &MemberValues[i];
    return nullptr;
  }
};

// A recursive-descent reader over a string_view, with p_ as the only cursor. The viewed text must
// outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(std::string_view s) : s_(s) {}
  // The whole text must be a single value with nothing but whitespace after it.
  bool Parse(JsonValue& v) {
    if (!Value(v, 0)) return false;
    Space();
    return p_ == s_.size();
  }

 private:
  void Space() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  bool Lit(std::string_view w) {
    // Near the end of the text, substr returns a shorter view, so the comparison fails instead of
    // reading past the end.
    if (s_.substr(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }
  // Expects the cursor on the opening quote. It appends the unescaped characters to out and leaves
  // the cursor after the closing quote.
  bool Str(std::string& out) {
    if (p_ >= s_.size() || s_[p_] != '"') return false;
    ++p_;
    while (p_ < s_.size() && s_[p_] != '"') {
      char c = s_[p_++];
      if (c == '\\') {
        if (p_ >= s_.size()) return false;
        c = s_[p_++];
        if (c == 'u') {
          if (p_ + 4 > s_.size()) return false;
          const int code = HexToInt(s_.substr(p_, 4));
          p_ += 4;
          // Only what this tool writes: code points below 0x800.
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          continue;
        }
        // Only n, t and r are translated. Any other escaped character, such as a quote, backslash
        // or slash, is kept as itself.
        c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
      }
      out += c;
    }
    // Running out of text before the closing quote fails the whole parse.
    if (p_ >= s_.size()) return false;
    ++p_;
    return true;
  }
  bool Value(JsonValue& v, int depth) {
    // The depth limit of 32 bounds the recursion on deeply nested input.
    if (depth > 32) return false;
    Space();
    if (p_ >= s_.size()) return false;
    const char c = s_[p_];
    if (c == '{') {
      v.T = JsonValue::Object;
      ++p_;
      Space();
      // The comma operator both skips the '}' and returns true, so an empty object is accepted.
      if (p_ < s_.size() && s_[p_] == '}') return ++p_, true;
      for (;;) {
        Space();
        std::string key;
        if (!Str(key)) return false;
        Space();
        if (!Lit(":")) return false;
        JsonValue item;
        if (!Value(item, depth + 1)) return false;
        v.MemberNames.push_back(std::move(key));
        v.MemberValues.push_back(std::move(item));
        Space();
        // After each member, either '}' ends the object or ',' must follow. A trailing ",}" fails
        // because Str then needs a quote.
        if (Lit("}")) return true;
        if (!Lit(",")) return false;
      }
    }
    if (c == '[') {
      v.T = JsonValue::Array;
      ++p_;
      Space();
      if (p_ < s_.size() && s_[p_] == ']') return ++p_, true;
      for (;;) {
        JsonValue item;
        if (!Value(item, depth + 1)) return false;
        v.Items.push_back(std::move(item));
        Space();
        if (Lit("]")) return true;
        if (!Lit(",")) return false;
      }
    }
    if (c == '"') {
      v.T = JsonValue::String;
      return Str(v.Str);
    }
    // A null literal leaves T at its default of Null.
    if (Lit("null")) return true;
    if (Lit("true") || Lit("false")) {
      v.T = JsonValue::Bool;
      return true;
    }
    std::size_t end = p_;
    // A run of number characters is collected and handed to ParseDouble as a whole, so a malformed
    // run such as "1-2" fails there.
    while (end < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[end])) || s_[end] == '-' || s_[end] == '+' ||
                               s_[end] == '.' || s_[end] == 'e' || s_[end] == 'E'))
      ++end;
    if (end == p_ || !ParseDouble(s_.substr(p_, end - p_), v.Num)) return false;
    v.T = JsonValue::Number;
    p_ = end;
    return true;
  }

  std::string_view s_;
  std::size_t p_ = 0;
};

// Application stays -1 when the file has no numeric "application", which matches the app value an
// installation scan uses. Values maps each address to its value.
struct Earlier {
  std::string Kind;
  int Application = -1;
  std::map<int, int> Values;
};

// An earlier --json result; a usage error when it cannot be read.
Earlier ReadEarlier(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw UsageError{"Cannot open file \"" + path + "\"."};
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is retried. End of file or any other error ends the reading
    // with what has been collected so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Reading stops once more than 16 MiB (16 << 20 bytes) is held, and the parser then sees only
    // that much.
    if (text.size() > (16u << 20)) break;
  }
  ::close(fd);
  JsonValue doc;
  const JsonValue* entries = nullptr;
  // The document must be an object with an "entries" array; anything else is reported as a usage
  // error.
  if (!JsonReader(text).Parse(doc) || doc.T != JsonValue::Object || !(entries = doc.Get("entries")) ||
      entries->T != JsonValue::Array)
    throw UsageError{"\"" + path + "\" is not a scan result of zelvo scan --json"};
  Earlier e;
  // A missing or non-string "scan" leaves Kind empty, so the kind check in RunScan then rejects
  // the file.
  if (const auto* k = doc.Get("scan"); k && k->T == JsonValue::String) e.Kind = k->Str;
  if (const auto* a = doc.Get("application"); a && a->T == JsonValue::Number) e.Application = static_cast<int>(a->Num);
  for (const auto& item : entries->Items) {
    const JsonValue* a = item.Get("address");
    const JsonValue* v = item.Get("value");
    // Every entry needs a numeric address from 0 to 255 and a numeric value. A repeated address
    // overwrites the earlier one, and the casts below drop any fraction.
    if (!a || !v || a->T != JsonValue::Number || v->T != JsonValue::Number || a->Num < 0 || a->Num > 255)
      throw UsageError{"\"" + path + "\" is not a scan result of zelvo scan --json"};
    e.Values[static_cast<int>(a->Num)] = static_cast<int>(v->Num);
  }
  return e;
}

// Options shared by scan, identify and voltages. Take returns false for anything it does not know,
// so the caller can try its own parsing next.
struct Common {
  LinkOptions Link;
  Style Out = Style::Text;
  bool Hex = false;
  bool Take(std::string_view arg, Args& args) {
    if (arg == "--json") {
      Out = Style::Json;
    } else if (arg == "--csv") {
      Out = Style::Csv;
    } else if (arg == "--hex-numbers") {
      Hex = true;
    } else {
      return Link.TakeOption(arg, args);
    }
    return true;
  }
};

// The order of precedence is a lost link (kExitLink, with output flushed before the report), then
// a stop request, then the caller's failure, then the output status.
int Finish(Connection& c, int rc) {
  if (c.Lost()) {
    Out().Flush();
    c.ReportLost();
    return kExitLink;
  }
  const int status = OutputStatus();
  if (StopRequested()) return StopStatus();
  return rc != kExitOk ? rc : status;
}

}  // namespace

int RunScan(int argc, char** argv, int first) {
  Common o;
  int kind = kMmiNone;
  std::string appText;
  std::string comparePath;
  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kScanHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--compare") {
      comparePath = args.Value(arg);
    } else if (o.Take(arg, args)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else if (kind == kMmiNone) {
      if (arg == "installation")
        kind = kMmiInstallation;
      else if (arg == "application")
        kind = kMmiApplication;
      else if (arg == "level")
        kind = kMmiLevel;
      else
        throw UsageError{"scan needs installation, application APP or level APP: " + std::string(arg)};
      if (kind != kMmiInstallation) {
        if (args.Done()) throw UsageError{std::string(arg) + " needs an application number"};
        appText = std::string(args.Next());
      }
    } else {
      // Anything positional after the kind (and its APP) is rejected.
      throw UsageError{"unexpected argument " + std::string(arg)};
    }
  }
  if (kind == kMmiNone) throw UsageError{"scan needs installation, application APP or level APP"};
  int app = -1;
  if (kind != kMmiInstallation) {
    // APP is converted only after all options have been read, so --hex-numbers applies wherever it
    // appears.
    app = StringToNumber(appText, o.Hex);
    if (app < 0 || app > 255) throw UsageError{"the application must be a number from 0 to 255: " + appText};
  }
  std::optional<Earlier> earlier;
  if (!comparePath.empty()) {
    // The earlier result is read and matched before connecting. For example, a file from level 56
    // is rejected for level 57, while installation files match with Application -1 on both sides.
    earlier = ReadEarlier(comparePath);
    if (earlier->Kind != KindName(kind) || earlier->Application != app)
      throw UsageError{"\"" + comparePath + "\" holds another scan (" + earlier->Kind +
                       (earlier->Application >= 0 ? " " + std::to_string(earlier->Application) : "") + ")"};
  }
  const LinkSettings settings = o.Link.Resolve();

  NullMonitor monitor;
  Connection c(monitor);
  // The user's number format is set on the session before Connect.
  c.session.User.HexNumbers = o.Hex;
  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;
  // If PrepareMmiScan fails, the connection is still closed out through Finish, with exit status
  // 1.
  if (!PrepareMmiScan(c.traffic)) return Finish(c, kExitFailure);
  const MmiScanResult r = kind == kMmiInstallation  ? RunInstallationMMI(c.traffic)
                          : kind == kMmiApplication ? RunApplicationMMI(c.traffic, app)
                                                    : RunLevelMMI(c.traffic, app);
  // A lost link or a stop request is checked before Started, so a scan that never started because
  // the link dropped reports the link.
  if (r.LinkLost || c.Lost() || StopRequested()) return Finish(c, kExitLink);
  int rc = kExitOk;
  if (!r.Started) {
    PrintError("the scan could not start");
    return Finish(c, kExitFailure);
  }
  // Block numbers are listed only for level scans. Missing blocks give exit status 1 for every
  // kind, but the entries that did arrive are still printed.
  if (!r.TimedOutBlocks.empty()) {
    std::string blocks;
    for (int b : r.TimedOutBlocks) blocks += (blocks.empty() ? "" : ", ") + std::to_string(b);
    PrintError(kind == kMmiLevel ? "replies missing after five seconds (blocks " + blocks + ")"
                                 : "replies missing after five seconds");
    rc = kExitFailure;
  }
  const std::vector<Entry> entries = Entries(r);
  Output& out = Out();
  std::string line;

  if (earlier) {
    // The differences: appeared, disappeared, changed, by address.
    struct Change {
      const char* What;
      int Address;
      std::optional<int> Before, After;
    };
    std::vector<Change> changes;
    std::map<int, int> now;
    for (const auto& e : entries) now[e.Address] = e.Value;
    // Addresses are walked from 0 to 255. The three conditions exclude each other, so each address
    // gives at most one change.
    for (int a = 0; a < 256; ++a) {
      const auto b = earlier->Values.find(a);
      const auto n = now.find(a);
      if (b == earlier->Values.end() && n != now.end()) changes.push_back({"appeared", a, std::nullopt, n->second});
      if (b != earlier->Values.end() && n == now.end()) changes.push_back({"disappeared", a, b->second, std::nullopt});
      if (b != earlier->Values.end() && n != now.end() && b->second != n->second)
        changes.push_back({"changed", a, b->second, n->second});
    }
    // Renders one side of a change as legend words, or an empty string when that side is absent.
    auto text = [&](const std::optional<int>& v) { return v ? EntryText(kind, *v, o.Hex) : std::string(); };
    if (o.Out == Style::Csv) out.Line("change,address,before,after,before_text,after_text");
    // The JSON document is built in a single string and written as one line after the loop.
    if (o.Out == Style::Json) line = "{\"scan\":\"" + std::string(KindName(kind)) + "\",\"changes\":[";
    bool firstItem = true;
    for (const auto& ch : changes) {
      if (o.Out == Style::Text) {
        line = std::string(ch.What) + " " + NumberString(ch.Address, o.Hex) + ": ";
        // An appearance or disappearance prints only the value that is present, for example
        // "appeared 12: Unit Address Present".
        if (ch.Before && ch.After)
          line += text(ch.Before) + " -> " + text(ch.After);
        else
          line += text(ch.Before ? ch.Before : ch.After);
        out.Line(line);
      } else if (o.Out == Style::Csv) {
        // In CSV the address and values are always decimal, and an absent side leaves its field
        // empty.
        line = std::string(ch.What) + "," + std::to_string(ch.Address) + "," +
               (ch.Before ? std::to_string(*ch.Before) : "") + "," + (ch.After ? std::to_string(*ch.After) : "") + ",";
        AppendCsvField(line, text(ch.Before));
        line += ',';
        AppendCsvField(line, text(ch.After));
        out.Line(line);
      } else {
        // JSON changes carry numbers only, with null for the absent side; no legend text is
        // included.
        if (!firstItem) line += ',';
        firstItem = false;
        line += "{\"change\":\"" + std::string(ch.What) + "\",\"address\":" + std::to_string(ch.Address) +
                ",\"before\":" + (ch.Before ? std::to_string(*ch.Before) : "null") +
                ",\"after\":" + (ch.After ? std::to_string(*ch.After) : "null") + "}";
      }
    }
    if (o.Out == Style::Json) out.Line(line + "]}");
    return Finish(c, rc);
  }

  if (o.Out == Style::Json) {
    // These fields ("scan", "application", "entries" with "address" and "value") are what
    // ReadEarlier later requires. "application" is null for installation scans.
    line = "{\"scan\":\"" + std::string(KindName(kind)) +
           "\",\"application\":" + (app >= 0 ? std::to_string(app) : "null") + ",\"time\":";
    AppendJsonString(line, IsoTime(c.host.Now()));
    line += ",\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) line += ',';
      line += "{\"address\":" + std::to_string(entries[i].Address) + ",\"value\":" + std::to_string(entries[i].Value) +
              ",\"text\":";
      // JSON and CSV texts always use decimal numbers; only the plain text output follows
      // --hex-numbers.
      AppendJsonString(line, EntryText(kind, entries[i].Value, false));
      line += '}';
    }
    line += "],\"timed_out_blocks\":[";
    for (std::size_t i = 0; i < r.TimedOutBlocks.size(); ++i)
      line += (i > 0 ? "," : "") + std::to_string(r.TimedOutBlocks[i]);
    out.Line(line + "]}");
  } else if (o.Out == Style::Csv) {
    out.Line("address,value,text");
    for (const auto& e : entries) {
      line = std::to_string(e.Address) + "," + std::to_string(e.Value) + ",";
      AppendCsvField(line, EntryText(kind, e.Value, false));
      out.Line(line);
    }
  } else {
    for (const auto& e : entries) out.Line(NumberString(e.Address, o.Hex) + " " + EntryText(kind, e.Value, o.Hex));
  }
  return Finish(c, rc);
}

int RunIdentify(int argc, char** argv, int first) {
  Common o;
  bool all = false;
  std::string unitText;
  Args args(argc, argv, first);
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kIdentifyHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (arg == "--all") {
      all = true;
    } else if (o.Take(arg, args)) {
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    } else if (unitText.empty()) {
      unitText = std::string(arg);
    } else {
      throw UsageError{"unexpected argument " + std::string(arg)};
    }
  }
  // Exactly one of UNIT and --all must be given: both together and neither are both usage errors.
  if (all == !unitText.empty()) throw UsageError{"identify needs a UNIT or --all"};
  int unit = -1;
  if (!all) {
    unit = StringToNumber(unitText, o.Hex);
    if (unit < 0 || unit > 255) throw UsageError{"the unit must be a number from 0 to 255: " + unitText};
  }
  const LinkSettings settings = o.Link.Resolve();
  NullMonitor monitor;
  Connection c(monitor);
  c.session.User.HexNumbers = o.Hex;
  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;

  struct Found {
    int Unit;
    std::string Type;
    bool Conflict;
  };
  std::vector<Found> found;
  int rc = kExitOk;
  if (all) {
    // The default mode is set before the type scan, which works from the installation states.
    SetDefaultMode(c.traffic);
    const UnitTypeScan scan = ScanUnitTypes(c.traffic);
    if (c.Lost() || StopRequested()) return Finish(c, kExitLink);
    for (int u = 0; u < 256; ++u) {
      // Units with state 0 did not answer the installation scan; state 3 is taken as an address
      // conflict.
      if (scan.States[static_cast<std::size_t>(u)] == 0) continue;
      // The type scan appends its conflict mark to the name: kept apart here.
      std::string type = scan.UnitTypeNames[static_cast<std::size_t>(u)];
      // The mark is stripped here so the JSON and CSV types stay plain; the text output adds it
      // back when the conflict flag is set.
      if (const std::string_view mark = " * unit address conflict"; type.ends_with(mark))
        type.resize(type.size() - mark.size());
      const bool conflict = scan.States[static_cast<std::size_t>(u)] == 3;
      // A blank type counts as no reply. The unit is still listed, but the exit status becomes 1.
      if (Trim(type).empty()) {
        PrintError("no reply from unit " + NumberString(u, o.Hex));
        rc = kExitFailure;
      }
      found.push_back({u, type, conflict});
    }
  } else {
    // For a single unit, an empty type ends the command with exit status 1 and prints nothing.
    const std::string type = GetUnitType(c.traffic, unit);
    if (c.Lost() || StopRequested()) return Finish(c, kExitLink);
    if (type.empty()) {
      PrintError("no reply from unit " + NumberString(unit, o.Hex));
      return Finish(c, kExitFailure);
    }
    found.push_back({unit, type, false});
  }

  Output& out = Out();
  std::string line;
  if (o.Out == Style::Json) {
    line = "{\"units\":[";
    for (std::size_t i = 0; i < found.size(); ++i) {
      line += (i > 0 ? ",{\"unit\":" : "{\"unit\":") + std::to_string(found[i].Unit) + ",\"type\":";
      AppendJsonString(line, found[i].Type);
      line += std::string(",\"conflict\":") + (found[i].Conflict ? "true" : "false") + "}";
    }
    out.Line(line + "]}");
  } else if (o.Out == Style::Csv) {
    out.Line("unit,type,conflict");
    for (const auto& f : found) {
      line = std::to_string(f.Unit) + ",";
      AppendCsvField(line, f.Type);
      out.Line(line + (f.Conflict ? ",1" : ",0"));
    }
  } else if (!all) {
    // A single unit is printed through IdentifyText; with --all, the lines below are built the way
    // the window's list shows them.
    out.Line(IdentifyText(unit, found[0].Type, o.Hex));
  } else {
    // The lines of the window's "Unit Types" list.
    for (const auto& f : found)
      out.Line("Unit " + NumberString(f.Unit, o.Hex) + " : " + f.Type + (f.Conflict ? " * unit address conflict" : ""));
  }
  return Finish(c, rc);
}

int RunVoltages(int argc, char** argv, int first) {
  Common o;
  Args args(argc, argv, first);
  // Voltages takes no positional arguments; anything that is not a shared option is a usage error.
  while (!args.Done()) {
    const std::string_view arg = args.Next();
    if (arg == "--help" || arg == "-h") {
      PrintHelp(kVoltagesHelp);
      Out().Write(kLinkOptionsHelp);
      Out().Flush();
      return kExitOk;
    } else if (o.Take(arg, args)) {
    } else {
      throw UsageError{"unknown option " + std::string(arg) + " (try --help)"};
    }
  }
  const LinkSettings settings = o.Link.Resolve();
  NullMonitor monitor;
  Connection c(monitor);
  c.session.User.HexNumbers = o.Hex;
  if (const int rc = c.Connect(settings); rc != kExitOk) return rc;

  // As "Get Unit Voltages": the installation scan, then each unit found.
  const MmiScanResult r = RunInstallationMMI(c.traffic);
  if (r.LinkLost || c.Lost() || StopRequested()) return Finish(c, kExitLink);
  int rc = kExitOk;
  if (!r.TimedOutBlocks.empty()) {
    PrintError("replies missing after five seconds");
    rc = kExitFailure;
  }
  std::vector<std::pair<int, std::string>> found;
  for (int u = 0; u < 256; ++u) {
    // Units whose low two bits are nonzero (present or in conflict) are asked, one at a time in
    // address order.
    if ((r.Results[static_cast<std::size_t>(u)] & 3) == 0) continue;
    std::string v = GetUnitVoltage(c.traffic, u);
    if (c.Lost() || StopRequested()) return Finish(c, kExitLink);
    // A unit that gives no reply stays in the list with an empty voltage and sets exit status 1.
    if (v.empty()) {
      PrintError("no reply from unit " + NumberString(u, o.Hex));
      rc = kExitFailure;
    }
    found.emplace_back(u, std::move(v));
  }
  Output& out = Out();
  std::string line;
  if (o.Out == Style::Json) {
    line = "{\"units\":[";
    for (std::size_t i = 0; i < found.size(); ++i) {
      line += (i > 0 ? ",{\"unit\":" : "{\"unit\":") + std::to_string(found[i].first) + ",\"voltage\":";
      AppendJsonString(line, found[i].second);
      line += '}';
    }
    out.Line(line + "]}");
  } else if (o.Out == Style::Csv) {
    out.Line("unit,voltage");
    for (const auto& [u, v] : found) {
      line = std::to_string(u) + ",";
      AppendCsvField(line, v);
      out.Line(line);
    }
  } else {
    for (const auto& [u, v] : found) out.Line("Unit " + NumberString(u, o.Hex) + " : " + v);
  }
  return Finish(c, rc);
}

}  // namespace zelvo::cli
