/*
 * Builds SVG markup as UTF-16 fragments and turns finished markup into bytes. The work is split in
 * two stages: the escaping functions handle characters that mean something to XML, and EncodeXML
 * handles those that XML or the code page cannot hold. Encoding has to come last, since escaping
 * its character references would turn their ampersands into text. No function keeps state between
 * calls; the arc functions share one convention, angles counter-clockwise on a page whose y grows
 * downwards.
 */
#include "export/formats/svg/svg_markup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/core/support/export_utils.h"
#include "export/core/support/hyperlinks.h"
#include "platform/gdi/font_generic.h"
#include "platform/script/symbol_layouts.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/unicode_props.h"

namespace ox {
namespace {

constexpr double kPi = std::numbers::pi;

bool IsXMLCharacter(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsC1Control(char16_t c) { return c >= 0x80 && c <= 0x9F; }

// The units XML can hold: whole surrogate pairs and the XML characters of one unit.
std::size_t XMLUnitsAt(std::u16string_view Markup, std::size_t i) {
  const char16_t c = Markup[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Markup.size() && Markup[i + 1] >= 0xDC00 && Markup[i + 1] <= 0xDFFF)
    return 2;
  return IsXMLCharacter(c) ? 1 : 0;
}

}  // namespace

UnicodeString FormatSVGNumber(double Value) {
  if (!std::isfinite(Value)) Value = 0;
  std::string text = FloatToStrFDot(Value, ffFixed, 15, 4);
  // Small negatives round to zero yet keep their sign, so the finished text is tested rather than
  // Value.
  if (text == "-0.0000") text = "0.0000";
  return AsciiToWide(text);
}

UnicodeString ColorToSVG(TColor Color) { return u"#" + AsciiToWide(ColorToHex(Color)); }

namespace {

UnicodeString EscapeXML(std::u16string_view Text, bool quotes) {
  UnicodeString out;
  out.reserve(Text.size());
  for (const char16_t c : Text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'\'': out += u"&apos;"; break;
      case u'>': out += u"&gt;"; break;
      case u'<': out += u"&lt;"; break;
      case u'"':
        if (quotes) {
          out += u"&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

}  // namespace

UnicodeString EscapeXMLText(std::u16string_view Text) { return EscapeXML(Text, false); }

UnicodeString EscapeXMLAttribute(std::u16string_view Text) { return EscapeXML(Text, true); }

UnicodeString QuotedCSSString(std::u16string_view Text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  UnicodeString out = u"'";
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ') {
      out += c;
      continue;
    }
    char32_t code = c;
    // Joins a surrogate pair and steps past its second half: D83D DE00 gives 10000 + F400 + 200 =
    // 1F600, all hexadecimal.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF)
      code = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (Text[++i] - 0xDC00);
    out += u'\\';
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
      const unsigned digit = (code >> shift) & 15;
      // Leading zeros are dropped, but the last digit is written even when it is 0, so a hyphen
      // becomes 2D and U+0000 becomes 0.
      if (digit == 0 && !started && shift > 0) continue;
      started = true;
      out += static_cast<char16_t>(kHex[digit]);
    }
    // The space ends the escape and is swallowed by the CSS reader; without it a following digit
    // or letter from A to F would be taken as part of the code.
    out += u' ';
  }
  return out + u"'";
}

UnicodeString CSSFontFallbacks(const std::string& FaceName, Byte FamilyClass) {
  const std::u16string name = platform::UTF8ToUTF16(FaceName);
  const std::u16string installed = platform::InstalledFontFamily(name, FamilyClass);
  const UnicodeString generic = u", " + AsciiToWide(platform::GenericFontFamily(name, FamilyClass));
  return installed.empty() ? generic : u", " + QuotedCSSString(installed) + generic;
}

UnicodeString CSSFontFamilyList(const std::string& FaceName, const UnicodeString& WrittenName, Byte FamilyClass) {
  const std::u16string name = platform::UTF8ToUTF16(FaceName);
  if (platform::CodeLayoutOfFace(name) == platform::TCodeLayout::Symbol) return AsciiToWide(platform::GenericFontFamily(name));
  return WrittenName + CSSFontFallbacks(FaceName, FamilyClass);
}

std::string EncodeXML(std::u16string_view Markup, platform::Cardinal CodePage) {
  // Markup of XML characters only, as pages nearly always are, is encoded without a copy.
  // Code pages give the C1 controls (XML characters) no character of their own: 1252 leaves
  // 0x81 undefined.
  bool allXML = true, hasC1 = false;
  for (std::size_t i = 0; i < Markup.size();) {
    const std::size_t units = XMLUnitsAt(Markup, i);
    allXML = allXML && units != 0;
    hasC1 = hasC1 || IsC1Control(Markup[i]);
    i += units == 0 ? 1 : units;
  }
  UnicodeString kept;
  if (!allXML) {
    kept.reserve(Markup.size());
    for (std::size_t i = 0; i < Markup.size();) {
      const std::size_t units = XMLUnitsAt(Markup, i);
      // Only a lone surrogate leaves a mark; other refused characters append nothing, as units is
      // 0.
      if (units == 0 && platform::IsUnpairedSurrogateAt(Markup, i)) kept += platform::kReplacementCharacter;
      kept.append(Markup.substr(i, units));
      i += units == 0 ? 1 : units;
    }
  }
  const std::u16string_view clean = allXML ? Markup : std::u16string_view(kept);
  std::string bytes;
  bool lacking = false;
  platform::WideToMultiByte(CodePage, clean, bytes, &lacking);
  if (!lacking && !hasC1) return bytes;
  // Some characters are missing from the code page: character by character, those as references.
  bytes.clear();
  for (std::size_t i = 0; i < clean.size();) {
    // Lone surrogates are gone from clean, so a high one is sure to have its partner and needs no
    // bounds check.
    const std::size_t units = (clean[i] >= 0xD800 && clean[i] <= 0xDBFF) ? 2 : 1;
    const std::u16string_view one(clean.data() + i, units);
    std::string encoded;
    bool missing = IsC1Control(one[0]);
    if (!missing) platform::WideToMultiByte(CodePage, one, encoded, &missing);
    if (missing) {
      const char32_t code =
          units == 2 ? 0x10000 + ((static_cast<char32_t>(one[0]) - 0xD800) << 10) + (one[1] - 0xDC00) : one[0];
      // The number is the decimal code point of the whole character: the euro sign, U+20AC, gives
      // 8364 on a page that lacks it.
      bytes += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
    } else {
      bytes += encoded;
    }
    i += units;
  }
  return bytes;
}

std::string XMLEncodingName() {
  const std::string name = platform::CodePageCharsetName(platform::CP_ACP);
  return name.empty() ? "windows-1252" : name;
}

UnicodeString FileNameReference(std::string_view FileName) {
  UnicodeString out;
  // Works byte by byte, so a two-byte UTF-8 character gives two escapes. Slashes and percent signs
  // are encoded too: pass a bare name, not a path or a name already encoded.
  for (const char c : FileName) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~')
      out += static_cast<char16_t>(b);
    else
      AppendPercentEncoded(out, b);
  }
  return out;
}

UnicodeString LinkTarget(std::u16string_view Link) {
  return LinkTarget(ToxTextLink{0, Link.size(), LinkAddress(Link), IsFilePathLink(Link)});
}

UnicodeString LinkTarget(const ToxTextLink& Link) {
  UnicodeString target = Link.Address;
  // The slashes are turned here because the loop below would percent-encode a backslash:
  // C:\dir\f.txt goes on as C:/dir/f.txt behind the prefix.
  if (Link.IsFilePath) {
    target = u"file:///" + target;
    for (char16_t& c : target)
      if (c == u'\\') c = u'/';
  }
  UnicodeString out;
  for (const char16_t c : target) {
    // Percent signs pass unchanged, so escapes already in an address are not encoded twice; an
    // ampersand passes too and is left to EscapeXMLAttribute.
    if (c > u' ' && c < 0x7F && c != u'"' && c != u'<' && c != u'>' && c != u'\\') {
      out += c;
      continue;
    }
    for (const char b : platform::UTF16ToUTF8(std::u16string_view(&c, 1))) AppendPercentEncoded(out, static_cast<unsigned char>(b));
  }
  return out;
}

UnicodeString TextWithLinks(std::u16string_view Text, const ToxWordCut* Cut) {
  UnicodeString out;
  std::size_t from = 0;  // the first character not written yet
  // Links have to come in text order without overlapping: link.Start - from is unsigned and would
  // wrap to a huge length otherwise.
  for (const ToxTextLink& link : FindTextLinks(Text, Cut)) {
    const std::u16string_view shown = Text.substr(link.Start, link.Length);
    out += EscapeXMLText(Text.substr(from, link.Start - from));
    out += u"<a xlink:href=\"" + EscapeXMLAttribute(LinkTarget(link)) + u"\">" + EscapeXMLText(shown) + u"</a>";
    from = link.Start + link.Length;
  }
  if (from < Text.size()) out += EscapeXMLText(Text.substr(from));
  return out;
}

Integer DrawnPenWidth(const platform::TPen& Pen) { return std::max<Integer>(Pen.Width(), 1); }

UnicodeString StrokeStyle(const platform::TPen& Pen) {
  if (Pen.Style() == platform::psClear) return {};
  UnicodeString style = u"style=\"stroke:" + ColorToSVG(Pen.Color()) + u"; stroke-width:" +
                        AsciiToWide(platform::IntToStr(DrawnPenWidth(Pen)));
  switch (Pen.Style()) {
    // Dash and gap lengths alternate and are in millimetres, so they do not grow with the pen's
    // width.
    case platform::psDash: style += u"; stroke-dasharray: 3mm,1mm"; break;
    case platform::psDot: style += u"; stroke-dasharray: 1mm,1mm"; break;
    case platform::psDashDot: style += u"; stroke-dasharray: 3mm,1mm,1mm,1mm"; break;
    case platform::psDashDotDot: style += u"; stroke-dasharray: 3mm,1mm,1mm,1mm,1mm,1mm"; break;
    default: break;
  }
  return style + u";\"";
}

UnicodeString HatchPath(platform::TBrushStyle Style) {
  // Every stroke ends at the middle of a cell edge, at 2.5, so it meets its continuation in the
  // neighbouring cell and the tiles show unbroken lines.
  switch (Style) {
    case platform::bsHorizontal: return u"M 0 2.5 L 5 2.5";
    case platform::bsVertical: return u"M 2.5 0 L 2.5 5";
    case platform::bsFDiagonal: return u"M 2.5 0 L 0 2.5 M 5 2.5 L 2.5 5";
    case platform::bsBDiagonal: return u"M 2.5 0 L 5 2.5 M 0 2.5 L 2.5 5";
    case platform::bsCross: return u"M 2.5 0 L 2.5 5 M 0 2.5 L 5 2.5";
    case platform::bsDiagCross: return u"M 2.5 0 L 0 2.5 L 2.5 5 L 5 2.5 z";
    default: return {};
  }
}

double PointAngle(double CX, double CY, double PX, double PY) {
  if (PX == CX) return PY > CY ? 3 * kPi / 2 : kPi / 2;
  const double f = std::atan(std::fabs((CY - PY) / (PX - CX)));
  // f is the acute angle to the horizontal, and the quadrant places it: a point one left and one
  // below the centre has f = pi/4 and gives pi + pi/4.
  const bool right = PX > CX, below = PY > CY;
  if (right) return below ? 2 * kPi - f : f;
  return below ? kPi + f : kPi - f;
}

UnicodeString ArcPathData(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                          ToxArcKind Kind) {
  const double cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
  const double rx = std::fabs(X1 - X2) / 2, ry = std::fabs(Y1 - Y2) / 2;
  const double a3 = PointAngle(cx, cy, X3, Y3), a4 = PointAngle(cx, cy, X4, Y4);
  // The sine is subtracted because y grows downwards while the angle runs counter-clockwise.
  const auto point = [&](double a) { return FormatSVGNumber(cx + rx * std::cos(a)) + u" " + FormatSVGNumber(cy - ry * std::sin(a)); };
  const UnicodeString radii = u" A " + FormatSVGNumber(rx) + u" " + FormatSVGNumber(ry) + u" 0 ";
  UnicodeString d = u"M " + point(a3);
  if (a3 == a4) {
    // The whole ellipse: one arc cannot start and end at one point, two halves can.
    d += radii + u"0 0 " + point(a3 + kPi) + radii + u"0 0 " + point(a3);
  } else {
    // The large-arc flag is set when the counter-clockwise sweep is at least pi. Where a4 is
    // smaller, the sweep passes 0 and is 2 pi - (a3 - a4): from pi/2 to 0 it is 3 pi/2, so the
    // flag is 1; from 3 pi/2 to 0 it is pi/2, so the flag is 0. The 0 written after it selects the
    // counter-clockwise direction.
    const bool large = (a4 > a3 && a4 - a3 >= kPi) || (a3 > a4 && a3 - a4 <= kPi);
    d += radii + (large ? u"1" : u"0") + u" 0 " + point(a4);
  }
  if (Kind == akPie) d += u" L " + FormatSVGNumber(cx) + u" " + FormatSVGNumber(cy);
  if (Kind != akArc) d += u" z";
  return d;
}

}  // namespace ox
