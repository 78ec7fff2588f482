// Any file into the secure log reader, and any lines through the writer
// and back: decrypting gives the key stream's XOR of every byte, and what
// was written comes back exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "monitor/SecureLog.h"
#include "support_free_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zelvo::fuzz::Check;
  static const std::string hve = zelvo::fuzz::TempPath("log.hve");
  static const std::string txt = zelvo::SecureLogTextName(hve);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As a scrambled file.
  if (!zelvo::fuzz::WriteFile(hve, bytes)) return 0;
  const int result = zelvo::SecureLogDecrypt(hve);
  if (size == 0) {
    Check(result == zelvo::kSecureLogFailed);
  } else {
    Check(result == zelvo::kSecureLogDecrypted);
    const std::string plain = zelvo::fuzz::ReadFile(txt);
    Check(plain.size() == size - 1);
    int K = data[0];
    for (std::size_t i = 1; i < size; ++i) {
      Check(static_cast<unsigned char>(plain[i - 1]) == ((K & 0xFF) ^ data[i]));
      K = zelvo::SecureLogNextKey(K);
    }
  }

  // As lines to write: the first byte is the key.
  if (size < 1) return 0;
  zelvo::fuzz::QuietHost host;
  zelvo::SecureLog log;
  Check(zelvo::SecureLogOpen(log, host, hve, data[0]));
  std::string expected;
  for (const std::string& line : zelvo::fuzz::Split(bytes.substr(1), '\n')) {
    const bool written = zelvo::SecureLogWriteLine(log, host, line);
    Check(written == (line.size() + 2 < zelvo::kSecureLogLineLimit));
    if (written) expected += line + "\r\n";
  }
  zelvo::SecureLogClose(log);
  Check(zelvo::SecureLogDecrypt(hve) == zelvo::kSecureLogDecrypted);
  Check(zelvo::fuzz::ReadFile(txt) == expected);
  return 0;
}
