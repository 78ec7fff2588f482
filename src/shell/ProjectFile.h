#pragma once
// Project files (".hvd"): the nine user buttons, caption and command each,
// in a 20-line text file (CR LF, Windows-1252), and the File menu commands
// that work on them.

#include <optional>
#include <string>
#include <string_view>

#include "shell/UserButtons.h"

namespace zelvo {

class Host;

inline constexpr int kProjectFileLines = 20;
inline constexpr const char* kProjectFileVersion = "File Version 1.0";
inline constexpr const char* kProjectExtension = ".hvd";
inline constexpr const char* kProjectOpenFilter = "Halvorn Data (*.hvd);;Text Files (*.txt);;All Files (*.*)";
inline constexpr const char* kProjectSaveFilter = "Halvorn  Data (*.hvd);;All Files (*.*)";
// A line longer than this is not a caption or a command: the file is not a
// project file, and reading stops there.
inline constexpr std::size_t kMaxProjectLine = 1024;
// At most this much of a file is read.
inline constexpr std::size_t kProjectReadLimit = 64 * 1024;

// Text between UTF-8 (inside the program) and the file's 8-bit code page.
// Characters the code page lacks are written as "?".
std::string Utf8ToCodePage(std::string_view utf8);
std::string CodePageToUtf8(std::string_view bytes);

// The file's bytes for the buttons.
std::string ProjectFileText(const UserButtons& b);

// Every caption back to "User n", every command empty, no file, no changes.
void InitialiseProject(UserButtons& b);

// Reads ProjectFileName into the buttons. On a read error: a warning (the
// error, " : " and the file name), no file in use; buttons already read
// keep their new values. Returns false on an error.
bool OpenProject(UserButtons& b, Host& host);
// Writes the buttons to ProjectFileName through a temporary file that then
// replaces it, so a failed save leaves the old file whole. Throws
// std::runtime_error on a write error; the data stays marked as changed.
void SaveProject(UserButtons& b);

// The close question while the data has unsaved changes (Yes saves and asks
// again if still unsaved, No goes on, Cancel stops). True: go on.
bool ProjectCloseQuery(UserButtons& b, Host& host);
std::string ProjectCloseQuestion();

// The File menu; the caller updates the caption after each.
void FileNew(UserButtons& b, Host& host);
void FileOpen(UserButtons& b, Host& host);
void FileSave(UserButtons& b, Host& host);
void FileSaveAs(UserButtons& b, Host& host);

}  // namespace zelvo
