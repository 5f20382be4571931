// Drawing one page of the page-layout editor onto any canvas at any scale (PaintPage), and the
// page-output entry points around it: a canvas (DrawPageEx, DrawPage) and an enhanced
// metafile (DrawMetafile). The page's own background comes from the main editor's background
// settings (DrawPageBG).
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/graphics/graphic_interface.h"
#include "layout/draw_item_lookup.h"
#include "layout/raised_line_words.h"
#include "model/draw_line_info.h"
#include "pageeditor/canvas_state.h"
#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/page_handler_watch.h"
#include "pageeditor/rect_utils.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/gdi/gdi_dc.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tables/table_rows.h"
#include "tables/table_settings.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// clNone, and values past the palette range, paint white.
TColor PageColor(TColor c) { return static_cast<std::uint32_t>(c) > 0xFFFFFE ? TColor(0xFFFFFF) : c; }

// The last drawing item page i shows: the one before the next page's first, or the table the
// next page goes on with; on the last page with text, the document's last.
Integer LastDrawItemOfPage(const TNMBPageRecords& p, std::size_t i, Integer pageCount, Integer drawItemCount) {
  if (static_cast<Integer>(i) + 1 < pageCount) {
    const Integer next = p.PageStartDrawItemNo[i + 1];
    if (next >= 0) return p.StartsInsideTable(i + 1) ? next : next - 1;
  }
  return drawItemCount - 1;
}

// A table, the rows of it a page shows and the cells the page's edges cut between their lines.
struct TPageTable {
  Integer ItemNo;
  TZTTableRowRange Rows;
  TZTPageCellCuts Cuts;
};

// The tables page i starts or ends inside, with the rows the paginator put on the page: from the
// row the page starts at (0 when the table begins on it) to the row before the one the next page
// starts at (the rows a cell spanning down from the page's last row covers come along), or to
// that row when the next page goes on with its rest, or to the last row the page ends with when
// the next page goes on after the table.
std::vector<TPageTable> TablesCutByPage(const TNMBPageRecords& p, std::size_t i, Integer pageCount) {
  std::vector<TPageTable> tables;
  if (p.PageStartTableItem[i] >= 0)
    tables.push_back({p.PageStartTableItem[i],
                      {std::max(p.PageStartTableRow[i], 0), std::numeric_limits<Integer>::max()},
                      {p.PageTopCut[i].Cells, {}}});
  const Integer end = p.PageEndTableItem[i];
  if (end < 0) return tables;
  const bool nextGoesOn =
      static_cast<Integer>(i) + 1 < pageCount && p.PageStartTableItem[i + 1] == end && p.StartsInsideTable(i + 1);
  const Integer last =
      nextGoesOn ? p.PageStartTableRow[i + 1] - (p.PageTopCut[i + 1].InRow ? 0 : 1) : p.PageEndTableRow[i];
  if (tables.empty() || tables.front().ItemNo != end) tables.push_back({end, {0, last}, {}});
  tables.back().Rows.Last = last;
  if (nextGoesOn) tables.back().Cuts.Bottom = p.PageTopCut[i + 1].Cells;
  return tables;
}

// The table the cut goes through: the one at its drawing item in the cell at its slot of `table`.
TZTTableItemInfo* NestedTableOf(const TZTTableItemInfo& table, const TZTCellCut& cut) {
  if (cut.Row < 0 || cut.Row >= table.RowCount()) return nullptr;
  TZTTableCellData* cell = table.Rows()[cut.Row]->Cells(cut.Col);
  auto* data = cell ? dynamic_cast<TCustomZTFormattedData*>(cell->GetZTData()) : nullptr;
  if (!data || cut.DrawItemNo < 0 || cut.DrawItemNo >= data->DrawItems.Count()) return nullptr;
  return dynamic_cast<TZTTableItemInfo*>(data->GetItem(data->DrawItems[cut.DrawItemNo]->ItemNo));
}

