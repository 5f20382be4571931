// Drawn text as a reader sees it: a soft hyphen as the hyphen its font draws, zero-width spaces
// and word joiners as nothing, each unit paired with the unit it is seen in.
#include "platform/script/text_as_seen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextAsSeen, SoftHyphensReadAsHyphensAndZeroWidthCharactersAsNothing) {
  struct Case {
    const char* name;
    std::u16string drawn, seen;
    std::vector<std::size_t> seenAt;
  };
  const Case cases[] = {
      {"plain", u"ab", u"ab", {0, 1}},
      // The page's line "dampf<ZWSP>schiff<SHY>": the hyphen where the line breaks.
      {"broken word", u"ab\u200Bc\u00AD", u"abc-", {0, 1, 1, 2, 3}},
      {"word joiner", u"a\u2060b", u"ab", {0, 0, 1}},
      {"before the first kept unit", u"\u200B\u2060ab", u"ab", {0, 0, 0, 1}},
      {"nothing kept", u"\u200B\u2060", u"", {}},
      {"empty", u"", u"", {}},
  };
  for (const Case& c : cases) {
    const platform::TSeenText seen = platform::ReadAsSeen(c.drawn);
    EXPECT_EQ(seen.text, c.seen) << c.name;
    EXPECT_EQ(seen.seenAt, c.seenAt) << c.name;
    EXPECT_EQ(platform::HoldsSoftHyphenOrNothing(c.drawn), c.drawn != c.seen) << c.name;
  }
}

}  // namespace
