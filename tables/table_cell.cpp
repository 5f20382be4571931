/*
 * Makes a table cell a document of its own that finds its surroundings through a chain of links:
 * row, rows, table and holding document. Places, paddings, options and hints are worked out along
 * that chain, and a broken link gives a neutral answer such as 0, -1 or null. The content's place
 * is the cell's corner plus the paddings plus the offset for vertical alignment, and the drawing
 * offsets and both origins are built on that same sum. While a cell is being edited, size
 * questions go to the document of the open editor, whose height includes the paddings. The
 * background object is made on demand and dropped again once it is empty.
 */
#include "tables/table_cell.h"

#include <algorithm>
#include <cstdint>

#include "foundation/device_units.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/lines/line_layout.h"
#include "layout/min_widths.h"
#include "model/items/zt_text_items.h"
#include "tables/table_item.h"
#include "tables/table_rows.h"

namespace zt {

std::unique_ptr<TZTStoreSubZTData> TZTTableStoreSubZTData::Duplicate() const {
  return std::make_unique<TZTTableStoreSubZTData>(Row, Col);
}

// Orders places by row and then by column, so (1, 5) comes before (2, 0). A place of another kind
// compares as equal.
Integer TZTTableStoreSubZTData::Compare(const TZTStoreSubZTData& StoreSub) const {
  const auto* other = dynamic_cast<const TZTTableStoreSubZTData*>(&StoreSub);
  if (!other) return 0;
  if (Row != other->Row) return Row < other->Row ? -1 : 1;
  return Col == other->Col ? 0 : (Col < other->Col ? -1 : 1);
}

// A new cell holds one empty text item in text and paragraph style 0, which is exactly what
// HasData takes for no data even when styles are checked.
TZTTableCellData::TZTTableCellData(TZTTableRow* ARow)
    : TZTItemFormattedData(ARow), FVisibleBorders(std::make_unique<TZTBooleanRect>(true)) {
  State = TZTStates{};
  AddNL(u"", 0, 0);
}

TZTTableCellData::~TZTTableCellData() {
  // The items go while the cell still reaches its table's document.
  Clear();
}

// The cast relies on the list being a table row, which is what the constructor and LinkToRow set.
TZTTableRow* TZTTableCellData::GetRow() const { return static_cast<TZTTableRow*>(List()); }

// Null while ContainerUndoItem is set or the row belongs to no rows, so callers have to test the
// result.
TZTTableItemInfo* TZTTableCellData::GetTable() const {
  TZTTableRow* row = GetRow();
  if (ContainerUndoItem || !row || !row->Rows()) return nullptr;
  return row->Rows()->FTable;
}

void TZTTableCellData::LinkToRow(TZTTableRow* ARow) { SetList(ARow); }

// Stores the table's present mark instead of a flag. Once the table's mark has a different value,
// CutByPage answers false without the cell being visited.
void TZTTableCellData::MarkCutByPage() {
  if (const TZTTableItemInfo* table = GetTable()) FPageCutMark = table->PageCutsMark();
}

bool TZTTableCellData::CutByPage() const {
  const TZTTableItemInfo* table = GetTable();
  return table && FPageCutMark == table->PageCutsMark();
}

TCustomZTFormattedData* TZTTableCellData::HoldingFormattedData() const {
  TZTTableRow* row = GetRow();
  return row ? dynamic_cast<TCustomZTFormattedData*>(row->GetParentData()) : nullptr;
}

// The padding in pixels, or 0 while the cell has no table or style. It is taken once per side, so
// the content's width loses it twice.
Integer TZTTableCellData::PadX() const {
  TZTTableItemInfo* table = GetTable();
  TZTStyle* style = table ? table->GetZTStyle() : nullptr;
  return style ? style->GetAsPixels(table->CellHPadding()) : 0;
}

Integer TZTTableCellData::PadY() const {
  TZTTableItemInfo* table = GetTable();
  TZTStyle* style = table ? table->GetZTStyle() : nullptr;
  return style ? style->GetAsPixels(table->CellVPadding()) : 0;
}

// ---- Attributes.

void TZTTableCellData::SetColor(platform::TColor Value) {
  FColor = Value;
  if (TCustomZTFormattedData* holder = HoldingFormattedData()) holder->ResetAniBackground();
}

platform::TGraphic* TZTTableCellData::GetBackgroundImage() const {
  return FBackground ? FBackground->Image() : nullptr;
}

void TZTTableCellData::SetBackgroundImage(const platform::TGraphic* Value) {
  // Compares the objects and not the pictures: handing the cell its own image changes nothing.
  if (Value == GetBackgroundImage()) return;
  if (!FBackground) {
    // Clearing a background that does not exist needs no new object.
    if (!Value || Value->Empty()) return;
    FBackground = std::make_unique<TZTBackground>(false);
  }
  FBackground->AssignImage(Value, this);
  // Keeps the rule that an empty background is no object at all; the getters read a null
  // FBackground as no image and as ztbsColor.
  if (FBackground->Empty()) FBackground.reset();
  if (TCustomZTFormattedData* holder = HoldingFormattedData()) holder->ResetAniBackground();
}

// The caller becomes the owner of the image. The background object goes too if nothing is left in
// it.
std::unique_ptr<platform::TGraphic> TZTTableCellData::ReleaseBackgroundImage() {
  if (!FBackground) return nullptr;
  std::unique_ptr<platform::TGraphic> image = FBackground->ReleaseImage();
  if (FBackground->Empty()) FBackground.reset();
  return image;
}

// Like SetBackgroundImage, but the cell takes over the image handed in.
void TZTTableCellData::TakeBackgroundImage(std::unique_ptr<platform::TGraphic> Value) {
  if (!FBackground) {
    if (!Value || Value->Empty()) return;
    FBackground = std::make_unique<TZTBackground>(false);
  }
  FBackground->TakeImage(std::move(Value), this);
  if (FBackground->Empty()) FBackground.reset();
  if (TCustomZTFormattedData* holder = HoldingFormattedData()) holder->ResetAniBackground();
}

TZTItemBackgroundStyle TZTTableCellData::GetBackgroundStyle() const {
  return FBackground ? FBackground->ItemBackStyle() : ztbsColor;
}

void TZTTableCellData::SetBackgroundStyle(TZTItemBackgroundStyle Value) {
  if (!FBackground) {
    // ztbsColor is already the answer of a cell without a background object.
    if (Value == ztbsColor) return;
    FBackground = std::make_unique<TZTBackground>(false);
  }
  FBackground->SetItemBackStyle(Value);
  if (FBackground->Empty()) FBackground.reset();
  if (TCustomZTFormattedData* holder = HoldingFormattedData()) holder->ResetAniBackground();
}

// ---- Questions.

TZTCellVAlign TZTTableCellData::GetRealVAlign() const {
  // The cell's own setting wins, then the row's; if both are default, or there is no row, the
  // content is centred.
  if (FVAlign != ztcVDefault) return FVAlign;
  TZTTableRow* row = GetRow();
  const TZTCellVAlign rowAlign = row ? row->VAlign() : ztcVDefault;
  return rowAlign == ztcVDefault ? ztcMiddle : rowAlign;
}

// Whether the content may make the cell higher. The option to ignore it works only together with a
// height set for the cell; without one the content still counts.
bool TZTTableCellData::IsContentHeightUsed() {
  if (IsVerticalText()) return false;
  TZTTableItemInfo* table = GetTable();
  return !(table && table->Options().Contains(zttoIgnoreContentHeight) && FBestHeight > 0);
}

// The height the cell asks for, without paddings: the larger of content and set height. Content of
// 80 with a set height of 50 gives 80, or 50 when the content is ignored.
Integer TZTTableCellData::GetCellHeight() {
  Integer h = 0;
  if (IsContentHeightUsed()) {
    // An open editor's document height counts its margins, which are the paddings.
    TCustomZTData* data = GetZTData();
    h = static_cast<TCustomZTFormattedData*>(data)->DocumentHeight;
    if (data != this) h = std::max<Integer>(0, h - 2 * PadY());
  }
  if (FBestHeight > 0) {
    TZTTableItemInfo* table = GetTable();
    TZTStyle* style = table ? table->GetZTStyle() : nullptr;
    // Without a style there is nothing to convert with, so the set height is used as it stands.
    const Integer best = style ? style->GetAsPixels(FBestHeight) : FBestHeight;
    if (best > h) h = best;
  }
  return h;
}

// The least width for the content, in the units of sad. Vertical text and a document without items
// ask for nothing, and a single empty text item asks for its indents alone.
Integer TZTTableCellData::GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* Canvas) {
  auto& data = *static_cast<TCustomZTFormattedData*>(GetZTData());
  if (data.ItemCount() == 0 || IsVerticalText()) return 0;
  TZTStyle* style = GetZTStyle();
  if (data.ItemCount() == 1 && data.GetItemStyle(0) >= 0 && data.ItemLength(0) == 0) {
    if (!style) return 0;
    const Integer paraNo = std::max<Integer>(0, data.GetItemPara(0));
    TParaInfo* p = style->ParaStyles()->Items(paraNo);
    // The indents as far as they take the line: negative ones end at the document's edges.
    Integer left = style->GetAsDevicePixelsX(p->LeftIndent(), sad);
    Integer right = style->GetAsDevicePixelsX(p->RightIndent(), sad);
    Integer first = style->GetAsDevicePixelsX(p->FirstIndent(), sad);
    BoundIndentsByEdges(ScreenToDeviceX(data.GetLeftMargin(), sad), ScreenToDeviceX(data.GetRightMargin(), sad),
                        data.GetParaBiDiMode(paraNo) == ztbdRightToLeft, left, right, first);
    // Added up in 64 bits, because the sum of three large indents could overflow an Integer.
    return ExtentAsInteger(std::int64_t{left} + right + first);
  }
  if (!style) return 10;
  // An open editor draws on a canvas of its own: asked on the holding document's drawing canvas,
  // it measures on its own one, which is no other scale (the measuring takes a canvas other than
  // the document's drawing canvas for a finer one).
  if (&data != this && Canvas)
    if (TCustomZTFormattedData* holder = HoldingFormattedData(); holder && Canvas == holder->GetCanvas())
      Canvas = data.GetCanvas();
  // A measured width of 0 is raised to 10, the same least width as when there is no style.
  const Integer w = CalculateMinDocWidthPlus(data, 0, sad, Canvas);
  return w == 0 ? 10 : w;
}

