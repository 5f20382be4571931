// CSS of the style sheet for the HTML writer: the declarations of one text style or paragraph
// style (only what differs from a base style when one is given) and the style element's rules
// (span.ztts%d for text styles, .ztps%d for paragraph styles). Names taken from styles (font
// families, style names in comments) are escaped, so no name can end a string, a comment or the
// style element.
#pragma once

#include <string>

#include "foundation/text/html_text.h"

namespace zt {

class TZTStyle;
class TFontInfo;
class TParaInfo;

// The declarations, each " property: value;", on one line or each followed by CR LF.
std::string TextStyleCSS(const TZTStyle& sheet, const TFontInfo& font, const TFontInfo* base, bool multiline,
                         bool utf8);
std::string ParaStyleCSS(const TZTStyle& sheet, const TParaInfo& para, const TParaInfo* base, bool multiline,
                         bool ignoreLeftAlignment, bool ignoreLeftIndents);

// Options of StyleSheetCSS.
struct TZTStyleSheetCSSOptions {
  bool NoDefCSSStyle = false;  // style 0 is not made the default of body, tables and paragraphs
  bool UTF8 = false;           // names in UTF-8, else in the sheet's code page
  bool Default0Style = false;  // text style 0 is not written
};
// The rules of every text and paragraph style, one declaration a line.
std::string StyleSheetCSS(const TZTStyle& sheet, const TZTStyleSheetCSSOptions& options);

// A font family value: the known families with their fall-backs, any other name in single
// quotes with quotes, backslashes, angle brackets and controls as CSS escapes.
std::string CSSFontFamily(const std::string& fontName);

}  // namespace zt
