#include "platform/rtl/dictionary_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Where words of scripts written without spaces end: between the words of a sentence (never
// inside a word, never before a mark), in each run of such letters on its own, nowhere else.
TEST(DictionaryWordBreaks, BetweenTheWordsOfScriptsWithoutSpaces) {
  struct TCase {
    const char* what;
    std::u16string text;
    std::vector<std::int32_t> breaks;
  };
  const std::u16string thai = u"น้ำที่นี่ดื่มได้ไหมคุณจะไปที่ไหนพรุ่งนี้";
  const TCase cases[] = {
      {"Thai: น้ำ ที่ นี่ ดื่ม ได้ ไหม คุณ จะ ไป ที่ไหน พรุ่ง นี้", thai, {3, 6, 9, 13, 16, 19, 22, 24, 26, 32, 37}},
      {"Lao", u"ພາສາລາວ", {4}},
      {"Khmer", u"ភាសាខ្មែរជាភាសា", {9, 11}},
      {"Myanmar", u"မြန်မာဘာသာစကား", {10}},
      {"Thai between Latin words", u"abc น้ำที่ def", {7}},
      {"Thai run against a Latin letter", u"น้ำที่x", {3}},
      {"one word", u"ดื่ม", {}},
      {"Latin", u"abc def-ghi", {}},
      {"empty", u"", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DictionaryWordBreaks(c.text), c.breaks);
  }
}

// A run is divided alone: the same run gives the same words wherever it stands.
TEST(DictionaryWordBreaks, EachRunOnItsOwn) {
  const std::u16string words = u"ภาษาไทยง่ายนิดเดียว";
  const std::vector<std::int32_t> alone = DictionaryWordBreaks(words);
  ASSERT_FALSE(alone.empty());
  std::vector<std::int32_t> shifted;
  for (std::int32_t b : alone) shifted.push_back(b + 4);
  EXPECT_EQ(DictionaryWordBreaks(u"abc " + words + u" 12"), shifted);
}

// Whether a text starts or ends with a letter of such a script (or one of its marks): where two
// texts meet with such characters on both sides, their letters are one run for the dictionary.
TEST(DictionaryWordBreaks, TextsStartingOrEndingWithSuchLetters) {
  struct TCase {
    const char* what;
    std::u16string text;
    bool starts, ends;
  };
  const TCase cases[] = {
      {"Thai", u"น้ำ", true, true},
      {"a tone mark, then Latin", u"\u0E48x", true, false},
      {"Latin, then a Thai vowel sign", u"x\u0E38", false, true},
      {"Lao", u"ລາວ", true, true},
      {"Khmer", u"ខ្មែរ", true, true},
      {"an Ahom letter, a surrogate pair", u"\U00011700", true, true},
      {"a lone low surrogate", u"\xDC00", false, false},
      {"Thai digits and punctuation", u"\u0E51\u0E5A", false, false},
      {"Latin", u"abc", false, false},
      {"empty", u"", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartsWithComplexContext(c.text), c.starts);
    EXPECT_EQ(EndsWithComplexContext(c.text), c.ends);
  }
}

}  // namespace
}  // namespace platform
