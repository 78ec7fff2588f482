/*
 * Keeps an INI text as a list of lines, so reading and writing keys leaves every other line,
 * comment and blank line as it was. The constructor splits the text and notes its line ending and
 * whether the text ended with one; Text joins the lines back. Find locates a section and key, and
 * each Read and Write call runs it afresh.
 */
#include "shell/IniTextStore.h"

#include <cctype>
#include <cstdlib>

#include "link/Codec.h"

namespace zelvo {

namespace {

// Names are compared trimmed and without case, so " Port " matches "port".
bool SameName(std::string_view a, std::string_view b) {
  a = TrimView(a);
  b = TrimView(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// "[name]" -> name; anything else -> nothing.
bool SectionName(std::string_view line, std::string_view& name) {
  line = TrimView(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  name = line.substr(1, line.size() - 2);
  return true;
}

}  // namespace

IniTextStore::IniTextStore(std::string_view text) {
  // A bare LF ending is kept only when the text has LF but no CR LF anywhere; otherwise eol_ keeps
  // its initial value.
  if (!text.empty() && text.find("\r\n") == std::string_view::npos && text.find('\n') != std::string_view::npos)
    eol_ = "\n";
  // A trailing newline makes no empty last line: "a\nb\n" gives two lines, and Text writes both
  // back with their ends.
  endsWithEol_ = text.empty() || text.back() == '\n';
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
  }
}

std::string IniTextStore::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || endsWithEol_) text += eol_;
  }
  return text;
}

IniTextStore::Found IniTextStore::Find(std::string_view section, std::string_view key) const {
  Found f;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionName(lines_[i], name)) {
      // Only the first section with the name is searched. The next header ends it, and End becomes
      // that header's index.
      if (f.SectionLine != npos) {
        f.End = i;
        return f;
      }
      if (SameName(name, section)) f.SectionLine = i;
      continue;
    }
    // The first matching key in the section wins; later duplicates are skipped.
    if (f.SectionLine == npos || f.KeyLine != npos) continue;
    const std::string_view line = lines_[i];
    const auto eq = line.find('=');
    // The trimmed line cannot be empty here because it holds '='. Lines starting with ';' are
    // comments.
    if (eq != std::string_view::npos && TrimView(line).front() != ';' && SameName(line.substr(0, eq), key))
      f.KeyLine = i;
  }
  if (f.SectionLine != npos) f.End = lines_.size();
  return f;
}

std::string IniTextStore::ReadString(std::string_view section, std::string_view key, std::string_view def) {
  const Found f = Find(section, key);
  if (f.KeyLine == npos) return std::string(def);
  const std::string_view line = lines_[f.KeyLine];
  return std::string(TrimView(line.substr(line.find('=') + 1)));
}

int IniTextStore::ReadInteger(std::string_view section, std::string_view key, int def) {
  const std::string v = ReadString(section, key, "");
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  // Empty text, or anything left after the digits (such as "0x10" or "1a"), gives def.
  return v.empty() || *end ? def : static_cast<int>(n);
}

bool IniTextStore::ReadBool(std::string_view section, std::string_view key, bool def) {
  // Any nonzero number reads as true; a value that is not a number gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniTextStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(TrimView(key)) + "=" + std::string(value);
  const Found f = Find(section, key);
  if (f.KeyLine != npos) {
    // The whole line is rewritten as the trimmed key, "=", and the value.
    lines_[f.KeyLine] = line;
    return;
  }
  if (f.SectionLine != npos) {
    // After the section's last line that is not blank.
    std::size_t at = f.End;
    while (at > f.SectionLine + 1 && TrimView(lines_[at - 1]).empty()) --at;
    // Example: [A], x=1, a blank line, [B] gives End 3. The loop steps back over the blank line to
    // 2, so y=2 follows x=1 and the blank line still separates the sections.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    return;
  }
  // A blank line goes before a new section unless the text already ends with one.
  if (!lines_.empty() && !TrimView(lines_.back()).empty()) lines_.emplace_back();
  lines_.push_back("[" + std::string(TrimView(section)) + "]");
  lines_.push_back(line);
  // The appended lines are then written back with a final line break.
  endsWithEol_ = true;
}

void IniTextStore::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniTextStore::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace zelvo
