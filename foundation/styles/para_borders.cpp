/*
 * Stores, compares, scores, converts and paints the frame around a paragraph and the fill behind
 * it. Both are built on four-sided values, one type for lengths and one for on/off flags, and pass
 * most side-by-side work down to them. Lengths stay in the style sheet's units until drawing turns
 * them into screen or device pixels. A border moves the rectangle out by its offsets itself and
 * then paints its lines from the inside outwards, while a background relies on the caller to move
 * the rectangle out first. Edge arithmetic runs in 64 bits and is cut back to the Integer range at
 * the end.
 */
#include "foundation/styles/para_borders.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "platform/classes/class_builder.h"
#include "platform/graphics/canvas.h"

namespace zt {

using platform::Int64;
using platform::TClassBuilder;
using platform::TClassInfo;

namespace {

// Saturates instead of wrapping: a sum one above INT_MAX comes back as INT_MAX. This helps only if
// the operands were widened to Int64 before the arithmetic.
Integer Clamp(Int64 v) { return static_cast<Integer>(std::clamp<Int64>(v, INT_MIN, INT_MAX)); }

// Without a sheet the lengths are taken as screen pixels.
Integer Px(const IZTStyleSheet* sheet, TZTStyleLength v) { return sheet ? sheet->GetAsPixels(v) : v; }
// Even without a sheet the length is scaled from screen to device. The X and Y variants stay
// separate because a device may have different horizontal and vertical resolutions.
Integer DevX(const TZTStyle* sheet, TZTStyleLength v, const TZTScreenAndDevice& sad) {
  return sheet ? sheet->GetAsDevicePixelsX(v, &sad) : ScreenToDeviceX(v, &sad);
}
Integer DevY(const TZTStyle* sheet, TZTStyleLength v, const TZTScreenAndDevice& sad) {
  return sheet ? sheet->GetAsDevicePixelsY(v, &sad) : ScreenToDeviceY(v, &sad);
}

// Positive amounts grow the rectangle and negative ones shrink it. Each edge is widened before the
// sum, so an edge near the Integer limits sticks at the limit and does not jump to the opposite
// sign.
void Inflate(TRect& r, Integer l, Integer t, Integer rt, Integer b) {
  r.left = Clamp(Int64{r.left} - l);
  r.top = Clamp(Int64{r.top} - t);
  r.right = Clamp(Int64{r.right} + rt);
  r.bottom = Clamp(Int64{r.bottom} + b);
}

}  // namespace

// ---- TZTRect ----

const TClassInfo& TZTRect::StaticClassInfo() {
  // Built once, on the first call, and shared by all instances. The defaults repeat the field
  // initialisers in the header, so change both together.
  static const TClassInfo info = TClassBuilder<TZTRect>("TZTRect", &TPersistent::StaticClassInfo())
                                     .Int("Left", &TZTRect::Left, &TZTRect::SetLeft).Default(0)
                                     .Int("Right", &TZTRect::Right, &TZTRect::SetRight).Default(0)
                                     .Int("Top", &TZTRect::Top, &TZTRect::SetTop).Default(0)
                                     .Int("Bottom", &TZTRect::Bottom, &TZTRect::SetBottom).Default(0)
                                     .Build();
  return info;
}

void TZTRect::Assign(const TPersistent& source) {
  // A source of another type goes to the base class. FOwner is left out of the copy, so the target
  // keeps its place in its own owner.
  const auto* r = dynamic_cast<const TZTRect*>(&source);
  if (!r) {
    TPersistent::Assign(source);
    return;
  }
  FLeft = r->FLeft;
  FTop = r->FTop;
  FRight = r->FRight;
  FBottom = r->FBottom;
}

// The flags have the opposite sense to those of IsEqualEx: true here means the side takes part,
// true there means it is skipped.
void TZTRect::AssignValidProperties(const TZTRect& Source, bool ValL, bool ValT, bool ValR, bool ValB) {
  if (ValL) FLeft = Source.FLeft;
  if (ValT) FTop = Source.FTop;
  if (ValR) FRight = Source.FRight;
  if (ValB) FBottom = Source.FBottom;
}

void TZTRect::SetAll(TZTStyleLength Value) { FLeft = FTop = FRight = FBottom = Value; }

// Copies the raw lengths without any unit conversion. Rect then holds four widths in style units,
// not the corners of an area.
void TZTRect::AssignToRect(TRect& Rect) const { Rect = TRect{FLeft, FTop, FRight, FBottom}; }

// Compares raw numbers, so Rect has to hold per-side lengths in the same units as this object, for
// instance as filled by AssignToRect.
void TZTRect::AssignToRectIfGreater(TRect& Rect) const {
  Rect.left = std::max(Rect.left, FLeft);
  Rect.top = std::max(Rect.top, FTop);
  Rect.right = std::max(Rect.right, FRight);
  Rect.bottom = std::max(Rect.bottom, FBottom);
}

void TZTRect::InflateRect(TRect& Rect, const IZTStyleSheet* ZTStyle) const {
  Inflate(Rect, Px(ZTStyle, FLeft), Px(ZTStyle, FTop), Px(ZTStyle, FRight), Px(ZTStyle, FBottom));
}

void TZTRect::InflateRectSaD(TRect& Rect, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad) const {
  Inflate(Rect, DevX(ZTStyle, FLeft, sad), DevY(ZTStyle, FTop, sad), DevX(ZTStyle, FRight, sad),
          DevY(ZTStyle, FBottom, sad));
}

bool TZTRect::IsEqual(const TZTRect& Value) const {
  return FLeft == Value.FLeft && FTop == Value.FTop && FRight == Value.FRight && FBottom == Value.FBottom;
}

bool TZTRect::IsEqualEx(const TZTRect& Value, bool IgnL, bool IgnT, bool IgnR, bool IgnB) const {
  return (IgnL || FLeft == Value.FLeft) && (IgnT || FTop == Value.FTop) && (IgnR || FRight == Value.FRight) &&
         (IgnB || FBottom == Value.FBottom);
}

// The sum is formed in 64 bits and divided once at the end, dropping the remainder. If the sides
// score 100, 100, 100 and 50, a Divisor of 4 gives 350 / 4 = 87. A Divisor of 0 returns the
// undivided sum.
Integer TZTRect::SimilarityValue(const TZTRect& Value, Integer Weight, Integer Divisor) const {
  const Int64 sum = Int64{GetIntSimilarity(FLeft, Value.FLeft, Weight)} + GetIntSimilarity(FTop, Value.FTop, Weight) +
                    GetIntSimilarity(FRight, Value.FRight, Weight) + GetIntSimilarity(FBottom, Value.FBottom, Weight);
  return Clamp(Divisor != 0 ? sum / Divisor : sum);
}

void TZTRect::ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits) {
  FLeft = ZTGetAsDifferentUnits(ZTStyle, FLeft, NewUnits);
  FTop = ZTGetAsDifferentUnits(ZTStyle, FTop, NewUnits);
  FRight = ZTGetAsDifferentUnits(ZTStyle, FRight, NewUnits);
  FBottom = ZTGetAsDifferentUnits(ZTStyle, FBottom, NewUnits);
}

