// Line breaks between the words of scripts written without spaces between words: Thai, Lao,
// Khmer, Myanmar and the other scripts of Unicode's line-break class SA ("complex context"),
// whose runs of letters only a dictionary can divide into words. ICU's line break iterator holds
// those dictionaries.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// The UTF-16 offsets p inside `text` where a word of such a script ends and another begins,
// ascending: the characters on both sides of p belong to one run of such letters (with their
// marks), so 0 < p < text.size(). A break between such a run and other text is not one of them,
// nor is one inside other text. Each run is divided on its own, so the answer for a run does
// not depend on what stands around it. A text without such letters costs one pass over its
// units and gives none; so does a text too long for ICU's 32-bit offsets.
std::vector<std::int32_t> DictionaryWordBreaks(std::u16string_view text);

// Whether the first or the last character of `text` is such a letter (or a mark of one): where
// two texts meet with such characters on both sides, one run of such letters goes on from one
// into the other, and only the dictionary knows whether a word ends there. False for an empty
// text.
bool StartsWithComplexContext(std::u16string_view text);
bool EndsWithComplexContext(std::u16string_view text);

}  // namespace platform
