// Text styles as CSS declarations.
#include "foundation/device_units.h"
#include "foundation/styles/style_css.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/html_text.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// Subscript and superscript text is two thirds of its size, to the nearest integer.
Integer CSSFontSize(const TCustomZTFontInfo& s) {
  const Integer size = s.Size();
  if (s.SubSuperScriptType() == ztsssNormal) return size;
  // The remainder takes the sign of the size, so -2 belongs with 1 and -1 with 2. Size 10 gives 21
  // / 3 = 7, size 11 gives 21 / 3 = 7, and -11 gives -21 / 3 = -7. The numerator is always made
  // divisible by 3, so the division is exact.
  switch (size % 3) {
    case 0: return 2 * size / 3;
    case 1: case -2: return (2 * size + 1) / 3;
    default: return (2 * size - 1) / 3;
  }
}

// An explicit script type takes precedence over VShift, of which just the sign counts. An empty
// result means text on the baseline.
std::string VerticalAlignValue(const TCustomZTFontInfo& s) {
  switch (s.SubSuperScriptType()) {
    case ztsssSubscript: return "sub";
    case ztsssSuperScript: return "super";
    default: break;
  }
  if (s.VShift() > 0) return "super";
  if (s.VShift() < 0) return "sub";
  return "";
}

// Tells whether the underline needs more than the plain CSS word. CSSTextDecoration and
// CSSCustomUnderline test it in opposite senses, so an underline appears in one of them and not in
// both.
bool HasCustomUnderlineLook(const TCustomZTFontInfo& s) {
  return s.UnderlineType() != ztutNormal || s.UnderlineColor() != platform::clNone ||
         s.HoverUnderlineColor() != platform::clNone;
}

bool Underlined(const TCustomZTFontInfo& s, bool hover) {
  return s.Style().Contains(platform::fsUnderline) || (hover && s.HoverEffects().Contains(ztheUnderline));
}

// Names are written in the code page of the sheet, as its style names are.
platform::Cardinal SheetCodePage(const IZTStyleSheet* sheet) {
  // A null sheet, or one that is not a TZTStyle, also ends here as null and gives the system code
  // page.
  const auto* style = dynamic_cast<const TZTStyle*>(sheet);
  return style ? static_cast<platform::Cardinal>(style->DefCodePage()) : platform::CP_ACP;
}

void Declare(platform::TStream& stream, const std::string& declaration, bool multiline) {
  WriteLineIf(stream, declaration, multiline);
}

}  // namespace

std::string TCustomZTFontInfo::CSSTextDecoration(bool Hover) const {
  std::string value;
  auto add = [&](const char* word) {
    if (!value.empty()) value += ' ';
    value += word;
  };
  if (Underlined(*this, Hover) && !HasCustomUnderlineLook(*this)) add("underline");
  if (FStyle.Contains(platform::fsStrikeOut)) add("line-through");
  if (FStyleEx.Contains(ztfsOverline)) add("overline");
  // An explicit "none" lets the result cancel an inherited decoration.
  return value.empty() ? "none" : value;
}

// Describes the underline as a bottom border. It is empty when there is no underline or when the
// plain one suffices. The thick kinds take twice the width that GetUnderlineWidth gives for the
// font size.
std::string TCustomZTFontInfo::CSSCustomUnderline(bool Hover) const {
  if (!Underlined(*this, Hover) || !HasCustomUnderlineLook(*this)) return "";
  const Integer w = GetUnderlineWidth(FSize);
  std::string value;
  switch (FUnderlineType) {
    case ztutNormal: value = "solid " + std::to_string(w) + "px"; break;
    case ztutThick: value = "solid " + std::to_string(2 * w) + "px"; break;
    case ztutDouble: value = "double"; break;
    case ztutDotted: value = "dotted " + std::to_string(w) + "px"; break;
    case ztutThickDotted: value = "dotted " + std::to_string(2 * w) + "px"; break;
    // CSS borders have no dash-dot pattern, so these kinds share the dashed line.
    case ztutDashed:
    case ztutLongDashed:
    case ztutDashDotted:
    case ztutDashDotDotted: value = "dashed " + std::to_string(w) + "px"; break;
    // Takes the kinds not named above, as a dashed line of double width.
    default: value = "dashed " + std::to_string(2 * w) + "px"; break;
  }
  TColor color = FUnderlineColor;
  // The hover colour replaces the normal one if it is set. With neither, the colour is left out
  // and the border follows the text colour.
  if (Hover && FHoverUnderlineColor != platform::clNone) color = FHoverUnderlineColor;
  if (color != platform::clNone) value += " " + ColorToHTMLA(color, false);
  return value;
}