// ---- TZTBooleanRect ----

const TClassInfo& TZTBooleanRect::StaticClassInfo() {
  // All sides default to visible, in line with the default argument of the constructor.
  static const TClassInfo info =
      TClassBuilder<TZTBooleanRect>("TZTBooleanRect", &TPersistent::StaticClassInfo())
          .Bool("Left", &TZTBooleanRect::Left, &TZTBooleanRect::SetLeft).Default(1)
          .Bool("Right", &TZTBooleanRect::Right, &TZTBooleanRect::SetRight).Default(1)
          .Bool("Top", &TZTBooleanRect::Top, &TZTBooleanRect::SetTop).Default(1)
          .Bool("Bottom", &TZTBooleanRect::Bottom, &TZTBooleanRect::SetBottom).Default(1)
          .Build();
  return info;
}

void TZTBooleanRect::Assign(const TPersistent& source) {
  const auto* r = dynamic_cast<const TZTBooleanRect*>(&source);
  if (!r) {
    TPersistent::Assign(source);
    return;
  }
  // The order is left, top, right, bottom, which differs from the order the fields are declared
  // in. Since all four are bool, the compiler will not notice swapped arguments.
  SetValues(r->FLeft, r->FTop, r->FRight, r->FBottom);
}

void TZTBooleanRect::AssignValidProperties(const TZTBooleanRect& Source, bool ValL, bool ValT, bool ValR,
                                           bool ValB) {
  if (ValL) FLeft = Source.FLeft;
  if (ValT) FTop = Source.FTop;
  if (ValR) FRight = Source.FRight;
  if (ValB) FBottom = Source.FBottom;
}

