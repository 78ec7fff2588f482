#pragma once
// A settings store over the text of an INI file that another program owns:
// sections and keys are matched ignoring case and blanks around them, as
// the Windows INI functions do, and a write changes only the one line it
// concerns (or adds it), so the rest of the file stays exactly as it was.

#include <string>
#include <string_view>
#include <vector>

#include "shell/SettingsStore.h"

namespace zelvo {

class IniTextStore : public SettingsStore {
 public:
  explicit IniTextStore(std::string_view text = {});
  // The file's text with every write applied.
  std::string Text() const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) override;
  int ReadInteger(std::string_view section, std::string_view key, int def) override;
  bool ReadBool(std::string_view section, std::string_view key, bool def) override;
  void WriteString(std::string_view section, std::string_view key, std::string_view value) override;
  void WriteInteger(std::string_view section, std::string_view key, int value) override;
  void WriteBool(std::string_view section, std::string_view key, bool value) override;

 private:
  struct Found {
    std::size_t SectionLine = npos;  // the "[section]" line
    std::size_t End = npos;          // one past the section's last line
    std::size_t KeyLine = npos;
  };
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  Found Find(std::string_view section, std::string_view key) const;

  std::vector<std::string> lines_;
  std::string eol_ = "\r\n";
  bool endsWithEol_ = true;
};

}  // namespace zelvo
