// Tables under the mouse over the pages: a table's rules dragged to resize a row or a column
// (a guide line follows the mouse over the client area, and the release makes one
// undoable resize), whole rows or columns selected by a press on the table's left or top edge,
// and a rectangle of cells selected by dragging from one cell into another.
//
// The table's own hit tests (GetVerticalRuleNo, GetHorizontalRuleNo, GetCellAt) and resizes
// (ResizeRow, ResizeCol) do the work in the table's coordinates; this file maps the page
// editor's points to them and back.
#include <algorithm>
#include <cstdlib>

#include "editor/edit_data.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "pageeditor/edge_cursors.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

bool IsVertical(TCustomZTFormattedData& data) {
  const TZTDocRotation r = data.GetRealRotation(true);
  return r == ztrot90 || r == ztrot270;
}

TZTTableItemInfo* TableAt(TCustomZTData* data, Integer itemNo) {
  if (!data || itemNo < 0 || itemNo >= data->ItemCount()) return nullptr;
  return dynamic_cast<TZTTableItemInfo*>(data->GetItem(itemNo));
}

// The table's box in its document: the top-left of its first drawing item and its size.
bool TableBox(TCustomZTFormattedData& data, Integer itemNo, TZTTableItemInfo& table, TRect& box, Integer& drawNo) {
  drawNo = -1;
  Item2FirstDrawItem(data, itemNo, drawNo);
  if (drawNo < 0) return false;
  const TZTDrawLineInfo* d = data.DrawItems[drawNo];
  box = Bounds(d->Left, d->Top, table.GetWidth(nullptr), table.GetHeight(nullptr));
  return true;
}

}  // namespace

TPoint TNimbaraEdit::DocumentPoint(TPoint p, TCustomZTFormattedData* data) const {
  p = PointInDocument(p, data);
  Integer x = p.x + data->GetHOffs(), y = p.y + data->GetVOffs();
  RotateCoordsFromScreenToDoc(*data, x, y, false, false);
  return TPoint{x, y};
}

bool TNimbaraEdit::HitTableRule(const TMousePoint& m, platform::TCursor& cursor) {
  BoundObjectMouse = false;
  TZTTableItemInfo* table = TableAt(m.data, m.itemNo);
  if (!table || GetReadOnly() || !FZentrovaEdit || table->GetBoolValue(ztbpResizable)) return false;
  TRect box;
  Integer drawNo = -1;
  if (!TableBox(*m.data, m.itemNo, *table, box, drawNo)) return false;
  FExtraSpaceAroundSizedObject = table->GetBoolValue(ztbpResizeHandlesOutside) ? 6 : 0;
  const TPoint p = DocumentPoint(m.point, m.data);
  Integer minX = 0, zeroX = 0, minY = 0, zeroY = 0;
  const Integer row = table->GetHorizontalRuleNo(p.y - box.top, minY, zeroY) - 1;
  const Integer col = table->GetVerticalRuleNo(p.x - box.left, minX, zeroX) - 1;
  bool onRule = !(row < 0 && col < 0) && row < table->RowCount() && col < table->ColCount();
  TEdgeHits e;
  if (onRule) {
    FCellBelowMouse = TPoint{col, row};
    e.right = col >= 0;
    e.bottom = row >= 0;
    BoundObjectMouseIn = false;
    FMinX = minX;
    FMinY = minY;
    FZeroChangeX = zeroX;
    FZeroChangeY = zeroY;
  } else {
    FCellBelowMouse = TPoint{-1, -1};
    // The right and bottom edges are the table's last pixel column and row.
    e = EdgesHit(TRect{box.left, box.top, box.right - 1, box.bottom - 1}, p);
    FMinX = FMinY = 0;
  }
  FObjectCoord = TPoint{box.left, box.top};
  FMouseDownDrawItem = drawNo;
  const TZTTableOptions options = table->Options();
  if ((col < 0 || options.Contains(zttoColSizing)) && (row < 0 || options.Contains(zttoRowSizing))) {
    if (!onRule && (e.right || e.bottom)) {
      // A press just inside the right or bottom edge moves the last rule from where it is.
      Integer mr = -1, mc = -1;
      if (table->Rows().GetMainCell(table->RowCount() - 1, table->ColCount() - 1, mr, mc)) {
        FCellBelowMouse = TPoint{mc, mr};
        onRule = true;
        const Integer firstCol = mc < table->Fmt.ColStarts.Count() ? table->Fmt.ColStarts[mc] : 0;
        const Integer firstRow = mr < table->Fmt.RowStarts.Count() ? table->Fmt.RowStarts[mr] : 0;
        FMinX = firstCol;
        FMinY = firstRow;
        FZeroChangeX = p.x - box.left;
        FZeroChangeY = p.y - box.top;
      }
    }
    const bool vertical = IsVertical(*m.data);
    cursor = TableEdgeCursor(e, onRule, vertical, cursor);
    KeepDirectionOfCursor(e, cursor, vertical);
  }
  BoundObjectMouseLeft = e.left;
  BoundObjectMouseTop = e.top;
  BoundObjectMouseRight = e.right;
  BoundObjectMouseBottom = e.bottom;
  BoundObjectMouse = e.Any();
  return BoundObjectMouse;
}

