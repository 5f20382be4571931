// Runs the record readers of breaks, tabs, labels and sequences over the input (first line: a
// header tail; the rest: data lines). What they accept must save and read back to the same
// bytes, and the sequence text (format string from the input) must come out without a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ztf/ztf_lines.h"
#include "model/items/break_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t end; (end = s.find('\n')) != std::string_view::npos; s.remove_prefix(end + 1))
    out.push_back(s.substr(0, end));
  out.push_back(s);
  return out;
}

// Fills item from a header tail and data lines; false when it rejects a part.
bool Read(TCustomZTItemInfo& item, std::string_view tail, const std::vector<std::string_view>& lines) {
  std::size_t pos = 0;
  bool assUsed = false;
  if (!item.ReadZTFHeaderTail(tail, pos, nullptr, true, assUsed)) return false;
  Check(pos <= tail.size());
  TZTRawByteString name;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  const Integer count = static_cast<Integer>(lines.size());
  for (Integer i = 0; i < count; ++i)
    if (!item.ReadZTFLine(lines[i], nullptr, 0, i, count, name, mode, state, true, assUsed)) return false;
  return true;
}

std::string Save(const TCustomZTItemInfo& item) {
  platform::TStringStream s;
  item.SaveZTF(s, nullptr, 0, 0, {}, nullptr, false);
  return s.DataString();
}

// Header tail and data lines of a saved record.
bool Reread(TCustomZTItemInfo& item, const std::string& bytes) {
  std::vector<std::string_view> lines;
  std::string_view rest = bytes;
  for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2))
    lines.push_back(rest.substr(0, end));
  if (lines.empty()) return false;
  std::string_view header = lines[0];
  std::size_t pos = 0;
  for (int field = 0; field < 6; ++field) {
    if (pos < header.size() && header[pos] == '"')
      for (++pos; pos < header.size(); ++pos)
        if (header[pos] == '"' && (pos + 1 >= header.size() || header[++pos] != '"')) break;
    pos = header.find(' ', pos);
    if (pos == std::string_view::npos) return false;
    ++pos;
  }
  lines.erase(lines.begin());
  return Read(item, header.substr(pos), lines);
}

template <class T>
void RoundTrip(std::string_view tail, const std::vector<std::string_view>& lines) {
  T item(nullptr);
  if (!Read(item, tail, lines)) return;
  const std::string first = Save(item);
  T back(nullptr);
  Check(Reread(back, first));
  Check(Save(back) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view tail = lines.front();
  lines.erase(lines.begin());
  RoundTrip<TZTBreakItemInfo>(tail, {});
  RoundTrip<TZTTabItemInfo>(tail, {});
  RoundTrip<TZTLabelItemInfo>(tail, lines);
  RoundTrip<TZTSeqItemInfo>(tail, lines);

  TZTSeqItemInfo seq(nullptr);
  if (Read(seq, tail, lines)) {
    TZTSeqList list;
    list.InsertAfter(&seq, nullptr);
    list.RecalcCounters(0, nullptr);
    Check(seq.Text().size() <= 4096 + 64);
  }
  return 0;
}
