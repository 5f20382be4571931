// The mouse over the pages: a client point mapped to a page, an inner editor and a document
// position; the active editor switched; the point passed to the document for the core's own
// caret and selection handling; and the page editor's gestures: whole lines selected left of
// the text (and followed line by line while the button is held), a selected object resized by
// its edges with a dotted XOR frame as feedback and one undoable resize at the end, the preview
// zoom toggle, the double click, and the context menu. Tables (nimbara_table_mouse.cpp), the
// table icon (table_icon_mouse.cpp) and embedded controls (nimbara_control_mouse.cpp) have
// gestures of their own.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/styles/text_styles.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/forms.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tables/table_types.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The preview's zoom cursors.
constexpr platform::TCursor crZoomIn = 102, crZoomOut = 103;

bool AnyButton(TShiftState shift) { return shift.Contains(ssLeft) || shift.Contains(ssRight) || shift.Contains(ssMiddle); }

}  // namespace

TPoint TNimbaraEdit::DownPointNow() const {
  return TPoint{FPosMouseDown.x - FActiveEditor->HScrollPos(),
                FPosMouseDown.y - FActiveEditor->VScrollPos() * FActiveEditor->VSmallStep()};
}

void TNimbaraEdit::SetCursorIfChanged(platform::TCursor cursor) {
  if (Cursor() != cursor) SetCursor(cursor);
}

TNimbaraEdit::TMousePoint TNimbaraEdit::MapMousePoint(Integer x, Integer y, bool selectionTest, bool leftShift) {
  TMousePoint m;
  m.point = ConvertNMBtoZT(TPoint{x, y}, m.inText, m.inLeft, m.onPage);
  if (selectionTest && !HasOption(FActiveEditor->Options(), ztoAllowSelection)) m.inLeft = false;
  if (leftShift && m.onPage && m.inLeft) --m.point.x;
  Integer pageNo = 0;
  GetPageAt(x, y, pageNo);
  if (m.onPage && !m.inLeft && FActiveEditor == FZentrovaEdit) {
    const TRect r = RectRich(pageNo);
    m.point.x = std::clamp(m.point.x, r.left, std::max(r.left, r.right));
    m.point.y = std::max(m.point.y, r.top);
    // Kept above the next page's slice, which may begin a little above this one's bottom:
    // a point below a page's text must not reach the next page's first line.
    if (pageNo < FPageCount) m.point.y = std::min(m.point.y, std::min(r.bottom, RectRich(pageNo + 1).top) - 1);
  }
  if (!FActiveEditor->GetItemAt(m.point.x, m.point.y, m.data, m.itemNo, m.offs, m.inText)) m.itemNo = -1;
  return m;
}

TPoint TNimbaraEdit::PointInDocument(TPoint p, TCustomZTFormattedData* data) const {
  // A cell editor is a child window of the active editor: its client origin is the sum of the
  // positions of it and its parents below the active editor.
  for (TControl* c = data ? data->GetParentControl() : nullptr; c && c != FActiveEditor; c = c->Parent()) {
    p.x -= c->Left();
    p.y -= c->Top();
  }
  return p;
}

TEdgeHits TNimbaraEdit::EdgesHit(const TRect& r, TPoint p) {
  const Integer e = FExtraSpaceAroundSizedObject;
  const bool inRows = r.top - e <= p.y && p.y <= r.bottom + e, inCols = r.left - e <= p.x && p.x <= r.right + e;
  TEdgeHits hits;
  hits.left = p.x - r.left >= 0 && p.x - r.left <= 5 && inRows;
  hits.right = r.right - p.x >= 0 && r.right - p.x <= 5 && inRows;
  hits.top = p.y - r.top >= 0 && p.y - r.top <= 5 && inCols;
  hits.bottom = r.bottom - p.y >= 0 && r.bottom - p.y <= 5 && inCols;
  BoundObjectMouseIn = PtInRect(r, p);
  return hits;
}