void TNimbaraEdit::PaintRuleLineOver(TCanvas& canvas) {
  if (FPaintedRuleLine == TRect{}) return;
  UseFeedbackPen(canvas, psSolid);
  TZTGraphicInterface* gi = FZentrovaEdit->ZTData->GetZTStyle()->GraphicInterface();
  const TRect& line = FPaintedRuleLine;
  if (line.left == line.right)
    gi->DrawTableResizeVLine(&canvas, line.left, line.top, line.bottom);
  else
    gi->DrawTableResizeHLine(&canvas, line.left, line.right, line.top);
  canvas.Pen().SetMode(pmCopy);
}

void TNimbaraEdit::EraseRuleLine() {
  if (!FRepaintOldRect) return;
  FRepaintOldRect = false;
  InvalidateLines(1, FPaintedRuleLine, TRect{});
  FPaintedRuleLine = TRect{};
}

void TNimbaraEdit::TableRuleFeedback(TPoint p) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(FZTDataMouseDown);
  TZTTableItemInfo* table = TableAt(data, FMouseDownItemNo);
  if (!table) return;
  const TPoint down = DocumentPoint(DownPointNow(), data), at = DocumentPoint(p, data);
  if (FCellBelowMouse.x < 0 && FCellBelowMouse.y < 0) {
    // Off the rules: the press was on the left (top) edge, and the rows (columns) from the
    // pressed one to the one under the mouse are selected. The view stays where the mouse is.
    const TFlagScope stay(FCanScrollToCaret, false);
    const TZTTableCellData* first = table->Rows().CellAt(0, 0);
    if (!first) return;
    Integer r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    if (BoundObjectMouseLeft) {
      const Integer x = first->Left() + 1;
      if (table->GetCellAt(x, down.y - FObjectCoord.y, r1, c1, true) &&
          table->GetCellAt(x, at.y - FObjectCoord.y, r2, c2, true))
        table->SelectRows(std::min(r1, r2), std::abs(r2 - r1) + 1);
    } else if (BoundObjectMouseTop) {
      const Integer y = first->Top() + 1;
      if (table->GetCellAt(down.x - FObjectCoord.x, y, r1, c1, true) &&
          table->GetCellAt(at.x - FObjectCoord.x, y, r2, c2, true))
        table->SelectCols(std::min(c1, c2), std::abs(c2 - c1) + 1);
    }
    UpdateBuffer();
    return;
  }
  const bool colRule = BoundObjectMouseRight, rowRule = BoundObjectMouseBottom;
  if (!(colRule && table->Options().Contains(zttoColSizing)) && !(rowRule && table->Options().Contains(zttoRowSizing)))
    return;
  const TPoint q{std::max(at.x, FObjectCoord.x + FMinX), std::max(at.y, FObjectCoord.y + FMinY)};
  FNewObjectSize = TSize{q.x + FZeroChangeX - down.x - FMinX, q.y + FZeroChangeY - down.y - FMinY};
  // Back to the active editor's client area, then onto the pages.
  Integer sx = q.x, sy = q.y;
  RotateCoordsFromDocToScreen(*data, sx, sy, zttrbLocal);
  TPoint s{sx - data->GetHOffs(), sy - data->GetVOffs()};
  for (TControl* c = data->GetParentControl(); c && c != FActiveEditor; c = c->Parent()) {
    s.x += c->Left();
    s.y += c->Top();
  }
  s.x = std::clamp(s.x, 0, std::max(FPageWidth100Pix - FRightMargin100Pix, 0));
  s = ConvertZTtoNMB(s);
  // A column rule of horizontal text (a row rule of vertical text) moves sideways.
  const bool verticalLine = colRule != IsVertical(*data);
  FOldObjectRect = TRect{s.x, s.y, verticalLine ? 1 : 0, 0};
  const TRect client = GetClientRect();
  const TRect old = FPaintedRuleLine;
  FPaintedRuleLine = verticalLine ? TRect{s.x, client.top, s.x, client.bottom} : TRect{client.left, s.y, client.right, s.y};
  FRepaintOldRect = true;
  if (old != FPaintedRuleLine) InvalidateLines(1, old, FPaintedRuleLine);
}

