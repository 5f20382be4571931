/*
 * Turns a drag of one of the handles into a new size for the object. MouseDown finds the handle
 * and notes the grab offset, DragTo rebuilds FDragRect at each move, XorDrawing shows it, and
 * MouseUp copies its size to FWidth and FHeight, which also place the handles. The object's
 * position and original size are read from FDrawItem each time, so UpdateItem has to be called
 * when that drawing item is replaced.
 */
#include "layout/item_resizer.h"

#include <cstdlib>

#include "foundation/graphics/graphic_interface.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

constexpr Integer kHandleShift = 3;       // handle centres lie this far inside (or outside) the box
constexpr Integer kHandleHitRadius = 3;
constexpr Integer kOutsideBelow = 12;     // smaller objects always get outside handles

bool IsCorner(TZTResizeHandleIndex index) { return index <= ztrhLeftBottom; }

// The pen and brush of handle drawing and feedback, put back when done.
class TPenState {
 public:
  explicit TPenState(platform::TCanvas* canvas) : canvas_(canvas) {
    pen_.Assign(canvas->Pen());
    brush_.Assign(canvas->Brush());
  }
  ~TPenState() {
    canvas_->Pen().Assign(pen_);
    canvas_->Brush().Assign(brush_);
  }
  TPenState(const TPenState&) = delete;
  TPenState& operator=(const TPenState&) = delete;

 private:
  platform::TCanvas* canvas_;
  platform::TPen pen_;
  platform::TBrush brush_;
};

}  // namespace

TZTItemResizer::TZTItemResizer(TZTDrawLineInfo* drawItem, TCustomZTItemInfo* item, Integer drawItemNo,
                               Integer borderWidth, Integer borderHeight, bool rotated) {
  UpdateItem(drawItem, item, drawItemNo, borderWidth, borderHeight, rotated);
}

// Reads the size afresh from drawItem, which must not be null, so the result of an earlier drag is
// dropped; drag state and handle position stay.
void TZTItemResizer::UpdateItem(TZTDrawLineInfo* drawItem, TCustomZTItemInfo* item, Integer drawItemNo,
                                Integer borderWidth, Integer borderHeight, bool rotated) {
  FDrawItem = drawItem;
  FDrawItemNo = drawItemNo;
  FWidth = drawItem->GetObjectWidth();
  FHeight = drawItem->GetObjectHeight();
  FItemNo = drawItem->ItemNo;
  FItem = item;
  FBorderWidth = borderWidth;
  FBorderHeight = borderHeight;
  FRotated = rotated;
}

void TZTItemResizer::GetResizeHandleCoords(TZTResizeHandleIndex index, bool shifted, Integer& x, Integer& y) const {
  const Integer w = FWidth, h = FHeight;
  Integer dx = 0, dy = 0;  // the direction of the inward shift
  switch (index) {
    case ztrhLeftTop: x = 0, y = 0, dx = 1, dy = 1; break;
    case ztrhRightTop: x = w, y = 0, dx = -1, dy = 1; break;
    case ztrhRightBottom: x = w, y = h, dx = -1, dy = -1; break;
    case ztrhLeftBottom: x = 0, y = h, dx = 1, dy = -1; break;
    case ztrhTop: x = w / 2, y = 0, dy = 1; break;
    case ztrhRight: x = w, y = h / 2, dx = -1; break;
    case ztrhBottom: x = w / 2, y = h, dy = -1; break;
    case ztrhLeft: x = 0, y = h / 2, dx = 1; break;
  }
  if (!shifted) return;
  // For a 100 by 50 object the right bottom handle moves from (100, 50) to (97, 47) inside or
  // (103, 53) outside. An object 10 wide gets its right handle at x = 13 whatever FPosition says.
  const bool outside = FPosition == zthpOutside || w < kOutsideBelow || h < kOutsideBelow;
  const Integer d = outside ? -kHandleShift : kHandleShift;
  x += dx * d;
  y += dy * d;
}

