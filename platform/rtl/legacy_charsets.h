// Byte-for-byte translation of text in the PC-437 (DOS) and Mac Roman character sets into
// Windows-1252, for readers that must hand such text on as 8-bit Windows text.
//
// Bytes below 0x80 are ASCII in all three and stay as they are. A byte from 0x80 up becomes the
// Windows-1252 byte of the same character where Windows-1252 has it; otherwise:
// - PC-437: box-drawing characters become "-" (horizontal lines), "|" (vertical lines) or "+"
//   (corners and junctions); the bullet operator becomes the middle dot, the superscript n "n";
//   anything else "?".
// - Mac Roman: the fraction slash becomes "/", the dotless i "I", the dot above the middle dot;
//   anything else "?".
#pragma once

#include <string>

#include "platform/rtl/types.h"

namespace platform {

Byte PC437ToWindows1252(Byte b);
Byte MacRomanToWindows1252(Byte b);

// The same over a whole string, in place.
void PC437ToWindows1252(std::string& text);
void MacRomanToWindows1252(std::string& text);

}  // namespace platform
