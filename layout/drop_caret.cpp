/*
 * Places, repaints, hides and paints the drop caret through one shared record, which each method
 * fetches first and without which it returns. A mouse position is resolved to a document and item,
 * that document turns the item offset into a caret line in its own coordinates, and painting later
 * adds the canvas origin. Moving and hiding only invalidate the window area and change the record;
 * the line itself is drawn by DrawDragDropCaret.
 */
#include "layout/drop_caret.h"

#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/win_control.h"
#include "platform/ui/window_registry.h"

namespace zt {

namespace {

// Where data's caret lines are drawn: the document's origin on the canvas of the window that
// shows it, less the scroll offsets of that window's document.
platform::TPoint DropCaretOrigin(TCustomZTFormattedData& data) {
  Integer ox = 0, oy = 0;
  data.GetOrigin(ox, oy);
  oy -= data.GetZTDataExtraVOffs();
  // Scroll offsets come from the root even when data is nested; if the root is no formatted
  // document, data's own are used.
  auto* root = dynamic_cast<TCustomZTFormattedData*>(data.GetRootData());
  if (!root) root = &data;
  return {ox - root->GetHOffs(), oy - root->GetVOffs()};
}

// Repaints the shown caret's place in the window that shows it (all of the window when the
// document is drawn turned).
void RepaintDropCaret(const TZTDragDropCaretInfo& info) {
  TCustomZTFormattedData* data = info.ZTData;
  if (!info.Shown || !data) return;
  auto* window = dynamic_cast<platform::TWinControl*>(data->GetParentControl());
  if (!window || !window->HandleAllocated()) return;
  TZTDocTransformGuard transform(*data, data->GetCanvas());
  transform.Prepare(0, 0, zttrbRecursive);
  // The box below is computed in unturned coordinates, so under a transform it would miss the
  // caret.
  if (transform.State().Used) {
    window->Invalidate();
    return;
  }
  const platform::TPoint o = DropCaretOrigin(*data);
  // One pixel of margin on each side; right and bottom are exclusive. With origin 0, X 100, Y 50
  // and Height 16 the box is 99, 49, 102, 67.
  platform::TRect box{info.X + o.x - 1, info.Y + o.y - 1, info.X + o.x + 2, info.Y + info.Height + o.y + 1};
  platform::InvalidateRect(window->Handle(), &box);
}

}  // namespace

void TCustomZTFormattedData::SetDragDropCaretTo(Integer X, Integer Y) {
  TZTDragDropCaretInfo* info = GetDragDropCaretInfo();
  if (!info) return;
  // Invalidates the old place while the record still holds it; once the caret has moved, that
  // place is unknown.
  RepaintDropCaret(*info);
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1, offs = 0;
  bool inOwner = false;
  // The scroll offsets turn window coordinates into document ones: X 30 with HOffs 200 looks up
  // 230. DropCaretOrigin takes them off again.
  GetItemAtEx(X + GetHOffs(), Y + GetVOffs(), data, itemNo, offs, false, false, inOwner, false, true);
  if (data && itemNo >= 0) data->SetDragDropCaret(itemNo, offs);
  // Must come before the repaint, which ignores a caret that is not shown.
  info->Shown = true;
  RepaintDropCaret(*info);
  if (inOwner || !info->ZTData) return;
  info->ZTData->ShowRectangle(info->X, info->Y, 1, info->Height);
}

void TCustomZTFormattedData::RemoveDragDropCaret() {
  TZTDragDropCaretInfo* info = GetDragDropCaretInfo();
  if (!info) return;
  // Needs Shown still true, or the old line would stay on screen.
  RepaintDropCaret(*info);
  info->Shown = false;
}

void TCustomZTFormattedData::SetDragDropCaret(Integer ItemNo, Integer Offs) {
  TZTDragDropCaretInfo* info = GetDragDropCaretInfo();
  if (!info) return;
  info->ZTData = this;
  info->ItemNo = ItemNo;
  info->ItemOffs = Offs;
  Integer di = -1, dOffs = 0;
  Item2DrawItem(*this, ItemNo, Offs, di, dOffs, ztdpBetterBelow);
  if (di < 0 || di >= DrawItems.Count()) return;
  const TZTDrawLineInfo& d = *DrawItems[di];
  info->Y = d.Top;
  info->Height = d.Height;
  info->X = d.Left;
  if (GetActualStyle(*GetItem(ItemNo)) < 0 || d.Length < 1) {
    // Such a piece has no inner positions: the caret goes to its left or right edge.
    if (Offs > GetOffsBeforeItem(ItemNo)) info->X = d.Left + d.Width;
    return;
  }
  // A text piece: the boundary before character dOffs, without the justification space.
  if (dOffs <= 1) return;
  const std::u16string text = GetDrawItemDisplayText(*this, di);
  std::vector<Integer> pos;
  bool byPlacement = false;
  const bool placement = GetItemBiDiMode(ItemNo) != ztbdUnspecified;
  if (!GetDrawItemCharBoundaries(*this, di, text, placement, pos, byPlacement, HitTestMeasurer())) return;
  // dOffs counts from 1, so dOffs 4 takes pos[3], the edge after three characters. Larger values
  // stop at the last boundary.
  const std::size_t boundary = static_cast<std::size_t>(dOffs - 1);
  info->X = d.Left + pos[std::min(boundary, pos.size() - 1)];
}

void TCustomZTFormattedData::DrawDragDropCaret(platform::TCanvas* Canvas, bool Nested) {
  TZTDragDropCaretInfo* info = GetDragDropCaretInfo();
  if (!info || !info->Shown || !info->ZTData || !Canvas) return;
  // The outer call is passed once to the document holding the caret. A nested call on another
  // document draws nothing, so the inverting line is not drawn twice and thereby erased.
  if (info->ZTData != this) {
    if (!Nested) info->ZTData->DrawDragDropCaret(info->ZTData->GetCanvas(), true);
    return;
  }
  TZTStyle* style = GetZTStyle();
  if (!style || !style->GraphicInterface()) return;
  TZTDocTransformGuard transform(*this, Canvas);
  transform.Prepare(0, 0, zttrbRecursive);
  Canvas->Pen().SetMode(platform::pmNot);
  Canvas->Pen().SetWidth(1);
  Canvas->Brush().SetStyle(platform::bsClear);
  Canvas->Pen().SetStyle(platform::psDot);
  const platform::TPoint o = DropCaretOrigin(*this);
  style->GraphicInterface()->LineDragDropCaret(Canvas, info->X + o.x, info->Y + o.y, info->Y + info->Height + o.y);
  // Later drawing on this canvas would otherwise come out dotted and inverted.
  Canvas->Pen().SetStyle(platform::psSolid);
  Canvas->Pen().SetMode(platform::pmCopy);
}

}  // namespace zt
