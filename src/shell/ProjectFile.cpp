/*
 * Reads and writes the user buttons' captions and commands as a project file of CR LF lines in an
 * 8-bit code page, converting each text from and to the program's UTF-8, and carries out the File
 * menu commands. Loading runs OpenProject, SplitLines, CodePageToUtf8 and then AssignToButton;
 * saving runs ProjectFileText and Utf8ToCodePage, then writes a temporary file that is renamed
 * over the target. Every command that would drop the buttons in memory first passes
 * ProjectCloseQuery. That question depends on the ProjectModified flag, which AssignToButton sets
 * and a completed load, save or reset clears.
 */
#include "shell/ProjectFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "shell/Caption.h"
#include "shell/Host.h"

namespace zelvo {

namespace {

// Windows-1252 bytes 80..9F; the five the code page leaves undefined map to
// the C1 controls of the same value, so every byte reads back as itself.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in one to four bytes chosen by its size, e.g. U+00E9 becomes C3 A9; in
// this file it only receives kHigh entries and byte values, so at most three bytes are written.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of UTF-8 text; an ill-formed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  // more is the number of continuation bytes the lead byte announces; a stray continuation byte
  // (80..BF) or C0 or C1 gives -1 and reads as U+FFFD.
  int more = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
  if (more < 0 || b0 >= 0xF5) return 0xFFFD;
  // The lead byte keeps its low 6 - more bits, e.g. for C3 A9 it keeps 0xC3 & 0x1F = 0x03, then
  // (0x03 << 6) | 0x29 gives 0xE9.
  char32_t c = b0 & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    // A missing or wrong continuation byte ends the character without consuming that byte, so the
    // next call starts from it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

// Splits file bytes into lines ended by CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, so a CR LF file gives no empty lines between the real ones.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      // An empty line is pushed too, so an empty command keeps its place in the caption and
      // command pairs.
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last break becomes a line only if it is not empty, e.g. "a\r\nb\r\n" gives
  // {"a", "b"} with no trailing empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Gives the start folder for the file dialogs; it is empty when there is no file and also for a
// bare name such as "x.hvd".
std::string FolderOf(const std::string& file) {
  if (file.empty()) return {};
  return std::filesystem::path(file).parent_path().string();
}

}  // namespace

std::string Utf8ToCodePage(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    // ASCII and U+00A0..U+00FF keep the same value as their byte, e.g. U+00E9 becomes byte E9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    // Any other code point is searched for in kHigh, where position k stands for byte 0x80 + k; a
    // code point not found, including the U+FFFD from ill-formed input, becomes "?".
    char byte = '?';
    for (std::size_t k = 0; k < kHigh.size(); ++k)
      if (kHigh[k] == c) byte = static_cast<char>(0x80 + k);
    out += byte;
  }
  return out;
}

std::string CodePageToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Every byte maps to exactly one code point: 80..9F through kHigh, and every other byte to the
    // code point of the same value.
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
  }
  return out;
}

std::string ProjectFileText(const UserButtons& b) {
  // Two header lines come first, then a caption line and a command line per button, the same order
  // OpenProject reads back.
  std::string text = std::string(kApplicationTitle) + " File\r\n" + kProjectFileVersion + "\r\n";
  for (const UserButton& button : b.Button) {
    text += Utf8ToCodePage(button.Caption) + "\r\n";
    text += Utf8ToCodePage(button.Command) + "\r\n";
  }
  return text;
}

void InitialiseProject(UserButtons& b) {
  b.ProjectFileName.clear();
  for (int n = 1; n <= kUserButtonCount; ++n) AssignToButton(b, n, "", UserButtonDefaultCaption(n));
  // AssignToButton marks the project as changed, so the flag is cleared after the loop, not before
  // it.
  b.ProjectModified = false;
}

