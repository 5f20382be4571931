// Character properties from the Unicode database, for code above the platform layer that must
// not reach the database itself.
#pragma once

namespace platform {

enum class TStrongDirection { None, LeftToRight, RightToLeft };

// By the character's bidirectional class: L is left to right, R and AL right to left; weak and
// neutral classes (digits, punctuation, spaces, controls) and values outside Unicode are None.
TStrongDirection StrongDirectionOf(char32_t c);

}  // namespace platform