void TZTItemResizer::Draw(platform::TCanvas* canvas, Integer hOffs, Integer vOffs, TZTGraphicInterface* gi) {
  TPenState keep(canvas);
  canvas->Pen().SetWidth(1);
  canvas->Pen().SetColor(platform::clBlack);
  canvas->Pen().SetStyle(platform::psSolid);
  canvas->Brush().SetStyle(platform::bsClear);
  const Integer left = FDrawItem->GetObjectLeft() - hOffs, top = FDrawItem->GetObjectTop() - vOffs;
  for (int i = ztrhLeftTop; i <= ztrhLeft; ++i) {
    Integer x = 0, y = 0;
    GetResizeHandleCoords(static_cast<TZTResizeHandleIndex>(i), true, x, y);
    x += left;
    y += top;
    canvas->Pen().SetMode(platform::pmCopy);
    gi->Rectangle(canvas, x - 3, y - 3, x + 3, y + 3);
    // Black alone would be lost on a dark picture, so the two inner squares invert the pixels
    // under them.
    canvas->Pen().SetMode(platform::pmNot);
    gi->Rectangle(canvas, x - 2, y - 2, x + 2, y + 2);
    gi->Rectangle(canvas, x - 1, y - 1, x + 1, y + 1);
  }
  canvas->Pen().SetMode(platform::pmCopy);
}

bool TZTItemResizer::GetResizeHandleAt(Integer x, Integer y, TZTResizeHandleIndex& index) const {
  const Integer left = FDrawItem->GetObjectLeft(), top = FDrawItem->GetObjectTop();
  // Corners are tried before sides, so where the squares overlap on a small object the corner
  // wins.
  for (int i = ztrhLeftTop; i <= ztrhLeft; ++i) {
    Integer hx = 0, hy = 0;
    GetResizeHandleCoords(static_cast<TZTResizeHandleIndex>(i), true, hx, hy);
    if (std::abs(x - (left + hx)) <= kHandleHitRadius && std::abs(y - (top + hy)) <= kHandleHitRadius) {
      index = static_cast<TZTResizeHandleIndex>(i);
      return true;
    }
  }
  return false;
}

platform::TCursor TZTItemResizer::GetResizeHandleCursor(TZTResizeHandleIndex index) const {
  switch (index) {
    case ztrhLeftTop:
    case ztrhRightBottom: return FRotated ? platform::crSizeNESW : platform::crSizeNWSE;
    case ztrhRightTop:
    case ztrhLeftBottom: return FRotated ? platform::crSizeNWSE : platform::crSizeNESW;
    case ztrhTop:
    case ztrhBottom: return FRotated ? platform::crSizeWE : platform::crSizeNS;
    case ztrhRight:
    case ztrhLeft: return FRotated ? platform::crSizeNS : platform::crSizeWE;
  }
  return platform::crDefault;
}

bool TZTItemResizer::MouseDown(Integer x, Integer y) {
  TZTResizeHandleIndex index = ztrhLeftTop;
  if (!GetResizeHandleAt(x, y, index)) return false;
  Integer hx = 0, hy = 0;
  GetResizeHandleCoords(index, false, hx, hy);
  FDragging = true;
  FDraggedResizeHandle = index;
  // The offset is taken from the unshifted handle point, so the edge does not jump at the first
  // move. With a 100 wide object at 200, pressing the right handle's centre at 297 gives FDx = -3,
  // and DragTo at 297 yields 100 again.
  FDx = x - FDrawItem->GetObjectLeft() - hx;
  FDy = y - FDrawItem->GetObjectTop() - hy;
  FDragRect = TRect{0, 0, FDrawItem->GetObjectWidth(), FDrawItem->GetObjectHeight()};
  FDragCancelled = false;
  return true;
}

