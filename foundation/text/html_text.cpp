/*
 * Turns text, fonts, colours and attribute values into HTML and CSS source. Text passes through
 * EscapeHTML or, for the Symbol font, through a table of entities. Font differences are written as
 * pairs of opening and closing tags: the functions for both ends decide from the same attributes,
 * so a caller must pass both the same arguments to get balanced tags. Smaller helpers format
 * attribute values for HTML or XHTML and quote font names for CSS; the tag functions build on
 * them. The only shared state is the Symbol table, built at its first use.
 */
#include "foundation/text/html_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "foundation/zt_error.h"
#include "platform/gdi/font_generic.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

namespace {

// ---- Symbol font

constexpr int kSymbolFirst = 0x20;
// The table is indexed by code minus kSymbolFirst, so this bound also sets its size: 0xFE - 0x20 +
// 1 is 223 entries.
constexpr int kSymbolLast = 0xFE;

// Used by both lists below with different meanings of the text: one holds entity names without "&"
// and ";", the other holds the finished output.
struct TSymbolEntry {
  int code;
  const char* text;
};

// Entity names and numeric references, written as "&" + text + ";".
constexpr TSymbolEntry kSymbolEntities[] = {
    {0x22, "forall"},  {0x24, "exist"},   {0x40, "cong"},    {0x41, "Alpha"},   {0x42, "Beta"},
    {0x43, "Chi"},     {0x44, "Delta"},   {0x45, "Epsilon"}, {0x46, "Phi"},     {0x47, "Gamma"},
    {0x48, "Eta"},     {0x49, "Iota"},    {0x4A, "#977"},    {0x4B, "Kappa"},   {0x4C, "Lambda"},
    {0x4D, "Mu"},      {0x4E, "Nu"},      {0x4F, "Omicron"}, {0x50, "Pi"},      {0x51, "Theta"},
    {0x52, "Rho"},     {0x53, "Sigma"},   {0x54, "Tau"},     {0x55, "Upsilon"}, {0x56, "sigmaf"},
    {0x57, "Omega"},   {0x58, "Xi"},      {0x59, "Psi"},     {0x5A, "Zeta"},    {0x5C, "there4"},
    {0x5E, "perp"},    {0x61, "alpha"},   {0x62, "beta"},    {0x63, "chi"},     {0x64, "delta"},
    {0x65, "epsilon"}, {0x66, "#981"},    {0x67, "gamma"},   {0x68, "eta"},     {0x69, "iota"},
    {0x6A, "phi"},     {0x6B, "kappa"},   {0x6C, "lambda"},  {0x6D, "mu"},      {0x6E, "nu"},
    {0x6F, "omicron"}, {0x70, "pi"},      {0x71, "theta"},   {0x72, "rho"},     {0x73, "sigma"},
    {0x74, "tau"},     {0x75, "upsilon"}, {0x76, "#982"},    {0x77, "omega"},   {0x78, "xi"},
    {0x79, "psi"},     {0x7A, "zeta"},    {0xA1, "#978"},    {0xA2, "prime"},   {0xA3, "le"},
    {0xA4, "frasl"},   {0xA5, "infin"},   {0xA6, "fnof"},    {0xA7, "clubs"},   {0xA8, "diams"},
    {0xA9, "hearts"},  {0xAA, "spades"},  {0xAB, "harr"},    {0xAC, "larr"},    {0xAD, "uarr"},
    {0xAE, "rarr"},    {0xAF, "darr"},    {0xB1, "plusmn"},  {0xB2, "Prime"},   {0xB3, "ge"},
    {0xB4, "times"},   {0xB5, "prop"},    {0xB6, "part"},    {0xB7, "#9679"},   {0xB8, "divide"},
    {0xB9, "ne"},      {0xBA, "equiv"},   {0xBB, "asymp"},   {0xBC, "hellip"},  {0xBF, "crarr"},
    {0xC0, "alefsym"}, {0xC1, "image"},   {0xC2, "real"},    {0xC3, "weierp"},  {0xC4, "otimes"},
    {0xC5, "oplus"},   {0xC6, "empty"},   {0xC7, "cap"},     {0xC8, "cup"},     {0xC9, "sup"},
    {0xCA, "supe"},    {0xCB, "nsub"},    {0xCC, "sub"},     {0xCD, "sube"},    {0xCE, "isin"},
    {0xCF, "notin"},   {0xD0, "ang"},     {0xD1, "nabla"},   {0xD2, "reg"},     {0xD3, "copy"},
    {0xD4, "trade"},   {0xD5, "prod"},    {0xD6, "radic"},   {0xD7, "sdot"},    {0xD8, "not"},
    {0xD9, "and"},     {0xDA, "or"},      {0xDB, "hArr"},    {0xDC, "lArr"},    {0xDD, "uArr"},
    {0xDE, "rArr"},    {0xDF, "dArr"},    {0xE0, "loz"},     {0xE1, "lang"},    {0xE2, "reg"},
    {0xE3, "copy"},    {0xE4, "trade"},   {0xE5, "sum"},     {0xF0, "euro"},    {0xF1, "rang"},
    {0xF2, "int"},     {0xF3, "#8992"},   {0xF5, "#8993"},
};

// Characters written in place of a Symbol glyph that HTML has no entity for.
constexpr TSymbolEntry kSymbolReplacements[] = {
    {0x27, "?"},  {0x60, "-"}, {0xBD, "|"}, {0xBE, "-"}, {0xE6, "/"},  {0xE7, "|"}, {0xE8, "\\"}, {0xE9, "/"},
    {0xEA, "|"},  {0xEB, "\\"}, {0xEC, "/"}, {0xED, "{"}, {0xEE, "\\"}, {0xEF, "|"}, {0xF4, "|"},  {0xF6, "\\"},
    {0xF7, "|"},  {0xF8, "/"}, {0xF9, "\\"}, {0xFA, "|"}, {0xFB, "/"},  {0xFC, "\\"}, {0xFD, "}"},  {0xFE, "/"},
};

using TSymbolTable = std::array<std::string, kSymbolLast - kSymbolFirst + 1>;

// The table is a static local filled by a lambda, so it is built once, also when several threads
// ask for it first, and is only read afterwards.
const TSymbolTable& SymbolTable() {
  static const TSymbolTable table = [] {
    TSymbolTable t;
    // The rest of the range is the character itself, except 0x7F-0xA0, which have no glyph
    // worth writing.
    for (int code = kSymbolFirst; code <= kSymbolLast; ++code) {
      // Skipped codes keep an empty string, so AppendSymbol adds nothing for them.
      if (code < 0x7F || code > 0xA0) t[code - kSymbolFirst] = std::string(1, static_cast<char>(code));
    }
    for (const TSymbolEntry& e : kSymbolReplacements) t[e.code - kSymbolFirst] = e.text;
    // Both lists must be applied after the loop, because they overwrite the plain character stored
    // there: 0x61 first holds "a" and then "&alpha;". They share no code, so their own order does
    // not matter.
    for (const TSymbolEntry& e : kSymbolEntities) t[e.code - kSymbolFirst] = std::string("&") + e.text + ";";
    return t;
  }();
  return table;
}

void AppendSymbol(std::string& out, unsigned code) {
  // Codes outside the table are dropped without a substitute. The check must come before the
  // subtraction, which would wrap for smaller codes as the value is unsigned.
  if (code >= kSymbolFirst && code <= kSymbolLast) out += SymbolTable()[code - kSymbolFirst];
}

// ---- Escaping

// "&", "<", ">" (and '"' with `quotes`) as entities; a run of n spaces as n-1 "&nbsp;" and
// one space.
template <class Str>
Str EscapeHTML(std::basic_string_view<typename Str::value_type> s, bool quotes) {
  using Char = typename Str::value_type;
  Str out;
  out.reserve(s.size() + s.size() / 8);
  // Entities are plain ASCII, so widening them character by character lets one template serve both
  // 8-bit and UTF-16 strings.
  auto add = [&out](const char* ascii) {
    for (; *ascii; ++ascii) out.push_back(static_cast<Char>(*ascii));
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const Char c = s[i];
    if (c == Char(' ')) {
      std::size_t end = i;
      while (end < s.size() && s[end] == Char(' ')) ++end;
      // Starts one past the first space, so three spaces give two "&nbsp;" and a single space
      // gives none. The plain space comes last, where a line may still break; MakeHTMLTextA relies
      // on that position.
      for (std::size_t k = i + 1; k < end; ++k) add("&nbsp;");
      out.push_back(Char(' '));
      // Jumps past the whole run; the increment at the end of the loop is skipped.
      i = end;
      continue;
    }
    if (c == Char('&')) {
      add("&amp;");
    } else if (c == Char('>')) {
      add("&gt;");
    } else if (c == Char('<')) {
      add("&lt;");
    } else if (quotes && c == Char('"')) {
      add("&quot;");
    } else {
      out.push_back(c);
    }
    ++i;
  }
  return out;
}

std::u16string FromAscii(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  // The step through unsigned char keeps a byte above 0x7F from being sign-extended into a code
  // unit such as 0xFFE9.
  for (char c : s) out += static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

bool IsASCIILetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A CSS identifier: a letter, "_", a character beyond ASCII, or "-" and one of those or "-",
// then these, digits and "-".
bool IsCSSIdentifier(std::string_view word) {
  // Each byte from 0x80 up counts as a letter, so a name in UTF-8 passes without being decoded.
  auto starts = [](unsigned char c) { return IsASCIILetter(c) || c == '_' || c >= 0x80; };
  if (word.empty()) return false;
  std::size_t i = 0;
  if (word[0] == '-') {
    // "-" alone and "-1" fail, while "-x" and "--x" pass. Both leading characters are settled
    // here, so the loop below begins at the third.
    if (word.size() < 2 || !(starts(static_cast<unsigned char>(word[1])) || word[1] == '-')) return false;
    i = 2;
  } else if (!starts(static_cast<unsigned char>(word[0]))) {
    return false;
  }
  for (; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (!(starts(c) || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

// Words that CSS reads as keywords where a family list holds them bare.
bool IsFamilyKeyword(std::string_view word) {
  static constexpr std::string_view kKeywords[] = {
      "serif",   "sans-serif", "monospace", "cursive", "fantasy", "system-ui",    "math",   "emoji", "fangsong",
      "inherit", "initial",    "unset",     "revert",  "default", "revert-layer", "ui-serif", "ui-sans-serif",
      "ui-monospace", "ui-rounded"};
  for (std::string_view keyword : kKeywords)
    if (platform::SameText(word, keyword)) return true;
  return false;
}

// True when CSS reads the name bare as the one family of that name: identifiers separated by
// single spaces, none of them a keyword.
bool IsBareFamilyName(std::string_view name) {
  for (std::size_t start = 0;;) {
    // Without a further space find returns npos, and the minimum turns that into the end of the
    // name, so the last word needs no separate case.
    const std::size_t end = std::min(name.find(' ', start), name.size());
    const std::string_view word = name.substr(start, end - start);
    // Two spaces in a row, or one at either end, produce an empty word, which is no identifier. So
    // "Courier New" passes, but "Courier  New" does not, since CSS would collapse the spaces. An
    // empty name fails in the same way.
    if (!IsCSSIdentifier(word) || IsFamilyKeyword(word)) return false;
    if (end == name.size()) return true;
    start = end + 1;
  }
}

// ---- Formatting tags

struct TStyleFlag {
  // A pointer to a member, so that one loop can handle all four flags of any font record.
  bool TZTHTMLFontAttrs::*member;
  const char* open;
  const char* close;
};

// In the order bold, italic, underline, strike-out; closed in reverse order.
constexpr TStyleFlag kStyleFlags[] = {
    {&TZTHTMLFontAttrs::bold, "<b>", "</b>"},
    {&TZTHTMLFontAttrs::italic, "<i>", "</i>"},
    {&TZTHTMLFontAttrs::underline, "<u>", "</u>"},
    {&TZTHTMLFontAttrs::strikeOut, "<s>", "</s>"},
};

// Closes what `base` has and `style` lacks, then opens what `style` adds.
void AppendRelativeOpenFlags(std::string& out, const TZTHTMLFontAttrs& style, const TZTHTMLFontAttrs& base) {
  // Runs backwards so that the last tag opened is the first closed. With a bold base and an italic
  // style this writes "</b><i>", and AppendRelativeCloseFlags later writes "</i><b>", which leaves
  // the base's tags open as before.
  for (int i = 3; i >= 0; --i) {
    if (base.*kStyleFlags[i].member && !(style.*kStyleFlags[i].member)) out += kStyleFlags[i].close;
  }
  for (const TStyleFlag& f : kStyleFlags) {
    if (style.*f.member && !(base.*f.member)) out += f.open;
  }
}

// The mirror: closes what `style` added, then reopens what it removed.
void AppendRelativeCloseFlags(std::string& out, const TZTHTMLFontAttrs& style, const TZTHTMLFontAttrs& base) {
  // Must test exactly the opposite of AppendRelativeOpenFlags; a flag that both fonts share is
  // written by neither.
  for (int i = 3; i >= 0; --i) {
    if (style.*kStyleFlags[i].member && !(base.*kStyleFlags[i].member)) out += kStyleFlags[i].close;
  }
  for (const TStyleFlag& f : kStyleFlags) {
    if (base.*f.member && !(style.*f.member)) out += f.open;
  }
}

// 1 subscript, 2 superscript, 0 neither.
int ScriptKind(const TZTHTMLFontAttrs& style) {
  // An explicit type wins over the vertical shift. Only without one does the sign of the shift
  // decide: below zero is subscript, above zero superscript.
  if (style.subSuperScriptType == 1 || style.subSuperScriptType == 2) return style.subSuperScriptType;
  if (style.vShift < 0) return 1;
  if (style.vShift > 0) return 2;
  return 0;
}

// Font names are compared without regard to case, so "arial" and "Arial" cause no face attribute.
bool SameFace(const TZTHTMLFontAttrs& a, const TZTHTMLFontAttrs& b) { return platform::SameText(a.name, b.name); }

std::string SizeAttr(const TZTHTMLFontAttrs& style, TZTSaveOptions saveOptions) {
  // HTML knows only the sizes 1 to 7, so two different point sizes, such as 11 and 12, may write
  // the same attribute.
  return " size=" + GetHTMLIntAttrValue(GetHTMLFontSize(style.sizeInPoints), saveOptions);
}

std::string ColorAttr(const TZTHTMLFontAttrs& style) { return " color=" + ColorToHTMLA(style.color, true); }

std::string FaceAttr(const TZTHTMLFontAttrs& style) {
  return " face=\"" + MakeHTMLAttrValue(HTMLFontFaceName(style.name)) + "\"";
}

}  // namespace

std::u16string MakeHintString(int kind, std::u16string_view hint) {
  // An empty hint gives an empty string for every kind, so no empty title attribute is produced.
  if (hint.empty()) return std::u16string(hint);
  switch (kind) {
    case 1:
      return u"title=\"" + MakeHTMLAttrValue(hint) + u"\"";
    case 2: {
      std::u16string text(hint);
      for (char16_t& c : text) {
        // The text is put between double quotes, so the ones inside become apostrophes. Entities,
        // as used for kind 1, are not applied here.
        if (c == u'"') c = u'\'';
      }
      return u"\\o \"" + text + u"\"";
    }
    default:
      return std::u16string(hint);
  }
}

std::string ColorToHTMLA(platform::TColor color, bool quoted) {
  if (color == platform::clNone) return {};
  // The window text colour is always written as black, whatever the system setting; other system
  // colours are resolved to their current value.
  const std::uint32_t rgb = color == platform::clWindowText ? 0u : platform::ColorToRGB(color);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  if (quoted) out += '"';
  out += '#';
  // The components are fetched one by one because a TColor holds red in its lowest byte, while
  // HTML puts red first: 0x0000FF becomes "#ff0000".
  for (platform::Byte component : {platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb)}) {
    out += kHex[component >> 4];
    out += kHex[component & 0xF];
  }
  if (quoted) out += '"';
  return out;
}

std::u16string ColorToHTML(platform::TColor color, bool quoted) { return FromAscii(ColorToHTMLA(color, quoted)); }

std::string ColorToCSSA(platform::TColor color) {
  // No colour must be caught here, because ColorToHTMLA returns an empty string for it and the
  // declaration would have no value.
  return color == platform::clNone ? std::string("transparent") : ColorToHTMLA(color, false);
}

std::string FontToCSS(const TZTHTMLFontAttrs& font, bool withName) {
  std::string out;
  // Puts a space between declarations; each one brings its own semicolon.
  auto add = [&out](const std::string& declaration) {
    if (!out.empty()) out += ' ';
    out += declaration;
  };
  if (font.bold) add("font-weight: bold;");
  if (font.italic) add("font-style: italic;");
  if (font.sizeInPoints >= 1) {
    add("font-size: " + platform::IntToStr(font.sizeInPoints) + "pt;");
  } else {
    // Reached when the size in points is below 1. A font height may be negative, so -16 gives
    // "16px". The value is widened first, because the lowest int has no positive counterpart in
    // its own type.
    add("font-size: " + platform::IntToStr(std::abs(static_cast<platform::Int64>(font.heightInPixels))) + "px;");
  }
  if (withName) {
    // These two faces are not written under their own names; a fixed list of text fonts takes
    // their place.
    if (platform::SameText(font.name, "Symbol") || platform::SameText(font.name, "Wingdings")) {
      add("font-family: 'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial', sans-serif;");
    } else {
      // The generic family of the face the name draws with, for readers that lack it.
      add("font-family: " + CSSFontFamilyName(font.name) + ", " +
          platform::GenericFontFamily(platform::UTF8ToUTF16(font.name)) + ";");
    }
  }
  // Both lines go into one declaration, since a second text-decoration would replace the first
  // instead of adding to it.
  if (font.underline || font.strikeOut) {
    std::string decoration;
    if (font.underline) decoration = "underline";
    if (font.strikeOut) decoration += decoration.empty() ? "line-through" : " line-through";
    add("text-decoration: " + decoration + ";");
  }
  add("color: " + ColorToHTMLA(font.color, false) + ";");
  return out;
}

int GetHTMLFontSize(int sizeInPoints) {
  // Each limit belongs to the smaller size: 12 points give 3, 13 give 4 and anything above 24
  // gives 7. Zero and negative sizes give 1.
  if (sizeInPoints <= 8) return 1;
  if (sizeInPoints <= 10) return 2;
  if (sizeInPoints <= 12) return 3;
  if (sizeInPoints <= 14) return 4;
  if (sizeInPoints <= 18) return 5;
  if (sizeInPoints <= 24) return 6;
  return 7;
}

std::string GetTextStyleHTMLOpenTags(const TZTHTMLFontAttrs& textStyle, const TZTHTMLFontAttrs& normalStyle,
                                     bool relative, TZTSaveOptions saveOptions) {
  // The attributes are collected first, so that no empty font tag is written when nothing differs.
  // When relative is not set, all three are always present.
  std::string attrs;
  if (!relative || textStyle.sizeInPoints != normalStyle.sizeInPoints) attrs += SizeAttr(textStyle, saveOptions);
  if (!relative || textStyle.color != normalStyle.color) attrs += ColorAttr(textStyle);
  if (!relative || !SameFace(textStyle, normalStyle)) attrs += FaceAttr(textStyle);
  std::string out;
  if (!attrs.empty()) out = "<font" + attrs + ">";
  if (relative) {
    AppendRelativeOpenFlags(out, textStyle, normalStyle);
  } else {
    for (const TStyleFlag& f : kStyleFlags) {
      if (textStyle.*f.member) out += f.open;
    }
  }
  // The script tag is opened last and is therefore the innermost; GetTextStyleHTMLCloseTags closes
  // it first. It does not depend on the normal style, even when relative is set.
  switch (ScriptKind(textStyle)) {
    case 1: out += "<sub>"; break;
    case 2: out += "<sup>"; break;
    default: break;
  }
  return out;
}

std::string GetTextStyleHTMLCloseTags(const TZTHTMLFontAttrs& textStyle, const TZTHTMLFontAttrs& normalStyle,
                                      bool relative) {
  std::string out;
  switch (ScriptKind(textStyle)) {
    case 1: out += "</sub>"; break;
    case 2: out += "</sup>"; break;
    default: break;
  }
  if (relative) {
    AppendRelativeCloseFlags(out, textStyle, normalStyle);
  } else {
    for (int i = 3; i >= 0; --i) {
      if (textStyle.*kStyleFlags[i].member) out += kStyleFlags[i].close;
    }
  }
  // This has to match the conditions under which GetTextStyleHTMLOpenTags collected an attribute.
  // Another attribute added there needs its test here too, or font tags are left open or closed
  // twice.
  if (!relative || textStyle.sizeInPoints != normalStyle.sizeInPoints || textStyle.color != normalStyle.color ||
      !SameFace(textStyle, normalStyle)) {
    out += "</font>";
  }
  return out;
}

std::string GetFontHTMLOpenTags(const TZTHTMLFontAttrs& font, const TZTHTMLFontAttrs& textStyle, bool withFace,
                                TZTSaveOptions saveOptions) {
  std::string attrs;
  if (font.sizeInPoints != textStyle.sizeInPoints) attrs += SizeAttr(font, saveOptions);
  if (font.color != textStyle.color) attrs += ColorAttr(font);
  // Without withFace a different font name is ignored, so two fonts that differ only in the name
  // give no font tag at all.
  if (withFace && !SameFace(font, textStyle)) attrs += FaceAttr(font);
  std::string out;
  if (!attrs.empty()) out = "<font" + attrs + ">";
  // Unlike the functions for text styles, this pair writes no subscript or superscript tags.
  AppendRelativeOpenFlags(out, font, textStyle);
  return out;
}

std::string GetFontHTMLCloseTags(const TZTHTMLFontAttrs& font, const TZTHTMLFontAttrs& textStyle, bool withFace) {
  std::string out;
  AppendRelativeCloseFlags(out, font, textStyle);
  // The same three tests as in GetFontHTMLOpenTags, so withFace must have the same value in both
  // calls.
  if (font.sizeInPoints != textStyle.sizeInPoints || font.color != textStyle.color ||
      (withFace && !SameFace(font, textStyle))) {
    out += "</font>";
  }
  return out;
}

std::string SymbolTextToHTMLA(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  // Without the cast a byte above 0x7F could be negative and, as an unsigned code, fall outside
  // the table.
  for (char c : s) AppendSymbol(out, static_cast<unsigned char>(c));
  return out;
}

std::string SymbolTextToHTMLRaw(std::string_view raw) {
  CheckUnicodeByteLength(raw.size());
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned>(static_cast<unsigned char>(raw[i + 1])) << 8);
    // Symbol characters are often stored in the private range from U+F000, with the font's own
    // code in the low byte: 0xF061 becomes 0x61 and gives "&alpha;". Units from 0xFF to 0xEFFF are
    // left as they are and dropped by AppendSymbol.
    if (unit > 0xEFFF) unit &= 0xFF;
    AppendSymbol(out, unit);
  }
  return out;
}

std::string SymbolStringToHTML(std::u16string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char16_t c : s) {
    unsigned unit = c;
    // Must stay in step with SymbolTextToHTMLRaw, so that raw text and a string of the same
    // characters give the same HTML.
    if (unit > 0xEFFF) unit &= 0xFF;
    AppendSymbol(out, unit);
  }
  return out;
}

std::string MakeHTMLTextA(std::string_view s, bool isHTMLCode, bool lastSpaceAsNbsp) {
  if (isHTMLCode) return std::string(s);
  std::string out = EscapeHTML<std::string>(s, false);
  // EscapeHTML leaves the last space of a run plain, so one test of the final character is enough:
  // "a" and two spaces become "a&nbsp;" and a space, then "a&nbsp;&nbsp;".
  if (lastSpaceAsNbsp && !out.empty() && out.back() == ' ') {
    out.pop_back();
    out += "&nbsp;";
  }
  return out;
}

// Double quotes are escaped but apostrophes are not, so the value belongs between double quotes.
std::string MakeHTMLAttrValue(std::string_view s) { return EscapeHTML<std::string>(s, true); }

std::u16string MakeHTMLAttrValue(std::u16string_view s) { return EscapeHTML<std::u16string>(s, true); }

std::string CharsetToHTMLName(platform::Byte charset) {
  switch (charset) {
    case platform::ANSI_CHARSET: return "Windows-1252";
    case platform::SHIFTJIS_CHARSET: return "shift_jis";
    case platform::HANGEUL_CHARSET: return "EUC-KR";
    case platform::JOHAB_CHARSET: return "CP1361";
    case platform::GB2312_CHARSET: return "gb2312";
    case platform::CHINESEBIG5_CHARSET: return "big5";
    case platform::GREEK_CHARSET: return "Windows-1253";
    case platform::TURKISH_CHARSET: return "Windows-1254";
    case platform::VIETNAMESE_CHARSET: return "Windows-1258";
    case platform::HEBREW_CHARSET: return "Windows-1255";
    case platform::ARABIC_CHARSET: return "Windows-1256";
    case platform::BALTIC_CHARSET: return "Windows-1257";
    case platform::RUSSIAN_CHARSET: return "Windows-1251";
    case platform::THAI_CHARSET: return "Windows-874";
    case platform::EASTEUROPE_CHARSET: return "Windows-1250";
    case platform::OEM_CHARSET: return "ascii";
    // Charsets without a name here, such as the Symbol one, give an empty string, which the caller
    // has to check before writing a charset.
    default: return {};
  }
}

std::string GetXHTMLEmptyTagEnd(TZTSaveOptions saveOptions) {
  // Goes directly before the ">" of an empty element, so "<br" becomes "<br />" in XHTML and
  // "<br>" in HTML.
  return (saveOptions & ztsoXHTML) ? std::string(" /") : std::string();
}

std::string GetHTMLBooleanAttr(std::string_view name, TZTSaveOptions saveOptions) {
  if (!(saveOptions & ztsoXHTML)) return std::string(name);
  // XHTML does not allow an attribute without a value, so "nowrap" becomes nowrap="nowrap".
  return std::string(name) + "=\"" + std::string(name) + "\"";
}

std::string GetHTMLIntAttrValue(platform::Int64 value, TZTSaveOptions saveOptions) {
  std::string text = platform::IntToStr(value);
  return (saveOptions & ztsoXHTML) ? "\"" + text + "\"" : text;
}

std::u16string GetHTMLIntAttrValueW(platform::Int64 value, TZTSaveOptions saveOptions) {
  return FromAscii(GetHTMLIntAttrValue(value, saveOptions));
}

std::string GetHTMLStrAttrValue(std::string_view s, TZTSaveOptions saveOptions) {
  if (!(saveOptions & ztsoXHTML)) return std::string(s);
  // A value that already has its quotes is not quoted again. The length test keeps a single quote
  // character from counting as both the opening and the closing one.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s);
  std::string quoted(1, '"');
  quoted += s;
  quoted += '"';
  return quoted;
}

std::string CSSEscapeString(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    // Besides quotes, backslashes and control characters, this covers "<", ">" and "&", so the
    // result can stand in HTML without further entities for them. Bytes above 0x7F pass unchanged,
    // which keeps UTF-8 intact.
    const bool special = c < 0x20 || c == 0x7F || c == '\'' || c == '"' || c == '\\' || c == '<' || c == '>' ||
                         c == '&';
    if (!special) {
      out += static_cast<char>(c);
      continue;
    }
    out += '\\';
    // The high digit is left out when it would be 0: a line feed gives "\A " and an apostrophe
    // "\27 ".
    if (c >= 16) out += kHex[c >> 4];
    out += kHex[c & 15];
    // The space ends the escape and is not part of the string. Without it a following "b" would be
    // read as another hex digit.
    out += ' ';
  }
  return out;
}