// The cut among `cuts` that goes through the same nested table as `cut`, or nullptr.
const TZTCellCut* ThroughSameTable(const std::vector<TZTCellCut>& cuts, const TZTCellCut& cut) {
  for (const TZTCellCut& c : cuts)
    if (c.Inner && c.Row == cut.Row && c.Col == cut.Col && c.DrawItemNo == cut.DrawItemNo) return &c;
  return nullptr;
}

// The last row a page shows of a table whose next page goes on as `next` says.
Integer LastRowAbove(const TZTNestedCut& next) { return next.Row - (next.InRow ? 0 : 1); }

// While it lives, the tables of a page paint only the page's rows of them, and of the cells the
// page's edges cut only the page's lines (TZTTableItemInfo::PageRows, PageCuts), tables nested in
// cells the edges go through included; afterwards everything again.
class TPageRowsScope {
 public:
  TPageRowsScope(TCustomZTData& doc, const std::vector<TPageTable>& tables) {
    for (const TPageTable& t : tables) {
      if (t.ItemNo >= doc.ItemCount()) continue;
      if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(t.ItemNo))) Keep(*table, t.Rows, t.Cuts);
    }
  }
  ~TPageRowsScope() {
    for (TZTTableItemInfo* table : tables_) {
      table->PageRows.reset();
      table->PageCuts = nullptr;
    }
  }
  TPageRowsScope(const TPageRowsScope&) = delete;
  TPageRowsScope& operator=(const TPageRowsScope&) = delete;

 private:
  void Keep(TZTTableItemInfo& table, const TZTTableRowRange& rows, const TZTPageCellCuts& cuts) {
    table.PageRows = rows;
    table.PageCuts = &cuts;
    tables_.push_back(&table);
    // A nested table the page's top edge goes through, down to where its bottom edge does.
    for (const TZTCellCut& top : cuts.Top) {
      if (!top.Inner) continue;
      const TZTCellCut* bottom = ThroughSameTable(cuts.Bottom, top);
      Nested(table, top, TZTTableRowRange{top.Inner->Row, bottom ? LastRowAbove(*bottom->Inner) : kLastRow},
             TZTPageCellCuts{top.Inner->Cells, bottom ? bottom->Inner->Cells : std::vector<TZTCellCut>{}});
    }
    // One only the bottom edge goes through, from its top.
    for (const TZTCellCut& bottom : cuts.Bottom)
      if (bottom.Inner && !ThroughSameTable(cuts.Top, bottom))
        Nested(table, bottom, TZTTableRowRange{0, LastRowAbove(*bottom.Inner)}, TZTPageCellCuts{{}, bottom.Inner->Cells});
  }
  void Nested(const TZTTableItemInfo& table, const TZTCellCut& cut, const TZTTableRowRange& rows,
              TZTPageCellCuts cuts) {
    TZTTableItemInfo* nested = NestedTableOf(table, cut);
    if (!nested) return;
    nestedCuts_.push_back(std::make_unique<TZTPageCellCuts>(std::move(cuts)));
    Keep(*nested, rows, *nestedCuts_.back());
  }

  static constexpr Integer kLastRow = std::numeric_limits<Integer>::max();
  std::vector<TZTTableItemInfo*> tables_;
  std::vector<std::unique_ptr<TZTPageCellCuts>> nestedCuts_;
};

}  // namespace

// ---- Page background.

bool TNimbaraEdit::DrawImage(TCanvas& canvas, TGraphic& image, const TRect& paintRect, Extended offX, Extended offY,
                             Extended scaleX, Extended scaleY) {
  const Extended right = offX + image.Width() * scaleX, bottom = offY + image.Height() * scaleY;
  if (!(paintRect.left <= right && paintRect.top <= bottom && paintRect.right > offX && paintRect.bottom > offY))
    return false;
  canvas.StretchDraw(TRect{RoundInt(offX), RoundInt(offY), RoundInt(right), RoundInt(bottom)}, &image);
  return true;
}