// How far alignment moves the content below the top padding. A turned cell and one cut by a page
// have no such shift. The result is negative when the content is higher than the cell.
Integer TZTTableCellData::GetExtraVOffs() {
  if (GetRotation() != ztrotNone || CutByPage()) return 0;
  // An open editor's document height counts its margins, which are the paddings; the cell's
  // own does not, so the paddings come off here.
  TCustomZTData* data = GetZTData();
  const Integer docHeight = static_cast<TCustomZTFormattedData*>(data)->DocumentHeight;
  const Integer pad = data == this ? PadY() : 0;
  switch (GetRealVAlign()) {
    case ztcMiddle:
      // In a cell 100 high with content of 40 and a padding of 5 this is 30 - 5 = 25: the content
      // runs from 30 to 70. With an open editor the height is 50 and pad is 0, which gives 25
      // again.
      return (FHeight - docHeight) / 2 - pad;
    case ztcBottom:
      // The same cell aligned to the bottom gives 100 - 40 - 10 = 50, so the content ends at 95,
      // one padding above the edge.
      return FHeight - docHeight - 2 * pad;
    default:
      return 0;
  }
}

bool TZTTableCellData::HasData(bool CheckStyles) {
  TCustomZTData& data = *GetZTData();
  if (data.ItemCount() == 0) return false;
  if (data.ItemCount() > 1) return true;
  TCustomZTItemInfo* item = data.GetItem(0);
  if (item->Checkpoint) return true;
  if (CheckStyles) return !(item->StyleNo == 0 && item->ParaNo == 0 && data.ItemLength(0) == 0);
  return !(item->StyleNo >= 0 && data.ItemLength(0) == 0);
}

