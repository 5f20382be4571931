// Text measuring and font queries on a device context, with the font selected into it (the
// stock SYSTEM_FONT when none is). Metrics and extents are in logical units: fonts are
// realised at their logical height.
//
// The A forms convert their bytes through the code page of the selected font's character
// set. SYMBOL_CHARSET takes each byte as U+0000..U+00FF; symbol faces then find the glyph at
// the byte code (symbol.ttf) or at U+F000 + byte (faces with a symbol character map).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_object.h"

namespace platform {

struct FONTSIGNATURE {
  std::uint32_t fsUsb[4];  // OS/2 ulUnicodeRange1..4
  std::uint32_t fsCsb[2];  // OS/2 ulCodePageRange1..2
};
static_assert(sizeof(FONTSIGNATURE) == 24);

constexpr std::uint32_t MaxExtentUnlimited = 2147483647;

// The font object selected into a device context (stock SYSTEM_FONT when none is); null only
// for a null context.
const TFontObject* SelectedFontObject(HDC dc);

bool GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// With a null record: the size the whole record needs. Otherwise copies up to `size` bytes of
// it and returns the number copied (0 when nothing could be copied).
std::uint32_t GetOutlineTextMetricsW(HDC dc, std::uint32_t size, OUTLINETEXTMETRICW* metrics);

// Extents are those of the text as ExtTextOut draws it: text that drawing shapes (right-to-left
// and complex scripts, combining marks, joiners) is measured shaped, other text by the font's
// advance table (MeasureTextAsDrawn).
// Extent of a string; the character extra of the context follows every character.
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, TSize* size);
bool GetTextExtentPoint32A(HDC dc, const char* text, int count, TSize* size);
// Extent of a string with the number of characters that fit into `maxExtent` (*fit) and the
// extent of the first i+1 characters in dx[i]; both optional. With the A form, all bytes of a
// double-byte character get the extent after it.
bool GetTextExtentExPointW(HDC dc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, TSize* size);
bool GetTextExtentExPointA(HDC dc, const char* text, int count, int maxExtent, int* fit, int* dx, TSize* size);

// Raw bytes of the selected font: table 0 = the font file from this font's table directory
// on (the whole file for a single font), the tag 'ttcf' (0x66637474) = the whole collection
// file (GDI_ERROR for a single font), another tag = that table. dwTable is the tag's four
// characters in memory order, e.g. 'OS/2' = 0x322F534F. With a null buffer returns the size
// from `offset` on; otherwise copies up to `size` bytes and returns the number copied.
// GDI_ERROR when the table is missing or `offset` lies beyond it.
std::uint32_t GetFontData(HDC dc, std::uint32_t table, std::uint32_t offset, void* buffer, std::uint32_t size);

// GetTextFaceW: copies the face name (NUL-terminated, cut to `count` units) and returns the
// number of units copied including the NUL; with a null buffer the length the name needs.
int GetTextFace(HDC dc, int count, char16_t* name);

// GCP_LIGATE when the face has ligatures ('liga'); GCP_REORDER and GCP_DIACRITIC when it
// supports Hebrew or Arabic, GCP_GLYPHSHAPE when Arabic. GDI_ERROR for a null context.
std::uint32_t GetFontLanguageInfo(HDC dc);

// The character set of the selected font (DEFAULT_CHARSET for a null context), and its
// Unicode and code-page coverage.
int GetTextCharsetInfo(HDC dc, FONTSIGNATURE* signature, std::uint32_t flags);
int GetTextCharset(HDC dc);

// Code page of the selected font's character set for the A forms (0 = take bytes as
// U+0000..U+00FF).
std::uint32_t FontCodePage(const TFontObject& font);
// The A forms' conversion; `unitOfByte` (optional) receives, per byte, the index of the UTF-16
// unit it belongs to.
std::u16string FontBytesToText(const TFontObject& font, const char* bytes, int count, std::vector<int>* unitOfByte);

}  // namespace platform
