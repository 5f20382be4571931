// Public operations of the page-layout editor: margins and units, data refresh, page queries
// and navigation, editing shortcuts, read-only state, settings assignment and the properties
// that read and write the main inner editor.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "editor/edit_data.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {


// Pixels at zoom 100 per unit; single precision, as the margin conversions have always used.
float PixelsPerUnit(TZTUnits units) { return static_cast<float>(UnitsPerInchH(ztuPixels) / UnitsPerInchH(units)); }

}  // namespace

// Looks at the main, header, footer and FZTNote editors and skips those that don't exist; ZTNPaint
// is not asked. RefreshData, SetMarginCore and GetCurrentLineCol return early on false, so they
// don't change or read a layout that is still being built.
bool TNimbaraEdit::IsNotFormatting() const {
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter, FZTNote})
    if (e && e->ZTData->State.Contains(ztstFormattingPart)) return false;
  return true;
}

// ---- Units, margins and data refresh.

void TNimbaraEdit::SetUnitsProgram(TZTUnits units) {
  if (units == FUnitsProgram) return;
  // While the component is loading and isLoaded is still false, the stored numbers keep their
  // values and just the unit changes.
  if (!(ComponentState().Contains(csLoading) && !isLoaded)) {
    TNMBPageProperty& page = *FPageProperty;
    // Converts from FUnitsProgram, the old unit, so that field must not be overwritten until the
    // stored lengths are converted. A margin of 1 inch becomes 25.4 when the new unit is
    // millimetres.
    const auto conv = [&](TZTLength v) { return ConvertLength(v, FUnitsProgram, units); };
    page.StoreMargins(conv(page.LeftMargin()), conv(page.TopMargin()), conv(page.RightMargin()),
                      conv(page.BottomMargin()));
    page.StorePageSize(conv(page.PageWidth()), conv(page.PageHeight()));
    page.StoreOffsets(conv(page.HeaderY()), conv(page.FooterY()));
    FViewProperty->StorePageSize(conv(FViewProperty->PageWidth()), conv(FViewProperty->PageHeight()));
    // The factor has to come from the new unit: the lengths are already converted, while
    // FUnitsProgram still holds the old one.
    const float f = PixelsPerUnit(units);
    FLeftMargin100Pix = RoundInt(page.LeftMargin() * f);
    FTopMargin100Pix = RoundInt(page.TopMargin() * f);
    FRightMargin100Pix = RoundInt(page.RightMargin() * f);
    FBottomMargin100Pix = RoundInt(page.BottomMargin() * f);
    FPageWidth100Pix = RoundInt(page.PageWidth() * f);
    FPageHeight100Pix = RoundInt(page.PageHeight() * f);
    RefreshZoomMargins();
  }
  FUnitsProgram = units;
  // Written here as well as in UpdateDocParameters, because RefreshData may return before it gets
  // that far.
  if (FZentrovaEdit) FZentrovaEdit->DocParameters().SetUnits(units);
  RefreshData();
}

// Derives the zoomed margins from the ones at zoom 100, not from their previous zoomed values, so
// rounding does not build up over repeated zooming. A margin of 96 at 150 percent gives 144.
void TNimbaraEdit::RefreshZoomMargins() {
  const Extended zoom = FViewProperty->ZoomPercent();
  FLeftMarginPix = RoundInt(FLeftMargin100Pix * zoom / 100);
  FTopMarginPix = RoundInt(FTopMargin100Pix * zoom / 100);
  FRightMarginPix = RoundInt(FRightMargin100Pix * zoom / 100);
  FBottomMarginPix = RoundInt(FBottomMargin100Pix * zoom / 100);
}

// Goes from pixels to units: the pixel fields are the source and the stored lengths are
// overwritten. RefreshMarginUnit goes the other way, so call the one that matches the side just
// changed.
void TNimbaraEdit::RefreshMargin() {
  const float f = PixelsPerUnit(FUnitsProgram);
  TNMBPageProperty& page = *FPageProperty;
  page.StoreMargins(FLeftMargin100Pix / f, FTopMargin100Pix / f, FRightMargin100Pix / f, FBottomMargin100Pix / f);
  FViewProperty->StorePageSize(FPageWidth100Pix / f, FPageHeight100Pix / f);
  // The view property receives the pixel page size in either case; with AutoWidth on, the page
  // property keeps its own size, and that is what UpdateDocParameters then writes to the document.
  if (!page.AutoWidth()) page.StorePageSize(FViewProperty->PageWidth(), FViewProperty->PageHeight());
  UpdateDocParameters();
  RefreshZoomMargins();
}

