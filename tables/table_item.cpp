/*
 * Implements the table item: a document item that holds a grid of cells, each with a document of
 * its own. Construction builds the grid, Inserting links the grid and its cells to the holding
 * document, and Inserted then joins the cells' items to the document-wide lists, once per table.
 * Sizes come from TZTTableFormatter: screen layout is kept in Fmt and reused between passes as far
 * as the state flags allow, while printing writes to a separate structure. Colours fall back from
 * cell to table to paragraph to document through the holder that the rows point to, so these
 * lookups depend on Inserting having set it.
 */
#include "tables/table_item.h"

#include <atomic>

#include "editor/edit_data.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "model/zt_item_registry.h"
#include "platform/ui/screen_cursors.h"
#include "tables/table_formatting.h"
#include "tables/table_print_info.h"

namespace zt {

namespace {

// The table unit's start-up registration (also keeps the class in programs that link it).
const bool kTableItemClassRegistered = [] {
  RegisterTableItemClass();
  return true;
}();

}  // namespace

// Pairs ztsnTable, the style number Init gives to each table, with the class object that ItemClass
// returns.
void RegisterTableItemClass() { RegisterItemClass(ztsnTable, TZTTableItemInfo::StaticItemClass()); }

const TZTItemClass& TZTTableItemInfo::StaticItemClass() { return ZTItemClassOf<TZTTableItemInfo>("TZTTableItemInfo"); }
const TZTItemClass& TZTTableItemInfo::ItemClass() const { return StaticItemClass(); }

TZTTableItemInfo::TZTTableItemInfo(platform::TPersistent* ZTData) : TZTFullLineItemInfo(ZTData) {
  // A ZTData that is no document casts to nullptr, which leaves the grid without a holding
  // document until Inserting sets one.
  Init(1, 1, dynamic_cast<TCustomZTData*>(ZTData));
}

TZTTableItemInfo::TZTTableItemInfo(Integer nRows, Integer nCols, TCustomZTData* AMainZTData)
    : TZTFullLineItemInfo(AMainZTData) {
  Init(nRows, nCols, AMainZTData);
}

void TZTTableItemInfo::Init(Integer nRows, Integer nCols, TCustomZTData* AMainZTData) {
  StyleNo = ztsnTable;
  FRows = std::make_unique<TZTTableRows>(nRows, nCols, AMainZTData, this);
  FVisibleBorders = std::make_unique<TZTBooleanRect>(true);
  // Inserted looks for this flag and clears it, so that only the first insertion joins the cells'
  // items to the lists.
  State.Include(zttsJustCreated);
  // The pointers of the table's edges, which select a row or a column.
  platform::RegisterCursor(105, "ZT_SELECTCOL_CURSOR");
  platform::RegisterCursor(104, "ZT_SELECTROW_CURSOR");
}

TZTTableItemInfo::~TZTTableItemInfo() {
  // The open editor goes first: its destructor moves the items back into the cell, so cell and
  // grid must still exist.
  DestroyInplace(false);
  ClearTemporaryState();
  // The cells go while the grid is still there: freeing a cell's notes asks for the table.
  FRows->Clear();
  FRows.reset();
}

void TZTTableItemInfo::ClearTemporaryState() { Fmt.Clear(); }

// Each call gives a new number, starting at 1, for the whole process; the atomic counter keeps
// marks distinct even when tables are handled on several threads.
platform::Int64 TZTTableItemInfo::NewPageCutsMark() {
  static std::atomic<platform::Int64> last{0};
  return ++last;
}

// Gives this table and the tables nested in its cells, at any depth, new marks.
void TZTTableItemInfo::ClearPageCuts() {
  FPageCutsMark = NewPageCutsMark();
  const TZTTableRows& rows = Rows();
  for (Integer r = 0; r < rows.RowCount(); ++r)
    for (Integer col = 0; col < rows[r]->SlotCount(); ++col)
      if (TZTTableCellData* cell = rows[r]->Cells(col)) {
        // The items are reached through GetZTData because an open cell's items live in its
        // editor's document, where a nested table would otherwise be missed.
        TCustomZTData& data = *cell->GetZTData();
        for (Integer itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
          if (data.GetItem(itemNo)->StyleNo == ztsnTable)
            if (auto* nested = dynamic_cast<TZTTableItemInfo*>(data.GetItem(itemNo))) nested->ClearPageCuts();
      }
}

// The result is nullptr for a slot without a cell of its own, so callers have to test it.
TZTTableCellData* TZTTableItemInfo::GetCells(Integer Row, Integer Col) const {
  return FRows->GetItems(Row)->Cells(Col);
}

TZTStyle* TZTTableItemInfo::GetZTStyle() const {
  return FRows->FMainZTData ? FRows->FMainZTData->GetZTStyle() : nullptr;
}

Integer TZTTableItemInfo::GetMyItemNo() {
  TCustomZTData* data = FRows->FMainZTData;
  if (!data) return -1;
  // The cached number is trusted only while this very item still stands there, so edits above the
  // table need not report to it. With 4 cached and an item inserted at 2, position 4 holds another
  // item; the search then finds 5 and caches that.
  if (CachedItemNo >= 0 && CachedItemNo < data->ItemCount() && data->GetItem(CachedItemNo) == this) return CachedItemNo;
  CachedItemNo = data->GetItemNo(this);
  return CachedItemNo;
}

bool TZTTableItemInfo::CanUseHeadingRowCount() const {
  if (FHeadingRowCount <= 0) return false;
  // Heading rows can be repeated only if no cell reaches from them into the body. With two heading
  // rows, a cell in row 1 spanning 2 rows gives 1 + 2 = 3 > 2 and rules the heading out, while the
  // same cell in row 0 gives 2 and is fine.
  const Integer heading = std::min(FHeadingRowCount, RowCount());
  for (Integer r = 0; r < heading; ++r) {
    const TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c)
      if (TZTTableCellData* cell = row->Cells(c); cell && r + cell->RowSpan() > heading) return false;
  }
  return true;
}

bool TZTTableItemInfo::HasRowPageBreaks(Integer FromRow, Integer ToRow) const {
  // The first body row counts: a break before it starts the table's body on a new page.
  if (FromRow < 0) FromRow = std::max<Integer>(FHeadingRowCount, 0);
  // A negative ToRow means the last row; the loop clamps both ends, so a range outside the table
  // finds nothing instead of reading past the rows.
  if (ToRow < 0) ToRow = RowCount() - 1;
  for (Integer r = std::max<Integer>(FromRow, 0); r <= std::min(ToRow, RowCount() - 1); ++r)
    if (FRows->GetItems(r)->PageBreakBefore()) return true;
  return false;
}

// ---- Colours.

namespace {

// The background colour of the table's paragraph when the table lies in a formatted document.
bool ParagraphColor(const TZTTableItemInfo& table, TCustomZTData* data, platform::TColor& color) {
  // False means there is no formatted document or no style sheet, and color is then left as the
  // caller set it. True may still come with clNone, when the paragraph has no background.
  auto* formatted = dynamic_cast<TCustomZTFormattedData*>(data);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  if (!formatted || !style) return false;
  const Integer itemNo = const_cast<TZTTableItemInfo&>(table).GetMyItemNo();
  // The item is asked for its shown paragraph only when it is found in the document; otherwise its
  // own ParaNo serves, with a negative number taken as paragraph 0 below.
  const Integer paraNo = itemNo >= 0 ? formatted->GetShownItemParaNo(itemNo) : table.ParaNo;
  color = style->ParaStyles()->Items(std::max<Integer>(0, paraNo))->Background()->Color();
  return true;
}

}  // namespace

// The first colour set wins: the table's, the paragraph's, then the document's if UseDocColor.
// Outside a formatted document the result is clNone even with UseDocColor.
platform::TColor TZTTableItemInfo::GetTableColor(bool UseDocColor) const {
  if (FColor != platform::clNone) return FColor;
  TCustomZTData* data = FRows->FMainZTData;
  platform::TColor color = platform::clNone;
  if (!ParagraphColor(*this, data, color)) return platform::clNone;
  if (color == platform::clNone && UseDocColor) color = data->GetColor();
  return color;
}

platform::TColor TZTTableItemInfo::GetCellColor(const TZTTableCellData& Cell) const {
  if (Cell.Color() != platform::clNone) return Cell.Color();
  return GetTableColor(true);
}

// Unlike GetCellColor, this leaves the document's colour out: a cell that would only show that
// colour counts as transparent. The result of ParagraphColor can be ignored because color starts
// as clNone and stays so on failure.
bool TZTTableItemInfo::IsCellTransparent(const TZTTableCellData& Cell) const {
  if (Cell.Color() != platform::clNone || FColor != platform::clNone) return false;
  platform::TColor color = platform::clNone;
  ParagraphColor(*this, FRows->FMainZTData, color);
  return color == platform::clNone;
}

// ---- Background.

platform::TGraphic* TZTTableItemInfo::GetBackgroundImage() const {
  return FBackground ? FBackground->Image() : nullptr;
}

TZTItemBackgroundStyle TZTTableItemInfo::GetBackgroundStyle() const {
  return FBackground ? FBackground->ItemBackStyle() : ztbsColor;
}

// ---- Entering a document.

void TZTTableItemInfo::Inserting(platform::TObject* ZTData, TZTRawByteString& Text, bool Safe) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  FRows->FMainZTData = data;
  State.Set(zttsInserted, data != nullptr);
  // The root decides, not the direct holder, so a table nested in a cell of another table follows
  // the outermost document.
  State.Set(zttsEditMode, data && dynamic_cast<TZTEditZTData*>(data->GetRootData()) != nullptr);
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      // A cell must hold at least one item, so an empty one gets an empty text before it is linked
      // and told of the insertion.
      if (cell->ItemCount() == 0) cell->AddNL(u"", 0, 0);
      cell->LinkToRow(row);
      cell->Inserting(cell, Safe);
    }
  }
  TZTFullLineItemInfo::Inserting(ZTData, Text, Safe);
}