void TZTBooleanRect::SetValues(bool ALeft, bool ATop, bool ARight, bool ABottom) {
  FLeft = ALeft;
  FTop = ATop;
  FRight = ARight;
  FBottom = ABottom;
}

bool TZTBooleanRect::IsEqual(const TZTBooleanRect& Value) const {
  return IsEqual2(Value.FLeft, Value.FTop, Value.FRight, Value.FBottom);
}

bool TZTBooleanRect::IsEqual2(bool ALeft, bool ATop, bool ARight, bool ABottom) const {
  return FLeft == ALeft && FTop == ATop && FRight == ARight && FBottom == ABottom;
}

bool TZTBooleanRect::IsAllEqual(bool Value) const { return IsEqual2(Value, Value, Value, Value); }

bool TZTBooleanRect::IsEqualEx(const TZTBooleanRect& Value, bool IgnL, bool IgnT, bool IgnR, bool IgnB) const {
  return (IgnL || FLeft == Value.FLeft) && (IgnT || FTop == Value.FTop) && (IgnR || FRight == Value.FRight) &&
         (IgnB || FBottom == Value.FBottom);
}

// ---- TZTBorder ----

const TClassInfo& TZTBorder::StaticClassInfo() {
  // The style names stand in the same order as the TZTBorderStyle enumerators, so a new style has
  // to be added at the same position in both lists. The two object properties hand out pointers to
  // the embedded members, not copies.
  static const TClassInfo info =
      TClassBuilder<TZTBorder>("TZTBorder", &TPersistent::StaticClassInfo())
          .Int("Color", &TZTBorder::Color, &TZTBorder::SetColor, platform::ColorIdents())
          .Default(platform::clWindowText)
          .Enum("Style", &TZTBorder::Style, &TZTBorder::SetStyle,
                {"ztbNone", "ztbSingle", "ztbDouble", "ztbTriple", "ztbThickInside", "ztbThickOutside"})
          .Default(ztbNone)
          .Int("Width", &TZTBorder::Width, &TZTBorder::SetWidth).Default(1)
          .Int("InternalWidth", &TZTBorder::InternalWidth, &TZTBorder::SetInternalWidth).Default(1)
          .Object("VisibleBorders", [](TZTBorder& b) { return b.VisibleBorders(); })
          .Object("BorderOffsets", [](TZTBorder& b) { return b.BorderOffsets(); })
          .Build();
  return info;
}

// The offsets receive this border as their owner while it is still under construction. That works
// because the TZTRect constructor only stores the pointer.
TZTBorder::TZTBorder(TPersistent* owner) : FBorderOffsets(this), FOwner(owner) {}

void TZTBorder::Assign(const TPersistent& source) {
  const auto* b = dynamic_cast<const TZTBorder*>(&source);
  if (!b) {
    TPersistent::Assign(source);
    return;
  }
  // FOwner is not copied. The nested objects are assigned by value, so pointers obtained earlier
  // from VisibleBorders() or BorderOffsets() stay valid and see the new values.
  FWidthX = b->FWidthX;
  FStyle = b->FStyle;
  FColor = b->FColor;
  FInternalWidthX = b->FInternalWidthX;
  FVisibleBorders.Assign(b->FVisibleBorders);
  FBorderOffsets.Assign(b->FBorderOffsets);
}