// Goes from units to pixels and leaves the stored lengths alone, so a length entered by the user
// is not replaced by one rounded to whole pixels. Margins come from the page property but the page
// size from the view property, the same place RefreshMargin puts it.
void TNimbaraEdit::RefreshMarginUnit() {
  const float f = PixelsPerUnit(FUnitsProgram);
  const TNMBPageProperty& page = *FPageProperty;
  FLeftMargin100Pix = RoundInt(page.LeftMargin() * f);
  FTopMargin100Pix = RoundInt(page.TopMargin() * f);
  FRightMargin100Pix = RoundInt(page.RightMargin() * f);
  FBottomMargin100Pix = RoundInt(page.BottomMargin() * f);
  FPageWidth100Pix = RoundInt(FViewProperty->PageWidth() * f);
  FPageHeight100Pix = RoundInt(FViewProperty->PageHeight() * f);
  UpdateDocParameters();
  RefreshZoomMargins();
}

// One-way copy into the main editor's document parameters; nothing is read back. The zoom is
// rounded to a whole percent there, while the view property keeps its exact value.
void TNimbaraEdit::UpdateDocParameters() {
  if (!FZentrovaEdit) return;
  TZTDocParameters& params = FZentrovaEdit->DocParameters();
  const TNMBPageProperty& page = *FPageProperty;
  params.SetOrientation(page.Orientation());
  params.SetZoomPercent(RoundInt(FViewProperty->ZoomPercent()));
  params.SetZoomMode(FViewProperty->ZoomMode());
  params.SetUnits(FUnitsProgram);
  params.SetPageWidth(page.PageWidth());
  params.SetPageHeight(page.PageHeight());
  params.SetLeftMargin(page.LeftMargin());
  params.SetTopMargin(page.TopMargin());
  params.SetRightMargin(page.RightMargin());
  params.SetBottomMargin(page.BottomMargin());
  params.SetHeaderY(page.HeaderY());
  params.SetFooterY(page.FooterY());
}

// Minimum and maximum text width get the same value, which pins the text to the page's width.
// ZTNPaint is included because notes are measured in it: UpdateChangedFootnotes compares its width
// with the one an endnote was laid out for. Nothing is reformatted here and the vertical margins
// are left to the caller.
void TNimbaraEdit::SetInnerMarginsAndWidth(Integer left, Integer right, Integer textWidth) {
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter, ZTNPaint, FZTNote}) {
    if (!e) continue;
    e->SetLeftMargin(left);
    e->SetRightMargin(right);
    e->SetMinTextWidth(textWidth);
    e->SetMaxTextWidth(textWidth);
  }
}

void TNimbaraEdit::RefreshData() {
  // FCanRefreshData doubles as the re-entry lock: a call that arrives while a refresh is running
  // ends here.
  if (IsNotReady() || !FCanRefreshData || !IsNotFormatting()) return;
  FCanRefreshData = false;
  // Keeps SetMarginCore out while the main editor is given its margins and reformatted.
  FCanUpdateMargin = false;
  RefreshZoomMargins();
  UpdateDocParameters();
  TZentrovaEdit& main = *FZentrovaEdit;
  // What the side margins leave of the page: a page 800 wide with margins of 100 and 60 has 640
  // for text.
  const Integer textWidth = FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix;
  // Must be worked out before the setters below, after which both sides would be equal. It spares
  // the document a reformat when neither the margins nor the text width differ.
  const bool changed = main.LeftMargin() != FLeftMargin100Pix || main.TopMargin() != FTopMargin100Pix ||
                       main.RightMargin() != FRightMargin100Pix || main.BottomMargin() != FBottomMargin100Pix ||
                       main.MinTextWidth() != textWidth || main.MaxTextWidth() != textWidth;
  main.SetLeftMargin(FLeftMargin100Pix);
  main.SetTopMargin(FTopMargin100Pix);
  main.SetRightMargin(FRightMargin100Pix);
  main.SetBottomMargin(FBottomMargin100Pix);
  main.SetMinTextWidth(textWidth);
  main.SetMaxTextWidth(textWidth);
  if (changed) main.Reformat();
  // Margin changes are allowed again before the zoom mode is applied, but FCanRefreshData stays
  // false until after it, so a RefreshData call made from there does nothing.
  FCanUpdateMargin = true;
  ApplyZoomModeQuietly();
  FCanRefreshData = true;
}

