/*
 * Turns text, numbers, fonts and file names into pieces of HTML and CSS. The escaping functions
 * share one replacement routine, which treats quotes differently in element text and in attribute
 * values. InsertLinks cuts a text at its links, passes the parts through the caller's escaping and
 * builds the link elements around them. Lengths go through IntText, so they come out as whole
 * numbers. The functions keep no state between calls.
 */
#include "export/formats/html/html_markup.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "export/core/support/export_utils.h"
#include "export/core/support/hyperlinks.h"
#include "export/formats/svg/svg_markup.h"
#include "foundation/text/html_text.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace ox {

UnicodeString Ascii(std::string_view Text) { return AsciiToWide(Text); }

// NaN and the infinities give 0. In the default rounding mode 2.5 gives "2" and 3.5 gives "4".
UnicodeString IntText(double Value) {
  // platform::Round in double: the same halves to even, without the extended precision that
  // costs a markup of many numbers its time.
  const double rounded = std::isfinite(Value) ? std::nearbyint(Value) : 0;
  long long whole = 0;
  // The bound is 2 to the power 63, one more than the largest long long. Casting a double at or
  // beyond it would be undefined, so such values are clamped first.
  if (rounded >= 9.2233720368547758e18)
    whole = std::numeric_limits<long long>::max();
  else if (rounded <= -9.2233720368547758e18)
    whole = std::numeric_limits<long long>::min();
  else
    whole = static_cast<long long>(rounded);
  return Ascii(std::to_string(whole));
}

UnicodeString PxText(double Value) { return IntText(Value) + u"px"; }

// A text of nothing but blanks gives an empty string. A space already turned into an entity stays,
// since the entity starts with "&"; callers that must keep the outer spaces therefore escape
// before they trim.
UnicodeString TrimText(std::u16string_view Text) {
  std::size_t start = 0, end = Text.size();
  while (start < end && Text[start] <= u' ') ++start;
  while (end > start && Text[end - 1] <= u' ') --end;
  return UnicodeString(Text.substr(start, end - start));
}

namespace {

UnicodeString EscapeHTMLMarkup(std::u16string_view Text, bool quotes) {
  UnicodeString out;
  out.reserve(Text.size());
  for (const char16_t c : Text) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      case u'"':
        out += quotes ? u"&quot;" : u"\"";
        break;
      case u'\'':
        out += quotes ? u"&#39;" : u"'";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

UnicodeString EscapeMarkupText(std::u16string_view Text) { return EscapeHTMLMarkup(Text, false); }

UnicodeString EscapeMarkupAttribute(std::u16string_view Text) { return EscapeHTMLMarkup(Text, true); }

UnicodeString EscapeHTMLText(std::u16string_view Text, std::u16string_view LineBreak, std::u16string_view Space) {
  UnicodeString out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    // A CR or LF on its own is no line break here and goes out unchanged.
    if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') {
      out += LineBreak;
      out += u"\r\n";
      ++i;
    } else if (c == u' ') {
      out += Space;
    } else if (c == u'\t') {
      out += u"&#9;";
    } else if (c == u'&' || c == u'<' || c == u'>') {
      out += EscapeMarkupText(std::u16string_view(&Text[i], 1));
    } else {
      out += c;
    }
  }
  return out;
}

UnicodeString CharacterReferences(std::u16string_view Text, int Limit) {
  UnicodeString out;
  for (std::size_t i = 0; i < Text.size();) {
    int units = 1;
    char32_t c = platform::CodePointAt(Text.data(), static_cast<int>(Text.size()), static_cast<int>(i), units);
    // Half of a surrogate pair is no character, and a reference to its code would be invalid in
    // HTML.
    if (platform::IsUnpairedSurrogateAt(Text, i)) c = platform::kReplacementCharacter;
    // The sign is tested first: -1 cast to char32_t is the largest value, and every character
    // would count as within the limit. Copying a single unit is enough while Limit is below
    // 0x10000, as with the 256 used for paragraphs. With that limit "é" (233) is copied and "€"
    // (8364) becomes a decimal reference.
    if (Limit >= 0 && c <= static_cast<char32_t>(Limit))
      out += EscapeMarkupText(Text.substr(i, 1));
    else
      out += u"&#" + Ascii(std::to_string(static_cast<unsigned long>(c))) + u";";
    // A surrogate pair takes two units, so the step comes from CodePointAt.
    i += static_cast<std::size_t>(units);
  }
  return out;
}

