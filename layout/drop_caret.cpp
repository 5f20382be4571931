#include "layout/drop_caret.h"

#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "platform/graphics/canvas.h"

namespace zt {

void TCustomZTFormattedData::SetDragDropCaretTo(Integer X, Integer Y) {
  DrawDragDropCaret(GetCanvas(), false);
  TCustomZTFormattedData* data = nullptr;
  Integer itemNo = -1, offs = 0;
  bool inOwner = false;
  GetItemAtEx(X + GetHOffs(), Y + GetVOffs(), data, itemNo, offs, false, false, inOwner, false, true);
  if (data && itemNo >= 0) data->SetDragDropCaret(itemNo, offs);
  DrawDragDropCaret(GetCanvas(), false);
  if (inOwner) return;
  if (TZTDragDropCaretInfo* info = GetDragDropCaretInfo(); info && info->ZTData)
    info->ZTData->ShowRectangle(info->X, info->Y, 1, info->Height);
}

void TCustomZTFormattedData::RemoveDragDropCaret() { DrawDragDropCaret(GetCanvas(), false); }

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
  const std::size_t boundary = static_cast<std::size_t>(dOffs - 1);
  info->X = d.Left + pos[std::min(boundary, pos.size() - 1)];
}

void TCustomZTFormattedData::DrawDragDropCaret(platform::TCanvas* Canvas, bool Nested) {
  TZTDragDropCaretInfo* info = GetDragDropCaretInfo();
  if (!info || !info->ZTData || !Canvas) return;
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
  Integer ox = 0, oy = 0;
  GetOrigin(ox, oy);
  oy -= GetZTDataExtraVOffs();
  auto* root = dynamic_cast<TCustomZTFormattedData*>(GetRootData());
  if (!root) root = this;
  ox -= root->GetHOffs();
  oy -= root->GetVOffs();
  style->GraphicInterface()->LineDragDropCaret(Canvas, info->X + ox, info->Y + oy, info->Y + info->Height + oy);
  Canvas->Pen().SetStyle(platform::psSolid);
  Canvas->Pen().SetMode(platform::pmCopy);
}

}  // namespace zt