bool TZTBorder::IsEqual(const TZTBorder& Value) const {
  return FStyle == Value.FStyle && FColor == Value.FColor && FWidthX == Value.FWidthX &&
         FInternalWidthX == Value.FInternalWidthX && FBorderOffsets.IsEqual(Value.FBorderOffsets) &&
         FVisibleBorders.IsEqual(Value.FVisibleBorders);
}

// Offsets and visible flags can be ignored side by side, not just as a group. With an empty
// IgnoreList the result is the same as that of IsEqual.
bool TZTBorder::IsEqual_Para(const TZTBorder& Value, TZTParaInfoProperties IgnoreList) const {
  const auto ign = [&](TZTParaInfoProperty p) { return IgnoreList.Contains(p); };
  return (ign(ztpiBorder_Style) || FStyle == Value.FStyle) && (ign(ztpiBorder_Color) || FColor == Value.FColor) &&
         (ign(ztpiBorder_Width) || FWidthX == Value.FWidthX) &&
         (ign(ztpiBorder_InternalWidth) || FInternalWidthX == Value.FInternalWidthX) &&
         FBorderOffsets.IsEqualEx(Value.FBorderOffsets, ign(ztpiBorder_BO_Left), ign(ztpiBorder_BO_Top),
                                  ign(ztpiBorder_BO_Right), ign(ztpiBorder_BO_Bottom)) &&
         FVisibleBorders.IsEqualEx(Value.FVisibleBorders, ign(ztpiBorder_Vis_Left), ign(ztpiBorder_Vis_Top),
                                   ign(ztpiBorder_Vis_Right), ign(ztpiBorder_Vis_Bottom));
}

// Overlays part of Source on this border: a property not named in ValidProperties keeps its
// present value, down to single sides of the offsets and flags.
void TZTBorder::AssignValidProperties(const TZTBorder& Source, TZTParaInfoProperties1 ValidProperties) {
  const auto has = [&](TZTParaInfoProperty p) { return ValidProperties.Contains(p); };
  if (has(ztpiBorder_Style)) FStyle = Source.FStyle;
  if (has(ztpiBorder_Color)) FColor = Source.FColor;
  if (has(ztpiBorder_Width)) FWidthX = Source.FWidthX;
  if (has(ztpiBorder_InternalWidth)) FInternalWidthX = Source.FInternalWidthX;
  FBorderOffsets.AssignValidProperties(Source.FBorderOffsets, has(ztpiBorder_BO_Left), has(ztpiBorder_BO_Top),
                                       has(ztpiBorder_BO_Right), has(ztpiBorder_BO_Bottom));
  FVisibleBorders.AssignValidProperties(Source.FVisibleBorders, has(ztpiBorder_Vis_Left), has(ztpiBorder_Vis_Top),
                                        has(ztpiBorder_Vis_Right), has(ztpiBorder_Vis_Bottom));
}

// Works in style units and must agree with the lines DoDraw paints. With a width of 2 and an
// internal width of 3, double gives 2 + 3 + 2 = 7 and triple gives 3 * 2 + 2 * 3 = 12. The thick
// styles give 9, because one of their two lines has double width. Hidden sides play no part here.
TZTStyleLength TZTBorder::GetTotalWidth() const {
  const Int64 w = FWidthX, iw = FInternalWidthX;
  switch (FStyle) {
    case ztbNone: return 0;
    case ztbSingle: return FWidthX;
    case ztbDouble: return Clamp(2 * w + iw);
    case ztbTriple: return Clamp(3 * w + 2 * iw);
    case ztbThickInside:
    case ztbThickOutside: return Clamp(3 * w + iw);
  }
  return 0;
}