// Writes the differences from BaseStyle. Without a base, the size, family, slant, weight, colour
// and decoration are always written, while several other properties are left out at their default
// values.
void TCustomZTFontInfo::SaveCSSToStream(platform::TStream& Stream, const TCustomZTFontInfo* BaseStyle, bool Multiline,
                                        bool UTF8) const {
  const TCustomZTFontInfo* b = BaseStyle;
  auto declare = [&](const std::string& d) { Declare(Stream, d, Multiline); };

  // Compares the sizes as written, not as stored: a subscript of size 12 over a normal base of
  // size 8 needs no declaration, since both come to 8.
  if (!b || CSSFontSize(*b) != CSSFontSize(*this)) declare(" font-size: " + std::to_string(CSSFontSize(*this)) + "pt;");
  if (FOptions.Contains(ztteoHidden) && (!b || !b->FOptions.Contains(ztteoHidden))) declare(" display: none;");
  if ((!b && FBiDiMode != ztbdUnspecified) || (b && b->FBiDiMode != FBiDiMode))
    declare(std::string(" direction: ") + CSSDirectionValue(FBiDiMode) + ";");
  if (!b || !platform::SameText(b->FFontName, FFontName))
    declare(" font-family: " + CSSText(CSSFontFamily(FFontName, FFamilyClass), UTF8, SheetCodePage(GetZTStyle())) + ";");
  const bool italic = FStyle.Contains(platform::fsItalic), bold = FStyle.Contains(platform::fsBold);
  if (!b || b->FStyle.Contains(platform::fsItalic) != italic)
    declare(std::string(" font-style: ") + (italic ? "italic" : "normal") + ";");
  if (!b || b->FStyle.Contains(platform::fsBold) != bold)
    declare(std::string(" font-weight: ") + (bold ? "bold" : "normal") + ";");
  if (!b || b->FColor != FColor) declare(" color: " + ColorToHTMLA(FColor, false) + ";");
  if ((!b && FCharSpacing != 0) || (b && b->FCharSpacing != FCharSpacing))
    declare(" letter-spacing: " + ZTCSSSize(GetZTStyle(), FCharSpacing) + ";");
  const bool caps = FStyleEx.Contains(ztfsAllCaps);
  // Written in both directions: "none" has to undo the capitals inherited from the base.
  if (caps && (!b || !b->FStyleEx.Contains(ztfsAllCaps))) declare(" text-transform: uppercase;");
  if (!caps && b && b->FStyleEx.Contains(ztfsAllCaps)) declare(" text-transform: none;");
  // Without a base, an absent background is still declared in the single-line form but not in the
  // multiline one.
  if ((!b && (FBackColor != platform::clNone || !Multiline)) || (b && b->FBackColor != FBackColor))
    declare(" background-color: " + ColorToCSSA(FBackColor) + ";");
  const std::string vAlign = VerticalAlignValue(*this);
  // Back from a shifted base the value is "baseline" (an empty value would be dropped by readers).
  if ((!b && !vAlign.empty()) || (b && VerticalAlignValue(*b) != vAlign))
    declare(" vertical-align: " + (vAlign.empty() ? std::string("baseline") : vAlign) + ";");
  const std::string decoration = CSSTextDecoration(false);
  // Browsers underline links by themselves, so a jump style without decoration has to say "none"
  // even if its base already does.
  if (!b || b->CSSTextDecoration(false) != decoration || (FJump && decoration == "none"))
    declare(" text-decoration: " + decoration + ";");
  const std::string underline = CSSCustomUnderline(false);
  if (!underline.empty() && (!b || b->CSSCustomUnderline(false) != underline))
    declare(" border-bottom: " + underline + ";");
}

}  // namespace zt