// Common path of SetMargin, SetMarginMM and SetMarginUnit. A pixel value of -1 means that the side
// stays as it is. With inUnits the unit lengths are stored and the pixels follow from them;
// otherwise the pixels are stored and the lengths follow.
void TNimbaraEdit::SetMarginCore(Integer marginLeft, Integer marginTop, Integer marginRight, Integer marginBottom,
                                 bool inUnits, TZTLength unitLeft, TZTLength unitTop, TZTLength unitRight,
                                 TZTLength unitBottom) {
  // A call made during another margin change, a refresh or a formatting pass is dropped, not
  // queued; the caller gets no sign of it.
  if (!FCanUpdateMargin || fBusy || IsNotReady() || !IsNotFormatting()) return;
  FCanUpdateMargin = false;
  fBusy = true;
  ForbidChangeHeight = true;
  // Working copies for the handler, which is also given the current margins to compare with. The
  // -1 tests below look at these copies, so they must come after the call.
  Integer l = marginLeft, t = marginTop, r = marginRight, b = marginBottom;
  if (OnMarginsChanged)
    OnMarginsChanged(this, l, t, r, b, FLeftMargin100Pix, FTopMargin100Pix, FRightMargin100Pix, FBottomMargin100Pix);
  if (inUnits) {
    // The lengths are stored; the handler only decides which sides change.
    TNMBPageProperty& page = *FPageProperty;
    if (l != -1) page.StoreLeftMargin(unitLeft);
    if (t != -1) page.StoreTopMargin(unitTop);
    if (r != -1) page.StoreRightMargin(unitRight);
    if (b != -1) page.StoreBottomMargin(unitBottom);
    RefreshMarginUnit();
  } else {
    // Here the pixel values themselves are taken over, unlike in the branch above, where they
    // merely select the sides.
    if (l != -1) FLeftMargin100Pix = l;
    if (t != -1) FTopMargin100Pix = t;
    if (r != -1) FRightMargin100Pix = r;
    if (b != -1) FBottomMargin100Pix = b;
    RefreshMargin();
  }
  TZentrovaEdit& main = *FZentrovaEdit;
  // The main editor still has its old margins at this point. Comparing after the setters below
  // would find no difference, and the document would not be marked as modified.
  if (main.LeftMargin() != FLeftMargin100Pix || main.TopMargin() != FTopMargin100Pix ||
      main.RightMargin() != FRightMargin100Pix || main.BottomMargin() != FBottomMargin100Pix)
    main.SetModified(true);
  const Integer textWidth = FPageWidth100Pix - FLeftMargin100Pix - FRightMargin100Pix;
  SetInnerMarginsAndWidth(FLeftMargin100Pix, FRightMargin100Pix, textWidth);
  main.SetTopMargin(FTopMargin100Pix);
  main.SetBottomMargin(FBottomMargin100Pix);
  if (main.ZTData->State.Contains(ztstSkipFormatting)) main.Reformat();
  // Header and footer have just received new side margins and a new text width, so their lines are
  // broken again. This happens while ForbidChangeHeight is still set.
  for (TZentrovaEdit* e : {FZTHeader, FZTFooter})
    if (e) e->Reformat();
  ForbidChangeHeight = false;
  // fBusy is still set and FCanUpdateMargin still false, so a margin change triggered by applying
  // the zoom mode returns at the guard above.
  ApplyZoomModeQuietly();
  FCanUpdateMargin = true;
  fBusy = false;
}

// Takes pixels at zoom 100. The four zero lengths are placeholders that go unread when inUnits is
// false.
void TNimbaraEdit::SetMargin(Integer marginLeft, Integer marginTop, Integer marginRight, Integer marginBottom) {
  SetMarginCore(marginLeft, marginTop, marginRight, marginBottom, false, 0, 0, 0, 0);
}

