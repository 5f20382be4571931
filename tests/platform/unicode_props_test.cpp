#include "platform/rtl/unicode_props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The boundaries of each text, found by every query and by walking forwards and backwards.
TEST(GraphemeClusters, BoundariesOfWhatReadersTakeForOneCharacter) {
  struct TCase {
    const char* what;
    std::u16string text;
    std::vector<std::size_t> boundaries;
  };
  const TCase cases[] = {
      {"plain letters", u"ab", {0, 1, 2}},
      {"marks on their base", u"e\u0301\u0302x", {0, 3, 4}},
      {"surrogate pair", u"a\U0001F600b", {0, 1, 3, 4}},
      {"flags", u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", {0, 4, 8}},
      {"joined emoji", u"\U0001F469\u200D\U0001F4BB!", {0, 5, 6}},
      {"hangul jamo", u"\u1100\u1161\u11A8\u1100\u1161", {0, 3, 5}},
      {"crlf", u"a\r\nb", {0, 1, 3, 4}},
      {"pointed hebrew", u"\u05E9\u05B8\u05C1\u05DC", {0, 3, 4}},
      {"empty", u"", {0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i <= c.text.size(); ++i)
      if (IsGraphemeBoundary(c.text, i)) found.push_back(i);
    EXPECT_EQ(found, c.boundaries);
    std::vector<std::size_t> forwards{0};
    for (std::size_t i = 0; i < c.text.size();) forwards.push_back(i = GraphemeBoundaryAfter(c.text, i));
    EXPECT_EQ(forwards, c.boundaries);
    for (std::size_t i = 0; i <= c.text.size(); ++i) {
      const std::size_t before = GraphemeBoundaryAtOrBefore(c.text, i);
      EXPECT_LE(before, i);
      EXPECT_TRUE(IsGraphemeBoundary(c.text, before));
      for (std::size_t k = before + 1; k <= i; ++k) EXPECT_FALSE(IsGraphemeBoundary(c.text, k)) << k;
    }
  }
  // Positions past the end are the end.
  EXPECT_EQ(GraphemeBoundaryAtOrBefore(u"ab", 7), 2u);
  EXPECT_EQ(GraphemeBoundaryAfter(u"ab", 7), 2u);
  EXPECT_TRUE(IsGraphemeBoundary(u"ab", 7));
}

}  // namespace
}  // namespace platform
