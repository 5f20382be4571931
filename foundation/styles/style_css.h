// The style sheet as CSS: one class per text style ("span.ztts<n>", with "a.ztts<n>" for
// hyperlinks) and per paragraph style (".ztps<n>"), each declaration written only where the
// style differs from its base. This is the style block the HTML and XHTML writers embed; they
// call TZTStyle::SaveCSSToStream (the whole block, without the <style> element around it) or
// the styles' own SaveCSSToStream for inline style attributes.
//
// Output is 8-bit text. Every text that comes from a document (style names in comments, font
// names in font-family values) is escaped so that it cannot end the comment, the string or the
// surrounding <style> element: "*/" never appears inside a comment, quotes and backslashes in
// names are escaped, and "<", ">" and "&" are written as CSS escapes everywhere they could occur
// (an XHTML style element is parsed as XML, where "&" would start a reference).
#pragma once

#include <string>
#include <string_view>

#include "foundation/styles/style_items.h"
#include "foundation/styles/style_types.h"
#include "platform/rtl/streams.h"

namespace zt {

enum TZTSaveCSSOption {
  // A style is written as its difference from its BaseStyleNo style.
  ztcssOnlyDifference,
  // A left-aligned paragraph style without a base writes no text-align.
  ztcssIgnoreLeftAlignment,
  // Style 0 does not become the defaults of body, table and paragraphs.
  ztcssNoDefCSSStyle,
  // Names are written in UTF-8 instead of the sheet's code page.
  ztcssUTF8,
  // Text style 0 is not written.
  ztcssDefault0Style
};
using TZTSaveCSSOptions = TZTSet<TZTSaveCSSOption>;

// The bytes of s; s and CR LF; s and, when NewLine, CR LF.
void WriteStr(platform::TStream& Stream, std::string_view s);
void WriteLine(platform::TStream& Stream, std::string_view s);
void WriteLineIf(platform::TStream& Stream, std::string_view s, bool NewLine);

// UTF-8 text in the 8-bit form of the CSS output: unchanged with UTF8, else in codePage
// (0: the system's ANSI code page; characters it lacks become "?").
std::string CSSText(std::string_view utf8, bool UTF8, platform::Cardinal codePage);
// " /* name */" for a comment after a selector: line breaks become spaces, "*/" becomes
// "* /" and "<", ">" and "&" become "\3C", "\3E" and "\26".
std::string CSSComment(std::string_view name);
// The font-family value of a font name: the family list of sixteen well-known faces, else the
// name as a quoted string (CSSFontFamilyName, html_text.h) and the generic family of the face it
// draws with (by its family class FF_ROMAN, ... where it is not installed).
std::string CSSFontFamily(std::string_view fontName, platform::Byte familyClass);
// The value of the direction property: "ltr", "rtl", or "inherit" when unspecified.
const char* CSSDirectionValue(TZTBiDiMode mode);

}  // namespace zt
