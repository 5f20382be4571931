/*
 * Checks where text may be split without cutting a character as readers see it, and which code
 * points draw nothing. Positions are UTF-16 offsets, so one visible character may span several
 * units. The first test holds three boundary queries to the same expected lists, so they must
 * agree with each other; the later ones cover forward steps, odd starting points and single code
 * points. The tests share no state and can run in any order.
 */
#include "platform/rtl/unicode_props.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <vector>

namespace platform {
namespace {

// The boundaries of each text, found by every query and by walking forwards and backwards.
TEST(GraphemeClusters, BoundariesOfWhatReadersTakeForOneCharacter) {
  struct TCase {
    const char* what;
    std::u16string text;
    // Includes 0 and the text's length. In the flags case each flag is two surrogate pairs, four
    // units, hence 0, 4, 8.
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
    // Runs to size() inclusive because the end is a boundary too; for empty text, 0 is the only
    // one.
    for (std::size_t i = 0; i <= c.text.size(); ++i)
      if (IsGraphemeBoundary(c.text, i)) found.push_back(i);
    EXPECT_EQ(found, c.boundaries);
    std::vector<std::size_t> forwards{0};
    // Each result is the next starting point, so the loop ends only if every step advances.
    // "a\r\nb" goes 0, 1, 3, 4.
    for (std::size_t i = 0; i < c.text.size();) forwards.push_back(i = GraphemeBoundaryAfter(c.text, i));
    EXPECT_EQ(forwards, c.boundaries);
    for (std::size_t i = 0; i <= c.text.size(); ++i) {
      const std::size_t before = GraphemeBoundaryAtOrBefore(c.text, i);
      EXPECT_LE(before, i);
      EXPECT_TRUE(IsGraphemeBoundary(c.text, before));
      // No boundary may lie between the answer and i, which proves it is the nearest. Inside the
      // first flag, i = 3 must give 0.
      for (std::size_t k = before + 1; k <= i; ++k) EXPECT_FALSE(IsGraphemeBoundary(c.text, k)) << k;
    }
  }
  // Positions past the end are the end.
  EXPECT_EQ(GraphemeBoundaryAtOrBefore(u"ab", 7), 2u);
  EXPECT_EQ(GraphemeBoundaryAfter(u"ab", 7), 2u);
  EXPECT_TRUE(IsGraphemeBoundary(u"ab", 7));
}

// Collects only the ends of clusters, without the leading 0, so "abc" gives 1, 2, 3 and empty text
// gives an empty list.
std::vector<std::size_t> Boundaries(std::u16string_view text) {
  std::vector<std::size_t> out;
  for (std::size_t b = 0; b < text.size();) out.push_back(b = GraphemeBoundaryAfter(text, b));
  return out;
}

TEST(GraphemeClusters, StepsTakeWholeClusters) {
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

TEST(GraphemeClusters, StepsFromInsideAndBeyondTheText) {
  const std::u16string text = u"e\u0301x";
  EXPECT_EQ(GraphemeBoundaryAfter(text, 1), 2u);  // from inside a cluster: its end
  // At the end the position stays put, so a caller's loop must compare with the length to stop.
  EXPECT_EQ(GraphemeBoundaryAfter(text, 3), 3u);
  EXPECT_EQ(GraphemeBoundaryAfter(text, 10), 3u);
  EXPECT_EQ(GraphemeBoundaryAfter(u"", 0), 0u);
  // A lone surrogate is a character of its own.
  EXPECT_EQ(GraphemeBoundaryAfter(u"\xD800x", 0), 1u);
}

TEST(DefaultIgnorable, CharactersThatDrawNothing) {
  for (char32_t c : {0x00ADu, 0x200Bu, 0x200Cu, 0x200Du, 0x200Eu, 0x2060u, 0xFE0Fu, 0xFEFFu, 0xE0041u})
    EXPECT_TRUE(IsDefaultIgnorable(c)) << std::hex << static_cast<unsigned>(c);
  // The no-break space 0x00A0 is blank but takes up width, so it is not ignorable. 0x110000 lies
  // just past the last code point and must give false.
  for (char32_t c : {0x0020u, 0x0041u, 0x00A0u, 0x2019u, 0x2013u, 0x2026u, 0x20ACu, 0x1F600u, 0x110000u})
    EXPECT_FALSE(IsDefaultIgnorable(c)) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace platform
