// The warnings of characters written as "?": one per code page with the count and the first
// distinct characters by code, shown as themselves where they are visible, and their pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/core/engine/unwritten_characters.h"

namespace ox_test {
namespace {

using ox::ToxUnwrittenCharacters;

// Feeds a tally one lost character at a time, with its code page and page number, and compares the
// warnings it gives with their exact expected text. Warnings come out by ascending code page, so
// 850 stands before 1252 even when 1252 was added first. Page 0 is reported as outside the pages,
// and neighbouring characters with the same page share one mention of it. A case starts with a new
// tally, which must give no warning after Clear.
TEST(UnwrittenCharactersTally, NamesTheFirstDistinctCharactersWithTheirPages) {
  struct Lost {
    platform::Cardinal codePage;
    char32_t character;
    platform::Integer page;
  };
  struct Case {
    const char* name;
    std::vector<Lost> lost;
    std::vector<std::string> expected;
  };
  // In the repeats case six losses are counted, but a, lost on pages 3, 1 and 5, is named once
  // with page 3, where it was added first.
  const Case cases[] = {
      {"nothing lost", {}, {}},
      {"text outside the pages", {{1252, U'\u041C', 0}},
       {"1 character that code page 1252 lacks was written as \"?\": U+041C \"\u041C\" outside the pages"}},
      {"control characters by code alone",
       {{850, U'\u0085', 1}, {850, U'\u0001', 1}, {850, static_cast<char32_t>(0xD800), 2}},
       {"3 characters that code page 850 lacks were written as \"?\": U+0085, U+0001 on page 1, U+D800 on page 2"}},
      {"repeats counted, named once; more beyond three",
       {{1252, U'a', 3}, {1252, U'a', 1}, {1252, U'b', 3}, {1252, U'c', 4}, {1252, U'd', 4}, {1252, U'a', 5}},
       {"6 characters that code page 1252 lacks were written as \"?\": U+0061 \"a\", U+0062 \"b\" on page 3, "
        "U+0063 \"c\" on page 4 and more"}},
      {"one warning per code page, in order",
       {{1252, U'\u2116', 2}, {850, U'\u2116', 1}},
       {"1 character that code page 850 lacks was written as \"?\": U+2116 \"\u2116\" on page 1",
        "1 character that code page 1252 lacks was written as \"?\": U+2116 \"\u2116\" on page 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToxUnwrittenCharacters tally;
    for (const Lost& lost : c.lost) tally.Add(lost.codePage, lost.character, lost.page);
    EXPECT_EQ(tally.Warnings(), c.expected);
    tally.Clear();
    EXPECT_EQ(tally.Warnings(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ox_test