bool TNimbaraEdit::HitSelectedObject(TPoint p, platform::TCursor& cursor, TCustomZTFormattedData*& data, Integer& itemNo) {
  BoundObjectMouse = false;
  if (GetReadOnly()) return false;
  data = SelectedResizableItem(itemNo);
  if (!data) return false;
  TCustomZTItemInfo* item = data->GetItem(itemNo);
  Integer drawNo = -1;
  Item2FirstDrawItem(*data, itemNo, drawNo);
  if (drawNo < 0) return false;
  const TZTDrawLineInfo* d = data->DrawItems[drawNo];
  FExtraSpaceAroundSizedObject = item->GetBoolValue(ztbpResizeHandlesOutside) ? 6 : 0;
  const Integer e = FExtraSpaceAroundSizedObject;
  const TRect r{d->GetObjectLeft() - e, d->GetObjectTop() - e, d->GetObjectLeft() + d->GetObjectWidth() + e,
                d->GetObjectTop() + d->GetObjectHeight() + e};
  const TEdgeHits hits = EdgesHit(r, DocumentPoint(p, data));
  BoundObjectMouseLeft = hits.left;
  BoundObjectMouseRight = hits.right;
  BoundObjectMouseTop = hits.top;
  BoundObjectMouseBottom = hits.bottom;
  BoundObjectMouse = hits.Any();
  if (!BoundObjectMouse) return false;
  cursor = ObjectEdgeCursor(hits, data->GetRealRotation(true) == ztrot90 || data->GetRealRotation(true) == ztrot270);
  FObjectCoord = TPoint{d->GetObjectLeft(), d->GetObjectTop()};
  FMouseDownDrawItem = drawNo;
  return true;
}

void TNimbaraEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  fMouseDownSize = false;
  fTableRuleDrag = false;
  if (IsNotReady()) return;
  if (FControlMouseDown && !AnyButton(shift)) {
    FControlMouseDown = false;
    FZTDataMouseDown = nullptr;
    isSelectCell = false;
  }
  isInLeft = false;
  Integer pageNo = 0;
  if (GetPageAt(x, y, pageNo)) {
    FPageNoMouseDown = pageNo;
    if (FViewProperty->ViewMode() == nmbvmPreviewMode) {
      SetCursorIfChanged(CursorZOOM);
      return;
    }
  }
  // A press on the table icon goes to the main editor and to no item under the icon, also when
  // nobody listens for the icon's click.
  const bool onIcon = TableIconAt(x, y);
  FTableIcon.pressed = onIcon;
  {
    const TFlagScope scroll(fBusyScroll, true), updates(FCanUpdate, false);
    isMouseDown = false;
    TZentrovaEdit* e = onIcon ? nullptr : GetEditorAt(x, y, true);
    if (!e) e = FZentrovaEdit;
    if (e != FActiveEditor) {
      // A single click does not move between the main document and its header or footer.
      if ((FActiveEditor == FZentrovaEdit || e == FZentrovaEdit) && e != FZTNote) return;
      if (FActiveEditor) FActiveEditor->ZTData->Deselect(nullptr, true);
      FActiveEditor = e;
      ChangeActiveEditor(true, e);
    }
  }
  isMouseDown = true;
  FollowFreePage(pageNo);
  TMousePoint m = MapMousePoint(x, y, true, true);
  platform::TCursor cursor = m.inText ? FActiveEditor->Cursor() : m.inLeft ? crFlipArrow : crDefault;
  if (onIcon) m.itemNo = -1;
  FMouseDownItemNo = m.itemNo;
  FZTDataMouseDown = m.data;
  const bool keepSelection = button == mbRight && PointInSelection(m);
  MouseDownTypeObj = 0;
  if (button == mbLeft && m.inText && m.itemNo >= 0 && !m.inLeft) {
    MouseDownTypeObj = m.data->GetItemStyle(m.itemNo);
    if (MouseDownTypeObj == ztsnTable && HitTableRule(m, cursor)) fMouseDownSize = fTableRuleDrag = true;
  }
  if (!fMouseDownSize) {
    TCustomZTFormattedData* objectData = nullptr;
    Integer objectItem = -1;
    platform::TCursor edgeCursor = cursor;
    if (button == mbLeft && !onIcon && HitSelectedObject(m.point, edgeCursor, objectData, objectItem)) {
      fMouseDownSize = true;
      cursor = edgeCursor;
      // With an embedded control current, the editing may stand elsewhere: the object's
      // document takes it back with the object selected.
      if (FCurControl)
        if (TCustomZTFormattedData* edited = EditDocument(objectData)) {
          objectData = edited;
          SetSelectionBounds(*edited, objectItem, 0, objectItem, 1);
        }
      m.data = objectData;
      FZTDataMouseDown = objectData;
      FMouseDownItemNo = objectItem;
      MouseDownTypeObj = objectData->GetItemStyle(objectItem);
    }
  }
  FPosMouseDown = TPoint{m.point.x + FActiveEditor->HScrollPos(),
                         m.point.y + FActiveEditor->VScrollPos() * FActiveEditor->VSmallStep()};
  if (fMouseDownSize) {
    const TPoint doc = DocumentPoint(m.point, m.data);
    const Extended z = GetZoomPercent(FPageNoMouseDown) / 100.0;
    FObjectScaledCoord = TPoint{x - RoundInt(z * (doc.x - FObjectCoord.x)), y - RoundInt(z * (doc.y - FObjectCoord.y))};
    FOldObjectRect = TRect{-1, -1, -1, -1};
    FRepaintOldRect = false;
    StopCursor();
  }
  FCanUpdate = false;
  const bool onControl = m.data && m.itemNo >= 0 && m.data->GetItemStyle(m.itemNo) == ztsnComponent;
  TCustomZTFormattedData* target = m.data;
  if (!keepSelection && m.data && !onControl) {
    target = EditDocument(m.data);
    FZTDataMouseDown = target;
  }
  if (!fMouseDownSize && onControl && ClickControl(m, button, shift)) return;
  if (!fMouseDownSize && !keepSelection && !onIcon && target) {
    const TPoint p = PointInDocument(m.point, target);
    target->MouseDown(button, shift, p.x, p.y);
  }
  SetCursorIfChanged(cursor);
  if (m.inLeft && button == mbLeft && !onIcon && target && m.itemNo >= 0) {
    isInLeft = true;
    CoordInLeft = TPoint{x, y};
    ztdInLeft = target;
    InLeftItemNoB = m.itemNo;
    InLeftOffsB = m.offs;
    Integer drawNo = -1, drawOffs = 0;
    Item2DrawItem(*target, m.itemNo, m.offs, drawNo, drawOffs, ztdpStrict);
    while (drawNo + 1 < target->DrawItems.Count() && !target->DrawItems[drawNo + 1]->FromNewLine) ++drawNo;
    if (drawNo >= 0) {
      InLeftItemNoE = target->DrawItems[drawNo]->ItemNo;
      InLeftOffsE = target->GetOffsAfterDrawItem(drawNo);
      SetSelectionBounds(*target, InLeftItemNoB, InLeftOffsB, InLeftItemNoE, InLeftOffsE);
    }
    MouseDownTypeObj = 0;
  }
  FCanUpdate = true;
  if (fTableRuleDrag) {
    // The first line shows at once.
    TableRuleFeedback(m.point);
  } else {
    if (MouseDownTypeObj >= 0) fBusyCaret = false;
    UpdateBuffer();
  }
  if (button == mbLeft && !FZentrovaEdit->ZTData->GetAbsoluteRootData()->State.Contains(ztstStartingDragDrop))
    SetScrollTimer(true);
  TCustomControl::MouseDown(button, shift, x, y);
}

bool TNimbaraEdit::PointInSelection(const TMousePoint& m) {
  if (!m.data || m.itemNo < 0) return false;
  Integer no = -1, offs = -1;
  Item2DrawItem(*m.data, m.itemNo, m.offs, no, offs, ztdpStrict);
  if (no >= 0 && IsDrawItemPosInsideSelection(*m.data, no, offs, true) && SelectionExists(*m.data, false, true))
    return true;
  // A point in a table cell is selected with its cell, or with the whole table, at every level
  // of nesting.
  for (auto* cell = dynamic_cast<TZTTableCellData*>(m.data->GetSourceZTData()); cell;) {
    TZTTableItemInfo* table = cell->GetTable();
    auto* parent = dynamic_cast<TCustomZTFormattedData*>(cell->GetParentData());
    Integer row = -1, col = -1, tableItemNo = -1;
    if (!table || !parent) return false;
    table->GetCellPosition(cell, row, col);
    cell->GetParentInfo(tableItemNo);
    if (table->IsCellSelected(row, col)) return true;
    TCustomZTFormattedData* holder = dynamic_cast<TCustomZTFormattedData*>(parent->GetZTData());
    if (holder && tableItemNo >= 0 && Item_InsideSelection(*holder, tableItemNo, 0, true) &&
        Item_InsideSelection(*holder, tableItemNo, 1, true))
      return true;
    cell = dynamic_cast<TZTTableCellData*>(parent->GetSourceZTData());
  }
  return false;
}