bool TNimbaraEdit::DrawPageBG(TCanvas& canvas, const TRect& pageRect, const TRect& paintRect, float scaleX,
                              float scaleY, Integer offsetX, Integer offsetY, Integer /*pageNo*/, bool /*printing*/) {
  TRect paint = paintRect;
  OffsetRect(paint, offsetX, offsetY);
  TColor color = FBackgroundProperty->GlobalPageBackgroundColor();
  if (color == clNone) color = FZentrovaEdit->Color();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(PageColor(color));
  canvas.FillRect(paint);
  const TBackgroundStyle style = FZentrovaEdit->BackgroundStyle();
  if (style == bsNoBitmap) return true;
  TBitmap& bitmap = FZentrovaEdit->BackgroundBitmap();
  if (bitmap.Empty()) return false;
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return true;
  const TDeviceClip clip(canvas, paint);
  const Extended sx = scaleX, sy = scaleY;
  const Integer stepX = std::max(RoundInt(bitmap.Width() * sx), 1), stepY = std::max(RoundInt(bitmap.Height() * sy), 1);
  const Integer pw = pageRect.Width(), ph = pageRect.Height();
  const Extended ox = pageRect.left + offsetX, oy = pageRect.top + offsetY;
  auto at = [&](Extended x, Extended y) { DrawImage(canvas, bitmap, paint, x, y, sx, sy); };
  auto tile = [&](Integer startX, Integer startY) {
    for (Integer y = startY; y < pageRect.bottom; y += stepY)
      for (Integer x = startX; x < pageRect.right; x += stepX) at(x + offsetX, y + offsetY);
  };
  // A negative page edge starts the tiling at the step before the visible area.
  auto firstTile = [](Integer edge, Integer step) { return edge < 0 ? -((-edge) % step) : edge; };
  switch (style) {
    case bsStretched:
      DrawImage(canvas, bitmap, paint, ox, oy, static_cast<Extended>(pw) / bitmap.Width(),
                static_cast<Extended>(ph) / bitmap.Height());
      break;
    case bsTiled: {
      // Rows start at the paint top rounded down to the step (from the page's top).
      const Integer top = std::max(paintRect.top, pageRect.top);
      tile(firstTile(pageRect.left, stepX), pageRect.top + (top - pageRect.top) / stepY * stepY);
      break;
    }
    case bsTiledAndScrolled: tile(firstTile(pageRect.left, stepX), firstTile(pageRect.top, stepY)); break;
    case bsCentered: at(ox + (pw - stepX) / 2, oy + (ph - stepY) / 2); break;
    case bsTopLeft: at(ox, oy); break;
    case bsTopRight: at(ox + pw - stepX, oy); break;
    case bsBottomLeft: at(ox, oy + ph - stepY); break;
    case bsBottomRight: at(ox + pw - stepX, oy + ph - stepY); break;
    default: break;
  }
  return true;
}

// ---- The page number.

bool TNimbaraEdit::PageNumberShown(Integer pageNo) const {
  return FPageProperty->PageViewMode() && !FPageProperty->ShowPageBreaks() && FPageProperty->PageNoVisible() &&
         pageNo >= FPageProperty->PageNoFirst();
}

// Beside a band that shows lines the number keeps clear of them: in the middle of the room
// between the band and the paper's edge where it fits there, else of the room between the band
// and the text, else at its place in the margin (over the band).
Integer TNimbaraEdit::PageNumberY(Integer th) const {
  const bool up = FPageProperty->PageNoVAlign() == nmbvaUp;
  Integer y = up ? (FTopMargin100Pix + th) / 2 : FPageHeight100Pix - (FBottomMargin100Pix + th) / 2;
  if (const std::optional<TRect> band = up ? HeaderLines() : FooterLines()) {
    const Integer textEdge = up ? GetHeaderOffs() : FPageHeight100Pix - GetFooterOffs();
    const std::pair<Integer, Integer> beyond = up ? std::pair{0, band->top} : std::pair{band->bottom, FPageHeight100Pix};
    const std::pair<Integer, Integer> within = up ? std::pair{band->bottom, textEdge} : std::pair{textEdge, band->top};
    for (const auto& [from, to] : {beyond, within})
      if (to - from >= th) {
        y = from + (to - from - th) / 2;
        break;
      }
  }
  return std::clamp(y, 0, std::max(FPageHeight100Pix - th, 0));
}

