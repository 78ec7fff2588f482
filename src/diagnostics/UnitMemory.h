#pragma once
// A unit's 256 bytes of EEPROM (its parameters) or RAM, read eight at a
// time; storing typed bytes into the EEPROM; and the dump file that saves
// a view and loads it back into a unit of the same type.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class Host;
class Traffic;
struct MmiView;

struct UnitMemoryRead {
  bool Responded = false;  // the unit answered the identify request
  std::string UnitType;    // trimmed
  std::array<int, 256> Data{};
  std::vector<int> MissingBlocks;  // blocks of 8 that did not answer (read as 0)
};

// Identify, then 32 reads of 8 bytes ("1A" EEPROM, "2A" RAM). Nothing is
// shown; a unit that does not answer the identify request is not read.
UnitMemoryRead ReadUnitMemory(Traffic& t, int unit, bool ram);

// "No unit responding at address " + the number.
std::string NoUnitRespondingText(int unit, bool hexNumbers);

// The EEPROM locations a dump load never writes: the unit address, a
// configuration byte and the serial number.
bool IsProtectedLocation(int location);

// "Store Data" at `location` of the EEPROM view: asks for the bytes, sends
// the unlock and the write to the unit (no reply awaited) and puts the bytes
// into the view (after DiffHighlight, so they show red). False when the
// user cancelled or the entry was refused ("Invalid Store Data.").
bool StoreUnitData(Traffic& t, MmiView& view, int location);

// --- Dump files ------------------------------------------------------------

inline constexpr const char* kDumpFilter = "RAM or EEPROM Dump (*.txt);;All Files (*.*)";

// Line 1 the unit type, then "LL VV" for locations 00 to FF, CR LF ended.
std::string DumpText(std::string_view unitType, const std::array<int, 256>& data);

struct DumpLine {
  int Location = 0;
  std::string Value;  // two upper-case hex digits
};

struct ParsedDump {
  std::string UnitType;
  std::vector<DumpLine> Lines;  // in file order
  std::string Error;            // why the file is unusable; empty when it is fine
};

// Reads a dump. A data line must be two hex digits, a blank and two hex
// digits, the locations ascending; blank lines at the end are ignored. Any
// other line makes the whole file unusable, so that nothing of it is written.
ParsedDump ParseDump(std::string_view text);

// Consecutive locations in runs of at most 8 bytes; a protected location
// ends a run and is left out.
struct DumpRun {
  int Start = 0;
  std::vector<std::string> Values;
};
std::vector<DumpRun> DumpRuns(const std::vector<DumpLine>& lines);

// Writes the runs into the unit: an unlock of the run's first location, then
// the write, each through the request engine (3 tries, 1 second).
void WriteDumpRuns(Traffic& t, std::string_view unitHeader, const std::vector<DumpRun>& runs);

// "Save": chooses the file (asking before replacing one), writes the dump
// and reports "EEPROM data saved to " + the file. Returns the file written.
// A file that cannot be written throws (the window's error handler shows it).
std::optional<std::string> SaveDump(Host& host, const MmiView& view);

// "Load": chooses a file, checks it, asks when it was saved from a unit of
// another type or holds fewer than 256 locations, and writes it into the
// EEPROM of the unit shown. Returns true when something was written.
bool LoadDump(Traffic& t, const MmiView& view);

}  // namespace zelvo
