// Font linking: which code pages a font covers, which a text needs, and an installed font for
// given code pages (fontconfig). It stands in for the MLang font-linking calls that the PDF
// text writer makes. Code pages are the bits of a FONTSIGNATURE's fsCsb[0]: FS_LATIN1 (1252)
// = bit 0, Latin 2 (1250) bit 1, Cyrillic (1251) bit 2, Greek (1253) bit 3, Turkish (1254)
// bit 4, Hebrew (1255) bit 5, Arabic (1256) bit 6, Baltic (1257) bit 7, Vietnamese (1258)
// bit 8, Thai (874) bit 16, Japanese (932) bit 17, Simplified Chinese (936) bit 18, Korean
// (949) bit 19, Traditional Chinese (950) bit 20, Johab (1361) bit 21.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/result_codes.h"

namespace platform {

// The code pages of `font` (selected into dc for the question, then the old font again).
HRESULT GetFontCodePages(HDC dc, HFONT font, std::uint32_t* codePages);

// The code pages that every character of the text's leading part holds; *processed (optional)
// receives how many units that part is. ASCII is in every code page. When the first character
// is in one of `priorityCodePages` (the font's own pages), characters are taken while the
// priority pages they have in common stay non-empty, and the result is those priority pages:
// a text that the font covers gives the font's pages, whatever other pages (Cyrillic's East
// Asian ones) the text is in too. Otherwise characters are taken while the pages they have in
// common stay non-empty. A first character that no code page holds gives 0 for itself alone.
HRESULT GetStrCodePages(const char16_t* text, long length, std::uint32_t priorityCodePages, std::uint32_t* codePages,
                        long* processed);

// The East Asian code pages (Japanese, Simplified Chinese, Korean, Traditional Chinese, Johab).
constexpr std::uint32_t kEastAsianCodePages = (1u << 17) | (1u << 18) | (1u << 19) | (1u << 20) | (1u << 21);

// The code pages of the script of text whose code pages are `codePages`: the East Asian ones,
// which hold Greek, Cyrillic and many symbols too, are left out where others remain.
constexpr std::uint32_t ScriptCodePages(std::uint32_t codePages) {
  return (codePages & ~kEastAsianCodePages) != 0 ? codePages & ~kEastAsianCodePages : codePages;
}

// A new font (the caller releases it with ReleaseFont) of the height of the context's font in an
// installed family that covers the script of `codePages` (ScriptCodePages): the context's own
// family when it does, else fontconfig's answer for that family and script; so text of Greek
// code pages (which the East Asian ones share) gets a Greek face, not a Chinese one. E_FAIL when
// no installed family covers them.
HRESULT MapFont(HDC dc, std::uint32_t codePages, char16_t ch, HFONT* font);
HRESULT ReleaseFont(HFONT font);

}  // namespace platform
