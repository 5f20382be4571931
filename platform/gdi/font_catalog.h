// The installed fonts, found through fontconfig (the Wine font folder is added on first use),
// and how a LOGFONT face name reaches one of them: Windows face names map to installed
// families by a fixed table (Arial -> Liberation Sans, ...), installed family names are used
// as they are, other names get the family fontconfig offers for the name and the LOGFONT's
// family class (Palatino Linotype -> P052), and names fontconfig knows nothing of, and blank
// names, fall back to the default sans-serif family.
// All functions are thread-safe; lookups are cached.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font_face.h"

namespace platform {

// How a face is drawn bold or italic where its family has no such face: its outlines widened by
// a 24th of the em (half of that on either side) and slanted by 12 degrees (the tangent 0.21),
// as FreeType's emboldening and slanting do; the raster device and the PDF writer draw alike.
constexpr double kSimulatedBoldWidening = 1.0 / 24;
constexpr double kSimulatedItalicSlant = 0.21;

struct TFaceMatch {
  std::shared_ptr<TFontFace> face;  // null only when no font at all is installed
  bool simulateBold = false;        // bold asked for, the family has no bold face
  bool simulateItalic = false;      // italic asked for, the family has no italic face
  std::u16string typeface;          // the face name the font reports (GetTextFace)
};

// The face for a LOGFONT face name, weight (0 = normal), italic flag, character set and family
// class (the FF_ bits of lfPitchAndFamily; the pitch bits are ignored). The class only guides
// the choice for a name that is neither installed nor in the alias table: FF_ROMAN asks
// fontconfig for a serif face, FF_MODERN monospace, FF_SCRIPT cursive; where fontconfig has
// nothing better for the name than its sans-serif default, FF_DONTCARE, FF_SWISS and
// FF_DECORATIVE get the default family.
TFaceMatch MatchFontFace(std::u16string_view faceName, int weight, bool italic, Byte charset, Byte family = 0);

// Another installed face that has character `c`, for text in `primary` that lacks it; null
// when no installed face has it.
std::shared_ptr<TFontFace> FindFallbackFace(const TFontFace& primary, char32_t c, int weight, bool italic);

// Installed family names plus the Windows names that map to installed families, sorted
// case-insensitively.
std::vector<std::u16string> InstalledFontFamilies();

// The character sets a family supports (from its OS/2 code-page bits); empty for an unknown
// family.
std::vector<Byte> FontFamilyCharsets(std::u16string_view family);
// The family offers no character set but the symbol one: text drawn in it is its own codes. A
// font made with the symbol set in any other family (OpenSymbol, whose bullets LibreOffice's
// lists name so) holds ordinary characters, which writers give in the text's code page.
bool IsSymbolOnlyFamily(std::u16string_view family);

// An installed family whose OS/2 code pages (FONTSIGNATURE fsCsb[0] bits) include every bit
// of `codePages`, found by fontconfig for `family` (when given) and the languages of those code
// pages; faces with TrueType outlines come before others. Empty when no installed family has
// them all.
std::u16string FamilyForCodePages(std::uint32_t codePages, std::u16string_view family = {});

// The installed family with TrueType outlines that stands in for `family` when its faces have
// none (CFF or Type 1 outlines): fontconfig's first answer for the family, then for its generic
// family (serif, sans-serif or monospace, by its face), among faces with TrueType outlines that
// read Unicode text (not a symbol-only face): a face with the same metrics where fontconfig knows
// one (Liberation Serif for Nimbus Roman). `family` itself when it has TrueType outlines; empty
// for a name that is no installed family, or when no face with TrueType outlines is installed.
std::u16string TrueTypeFamilyFor(std::u16string_view family);

// The family unknown face names fall back to (Liberation Sans, else DejaVu Sans).
std::u16string DefaultFontFamily();

// A toolkit in the process (GTK's text rendering) uses fontconfig too: leak-checking builds
// then leave fontconfig running at exit instead of shutting it down under the toolkit.
void ShareFontconfigWithToolkit();

}  // namespace platform