void TNimbaraEdit::ExtendLineSelection(const TMousePoint& m) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(ztdInLeft);
  if (!data || m.data != data || m.itemNo < 0) return;
  Integer drawNo = -1, drawOffs = 0;
  Item2DrawItem(*data, m.itemNo, m.offs, drawNo, drawOffs, ztdpStrict);
  if (drawNo < 0) return;
  Integer start = drawNo;
  while (start > 0 && !data->DrawItems[start]->FromNewLine) --start;
  Integer last = drawNo;
  while (last + 1 < data->DrawItems.Count() && !data->DrawItems[last + 1]->FromNewLine) ++last;
  Integer lineStartItem = -1, lineStartOffs = 0;
  DrawItem2Item(*data, start, data->DrawItems[start]->Offs, lineStartItem, lineStartOffs);
  const Integer lineEndItem = data->DrawItems[last]->ItemNo;
  const Integer lineEndOffs = data->GetOffsAfterDrawItem(last);
  // At or below the line where the gesture began the selection grows downward from that
  // line's start; above it, it runs from the start of the line under the mouse to the end of
  // the first line.
  Integer s = InLeftItemNoB, so = InLeftOffsB, e = lineEndItem, eo = lineEndOffs;
  const bool above = lineStartItem < InLeftItemNoB || (lineStartItem == InLeftItemNoB && lineStartOffs < InLeftOffsB);
  if (above) {
    s = lineStartItem;
    so = lineStartOffs;
    e = InLeftItemNoE;
    eo = InLeftOffsE;
  }
  Integer os = -1, oso = 0, oe = -1, oeo = 0;
  GetSelectionBounds(*data, os, oso, oe, oeo, true);
  if (os == s && oso == so && oe == e && oeo == eo) return;
  SetSelectionBounds(*data, s, so, e, eo);
  UpdateBuffer();
}

// Whether `inner` is `outer` or lies inside it (a cell of a table in it, an open cell editor
// standing for its cell).
static bool LiesIn(TCustomZTData* inner, TCustomZTData* outer) {
  if (!outer) return false;
  for (TCustomZTData* d = inner; d; d = d->GetAbsoluteParentData())
    if (d == outer || d->GetSourceZTData() == outer->GetSourceZTData()) return true;
  return false;
}

void TNimbaraEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (IsNotReady()) return;
  if (FControlMouseDown && !AnyButton(shift)) {
    FControlMouseDown = false;
    FZTDataMouseDown = nullptr;
    isSelectCell = false;
  }
  Integer pageNo = 0;
  if (FViewProperty->ViewMode() == nmbvmPreviewMode && GetPageAt(x, y, pageNo)) {
    FPageNoMouseMove = pageNo;
    SetCursorIfChanged(CursorZOOM);
    return;
  }
  const TRect client = GetClientRect();
  if (IsScrollTimer && !PtInRect(client, TPoint{x, y})) return;
  GetPageAt(x, y, FPageNoMouseMove);
  if (shift.Contains(ssLeft)) FollowFreePage(FPageNoMouseMove);
  const TMousePoint m = MapMousePoint(x, y, false, false);
  platform::TCursor cursor = m.inLeft ? crFlipArrow : m.inText ? FActiveEditor->Cursor() : crDefault;
  if (m.inText && m.data) {
    // The item's own cursor (OnGetItemCursor may give one), else the document's.
    zt::TCursor itemCursor = -1;
    if (m.itemNo >= 0) m.data->DoGetItemCursor(m.data, m.itemNo, itemCursor);
    cursor = itemCursor == -1 ? m.data->GetNormalCursor() : itemCursor;
  }
  if (!m.inLeft && m.data && m.itemNo >= 0) {
    Integer no = -1, offs = -1;
    Item2DrawItem(*m.data, m.itemNo, m.offs, no, offs, ztdpStrict);
    if (no >= 0 && SelectionExists(*m.data, false, true) && IsDrawItemPosInsideSelection(*m.data, no, offs, true))
      cursor = crDefault;
  }
  if (m.data && m.itemNo >= 0 && !fMouseDownSize &&
      (GetReadOnly() || (HasOption(FActiveEditor->Options(), ztoCtrlJumps) && shift.Contains(ssCtrl)))) {
    TCustomZTItemInfo* item = m.data->GetItem(m.itemNo);
    TZTStyle* style = m.data->GetZTStyle();
    if (item->StyleNo == ztsnHotspot || item->StyleNo == ztsnHotPicture)
      cursor = style->JumpCursor();
    else if (item->StyleNo > 0 && style->TextStyles()->Items(item->StyleNo)->Jump())
      cursor = style->TextStyles()->Items(item->StyleNo)->JumpCursor();
  }
  const bool overIcon = !fMouseDownSize && TrackTableIcon(m, x, y, cursor);
  if (fMouseDownSize) {
    cursor = Cursor();
    if (fTableRuleDrag)
      TableRuleFeedback(m.point);
    else
      ResizeFeedback(m.point);
  } else {
    BoundObjectMouse = false;
    if (!overIcon && m.inText && m.itemNo >= 0 && m.data->GetItemStyle(m.itemNo) == ztsnTable) HitTableRule(m, cursor);
    if (!overIcon && m.inText && !BoundObjectMouse) {
      TCustomZTFormattedData* objectData = nullptr;
      Integer objectItem = -1;
      HitSelectedObject(m.point, cursor, objectData, objectItem);
    }
    if (FZentrovaEdit->ZTData->GetAbsoluteRootData()->State.Contains(ztstStartingDragDrop)) FZTDataMouseDown = nullptr;
    if (isInLeft && shift.Contains(ssLeft)) {
      ExtendLineSelection(m);
    } else if (isSelectCell || (FZTDataMouseDown && m.data && !LiesIn(m.data, FZTDataMouseDown))) {
      SelectCellRange(m.point);
    } else if (!BoundObjectMouse && !overIcon) {
      const bool onControl = m.inText && !m.inLeft && m.data && m.itemNo >= 0 &&
                             m.data->GetItemStyle(m.itemNo) == ztsnComponent;
      if (!onControl || !HoverControl(m, shift, cursor)) {
        if (FMouseMoveControl) {
          LeaveHoveredControl();
          UpdateBuffer();
        }
        if (m.data && (m.inText || shift.Contains(ssLeft))) {
          const TPoint p = PointInDocument(m.point, m.data);
          m.data->MouseMove(shift, p.x, p.y);
        } else if (HasOption(FActiveEditor->Options(), ztoShowItemHints)) {
          SetHint(u"");
        }
      }
    }
    if (shift.Contains(ssLeft) && m.data != FActiveEditor->ZTData) UpdateBuffer();
  }
  SetCursorIfChanged(cursor);
  TCustomControl::MouseMove(shift, x, y);
}

