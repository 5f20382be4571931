// Direction classes of characters for ordering the pieces of a bidirectional line: strong
// left-to-right, strong right-to-left, or neither.
#pragma once

#include <string_view>

namespace zt {

enum class TZTCharDirection { Other, LeftToRight, RightToLeft };

// Letters of right-to-left scripts (Hebrew, Arabic, Syriac, Thaana, NKo, their presentation
// forms) and RLM are right-to-left; other letters (and LRM) left-to-right; digits,
// punctuation, spaces and controls neither.
TZTCharDirection GetCharDirection(char32_t c);

// Direction of the first / last strong character of UTF-16 text (surrogate pairs decoded;
// unpaired surrogates are skipped); Other when there is none.
TZTCharDirection FirstStrongDirection(std::u16string_view text);
TZTCharDirection LastStrongDirection(std::u16string_view text);

}  // namespace zt
