/*
 * Decides code by code whether a symbol font's text is drawn with the face's own glyphs or
 * replaced by the characters the codes mean. CodeReadingOf settles the layout and the kind of face
 * once per font; the other functions take that reading and ask the face only about single glyphs.
 */
#include "platform/script/symbol_font_text.h"

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"

namespace platform {

TCodeReading CodeReadingOf(std::u16string_view faceName, const TFontFace* matched) {
  TCodeReading reading;
  reading.layout = CodeLayoutOfFace(faceName);
  reading.ownGlyphs =
      reading.layout != TCodeLayout::None && matched && (matched->IsSymbolCmap() || DrawsLayoutAtTextCodes(faceName));
  return reading;
}

std::shared_ptr<TFontFace> MatchedSymbolFace(std::u16string_view faceName) {
  if (CodeLayoutOfFace(faceName) == TCodeLayout::None) return nullptr;
  return MatchFontFace(faceName, FW_NORMAL, false, SYMBOL_CHARSET).face;
}

char32_t ShownCodeCharacter(const TCodeReading& reading, const TFontFace* face, char32_t c) {
  if (reading.layout == TCodeLayout::None || !IsSymbolFontCode(c)) return c;
  // Glyph 0 is the missing glyph, so a code the face lacks falls through to its meaning.
  if (reading.ownGlyphs && face && face->GlyphIndex(c) != 0) return c;
  return CodeMeaning(reading.layout, c);
}

std::u16string ShownCodeText(const TCodeReading& reading, const TFontFace* face, std::u16string_view text) {
  if (reading.layout == TCodeLayout::None) return std::u16string(text);
  std::u16string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = ShownCodeCharacter(reading, face, text[i]);
    if (c == text[i]) {
      shown += text[i];
    } else {
      // TextMeaning is used here because a meaning may need a surrogate pair, which one appended
      // unit could not hold.
      shown += TextMeaning(reading.layout, text.substr(i, 1));
    }
  }
  return shown;
}

}  // namespace platform
