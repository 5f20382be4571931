// Item text as it is drawn (capitals, hyphens, zero-width characters) and raw UTF-16 text as
// HTML.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The display form of raw item text, as long as the text itself unless zero-width characters
// are removed.
// - allCaps: 8-bit text is upper-cased through the system ANSI code page, Unicode text with the
//   platform's wide upper-casing. Each character is upper-cased on its own and keeps its size;
//   a character whose capital the code page lacks or that grows when upper-cased (such as
//   U+00DF) stays as it is.
// - styleUnicode False: nothing more is done (8-bit text).
// - Unicode text: U+2011 becomes "-"; U+00AD becomes U+00AC when showSpecial is set and soft
//   hyphens are among the visible special characters, else U+200B, except that a hidden soft
//   hyphen ending the text stays when endsDrawnPart is set (the font draws it as a hyphen).
// - removeZeroWidth: U+200B and U+2060 are deleted; offset1 and offset2 (1-based positions in
//   the text) move back by one for each deleted character before them.
// An odd trailing byte of Unicode text is kept as it is.
void GetDisplayTextEx(std::string_view text, bool allCaps, bool styleUnicode, bool endsDrawnPart, std::string& result,
                      int& offset1, int& offset2, bool removeZeroWidth, bool showSpecial);
// The same without offsets.
std::string GetDisplayText(std::string_view text, bool allCaps, bool styleUnicode, bool endsDrawnPart,
                           bool removeZeroWidth, bool showSpecial);

// Raw UTF-16 text as 7-bit HTML. Characters below 128 are escaped ("&amp;", "&lt;", "&gt;")
// unless isHTMLCode; in a run of spaces every second one is "&nbsp;", and a final space is
// "&nbsp;" when lastSpaceAsNbsp. U+00A0 is "&nbsp;", every other character a decimal character
// reference (a surrogate pair one reference to its code point). An odd trailing byte is ignored.
std::string RawUnicodeToHTMLEntities(std::string_view raw, bool isHTMLCode, bool lastSpaceAsNbsp);
// Raw UTF-16 text as UTF-8 HTML, escaped as above except that characters above 127 other than
// U+00A0 are written as UTF-8. With isHTMLCode the text is converted unchanged.
std::string RawUnicodeToHTMLUTF8(std::string_view raw, bool isHTMLCode, bool lastSpaceAsNbsp);

// Text as XML holds it: control characters other than tab, line feed and carriage return, and
// U+FFFE and U+FFFF, are left out; a surrogate without its partner becomes U+FFFD. HTML allows
// no more than that.
std::u16string WithOnlyXMLCharacters(std::u16string_view text);
// The same for raw item text: raw UTF-16 (rawUnicode) or 8-bit text (control bytes left out).
std::string RawWithOnlyXMLCharacters(const std::string& text, bool rawUnicode);

}  // namespace zt