void TNimbaraEdit::SetMarginMM(Extended marginLeftMM, Extended marginTopMM, Extended marginRightMM,
                               Extended marginBottomMM) {
  // -1 is passed through before the conversion, since scaling it would turn "leave this side" into
  // a real margin. At 96 pixels per inch, 10 mm is 37.8 and becomes 38.
  const auto px = [](Extended mm) { return mm == -1 ? -1 : RoundInt(mm * UnitsPerInchH(ztuPixels) / 25.4L); };
  SetMargin(px(marginLeftMM), px(marginTopMM), px(marginRightMM), px(marginBottomMM));
}

// Passes both forms of each margin: the rounded pixels for the handler and the -1 tests, the exact
// length for storage. At 96 pixels per inch, 0.33 inch is 32 pixels, and going through SetMargin
// would store 0.3333 in its place.
void TNimbaraEdit::SetMarginUnit(TZTLength marginLeft, TZTLength marginTop, TZTLength marginRight,
                                 TZTLength marginBottom) {
  const float f = PixelsPerUnit(FUnitsProgram);
  const auto px = [f](TZTLength v) { return v == -1 ? -1 : RoundInt(v * f); };
  SetMarginCore(px(marginLeft), px(marginTop), px(marginRight), px(marginBottom), true, marginLeft, marginTop,
                marginRight, marginBottom);
}

// ---- Page queries and navigation.

Integer TNimbaraEdit::GetPageStartDrawItemNo(Integer pageNo) const {
  // Page numbers start at 1 and the page arrays at 0. Since -1 stands for a page out of range,
  // callers must test the result before using it as an index.
  if (pageNo < 1 || pageNo > FPageCount) return -1;
  return FPages.PageStartDrawItemNo[static_cast<std::size_t>(pageNo - 1)];
}

// A negative result means that the page does not start inside a table, or that there is no such
// page; callers that must tell the two apart check the page number first.
Integer TNimbaraEdit::GetPageStartTableItem(Integer pageNo) const {
  if (pageNo < 1 || pageNo > FPageCount) return -1;
  return FPages.PageStartTableItem[static_cast<std::size_t>(pageNo - 1)];
}

Integer TNimbaraEdit::GetPageStartTableRow(Integer pageNo) const {
  if (pageNo < 1 || pageNo > FPageCount) return -1;
  return FPages.PageStartTableRow[static_cast<std::size_t>(pageNo - 1)];
}

// offs has two meanings: the offset in the item where the page's first line starts, or the table
// row when the page starts inside a table. GetPageStartTableItem tells which one applies. Both
// outputs stay -1 when there is no answer.
void TNimbaraEdit::GetPageStartItemNo(Integer pageNo, Integer& itemNo, Integer& offs) {
  itemNo = offs = -1;
  if (pageNo < 1 || pageNo > FPageCount || !FZentrovaEdit) return;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const Integer drawItemNo = FPages.PageStartDrawItemNo[i];
  const TZTDrawLines& lines = FZentrovaEdit->ZTData->DrawItems;
  // The page arrays and the document's lines are separate data, so a line number from an earlier
  // page count may no longer exist.
  if (drawItemNo < 0 || drawItemNo >= lines.Count()) return;
  itemNo = lines[drawItemNo]->ItemNo;
  offs = FPages.PageStartTableItem[i] < 0 ? lines[drawItemNo]->Offs : FPages.PageStartTableRow[i];
}