void TZTTableItemInfo::Inserted(platform::TObject* ZTData, Integer ItemNo) {
  TZTFullLineItemInfo::Inserted(ZTData, ItemNo);
  if (!State.Contains(zttsJustCreated)) return;
  // Clears the flag on every way out, the early returns below included.
  struct Done {
    TZTTableStates& s;
    ~Done() { s.Exclude(zttsJustCreated); }
  } done{State};
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  if (!data) return;
  Integer parentItemNo = -1;
  data->GetParentInfo(parentItemNo);
  // A document that is neither a root nor placed at an item of a parent is not part of a document
  // tree, so there are no lists to join through it.
  if (!data->GetFlags().Contains(ztflRoot) && parentItemNo < 0) return;
  JoinCellItemsToLists([](TCustomZTData& live, Integer i) { live.GetItem(i)->Inserted(&live, i); });
}

// Tell runs for each item after it has joined the lists, with the document that holds it at the
// moment and its index there.
void TZTTableItemInfo::JoinCellItemsToLists(const std::function<void(TCustomZTData&, Integer)>& Tell) {
  // Cells are visited in document order, so each item's predecessor in the lists is the one
  // visited last; only the first is looked for (before the table), which keeps a table of
  // many cells from searching all of them for every marker.
  TZTSeqItemInfo* lastSeq = nullptr;
  TZTMarkerItemInfo* lastMarker = nullptr;
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      TCustomZTData* live = cell->GetZTData();
      for (Integer i = 0; i < live->ItemCount(); ++i) {
        live->AddSeqInList(i, &lastSeq);
        live->AddMarkerInList(i, &lastMarker);
        Tell(*live, i);
        // What a nested item holds joins the lists its own way: look for the predecessor again.
        if (TCustomZTItemInfo* item = live->GetItem(i); item && item->GetBoolValue(ztbpHasSubZTData))
          lastSeq = nullptr, lastMarker = nullptr;
      }
    }
  }
}