void TNimbaraEdit::DrawPageNumber(TCanvas& canvas, Integer pageNo, const TRect& paint100, Integer left, Integer top) {
  const std::string digits = std::to_string(FPageProperty->PageNoFromNumber() + pageNo - 1);
  const std::u16string text(digits.begin(), digits.end());
  canvas.Font().Assign(FPageProperty->PageNoFont());
  const TSize size = canvas.TextExtent(text);
  const Integer tw = size.cx, th = size.cy;
  Integer x = 0;
  switch (FPageProperty->PageNoHAlign()) {
    case nmbhaLeft: x = (FLeftMargin100Pix + tw) / 2; break;
    case nmbhaCenter: x = (FPageWidth100Pix - tw) / 2; break;
    case nmbhaRight: x = FPageWidth100Pix - FRightMargin100Pix - tw / 2; break;
  }
  x = std::clamp(x, 0, std::max(FPageWidth100Pix - tw, 0));
  const TRect box = Bounds(left + x, top + PageNumberY(th), tw, th);
  if (!RectsMeet(box, paint100)) return;
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(box.left, box.top, text);
}

// ---- One page.

zt::TZTParaStartMark TNimbaraEdit::PageParaStart(Integer drawItemNo) {
  const TCustomZTFormattedData& doc = *FZentrovaEdit->ZTData;
  if (drawItemNo < 0 || drawItemNo >= doc.DrawItems.Count()) return {};
  const Integer itemNo = doc.DrawItems[drawItemNo]->ItemNo;
  if (itemNo < 0 || itemNo >= doc.ItemCount()) return {};
  FPageParaStart = ParaStartMark(doc, FPageParaStart, itemNo);
  return FPageParaStart;
}

Integer TNimbaraEdit::FurnitureTop(Integer pageNo) const {
  Integer top = FPageHeight100Pix;
  const Integer notesTop = FootnotesTop(pageNo);
  if (notesTop < FPageHeight100Pix - GetFooterOffs()) top = notesTop;
  if (const std::optional<TRect> footer = FooterLines()) top = std::min(top, footer->top);
  if (PageNumberShown(pageNo) && FPageProperty->PageNoVAlign() == nmbvaDown && FFormatCanvas) {
    FFormatCanvas->Font().Assign(FPageProperty->PageNoFont());
    top = std::min(top, PageNumberY(FFormatCanvas->TextHeight(u"1")));
  }
  return top;
}

// A line taller than the room on the page (a tall picture) is shown below the slice as far as
// the page goes, above what stands at the page's foot.
Integer TNimbaraEdit::ShownBelowSlice(Integer pageNo) const {
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const TRect& slice = FPages.FZTPageRectArray[i];
  const Integer overflow = FPages.PageOverflowBottom[i];
  if (overflow <= slice.bottom || FPageProperty->ShowPageBreaks()) return 0;
  return std::max(std::min(overflow + 1, slice.top + FurnitureTop(pageNo) - GetHeaderOffs()) - slice.bottom, 0);
}

