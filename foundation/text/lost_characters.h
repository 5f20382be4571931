// Text put into a code page, and the characters the code page lacks: each written as one "?"
// (a character beyond U+FFFF too) and counted, so that a writer can warn of them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

namespace zt {

class TZTLostCharacters {
 public:
  void Add(platform::Cardinal codePage, char32_t character);
  // One warning per code page, in code page order, naming the first few distinct characters:
  // 4 characters that code page 1252 lacks were written as "?": U+03B1 "α", U+03B2 "β",
  // U+2611 "☑" and more
  std::vector<std::string> Warnings() const;

 private:
  struct Tally {
    platform::Integer count = 0;
    std::vector<char32_t> first;  // distinct characters, in the order met
    bool more = false;            // distinct characters beyond those kept
  };
  std::map<platform::Cardinal, Tally> byCodePage_;
};

// U+XXXX, followed by the character in quotes (UTF-8) where it shows as itself.
std::string DescribeCharacter(char32_t c);

// The start of a warning that count characters codePage lacks were written as "?", up to the
// list of those characters.
std::string LostCharactersLead(std::size_t count, platform::Cardinal codePage);

// UTF-16 text in codePage (0: the system's ANSI code page; an unknown one falls back to it),
// each character it lacks as "?" and added to `lost`.
std::string ToCodePageCountingLost(std::u16string_view text, platform::Cardinal codePage, TZTLostCharacters& lost);

}  // namespace zt
