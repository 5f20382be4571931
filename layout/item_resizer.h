// The resize handles of a selected picture or embedded control: eight square handles around the
// object's box, the dotted rectangle of the new size while one is dragged, and the new width and
// height when the drag ends. The resizer never changes the document: the editor creates it for
// the selected item, forwards mouse events and painting, and applies the size with undo.
//
// What holds:
// - Coordinates given to MouseDown, DragTo and GetResizeHandleAt are document coordinates; the
//   drag rectangle is relative to the object's top-left corner.
// - While dragging, the drag rectangle is at least 2 pixels wide and high.
// - Width and Height change only when a drag ends without having been cancelled.
#pragma once

#include "foundation/zt_settings.h"  // ZTProportionalCornerResize
#include "model/draw_line_info.h"
#include "platform/rtl/types.h"
#include "platform/ui/control_types.h"

namespace platform {
class TCanvas;
}

namespace zt {

class TCustomZTItemInfo;
class TZTGraphicInterface;

using platform::Integer;
using platform::TRect;

// The corners first.
enum TZTResizeHandleIndex {
  ztrhLeftTop, ztrhRightTop, ztrhRightBottom, ztrhLeftBottom, ztrhTop, ztrhRight, ztrhBottom, ztrhLeft
};
enum TZTResizeHandlesPosition { zthpInside, zthpOutside };

class TZTItemResizer {
 public:
  // borderWidth, borderHeight: the item's spacing in pixels on each side, left out of proportional
  // scaling; rotated: shown rotated by 90 or 270 degrees (the cursors swap).
  TZTItemResizer(TZTDrawLineInfo* drawItem, TCustomZTItemInfo* item, Integer drawItemNo, Integer borderWidth,
                 Integer borderHeight, bool rotated);
  void UpdateItem(TZTDrawLineInfo* drawItem, TCustomZTItemInfo* item, Integer drawItemNo, Integer borderWidth,
                  Integer borderHeight, bool rotated);

  // The eight handles, in document coordinates less the offsets.
  void Draw(platform::TCanvas* canvas, Integer hOffs, Integer vOffs, TZTGraphicInterface* gi);
  // Relative to the object's top-left corner; shifted: moved 3 pixels inside the box (outside for
  // zthpOutside, and whenever the object is under 12 pixels wide or high).
  void GetResizeHandleCoords(TZTResizeHandleIndex index, bool shifted, Integer& x, Integer& y) const;
  // The first handle whose shifted centre lies at most 3 pixels away in both directions.
  bool GetResizeHandleAt(Integer x, Integer y, TZTResizeHandleIndex& index) const;
  platform::TCursor GetResizeHandleCursor(TZTResizeHandleIndex index) const;
  // Starts dragging when a handle is hit; False and nothing changed otherwise.
  bool MouseDown(Integer x, Integer y);
  // Ctrl mirrors the change about the centre; Shift keeps the proportions.
  void DragTo(platform::TShiftState shift, Integer x, Integer y);
  // The drag rectangle in NOT pen mode with a dotted pen: a second call erases it.
  void XorDrawing(platform::TCanvas* canvas, Integer hOffs, Integer vOffs, TZTGraphicInterface* gi);
  // Ends the drag; unless it was cancelled, the drag rectangle's size becomes Width and Height.
  void MouseUp(Integer x, Integer y);
  void CancelDrag();

  bool Dragging() const { return FDragging; }
  bool DragCancelled() const { return FDragCancelled; }
  Integer ItemNo() const { return FItemNo; }
  Integer DrawItemNo() const { return FDrawItemNo; }
  TZTDrawLineInfo* DrawItem() const { return FDrawItem; }
  TCustomZTItemInfo* Item() const { return FItem; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  const TRect& DragRect() const { return FDragRect; }
  TZTResizeHandlesPosition Position() const { return FPosition; }
  void SetPosition(TZTResizeHandlesPosition value) { FPosition = value; }

 private:
  Integer FWidth = 0, FHeight = 0;
  bool FRotated = false;
  TZTDrawLineInfo* FDrawItem = nullptr;
  Integer FBorderWidth = 0, FBorderHeight = 0;
  Integer FDrawItemNo = -1;
  Integer FItemNo = -1;
  bool FDragging = false;
  bool FDragCancelled = false;
  Integer FDx = 0, FDy = 0;
  TRect FDragRect{};
  TZTResizeHandleIndex FDraggedResizeHandle = ztrhLeftTop;
  TCustomZTItemInfo* FItem = nullptr;
  TZTResizeHandlesPosition FPosition = zthpInside;
};

}  // namespace zt