void TNimbaraEdit::PaintPage(Integer pageNo, TCanvas& canvas, float scaleX, float scaleY, const TRect& pageRect,
                             TRect paintRect, const TRect& rClient, Integer offsetY, Integer offsetX, bool printing) {
  const Extended sx = scaleX, sy = scaleY;
  if (IsNotReady()) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(TRect{0, 0, RoundInt(FPageWidthPix * sx), RoundInt(FPageHeightPix * sy)});
    return;
  }
  if (pageNo < 1 || pageNo > FPageCount || !IsNotFormatting()) return;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  auto& doc = *FZentrovaEdit->ZTData;

  canvas.Font().SetPixelsPerInch(96);
  canvas.Font().SetName(" ");
  TRect slice = RectRich(pageNo);
  if (FPageProperty->ShowPageBreaks()) slice.bottom = FZentrovaEdit->DocumentHeight();
  HlZTRect = slice;
  const Integer topM = RoundInt(FTopMargin100Pix * sy), rightM = RoundInt(sx * FRightMargin100Pix);

  // Printed with only some items, each part of the page is drawn when the item that decides it
  // is printed: the page's start item decides its background, heading rows, header and footer,
  // its end item its number, endnotes and closing paint event.
  const bool startPrinted = !printing || IsItemPrinted(FPages.PageStartItemNo[i]);
  const bool endPrinted = !printing || IsItemPrinted(FPages.PageEndItemNo[i]);

  if (startPrinted)
    DrawPageBG(canvas, pageRect, paintRect, scaleX, scaleY, RoundInt(offsetX * sx), RoundInt(offsetY * sy), pageNo,
               printing);

  // The heading rows a page repeats when it starts inside a table.
  const Integer hd = FPages.PageHeader[i] >= 1 && FPages.StartsInsideTable(i) ? FPages.PageHeader[i] : 0;
  if (FViewProperty->WorkArea() == nmbwaTextRect && rClient.right < pageRect.right - rightM)
    paintRect.right = std::min(paintRect.right, pageRect.right - rightM);
  const Integer headerOffs = GetHeaderOffs();
  const Integer hx = headerOffs - FTopMargin100Pix, hxs = RoundInt(hx * sy);
  const Integer textTop = pageRect.top + topM + hxs;
  const Integer shownBottom = slice.bottom + ShownBelowSlice(pageNo);
  TRect e{paintRect.left, std::max(paintRect.top, textTop + RoundInt(sy * hd)), paintRect.right,
          std::min(paintRect.bottom, textTop + RoundInt(sy * (shownBottom - slice.top)))};

  // Whether the document's own top and bottom edges may cut lines (no table row runs over
  // them, and no line of the page's first line reaches past its slice).
  const bool clipTop = RoundInt(headerOffs * sy) + pageRect.top >= paintRect.top && !FPages.StartsInsideTable(i);
  bool fullBottom = (paintRect.bottom >= pageRect.bottom - RoundInt(sy * FBottomMargin100Pix) ||
                     paintRect.bottom >= sy * slice.Height() + textTop) &&
                    FPages.PageEndTableItem[i] < 0;
  const Integer startDraw = FPages.PageStartDrawItemNo[i];
  if (fullBottom && startDraw >= 0 && startDraw < doc.DrawItems.Count()) {
    for (Integer d = startDraw; d < doc.DrawItems.Count(); ++d) {
      const TZTDrawLineInfo* di = doc.DrawItems[d];
      if (d > startDraw && di->FromNewLine) break;
      if (di->Top + di->Height - slice.top > slice.Height()) {
        fullBottom = false;
        break;
      }
    }
  }

  // The paint rectangle in the main document's client coordinates.
  const Integer pageLeft100 = RoundInt(pageRect.left / sx), pageTop100 = RoundInt(pageRect.top / sy);
  TRect docRect = paintRect;
  OffsetRect(docRect, -pageRect.left, -pageRect.top);
  docRect = ScaleRect(docRect, static_cast<float>(1 / sx), static_cast<float>(1 / sy));
  OffsetRect(docRect, slice.left - FLeftMargin100Pix, slice.top - FTopMargin100Pix - hx);
  if (clipTop && docRect.top < slice.top) docRect.top = slice.top;
  if (fullBottom) docRect.bottom = std::min(docRect.bottom, slice.bottom);
  // A page cut out of a table by the paginator shows its slice of the document and no more: the
  // rows of the pages around it lie beyond, and nothing relies on a clip to hide them (a page
  // drawn into a metafile for the export has none that every reader honours).
  const bool strip = FPageProperty->ShowPageBreaks();
  std::vector<TPageTable> cutTables;
  if (!strip) {
    cutTables = TablesCutByPage(FPages, i, FPageCount);
    if (FPages.StartsInsideTable(i)) docRect.top = std::max(docRect.top, slice.top + hd);
    if (FPages.PageEndTableItem[i] >= 0) docRect.bottom = std::min(docRect.bottom, shownBottom);
    // A line taller than the room is cut at the page's foot, not at a part of it being repainted.
    if (shownBottom > slice.bottom) docRect.bottom = shownBottom;
  }
  // The continuous view's strip runs to the document's end.
  const Integer firstDrawItem = std::max(FPages.PageStartDrawItemNo[i], 0);
  const TCustomZTFormattedData::TZTPageSlice pageSlice{
      firstDrawItem,
      strip ? doc.DrawItems.Count() - 1 : LastDrawItemOfPage(FPages, i, FPageCount, doc.DrawItems.Count()),
      slice.top + (strip ? 0 : hd), shownBottom, PageParaStart(firstDrawItem)};
  const Integer docOffX = (slice.left - FLeftMargin100Pix) - pageLeft100 - offsetX - docRect.left;
  const Integer docOffY = (slice.top - FTopMargin100Pix) - pageTop100 - offsetY - docRect.top;
  const TRect page100 = Bounds(pageLeft100 + offsetX, pageTop100 + offsetY, FPageWidth100Pix, FPageHeight100Pix);
  TRect paint100 = ScaleRect(paintRect, static_cast<float>(1 / sx), static_cast<float>(1 / sy));

  const TNMBZoomInfo zoom = ZoomCanvas(canvas, scaleX, scaleY);
  // The canvas gets back the text alignment it came with.
  const TTextAlignKeeper pageAlign(canvas);
  const Integer devOffX = RoundInt(sx * offsetX), devOffY = RoundInt(offsetY * sy);
  Integer firstItem = FPages.PageStartItemNo[i];
  Integer lastItem = FPageProperty->ShowPageBreaks() ? doc.ItemCount() - 1 : FPages.PageEndItemNo[i];
  const bool hasItems =
      firstItem >= 0 && doc.DrawItems.Count() > 0 && PrintedItemsOfPage(firstItem, lastItem, firstItem, lastItem);
  if (hasItems && !IsRectEmpty(e)) {
    const TTextAlignKeeper bodyAlign(canvas);
    TRect clipRect = e;
    OffsetRect(clipRect, devOffX, devOffY);
    if (fullBottom) clipRect.bottom += 2;
    const TDeviceClip clip(canvas, clipRect);
    if (OnPaintPage) {
      BeforePageHandler();
      OnPaintPage(this, pageNo, page100, paintRect, &canvas, true, printing);
    }
    ++FLockUpdateComponentCounter;
    const TFlagScope printingScope(FPrinting, printing);
    const TPageRowsScope pageRows(doc, cutTables);
    const TFlagScope tallLineFoot(zt::TableClipAtTallLineFoot, shownBottom > slice.bottom);
    const TValueScope linkPlace(FLinkPlace, LinkPlace(pageNo, doc, docRect, docOffX, docOffY - hx,
                                                      TPoint{page100.left, page100.top}));
    // The words of a line reaching below what the page shows stand at the foot of its shown part.
    const TZTRaisedLineWords raised = shownBottom > slice.bottom && !FPages.StartsInsideTable(i)
                                          ? TZTRaisedLineWords(doc.DrawItems, firstDrawItem, shownBottom)
                                          : TZTRaisedLineWords();
    try {
      doc.PaintPageTo(&canvas, docRect, clipTop, fullBottom, true, printing, docOffX, docOffY - hx, firstItem,
                      lastItem, pageSlice);
    } catch (...) {
      --FLockUpdateComponentCounter;
      throw;
    }
    --FLockUpdateComponentCounter;
  } else if (OnPaintPage) {
    BeforePageHandler();
    OnPaintPage(this, pageNo, page100, paintRect, &canvas, true, printing);
  }

  // Repeated heading rows.
  if (hd > 0 && startPrinted) {
    const TTextAlignKeeper headingAlign(canvas);
    PaintHeadingRows(canvas, pageNo, sx, sy, pageRect, paintRect, topM + hxs, hd, offsetX, offsetY);
  }

  // Page number, notes, header and footer: in page pixels at zoom 100.
  if (PageNumberShown(pageNo) && endPrinted)
    DrawPageNumber(canvas, pageNo, paint100, page100.left, page100.top);
  // The continuous view (the screen only: output clears it) is one strip: no page bottom for
  // notes and the footer to stand on.
  if (!strip)
    DrawFootnotes(canvas, pageNo, page100, printing, scaleX, scaleY, -pageLeft100 - offsetX, -pageTop100 - offsetY);
  if (!strip && endPrinted)
    DrawEndnotes(canvas, pageNo, page100, printing, scaleX, scaleY, -pageLeft100 - offsetX, -pageTop100 - offsetY);
  if (startPrinted) {
    DrawHeader(pageNo, canvas, scaleX, scaleY, pageRect, paintRect, rClient, offsetX, offsetY, printing);
    if (!strip) DrawFooter(pageNo, canvas, scaleX, scaleY, pageRect, paintRect, rClient, offsetX, offsetY, printing);
  }
  if (OnPaintPage && endPrinted) {
    BeforePageHandler();
    OnPaintPage(this, pageNo, page100, paintRect, &canvas, false, printing);
  }
  RestoreCanvasZoom(canvas, zoom);
}

