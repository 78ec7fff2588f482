#include "monitor/TextFile.h"

#include <cstring>

namespace zelvo {

bool LineReader::Fill() {
  if (eof_ || error_) return false;
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // The bytes held are at most maxLine_ + 1 here, so a whole chunk fits.
  const std::size_t got = std::fread(buf_.data() + end_, 1, buf_.size() - end_, f_);
  end_ += got;
  if (got == 0) {
    if (std::ferror(f_)) error_ = true;
    eof_ = true;
    return false;
  }
  return true;
}

bool LineReader::Next(std::string_view& line) {
  truncated_ = false;
  bool cut = false;      // longer than maxLine_: only its first maxLine_ bytes are held
  std::size_t scan = 0;  // offset from begin_ of the first byte not yet looked at
  for (;;) {
    for (std::size_t i = begin_ + scan; i < end_; ++i) {
      const char c = buf_[i];
      if (c != '\n' && c != '\r') continue;
      if (c == '\r' && i + 1 == end_ && !eof_) break;  // a LF may follow in the next read
      cut = cut || i - begin_ > maxLine_;
      line = std::string_view(buf_.data() + begin_, cut ? maxLine_ : i - begin_);
      truncated_ = cut;
      begin_ = i + 1;
      if (c == '\r' && begin_ < end_ && buf_[begin_] == '\n') ++begin_;
      return true;
    }
    if (eof_) {
      if (begin_ == end_) return false;
      cut = cut || end_ - begin_ > maxLine_;
      line = std::string_view(buf_.data() + begin_, cut ? maxLine_ : end_ - begin_);
      truncated_ = cut;
      begin_ = end_;
      return true;
    }
    // A last CR waits for its LF: it ends the line, it is not part of it.
    const bool cr = end_ > begin_ && buf_[end_ - 1] == '\r';
    if (end_ - begin_ - (cr ? 1 : 0) > maxLine_) {
      // Too long: keep the first maxLine_ bytes and drop the rest read so
      // far, except that CR.
      cut = true;
      end_ = begin_ + maxLine_;
      if (cr) buf_[end_++] = '\r';
    }
    // Look only at new bytes next time (and again at a CR that waited).
    scan = end_ - begin_;
    if (scan > 0 && buf_[end_ - 1] == '\r') --scan;
    if (!Fill() && error_) return false;
  }
}

bool WriteLine(std::FILE* f, std::string_view line) {
  if (!line.empty() && std::fwrite(line.data(), 1, line.size(), f) != line.size()) return false;
  return std::fwrite("\r\n", 1, 2, f) == 2;
}

}  // namespace zelvo
