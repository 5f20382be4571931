// The tally of characters written as "?" and its warnings.
#include "foundation/text/lost_characters.h"

#include <algorithm>
#include <cstdio>

#include "platform/rtl/codepage.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {

// Enough to find them; a long list would not help more.
constexpr std::size_t kCharactersNamed = 3;

}  // namespace

// Every lost character adds to the count, but only the first three distinct ones are kept. A
// repeat of a kept one returns before `more` is touched, so `more` means that a fourth distinct
// character was met.
void TZTLostCharacters::Add(platform::Cardinal codePage, char32_t character) {
  Tally& tally = byCodePage_[codePage];
  ++tally.count;
  if (std::find(tally.first.begin(), tally.first.end(), character) != tally.first.end()) return;
  if (tally.first.size() < kCharactersNamed)
    tally.first.push_back(character);
  else
    tally.more = true;
}

std::vector<std::string> TZTLostCharacters::Warnings() const {
  std::vector<std::string> warnings;
  for (const auto& [codePage, tally] : byCodePage_) {
    std::string text = LostCharactersLead(tally.count, codePage);
    for (std::size_t i = 0; i < tally.first.size(); ++i) text += (i > 0 ? ", " : "") + DescribeCharacter(tally.first[i]);
    if (tally.more) text += " and more";
    warnings.push_back(std::move(text));
  }
  return warnings;
}

std::string LostCharactersLead(std::size_t count, platform::Cardinal codePage) {
  const bool one = count == 1;
  return std::to_string(count) + (one ? " character" : " characters") + " that code page " +
         std::to_string(codePage) + " lacks " + (one ? "was" : "were") + " written as \"?\": ";
}

std::string DescribeCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  // Control characters, lone surrogates and values past U+10FFFF are given by code alone, so the
  // UTF-16 built below holds only valid characters.
  const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
  if (invisible) return code;
  std::u16string utf16;
  if (c > 0xFFFF) {
    // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D and its lower ten bits
    // 0x200 give 0xDE00.
    utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    utf16 += static_cast<char16_t>(c);
  }
  return std::string(code) + " \"" + platform::UTF16ToUTF8(utf16) + "\"";
}

std::string ToCodePageCountingLost(std::u16string_view text, platform::Cardinal codePage, TZTLostCharacters& lost) {
  platform::Cardinal page = platform::ResolveCodePage(codePage);
  if (!platform::IsValidCodePage(page)) page = platform::GetACP();
  std::string bytes;
  bool lossy = false;
  // Text that converts without loss is finished here. The loop below is needed only to learn which
  // characters were lost, which the single flag cannot tell.
  if (platform::WideToMultiByte(page, text, bytes, &lossy) && !lossy) return bytes;
  // Character by character: which became "?", each one "?" however many code units it has.
  bytes.clear();
  for (std::size_t i = 0; i < text.size();) {
    int units = 0;
    const char32_t c = platform::CodePointAt(text.data() + i, text.size() - i > 1 ? 2 : 1, 0, units);
    const std::u16string_view character = text.substr(i, static_cast<std::size_t>(units));
    i += character.size();
    std::string written;
    bool missing = false;
    // A failed conversion counts as a missing character, so it still leaves a "?" and a tally
    // entry instead of vanishing.
    if (!platform::WideToMultiByte(page, character, written, &missing)) missing = true;
    if (missing) {
      bytes += '?';
      // Tallied under the page really used, so after a fallback the warning names the ANSI code
      // page, not the one asked for.
      lost.Add(page, c);
    } else {
      bytes += written;
    }
  }
  return bytes;
}

}  // namespace zt
