// Any file into the command-log tools: the line reader (against a plain
// reference, with small limits and reads so that every boundary is hit),
// "Process Log File", "Filter Log File..." and the script player.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "monitor/CommandLog.h"
#include "monitor/TextFile.h"
#include "shell/Session.h"

namespace {

struct RefLine {
  std::string Text;
  bool Cut;
  bool operator==(const RefLine&) const = default;
};

// Lines ended by CR LF, LF or CR, the last one possibly without an end,
// each cut to maxLine.
std::vector<RefLine> ReferenceLines(std::string_view text, std::size_t maxLine) {
  std::vector<RefLine> lines;
  std::size_t start = 0;
  auto add = [&](std::size_t end) {
    const std::size_t n = end - start;
    lines.push_back({std::string(text.substr(start, n > maxLine ? maxLine : n)), n > maxLine});
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    add(i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) add(text.size());
  return lines;
}

const zelvo::TCriteriaList kCriteria[] = {
    zelvo::ClearedCriteria(),
    {"Local", "10-20", "2"},
    {"", "", "1", "56 1,5-9"},
    {"0103,Local", "", "0", "202 ", "56 -20"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zelvo::fuzz::Check;
  if (size < 2) return 0;
  const std::size_t maxLine = 1 + (data[0] & 31);
  const std::size_t chunk = 1 + (data[1] & 15);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  // The reader gives exactly the reference's lines, whatever the sizes.
  std::string copy(text);
  std::FILE* mem = fmemopen(copy.empty() ? nullptr : copy.data(), copy.size(), "rb");
  if (!copy.empty()) {
    Check(mem != nullptr);
    zelvo::LineReader reader(mem, maxLine, chunk);
    std::vector<RefLine> got;
    std::string_view line;
    while (reader.Next(line)) got.push_back({std::string(line), reader.Truncated()});
    Check(!reader.Failed());
    Check(got == ReferenceLines(text, maxLine));
    std::fclose(mem);
  }

  // The tools on the same bytes as a file.
  static const std::string in = zelvo::fuzz::TempPath("log.txt");
  static const std::string out = zelvo::fuzz::TempPath("out.txt");
  if (!zelvo::fuzz::WriteFile(in, text)) return 0;
  Check(zelvo::ProcessLogFile(in, out));
  zelvo::Session session;
  session.User.HexNumbers = data[0] & 0x80;
  Check(zelvo::FilterLogFile(session.Decoder, zelvo::CompileCriteria(kCriteria[data[0] >> 5 & 3]), in, out));

  zelvo::LiveFilter filter;
  filter.Checked = data[1] & 0x80;
  int lines = 0;
  const int stopAfter = data[1] >> 4 & 7;
  zelvo::ScriptActions actions;
  actions.Send = [&](std::string_view s) {
    Check(!s.empty());
    ++lines;
  };
  actions.Delay = [](double seconds) { Check(seconds >= 0 && seconds <= zelvo::kMaxScriptWaitSeconds); };
  actions.Display = [&](int, std::string_view) { ++lines; };
  actions.Pause = [&](std::string_view) { ++lines; };
  actions.Stopped = [&] { return stopAfter != 0 && lines >= stopAfter; };
  const bool wasChecked = filter.Checked;
  Check(zelvo::ExecuteScript(in, filter, actions));
  Check(filter.Checked == wasChecked);
  return 0;
}
