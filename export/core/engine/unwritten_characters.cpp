// The tally of characters written as "?" and its warnings.
#include "export/core/engine/unwritten_characters.h"

#include <algorithm>
#include <cstdio>

#include "platform/rtl/codepage.h"

namespace ox {

namespace {

// Enough to find them; a long list would not help more.
constexpr std::size_t kCharactersNamed = 3;

// U+XXXX, followed by the character in quotes where it shows as itself.
std::string DescribeCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
  if (invisible) return code;
  std::u16string utf16;
  if (c > 0xFFFF) {
    utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    utf16 += static_cast<char16_t>(c);
  }
  return std::string(code) + " \"" + platform::UTF16ToUTF8(utf16) + "\"";
}

}  // namespace

void ToxUnwrittenCharacters::Add(platform::Cardinal codePage, char32_t character, platform::Integer page) {
  Tally& tally = byCodePage_[codePage];
  ++tally.count;
  const bool known = std::any_of(tally.first.begin(), tally.first.end(),
                                 [&](const Lost& lost) { return lost.character == character; });
  if (known) return;
  if (tally.first.size() < kCharactersNamed)
    tally.first.push_back({character, page});
  else
    tally.more = true;
}

std::vector<std::string> ToxUnwrittenCharacters::Warnings() const {
  std::vector<std::string> warnings;
  for (const auto& [codePage, tally] : byCodePage_) {
    const bool one = tally.count == 1;
    std::string text = std::to_string(tally.count) + (one ? " character" : " characters") + " that code page " +
                       std::to_string(codePage) + " lacks " + (one ? "was" : "were") + " written as \"?\": ";
    // Characters first lost on the same page share its mention.
    for (std::size_t i = 0; i < tally.first.size(); ++i) {
      if (i > 0) text += ", ";
      text += DescribeCharacter(tally.first[i].character);
      const platform::Integer page = tally.first[i].page;
      const bool lastOfPage = i + 1 == tally.first.size() || tally.first[i + 1].page != page;
      if (lastOfPage) text += page > 0 ? " on page " + std::to_string(page) : std::string(" outside the pages");
    }
    if (tally.more) text += " and more";
    warnings.push_back(std::move(text));
  }
  return warnings;
}

}  // namespace ox
