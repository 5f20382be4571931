// Turning text, colours and fonts into HTML, XHTML and CSS: escaping, colour notation, CSS
// declarations of a font, the old-style formatting tags of a text style, HTML entities of
// Symbol-font text, charset names and XHTML attribute forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace zt {

// The HTML save options, one bit each.
using TZTSaveOptions = std::uint32_t;
constexpr TZTSaveOptions ztsoOverrideImages = 1u << 0;
constexpr TZTSaveOptions ztsoFirstOnly = 1u << 1;
constexpr TZTSaveOptions ztsoMiddleOnly = 1u << 2;
constexpr TZTSaveOptions ztsoLastOnly = 1u << 3;
constexpr TZTSaveOptions ztsoDefault0Style = 1u << 4;
constexpr TZTSaveOptions ztsoNoHypertextImageBorders = 1u << 5;
constexpr TZTSaveOptions ztsoImageSizes = 1u << 6;
constexpr TZTSaveOptions ztsoForceNonTextCSS = 1u << 7;
constexpr TZTSaveOptions ztsoUseCheckpointsNames = 1u << 8;
constexpr TZTSaveOptions ztsoMarkersAsText = 1u << 9;
constexpr TZTSaveOptions ztsoInlineCSS = 1u << 10;
constexpr TZTSaveOptions ztsoNoDefCSSStyle = 1u << 11;
constexpr TZTSaveOptions ztsoUseItemImageFileNames = 1u << 12;
constexpr TZTSaveOptions ztsoXHTML = 1u << 13;
constexpr TZTSaveOptions ztsoUTF8 = 1u << 14;

// The formats a document saves to.
enum TZTSaveFormat { ztsfText, ztsfHTML, ztsfRTF, ztsfDocX };

// What the routines below read of a font or a text style. Fonts and text styles convert
// themselves to it.
struct TZTHTMLFontAttrs {
  std::string name;  // UTF-8
  int sizeInPoints = 10;
  int heightInPixels = 0;  // used when sizeInPoints is below 1
  platform::TColor color = platform::clWindowText;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int subSuperScriptType = 0;  // 0 none, 1 subscript, 2 superscript
  int vShift = 0;              // vertical offset; its sign decides without a script type
};

// Kind 1: title="hint" escaped for an attribute; kind 2: \o "hint" (an RTF field switch)
// with double quotes turned into apostrophes; kind 0 or an empty hint: the hint itself.
std::u16string MakeHintString(int kind, std::u16string_view hint);

// "#rrggbb" (lower-case), in double quotes when `quoted`; clWindowText is black, clNone gives
// the empty string.
std::string ColorToHTMLA(platform::TColor color, bool quoted);
std::u16string ColorToHTML(platform::TColor color, bool quoted);
// "transparent" for clNone, else the unquoted HTML colour.
std::string ColorToCSSA(platform::TColor color);

// CSS declarations of a font, separated by single spaces.
std::string FontToCSS(const TZTHTMLFontAttrs& font, bool withName);
// The HTML font size 1-7 of a size in points.
int GetHTMLFontSize(int sizeInPoints);

// Opening and closing formatting tags of a text style; with `relative`, only what differs
// from `normalStyle`.
std::string GetTextStyleHTMLOpenTags(const TZTHTMLFontAttrs& textStyle, const TZTHTMLFontAttrs& normalStyle,
                                     bool relative, TZTSaveOptions saveOptions);
std::string GetTextStyleHTMLCloseTags(const TZTHTMLFontAttrs& textStyle, const TZTHTMLFontAttrs& normalStyle,
                                      bool relative);
// The same for a list marker's font relative to the text style around it.
std::string GetFontHTMLOpenTags(const TZTHTMLFontAttrs& font, const TZTHTMLFontAttrs& textStyle, bool withFace,
                                TZTSaveOptions saveOptions);
std::string GetFontHTMLCloseTags(const TZTHTMLFontAttrs& font, const TZTHTMLFontAttrs& textStyle, bool withFace);

// Symbol-font text as HTML: bytes 0x20-0xFE through the Symbol entity table, others dropped.
std::string SymbolTextToHTMLA(std::string_view s);
// The same for raw UTF-16LE text; U+F000-U+FFFF are folded to U+0000-U+00FF first.
// EZentrovaError "Can't perform Unicode operation" for an odd byte count.
std::string SymbolTextToHTMLRaw(std::string_view raw);
std::string SymbolStringToHTML(std::u16string_view s);

// "&", "<", ">" as entities and a run of n spaces as n-1 "&nbsp;" and one space; with
// `lastSpaceAsNbsp` a final space as "&nbsp;". Unchanged when `isHTMLCode`.
std::string MakeHTMLTextA(std::string_view s, bool isHTMLCode, bool lastSpaceAsNbsp);
// As MakeHTMLTextA, and the double quote as "&quot;".
std::string MakeHTMLAttrValue(std::string_view s);
std::u16string MakeHTMLAttrValue(std::u16string_view s);

// Text for a single-quoted CSS string or url('...') inside a style element or a style
// attribute: quotes, backslashes, angle brackets, "&" and control characters become CSS
// hexadecimal escapes, so the text cannot end the string, the attribute or the style element.
std::string CSSEscapeString(std::string_view s);

// A font family name (UTF-8) for CSS: a string in single quotes, in the name's own case, so that
// every name is one family (bare, a name must be a run of identifiers: "Univers 55 Roman" is
// not, and a browser drops the whole declaration). The name's text is escaped as by
// CSSEscapeString; with escapeAll, every character but ASCII letters, digits and spaces, for
// markup whose code page may lack a character (escapes survive any code page).
std::string CSSFontFamilyName(std::string_view name, bool escapeAll = false);
// A font name (UTF-8) for the face attribute, which browsers read as a family list and other
// readers take as it stands: the name itself where CSS reads it bare as that one family (a run
// of identifiers, not a generic or reserved word), else CSSFontFamilyName.
std::string HTMLFontFaceName(std::string_view name);

// The HTML charset name of a font character set; empty for unknown ones.
std::string CharsetToHTMLName(platform::Byte charset);

// " /" for XHTML, else empty.
std::string GetXHTMLEmptyTagEnd(TZTSaveOptions saveOptions);
// XHTML: name="name"; HTML: name.
std::string GetHTMLBooleanAttr(std::string_view name, TZTSaveOptions saveOptions);
// The decimal value, in double quotes for XHTML.
std::string GetHTMLIntAttrValue(platform::Int64 value, TZTSaveOptions saveOptions);
std::u16string GetHTMLIntAttrValueW(platform::Int64 value, TZTSaveOptions saveOptions);
// XHTML: in double quotes unless already quoted; HTML: unchanged.
std::string GetHTMLStrAttrValue(std::string_view s, TZTSaveOptions saveOptions);

}  // namespace zt
