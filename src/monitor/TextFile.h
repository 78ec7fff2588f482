#pragma once
// Line-wise reading and CR LF writing of plain byte files, for the logs and
// the log-file tools. No character conversion: bytes stay as they are.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

// The longest line the log tools look at. A log line of the monitor is a
// few hundred characters; anything far longer is not one, and holding it
// whole would let one file without line ends take all the memory.
inline constexpr std::size_t kMaxTextLine = 1 << 16;

// Reads lines ended by CR LF, LF or CR; the last line may lack its end.
// Memory stays within maxLine plus one read of `chunk` bytes, whatever the
// file: a longer line comes out cut to its first maxLine characters
// (Truncated() says so) and the rest of it is skipped.
class LineReader {
 public:
  static constexpr std::size_t kChunk = 1 << 16;
  explicit LineReader(std::FILE* f, std::size_t maxLine = kMaxTextLine, std::size_t chunk = kChunk)
      : f_(f), maxLine_(maxLine), buf_(maxLine + 1 + (chunk > 0 ? chunk : 1)) {}
  // The next line without its end; valid until the next call. False at the
  // end of the file or on a read error (see Failed).
  bool Next(std::string_view& line);
  bool Failed() const { return error_; }
  // The line last returned was longer than maxLine and has been cut.
  bool Truncated() const { return truncated_; }

 private:
  bool Fill();

  std::FILE* f_;
  std::size_t maxLine_;
  std::vector<char> buf_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool error_ = false;
  bool truncated_ = false;
};

// Appends a line and CR LF; false when the write failed.
bool WriteLine(std::FILE* f, std::string_view line);

}  // namespace zelvo