// Starts from the object's full size at each call, so the outcome depends on the present mouse
// point and keys, not on earlier moves.
void TZTItemResizer::DragTo(platform::TShiftState shift, Integer x, Integer y) {
  const Integer objectWidth = FDrawItem->GetObjectWidth(), objectHeight = FDrawItem->GetObjectHeight();
  TRect& r = FDragRect;
  r = TRect{0, 0, objectWidth, objectHeight};
  x = x - FDx - FDrawItem->GetObjectLeft();
  y = y - FDy - FDrawItem->GetObjectTop();
  bool left = false, top = false, right = false, bottom = false;  // the edges the handle moves
  switch (FDraggedResizeHandle) {
    case ztrhLeftTop: left = top = true; break;
    case ztrhRightTop: right = top = true; break;
    case ztrhRightBottom: right = bottom = true; break;
    case ztrhLeftBottom: left = bottom = true; break;
    case ztrhTop: top = true; break;
    case ztrhRight: right = true; break;
    case ztrhBottom: bottom = true; break;
    case ztrhLeft: left = true; break;
  }
  if (left) r.left = x;
  if (right) r.right = x;
  if (top) r.top = y;
  if (bottom) r.bottom = y;
  // Only the edge being dragged gives way: a right edge pulled to -5 is put at 2 while the left
  // stays at 0.
  if (r.left >= r.right - 1) {
    if (left) r.left = r.right - 2;
    if (right) r.right = r.left + 2;
  }
  if (r.top >= r.bottom - 1) {
    if (top) r.top = r.bottom - 2;
    if (bottom) r.bottom = r.top + 2;
  }
  const bool ctrl = shift.Contains(platform::ssCtrl);
  // The opposite edge moves by the same amount: for a width of 100, a right edge at 110 puts the
  // left at -10.
  if (ctrl) {
    if (left) r.right = objectWidth - r.left;
    if (top) r.bottom = objectHeight - r.top;
    if (right) r.left = objectWidth - r.right;
    if (bottom) r.top = objectHeight - r.bottom;
  }
  if (!shift.Contains(platform::ssShift) && !(ZTProportionalCornerResize && IsCorner(FDraggedResizeHandle))) return;
  const Integer w0 = objectWidth - 2 * FBorderWidth, h0 = objectHeight - 2 * FBorderHeight;
  // With nothing left between the borders there is no proportion to keep, nor a usable divisor.
  if (w0 < 1 || h0 < 1) return;
  const Integer w = std::max<Integer>(r.right - r.left - 2 * FBorderWidth, 1);
  const Integer h = std::max<Integer>(r.bottom - r.top - 2 * FBorderHeight, 1);
  const double kx = static_cast<double>(w) / w0, ky = static_cast<double>(h) / h0;
  // The larger scale wins, so the other dimension only grows. With 110 by 60 and borders of 5, w0
  // is 100 and h0 is 50; the right bottom corner dragged to 160 by 60 gives kx = 1.5 and ky = 1,
  // so diff = 75 - 50 = 25 and the height becomes 85.
  if (kx > ky) {
    const Integer diff = static_cast<Integer>(platform::Round(kx * h0)) - h;
    // Half on each side keeps the centre; integer division drops an odd pixel, so 25 adds 12
    // twice.
    if (ctrl) {
      r.top -= diff / 2;
      r.bottom += diff / 2;
    } else if (top) {
      r.top -= diff;
    } else {
      r.bottom += diff;
    }
  } else {
    const Integer diff = static_cast<Integer>(platform::Round(ky * w0)) - w;
    if (ctrl) {
      r.left -= diff / 2;
      r.right += diff / 2;
    } else if (left) {
      r.left -= diff;
    } else {
      r.right += diff;
    }
  }
}

// The erasing call needs the same offsets and the same FDragRect, so it has to come before the
// next DragTo.
void TZTItemResizer::XorDrawing(platform::TCanvas* canvas, Integer hOffs, Integer vOffs, TZTGraphicInterface* gi) {
  TPenState keep(canvas);
  canvas->Pen().SetMode(platform::pmNot);
  canvas->Pen().SetWidth(1);
  canvas->Pen().SetStyle(platform::psDot);
  canvas->Brush().SetStyle(platform::bsClear);
  const Integer left = FDrawItem->GetObjectLeft() - hOffs, top = FDrawItem->GetObjectTop() - vOffs;
  gi->Rectangle(canvas, left + FDragRect.left, top + FDragRect.top, left + FDragRect.right, top + FDragRect.bottom);
  canvas->Pen().SetMode(platform::pmCopy);
}

// Ignores the mouse point: the size is that of the last DragTo, or the object's own if the mouse
// did not move, since MouseDown filled FDragRect with it.
void TZTItemResizer::MouseUp(Integer, Integer) {
  if (!FDragCancelled) {
    FWidth = FDragRect.right - FDragRect.left;
    FHeight = FDragRect.bottom - FDragRect.top;
  }
  FDragging = false;
  FDragCancelled = false;
}

void TZTItemResizer::CancelDrag() {
  FDragging = false;
  // Kept for MouseUp, so that releasing the button after a cancel leaves the size alone.
  FDragCancelled = true;
}

}  // namespace zt
