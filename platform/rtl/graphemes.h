// User-perceived characters (extended grapheme clusters) of UTF-16 text, for caret stepping
// above the platform layer: a base character with its combining marks, a surrogate pair or an
// emoji sequence is one step.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The first grapheme boundary after code unit `pos` (0 <= pos < text.size()); text.size() when
// the cluster reaches the end. Positions at or beyond the end give text.size().
std::size_t NextGraphemeBoundary(std::u16string_view text, std::size_t pos);

}  // namespace platform
