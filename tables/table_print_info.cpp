// The printed form of a table: its printing drawing item and the painting of a page part.
#include "tables/table_print_info.h"

#include <algorithm>

#include "foundation/styles/zt_style.h"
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
  FPartsList.clear();
  if (!FTable || !FTable->PrintOptions().Contains(zttoRowsSplit)) return false;
  const Integer rows = FTable->RowCount();
  // The geometry must be the printed one, and some body row must follow the heading rows.
  if (rows == 0 || Fmt.RowStarts.Count() < rows || FHeadingRowCount >= rows) return false;
  FPartsList.push_back(nullptr);
  return true;
}

bool TZTTablePrintInfo::CanSplitFirst(Integer Y, const TZTScreenAndDevice&, bool FirstOnPage, bool, bool) {
  if (FirstOnPage) return true;
  // The heading rows and the first body row must fit below what the page holds already.
  return RowEnd(FHeadingRowCount) - ClosingStep() <= Y;
}

bool TZTTablePrintInfo::SplitAt(Integer Y, const TZTScreenAndDevice&, bool, Integer&, bool) {
  if (FPartsList.empty() || FPartsList.back()) throw EZentrovaError("Internal printing error");
  const Integer rows = FTable ? FTable->RowCount() : 0;
  const Integer h = FHeadingRowCount;
  Integer first = h;
  if (const TZTTablePrintPart* prev = TablePart(PartCount() - 2)) first = prev->FRowIndices[prev->FRowIndices.Count() - 1];
  if (first >= rows) {
    FPartsList.pop_back();
    return false;
  }
  const Integer headingEnd = Fmt.RowStarts[h];
  const Integer step = ClosingStep();
  // The part's box from its top to the end of row r.
  auto heightTo = [&](Integer r) { return headingEnd + RowEnd(r) - Fmt.RowStarts[first] - step; };
  Integer last = first;
  while (last + 1 < rows && heightTo(last + 1) <= Y && !FTable->Rows()[last + 1]->PageBreakBefore()) ++last;

  auto part = std::make_unique<TZTTablePrintPart>();
  part->FFmtRef = &Fmt;
  part->FHeadingHeight = headingEnd;
  for (Integer r = first; r <= last; ++r) {
    part->FRowIndices.Add(r);
    part->FRowStarts.Add(headingEnd + Fmt.RowStarts[r] - Fmt.RowStarts[first]);
  }
  part->FRowIndices.Add(last + 1);
  part->FRowStarts.Add(headingEnd + RowEnd(last) - Fmt.RowStarts[first]);
  // Rows are not cut: a row taller than the page stands alone and runs past the page's bottom.
  part->Height = heightTo(last);
  FPartsList.back() = std::move(part);
  if (last + 1 >= rows) return false;
  FPartsList.push_back(nullptr);
  return true;
}

Integer TZTTableItemInfo::ToDeviceY(Integer Value) const {
  if (!cursad || cursad->ppiyScreen == 0) return Value;
  return platform::MulDiv(Value, cursad->ppiyDevice, cursad->ppiyScreen);
}

}  // namespace zt