void TNimbaraEdit::FinishTableRuleDrag(TShiftState shift) {
  const bool lineShown = FRepaintOldRect;
  EraseRuleLine();
  if (!FActiveEditor || !lineShown || (FCellBelowMouse.x < 0 && FCellBelowMouse.y < 0)) return;
  auto* data = dynamic_cast<TCustomZTFormattedData*>(FZTDataMouseDown);
  TZTTableItemInfo* table = TableAt(data, FMouseDownItemNo);
  if (!table) {
    if (data) data->Beep();
    return;
  }
  const bool colRule = BoundObjectMouseRight;
  // A release where the press was changes nothing and leaves no undo step.
  const bool moved = colRule ? FNewObjectSize.cx != FZeroChangeX - FMinX : FNewObjectSize.cy != FZeroChangeY - FMinY;
  TZTTableInplaceEdit* cell = nullptr;
  {
    const TFlagScope updates(FCanUpdate, false), busy(fBusy, true);
    StopCursor();
    auto* target = dynamic_cast<TZTEditZTData*>(EditDocument(data));
    if (moved && target && !dynamic_cast<TZTTableCellData*>(target)) {
      Integer row = -1, col = -1;
      cell = table->GetEditedCell(row, col);
      Integer modifyData = 0;
      target->BeginItemModify(FMouseDownItemNo, modifyData);
      if (colRule)
        table->ResizeCol(FCellBelowMouse.x, FNewObjectSize.cx, shift.Contains(ssShift));
      else
        table->ResizeRow(FCellBelowMouse.y, FNewObjectSize.cy);
      target->Change();
      target->EndItemModify(FMouseDownItemNo, modifyData);
    }
  }
  ScrollToCaret();
  StartCursor();
  if (!moved) return;
  if (cell) {
    if (NMBRHResizeCell) NMBRHResizeCell(this, cell);
    if (NMBVTResizeCell) NMBVTResizeCell(this, cell);
  } else {
    if (NMBRHResizeTable) NMBRHResizeTable(this, table);
    if (NMBVTResizeTable) NMBVTResizeTable(this, table);
  }
}

void TNimbaraEdit::SelectCellRange(TPoint p) {
  // The table the caret is on, or the one whose cell the press was in; the same table as long
  // as the selection runs.
  auto* table = isSelectCell ? FSelectCellTable : dynamic_cast<TZTTableItemInfo*>(FActiveEditor->GetCurrentItem());
  if (auto* cell = FZTDataMouseDown ? dynamic_cast<TZTTableCellData*>(FZTDataMouseDown->GetSourceZTData()) : nullptr;
      !table && cell)
    table = cell->GetTable();
  FSelectCellTable = table;
  auto* data = FActiveEditor->ZTData;
  if (!table || table->Rows().FMainZTData != data) return;
  const Integer itemNo = table->GetMyItemNo();
  TRect box;
  Integer drawNo = -1;
  if (itemNo < 0 || !TableBox(*data, itemNo, *table, box, drawNo)) return;
  try {
    // Each point is taken into the table; one outside it counts for the nearest cell.
    auto cellAt = [&](TPoint q, Integer& row, Integer& col) {
      const TPoint d = DocumentPoint(q, data);
      const Integer x = std::clamp(d.x - box.left, 0, std::max(box.Width() - 1, 0));
      const Integer y = std::clamp(d.y - box.top, 0, std::max(box.Height() - 1, 0));
      return table->GetCellAt(x, y, row, col, true);
    };
    Integer r1 = -1, c1 = -1, r2 = -1, c2 = -1;
    if (cellAt(DownPointNow(), r1, c1) && cellAt(p, r2, c2)) {
      const TFlagScope stay(FCanScrollToCaret, false);
      StopCursor();
      FZTDataMouseDown = nullptr;
      table->Select(r1, c1, r2 - r1, c2 - c1);
      UpdateBuffer();
    }
  } catch (const EZentrovaError&) {
    // A grid that changed under the drag selects nothing.
  }
  isSelectCell = true;
}

void TNimbaraEdit::FollowFreePage(Integer pageNo) {
  if (!FViewProperty->FreePosPage() || pageNo < 1 || pageNo > FPageCount) return;
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  const Integer top = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)].top;
  const Integer pos = (top - FZentrovaEdit->TopMargin()) / step;
  if (FZentrovaEdit->VScrollPos() != pos) FZentrovaEdit->SetVScrollPos(pos);
}

}  // namespace nmb
