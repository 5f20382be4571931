// Paragraph styles as CSS declarations.
#include <algorithm>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_css.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/html_text.h"

namespace zt {

namespace {

// The members follow the CSS order top, right, bottom, left, so the brace initialisers below must
// keep to it. The defaulted comparison lets padding and margins be compared with the base style as
// a whole.
struct Sides {
  TZTStyleLength top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const Sides&) const = default;
};

Sides SidesOf(const TZTRect& r) { return {r.Top(), r.Right(), r.Bottom(), r.Left()}; }

bool HasCSSBorder(const TCustomZTParaInfo& s) {
  return s.Border()->Style() != ztbNone && s.Border()->Color() != platform::clNone;
}

// Style ztbNone needs no test of its own, since GetTotalWidth already returns 0 for it.
TZTStyleLength CSSBorderWidth(const TCustomZTParaInfo& s) {
  return s.Border()->Color() == platform::clNone ? 0 : s.Border()->GetTotalWidth();
}

const char* AlignmentValue(TZTAlignment a) {
  switch (a) {
    case ztaRight: return "right";
    case ztaCenter: return "center";
    case ztaJustify: return "justify";
    default: return "left";
  }
}

// Indents and spacing include the border and its padding, while a CSS margin lies outside both, so
// they are subtracted. A left indent of 20 with padding 5 and border 3 leaves 12; an indent of 6
// would give -2 and is raised to 0.
Sides Margins(const TCustomZTParaInfo& s, const Sides& padding) {
  const TZTStyleLength bw = CSSBorderWidth(s);
  auto positive = [](TZTStyleLength v) { return std::max<TZTStyleLength>(v, 0); };
  return {positive(s.SpaceBefore() - padding.top - bw), positive(s.RightIndent() - padding.right - bw),
          positive(s.SpaceAfter() - padding.bottom - bw), positive(s.LeftIndent() - padding.left - bw)};
}

}  // namespace

// Without BaseStyle the style is written on its own; with one, mostly the differences are written.
// Padding has to be settled before the margins, which are calculated from it.
void TCustomZTParaInfo::SaveCSSToStream(platform::TStream& Stream, const TParaInfo* BaseStyle, bool Multiline,
                                        bool IgnoreLeftAlignment, bool IgnoreLeftIndents) const {
  const TCustomZTParaInfo* b = BaseStyle;
  const IZTStyleSheet* sheet = GetZTStyle();
  auto declare = [&](const std::string& d) { WriteLineIf(Stream, d, Multiline); };
  auto size = [&](TZTStyleLength v) { return ZTCSSSize(sheet, v); };

  // IgnoreLeftAlignment matters only without a base. With one, left is still written if the base
  // aligns differently, because it has to override that value.
  if ((!b && (!IgnoreLeftAlignment || FAlignment != ztaLeft)) || (b && b->FAlignment != FAlignment))
    declare(std::string(" text-align: ") + AlignmentValue(FAlignment) + ";");
  if ((!b && FBiDiMode != ztbdUnspecified) || (b && b->FBiDiMode != FBiDiMode))
    declare(std::string(" direction: ") + CSSDirectionValue(FBiDiMode) + ";");
  if (!IgnoreLeftIndents && (!b || b->FFirstIndent != FFirstIndent)) declare(" text-indent: " + size(FFirstIndent) + ";");

  const bool spacingDiffers = b && (b->FLineSpacingType != FLineSpacingType || b->FLineSpacing != FLineSpacing);
  switch (FLineSpacingType) {
    case ztlsPercent:
      if ((!b && FLineSpacing != 100) || spacingDiffers) {
        // Turns the percentage into a plain factor: 150 becomes 1.50. For 105 the remainder is 5,
        // and without the inserted zero the result would read 1.5 instead of 1.05.
        const Integer whole = FLineSpacing / 100, hundredths = FLineSpacing % 100;
        std::string fraction = std::to_string(hundredths < 0 ? -hundredths : hundredths);
        if (fraction.size() < 2) fraction.insert(0, "0");
        declare(" line-height: " + std::to_string(whole) + "." + fraction + ";");
      }
      break;
    case ztlsLineHeightAtLeast:
    case ztlsLineHeightExact:
      if (!b || spacingDiffers) declare(" line-height: " + size(FLineSpacing) + ";");
      break;
    default:
      break;
  }

  // A set option is written even if the base has it too. The off value is needed only to cancel an
  // option inherited from the base.
  auto option = [&](TZTParaOption o, const char* on, const char* off) {
    if (FOptions.Contains(o)) declare(on);
    else if (b && b->FOptions.Contains(o)) declare(off);
  };
  option(ztpaoNoWrap, " white-space: nowrap;", " white-space: normal;");
  option(ztpaoKeepLinesTogether, " page-break-inside: avoid;", " page-break-inside: auto;");
  option(ztpaoKeepWithNext, " page-break-after: avoid;", " page-break-after: auto;");

  Sides padding;
  if (HasCSSBorder(*this)) {
    declare(" border-color: " + ColorToHTMLA(FBorder.Color(), false) + ";");
    // Triple and both thick styles are written as double. The width below is the total of lines
    // and gaps, which is what CSS expects for a double border.
    declare(std::string(" border-style: ") + (FBorder.Style() == ztbSingle ? "solid" : "double") + ";");
    declare(" border-width: " + size(CSSBorderWidth(*this)) + ";");
    const TZTBooleanRect& visible = *FBorder.VisibleBorders();
    // These must come after border-style, because a later declaration overrides an earlier one for
    // the same side.
    if (!visible.Top()) declare(" border-top: none;");
    if (!visible.Right()) declare(" border-right: none;");
    if (!visible.Bottom()) declare(" border-bottom: none;");
    if (!visible.Left()) declare(" border-left: none;");
    padding = SidesOf(*FBorder.BorderOffsets());
  } else if (b && HasCSSBorder(*b)) {
    declare(" border: none;");
  }
  const Sides basePadding = b && HasCSSBorder(*b) ? SidesOf(*b->FBorder.BorderOffsets()) : Sides{};

  const TColor back = FBackground.Color();
  if ((!b && back != platform::clNone) || (b && b->FBackground.Color() != back))
    declare(" background: " + ColorToCSSA(back) + ";");
  // A CSS box has one padding for border and background together, so the larger offset wins on
  // each side: 4 and 6 give 6.
  if (back != platform::clNone) {
    const Sides offsets = SidesOf(*FBackground.BorderOffsets());
    padding = {std::max(padding.top, offsets.top), std::max(padding.right, offsets.right),
               std::max(padding.bottom, offsets.bottom), std::max(padding.left, offsets.left)};
  }
  if (!b || basePadding != padding)
    declare(" padding: " + size(padding.top) + " " + size(padding.right) + " " + size(padding.bottom) + " " +
            size(padding.left) + ";");

  const Sides margins = Margins(*this, padding);
  // The calculated margins are compared, not the indents. With equal indents of 20 and no border
  // width, padding of 5 in the base and 8 here gives 15 against 12, so a new margin is written.
  if (!b || Margins(*b, basePadding) != margins) {
    // The margin shorthand would also set the left side, so the other three are written
    // separately.
    if (IgnoreLeftIndents) {
      declare(" margin-top: " + size(margins.top) + ";");
      declare(" margin-right: " + size(margins.right) + ";");
      declare(" margin-bottom: " + size(margins.bottom) + ";");
    } else {
      declare(" margin: " + size(margins.top) + " " + size(margins.right) + " " + size(margins.bottom) + " " +
              size(margins.left) + ";");
    }
  }
}

}  // namespace zt