// Higher means more alike, and the result can be negative. Line properties count once for each
// side that both borders draw, then every side adds or subtracts its own share. Two borders
// without any drawn side score 4 * 20000 = 80000; if one of them draws just its top, the score is
// 3 * 20000 - 20000 = 40000.
Integer TZTBorder::SimilarityValue(const TZTBorder& Value, Integer Wht) const {
  // Wht is used as a divisor below, so zero and negative values are replaced by 1. The divisions
  // are integral: a Wht above 100 turns the offset weight into 0, and one above 1000 does the same
  // to the width weights.
  if (Wht <= 0) Wht = 1;
  // A side counts as drawn only if the style is not ztbNone and its flag is set. A border with
  // ztbNone and all flags on therefore scores like one with all flags off.
  const auto drawn = [](const TZTBorder& b) {
    const bool on = b.FStyle != ztbNone;
    const TZTBooleanRect& v = b.FVisibleBorders;
    return std::array<bool, 4>{on && v.Left(), on && v.Top(), on && v.Right(), on && v.Bottom()};
  };
  const std::array<bool, 4> mine = drawn(*this), theirs = drawn(Value);
  Int64 n = 0;
  for (int i = 0; i < 4; ++i) n += (mine[i] && theirs[i]) ? 1 : 0;
  Int64 r = 0;
  if (n > 0) {
    Int64 one = Int64{GetColorSimilarity(FColor, Value.FColor, 3333, 3000)} +
                GetIntSimilarity(FWidthX, Value.FWidthX, 1000 / Wht) +
                GetIntSimilarity(FInternalWidthX, Value.FInternalWidthX, 1000 / Wht);
    if (FStyle == Value.FStyle) one += 1000;
    r = one * n;
  }
  const TZTRect& o = FBorderOffsets;
  const TZTRect& vo = Value.FBorderOffsets;
  const std::array<std::pair<TZTStyleLength, TZTStyleLength>, 4> offsets{
      {{o.Left(), vo.Left()}, {o.Top(), vo.Top()}, {o.Right(), vo.Right()}, {o.Bottom(), vo.Bottom()}}};
  // Offsets matter only where both borders draw the side. Elsewhere the fixed bonus or penalty
  // stands alone. The index order left, top, right, bottom must match the arrays returned by
  // drawn.
  for (int i = 0; i < 4; ++i) {
    if (!mine[i] && !theirs[i]) r += 20000;
    else if (mine[i] != theirs[i]) r -= 20000;
    else r += GetIntSimilarity(offsets[i].first, offsets[i].second, 100 / Wht);
  }
  return Clamp(r);
}

// All lengths have to change together, since none of them records its own unit. Converting only
// some would leave the border with mixed units.
void TZTBorder::ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits) {
  FBorderOffsets.ConvertToDifferentUnits(ZTStyle, NewUnits);
  FWidthX = ZTGetAsDifferentUnits(ZTStyle, FWidthX, NewUnits);
  FInternalWidthX = ZTGetAsDifferentUnits(ZTStyle, FInternalWidthX, NewUnits);
}

void TZTBorder::Draw(const TRect& Rect, TCanvas* Canvas, const TZTStyle* ZTStyle,
                     TZTGraphicInterface* GraphicInterface) const {
  // This return is required, not just a shortcut: DoDraw paints two lines for any style other than
  // single and triple, so ztbNone would come out as a double border.
  if (FStyle == ztbNone) return;
  TRect r = Rect;
  FBorderOffsets.InflateRect(r, ZTStyle);
  const Integer w = Px(ZTStyle, FWidthX), iw = Px(ZTStyle, FInternalWidthX);
  DoDraw(r, Canvas, w, w, iw, iw, ztcmColor, GraphicInterface);
}

void TZTBorder::DrawSaD(const TRect& Rect, TCanvas* Canvas, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad,
                        TZTColorMode ColorMode, TZTGraphicInterface* GraphicInterface) const {
  if (FStyle == ztbNone) return;
  TRect r = Rect;
  FBorderOffsets.InflateRectSaD(r, ZTStyle, sad);
  // The one stored width is converted twice: the X result is the thickness of the vertical lines,
  // the Y result that of the horizontal ones.
  DoDraw(r, Canvas, DevX(ZTStyle, FWidthX, sad), DevY(ZTStyle, FWidthX, sad), DevX(ZTStyle, FInternalWidthX, sad),
         DevY(ZTStyle, FInternalWidthX, sad), ColorMode, GraphicInterface);
}