void TNimbaraEdit::PaintHeadingRows(TCanvas& canvas, Integer pageNo, Extended sx, Extended sy, const TRect& pageRect,
                                    const TRect& paintRect, Integer textTop, Integer hd, Integer offsetX,
                                    Integer offsetY) {
  TRect band = paintRect;
  band.top = std::max(paintRect.top, pageRect.top + textTop);
  band.bottom = std::min(paintRect.bottom, pageRect.top + textTop + RoundInt(sy * hd));
  if (IsRectEmpty(band)) return;
  auto& doc = *FZentrovaEdit->ZTData;
  const Integer t = FPages.PageStartTableItem[static_cast<std::size_t>(pageNo - 1)];
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(t));
  const Integer first = table ? FirstDrawItemOf(doc, t) : -1;
  if (first < 0) return;
  const TZTDrawLineInfo* di = doc.DrawItems[first];
  TRect rows = Bounds(0, di->Top, di->Left + di->Width, hd);
  TZTStyle* style = FZentrovaEdit->Style();
  if (style && table->BorderHSpacing() < 0)
    OffsetRect(rows, style->GetAsPixels(table->BorderHSpacing()) - 1, style->GetAsPixels(table->BorderVSpacing()) - 2);
  // That move draws the heading rows lower by as much: the rectangle still holds all of them, so
  // that the table keeps their cells whole (the band's clip cuts them on the canvas).
  rows.bottom = std::max(rows.bottom, di->Top + hd);
  OffsetRect(rows, -FZentrovaEdit->HScrollPos(), -FZentrovaEdit->VScrollPos() * FZentrovaEdit->VSmallStep());
  canvas.Brush().SetColor(clWhite);
  OffsetRect(band, 0, RoundInt(offsetY * sy));
  const TDeviceClip clip(canvas, band);
  const std::vector<TPageTable> headings{{t, {0, table->HeadingRowCount() - 1}, {}}};
  const TPageRowsScope headingRows(doc, headings);
  const Integer hx = GetHeaderOffs() - FTopMargin100Pix;
  const TPoint corner{RoundInt(pageRect.left / sx) + offsetX, RoundInt(pageRect.top / sy) + offsetY};
  const Integer extraX = -corner.x, extraY = -(FTopMargin100Pix + corner.y) - hx;
  const TValueScope linkPlace(FLinkPlace, LinkPlace(pageNo, doc, rows, extraX, extraY, corner));
  doc.PaintTo(&canvas, rows, false, false, true, false, extraX, extraY, t, t);
}