// Gives the item a page ends with and the offset where it ends there; for a table split across
// pages the offset is a row number, as in GetPageStartItemNo.
void TNimbaraEdit::GetPageLastItemNo(Integer pageNo, Integer& itemNo, Integer& offs) {
  itemNo = offs = -1;
  if (pageNo < 1 || pageNo > FPageCount || !FZentrovaEdit) return;
  TCustomZTFormattedData& doc = *FZentrovaEdit->ZTData;
  // The last page ends where the document ends, so the page arrays are not needed. In a document
  // without items both outputs are -1.
  if (pageNo == FPageCount) {
    itemNo = doc.ItemCount() - 1;
    offs = itemNo >= 0 ? doc.GetOffsAfterItem(itemNo) : -1;
    return;
  }
  const auto i = static_cast<std::size_t>(pageNo - 1);
  itemNo = FPages.PageEndItemNo[i];
  Integer nextItem = -1, nextOffs = -1;
  GetPageStartItemNo(pageNo + 1, nextItem, nextOffs);
  // The next page starts with the same item, so the item is cut by the page break and its own end
  // lies further on. Index i + 1 is valid because the last page was handled above.
  if (itemNo == nextItem) {
    if (FPages.PageStartTableItem[i + 1] < 0) {
      const Integer prior = FPages.PageStartDrawItemNo[i + 1] - 1;
      if (prior >= 0) {
        DrawItem2Item(doc, prior, doc.GetOffsAfterDrawItem(prior), itemNo, offs);
        return;
      }
    } else {
      offs = FPages.PageEndTableRow[i];
      return;
    }
  }
  if (itemNo >= 0 && itemNo < doc.ItemCount()) offs = doc.GetOffsAfterItem(itemNo);
}

// Scrolls to the page's top, puts the caret at the page's start, in the text or in a table cell,
// and then scrolls to the caret.
void TNimbaraEdit::SetCurPage(Integer pageNo) {
  if (pageNo < 1 || pageNo > FPageCount || IsNotReady()) return;
  const Integer drawItemNo = GetPageStartDrawItemNo(pageNo);
  TCustomZTFormattedData& doc = *FZentrovaEdit->ZTData;
  if (drawItemNo < 0 || drawItemNo >= doc.DrawItems.Count()) {
    // The page's first line is no longer in the document, so the pages are counted again and this
    // request ends without moving the view or the caret.
    CalculatePageCount();
    return;
  }
  // The scroll position counts steps, not pixels: a distance of 1200 with a step of 10 is position
  // 120. The lower bound of 1 prevents a division by zero.
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  SetVScrollPos(RoundInt(GetPageClientRect(pageNo).top - OffsetY()) / step);
  if (GetPageStartTableItem(pageNo) < 0) {
    Integer itemNo = -1, offs = -1;
    DrawItem2Item(doc, drawItemNo, doc.DrawItems[drawItemNo]->Offs, itemNo, offs);
    // Start and end of the selection are the same, which places a caret and selects nothing. The
    // caret goes into the document EditDocument returns and is left alone when that is null.
    if (TCustomZTFormattedData* edited = EditDocument(&doc)) SetSelectionBounds(*edited, itemNo, offs, itemNo, offs);
  } else {
    EditFirstCellOfRow(GetPageStartTableItem(pageNo), GetPageStartTableRow(pageNo));
  }
  ScrollToCaret();
}

// Puts the caret at the start of the row's first existing cell. Column positions that hold no cell
// are skipped, and once a cell is found the search ends, even if EditDocument returns null for it.
// An item that is not a table, or a row outside it, is ignored.
void TNimbaraEdit::EditFirstCellOfRow(Integer tableItemNo, Integer row) {
  auto* table = dynamic_cast<TZTTableItemInfo*>(FZentrovaEdit->ZTData->GetItem(tableItemNo));
  if (!table || row < 0 || row >= table->RowCount()) return;
  for (Integer col = 0; col < table->ColCount(); ++col) {
    TZTTableCellData* cell = table->Rows()[row]->Cells(col);
    if (!cell) continue;
    if (TCustomZTFormattedData* edited = EditDocument(cell)) {
      const Integer offs = edited->GetOffsBeforeItem(0);
      SetSelectionBounds(*edited, 0, offs, 0, offs);
    }
    return;
  }
}

// With freely placed pages, the pages are tested in ascending order and the lowest number in view
// wins; otherwise the page at the client area's top left corner is taken. The result is -1 when no
// page is in view in the first case.
Integer TNimbaraEdit::GetFirstVisiblePage() const {
  if (FViewProperty->FreePosPage()) {
    for (Integer page = 1; page <= FPageCount; ++page)
      if (PageMeetsClientArea(page)) return page;
    return -1;
  }
  const TRect client = GetClientRect();
  Integer page = -1;
  GetPageAt(client.left, client.top, page);
  return page;
}

