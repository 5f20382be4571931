// The pages an engine renders, from a text such as "1,3,5-7" or "2 4": entries separated by
// commas or blanks (double quotes group), each a page number or a range "first-last" whose
// either end may be left open ("3-" is page 3 to the end, "-2" pages 1 and 2). Entries holding
// any character other than digits and "-" are skipped, as are empty ones. Anything else that
// is no number or range (a second "-", a number beyond 32 bits) is refused when the text is
// set, so rendering never meets a malformed entry.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/types.h"

namespace ox {

class ToxPageRanges {
 public:
  // EConvertError "'<entry>' is not a valid page range" for a malformed entry.
  static ToxPageRanges Parse(const std::string& text);
  // An empty text selects every page.
  bool Contains(platform::Integer pageNo) const;
  // True when no document has a page it selects: a text of separators only, or only page 0.
  bool SelectsNoPage() const;

 private:
  struct Range {
    platform::Integer first, last;
  };
  bool all_ = true;
  std::vector<Range> ranges_;
};

}  // namespace ox
