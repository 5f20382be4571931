// Drawn text as a reader sees it. A font draws a soft hyphen (U+00AD) as its hyphen and a
// zero-width space (U+200B) or word joiner (U+2060) as nothing, and the page draws a soft hyphen
// where its line does not break as a zero-width space; so the text a page draws reads as seen
// with each soft hyphen a hyphen-minus and the others left out. This holds for a font that draws
// characters, not for a symbol face's codes (0xAD is Symbol's up arrow): the caller tells.
//
// What holds: the seen text keeps every other unit in order; a text of none of these characters
// reads as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool IsDrawnAsNothing(char16_t c);
// Whether the text holds a character that reads otherwise than it is coded.
bool HoldsSoftHyphenOrNothing(std::u16string_view text);

struct TSeenText {
  std::u16string text;
  // For each unit of the drawn text, the unit of `text` it is seen in: its own, or for a unit left
  // out the kept one before it (the first kept one for those before any). Empty when no unit is
  // kept.
  std::vector<std::size_t> seenAt;
};

TSeenText ReadAsSeen(std::u16string_view drawn);

}  // namespace platform
