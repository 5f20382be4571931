// The table icon: a 16 x 16 sign drawn at the top-left corner of the table under the mouse, at
// any zoom, which the mouse can click for the table's menu (table_icon_mouse.cpp). Its place is
// worked out afresh from its table at every screen paint, so scrolling and zooming move it with
// the table. It stays while the mouse is over its table, then for the icon delay, so that the
// mouse can reach it; a scroll by the bars hides it.
#include <algorithm>

#include "layout/draw_item_lookup.h"
#include "layout/formatted_data.h"
#include "layout/rotated_coords.h"
#include "model/draw_line_info.h"
#include "pageeditor/item_search.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/clock.h"
#include "tables/table_item.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

constexpr Integer kIconSize = 16;

// A small grid on white: a blue heading row over three rows of cells; white is transparent.
std::unique_ptr<TBitmap> MakeTableImage() {
  auto image = std::make_unique<TBitmap>(kIconSize, kIconSize, pf24bit);
  TCanvas& c = *image->Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWhite);
  c.FillRect(TRect{0, 0, kIconSize, kIconSize});
  c.Brush().SetColor(RGB(49, 106, 197));
  c.FillRect(TRect{1, 1, 15, 5});
  c.Pen().SetStyle(psSolid);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(RGB(64, 64, 64));
  c.Brush().SetStyle(bsClear);
  c.Rectangle(1, 1, 15, 15);
  for (Integer y : {5, 8, 11}) {
    c.MoveTo(1, y);
    c.LineTo(15, y);
  }
  for (Integer x : {5, 10}) {
    c.MoveTo(x, 5);
    c.LineTo(x, 15);
  }
  image->SetTransparent(true);
  image->SetTransparentColor(clWhite);
  image->Modified();
  return image;
}

}  // namespace

void TNimbaraEdit::SetTableIcon(TCustomZTData* data, Integer itemNo, bool perCursor) {
  FTableIcon = TTableIconState{};
  TCustomZTItemInfo* item = data ? data->GetItem(itemNo) : nullptr;
  if (!dynamic_cast<TZTTableItemInfo*>(item)) return;
  // The own editor and top-level item holding the table, for the check before each use.
  const ItemTest isTable = [item](TCustomZTItemInfo* i) { return i == item; };
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter, FZTNote}) {
    if (!e) continue;
    for (Integer i = 0; i < e->ItemCount(); ++i) {
      TCustomZTData* found = nullptr;
      Integer foundNo = -1;
      if (!FindItemInTree(e->ZTData, i, isTable, found, foundNo)) continue;
      FTableIcon = TTableIconState{item, found, e, i, perCursor};
      FTableIcon.beginTime = GetTickCount64();
      PlaceTableIcon();
      return;
    }
  }
}

bool TNimbaraEdit::DropTableIcon() {
  if (!FTableIcon.item) return false;
  FTableIcon = TTableIconState{};
  UpdateBuffer();
  return true;
}

void TNimbaraEdit::TableIconDelayTick() {
  if (!FTableIcon.item || FTableIcon.perCursor) return;
  if (FTableIcon.shownFor > static_cast<Int64>(FViewProperty->TableIconDelay())) {
    DropTableIcon();
    return;
  }
  FTableIcon.shownFor = GetTickCount64() - FTableIcon.beginTime;
}

void TNimbaraEdit::PlaceTableIcon() {
  TTableIconState& icon = FTableIcon;
  icon.pageNo = 0;
  icon.realRect = TRect{};
  if (!icon.item) return;
  TZentrovaEdit* e = icon.editor;
  TCustomZTData* found = nullptr;
  Integer itemNo = -1;
  const ItemTest isTable = [&icon](TCustomZTItemInfo* i) { return i == icon.item; };
  const bool own = e == FZentrovaEdit || e == FZTHeader || e == FZTFooter || e == FZTNote;
  if (!own || icon.rootItemNo < 0 || icon.rootItemNo >= e->ItemCount() ||
      !FindItemInTree(e->ZTData, icon.rootItemNo, isTable, found, itemNo)) {
    // The table went away or moved: the icon goes too (the mouse shows it again).
    icon = TTableIconState{};
    return;
  }
  icon.data = found;
  auto* data = dynamic_cast<TCustomZTFormattedData*>(found->GetZTData());
  const Integer d = data ? FirstDrawItemOf(*data, itemNo) : -1;
  if (d < 0) return;
  const TZTDrawLineInfo* di = data->DrawItems[d];
  // The icon's box in document pixels: 16 screen pixels at any zoom, ending at the table's
  // top-left corner (right of it in a right-to-left paragraph).
  const Integer s = RoundInt(100.0 * kIconSize / std::max(FViewProperty->ZoomPercent(), 1.0f));
  TRect r{di->Left - s, di->Top - s, di->Left, di->Top};
  if (data->GetParaBiDiMode(data->GetShownItemParaNo(itemNo)) == ztbdRightToLeft) OffsetRect(r, s + di->Width, 0);
  RotateRectFromDocToScreen(*data, r, zttrbRoot);
  Integer ox = 0, oy = 0;
  data->GetOriginEx(ox, oy);
  const TPoint corner{r.right + ox - e->HScrollPos(), r.bottom + oy - e->VScrollPos() * e->VSmallStep()};
  Integer pageNo = FCurrentPage;
  icon.pos = ZTtoNMBPoint(corner, e, false, pageNo);
  icon.pageNo = pageNo;
}

void TNimbaraEdit::DrawTableIcon(TCanvas& canvas, Integer pageNo) {
  if (!FViewProperty->UseTableIcons() || !FTableIcon.item || FTableIcon.pageNo != pageNo) return;
  if (!TableImg) TableImg = MakeTableImage();
  const TRect box = Bounds(FTableIcon.pos.x - kIconSize, FTableIcon.pos.y - kIconSize, kIconSize, kIconSize);
  canvas.Draw(box.left, box.top, TableImg.get());
  FTableIcon.realRect = box;
}

}  // namespace nmb
