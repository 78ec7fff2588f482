/*
 * Keeps settings in memory as text under a (section, key) pair matched by exact, case-sensitive
 * text. Reads return the default when the pair is absent or its text does not parse, and writes
 * store the text forms the reads accept.
 */
#include "shell/SettingsStore.h"

#include <charconv>

namespace zelvo {

namespace {
std::pair<std::string, std::string> Key(std::string_view section, std::string_view key) {
  return {std::string(section), std::string(key)};
}
}  // namespace

std::string MemorySettingsStore::ReadString(std::string_view section, std::string_view key, std::string_view def) {
  auto it = values_.find(Key(section, key));
  return it == values_.end() ? std::string(def) : it->second;
}

int MemorySettingsStore::ReadInteger(std::string_view section, std::string_view key, int def) {
  auto it = values_.find(Key(section, key));
  if (it == values_.end()) return def;
  int value = def;
  const auto& s = it->second;
  // The whole text must be an int: "12" gives 12, while " 12", "12a", "+5" or a number beyond the
  // range of int give def.
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return (ec == std::errc() && ptr == s.data() + s.size()) ? value : def;
}

bool MemorySettingsStore::ReadBool(std::string_view section, std::string_view key, bool def) {
  auto it = values_.find(Key(section, key));
  if (it == values_.end()) return def;
  // Only these exact texts are read, "1" and "0" as WriteBool stores them and "true" and "false";
  // "True" or "yes" give def.
  if (it->second == "1" || it->second == "true") return true;
  if (it->second == "0" || it->second == "false") return false;
  return def;  // unreadable: the default
}

void MemorySettingsStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  values_[Key(section, key)] = std::string(value);
}

void MemorySettingsStore::WriteInteger(std::string_view section, std::string_view key, int value) {
  values_[Key(section, key)] = std::to_string(value);
}

void MemorySettingsStore::WriteBool(std::string_view section, std::string_view key, bool value) {
  values_[Key(section, key)] = value ? "1" : "0";
}

bool MemorySettingsStore::Contains(std::string_view section, std::string_view key) const {
  return values_.count(Key(section, key)) != 0;
}

}  // namespace zelvo