// ---- Page output.

void TNimbaraEdit::DrawPageEx(Integer PageNo, Integer PageWd, Integer PageHt, Integer OffX, Integer OffY,
                              TCanvas* CanvasPage, const TRect& PaintRect, bool PageNoVisible, bool ClipMargins,
                              bool Printing) {
  if (!CanvasPage) return;
  TCanvas& canvas = *CanvasPage;
  if (IsNotReady()) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(TRect{0, 0, PageWd, PageHt});
    return;
  }
  // Every setting changed here is put back, also when drawing fails.
  const TFlagScope canUpdate(FCanUpdate, false);
  const TNMBWorkArea workArea = FViewProperty->WorkArea();
  const bool pageNoVisible = FPageProperty->PageNoVisible();
  const bool showPageBreaks = FPageProperty->ShowPageBreaks();
  const TPenStyle gridPen = zt::TableGridPenStyle;
  struct TRestore {
    TNimbaraEdit& e;
    TNMBWorkArea workArea;
    bool pageNoVisible, showPageBreaks;
    TPenStyle gridPen;
    ~TRestore() {
      zt::TableGridPenStyle = gridPen;
      e.FPageProperty->StoreShowPageBreaks(showPageBreaks);
      e.FPageProperty->StorePageNoVisible(pageNoVisible);
      e.FViewProperty->SetWorkArea(workArea);
    }
  } restore{*this, workArea, pageNoVisible, showPageBreaks, gridPen};
  FPageProperty->StoreShowPageBreaks(false);
  // A page with nothing of the main document on it still has its background, header, footer
  // and number: only the body is missing.
  if (FPageCount < 1 || FPageWidth100Pix <= 0 || FPageHeight100Pix <= 0) return;
  const float scaleX = static_cast<float>(PageWd) / FPageWidth100Pix;
  const float scaleY = static_cast<float>(PageHt) / FPageHeight100Pix;
  TRect paint = ScaleRect(PaintRect, scaleX, scaleY);
  TRect moved = paint;
  OffsetRect(moved, OffX, OffY);
  const TDeviceClip clip(canvas, moved);
  zt::TableGridPenStyle = psClear;
  FPageProperty->StorePageNoVisible(PageNoVisible);
  FViewProperty->StoreWorkArea(ClipMargins ? nmbwaTextRect : nmbwaPageRect);
  const Integer pageNo = std::clamp(PageNo, 1, FPageCount);
  const TRect pageRect{0, 0, RoundInt(FPageWidth100Pix * static_cast<Extended>(scaleX)),
                       RoundInt(FPageHeight100Pix * static_cast<Extended>(scaleY))};
  TRect inter;
  if (!IntersectRect(inter, paint, pageRect)) return;
  HlOffsetX = 0;
  HlOffsetY = 0;
  HlPaintRect = inter;
  HlCanvas = &canvas;
  PaintPage(pageNo, canvas, scaleX, scaleY, pageRect, inter, pageRect, RoundInt(OffY / static_cast<Extended>(scaleY)),
            RoundInt(OffX / static_cast<Extended>(scaleX)), Printing);
  HlCanvas = nullptr;
}

