#pragma once
// The subcommands of the zelvo tool and what they share.

#include <string>
#include <string_view>

namespace zelvo::cli {

int RunDecode(int argc, char** argv, int first);
int RunExport(int argc, char** argv, int first);
int RunMonitor(int argc, char** argv, int first);
int RunSend(int argc, char** argv, int first);
int RunReplay(int argc, char** argv, int first);
int RunScan(int argc, char** argv, int first);
int RunIdentify(int argc, char** argv, int first);
int RunVoltages(int argc, char** argv, int first);

// Prints a help text; "%s" stands for the program and subcommand name.
void PrintHelp(const char* text);
void PrintVersion();
// The exit status after standard output was flushed: a reader that went
// away is no failure (quiet, 0); a write error is reported (1).
int OutputStatus();
// "zelvo decode", "zelvo-decode", ...
void SetCommandName(std::string name);

}  // namespace zelvo::cli
