/*
 * Builds the seen text and its index map in one pass: each drawn unit adds one seenAt entry,
 * whether or not it adds to the text.
 */
#include "platform/script/text_as_seen.h"

#include <algorithm>

namespace platform {

bool IsDrawnAsNothing(char16_t c) { return c == 0x200B || c == 0x2060; }

bool HoldsSoftHyphenOrNothing(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c == 0x00AD || IsDrawnAsNothing(c); });
}

TSeenText ReadAsSeen(std::u16string_view drawn) {
  TSeenText seen;
  seen.text.reserve(drawn.size());
  seen.seenAt.reserve(drawn.size());
  for (const char16_t c : drawn) {
    if (IsDrawnAsNothing(c)) {
      // Those before the first kept unit go with it: index 0.
      seen.seenAt.push_back(seen.text.empty() ? 0 : seen.text.size() - 1);
      continue;
    }
    seen.seenAt.push_back(seen.text.size());
    seen.text += c == 0x00AD ? u'-' : c;
  }
  // With nothing kept, the zeros pushed above would point at a unit that does not exist.
  if (seen.text.empty()) seen.seenAt.clear();
  return seen;
}

}  // namespace platform
