// The printed form of a table: its printing drawing item and the painting of a page part.
#include "tables/table_print_info.h"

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
    if (Part >= static_cast<Integer>(info->Parts.size()) || !info->Parts[static_cast<std::size_t>(Part)]) return;
    part = info->Parts[static_cast<std::size_t>(Part)].get();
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

Integer TZTTableItemInfo::ToDeviceY(Integer Value) const {
  if (!cursad || cursad->ppiyScreen == 0) return Value;
  return platform::MulDiv(Value, cursad->ppiyDevice, cursad->ppiyScreen);
}

}  // namespace zt
