// What lies behind the content of a cell: the cell's colour or picture, the table's, and
// through the table the holding document's; on the screen (for items that let it show
// through) and when printing.
#include <algorithm>
#include <cmath>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "platform/graphics/bitmap.h"
#include "tables/table_draw_helpers.h"
#include "tables/table_item.h"

namespace zt {

using platform::TRect;

// A colour of the table's own fills everything behind it, so what lies behind the table can show
// only when there is no colour and the picture itself is see-through.
bool TZTTableItemInfo::IsSemiTransparentBackground() const {
  return FColor == platform::clNone && FBackground && FBackground->IsSemitransparent();
}

// Draws the table's part of a cell's background onto a canvas whose (0, 0) stands for Rect's top
// left corner. GetItemBackground uses it to fill its bitmap before the cell's own picture goes on
// top.
void TZTTableItemInfo::DrawBackgroundUnderCell(platform::TCanvas* Canvas, TZTTableCellData& Cell,
                                               const platform::TRect& Rect, TZTGraphicInterface* GraphicInterface) {
  const platform::TColor color = RGBOrNone(GetTableColor(false));
  const TRect origin{0, 0, Rect.right - Rect.left, Rect.bottom - Rect.top};
  if (FBackground && FBackground->Visible()) {
    // Rect is in the cell's document: the cell's content starts inside its paddings, moved by
    // its vertical alignment.
    const TRect inTable = ShiftedRect(Rect, Cell.Left() + PixelsX(FCellHPadding),
                                  Cell.Top() + PixelsY(FCellVPadding) + Cell.GetExtraVOffs());
    // The picture is given the area in table coordinates together with the table's whole size, so
    // that the piece drawn matches what the table shows at that place.
    FBackground->Draw(Canvas, inTable, 0, 0, 0, 0, Fmt.FWidth, Fmt.FHeight, color, false, false, GraphicInterface);
  } else if (color != platform::clNone) {
    // A plain colour looks the same everywhere, so the rectangle at the canvas corner is enough
    // and inTable is not needed.
    GraphicInterface->FillColorRect(Canvas, origin, color);
  }
}

// Looks for the background from the inside out: paragraph colour, selection colour, cell, table,
// then holding document. The answer is color alone while useBitmap stays false, otherwise bmp.
// With makeImageRect the rectangle r is worked out here; without it r must come in filled, in this
// document's coordinates.
void TZTTableCellData::GetItemBackground(Integer itemNo, platform::TRect& r, bool makeImageRect,
                                         platform::TColor& color, std::unique_ptr<platform::TBitmap>& bmp,
                                         bool& useBitmap, TZTGraphicInterface* gi, bool allowPictures) {
  useBitmap = false;
  TZTStyle* style = GetZTStyle();
  if (!style) {
    color = FColor;
    return;
  }
  color = style->ParaStyles()->Items(std::max<Integer>(0, GetShownItemParaNo(itemNo)))->Background()->Color();
  if (color != platform::clNone) return;
  TZTTableItemInfo* table = GetTable();
  TCustomZTFormattedData* holder = HoldingFormattedData();
  const Integer tableItemNo = table ? table->GetMyItemNo() : -1;
  // The cell counts as selected by itself or because the holding document's selection takes in the
  // whole table item. A selection colour of clNone falls through to the ordinary background.
  if (State.Contains(ztstCompletelySelected) ||
      (holder && tableItemNo >= 0 && Item_InsideSelection(*holder, tableItemNo, 0, false))) {
    color = style->SelColor();
    if (color != platform::clNone) return;
  }
  color = FColor;
  if (makeImageRect) {
    TCustomZTItemInfo* item = GetItem(itemNo);
    // An item that has no drawing item yet leaves r as the caller passed it.
    const Integer d = FirstDrawItemOf(*this, itemNo);
    if (d >= 0) {
      const Integer left = DrawItems[d]->Left + style->GetAsPixels(item->GetBorderWidth());
      const Integer top = DrawItems[d]->Top + style->GetAsPixels(item->GetBorderHeight());
      r = TRect{left, top, left + item->GetImageWidth(style), top + item->GetImageHeight(style)};
    }
  }
  // The area in the cell's box.
  TRect area = r;
  // A turned cell's rectangle is widened by a pixel on each side before it is turned.
  // GetExtraVOffs is 0 for such a cell, so the paddings alone are added here.
  if (GetRotation() != ztrotNone) {
    area = TRect{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
    RotateRectFromDocToScreen(*this, area, zttrbLocal);
    area = ShiftedRect(area, PadX(), PadY());
  } else {
    // With paddings of 3 and an extra offset of 10, an item at (5, 7) in the cell's document lies
    // at (8, 20) in the cell's box.
    area = ShiftedRect(area, PadX(), PadY() + GetExtraVOffs());
  }
  const Integer width = std::max<Integer>(area.right - area.left, 0), height = std::max<Integer>(area.bottom - area.top, 0);
  // Reuses a bitmap the caller brought along and sets useBitmap in the same step, so the flag and
  // the bitmap's size stay in keeping.
  auto newBitmap = [&] {
    if (!bmp) bmp = std::make_unique<platform::TBitmap>();
    bmp->SetSize(width, height);
    useBitmap = true;
  };
  auto drawCellPicture = [&](platform::TColor base) {
    FBackground->Draw(bmp->Canvas(), area, 0, 0, 0, 0, FWidth, FHeight, RGBOrNone(base), false, false, gi);
  };
  const bool picture = FBackground && FBackground->Visible() && allowPictures;
  // color already holds FColor, and with no picture over it that is the whole answer.
  if (!picture && FColor != platform::clNone) return;
  // An opaque picture, or one with the cell's colour under it, hides the table, so the search ends
  // here. Past this point FColor is clNone.
  if (picture && !(FColor == platform::clNone && FBackground->IsSemitransparent())) {
    newBitmap();
    drawCellPicture(FColor);
    return;
  }
  // The cell lets the table show through.
  if (!table) return;
  platform::TColor tableColor = table->GetTableColor(false);
  const bool tablePicture = table->Background() && table->Background()->Visible() && allowPictures;
  if (tablePicture || tableColor != platform::clNone) {
    // A table colour with no picture above or below it can be told as a colour, which spares the
    // bitmap.
    if (!picture && !tablePicture) {
      color = tableColor;
      return;
    }
    newBitmap();
    // r is passed rather than area because DrawBackgroundUnderCell adds the paddings and the
    // cell's place itself.
    table->DrawBackgroundUnderCell(bmp->Canvas(), *this, r, gi);
  } else if (holder && tableItemNo >= 0) {
    // Neither: the holding document shows through the table.
    Integer left = 0, top = 0;
    const Integer d = FirstDrawItemOf(*holder, tableItemNo);
    if (d >= 0) {
      left = holder->DrawItems[d]->Left;
      top = holder->DrawItems[d]->Top;
    }
    // From the cell's box to the holding document: an area starting at 8 in a cell at 100, in a
    // table at 20, starts at 128.
    TRect behind = ShiftedRect(area, left + FLeft, top + FTop);
    std::unique_ptr<platform::TBitmap> holderBmp;
    bool holderUsesBitmap = false;
    platform::TColor holderColor = platform::clNone;
    // The rectangle is already in the holder's coordinates, so the holder is asked with false and
    // need not work out one of its own.
    holder->GetItemBackground(tableItemNo, behind, false, holderColor, holderBmp, holderUsesBitmap, gi,
                              allowPictures);
    // With no picture in the cell the holder's answer is passed on as it is, colour and bitmap
    // alike.
    if (!picture) {
      color = holderColor;
      if (holderUsesBitmap) {
        bmp = std::move(holderBmp);
        useBitmap = true;
      }
      return;
    }
    // The cell's see-through picture needs something under it, so the holder's bitmap or colour is
    // laid down first.
    newBitmap();
    if (holderUsesBitmap && holderBmp)
      gi->DrawBitmap(bmp->Canvas(), 0, 0, holderBmp.get());
    else if (holderColor != platform::clNone)
      gi->FillColorRect(bmp->Canvas(), TRect{0, 0, width, height}, RGBOrNone(holderColor));
  } else if (!picture) {
    return;
  } else {
    newBitmap();
  }
  // Drawn last and without a base colour, since a fill here would cover what was just painted
  // underneath.
  if (picture) drawCellPicture(platform::clNone);
}

// ---- Printing.

namespace {

// The turn by Rotation about the middle of Area.
platform::XFORM TurnAboutMiddle(TZTDocRotation Rotation, const TRect& Area) {
  platform::XFORM turn;
  // Just the four matrix factors of this transform are kept; both offsets are replaced below.
  MakeRotationTransform(turn, Rotation, 0, 0, 0, 0, 0, ztveraTop);
  const float cx = (Area.left + Area.right) / 2.0f, cy = (Area.top + Area.bottom) / 2.0f;
  // The offsets are chosen so that the middle maps to itself. For an area of 100 by 40 and factors
  // 0, 1, -1, 0 the middle is (50, 20), giving eDx = 70 and eDy = -30, and (50, 20) lands on (50,
  // 20) again.
  turn.eDx = cx - (cx * turn.eM11 + cy * turn.eM21);
  turn.eDy = cy - (cx * turn.eM12 + cy * turn.eM22);
  return turn;
}

// Where Rect lies before Turn (a quarter turn, undone by its transpose).
TRect BeforeTurn(const platform::XFORM& Turn, const TRect& Rect) {
  // For a turn without scaling the transpose is the inverse, so the offset is taken off first and
  // the factors are applied with rows and columns exchanged.
  auto back = [&](Integer x, Integer y) {
    const float dx = x - Turn.eDx, dy = y - Turn.eDy;
    return platform::TPoint{static_cast<Integer>(std::lround(Turn.eM11 * dx + Turn.eM12 * dy)),
                            static_cast<Integer>(std::lround(Turn.eM21 * dx + Turn.eM22 * dy))};
  };
  const platform::TPoint a = back(Rect.left, Rect.top), b = back(Rect.right, Rect.bottom);
  // The turn can swap which corner is left or top, so the sides are sorted again. The 100 by 40
  // area above comes back as (30, -30) to (70, 70), which is 40 by 100 about the same middle.
  return TRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// Prints the background behind an item. Rect is the part being printed and FullRect the whole it
// belongs to. Layer 0 prints nothing, layer 1 stops after the table's background, and other values
// add that of the cell in FPrintCell.
void TZTTableItemInfo::DrawBackgroundForPrinting(platform::TCanvas* Canvas, const platform::TRect& Rect,
                                                 const platform::TRect& FullRect, TZTColorMode ColorMode,
                                                 Integer ItemBackgroundLayer, TZTGraphicInterface* GraphicInterface,
                                                 bool AllowBitmaps) {
  if (ItemBackgroundLayer == 0 || !Canvas || !GraphicInterface) return;
  // clNone stays clNone, so the white background option whitens existing colours but does not fill
  // where there was none.
  auto printColor = [&](platform::TColor c) {
    if (c == platform::clNone) return c;
    if (FPrintOptions.Contains(zttoWhiteBackground)) return platform::TColor{0xFFFFFF};
    return RGBOrNone(GetBackColorForColorMode(c, ColorMode));
  };
  TRect full = FullRect, cellRect{};
  const bool cellPrinted = FPrintCell != nullptr;
  if (cellPrinted) {
    // The cell's box, from the part of the full rectangle that Rect shows, turned like the
    // cell's content.
    cellRect = ShiftedRect(FPrintCellRect, FullRect.left - Rect.left, FullRect.top - Rect.top);
    RotateRectFromDocToScreen(*FPrintCell, cellRect, zttrbLocal);
  }
  // Everything relative to Rect's corner.
  full = ShiftedRect(full, -Rect.left, -Rect.top);
  // For Rect (30, 50) to (130, 90) and a FullRect starting at (10, 50), area is (0, 0) to (100,
  // 40) and full starts at (-20, 0).
  const TRect area{0, 0, Rect.right - Rect.left, Rect.bottom - Rect.top};
  TZTSavedCanvasState saved(GraphicInterface, Canvas);
  GraphicInterface->MoveWindowOrgAdvanced(Canvas, Rect.left, Rect.top);
  const platform::TColor tableColor = printColor(FColor);
  if (AllowBitmaps && FBackground && FBackground->Visible()) {
    // Behind a turned cell's items the picture lies turned as the cell, which is turned back
    // when it prints.
    TZTSavedCanvasState turned(GraphicInterface, Canvas);
    // The inner saved state ends with this block, which keeps the turn away from the cell's own
    // background printed further down.
    TRect drawnArea = area, drawnFull = full;
    if (const TZTDocRotation rotation = cellPrinted ? FPrintCell->GetRotation() : ztrotNone; rotation != ztrotNone) {
      const platform::XFORM turn = TurnAboutMiddle(rotation, area);
      // World transforms take effect only in the advanced graphics mode, so it has to be on before
      // the turn is set.
      if (!GraphicInterface->IsAdvancedGraphicsMode(Canvas)) GraphicInterface->SetGraphicsMode(Canvas, true);
      GraphicInterface->ModifyWorldTransform(Canvas, turn);
      // The turn will be applied to whatever is drawn, so the rectangles are handed over as they
      // lie before it and end up covering area and full.
      drawnArea = BeforeTurn(turn, area);
      drawnFull = BeforeTurn(turn, full);
    }
    FBackground->Print(Canvas, drawnArea, drawnFull, cursad, tableColor, false, nullptr, ItemBackgroundLayer,
                       GraphicInterface);
  } else if (tableColor != platform::clNone)
    GraphicInterface->FillColorRect(Canvas, area, tableColor);
  if (ItemBackgroundLayer == 1 || !cellPrinted) return;
  const platform::TColor cellColor = printColor(FPrintCell->Color());
  TZTBackground* cellBackground = FPrintCell->CellBackground();
  // The cell's background goes over the table's. A picture gets the cell's colour as its base; the
  // plain fill is for cells whose picture is missing, hidden or not allowed.
  if (AllowBitmaps && cellBackground && cellBackground->Visible())
    cellBackground->Print(Canvas, area, cellRect, cursad, cellColor, false, nullptr, ItemBackgroundLayer,
                          GraphicInterface);
  else if (cellColor != platform::clNone)
    GraphicInterface->FillColorRect(Canvas, area, cellColor);
}

}  // namespace zt
