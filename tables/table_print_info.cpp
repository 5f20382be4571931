// The printed form of a table: its printing drawing item and the painting of a page part.
#include "tables/table_print_info.h"

#include <algorithm>

#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"

namespace zt {

DEFINE_DRAW_ITEM_CLASS(TZTTablePrintInfo)

TZTCurSadScope::TZTCurSadScope(TZTTableItemInfo& table, const TZTScreenAndDevice* sad)
    : table_(table), old_(table.cursad) {
  table.cursad = sad;
}

TZTCurSadScope::~TZTCurSadScope() { table_.cursad = old_; }

std::unique_ptr<TZTDrawLineInfo> TZTTableItemInfo::CreatePrintingDrawItem(platform::TPersistent*, const TParaInfo&,
                                                                          const TZTScreenAndDevice& sad) {
  auto info = std::make_unique<TZTTablePrintInfo>(this);
  info->sad = sad;
  info->FHeadingRowCount = CanUseHeadingRowCount() ? std::min(FHeadingRowCount, RowCount()) : 0;
  // A slot for every cell's printing document; pagination fills them.
  for (Integer i = 0; i < RowCount() * ColCount(); ++i) info->Fmt.Rows->Add(nullptr);
  return info;
}

void TZTTableItemInfo::Print(platform::TCanvas* Canvas, Integer x, Integer y, Integer, bool Preview, bool Correction,
                             const TZTScreenAndDevice&, TZTDrawLineInfo* dli, Integer Part, TZTColorMode ColorMode,
                             platform::TPersistent*) {
  auto* info = dynamic_cast<TZTTablePrintInfo*>(dli);
  if (!info) return;
  const TZTTablePrintPart* part = nullptr;
  if (Part >= 0) {
    part = info->TablePart(Part);
    if (!part) return;
  }
  TZTCurSadScope scope(*this, &info->sad);
  TZTTablePaintRequest request;
  request.Left = x;
  request.Top = y;
  request.Canvas = Canvas;
  request.State.Include(ztidsPrinting);
  if (Preview) request.State.Include(ztidsPreview);
  if (Correction) request.State.Include(ztidsPreviewCorrection);
  request.Style = GetZTStyle();
  request.Fmt = &info->Fmt;
  request.HeadingRows = part ? info->FHeadingRowCount : 0;
  request.ClipRect = platform::TRect{x, y, x + info->Fmt.FWidth, y + info->Fmt.FHeight};
  request.ColorMode = ColorMode;
  request.Part = part;
  request.PrintInfo = info;
  PaintTable(request);
}

// ---- Splitting over pages

Integer TZTTablePrintInfo::ClosingStep() const {
  if (!FTable) return 0;
  TZTCurSadScope scope(*FTable, &sad);
  return FTable->PixelsY(FTable->CellVSpacing()) + FTable->PixelsY(FTable->CellBorderWidth()) -
         FTable->PixelsY(FTable->BorderVSpacing()) - FTable->PixelsY(FTable->BorderWidth());
}

Integer TZTTablePrintInfo::RowEnd(Integer r) const {
  return r + 1 < Fmt.RowStarts.Count() && r + 1 < FTable->RowCount() ? Fmt.RowStarts[r + 1]
                                                                       : Fmt.FHeight + ClosingStep();
}

bool TZTTablePrintInfo::InitSplit(const TZTScreenAndDevice&) {
  ResetPages();
  if (!FTable || !FTable->PrintOptions().Contains(zttoRowsSplit)) return false;
  const Integer rows = FTable->RowCount();
  // The geometry must be the printed one, and some body row must follow the heading rows.
  if (rows == 0 || Fmt.RowStarts.Count() < rows || Fmt.RowHeights.Count() < rows || FHeadingRowCount >= rows)
    return false;
  FPartsList.push_back(nullptr);
  return true;
}

void TZTTablePrintInfo::ResetPages() {
  TZTMultiDrawItemInfo::ResetPages();
  FCellPageStarts.clear();
}

Integer TZTTablePrintInfo::CellPageStart(Integer Slot, Integer PageNo) const {
  if (Slot < 0 || Slot >= static_cast<Integer>(FCellPageStarts.size()) || PageNo < 2) return 0;
  const std::vector<Integer>& starts = FCellPageStarts[static_cast<std::size_t>(Slot)];
  return PageNo - 1 < static_cast<Integer>(starts.size()) ? starts[static_cast<std::size_t>(PageNo - 1)] : 0;
}

std::vector<std::pair<Integer, Integer>> TZTTablePrintInfo::CellLines(TZTTableCellData& Cell) const {
  std::vector<std::pair<Integer, Integer>> lines;
  auto toDevice = [&](Integer y) {
    return sad.ppiyScreen > 0 ? platform::MulDiv(y, sad.ppiyDevice, sad.ppiyScreen) : y;
  };
  for (Integer i = 0; i < Cell.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = Cell.DrawItems[i];
    const Integer top = toDevice(d->GetObjectTop() - d->GetExtraSpaceAbove());
    const Integer bottom = toDevice(d->GetObjectTop() + d->GetObjectHeight() + d->GetExtraSpaceBelow());
    if (lines.empty() || d->FromNewLine) {
      lines.emplace_back(top, bottom);
    } else {
      lines.back().first = std::min(lines.back().first, top);
      lines.back().second = std::max(lines.back().second, bottom);
    }
  }
  return lines;
}

bool TZTTablePrintInfo::IsCellLineStart(TZTTableCellData& Cell, Integer Y) const {
  for (const auto& line : CellLines(Cell))
    if (line.first == Y) return true;
  return false;
}

Integer TZTTablePrintInfo::CellContentHeight(TZTTableCellData& Cell) const {
  Integer h = sad.ppiyScreen > 0 ? platform::MulDiv(Cell.DocumentHeight, sad.ppiyDevice, sad.ppiyScreen)
                                 : Cell.DocumentHeight;
  for (const auto& line : CellLines(Cell)) h = std::max(h, line.second);
  return h;
}

Integer TZTTablePrintInfo::CellPageEnd(TZTTableCellData& Cell, Integer Start, Integer Room, bool Force,
                                       bool& Finished) const {
  const Integer contentEnd = CellContentHeight(Cell);
  Finished = contentEnd - Start <= Room;
  if (Finished) return contentEnd;
  Integer end = -1;
  for (const auto& [top, bottom] : CellLines(Cell)) {
    if (bottom <= Start) continue;  // shown on an earlier page
    if (bottom - Start > Room) {
      // The page ends above this line (at Start for the page's first line: it does not fit).
      if (end >= 0) end = std::max(top, end);
      break;
    }
    end = bottom;
  }
  if (end > Start) return end;
  return Force ? Start + std::max<Integer>(Room, 1) : -1;
}

bool TZTTablePrintInfo::RowCanBeCut(Integer r) const {
  const TZTTableRows& rows = FTable->Rows();
  for (Integer c = 0; c < FTable->ColCount(); ++c) {
    Integer mr = -1, mc = -1;
    TZTTableCellData* cell = rows.GetMainCell(r, c, mr, mc);
    if (!cell || mr != r || cell->RowSpan() > 1 || cell->GetRotation() != ztrotNone) return false;
  }
  return true;
}

bool TZTTablePrintInfo::CutRow(TZTTablePrintPart& Part, Integer r, bool Continued, Integer Room, bool Force,
                               Integer& Used) {
  const Integer cols = FTable->ColCount();
  FCellPageStarts.resize(static_cast<std::size_t>(FTable->RowCount() * cols));
  auto bottomCut = std::make_unique<TZTIntegerList>();
  std::vector<std::pair<Integer, Integer>> pages;  // per column: (slot, page start to add), slot -1 none
  bool finished = true;
  Used = 0;
  for (Integer c = 0; c < cols; ++c) {
    bottomCut->Add(0);
    TZTTableCellData* cell = FTable->Rows()[r]->Cells(c);
    if (!cell) continue;  // covered by the cell on its left
    const Integer slot = r * cols + c;
    const Integer fromPage = Continued && Part.FTableTopCutLine ? (*Part.FTableTopCutLine)[c] : 1;
    if (fromPage == 0) continue;  // finished on an earlier page
    const Integer start = CellPageStart(slot, fromPage);
    bool cellFinished = false;
    const Integer end = CellPageEnd(*cell, start, Room, Force, cellFinished);
    if (end < 0) return false;
    Used = std::max(Used, end - start);
    if (cellFinished) continue;
    finished = false;
    bottomCut->SetItems(c, fromPage + 1);
    pages.emplace_back(slot, end);
  }
  for (const auto& [slot, start] : pages) {
    std::vector<Integer>& starts = FCellPageStarts[static_cast<std::size_t>(slot)];
    if (starts.empty()) starts.push_back(0);
    starts.push_back(start);
  }
  Part.FRowFinished = finished;
  if (finished) {
    Part.FTableBottomCutLine.reset();
  } else {
    Part.FTableBottomCutLine = std::move(bottomCut);
    Used = Room;  // a cut row fills the part
  }
  return true;
}

bool TZTTablePrintInfo::CanSplitFirst(Integer Y, const TZTScreenAndDevice&, bool FirstOnPage, bool, bool) {
  if (FirstOnPage) return true;
  const Integer h = FHeadingRowCount;
  // The heading rows and the first body row fit below what the page holds already ...
  if (RowEnd(h) - ClosingStep() <= Y) return true;
  // ... or the first body row can be cut there: the first line of each of its cells fits.
  if (!RowCanBeCut(h)) return false;
  const Integer room = Y + ClosingStep() - Fmt.RowStarts[h] - (RowEnd(h) - Fmt.RowStarts[h] - Fmt.RowHeights[h]);
  if (room <= 0) return false;
  for (Integer c = 0; c < FTable->ColCount(); ++c) {
    TZTTableCellData* cell = FTable->Rows()[h]->Cells(c);
    bool finished = false;
    if (cell && CellPageEnd(*cell, 0, room, false, finished) < 0) return false;
  }
  return true;
}

bool TZTTablePrintInfo::SplitAt(Integer Y, const TZTScreenAndDevice&, bool, Integer&, bool) {
  if (FPartsList.empty() || FPartsList.back()) throw EZentrovaError("Internal printing error");
  const Integer rows = FTable ? FTable->RowCount() : 0;
  const Integer h = FHeadingRowCount;
  // The part before the trailing placeholder.
  const TZTTablePrintPart* prev = TablePart(PartCount() - 2);
  // After the previous part's rows; its last row again when that row was cut.
  Integer first = h;
  if (prev) first = prev->FRowIndices[prev->FRowIndices.Count() - 1] - (prev->FRowFinished ? 0 : 1);
  if (first >= rows) {
    FPartsList.pop_back();
    return false;
  }
  const bool continued = prev && !prev->FRowFinished;
  const Integer headingEnd = Fmt.RowStarts[h];
  const Integer step = ClosingStep();

  auto part = std::make_unique<TZTTablePrintPart>();
  part->FFmtRef = &Fmt;
  part->FHeadingHeight = headingEnd;
  if (continued && prev->FTableBottomCutLine)
    part->FTableTopCutLine = std::make_unique<TZTIntegerList>(*prev->FTableBottomCutLine);
  // y: where the next row's cell boxes start, from the part's top.
  Integer y = headingEnd;
  Integer next = first;  // the first row not (wholly) in the part
  auto addRow = [&](Integer r, Integer contentHeight) {
    part->FRowIndices.Add(r);
    part->FRowStarts.Add(y);
    y += contentHeight + RowEnd(r) - Fmt.RowStarts[r] - Fmt.RowHeights[r];
  };
  for (Integer r = first; r < rows; ++r) {
    const bool hasRows = part->FRowIndices.Count() > 0;
    if (hasRows && FTable->Rows()[r]->PageBreakBefore()) break;
    const bool rowContinued = continued && r == first;
    // Content height the row may take here (the box, padding and spacing excluded).
    const Integer room = Y + step - y - (RowEnd(r) - Fmt.RowStarts[r] - Fmt.RowHeights[r]);
    Integer need = Fmt.RowHeights[r];
    if (rowContinued) {
      // What the cut cells have left.
      need = 0;
      for (Integer c = 0; c < FTable->ColCount(); ++c) {
        TZTTableCellData* cell = FTable->Rows()[r]->Cells(c);
        const Integer fromPage = part->FTableTopCutLine ? (*part->FTableTopCutLine)[c] : 0;
        if (cell && fromPage > 0)
          need = std::max(need, CellContentHeight(*cell) - CellPageStart(r * FTable->ColCount() + c, fromPage));
      }
    }
    if (need <= room || (!hasRows && (room <= 0 || !RowCanBeCut(r)))) {
      // Whole (a row that cannot be cut opens its part and may run past the page's bottom).
      addRow(r, need);
      next = r + 1;
      part->FRowFinished = true;
      continue;
    }
    if (room <= 0 || !RowCanBeCut(r)) break;
    Integer used = 0;
    if (!CutRow(*part, r, rowContinued, room, !hasRows, used)) break;
    addRow(r, used);
    next = r + 1;
    break;
  }
  part->FRowIndices.Add(next);
  part->FRowStarts.Add(y);
  part->Height = y - step;
  const bool more = next < rows || !part->FRowFinished;
  FPartsList.back() = std::move(part);
  if (!more) return false;
  FPartsList.push_back(nullptr);
  return true;
}

Integer TZTTablePrintInfo::GetPartNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) {
  if (!FTable || !Data || PartCount() == 0) return -1;
  const Integer cols = FTable->ColCount();
  for (Integer r = 0; r < FTable->RowCount(); ++r)
    for (Integer c = 0; c < cols; ++c) {
      TZTTableCellData* cell = FTable->Rows()[r]->Cells(c);
      if (cell != Data) continue;
      // The cell's own page of the position: the last page starting at or above its line.
      Integer cellPage = 1;
      const Integer slot = r * cols + c;
      if (slot < static_cast<Integer>(FCellPageStarts.size()) && ItemNo >= 0 && ItemNo < cell->ItemCount()) {
        Integer di = -1, offs = 0;
        Item2DrawItem(*cell, ItemNo, OffsetInItem, di, offs, ztdpBetterBelow);
        if (di >= 0 && di < cell->DrawItems.Count()) {
          const Integer top = sad.ppiyScreen > 0 ? platform::MulDiv(cell->DrawItems[di]->Top, sad.ppiyDevice,
                                                                    sad.ppiyScreen)
                                                 : cell->DrawItems[di]->Top;
          const std::vector<Integer>& starts = FCellPageStarts[static_cast<std::size_t>(slot)];
          for (std::size_t k = 1; k < starts.size(); ++k)
            if (starts[k] <= top) cellPage = static_cast<Integer>(k) + 1;
        }
      }
      // The first part holding the row; heading rows are printed on the first part.
      for (Integer p = 0; p < PartCount(); ++p) {
        if (!TablePart(p)) continue;  // the placeholder while paginating
        const TZTTablePrintPart& part = *TablePart(p);
        const Integer n = part.FRowIndices.Count() - 1;
        if (r < FHeadingRowCount) return 0;
        if (n < 1 || r < part.FRowIndices[0] || r > part.FRowIndices[n - 1]) continue;
        const Integer base =
            part.FTableTopCutLine && r == part.FRowIndices[0] && (*part.FTableTopCutLine)[c] > 0
                ? (*part.FTableTopCutLine)[c]
                : 1;
        return std::min(p + cellPage - base, PartCount() - 1);
      }
      return -1;
    }
  return -1;
}

Integer TZTTableItemInfo::ToDeviceY(Integer Value) const {
  if (!cursad || cursad->ppiyScreen == 0) return Value;
  return platform::MulDiv(Value, cursad->ppiyDevice, cursad->ppiyScreen);
}

}  // namespace zt