// ---- Formatting.

Integer TZTTableItemInfo::PixelsX(TZTStyleLength Value) const {
  // Without a style sheet there is nothing to convert with, and the value is returned unchanged.
  TZTStyle* style = GetZTStyle();
  return style ? style->GetAsDevicePixelsX(Value, cursad) : Value;
}

Integer TZTTableItemInfo::PixelsY(TZTStyleLength Value) const {
  TZTStyle* style = GetZTStyle();
  return style ? style->GetAsDevicePixelsY(Value, cursad) : Value;
}

Integer TZTTableItemInfo::CalcMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                                       bool IncludeBestWidth) const {
  return TZTTableFormatter(*this, sad, Canvas).CalcMinWidth(IncludeBestWidth);
}

Integer TZTTableItemInfo::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas,
                                      platform::TPersistent*) const {
  return CalcMinWidth(sad, Canvas, true);
}

void TZTTableItemInfo::FormatForDevice(Integer DocWidth, const TZTScreenAndDevice& sad, platform::TCanvas* Canvas,
                                       TZTTableItemFormattingInfo& AFmt) {
  TZTCurSadScope scope(*this, &sad);
  // The scope has to stand while the formatter works, since PixelsX and PixelsY convert for the
  // device in cursad. A width of 0 marks the geometry as not laid out yet.
  AFmt.FWidth = 0;
  TZTTableFormatter formatter(*this, &sad, Canvas);
  // A printed table lies on paper: nothing may reach past the text.
  formatter.SetWithinDocWidth(true);
  formatter.FormatTable(DocWidth, AFmt, true, false, false);
}

