// A Thai sentence's words, as a dictionary divides the sentence (Thai is written without spaces
// between words, so lines may break only between these), and random text made of them for the
// seeded tests.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zt::fmt_test {

// น้ำ ที่ นี่ ดื่ม ได้ ไหม คุณ จะ ไป ที่ไหน พรุ่ง นี้: 3 3 3 4 3 3 3 2 2 6 5 3 UTF-16 units.
inline constexpr std::array<const char16_t*, 12> kThaiWords = {u"น้ำ", u"ที่", u"นี่", u"ดื่ม", u"ได้", u"ไหม",
                                                               u"คุณ", u"จะ", u"ไป", u"ที่ไหน", u"พรุ่ง", u"นี้"};

// One to four of the words without spaces between them; pick(n) draws a number below n.
template <class TPick>
std::u16string RandomThaiWords(TPick&& pick) {
  std::u16string words;
  for (int n = 1 + static_cast<int>(pick(4)); n > 0; --n)
    words += kThaiWords[static_cast<std::size_t>(pick(static_cast<int>(kThaiWords.size())))];
  return words;
}

// A word wider than a line cut into runs of one to three units: `letters` letters of a to d
// (and up to `more` more), or Thai words cut anywhere (inside a word, before a tone mark).
template <class TPick>
std::vector<std::u16string> RandomWordInRuns(TPick&& pick, int letters, int more) {
  std::u16string word;
  if (pick(2) == 0) {
    for (int n = letters + static_cast<int>(pick(more)); n > 0; --n) word += static_cast<char16_t>(u'a' + pick(4));
  } else {
    while (static_cast<int>(word.size()) < letters) word += RandomThaiWords(pick);
  }
  std::vector<std::u16string> runs;
  for (std::size_t at = 0; at < word.size();) {
    const std::size_t length = 1 + static_cast<std::size_t>(pick(3));
    runs.push_back(word.substr(at, length));
    at += length;
  }
  return runs;
}

}  // namespace zt::fmt_test