UnicodeString SideFileReference(const std::string& FileName, const std::string& PageFile) {
  namespace fs = std::filesystem;
  // With an error code fs::absolute reports a failure there instead of throwing.
  std::error_code error;
  const fs::path file = fs::absolute(fs::path(FileName), error).lexically_normal();
  const fs::path folder = fs::absolute(fs::path(PageFile), error).lexically_normal().parent_path();
  fs::path relative = file.lexically_relative(folder);
  // No relative path exists between different roots, such as two Windows drives; the bare file
  // name is used then.
  if (relative.empty()) relative = file.filename();
  UnicodeString out;
  for (const char c : relative.generic_string()) {
    // A plain char may be signed; as unsigned char the bytes above 127 keep their values for the
    // percent encoding.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~' || b == '/')
      out += static_cast<char16_t>(b);
    else
      AppendPercentEncoded(out, b);
  }
  return out;
}

UnicodeString InsertLinks(std::u16string_view Text, const std::function<UnicodeString()>& Css,
                          const std::function<UnicodeString(std::u16string_view)>& EscapeRest, const ToxWordCut* Cut) {
  UnicodeString out;
  std::size_t from = 0;  // the first character not written yet
  for (const ToxTextLink& link : FindTextLinks(Text, Cut)) {
    const std::u16string_view shown = Text.substr(link.Start, link.Length);
    // The subtraction is unsigned, so the links must come in ascending order and must not overlap.
    // For a link at 4 of length 10, characters 0 to 3 are written here and the next part starts at
    // 14.
    out += EscapeRest(Text.substr(from, link.Start - from));
    out += u"<a href=\"" + EscapeMarkupAttribute(LinkTarget(link)) + u"\" style=\"font: " + Css() + u"\">" +
           EscapeRest(shown) + u"</a>";
    from = link.Start + link.Length;
  }
  if (from < Text.size()) out += EscapeRest(Text.substr(from));
  return out;
}

UnicodeString CssFontFamily(const platform::TFont& Font) {
  // Escaped whole: the markup goes out in a code page, and the style block takes no references.
  return CSSFontFamilyList(Font.Name(), AsciiToWide(zt::CSSFontFamilyName(Font.Name(), true)), Font.FamilyClass());
}

// The result continues a "font: " the caller has written. CSS wants style and weight before the
// size and the family last, hence the order; decoration and colour are no part of that shorthand
// and follow as declarations of their own. A negative Size counts by its magnitude.
UnicodeString FontToCSS(const platform::TFont& Font) {
  const platform::TFontStyles styles = Font.Style();
  UnicodeString s;
  if (styles.Contains(platform::fsItalic)) s += u" italic";
  if (styles.Contains(platform::fsBold)) s += u" bold";
  if (!s.empty()) s += u" ";
  s += Ascii(std::to_string(std::abs(static_cast<long long>(Font.Size())))) + u"pt " + CssFontFamily(Font);
  if (styles.Contains(platform::fsUnderline) || styles.Contains(platform::fsStrikeOut)) {
    s += u"; text-decoration:";
    if (styles.Contains(platform::fsUnderline)) s += u" underline";
    if (styles.Contains(platform::fsStrikeOut)) s += u" line-through";
  }
  return TrimText(s) + u"; color: #" + Ascii(ColorToHex(Font.Color()));
}

// "general" must not reach a style as it stands; RenderParagraphItem replaces haGeneral by haLeft
// before it asks for the name.
const char16_t* AlignmentName(ToxHAlignment Alignment) {
  switch (Alignment) {
    case haLeft:
      return u"left";
    case haRight:
      return u"right";
    case haCenter:
      return u"center";
    case haJustify:
      return u"justify";
    default:
      return u"general";
  }
}

const char16_t* PenStyleName(platform::TPenStyle Style) {
  // The line the page draws with the pen; CSS has no dash-dot, the nearest is dashed.
  switch (Style) {
    case platform::psDash:
    case platform::psDashDot:
    case platform::psDashDotDot:
      return u"dashed";
    case platform::psDot:
    case platform::psAlternate:
      return u"dotted";
    case platform::psClear:
      return u"none";
    default:  // solid, inside-frame and user pens
      return u"solid";
  }
}

std::string CodePageToCharsetName(platform::Cardinal CodePage) {
  // Browsers know the Korean and the Traditional Chinese page by these names.
  switch (platform::ResolveCodePage(CodePage)) {
    case 949:
      return "EUC-KR";
    case 950:
      return "Big5";
    default:
      return platform::CodePageCharsetName(CodePage);
  }
}

}  // namespace ox