// Hands just this cell to the formatter, for the screen; a table outside a formatted document has
// no canvas to measure on and is left alone.
void TZTTableItemInfo::LayOutCellAgain(TZTTableCellData& Cell) {
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  if (!holder) return;
  TZTCurSadScope scope(*this, nullptr);
  TZTTableFormatter(*this, nullptr, holder->GetFormatCanvas()).FormatCell(Cell, true, false);
}

// Printing returns early with the size in dli and touches neither Fmt nor the state flags, so a
// print between two screen passes does not disturb the reuse of the screen layout.
void TZTTableItemInfo::OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing,
                                        platform::TCanvas* Canvas, platform::TPersistent* ZTData,
                                        const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc, bool NoCaching,
                                        bool Reformatting, bool) {
  HShift = 0;
  Desc = 0;
  if (Printing && sad) {
    // The printing item keeps the printed geometry; without one only the size is asked.
    if (auto* info = dynamic_cast<TZTTablePrintInfo*>(dli)) {
      FormatForDevice(DocWidth, *sad, Canvas, info->Fmt);
      info->Width = info->Fmt.FWidth;
      info->Height = info->Fmt.FHeight;
      return;
    }
    TZTTableItemFormattingInfo device(false);
    FormatForDevice(DocWidth, *sad, Canvas, device);
    if (dli) dli->SetSize(device.FWidth, device.FHeight);
    return;
  }
  // Both flags describe changes since the last screen pass; they are read and cleared before the
  // layout, so each serves one pass only.
  const bool openCellChanged = State.Contains(zttsOpenCellChanged);
  const bool openCellWidthKept = State.Contains(zttsOpenCellWidthKept);
  State.Exclude(zttsOpenCellChanged);
  State.Exclude(zttsOpenCellWidthKept);
  // The zero width makes othersStand false below, which forces a full layout even when the
  // document width is the same.
  if (State.Contains(zttsModified)) {
    State.Exclude(zttsModified);
    Fmt.FWidth = 0;
  }
  TZTCurSadScope scope(*this, nullptr);
  TZTTableFormatter formatter(*this, nullptr, Canvas);
  // A document the page-layout editor hosts lies on pages: nothing may reach past their text.
  auto* holder = dynamic_cast<TCustomZTData*>(ZTData);
  formatter.SetWithinDocWidth(holder && holder->GetNimbaraInterface());
  // The other cells' lines stand as the last layout left them.
  const bool othersStand = openCellChanged && !NoCaching && Fmt.FWidth != 0 && DocWidth == FFormattedDocWidth;
  // Three cases, cheapest first. If the last pass was at 600 and DocWidth is 600 again, a changed
  // open cell that kept its width only needs the rows placed again; if its width changed, the
  // table is formatted with the other cells' lines kept. At 580, or with NoCaching, everything is
  // laid out.
  if (othersStand && openCellWidthKept)
    formatter.PlaceRowsAgain(Fmt, NoCaching, Reformatting);
  else
    formatter.FormatTable(DocWidth, Fmt, NoCaching, Reformatting, true, othersStand);
  // Kept for the comparison in the next pass, so it must be the width Fmt was really laid out for.
  FFormattedDocWidth = DocWidth;
  if (dli) dli->SetSize(Fmt.FWidth, Fmt.FHeight);
  LaidOutInHolder(ZTData);
}

}  // namespace zt