// Counterpart of GetFirstVisiblePage: the search runs down from the last page, or the page at the
// bottom left corner is taken.
Integer TNimbaraEdit::GetLastVisiblePage() const {
  if (FViewProperty->FreePosPage()) {
    for (Integer page = FPageCount; page >= 1; --page)
      if (PageMeetsClientArea(page)) return page;
    return -1;
  }
  const TRect client = GetClientRect();
  Integer page = -1;
  GetPageAt(client.left, client.top + GetClientHeight(), page);
  return page;
}

bool TNimbaraEdit::PageMeetsClientArea(Integer pageNo) const {
  // The page's rectangle is in client coordinates and moves with scrolling, so it is compared with
  // an area that starts at 0, 0.
  return RectsMeet(GetPageClientRect(pageNo), TRect{0, 0, GetClientWidth(), GetClientHeight()});
}

// Finds the caret's line and column within the current page, not within the document. Both are -1
// when the editor is not ready, is formatting or has no valid current page, and 1 when the page
// has no first line recorded.
void TNimbaraEdit::GetCurrentLineCol(Integer& line, Integer& column) {
  line = column = -1;
  if (IsNotReady() || FPageCount < 1 || FCurrentPage < 1 || FCurrentPage > FPageCount || !IsNotFormatting()) return;
  const Integer first = GetPageStartDrawItemNo(FCurrentPage);
  if (first < 0) {
    line = column = 1;
    return;
  }
  TZTEditZTData& doc = FZentrovaEdit->EditData();
  Integer caretDrawItemNo = -1, offs = 0;
  Item2DrawItem(doc, doc.GetCurItemNo(), doc.GetOffsetInCurItem(), caretDrawItemNo, offs, ztdpBetterBelow);
  if (caretDrawItemNo < 0) return;
  // One visual line may consist of several draw items, so just those that begin a new line are
  // counted. With the page starting at item 20, the caret in 24, and items 20, 22 and 24 beginning
  // lines, the result is 3.
  line = 0;
  for (Integer d = first; d <= caretDrawItemNo; ++d)
    if (doc.DrawItems[d]->FromNewLine) ++line;
  column = offs;
  // Adds the lengths of the draw items before the caret's on the same line. If item 22 begins the
  // line and the caret is in 24, the lengths of 23 and 22 are added to its offset. The bound at
  // first keeps text of the previous page out of the sum.
  for (Integer d = caretDrawItemNo; d > first && !doc.DrawItems[d]->FromNewLine; --d)
    column += doc.GetOffsAfterDrawItem(d - 1) - doc.GetOffsBeforeDrawItem(d - 1);
}

// Stays put on the first page, as NextCurPage does on the last; there is no wrap-around.
void TNimbaraEdit::PriorCurPage() {
  if (FCurrentPage > 1) SetCurPage(FCurrentPage - 1);
}

void TNimbaraEdit::NextCurPage() {
  if (FCurrentPage < FPageCount) SetCurPage(FCurrentPage + 1);
}

// ---- Editing shortcuts and read-only state.

void TNimbaraEdit::Copy() {
  if (IsNotReady()) return;
  FZentrovaEdit->CopyDef();
}

void TNimbaraEdit::Cut() {
  if (IsNotReady()) return;
  FZentrovaEdit->CutDef();
  // Removing text can change the number of pages, so they are counted again before the buffer is
  // updated. Paste does the same; Copy leaves the text alone and needs neither step.
  CalculatePageCount();
  UpdateBuffer();
}

void TNimbaraEdit::Paste() {
  if (IsNotReady()) return;
  FZentrovaEdit->Paste();
  CalculatePageCount();
  UpdateBuffer();
}

// Selects in the main document, even when a header, footer or note is the one being edited.
void TNimbaraEdit::SelectAll() {
  if (IsNotReady()) return;
  FZentrovaEdit->ZTData->SelectAll();
}

void TNimbaraEdit::InsertPageBreak() {
  if (IsNotReady()) return;
  FZentrovaEdit->InsertPageBreak();
  // Focus is requested just when the control is able to take it.
  if (Enabled() && Visible() && CanFocus()) SetFocus();
}

