/*
 * Turns a page selection text into inclusive ranges and answers queries against them. Parse does
 * the checking up front, so the queries only compare numbers, and all_ settles both before the
 * ranges are looked at.
 */
#include "export/core/engine/page_ranges.h"

#include <limits>
#include <optional>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/string_list.h"

namespace ox {
namespace {

using platform::Integer;

// A page number of decimal digits; nothing for an empty text or one beyond 32 bits.
std::optional<Integer> PageNumber(const std::string& digits) {
  // The ten-digit cap keeps the sum within long long; 9999999999 passes here and fails the 32-bit
  // check below.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (value > std::numeric_limits<Integer>::max()) return std::nullopt;
  return static_cast<Integer>(value);
}

}  // namespace

ToxPageRanges ToxPageRanges::Parse(const std::string& text) {
  ToxPageRanges result;
  // Only an empty text selects every page; one whose entries are all skipped leaves no ranges and
  // selects none.
  result.all_ = text.empty();
  platform::TStringList entries;
  entries.SetCommaText(text);
  for (Integer i = 0; i < entries.Count(); ++i) {
    const std::string& entry = entries[i];
    if (entry.empty() || entry.find_first_not_of("-0123456789") != std::string::npos) continue;
    const std::size_t dash = entry.find('-');
    const std::string firstText = entry.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : entry.substr(dash + 1);
    const auto invalid = [&] { return platform::EConvertError("'" + entry + "' is not a valid page range"); };
    if (lastText.find('-') != std::string::npos) throw invalid();
    // An open end becomes 1 or the largest Integer, so "3-" is stored as 3 to 2147483647.
    const std::optional<Integer> first = firstText.empty() && dash != std::string::npos ? 1 : PageNumber(firstText);
    const std::optional<Integer> last =
        lastText.empty() && dash != std::string::npos ? std::numeric_limits<Integer>::max() : PageNumber(lastText);
    if (!first || !last) throw invalid();
    result.ranges_.push_back(Range{*first, *last});
  }
  return result;
}

bool ToxPageRanges::Contains(Integer pageNo) const {
  if (all_) return true;
  for (const Range& range : ranges_)
    if (range.first <= pageNo && pageNo <= range.last) return true;
  return false;
}

// A reversed range such as "7-5" is stored but matches nothing, so it counts as empty here, while
// "0-3" does select pages.
bool ToxPageRanges::SelectsNoPage() const {
  if (all_) return false;
  for (const Range& range : ranges_)
    if (range.last >= 1 && range.first <= range.last) return false;
  return true;
}

}  // namespace ox