void TNimbaraEdit::DrawPage(Integer PageNo, Integer PageWd, Integer PageHt, Integer OffX, Integer OffY,
                            TCanvas* CanvasPage, bool PageNoVisible, bool ClipMargins, bool Printing) {
  if (!CanvasPage) return;
  DrawPageEx(PageNo, PageWd, PageHt, OffX, OffY, CanvasPage, TRect{0, 0, FPageWidth100Pix, FPageHeight100Pix},
             PageNoVisible, ClipMargins, Printing);
}

void TNimbaraEdit::DrawMetafile(Integer PageNo, TMetafile* PicturePage, bool PageNoVisible, bool ClipMargins,
                                bool Printing) {
  if (!PicturePage) return;
  const Integer w = PicturePage->Width(), h = PicturePage->Height();
  PicturePage->SetEnhanced(true);
  TMetafileCanvas canvas(*PicturePage);
  if (IsNotReady()) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(TRect{0, 0, w, h});
    return;
  }
  SetMapMode(canvas.Handle(), MM_TEXT);
  // Text measured on the format canvas is drawn through a temporarily enlarged window extent,
  // after its font was recorded; readers that size a font when it is created (LibreOffice)
  // then draw it a hundred times too large. Measured on the metafile itself it is drawn as is.
  struct TRecording {
    TCanvas*& field;
    ~TRecording() { field = nullptr; }
  } recording{FRecordingCanvas};
  FRecordingCanvas = &canvas;
  DrawPageEx(PageNo, w, h, 0, 0, &canvas, TRect{0, 0, FPageWidth100Pix, FPageHeight100Pix}, PageNoVisible,
             ClipMargins, Printing);
}

}  // namespace nmb