bool OpenProject(UserButtons& b, Host& host) {
  // The name is copied because the error path clears ProjectFileName but still shows the name in
  // its warning.
  const std::string file = b.ProjectFileName;
  try {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("Cannot open file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open file");
    // Twenty lines of at most kMaxProjectLine characters fit well inside
    // this; in a larger file a line that reaches the end of what was read is
    // too long anyway, and lines after the twentieth are not used.
    std::string content(kProjectReadLimit, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A file shorter than the limit ends the read with eof and fail set, which is not an error;
    // only bad is treated as one, and gcount gives the bytes actually read.
    if (in.bad()) throw std::runtime_error("Read error");
    content.resize(static_cast<std::size_t>(in.gcount()));
    const std::vector<std::string> lines = SplitLines(content);
    auto checkLength = [&](std::size_t i) {
      if (lines[i].size() > kMaxProjectLine)
        throw std::runtime_error("Line " + std::to_string(i + 1) + " is longer than " +
                                 std::to_string(kMaxProjectLine) + " characters");
    };
    // The title and the version line are read past, not checked: only a
    // length no such line has marks a file that is no project file.
    for (std::size_t i = 0; i < 2 && i < lines.size(); ++i) checkLength(i);
    std::size_t next = 2;
    // Past the end of the file take returns the fallback, so a short file still loads, with its
    // missing buttons getting "User n" and an empty command.
    auto take = [&](std::string fallback) {
      if (next >= lines.size()) return fallback;
      checkLength(next);
      return CodePageToUtf8(lines[next++]);
    };
    for (int n = 1; n <= kUserButtonCount; ++n) {
      std::string caption = take(UserButtonDefaultCaption(n));
      std::string command = take("");
      // Assigning sets ProjectModified, so after a failure on a later line the flag stays set.
      AssignToButton(b, n, command, caption);
    }
  } catch (const std::exception& e) {
    host.Message(MsgIcon::Warning, std::string(e.what()) + " : " + file, MsgButtons::Ok);
    b.ProjectFileName.clear();
    return false;
  }
  b.ProjectModified = false;
  return true;
}

void SaveProject(UserButtons& b) {
  namespace fs = std::filesystem;
  // The new text goes first to the target name plus ".tmp~", e.g. "a.hvd.tmp~", in the same folder
  // as the target.
  const fs::path target(b.ProjectFileName);
  fs::path temp = target;
  temp += ".tmp~";
  const std::string text = ProjectFileText(b);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file " + temp.string() + ": " + std::strerror(errno));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignore;
      fs::remove(temp, ignore);
      throw std::runtime_error("Cannot write file " + temp.string());
    }
  }
  std::error_code ec;
  // On failure the temporary file is removed and the target is left as it was.
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    throw std::runtime_error("Cannot replace " + target.string() + ": " + ec.message());
  }
  // Only a file that is really written clears the question at exit.
  b.ProjectModified = false;
}

std::string ProjectCloseQuestion() {
  return std::string(kApplicationTitle) + " data has changed.\nDo you want to save the data ?";
}

bool ProjectCloseQuery(UserButtons& b, Host& host) {
  while (b.ProjectModified) {
    // Yes loops back: when the save ends without writing, as when Save As is cancelled,
    // ProjectModified is still set and the question comes again.
    switch (host.Message(MsgIcon::Confirmation, ProjectCloseQuestion(), MsgButtons::YesNoCancel)) {
      case MsgResult::Yes:
        // A save that fails is reported; the data is still unsaved, so the
        // question comes again rather than closing over it.
        try {
          FileSave(b, host);
        } catch (const std::exception& e) {
          host.Message(MsgIcon::Error, e.what(), MsgButtons::Ok);
        }
        break;
      case MsgResult::No: return true;
      // Cancel, or any other answer, stops the close.
      default: return false;
    }
  }
  return true;
}

void FileNew(UserButtons& b, Host& host) {
  if (!ProjectCloseQuery(b, host)) return;
  InitialiseProject(b);
}

void FileOpen(UserButtons& b, Host& host) {
  if (!ProjectCloseQuery(b, host)) return;
  const auto file = host.ChooseOpenFileIn("Open", kProjectOpenFilter, FolderOf(b.ProjectFileName));
  // A cancelled dialog keeps the current project, even after the question was answered No.
  if (!file) return;
  b.ProjectFileName = *file;
  // The result is not used: on failure OpenProject has already warned and cleared the file name.
  OpenProject(b, host);
}

void FileSave(UserButtons& b, Host& host) {
  if (!b.ProjectFileName.empty())
    SaveProject(b);
  else
    FileSaveAs(b, host);
}

void FileSaveAs(UserButtons& b, Host& host) {
  const std::string folder = FolderOf(b.ProjectFileName);
  for (;;) {
    const auto chosen =
        host.ChooseSaveFile("Save As", kProjectSaveFilter, b.ProjectFileName.empty() ? folder : b.ProjectFileName);
    // Cancel or an empty name returns without saving and leaves ProjectModified unchanged.
    if (!chosen || chosen->empty()) return;
    std::string name = *chosen;
    // For example, "proj" becomes "proj.hvd", while "proj.txt" is kept as it is.
    if (!std::filesystem::path(name).has_extension()) name += kProjectExtension;
    // The existence check uses the name with its extension; answering No reopens the dialog.
    if (std::filesystem::exists(name) &&
        host.Message(MsgIcon::Warning, "File Exists.\nDo you want to replace it ?", MsgButtons::YesNo) == MsgResult::No)
      continue;
    // The name is set before the write, so it stays the project's file name even when SaveProject
    // throws.
    b.ProjectFileName = name;
    SaveProject(b);
    return;
  }
}

}  // namespace zelvo