void TZTBorder::DoDraw(const TRect& Rect, TCanvas* Canvas, Integer Wx, Integer Wy, Integer IWx, Integer IWy,
                       TZTColorMode ColorMode, TZTGraphicInterface* GraphicInterface) const {
  // 64-bit edges: huge widths from a stored style must not overflow.
  Int64 left = Int64{Rect.left} - 1, top = Int64{Rect.top} - 1;
  // Rect is taken as inclusive, so the right line starts one pixel past Rect.right. With Rect.left
  // 10, Rect.right 20 and a width of 2, the left line is filled from 8 to 10 and the right one
  // from 21 to 23. That meets the background, which fills from 10 to 21.
  Int64 right = Int64{Rect.right} + 1, bottom = Int64{Rect.bottom} + 1;
  TColor c;
  switch (ColorMode) {
    case ztcmColor: c = FColor; break;
    case ztcmPrinterColor: c = SystemColorToPrinterColor(FColor); break;
    case ztcmGrayScale: c = ColorToGray(SystemColorToPrinterColor(FColor)); break;
    // The modes not listed above, among them the two black-and-white ones, paint in black whatever
    // FColor holds.
    default: c = platform::clBlack; break;
  }
  Canvas->Brush().SetStyle(platform::bsSolid);
  Canvas->Brush().SetColor(c);
  Canvas->Pen().SetStyle(platform::psClear);
  const auto fill = [&](Int64 l, Int64 t, Int64 r, Int64 b) {
    GraphicInterface->FillRect(Canvas, TRect{Clamp(l), Clamp(t), Clamp(r), Clamp(b)});
  };
  Integer count = 1;
  if (FStyle == ztbTriple) count = 3;
  else if (FStyle != ztbSingle) count = 2;
  // The loop counts down while the edges move outwards, so f == count is the innermost line and f
  // == 1 the outermost. Hence ztbThickOutside doubles the line at f == 1 and ztbThickInside the
  // one at f == 2.
  for (Integer f = count; f >= 1; --f) {
    const bool thick = (f == 1 && FStyle == ztbThickOutside) || (f == 2 && FStyle == ztbThickInside);
    const Int64 h = thick ? 2 * Int64{Wy} : Wy;
    const Int64 g = thick ? 2 * Int64{Wx} : Wx;
    // Each line runs through the corners to the outer edge of its neighbours. Corners shared by
    // two visible sides are filled twice in the same colour, and a side whose neighbour is hidden
    // still has its full length.
    if (FVisibleBorders.Top()) fill(left - g + 1, top - h + 1, right + g, top + 1);
    if (FVisibleBorders.Bottom()) fill(left - g + 1, bottom, right + g, bottom + h);
    if (FVisibleBorders.Right()) fill(right, top - h + 1, right + g, bottom + h);
    if (FVisibleBorders.Left()) fill(left - g + 1, top - h + 1, left + 1, bottom + h);
    // Steps over the line just painted plus the gap. With right at 21, a line of 2 and a gap of 3,
    // the next line starts at 26. Hidden sides move as well, which keeps the remaining lines the
    // right length.
    left -= IWx + g;
    right += IWx + g;
    top -= IWy + h;
    bottom += IWy + h;
  }
  Canvas->Pen().SetWidth(1);
}

// ---- TZTBackgroundRect ----

const TClassInfo& TZTBackgroundRect::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TZTBackgroundRect>("TZTBackgroundRect", &TPersistent::StaticClassInfo())
          .Object("BorderOffsets", [](TZTBackgroundRect& b) { return b.BorderOffsets(); })
          .Int("Color", &TZTBackgroundRect::Color, &TZTBackgroundRect::SetColor, platform::ColorIdents())
          .Default(platform::clNone)
          .Build();
  return info;
}

TZTBackgroundRect::TZTBackgroundRect(TPersistent* owner) : FBorderOffsets(this), FOwner(owner) {}

void TZTBackgroundRect::Assign(const TPersistent& source) {
  const auto* b = dynamic_cast<const TZTBackgroundRect*>(&source);
  if (!b) {
    TPersistent::Assign(source);
    return;
  }
  FColor = b->FColor;
  FBorderOffsets.Assign(b->FBorderOffsets);
}

