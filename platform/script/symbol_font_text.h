// How a font that asks for a symbol face (Symbol, Wingdings: see symbol_layouts.h) shows its
// codes with the face matched to its name. A face of the symbol character set draws the codes
// it has with its own glyphs, and a code it lacks as the character the code means (the stand-in
// faces installed for these names have some of the glyphs only); any other face, or none,
// shows every code as its meaning.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/script/symbol_layouts.h"

namespace platform {

class TFontFace;

struct TCodeReading {
  TCodeLayout layout = TCodeLayout::None;  // None: the text is the characters themselves
  bool ownGlyphs = false;                  // the face has a symbol cmap and draws the codes it has
};

// The reading of a font of the face name drawn with `matched` (null when none is installed).
TCodeReading CodeReadingOf(std::u16string_view faceName, const TFontFace* matched);
// The face the font catalog matches to a name that asks for a symbol face; null for other names
// and when no face is installed.
std::shared_ptr<TFontFace> MatchedSymbolFace(std::u16string_view faceName);

// The character a font of the reading shows at `c` with `face` (null when none is installed):
// `c` where the face draws it itself, else its meaning (CodeMeaning).
char32_t ShownCodeCharacter(const TCodeReading& reading, const TFontFace* face, char32_t c);
// Every character of the text so (UTF-16 units; a meaning beyond the Basic Multilingual Plane
// becomes a surrogate pair).
std::u16string ShownCodeText(const TCodeReading& reading, const TFontFace* face, std::u16string_view text);

}  // namespace platform
