// Any filter criteria against any decoded texts: the live filter, the log
// filter and the filter dialog's model never crash, and the cleared
// criteria let everything through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decode/Decode.h"
#include "fuzz_input.h"
#include "monitor/Filter.h"
#include "shell/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zelvo::fuzz::Check;
  if (size < 1) return 0;
  const bool hex = data[0] & 1;
  const bool transmitted = data[0] & 2;
  // Criteria lines, a NUL, then messages or decoded texts, one per line.
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto nul = all.find('\0');
  const zelvo::TCriteriaList criteria = zelvo::fuzz::Split(all.substr(0, nul), '\n');
  const std::string_view texts = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);

  const zelvo::FilterCriteria compiled = zelvo::CompileCriteria(criteria);
  const zelvo::FilterCriteria cleared = zelvo::CompileCriteria(zelvo::ClearedCriteria());
  zelvo::LiveFilter live;
  zelvo::SetLiveFilterCriteria(live, criteria);
  Check(live.Checked == !zelvo::IsClearedCriteria(criteria));
  zelvo::Session session;
  session.User.HexNumbers = hex;
  for (const std::string& text : zelvo::fuzz::Split(texts, '\n')) {
    (void)zelvo::FilterMessage(compiled, text, transmitted, hex);
    (void)zelvo::LiveFilterMatches(live, session.Decoder, text, transmitted);
    (void)zelvo::GroupText(text);
    const int flags = zelvo::DecodeShowUnit | zelvo::DecodeShowNetwork | zelvo::DecodeShowApplication |
                      zelvo::DecodeShowMessage | (transmitted ? zelvo::DecodeTransmitted : 0);
    const std::string decoded = zelvo::DecodeStoredMessage(session.Decoder, text, flags);
    (void)zelvo::FilterMessage(compiled, decoded, transmitted, hex);
    Check(zelvo::FilterMessage(cleared, decoded, transmitted, hex));
  }

  // The dialog's model shows the criteria and gives them back on OK.
  zelvo::FilterFormModel form;
  zelvo::SetData(form, criteria, hex);
  for (std::size_t row = 0; row < form.Rows.size(); ++row) zelvo::UpdateAppGroupRow(form, row, hex);
  const zelvo::TCriteriaList back = zelvo::GetData(form, hex);
  (void)zelvo::CommaText(back);
  zelvo::MoreButtonClick(form, hex);
  zelvo::LessButtonClick(form);
  zelvo::ClearButtonClick(form, hex);
  Check(zelvo::IsClearedCriteria(zelvo::GetData(form, hex)));
  return 0;
}
