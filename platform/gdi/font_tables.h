// Reading the sfnt tables of a font file (TrueType/OpenType, single fonts and collections)
// that font metrics come from: head, hhea, OS/2, post and name. Every offset and length is
// checked against the bytes given; bad input gives false, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/rtl/types.h"

namespace platform {

// A table tag as it is stored in the file (big-endian 'OS/2' = 0x4F532F32).
constexpr std::uint32_t MakeTableTag(char a, char b, char c, char d) {
  return (static_cast<std::uint32_t>(static_cast<Byte>(a)) << 24) | (static_cast<std::uint32_t>(static_cast<Byte>(b)) << 16) |
         (static_cast<std::uint32_t>(static_cast<Byte>(c)) << 8) | static_cast<std::uint32_t>(static_cast<Byte>(d));
}

struct TSfntTableRecord {
  std::uint32_t tag = 0;
  std::uint32_t offset = 0;  // from the start of the file
  std::uint32_t length = 0;
};

struct TFontTables {
  bool isCollection = false;
  std::uint32_t fontOffset = 0;  // where this font's table directory starts in the file
  std::vector<TSfntTableRecord> tables;

  // head
  std::uint16_t unitsPerEm = 0;
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::uint16_t macStyle = 0;
  std::uint16_t lowestRecPPEM = 0;

  // hhea
  std::int16_t ascender = 0, descender = 0, lineGap = 0;
  std::uint16_t advanceWidthMax = 0;
  std::int16_t caretSlopeRise = 1, caretSlopeRun = 0;

  // OS/2 (fields beyond the table's length stay 0)
  bool hasOS2 = false;
  std::uint16_t os2Version = 0;
  std::int16_t xAvgCharWidth = 0;
  std::uint16_t usWeightClass = 400, usWidthClass = 5, fsType = 0;
  std::int16_t ySubscriptXSize = 0, ySubscriptYSize = 0, ySubscriptXOffset = 0, ySubscriptYOffset = 0;
  std::int16_t ySuperscriptXSize = 0, ySuperscriptYSize = 0, ySuperscriptXOffset = 0, ySuperscriptYOffset = 0;
  std::int16_t yStrikeoutSize = 0, yStrikeoutPosition = 0;
  std::int16_t sFamilyClass = 0;
  Byte panose[10] = {};
  std::uint32_t ulUnicodeRange[4] = {};
  std::uint16_t fsSelection = 0, usFirstCharIndex = 0, usLastCharIndex = 0;
  std::int16_t sTypoAscender = 0, sTypoDescender = 0, sTypoLineGap = 0;
  std::uint16_t usWinAscent = 0, usWinDescent = 0;
  std::uint32_t ulCodePageRange[2] = {};
  std::int16_t sxHeight = 0, sCapHeight = 0;
  std::uint16_t usDefaultChar = 0, usBreakChar = 0;

  // post
  bool hasPost = false;
  std::int32_t italicAngle = 0;  // 16.16 fixed, degrees counter-clockwise from vertical
  std::int16_t underlinePosition = 0, underlineThickness = 0;
  std::uint32_t isFixedPitch = 0;

  // name (English names preferred)
  std::u16string familyName;   // name id 1
  std::u16string styleName;    // name id 2
  std::u16string uniqueName;   // name id 3
  std::u16string fullName;     // name id 4

  // The record of a table, or null.
  const TSfntTableRecord* Find(std::uint32_t tag) const;
  // The font has TrueType outlines (a glyf table), not CFF ones.
  bool HasTrueTypeOutlines() const { return Find(MakeTableTag('g', 'l', 'y', 'f')) != nullptr; }
  // The OS/2 code pages name the symbol character set (bit 31) and no text code page (bits 0
  // to 21): the font's characters are its own codes, not Unicode text.
  bool IsSymbolCharsetOnly() const {
    return hasOS2 && (ulCodePageRange[0] & 0x80000000u) != 0 && (ulCodePageRange[0] & 0x003FFFFFu) == 0;
  }
};

// Reads the tables of font `faceIndex` in `file` (index 0 for a plain font file). False when
// the bytes are no sfnt font or lack head/hhea or have an unusable em square.
bool ParseFontTables(std::span<const Byte> file, std::uint32_t faceIndex, TFontTables& out);

// The bytes of a table, empty when the font has none.
std::span<const Byte> FontTableBytes(std::span<const Byte> file, const TFontTables& tables, std::uint32_t tag);

// Character sets of the OS/2 code-page bits (ulCodePageRange1), in bit order.
std::vector<Byte> CharsetsFromCodePageRange(std::uint32_t codePageRange1);

}  // namespace platform
