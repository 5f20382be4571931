// Painting a table: its background, the rules between cells, the outer border, every cell
// (background, content, border) and the page-break marks of rows. The screen form uses the
// table's Fmt and the cells' own boxes; a printed form (cursad set) uses the print record, with
// a part's rows below the repeated heading rows.
#include <algorithm>
#include <vector>

#include "editor/edit_data.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "layout/raised_line_words.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_draw_helpers.h"
#include "tables/table_inplace_edit.h"
#include "tables/table_item.h"
#include "tables/table_main_cell_sweep.h"
#include "tables/table_print_info.h"
#include "tables/table_print_part.h"
#include "tables/table_settings.h"
#include "viewer/cell_printable_data.h"

namespace zt {

namespace {

// The lines of the hatch over a cell whose content a scrolling cell editor shows.
constexpr platform::TColor kScrollingCellHatch = platform::clBtnShadow;

using platform::TRect;

TRect Intersection(const TRect& a, const TRect& b) {
  return TRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

bool IsEmptyRect(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Narrows the canvas's clip region to r for a scope; the region before comes back after it,
// also on an exception.
class TClipScope {
 public:
  TClipScope(TZTGraphicInterface* gi, platform::TCanvas* canvas, const TRect& r) : gi_(gi), canvas_(canvas) {
    gi->IntersectClipRectEx(canvas, r.left, r.top, r.right, r.bottom, rgn_, valid_);
  }
  ~TClipScope() { gi_->RestoreClipRgn(canvas_, rgn_, valid_); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TZTGraphicInterface* gi_;
  platform::TCanvas* canvas_;
  platform::HRGN rgn_{};
  bool valid_ = false;
};

platform::TColor RGBOf(platform::TColor c) { return static_cast<platform::TColor>(platform::ColorToRGB(c)); }

// A row as this painting places it: the table row and the top of its cells' boxes, from the
// table's top.
struct TPlacedRow {
  Integer Row;
  Integer Top;
};

// Rows painted one below the other (the repeated heading rows, the body rows); End is where a
// row after the last would start.
struct TRowRun {
  std::vector<TPlacedRow> Rows;
  Integer End = 0;
};

class TZTTablePainter {
 public:
  TZTTablePainter(TZTTableItemInfo& table, const TZTTablePaintRequest& request);
  void Paint();

 private:
  bool PlaceRows();
  // A page's share of the table (Rows): the box of the rows painted, open where they go on.
  void CutToPageRows(Integer first, Integer last);
  // The border context of a box in ranged painting: a box reaching past the clip rectangle's
  // top or bottom is cut there, and that side stays open.
  TZTBorderContext CutBox(TRect& box) const;
  Integer FirstRowInClip() const;
  Integer FirstColInClip() const;
  // The columns left of the first one that starts right of the clip rectangle (every column
  // without clipping): no row paints its slots from there on.
  Integer ColumnsBeforeClipRight() const;
  void PaintBackground();
  void PaintVerticalRules();
  void PaintHorizontalRules();
  void VerticalRule(Integer x, Integer w, Integer y1, Integer y2);
  void HorizontalRule(Integer y, Integer w, Integer x1, Integer x2);
  // Cells that start above the first painted row and reach into it, on the screen: painted
  // whole, since no painted row holds them.
  void PaintCellsFromAbove(Integer firstRow);
  void PaintRun(const TRowRun& run, bool body);
  void PaintPageBreakMark(Integer top);
  // The box of the cell at (row, col) placed in run at index i (canvas coordinates, borders
  // excluded).
  TRect CellBox(const TZTTableCellData& cell, Integer row, Integer col, const TRowRun& run, std::size_t i) const;
  Integer SpanRight(Integer col, Integer span) const;
  // Paints one cell (main slot row, col) in box; printed, it shows page `page` of its printing
  // document (0: nothing, only its background and border). A cell shown whole in a row that
  // is not cut sits in its box as its vertical alignment asks (a cut row's cells at the top).
  void PaintCell(TZTTableCellData& cell, Integer row, Integer col, const TRect& box, Integer page = 1,
                 bool align = true);
  // The page of its printing document that a cell starting at `row` shows in the part's row at
  // run index i (0: none, the cell finished on an earlier page).
  Integer ShownPage(Integer row, Integer col, Integer runRow, std::size_t i) const;
  // hatched: the open cell editor shows the content in a scrolling window of its own; the box
  // gets a diagonal hatch over the colour.
  void PaintCellBackground(TZTTableCellData& cell, TRect box, platform::TColor color, bool drawnSelected,
                           bool hatched);
  // On the screen, the open cell editor edits this cell scrolling its own document (its content
  // is taller than the editor may be) in its window.
  bool EditedInScrollingEditor(const TZTTableCellData& cell) const;
  // The drawing items of the cell in its own slot (row, col) that a page's share shows: those
  // its cuts leave it (the request's Cuts), from the first at the page's top edge and up to the
  // one before the first of the next page at its bottom edge.
  struct TShownLines {
    bool CutTop = false, CutBottom = false;
    Integer First = 0, End = 0;
  };
  TShownLines ShownLines(Integer row, Integer col) const;
  void PaintContentOnScreen(TZTTableCellData& cell, const TRect& box, const TShownLines& shown);
  // The open cell editor's document painted where the cell's content would be (box: the cell's).
  void PaintEditorOnCanvas(TZTTableInplaceEdit& editor, const TRect& box, const TRect& clip, const TShownLines& shown);
  // A cell's document (or the editor's) painted in c, the part of its box the canvas shows.
  void PaintCellDocument(TCustomZTFormattedData& data, const TRect& box, const TRect& c, bool onScaledCanvas,
                         TShownLines shown);
  // A page shows at least one line of each cell on it: the first line shown (of lines reaching
  // below `bottom`, the clip's bottom in the document's coordinates) is shown whole even when it
  // is taller than the room, as far as the clip lets it. The result: that line's first drawing
  // item, or -1 when it is not taller than the room.
  static Integer ShowFirstLine(TCustomZTFormattedData& data, Integer bottom, TShownLines& shown);
  // In a page's share: whether a cell's box runs past the clip rectangle's top / bottom, so that
  // its lines cut there are left out (unless the cuts of the page say which it shows).
  bool CutAtTop(const TRect& box) const { return ranged_ && box.top < clip_.top; }
  bool CutAtBottom(const TRect& box) const { return ranged_ && box.bottom > clip_.bottom; }
  void PaintContentForDevice(TZTTableCellData& cell, Integer row, Integer col, const TRect& box, Integer page,
                             bool align);
  platform::TColor PrintColor(platform::TColor color) const;

  TZTTableItemInfo& table_;
  const TZTTablePaintRequest& req_;
  TZTTableItemFormattingInfo& fmt_;
  platform::TCanvas* canvas_;
  TZTStyle* style_;
  TZTGraphicInterface* gi_;
  // The painted state: printing (no grid lines, print colours) and device geometry (the print
  // record instead of the cells' screen boxes; cursad is set).
  bool printing_, device_;
  bool useClip_;
  TRect clip_;     // canvas coordinates
  Integer L_, T_;  // the table's corner in canvas coordinates
  Integer cbw_, cbwy_, chs_, cvs_, pad_, vpad_, bw_, bwy_, bhs_, bvs_;
  platform::TColor selColor_ = platform::clNone;
  TZTBorderContext border_;
  TRowRun headings_, body_;
  TRect box_{};
  // What is painted of box_: all of it, or in ranged painting the part the rows take, with the
  // border context of its edges.
  TRect painted_{};
  TZTBorderContext paintedBorder_;
  // Painting a page's share of the table (the request's Rows): the clip rectangle holds
  // everything drawn.
  bool ranged_ = false;
};

TZTTablePainter::TZTTablePainter(TZTTableItemInfo& table, const TZTTablePaintRequest& request)
    : table_(table),
      req_(request),
      fmt_(*request.Fmt),
      canvas_(request.Canvas),
      style_(request.Style),
      gi_(request.Style->GraphicInterface()),
      printing_(request.State.Contains(ztidsPrinting)),
      device_(table.cursad != nullptr),
      useClip_(!IsNoClip(request.ClipRect)),
      clip_(ShiftedRect(request.ClipRect, -request.ExtraX, -request.ExtraY)),
      L_(request.Left - request.ExtraX),
      T_(request.Top - request.ExtraY) {
  cbw_ = table.PixelsX(table.CellBorderWidth());
  cbwy_ = table.PixelsY(table.CellBorderWidth());
  chs_ = table.PixelsX(table.CellHSpacing());
  cvs_ = table.PixelsY(table.CellVSpacing());
  pad_ = table.PixelsX(table.CellHPadding());
  vpad_ = table.PixelsY(table.CellVPadding());
  bw_ = table.PixelsX(table.BorderWidth());
  bwy_ = table.PixelsY(table.BorderWidth());
  bhs_ = table.PixelsX(table.BorderHSpacing());
  bvs_ = table.PixelsY(table.BorderVSpacing());
  border_.ClipRect = useClip_ ? clip_ : TRect{};
  border_.ColorMode = request.ColorMode;
  border_.ShowGridLines = !table.Options().Contains(zttoHideGridLines);
  TCustomZTData* holder = table.Rows().FMainZTData;
  TCustomZTData* root = holder ? holder->GetRootData() : nullptr;
  auto* edit = dynamic_cast<TZTEditZTData*>(root);
  border_.Editable = edit && !edit->IsReadOnly();
  auto* formattedRoot = dynamic_cast<TCustomZTFormattedData*>(root);
  selColor_ = formattedRoot && formattedRoot->IsParentControlFocused() ? style_->SelColor() : style_->InactiveSelColor();
}

platform::TColor TZTTablePainter::PrintColor(platform::TColor color) const {
  if (color == platform::clNone) return platform::clNone;
  if (printing_ && table_.PrintOptions().Contains(zttoWhiteBackground)) return 0xFFFFFF;
  return GetBackColorForColorMode(color, req_.ColorMode);
}

Integer TZTTablePainter::FirstRowInClip() const {
  if (!useClip_ || fmt_.RowStarts.Count() == 0) return 0;
  // The last row starting at or above the clip's top.
  Integer lo = 0, hi = fmt_.RowStarts.Count() - 1;
  const Integer y = clip_.top - T_;
  while (lo < hi) {
    const Integer mid = (lo + hi + 1) / 2;
    if (fmt_.RowStarts[mid] <= y)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

Integer TZTTablePainter::ColumnsBeforeClipRight() const {
  const Integer cols = table_.ColCount();
  if (!useClip_) return cols;
  for (Integer c = 0; c < cols; ++c)
    if (L_ + fmt_.ColStarts[c] > clip_.right + cbw_) return c;
  return cols;
}

Integer TZTTablePainter::FirstColInClip() const {
  if (!useClip_ || fmt_.ColStarts.Count() == 0) return 0;
  Integer lo = 0, hi = fmt_.ColStarts.Count() - 1;
  const Integer x = clip_.left - L_;
  while (lo < hi) {
    const Integer mid = (lo + hi + 1) / 2;
    if (fmt_.ColStarts[mid] <= x)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

bool TZTTablePainter::PlaceRows() {
  const Integer rows = table_.RowCount();
  if (rows == 0 || table_.ColCount() == 0 || fmt_.RowStarts.Count() < rows || fmt_.RowHeights.Count() < rows ||
      fmt_.ColStarts.Count() < table_.ColCount() || fmt_.ColWidths.Count() < table_.ColCount())
    return false;  // not formatted for this geometry
  const Integer step = cvs_ + cbwy_ - bvs_ - bwy_;
  if (const TZTTablePrintPart* part = req_.Part) {
    const Integer n = part->FRowIndices.Count() - 1;
    if (n < 1 || part->FRowStarts.Count() < n + 1) return false;
    const Integer first = part->FRowIndices[0];
    const Integer heading = std::clamp<Integer>(std::min(req_.HeadingRows, first), 0, rows - 1);
    for (Integer r = 0; r < heading; ++r) headings_.Rows.push_back({r, fmt_.RowStarts[r]});
    headings_.End = fmt_.RowStarts[heading];
    for (Integer k = 0; k < n; ++k) {
      const Integer r = part->FRowIndices[k];
      if (r < 0 || r >= rows) return false;
      body_.Rows.push_back({r, part->FRowStarts[k]});
    }
    body_.End = part->FRowStarts[n];
    box_ = TRect{L_, T_, L_ + fmt_.FWidth, T_ + body_.End - step};
    painted_ = box_;
    paintedBorder_ = border_;
    return true;
  }
  Integer first = device_ ? 0 : FirstRowInClip(), last = rows - 1;
  box_ = TRect{L_, T_, L_ + fmt_.FWidth, T_ + fmt_.FHeight};
  painted_ = box_;
  paintedBorder_ = border_;
  if (req_.Rows && !device_) {
    first = std::max(first, req_.Rows->First);
    last = std::min(last, req_.Rows->Last);
    if (first > last) return false;
    CutToPageRows(first, last);
  }
  for (Integer r = first; r <= last; ++r) body_.Rows.push_back({r, fmt_.RowStarts[r]});
  body_.End = last + 1 < rows ? fmt_.RowStarts[last + 1] : fmt_.FHeight + step;
  return true;
}

void TZTTablePainter::CutToPageRows(Integer first, Integer last) {
  ranged_ = true;
  // The rows' band: from the top of the first row's cell borders to the end of the last row's
  // (the next row's start less the spacing between rows).
  if (first > 0) painted_.top = T_ + fmt_.RowStarts[first] - cbwy_;
  if (last + 1 < table_.RowCount()) painted_.bottom = T_ + fmt_.RowStarts[last + 1] - cvs_;
  if (!useClip_) {
    useClip_ = true;
    clip_ = TRect{box_.left, painted_.top, box_.right, painted_.bottom};
    border_.ClipRect = clip_;
  }
  paintedBorder_ = CutBox(painted_);
  paintedBorder_.OpenTop = paintedBorder_.OpenTop || first > 0;
  paintedBorder_.OpenBottom = paintedBorder_.OpenBottom || last + 1 < table_.RowCount();
}

TZTBorderContext TZTTablePainter::CutBox(TRect& box) const {
  TZTBorderContext context = border_;
  if (!ranged_) return context;
  if (box.top < clip_.top) {
    box.top = clip_.top;
    context.OpenTop = true;
  }
  if (box.bottom > clip_.bottom) {
    box.bottom = clip_.bottom;
    context.OpenBottom = true;
  }
  return context;
}

void TZTTablePainter::Paint() {
  table_.MyClientLeft = req_.Left;
  table_.MyClientTop = req_.Top;
  if (!PlaceRows()) return;
  if (useClip_ && IsEmptyRect(Intersection(painted_, clip_))) return;
  PaintBackground();
  canvas_->Pen().SetWidth(1);
  canvas_->Pen().SetStyle(platform::psSolid);
  PaintVerticalRules();
  PaintHorizontalRules();
  TCustomZTData* holder = table_.Rows().FMainZTData;
  table_.DrawBorder(canvas_, painted_.left, painted_.top, painted_.right, painted_.bottom, table_.BorderWidth(),
                    table_.BorderLightColor(), table_.BorderColor(), holder ? holder->GetColor() : platform::clNone,
                    table_.BorderStyle(), printing_, *table_.VisibleBorders(), -1, -1, paintedBorder_);
  if (!req_.Part && !body_.Rows.empty() && body_.Rows.front().Row > 0) PaintCellsFromAbove(body_.Rows.front().Row);
  PaintRun(headings_, false);
  PaintRun(body_, true);
  canvas_->Pen().SetWidth(1);
}

void TZTTablePainter::PaintBackground() {
  TRect r = painted_;
  if (useClip_) r = Intersection(r, clip_);
  if (IsEmptyRect(r)) return;
  const platform::TColor color = PrintColor(table_.Color());
  TZTBackground* background = table_.Background();
  if (background && background->Visible()) {
    if (device_)
      background->Print(canvas_, r, ShiftedRect(box_, -r.left, -r.top), table_.cursad, color,
                        req_.State.Contains(ztidsPreview), nullptr, 0, gi_);
    else
      background->Draw(canvas_, r, 0, 0, box_.left, box_.top, box_.Width(), box_.Height(),
                       color == platform::clNone ? color : RGBOf(color), true,
                       req_.State.Contains(ztidsPrintSimulation), gi_);
  } else if (color != platform::clNone) {
    gi_->FillColorRect(canvas_, r, RGBOf(color));
  }
}

// ---- Rules.

// A rule wider than the table is drawn as wide as the table.
void TZTTablePainter::VerticalRule(Integer x, Integer w, Integer y1, Integer y2) {
  w = std::min(w, box_.Width());
  for (Integer i = 0; i < w; ++i) gi_->Line(canvas_, x - w / 2 + i, y1, x - w / 2 + i, y2);
}

void TZTTablePainter::HorizontalRule(Integer y, Integer w, Integer x1, Integer x2) {
  w = std::min(w, box_.Height());
  for (Integer i = 0; i < w; ++i) {
    const Integer line = y - w / 2 + i;
    if (ranged_ && (line < painted_.top || line >= painted_.bottom)) continue;
    gi_->Line(canvas_, x1, line, x2, line);
  }
}

void TZTTablePainter::PaintVerticalRules() {
  if (table_.VRuleWidth() == 0 || table_.VRuleColor() == platform::clNone) return;
  const Integer w = table_.PixelsX(table_.VRuleWidth());
  canvas_->Pen().SetColor(GetTextColorForColorMode(table_.VRuleColor(), req_.ColorMode));
  const Integer half = (chs_ + 2 * cbw_ + 1) / 2;
  Integer y1 = painted_.top, y2 = painted_.bottom;
  const bool hRules = table_.HRuleWidth() != 0 && table_.HRuleColor() != platform::clNone;
  if (hRules && table_.HOutermostRule()) {
    if (!paintedBorder_.OpenTop) y1 += bwy_ + bvs_ / 2;
    if (!paintedBorder_.OpenBottom) y2 -= bwy_ + bvs_ / 2;
  }
  if (useClip_) {
    // A page's share stays inside its clip; elsewhere the rules reach a pixel past it.
    const Integer over = ranged_ ? 0 : 1;
    y1 = std::max(y1, clip_.top - over);
    y2 = std::min(y2, clip_.bottom + over);
  }
  const Integer firstCol = FirstColInClip();
  if (table_.VOutermostRule() && firstCol == 0) VerticalRule(L_ + bw_ + bhs_ / 2, w, y1, y2);
  for (Integer k = firstCol + 1; k < table_.ColCount(); ++k) {
    const Integer x = L_ + fmt_.ColStarts[k] - half;
    if (useClip_ && x - w > clip_.right) return;
    VerticalRule(x, w, y1, y2);
  }
  if (table_.VOutermostRule()) VerticalRule(L_ + fmt_.FWidth - bw_ - bhs_ / 2 - (w % 2), w, y1, y2);
}

void TZTTablePainter::PaintHorizontalRules() {
  if (table_.HRuleWidth() == 0 || table_.HRuleColor() == platform::clNone) return;
  const Integer w = table_.PixelsY(table_.HRuleWidth());
  canvas_->Pen().SetColor(GetTextColorForColorMode(table_.HRuleColor(), req_.ColorMode));
  const Integer half = (cvs_ + 2 * cbwy_ + 1) / 2;
  Integer x1 = box_.left, x2 = box_.right;
  const bool vRules = table_.VRuleWidth() != 0 && table_.VRuleColor() != platform::clNone;
  if (vRules && table_.VOutermostRule()) {
    x1 += bw_ + bhs_ / 2;
    x2 -= bw_ + bhs_ / 2;
  }
  if (useClip_) {
    x1 = std::max(x1, clip_.left - 1);
    x2 = std::min(x2, clip_.right + 1);
  }
  const Integer firstRow = body_.Rows.empty() ? 0 : body_.Rows.front().Row;
  if (table_.HOutermostRule() && (device_ || req_.Part || firstRow <= 1))
    HorizontalRule(box_.top + bwy_ + bvs_ / 2, w, x1, x2);
  // Between the heading rows, between them and the body, between the body rows; on the screen
  // also above the first row painted when it is not the table's first.
  auto ruleAbove = [&](Integer top) {
    const Integer y = T_ + top - half;
    if (useClip_ && y - w > clip_.bottom) return false;
    HorizontalRule(y, w, x1, x2);
    return true;
  };
  for (std::size_t k = 1; k < headings_.Rows.size(); ++k)
    if (!ruleAbove(headings_.Rows[k].Top)) return;
  for (std::size_t k = 0; k < body_.Rows.size(); ++k) {
    if (k == 0 && headings_.Rows.empty() && (req_.Part || body_.Rows[0].Row == 0)) continue;
    if (!ruleAbove(body_.Rows[k].Top)) return;
  }
  if (table_.HOutermostRule()) HorizontalRule(box_.bottom - bwy_ - bvs_ / 2 - (w % 2), w, x1, x2);
}

// ---- Cells.

Integer TZTTablePainter::SpanRight(Integer col, Integer span) const {
  const Integer last = std::min(col + std::max<Integer>(span, 1), table_.ColCount()) - 1;
  return fmt_.ColStarts[last] + fmt_.ColWidths[last] + 2 * pad_;
}

TRect TZTTablePainter::CellBox(const TZTTableCellData& cell, Integer row, Integer col, const TRowRun& run,
                               std::size_t i) const {
  if (!device_)
    return TRect{L_ + cell.Left(), T_ + cell.Top(), L_ + cell.Left() + cell.Width(), T_ + cell.Top() + cell.Height()};
  // The rows of the run that the cell spans, up to the run's end.
  std::size_t end = i + 1;
  while (end < run.Rows.size() && run.Rows[end].Row < row + cell.RowSpan()) ++end;
  const Integer bottom = (end < run.Rows.size() ? run.Rows[end].Top : run.End) - cvs_ - 2 * cbwy_;
  return TRect{L_ + fmt_.ColStarts[col], T_ + run.Rows[i].Top, L_ + SpanRight(col, cell.ColSpan()), T_ + bottom};
}

void TZTTablePainter::PaintCellsFromAbove(Integer firstRow) {
  const TZTTableRows& rows = table_.Rows();
  // A row shorter than the grid (a broken grid) has no main cell for the columns past its end.
  RequireValidIndexes(table_.ColCount() <= rows[firstRow]->SlotCount());
  const std::vector<TZTSlotMainCell> mainCells = MainCellsOfRow(rows, firstRow);
  const TZTTableCellData* last = nullptr;
  for (Integer c = table_.ColCount() - 1; c >= 0; --c) {
    const TZTSlotMainCell& main = mainCells[static_cast<std::size_t>(c)];
    TZTTableCellData* cell = main.Cell;
    if (!cell || cell == last || main.Row >= firstRow) continue;
    last = cell;
    const TRect box{L_ + cell->Left(), T_ + cell->Top(), L_ + cell->Left() + cell->Width(),
                    T_ + cell->Top() + cell->Height()};
    PaintCell(*cell, main.Row, main.Col, box);
  }
}

void TZTTablePainter::PaintRun(const TRowRun& run, bool body) {
  const TZTTableRows& rows = table_.Rows();
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(rows.FMainZTData);
  const Integer columns = ColumnsBeforeClipRight();
  for (std::size_t i = 0; i < run.Rows.size(); ++i) {
    const Integer r = run.Rows[i].Row;
    // A row starting below the clip rectangle is not painted; in a page's share not one that
    // starts at its bottom either (it begins the next page).
    const Integer top = T_ + run.Rows[i].Top;
    if (useClip_ && (ranged_ ? top >= clip_.bottom : top > clip_.bottom + cbwy_)) return;
    const TZTTableRow* row = rows[r];
    // A part's first row going on from the page before and its last row going on to the next
    // one are cut.
    const TZTTablePrintPart* part = body ? req_.Part : nullptr;
    const bool cut = part && ((i == 0 && part->FTableTopCutLine) || (i + 1 == run.Rows.size() && !part->FRowFinished));
    // A covered slot paints nothing, but in a part's first row the cell from a row above that
    // has its column there.
    const bool fromAbove = body && i == 0 && req_.Part;
    const Integer end = std::min(row->SlotCount(), columns);
    auto slotFrom = [&](Integer c) { return fromAbove ? c : row->NextCellFrom(c); };
    std::vector<TZTSlotMainCell> mainCells;  // the row's, found when a covered slot asks
    for (Integer c = slotFrom(0); c < end; c = slotFrom(c + 1)) {
      if (TZTTableCellData* cell = row->Cells(c)) {
        PaintCell(*cell, r, c, CellBox(*cell, r, c, run, i), body ? ShownPage(r, c, r, i) : 1, !cut);
        continue;
      }
      // A cell from a row above the part's first row: it goes on where it stopped, or shows
      // nothing when it finished on an earlier page.
      if (mainCells.empty()) mainCells = MainCellsOfRow(rows, r);
      const TZTSlotMainCell& main = mainCells[static_cast<std::size_t>(c)];
      TZTTableCellData* cell = main.Cell;
      if (!cell || main.Col != c || main.Row >= r) continue;
      PaintCell(*cell, main.Row, c, CellBox(*cell, main.Row, c, run, i), ShownPage(main.Row, c, r, i), false);
    }
    if (body && r > 0 && !printing_ && holder && (holder->GetOptions() & ztoShowPageBreaks) &&
        holder->IsFormatted() && row->PageBreakBefore())
      PaintPageBreakMark(run.Rows[i].Top);
  }
}

void TZTTablePainter::PaintPageBreakMark(Integer top) {
  TCustomZTData* holder = table_.Rows().FMainZTData;
  const Integer y = T_ + top - (cvs_ + 2 * cbwy_ + 1) / 2;
  // The mark runs across the document: its left edge is the drawing item's left less its own.
  const Integer docLeft = L_ - (req_.DrawItem ? req_.DrawItem->Left : 0);
  style_->DrawPageBreak(canvas_, y, -docLeft, ztpbPageBreak, holder ? holder->GetParentControl() : nullptr, holder,
                        table_.GetMyItemNo());
}

Integer TZTTablePainter::ShownPage(Integer row, Integer col, Integer runRow, std::size_t i) const {
  const TZTTablePrintPart* part = req_.Part;
  return part && i == 0 ? part->FirstRowCellPage(row, col, runRow) : 1;
}

void TZTTablePainter::PaintCell(TZTTableCellData& cell, Integer row, Integer col, const TRect& box, Integer page,
                                bool align) {
  const bool hadSelected = cell.State.Contains(ztstCompletelySelected);
  bool selected = false;
  if (req_.State.Contains(ztidsSelected)) {
    selected = true;
    cell.State.Include(ztstCompletelySelected);
  } else if (!printing_ && table_.IsCellSelected(row, col)) {
    selected = true;
  }
  struct TRestoreSelected {
    TZTTableCellData& cell;
    bool had;
    ~TRestoreSelected() {
      if (!had) cell.State.Exclude(ztstCompletelySelected);
    }
  } restore{cell, hadSelected};
  const bool drawnSelected = selected && selColor_ != platform::clNone;
  // In a page's share a cell cut by the clip rectangle (a row taller than the page) shows what
  // lies on the page, its border open at the cut.
  TRect shown = box;
  const TZTBorderContext border = CutBox(shown);
  const bool scrolling = EditedInScrollingEditor(cell);
  platform::TColor color = drawnSelected ? selColor_ : cell.Color();
  if (color == platform::clNone && scrolling) color = platform::clWindow;
  PaintCellBackground(cell, box, color, drawnSelected, scrolling);
  if (page > 0) {
    if (device_)
      PaintContentForDevice(cell, row, col, box, page, align);
    else
      PaintContentOnScreen(cell, box, ShownLines(row, col));
  }
  const platform::TColor borderColor =
      cell.BorderColor() != platform::clNone ? cell.BorderColor() : table_.CellBorderColor();
  const platform::TColor lightColor =
      cell.BorderLightColor() != platform::clNone ? cell.BorderLightColor() : table_.CellBorderLightColor();
  const Integer top = border.OpenTop ? shown.top : box.top - cbwy_;
  const Integer bottom = border.OpenBottom ? shown.bottom : box.bottom + cbwy_;
  table_.DrawBorder(canvas_, box.left - cbw_, top, box.right + cbw_, bottom, table_.CellBorderWidth(), lightColor,
                    borderColor, table_.Color(), table_.CellBorderStyle(), printing_, *cell.VisibleBorders(), row,
                    col, border);
}

bool TZTTablePainter::EditedInScrollingEditor(const TZTTableCellData& cell) const {
  const TZTTableInplaceEdit* editor = table_.FInplaceEditor;
  return !printing_ && !req_.State.Contains(ztidsDrawInplaceOnMainCanvas) && editor && editor->FCell == &cell &&
         editor->NormalScrolling && !editor->Destroying;
}

void TZTTablePainter::PaintCellBackground(TZTTableCellData& cell, TRect box, platform::TColor color,
                                          bool drawnSelected, bool hatched) {
  TZTBackground* background = cell.CellBackground();
  const bool picture = background && background->Visible();
  if (color == platform::clNone && !picture) return;
  color = PrintColor(color);
  if (table_.Options().Contains(zttoCellBelowBorders))
    box = TRect{box.left - cbw_, box.top - cbwy_, box.right + cbw_, box.bottom + cbwy_};
  TRect r = useClip_ ? Intersection(box, clip_) : box;
  if (IsEmptyRect(r)) return;
  const platform::TColor rgb = color == platform::clNone ? color : RGBOf(color);
  if (hatched) {
    // The lines run from the box's corner, so that a part repainted matches the rest.
    gi_->SetDiagonalBrush(canvas_, color, kScrollingCellHatch, box.left, box.top);
    gi_->FillRect(canvas_, r);
  } else if (!drawnSelected && picture) {
    if (device_)
      background->Print(canvas_, r, ShiftedRect(box, -r.left, -r.top), table_.cursad, rgb,
                        req_.State.Contains(ztidsPreview), nullptr, 0, gi_);
    else
      background->Draw(canvas_, r, 0, 0, box.left, box.top, box.Width(), box.Height(), rgb, true,
                       req_.State.Contains(ztidsPrintSimulation), gi_);
  } else if (color != platform::clNone) {
    gi_->FillColorRect(canvas_, r, rgb);
  }
  canvas_->Brush().SetStyle(platform::bsSolid);
}

TZTTablePainter::TShownLines TZTTablePainter::ShownLines(Integer row, Integer col) const {
  TShownLines shown;
  const TZTPageCellCuts* cuts = ranged_ ? req_.Cuts : nullptr;
  if (!cuts) return shown;
  for (const TZTCellCut& cut : cuts->Top)
    if (cut.Row == row && cut.Col == col) {
      shown.CutTop = true;
      shown.First = cut.DrawItemNo;
    }
  for (const TZTCellCut& cut : cuts->Bottom)
    if (cut.Row == row && cut.Col == col) {
      shown.CutBottom = true;
      // A table the edge goes through shows its rows above the edge here too.
      shown.End = cut.DrawItemNo + (cut.Inner ? 1 : 0);
    }
  return shown;
}

void TZTTablePainter::PaintContentOnScreen(TZTTableCellData& cell, const TRect& box, const TShownLines& shown) {
  const TRect c = useClip_ ? Intersection(box, clip_) : box;
  if (IsEmptyRect(c)) return;
  // While the cell is edited its items live in the editor's document. A canvas that is not the
  // editor's parent window (a page of the page-layout editor) would show the cell empty.
  TZTTableInplaceEdit* editor = table_.FInplaceEditor;
  if (editor && editor->FCell == &cell && !editor->Destroying && req_.State.Contains(ztidsDrawInplaceOnMainCanvas)) {
    TClipScope clip(gi_, canvas_, c);
    PaintEditorOnCanvas(*editor, box, c, shown);
    return;
  }
  if (cell.ItemCount() == 0) return;
  TClipScope clip(gi_, canvas_, c);
  // A holding document painted on a scaled canvas (a page of the page-layout editor) has its
  // text measured on the format canvas and drawn through an enlarged extent; the cell's text
  // must be drawn the same way, or its fonts come out at the format canvas's size.
  const bool onScaledCanvas = req_.State.Contains(ztidsDrawInplaceOnMainCanvas);
  // The cell's document coordinates follow the table's corner (MyClientLeft, MyClientTop) and
  // the extra offsets of this paint. It paints the part of itself under c; a rotated cell paints
  // whole through its transform (which knows no clip rectangle), clipped by the region.
  if (cell.GetRotation() != ztrotNone) {
    cell.PaintTo(canvas_, TRect{}, false, false, onScaledCanvas, printing_, req_.ExtraX, req_.ExtraY, 0,
                 cell.ItemCount() - 1);
    return;
  }
  PaintCellDocument(cell, box, c, onScaledCanvas, shown);
}

void TZTTablePainter::PaintEditorOnCanvas(TZTTableInplaceEdit& editor, const TRect& box, const TRect& c,
                                          const TShownLines& shown) {
  TZTTableInplaceZTData& data = editor.InplaceData();
  if (data.ItemCount() == 0) return;
  // Meanwhile the document's offsets are the cell's in the holding document (its margins are
  // the paddings), and a turned cell is drawn through the cell's transform.
  struct TDrawOnParentScope {
    TZTTableInplaceZTData& data;
    explicit TDrawOnParentScope(TZTTableInplaceZTData& d) : data(d) { data.DrawOnParentMode = true; }
    ~TDrawOnParentScope() { data.DrawOnParentMode = false; }
  } onParent(data);
  if (data.GetRotation() != ztrotNone) {
    data.PaintTo(canvas_, TRect{}, false, false, true, printing_, req_.ExtraX, req_.ExtraY, 0, data.ItemCount() - 1);
    return;
  }
  PaintCellDocument(data, box, c, true, shown);
}

void TZTTablePainter::PaintCellDocument(TCustomZTFormattedData& data, const TRect& box, const TRect& c,
                                        bool onScaledCanvas, TShownLines shown) {
  const TRect docClip = ShiftedRect(c, req_.ExtraX, req_.ExtraY);
  const Integer vOffs = data.GetVOffs();
  const bool atTallLineFoot = TableClipAtTallLineFoot && useClip_ && box.bottom > clip_.bottom;
  Integer tallLine = -1;
  if ((CutAtBottom(box) || atTallLineFoot) && !shown.CutBottom && (shown.CutTop || !CutAtTop(box)))
    tallLine = ShowFirstLine(data, docClip.bottom + vOffs, shown);
  // Cut at the page's foot, its words stand at the foot of the part shown.
  const TZTRaisedLineWords raised = tallLine >= 0 && atTallLineFoot
                                        ? TZTRaisedLineWords(data.DrawItems, tallLine, docClip.bottom + vOffs)
                                        : TZTRaisedLineWords();
  // A side the page's cuts decide shows the drawing items they leave the cell, whole.
  const bool strictTop = CutAtTop(box) && !shown.CutTop, strictBottom = CutAtBottom(box) && !shown.CutBottom;
  if (!shown.CutTop && !shown.CutBottom) {
    data.PaintTo(canvas_, docClip, strictTop, strictBottom, onScaledCanvas, printing_, -c.left, -c.top, 0,
                 data.ItemCount() - 1);
    return;
  }
  // The page's edges in the document's own coordinates, where a paragraph cut there is framed.
  const TCustomZTFormattedData::TZTPageSlice slice{shown.First,
                                                   (shown.CutBottom ? shown.End : data.DrawItems.Count()) - 1,
                                                   docClip.top + vOffs, docClip.bottom + vOffs};
  data.PaintPageTo(canvas_, docClip, strictTop, strictBottom, onScaledCanvas, printing_, -c.left, -c.top, 0,
                   data.ItemCount() - 1, slice);
}

Integer TZTTablePainter::ShowFirstLine(TCustomZTFormattedData& data, Integer bottom, TShownLines& shown) {
  const TZTDrawLines& items = data.DrawItems;
  const Integer first = shown.CutTop ? shown.First : 0;
  if (first >= items.Count()) return -1;
  Integer end = first + 1;
  while (end < items.Count() && !items[end]->FromNewLine) ++end;
  for (Integer x = first; x < end; ++x)
    if (items[x]->Top + items[x]->Height > bottom) {
      shown.CutBottom = true;
      shown.End = end;
      return first;
    }
  return -1;
}

void TZTTablePainter::PaintContentForDevice(TZTTableCellData& cell, Integer row, Integer col, const TRect& box,
                                            Integer page, bool align) {
  const TRect c = useClip_ ? Intersection(box, clip_) : box;
  const TZTScreenAndDevice* sad = table_.cursad;
  TCellPtblZTData* doc = req_.PrintInfo ? req_.PrintInfo->CellDoc(row, col) : nullptr;
  // An edited cell's items are its printing document's, read from the cell editor.
  const Integer items = doc ? doc->ItemCount() : cell.ItemCount();
  if (IsEmptyRect(c) || items == 0 || sad->ppixScreen <= 0 || sad->ppiyScreen <= 0) return;
  const bool turned = cell.GetRotation() != ztrotNone;
  const Integer room = box.Height() - 2 * vpad_;
  // A cell shown whole sits in its box as its row asks; a page of a cut cell at the top. A
  // turned cell sits across its whole box (a part shows a slice of it), by its alignment along
  // its own vertical axis.
  const Integer height = doc ? doc->DocumentHeight : platform::MulDiv(cell.DocumentHeight, sad->ppiyDevice, sad->ppiyScreen);
  const bool whole = !doc || doc->CurPageNo == 0 || (doc->CurPageNo == 1 && doc->Finished());
  const Integer across = !doc ? 0 : cell.IsVerticalText() ? box.Width() - 2 * pad_ : doc->Height;
  auto alignShift = [&](Integer space) {
    switch (cell.GetRealVAlign()) {
      case ztcMiddle: return (space - height) / 2;
      case ztcBottom: return space - height;
      default: return 0;
    }
  };
  const Integer shift = align && whole && !turned ? alignShift(room) : 0;
  TZTSavedCanvasState saved(gi_, canvas_);
  gi_->IntersectClipRect(canvas_, c.left, c.top, c.right, c.bottom);
  // Meanwhile what the cell's items ask about the background behind them is this cell's.
  struct TPrintCellScope {
    TZTTableItemInfo& table;
    TPrintCellScope(TZTTableItemInfo& t, TZTTableCellData& cell, TRect box, const TZTScreenAndDevice* sad) : table(t) {
      DeviceToScreenRect(box, sad);
      t.FPrintCell = &cell;
      t.FPrintCellRect = box;
    }
    ~TPrintCellScope() {
      table.FPrintCell = nullptr;
      table.FPrintCellRect = TRect{};
    }
  } printCell(table_, cell, box, sad);
  if (doc) {
    // The cell's page, drawn by its printing document into the content box; a turned one keeps
    // the box it was laid out in.
    doc->Left = box.left + pad_;
    doc->Top = box.top + vpad_ + shift;
    doc->Width = box.Width() - 2 * pad_;
    if (turned)
      doc->VOffsInRotatedCell = alignShift(across);
    else
      doc->Height = room;
    doc->DrawPage(page, canvas_, req_.State.Contains(ztidsPreview), req_.State.Contains(ztidsPreviewCorrection));
    return;
  }
  // A cell without a printing document prints its screen layout scaled to the device.
  platform::XFORM scale;
  scale.eM11 = static_cast<float>(sad->ppixDevice) / static_cast<float>(sad->ppixScreen);
  scale.eM22 = static_cast<float>(sad->ppiyDevice) / static_cast<float>(sad->ppiyScreen);
  scale.eDx = static_cast<float>(box.left + pad_);
  scale.eDy = static_cast<float>(box.top + vpad_ + shift);
  if (gi_->IsAdvancedGraphicsMode(canvas_)) {
    gi_->ModifyWorldTransform(canvas_, scale);
  } else {
    gi_->SetGraphicsMode(canvas_, true);
    gi_->SetWorldTransform(canvas_, scale);
  }
  cell.PaintTo(canvas_, TRect{}, false, false, false, true, -cell.GetHOffs(), -cell.GetVOffs(), 0,
               cell.ItemCount() - 1);
}

}  // namespace

void TZTTableItemInfo::PaintTable(const TZTTablePaintRequest& Request) {
  if (!Request.Canvas || !Request.Style || !Request.Style->GraphicInterface() || !Request.Fmt) return;
  TZTTablePainter(*this, Request).Paint();
}

void TZTTableItemInfo::PaintFullWidth(Integer Left, Integer, Integer Top, platform::TCanvas* Canvas,
                                      TZTItemDrawStates State, TZTStyle* Style, const platform::TRect& ClipRect,
                                      TZTDrawLineInfo* dli, Integer ExtraX, Integer ExtraY) {
  TZTTablePaintRequest request;
  request.Left = Left;
  request.Top = Top;
  request.ExtraX = ExtraX;
  request.ExtraY = ExtraY;
  request.Canvas = Canvas;
  request.State = State;
  request.Style = Style;
  request.Fmt = &Fmt;
  auto* holder = dynamic_cast<TCustomZTFormattedData*>(FRows->FMainZTData);
  request.ClipRect = holder && holder->IsRotationUsed() ? platform::TRect{} : ClipRect;
  request.DrawItem = dli;
  request.Rows = PageRows;
  request.Cuts = PageCuts;
  PaintTable(request);
}

}  // namespace zt
