// A plain painting of the table: the table and cell backgrounds, every cell's content, and the
// outer and cell borders as solid frames in their colours.
#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// A frame of width w (pixels) around r, outside it.
void Frame(TZTGraphicInterface* gi, platform::TCanvas* canvas, const platform::TRect& r, Integer w,
           platform::TColor color) {
  if (w <= 0 || color == platform::clNone) return;
  const platform::TColor rgb = static_cast<platform::TColor>(platform::ColorToRGB(color));
  gi->FillColorRect(canvas, platform::TRect{r.left - w, r.top - w, r.right + w, r.top}, rgb);
  gi->FillColorRect(canvas, platform::TRect{r.left - w, r.bottom, r.right + w, r.bottom + w}, rgb);
  gi->FillColorRect(canvas, platform::TRect{r.left - w, r.top, r.left, r.bottom}, rgb);
  gi->FillColorRect(canvas, platform::TRect{r.right, r.top, r.right + w, r.bottom}, rgb);
}

bool Meets(const platform::TRect& a, const platform::TRect& clip) {
  if (clip.left == 0 && clip.top == 0 && clip.right == 0 && clip.bottom == 0) return true;
  return a.left < clip.right && a.right > clip.left && a.top < clip.bottom && a.bottom > clip.top;
}

}  // namespace

void TZTTableItemInfo::PaintFullWidth(Integer Left, Integer, Integer Top, platform::TCanvas* Canvas, TZTItemDrawStates,
                                      TZTStyle* Style, const platform::TRect& ClipRect, TZTDrawLineInfo*, Integer,
                                      Integer) {
  if (!Canvas || !Style) return;
  TZTGraphicInterface* gi = Style->GraphicInterface();
  MyClientLeft = Left;
  MyClientTop = Top;
  const platform::TRect box{Left, Top, Left + Fmt.FWidth, Top + Fmt.FHeight};
  if (!Meets(box, ClipRect)) return;
  const platform::TColor back = GetTableColor(false);
  if (back != platform::clNone)
    gi->FillColorRect(Canvas, box, static_cast<platform::TColor>(platform::ColorToRGB(back)));
  const Integer bw = PixelsX(FBorderWidth);
  Frame(gi, Canvas, platform::TRect{box.left + bw, box.top + bw, box.right - bw, box.bottom - bw}, bw, FBorderColor);
  const Integer cbw = PixelsX(FCellBorderWidth);
  for (Integer r = 0; r < RowCount(); ++r) {
    TZTTableRow* row = FRows->GetItems(r);
    for (Integer c = 0; c < row->SlotCount(); ++c) {
      TZTTableCellData* cell = row->Cells(c);
      if (!cell) continue;
      const platform::TRect rect{Left + cell->Left(), Top + cell->Top(), Left + cell->Left() + cell->Width(),
                                 Top + cell->Top() + cell->Height()};
      if (!Meets(platform::TRect{rect.left - cbw, rect.top - cbw, rect.right + cbw, rect.bottom + cbw}, ClipRect))
        continue;
      if (cell->Color() != platform::clNone)
        gi->FillColorRect(Canvas, rect, static_cast<platform::TColor>(platform::ColorToRGB(cell->Color())));
      cell->PaintTo(Canvas, platform::TRect{}, false, false, false, false, 0, 0, 0, cell->ItemCount() - 1);
      Frame(gi, Canvas, rect, cbw, cell->BorderColor() != platform::clNone ? cell->BorderColor() : FCellBorderColor);
    }
  }
}

}  // namespace zt