// Copies the looks but not the content or the place. The divisors share the set size among the
// cells of a split: a width of 90 with DivColSpan 3 gives 30. A divisor of 0 means undivided.
void TZTTableCellData::AssignAttributesFrom(const TZTTableCellData& Source, bool IncludeSize, Integer DivColSpan,
                                            Integer DivRowSpan) {
  FColor = Source.FColor;
  FBorderColor = Source.FBorderColor;
  FBorderLightColor = Source.FBorderLightColor;
  FVisibleBorders->Assign(*Source.FVisibleBorders);
  FVAlign = Source.FVAlign;
  // Goes through the setters because each cell owns its background object, and they create or drop
  // it as needed.
  SetBackgroundImage(Source.GetBackgroundImage());
  SetBackgroundStyle(Source.GetBackgroundStyle());
  FBackgroundImageFileName = Source.FBackgroundImageFileName;
  FRotation = Source.FRotation;
  FHint = Source.FHint;
  if (IncludeSize) {
    FBestWidth = DivColSpan != 0 ? Source.FBestWidth / DivColSpan : Source.FBestWidth;
    FBestHeight = DivRowSpan != 0 ? Source.FBestHeight / DivRowSpan : Source.FBestHeight;
  }
}

void TZTTableCellData::CopyGeometry(const TZTTableCellData& Source) {
  FLeft = Source.FLeft;
  FTop = Source.FTop;
  FWidth = Source.FWidth;
  FHeight = Source.FHeight;
}

