// Grapheme boundaries for caret stepping: whole user-perceived characters of UTF-16 text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/graphemes.h"

namespace platform {
namespace {

std::vector<std::size_t> Boundaries(std::u16string_view text) {
  std::vector<std::size_t> out;
  for (std::size_t b = 0; b < text.size();) out.push_back(b = NextGraphemeBoundary(text, b));
  return out;
}

TEST(Graphemes, ClustersAreOneStep) {
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<std::size_t> boundaries;
  };
  const Case cases[] = {
      {"plain", u"abc", {1, 2, 3}},
      {"combining marks", u"e\u0301\u0323x", {3, 4}},
      {"surrogate pair", u"a\U0001F600b", {1, 3, 4}},
      {"emoji sequence", u"\U0001F468\u200D\U0001F469x", {5, 6}},
      {"flag", u"\U0001F1E9\U0001F1EA!", {4, 5}},
      {"CR LF", u"a\r\nb", {1, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(Boundaries(c.text), c.boundaries) << c.what;
}

TEST(Graphemes, PositionsInsideAndBeyond) {
  const std::u16string text = u"e\u0301x";
  EXPECT_EQ(NextGraphemeBoundary(text, 1), 2u);  // from inside a cluster: its end
  EXPECT_EQ(NextGraphemeBoundary(text, 3), 3u);
  EXPECT_EQ(NextGraphemeBoundary(text, 10), 3u);
  EXPECT_EQ(NextGraphemeBoundary(u"", 0), 0u);
  // A lone surrogate is a character of its own.
  EXPECT_EQ(NextGraphemeBoundary(u"\xD800x", 0), 1u);
}

}  // namespace
}  // namespace platform