void TNimbaraEdit::ResizeFeedback(TPoint p) {
  auto* data = dynamic_cast<TCustomZTFormattedData*>(FZTDataMouseDown);
  if (!data || FMouseDownDrawItem < 0 || FMouseDownDrawItem >= data->DrawItems.Count()) return;
  const TZTDrawLineInfo* d = data->DrawItems[FMouseDownDrawItem];
  const TPoint down = DownPointNow();
  Integer dx = p.x - down.x, dy = p.y - down.y;
  if (BoundObjectMouseLeft) dx = -dx;
  if (BoundObjectMouseTop) dy = -dy;
  const Integer w = d->GetObjectWidth(), h = d->GetObjectHeight();
  const bool sideways = BoundObjectMouseLeft || BoundObjectMouseRight;
  const bool upways = BoundObjectMouseTop || BoundObjectMouseBottom;
  Integer nw = w, nh = h;
  if (sideways && upways) {
    // A corner keeps the proportions: the larger of the two ways to follow the mouse.
    nw = std::max(w + dx, h == 0 ? 0 : static_cast<Integer>(static_cast<long long>(w) * (h + dy) / h));
    nh = std::max(h + dy, w == 0 ? 0 : static_cast<Integer>(static_cast<long long>(h) * (w + dx) / w));
  } else if (sideways) {
    nw = w + dx;
  } else {
    nh = h + dy;
  }
  nw = std::clamp(nw, 0, std::max(FPageWidth100Pix - FRightMargin100Pix - FLeftMargin100Pix, 0));
  nh = std::clamp(nh, 0, FPageHeight100Pix);
  FNewObjectSize = TSize{nw, nh};
  // The frame at the object's place; a dragged left or top edge keeps the opposite edge.
  TRect r = Bounds(FObjectCoord.x, FObjectCoord.y, nw, nh);
  if (BoundObjectMouseLeft) OffsetRect(r, w - nw, 0);
  if (BoundObjectMouseTop) OffsetRect(r, 0, h - nh);
  const Integer e = FExtraSpaceAroundSizedObject;
  r = TRect{r.left - e, r.top - e, r.right + e, r.bottom + e};
  // Document to active-editor client coordinates, then onto the pages.
  OffsetRect(r, -data->GetHOffs(), -data->GetVOffs());
  for (TControl* c = data->GetParentControl(); c && c != FActiveEditor; c = c->Parent()) OffsetRect(r, c->Left(), c->Top());
  r = ConvertZTRectToNMB(r, FActiveEditor);
  FOldObjectRect = r;
  const TRect old = FPaintedResizeFrame;
  FPaintedResizeFrame = RectsMeet(r, GetClientRect()) ? r : TRect{};
  if (old != FPaintedResizeFrame) InvalidateLines(1, old, FPaintedResizeFrame);
}

void TNimbaraEdit::EraseResizeFrame() {
  InvalidateLines(1, FPaintedResizeFrame, TRect{});
  FPaintedResizeFrame = TRect{};
}

void TNimbaraEdit::PaintResizeFrameOver(TCanvas& canvas) {
  if (FPaintedResizeFrame == TRect{}) return;
  UseFeedbackPen(canvas, psDot);
  canvas.Rectangle(FPaintedResizeFrame);
  canvas.Pen().SetMode(pmCopy);
  canvas.Pen().SetStyle(psSolid);
}