// One protected item is enough to keep the cell. Text items are judged by the protection of their
// style, others by their own flag; without a style nothing is looked at and the answer is true.
bool TZTTableCellData::IsCellDeletable() {
  TZTStyle* style = GetZTStyle();
  if (!style) return true;
  for (Integer i = 0; i < ItemCount(); ++i) {
    TCustomZTItemInfo* item = GetItem(i);
    if (item->StyleNo >= 0) {
      const Integer s = item->GetActualStyleNo(style);
      if (style->TextStyles()->Items(s)->Protection().Contains(ztprDeleteProtect)) return false;
    } else if (auto* nt = dynamic_cast<TZTNonTextItemInfo*>(item); nt && nt->DeleteProtect) {
      return false;
    }
  }
  return true;
}

// The paragraph style comes from the first item, whatever its kind, and the text style from the
// first text item without a tag, which may stand further down. Either is 0 when nothing fits.
void TZTTableCellData::GetFirstStyles(Integer& TextStyleNo, Integer& ParaStyleNo) {
  TextStyleNo = 0;
  ParaStyleNo = ItemCount() > 0 ? std::max<Integer>(0, GetItem(0)->ParaNo) : 0;
  for (Integer i = 0; i < ItemCount(); ++i) {
    TCustomZTItemInfo* item = GetItem(i);
    if (item->StyleNo >= 0 && item->Tag.empty()) {
      TextStyleNo = item->StyleNo;
      break;
    }
  }
}

void TZTTableCellData::ConvertToDifferentUnits(TZTStyleUnits newUnits, TZTStyle* style, bool convertItems) {
  TZTItemFormattedData::ConvertToDifferentUnits(newUnits, style, convertItems);
  FBestHeight = ZTGetAsDifferentUnits(style, FBestHeight, newUnits);
  // A width of zero or less is kept as the number it is and not converted.
  if (FBestWidth > 0) FBestWidth = ZTGetAsDifferentUnits(style, FBestWidth, newUnits);
}

// The new empty item is needed after Clear, so that the cell again has an item carrying the given
// styles.
void TZTTableCellData::MakeEmpty(Integer TextStyleNo, Integer ParaStyleNo) {
  Clear();
  AddNL(u"", TextStyleNo, ParaStyleNo);
}

// ---- The document's answers.

Integer TZTTableCellData::GetWidth() { return FWidth - 2 * PadX(); }

Integer TZTTableCellData::GetHeight() { return FHeight - 2 * PadY(); }

// Vertical text gets no width limit from the cell. A cell narrower than its two paddings has a
// negative GetWidth, which becomes 0 here.
Integer TZTTableCellData::GetMaxTextWidth() {
  if (IsVerticalText() || !GetNimbaraInterface()) return 0;
  return std::max<Integer>(GetWidth(), 0);
}

// The offset is negative because it is taken away from positions: a padding of 3, MyClientLeft of
// 20 and a cell at 100 give -123.
Integer TZTTableCellData::GetHOffs() {
  TZTTableItemInfo* table = GetTable();
  return -(PadX() + (table ? table->MyClientLeft : 0) + FLeft);
}

Integer TZTTableCellData::GetVOffs() {
  TZTTableItemInfo* table = GetTable();
  return -(PadY() + (table ? table->MyClientTop : 0) + GetExtraVOffs() + FTop);
}

namespace {

// The table's place in the document that holds it: its drawing item's position.
void TablePlace(TZTTableItemInfo* table, TCustomZTFormattedData* holder, Integer& left, Integer& top) {
  // Stays (0, 0) when the table has no drawing item in the holder.
  left = top = 0;
  if (!table || !holder) return;
  const Integer d = FirstDrawItemOfItem(*holder, *table);
  if (d >= 0) {
    left = holder->DrawItems[d]->Left;
    top = holder->DrawItems[d]->Top;
  }
}

}  // namespace

