/*
 * Turns a Record into one JSON Lines object or one CSV row, parses the --format name, and gathers
 * the filter options into the criteria list the live filter compiles. FilterOptions builds up as
 * arguments are parsed; Criteria then puts networks, units and direction first and one row per
 * --app after them. SplitCommandLogLine cuts a command-log line at its "Tx : " or "Rx : " marker.
 */
#include "tools/cli/Records.h"

namespace zelvo::cli {

const char* const kFilterOptionsHelp =
    "Filter (the monitor's live filter; numbers in the chosen number format):\n"
    "  --network LIST     networks: \"Local\", numbers, ranges (\"Local,1-3\")\n"
    "  --unit LIST        source or destination units (\"12,20-30\")\n"
    "  --direction D      tx, rx or both (default both)\n"
    "  --app APP[:GROUPS] an application with an optional group list\n"
    "                     (\"56:1-10,20\"); repeat for more applications\n";

Format ParseFormat(std::string_view name) {
  if (name == "text") return Format::Text;
  // "json" is accepted as another name for JSON Lines.
  if (name == "jsonl" || name == "json") return Format::Jsonl;
  if (name == "csv") return Format::Csv;
  throw UsageError{"--format needs text, jsonl or csv: " + std::string(name)};
}

void WriteCsvHeader(Output& out) { out.Line("time,direction,raw,application,unit,decoded"); }

void WriteRecord(Output& out, Format format, const Record& r) {
  std::string line;
  line.reserve(64 + r.Raw.size() + r.Decoded.size());
  if (format == Format::Jsonl) {
    line += "{\"time\":";
    AppendJsonString(line, r.Time);
    line += ",\"direction\":";
    AppendJsonString(line, r.Direction);
    line += ",\"raw\":";
    AppendJsonString(line, r.Raw);
    line += ",\"application\":";
    // A negative application or unit means none and is written as JSON null; the CSV row leaves
    // that field empty instead.
    line += r.Application < 0 ? "null" : std::to_string(r.Application);
    line += ",\"unit\":";
    line += r.Unit < 0 ? "null" : std::to_string(r.Unit);
    line += ",\"decoded\":";
    AppendJsonString(line, r.Decoded);
    line += '}';
  } else {
    AppendCsvField(line, r.Time);
    line += ',';
    AppendCsvField(line, r.Direction);
    line += ',';
    AppendCsvField(line, r.Raw);
    line += ',';
    if (r.Application >= 0) line += std::to_string(r.Application);
    line += ',';
    if (r.Unit >= 0) line += std::to_string(r.Unit);
    line += ',';
    AppendCsvField(line, r.Decoded);
  }
  out.Line(line);
}

bool FilterOptions::TakeOption(std::string_view arg, Args& args) {
  // Repeated --network or --unit options are joined with commas, e.g. "--unit 12 --unit 20-30"
  // gives "12,20-30".
  auto join = [](std::string& list, const std::string& more) {
    if (!list.empty()) list += ',';
    list += more;
  };
  if (arg == "--network") {
    join(Networks, args.Value(arg));
  } else if (arg == "--unit") {
    join(Units, args.Value(arg));
  } else if (arg == "--direction") {
    const std::string d = args.Value(arg);
    // The codes follow the criteria list: "0" keeps transmitted messages, "1" received ones, and
    // "2" both.
    if (d == "tx")
      Direction = "0";
    else if (d == "rx")
      Direction = "1";
    else if (d == "both")
      Direction = "2";
    else
      throw UsageError{"--direction needs tx, rx or both: " + d};
  } else if (arg == "--app") {
    std::string v = args.Value(arg);
    const auto colon = v.find(':');
    std::string app = v.substr(0, colon);
    // The row is "APP GROUPS" split at a space, so the application may not be empty or hold a
    // space, comma or quote; "56:1-10,20" becomes "56 1-10,20".
    if (app.empty() || app.find_first_of(" ,\"") != std::string::npos)
      throw UsageError{"--app needs APP or APP:GROUPS: " + v};
    Rows.push_back(colon == std::string::npos ? app : app + " " + v.substr(colon + 1));
  } else {
    return false;
  }
  return true;
}

TCriteriaList FilterOptions::Criteria() const {
  // The first three entries are networks, units and direction, in that order, and each --app row
  // follows.
  TCriteriaList list{Networks, Units, Direction};
  for (const auto& r : Rows) list.push_back(r);
  return list;
}

std::optional<CommandLogLineParts> SplitCommandLogLine(std::string_view line) {
  // The first "x : " is taken, and it must follow a 'T' or 'R'; e.g. "12:00:00  Rx : 05ff<CR>"
  // gives time "12:00:00", received, and rest "05ff<CR>".
  const auto marker = line.find("x : ");
  if (marker == std::string_view::npos || marker == 0 || (line[marker - 1] != 'T' && line[marker - 1] != 'R'))
    return std::nullopt;
  return CommandLogLineParts{TrimView(line.substr(0, marker - 1)), line[marker - 1] == 'T', line.substr(marker + 4)};
}

}  // namespace zelvo::cli