std::string CSSFontFamilyName(std::string_view name, bool escapeAll) {
  if (!escapeAll) return "'" + CSSEscapeString(name) + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::u16string text = platform::UTF8ToUTF16(name);
  std::string out = "'";
  for (std::size_t i = 0; i < text.size();) {
    int units = 0;
    // Works on code points rather than UTF-8 bytes, because a CSS escape names a character. The
    // units reported move the index past a whole surrogate pair.
    const char32_t c = platform::CodePointAt(text.data() + i, static_cast<int>(text.size() - i), 0, units);
    i += static_cast<std::size_t>(units);
    if (c < 0x80 && (IsASCIILetter(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9') || c == ' ')) {
      out += static_cast<char>(c);
      continue;
    }
    std::string digits;
    // Digits are taken from the low end and put in front, so U+00E9 gives "9" and then "E9". The
    // second test makes the loop run once for 0, which would otherwise leave the backslash without
    // a digit.
    for (char32_t v = c; v != 0 || digits.empty(); v >>= 4) digits.insert(digits.begin(), kHex[v & 15]);
    out += '\\' + digits + ' ';
  }
  return out + "'";
}

std::string HTMLFontFaceName(std::string_view name) {
  // Quoted names use apostrophes, so FaceAttr can place them inside an attribute written with
  // double quotes.
  return IsBareFamilyName(name) ? std::string(name) : CSSFontFamilyName(name);
}

}  // namespace zt