// Shared by GetOrigin and GetOriginEx, which differ in what they ask of the holder. Holder origin
// 10, table at 20, padding 3 and cell at 100 give 133. A holder that is itself a cell adds its own
// surroundings in the same way.
void TZTTableCellData::OriginFrom(void (TCustomZTFormattedData::*holderOrigin)(Integer&, Integer&), Integer& ALeft,
                                  Integer& ATop) {
  ALeft = ATop = 0;
  TCustomZTFormattedData* holder = HoldingFormattedData();
  if (holder) (holder->*holderOrigin)(ALeft, ATop);
  Integer left = 0, top = 0;
  TablePlace(GetTable(), holder, left, top);
  ALeft += left + PadX() + FLeft;
  ATop += top + PadY() + FTop + GetExtraVOffs();
}

void TZTTableCellData::GetOrigin(Integer& ALeft, Integer& ATop) {
  OriginFrom(&TCustomZTFormattedData::GetOrigin, ALeft, ATop);
}

void TZTTableCellData::GetOriginEx(Integer& ALeft, Integer& ATop) {
  OriginFrom(&TCustomZTFormattedData::GetOriginEx, ALeft, ATop);
}

TZTOptions TZTTableCellData::GetOptions() {
  TCustomZTData* parent = GetParentData();
  // The parent's options apply except ztoClientTextWidth, since a cell's text width follows from
  // its own box in GetMaxTextWidth.
  return (parent ? parent->GetOptions() : TZTItemFormattedData::GetOptions()) & ~ztoClientTextWidth;
}

platform::TColor TZTTableCellData::GetColor() {
  TZTTableItemInfo* table = GetTable();
  return table ? table->GetCellColor(*this) : FColor;
}

TZTDocRotation TZTTableCellData::GetRotation() { return FRotation; }

// An unturned cell answers top because GetExtraVOffs already moves its content. For a turned cell
// that offset is 0 and the alignment is told here, so it is not applied twice.
TZTVerticalAlign TZTTableCellData::GetVerticalAlign() {
  if (GetRotation() == ztrotNone) return ztveraTop;
  switch (GetRealVAlign()) {
    case ztcMiddle: return ztveraMiddle;
    case ztcBottom: return ztveraBottom;
    default: return ztveraTop;
  }
}

void TZTTableCellData::GetParentInfo(Integer& ParentItemNo) {
  TZTTableItemInfo* table = GetTable();
  ParentItemNo = table ? table->GetMyItemNo() : -1;
}

// Location is a new object owned by the caller; row and column remain -1 when the cell has no
// table.
void TZTTableCellData::GetParentInfoEx(Integer& ParentItemNo, std::unique_ptr<TZTStoreSubZTData>& Location) {
  GetParentInfo(ParentItemNo);
  Integer row = -1, col = -1;
  if (TZTTableItemInfo* table = GetTable()) table->GetCellPosition(this, row, col);
  Location = std::make_unique<TZTTableStoreSubZTData>(row, col);
}

TZTMarkerList* TZTTableCellData::GetMarkers(bool AllowCreate) {
  TZTTableItemInfo* table = GetTable();
  // Null even with AllowCreate as long as the table has no number in a document. GetSeqList keeps
  // the same rule.
  if (!table || table->GetMyItemNo() < 0) return nullptr;
  return TZTItemFormattedData::GetMarkers(AllowCreate);
}

TZTSeqList* TZTTableCellData::GetSeqList(bool AllowCreate) {
  TZTTableItemInfo* table = GetTable();
  if (!table || table->GetMyItemNo() < 0) return nullptr;
  return TZTItemFormattedData::GetSeqList(AllowCreate);
}

std::u16string TZTTableCellData::GetItemHint(TCustomZTData* Data, Integer ItemNo, const std::u16string& UpperHint) {
  TCustomZTData* parent = GetParentData();
  // The cell's hint goes outwards as the upper hint. An answer from the parent wins, and the
  // cell's own hint is used when that is empty or there is no parent.
  std::u16string hint = parent ? parent->GetItemHint(Data, ItemNo, FHint) : std::u16string();
  return hint.empty() ? FHint : hint;
}

}  // namespace zt
