// The text of the editor benchmarks' documents: paragraphs of pseudo-random words, the same on
// every run.
#pragma once

#include <string>

namespace zt::bench {

// The next paragraph of `length` characters: words of one to nine letters and spaces.
inline std::u16string NextParagraph(unsigned& seed, std::size_t length = 100) {
  std::u16string text;
  while (text.size() < length) {
    seed = seed * 1103515245u + 12345u;
    const unsigned r = seed >> 8;
    std::u16string word(1 + r % 9, u'a');
    for (std::size_t i = 0; i < word.size(); ++i) word[i] = static_cast<char16_t>(u'a' + (r >> (i % 16)) % 26);
    text += word + u' ';
  }
  text.resize(length);
  return text;
}

}  // namespace zt::bench
