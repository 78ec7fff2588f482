#pragma once
// One message as the tool prints it (time, direction, raw text,
// application, unit, decoded text) in text, JSON Lines or CSV, and the live
// filter's criteria as command-line options.

#include <optional>
#include <string>
#include <string_view>

#include "monitor/Filter.h"
#include "tools/cli/Cli.h"

namespace zelvo::cli {

enum class Format { Text, Jsonl, Csv };

// "text", "jsonl" or "csv"; a usage error otherwise.
Format ParseFormat(std::string_view name);

struct Record {
  std::string Time;
  std::string Direction;  // "Tx", "Rx", or "" for a comment line
  std::string Raw;        // the message as on the wire, without its line end
  int Application = -1;
  int Unit = -1;
  std::string Decoded;
};

// The header row of the CSV format.
void WriteCsvHeader(Output& out);
// One JSON object or one CSV row (the text format is the monitor's own,
// written by the caller).
void WriteRecord(Output& out, Format format, const Record& r);

// The filter criteria from the options --network, --unit, --direction and
// --app; TakeFilterOption consumes one such option and returns true, or
// returns false for any other argument.
struct FilterOptions {
  std::string Networks;
  std::string Units;
  std::string Direction = "2";
  std::vector<std::string> Rows;  // "APP GROUPS"

  bool TakeOption(std::string_view arg, Args& args);
  TCriteriaList Criteria() const;
  bool Active() const { return !IsClearedCriteria(Criteria()); }
};

// A line of the command log: [date] time, "Tx : " or "Rx : ", then what
// the monitor showed. nullopt for a line without the marker (a comment, or
// not a log line).
struct CommandLogLineParts {
  std::string_view Time;  // trimmed; may hold the date in front
  bool Transmitted = false;
  std::string_view Rest;  // everything after "x : "
};
std::optional<CommandLogLineParts> SplitCommandLogLine(std::string_view line);

// The help text of the filter options.
extern const char* const kFilterOptionsHelp;

}  // namespace zelvo::cli