// Call this, or the device variant, before Draw. Unlike TZTBorder::Draw, the background's Draw
// does not apply the offsets itself.
void TZTBackgroundRect::PrepareDraw(TRect& Rect, const IZTStyleSheet* ZTStyle) const {
  FBorderOffsets.InflateRect(Rect, ZTStyle);
}

void TZTBackgroundRect::PrepareDrawSaD(TRect& Rect, const TZTStyle* ZTStyle, const TZTScreenAndDevice& sad) const {
  FBorderOffsets.InflateRectSaD(Rect, ZTStyle, sad);
}

void TZTBackgroundRect::Draw(const TRect& Rect, TCanvas* Canvas, bool /*Printing*/, TZTColorMode ColorMode,
                             TZTGraphicInterface* GraphicInterface) const {
  if (FColor == platform::clNone || ColorMode == ztcmBlackAndWhite || ColorMode == ztcmBlackOnWhite) return;
  TColor c = FColor;
  if (ColorMode == ztcmPrinterColor) c = SystemColorToPrinterColor(FColor);
  else if (ColorMode == ztcmGrayScale) c = ColorToGray(SystemColorToPrinterColor(FColor));
  Canvas->Brush().SetStyle(platform::bsSolid);
  Canvas->Brush().SetColor(c);
  Canvas->Pen().SetStyle(platform::psClear);
  // The extra pixel makes the right and bottom edges part of the fill, so that it reaches the
  // border lines. It is added in 64 bits, so an edge at INT_MAX stays there.
  GraphicInterface->FillRect(Canvas, TRect{Rect.left, Rect.top, Clamp(Int64{Rect.right} + 1),
                                           Clamp(Int64{Rect.bottom} + 1)});
  // These are fixed values, not the styles found on entry. A caller that relies on other pen or
  // brush styles has to set them again.
  Canvas->Pen().SetStyle(platform::psSolid);
  Canvas->Brush().SetStyle(platform::bsClear);
}

bool TZTBackgroundRect::IsEqual(const TZTBackgroundRect& Value) const {
  return FColor == Value.FColor && FBorderOffsets.IsEqual(Value.FBorderOffsets);
}

bool TZTBackgroundRect::IsEqual_Para(const TZTBackgroundRect& Value, TZTParaInfoProperties IgnoreList) const {
  const auto ign = [&](TZTParaInfoProperty p) { return IgnoreList.Contains(p); };
  return (ign(ztpiBackground_Color) || FColor == Value.FColor) &&
         FBorderOffsets.IsEqualEx(Value.FBorderOffsets, ign(ztpiBackground_BO_Left), ign(ztpiBackground_BO_Top),
                                  ign(ztpiBackground_BO_Right), ign(ztpiBackground_BO_Bottom));
}

void TZTBackgroundRect::AssignValidProperties(const TZTBackgroundRect& Source,
                                              TZTParaInfoProperties1 ValidProperties) {
  const auto has = [&](TZTParaInfoProperty p) { return ValidProperties.Contains(p); };
  if (has(ztpiBackground_Color)) FColor = Source.FColor;
  FBorderOffsets.AssignValidProperties(Source.FBorderOffsets, has(ztpiBackground_BO_Left),
                                       has(ztpiBackground_BO_Top), has(ztpiBackground_BO_Right),
                                       has(ztpiBackground_BO_Bottom));
}

// Here Wht divides the finished sum of the offsets, whereas TZTBorder divides the weight first.
// For a Wht of 3 the border passes a weight of 33, while this passes 100 and divides the total by
// 3. The colour part does not depend on Wht.
Integer TZTBackgroundRect::SimilarityValue(const TZTBackgroundRect& Value, Integer Wht) const {
  if (Wht <= 0) Wht = 1;
  return Clamp(Int64{GetColorSimilarity(FColor, Value.FColor, 10000, 50000)} +
               FBorderOffsets.SimilarityValue(Value.FBorderOffsets, 100, Wht));
}

void TZTBackgroundRect::ConvertToDifferentUnits(const IZTStyleSheet* ZTStyle, TZTStyleUnits NewUnits) {
  FBorderOffsets.ConvertToDifferentUnits(ZTStyle, NewUnits);
}

}  // namespace zt