void TNimbaraEdit::UseFeedbackPen(TCanvas& canvas, TPenStyle style) {
  canvas.Pen().SetColor(kFeedbackColor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(style);
  canvas.Pen().SetMode(pmXor);
  canvas.Brush().SetStyle(bsClear);
}

void TNimbaraEdit::FinishObjectResize() {
  EraseResizeFrame();
  if (FOldObjectRect.left == -1) return;
  {
    const TFlagScope updates(FCanUpdate, false), busy(fBusy, true);
    StopCursor();
    TCustomZTFormattedData* target = EditDocument(FZTDataMouseDown);
    if (auto* editData = dynamic_cast<TZTEditZTData*>(target))
      editData->ResizeItem(FMouseDownItemNo, FNewObjectSize.cx, FNewObjectSize.cy);
    else if (target)
      target->Beep();
  }
  ScrollToCaret();
  // A resized control shows through its own painting: all of the view is drawn again.
  if (EmbeddedControlAt(FZTDataMouseDown, FMouseDownItemNo)) {
    FRefreshRect = GetClientRect();
    isRefresh = true;
    if (HandleAllocated()) PostMessage(Handle(), WM_NMBREDRAW, 0, 0);
  }
  StartCursor();
}

void TNimbaraEdit::TogglePreviewZoom() {
  TNMBViewProperty& v = *FViewProperty;
  if (CursorZOOM == crZoomIn) {
    CursorZOOM = crZoomOut;
    v.SetZoomMode(v.ZoomModeOUT());
    if (v.ZoomModeOUT() == ztzmCustom) v.SetZoomPercent(v.ZoomPercentOUT());
  } else {
    CursorZOOM = crZoomIn;
    v.SetZoomMode(v.ZoomModeIN());
    if (v.ZoomModeIN() == ztzmCustom) v.SetZoomPercent(v.ZoomPercentIN());
  }
  SetCursorIfChanged(CursorZOOM);
}

void TNimbaraEdit::ShowContextMenu(TShiftState, Integer x, Integer y) {
  bool handled = false;
  DoContextPopup(TPoint{x, y}, handled);
  if (handled) return;
  for (TControl* c = this; c; c = c->Parent()) {
    TPopupMenu* menu = c->PopupMenu();
    if (!menu) continue;
    if (!menu->AutoPopup) return;
    SetMouseCapture(false);
    menu->SetPopupComponent(this);
    const TPoint screen = ClientToScreen(TPoint{x, y});
    menu->Popup(screen.x, screen.y);
    return;
  }
}

void TNimbaraEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (IsNotReady()) return;
  Integer pageNo = 0;
  if (FViewProperty->ViewMode() == nmbvmPreviewMode && GetPageAt(x, y, pageNo)) {
    FPageNoMouseMove = pageNo;
    if (OnClickPage) OnClickPage(this, button, shift, x, y, FPageNoMouseMove);
    TogglePreviewZoom();
    return;
  }
  const TMousePoint m = MapMousePoint(x, y, true, false);
  SetCursorIfChanged(m.data ? m.data->GetNormalCursor()
                            : m.inText ? FActiveEditor->Cursor() : m.inLeft ? crFlipArrow : crDefault);
  const bool startingDrag = FZentrovaEdit->ZTData->GetAbsoluteRootData()->State.Contains(ztstStartingDragDrop);
  if (isMouseDown && fMouseDownSize) {
    if (fTableRuleDrag)
      FinishTableRuleDrag(shift);
    else
      FinishObjectResize();
    fMouseDownSize = fTableRuleDrag = false;
    FZTDataMouseDown = nullptr;
    isMouseDown = false;
    StartCursor();
    MouseMove(shift, x, y);
    if (button == mbLeft) SetScrollTimer(false);
    return;
  }
  if (isMouseDown) ReleaseControl(m, button, shift);
  FZTDataMouseDown = nullptr;
  isSelectCell = false;
  // The document heard nothing of a press on the table icon, and hears nothing of its release.
  const bool iconPressed = FTableIcon.pressed;
  if (m.data && !iconPressed) {
    const TPoint p = PointInDocument(m.point, m.data);
    m.data->MouseUp(button, shift, p.x, p.y);
  }
  isInLeft = false;
  // Nor does the view move to a caret the icon's click left where it was: the icon would leave
  // the pointer, and a double click after it would land on the text.
  if (isMouseDown && !iconPressed) {
    TCustomZTFormattedData& active = *FActiveEditor->TopLevelEditor()->ZTData;
    if (SelectionExists(active, false, true))
      UpdateBuffer();
    else if (!GetSelectedImage(*FZentrovaEdit->ZTData))
      KeepCaretVisible(true);
  }
  if (OnClickPage) OnClickPage(this, button, shift, x, y, FPageNoMouseDown);
  if (!ReleaseTableIcon(button, shift, x, y) && button == mbRight) ShowContextMenu(shift, x, y);
  if (isMouseDown && button == mbLeft && !startingDrag) SetScrollTimer(false);
  isMouseDown = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TNimbaraEdit::DoubleClickAt(Integer x, Integer y, WPARAM keys) {
  if (IsNotReady() || FViewProperty->ViewMode() == nmbvmPreviewMode || TableIconAt(x, y)) return;
  TZentrovaEdit* e = GetEditorAt(x, y, true);
  if (!e) e = FZentrovaEdit;
  if (e == FActiveEditor) {
    const TMousePoint m = MapMousePoint(x, y, true, false);
    if (!DoubleClickControl(m, keys) && m.data) {
      TCustomZTFormattedData* target = EditDocument(m.data);
      if (target) target->DblClickAt(PointInDocument(m.point, target));
    }
  } else {
    {
      const TFlagScope updates(FCanUpdate, false);
      if (e == FZentrovaEdit && FActiveEditor) FActiveEditor->ZTData->Deselect(nullptr, true);
      FActiveEditor = e;
      if (e->CanFocus()) e->SetFocus();
      ChangeActiveEditor(true, e);
      if (e != FZentrovaEdit) ScrollToCaret();
    }
    UpdateBuffer();
  }
  if ((keys & MK_LBUTTON) && !FZentrovaEdit->ZTData->GetAbsoluteRootData()->State.Contains(ztstStartingDragDrop))
    SetScrollTimer(false);
}

}  // namespace nmb
