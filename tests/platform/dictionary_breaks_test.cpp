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

}  // namespace
}  // namespace platform