// Reports the main editor's state alone, and false when there is none.
bool TNimbaraEdit::GetReadOnly() const { return FZentrovaEdit && FZentrovaEdit->ReadOnly(); }

// Applies to the header, footer, note and main editors, skipping those already in the wanted
// state. A repaint follows only if the main editor changed, which is also the one GetReadOnly
// reports.
void TNimbaraEdit::SetReadOnly(bool value) {
  bool mainChanged = false;
  for (TZentrovaEdit* e : {FZTHeader, FZTFooter, FZTNote, FZentrovaEdit}) {
    if (!e || e->ReadOnly() == value) continue;
    e->SetReadOnly(value);
    mainChanged = mainChanged || e == FZentrovaEdit;
  }
  if (mainChanged) Invalidate();
}

// ---- Settings objects.

void TNimbaraEdit::SetPageProperty(const TNMBPageProperty& value) {
  // The existing settings object is filled from the value, not replaced, so pointers to it stay
  // valid. The other setters of this group work the same way.
  FPageProperty->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetViewProperty(const TNMBViewProperty& value) {
  FViewProperty->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetBackgroundProperty(const TNMBBackgroundProperty& value) {
  FBackgroundProperty->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetMenuHButtons(const TNMBButtonCollection& value) {
  FMenuHButtons->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetMenuVButtons(const TNMBButtonCollection& value) {
  FMenuVButtons->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetMenuHorizontal(const TNMBPropertyTBH& value) {
  FMenuHorizontal->Assign(value);
  Invalidate();
}

void TNimbaraEdit::SetMenuVertical(const TNMBPropertyTBV& value) {
  FMenuVertical->Assign(value);
  Invalidate();
}

// ---- Properties of the main inner editor.

TZTOptions TNimbaraEdit::ZTOptions() const { return FZentrovaEdit ? FZentrovaEdit->Options() : 0; }
// Without a main editor the value is dropped, not kept for later, and the getter then returns its
// default. Setting the value already in force does not reach the editor. Most of the pairs below
// follow this pattern.
void TNimbaraEdit::SetZTOptions(TZTOptions value) {
  if (FZentrovaEdit && FZentrovaEdit->Options() != value) FZentrovaEdit->SetOptions(value);
}
TZTEditorOptions TNimbaraEdit::ZTEditorOptions() const {
  return FZentrovaEdit ? FZentrovaEdit->EditorOptions() : TZTEditorOptions{};
}
void TNimbaraEdit::SetZTEditorOptions(TZTEditorOptions value) {
  if (FZentrovaEdit && !(FZentrovaEdit->EditorOptions() == value)) FZentrovaEdit->SetEditorOptions(value);
}
TZTRTFOptions TNimbaraEdit::RTFOptions() const { return FZentrovaEdit ? FZentrovaEdit->RTFOptions() : 0; }
void TNimbaraEdit::SetRTFOptions(TZTRTFOptions value) {
  if (FZentrovaEdit && FZentrovaEdit->RTFOptions() != value) FZentrovaEdit->SetRTFOptions(value);
}
IZTRTFReadProperties* TNimbaraEdit::RTFReadProperties() const {
  return FZentrovaEdit ? FZentrovaEdit->RTFReadProperties() : nullptr;
}
// A null value is ignored, so this call cannot be used to clear the properties.
void TNimbaraEdit::SetRTFReadProperties(const IZTRTFReadProperties* value) {
  if (FZentrovaEdit && value) FZentrovaEdit->SetRTFReadProperties(value);
}
TZTFOptions TNimbaraEdit::ZTFOptions() const { return FZentrovaEdit ? FZentrovaEdit->ZTFOptions() : TZTFOptions{}; }
void TNimbaraEdit::SetZTFOptions(TZTFOptions value) {
  if (FZentrovaEdit && !(FZentrovaEdit->ZTFOptions() == value)) FZentrovaEdit->SetZTFOptions(value);
}
TZTTabNavigationType TNimbaraEdit::TabNavigation() const {
  return FZentrovaEdit ? FZentrovaEdit->TabNavigation() : zttnNone;
}
void TNimbaraEdit::SetTabNavigation(TZTTabNavigationType value) {
  if (FZentrovaEdit && FZentrovaEdit->TabNavigation() != value) FZentrovaEdit->SetTabNavigation(value);
}
TZTBiDiMode TNimbaraEdit::BiDiMode() const { return FZentrovaEdit ? FZentrovaEdit->BiDiMode() : ztbdUnspecified; }
void TNimbaraEdit::SetBiDiMode(TZTBiDiMode value) {
  if (FZentrovaEdit && FZentrovaEdit->BiDiMode() != value) FZentrovaEdit->SetBiDiMode(value);
}
TCPEventKind TNimbaraEdit::CPEventKind() const { return FZentrovaEdit ? FZentrovaEdit->CPEventKind() : cpeNone; }
void TNimbaraEdit::SetCPEventKind(TCPEventKind value) {
  if (FZentrovaEdit && FZentrovaEdit->CPEventKind() != value) FZentrovaEdit->SetCPEventKind(value);
}
TColor TNimbaraEdit::ZTColor() const { return FZentrovaEdit ? FZentrovaEdit->Color() : clNone; }
void TNimbaraEdit::SetZTColor(TColor value) {
  if (FZentrovaEdit && FZentrovaEdit->Color() != value) FZentrovaEdit->SetColor(value);
}
TBackgroundStyle TNimbaraEdit::ZTBackgroundStyle() const {
  return FZentrovaEdit ? FZentrovaEdit->BackgroundStyle() : bsNoBitmap;
}
void TNimbaraEdit::SetZTBackgroundStyle(TBackgroundStyle value) {
  if (FZentrovaEdit && FZentrovaEdit->BackgroundStyle() != value) FZentrovaEdit->SetBackgroundStyle(value);
}
// Points at the bitmap inside the main editor: it stays the editor's property and must not be
// deleted or used after the editor is gone.
TBitmap* TNimbaraEdit::ZTBackgroundBitmap() const {
  return FZentrovaEdit ? &FZentrovaEdit->BackgroundBitmap() : nullptr;
}
void TNimbaraEdit::SetZTBackgroundBitmap(const TBitmap* value) {
  if (FZentrovaEdit) FZentrovaEdit->SetBackgroundBitmap(value);
}
TZTFReaderStyleMode TNimbaraEdit::ZTFParaStylesReadMode() const {
  return FZentrovaEdit ? FZentrovaEdit->ZTFParaStylesReadMode() : ztf_sInsertMerge;
}
// Passed on without comparing it with the current mode, as in the text style setter below.
void TNimbaraEdit::SetZTFParaStylesReadMode(TZTFReaderStyleMode value) {
  if (FZentrovaEdit) FZentrovaEdit->SetZTFParaStylesReadMode(value);
}
TZTFReaderStyleMode TNimbaraEdit::ZTFTextStylesReadMode() const {
  return FZentrovaEdit ? FZentrovaEdit->ZTFTextStylesReadMode() : ztf_sInsertMerge;
}
void TNimbaraEdit::SetZTFTextStylesReadMode(TZTFReaderStyleMode value) {
  if (FZentrovaEdit) FZentrovaEdit->SetZTFTextStylesReadMode(value);
}
// The mode is remembered even when no editor is active; of the inner editors, just the active one
// is told here.
void TNimbaraEdit::SetAnimationMode(TZTAnimationMode value) {
  FAnimationMode = value;
  if (FActiveEditor) FActiveEditor->SetAnimationMode(value);
}
// 0 is also the answer when there is no scroll bar, so it does not prove that scheme 0 is in use.
Integer TNimbaraEdit::HScrollBarSchemeIndex() const { return FScrollBarH ? FScrollBarH->SkinSchemeIndex() : 0; }
void TNimbaraEdit::SetHScrollBarSchemeIndex(Integer value) {
  if (FScrollBarH) FScrollBarH->SetSkinSchemeIndex(value);
  Invalidate();
}
Integer TNimbaraEdit::VScrollBarSchemeIndex() const { return FScrollBarV ? FScrollBarV->SkinSchemeIndex() : 0; }
void TNimbaraEdit::SetVScrollBarSchemeIndex(Integer value) {
  if (FScrollBarV) FScrollBarV->SetSkinSchemeIndex(value);
  Invalidate();
}

}  // namespace nmb
