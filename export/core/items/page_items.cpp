/*
 * Keeps page items consistent as they are filled: corners are put in order, negative counts become
 * zero and pens and brushes are copied into objects the item owns. A polygon set is sized in two
 * steps: NoPoly before SetNoPoints, then NoPoints[0] before SetPoints. The closing functions limit
 * a glyph stretch to the width the page gave the text.
 */
#include "export/core/items/page_items.h"

#include <algorithm>
#include <cmath>

namespace ox {

void ToxTextItem::SetIsClipRect(bool value) {
  isClipRect_ = value;
  if (!value) ClipRect = ToxRect{};
}

// DisplayRect reads the four members before it, so it must stay declared after them. Left 30 and
// Right 10 give X 10, Width 20 and a right edge of 30.
ToxImageItem::ToxImageItem(const ToxRect& ImageRect)
    : X(std::min(ImageRect.Left, ImageRect.Right)),
      Y(std::min(ImageRect.Top, ImageRect.Bottom)),
      Width(std::fabs(ImageRect.Right - ImageRect.Left)),
      Height(std::fabs(ImageRect.Bottom - ImageRect.Top)),
      DisplayRect{X, Y, X + Width, Y + Height} {}

ToxShapeItem::ToxShapeItem(bool isFill, ToxShapeType shapeType)
    : ShapeType(shapeType), Brush(isFill ? std::make_unique<platform::TBrush>() : nullptr) {}

void ToxShapeItem::SetPoints(const ToxPoints& points) { points_ = points; }

void ToxClipItem::SetRects(Integer count) { ClipRects.resize(static_cast<std::size_t>(std::max<Integer>(0, count))); }

platform::TRect ToxClipItem::GetRects(Integer index) const {
  return index >= 0 && index < NoRects() ? ClipRects[static_cast<std::size_t>(index)] : platform::TRect{};
}

void ToxPathItem::SetPen(const platform::TPen& pen) {
  if (!Pen) Pen = std::make_unique<platform::TPen>();
  Pen->Assign(pen);
}

void ToxPathItem::SetBrush(const platform::TBrush& brush) {
  if (!Brush) Brush = std::make_unique<platform::TBrush>();
  Brush->Assign(brush);
}

// The extra entry is the total at index 0, so three polygons need four entries.
void ToxPolyPolygonItem::SetNoPoints() { NoPoints.resize(static_cast<std::size_t>(std::max<Integer>(0, NoPoly) + 1)); }

void ToxPolyPolygonItem::SetPoints() {
  Points.resize(NoPoints.empty() ? 0 : static_cast<std::size_t>(std::max<Integer>(0, NoPoints[0])));
}

void ToxPolyDrawItem::SetPoints() {
  const auto count = static_cast<std::size_t>(std::max<Integer>(0, NoPoints));
  Operations.resize(count);
  Points.resize(count);
}

double PageTextWidth(const ToxTextItem& Item, std::size_t Length, double Measured) {
  const ToxAdvances& advances = Item.CharSpaceArray;
  // Too few advances would sum to less than the text's width, so the measured width stands.
  if (!Item.IsFromMetafile || Length == 0 || advances.size() < Length) return Measured;
  double width = 0;
  for (std::size_t i = 0; i < Length; ++i) width += advances[i];
  return width;
}

double ReaderStretch(const ToxTextItem& Item, std::size_t Length, double Measured) {
  const double stretch = Item.HorizontalScale;
  if (stretch == 1 || Measured <= 0) return stretch;
  // Stretch 1.2, Measured 100 and advances totalling 115 give 1.15; without advances 120 / 100
  // gives back 1.2.
  return std::min(stretch, PageTextWidth(Item, Length, Measured * stretch) / Measured);
}

}  // namespace ox
