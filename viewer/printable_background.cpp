// What printed pages show behind their content: the background picture or colour of the page's
// printable area, and the background behind an item that prints through a bitmap.
#include <algorithm>

#include "foundation/device_units.h"
#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_styles.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "viewer/printable_data.h"

namespace zt {

// Takes one of two routes: a visible background picture is drawn into FBackgroundBmp and sent from
// there to the canvas, otherwise the area gets a flat colour or nothing. The bitmap outlives this
// call because DrawBackToBitmap copies from it while the page's items print; DrawPage drops it
// when the page ends.
void TCustomPrintableZTData::DrawPageBackground(platform::TCanvas* Canvas, Integer PageNo, bool Preview) {
  TZTGraphicInterface* gi = GetZTStyle()->GraphicInterface();
  const Integer left = GetPrintableAreaLeft(PageNo), top = GetPrintableAreaTop();
  const platform::TColor color = GetColor();
  TZTBackground* background = GetPrintBackground();
  if (background && background->Visible()) {
    TZTScreenAndDevice sad;
    GetScreenAndDevice(Canvas, sad);
    // The bitmap is sized in screen pixels, not device units; an area so small that it converts to
    // 0 still gets one pixel each way.
    const Integer width = std::max<Integer>(DeviceToScreenX(GetWidth(), &sad), 1);
    const Integer height = std::max<Integer>(DeviceToScreenY(GetHeight(), &sad), 1);
    FBackgroundBmp = std::make_unique<platform::TBitmap>(width, height, platform::pf32bit);
    // What the picture leaves uncovered is the paper unless the document has a colour.
    const platform::TColor fill =
        color == platform::clNone ? platform::clWhite : GetBackColorForColorMode(color, GetColorMode());
    // No scroll offsets: a tiled-and-scrolled picture prints as tiled, from the area's corner
    // on every page.
    background->Draw(FBackgroundBmp->Canvas(), platform::TRect{0, 0, width, height}, 0, 0, 0, 0, width, height, fill,
                     false, false, gi);
    DrawGraphicToDevice(Canvas, left, top, gi, Preview, FBackgroundBmp.get(), &sad, height, width);
    return;
  }
  // ParentDrawsBack holds back only the flat colour, since a visible picture has already been
  // drawn and returned above.
  if (ParentDrawsBack || color == platform::clNone) return;
  gi->FillColorRect(Canvas, platform::TRect{left, top, left + GetWidth(), top + GetHeight()},
                    GetBackColorForColorMode(color, GetColorMode()));
}

// The item is borrowed, and DrawPage clears the pointer when the page ends. ItemTop counts from
// the canvas top in device units, so readers subtract the printable area's top.
void TCustomPrintableZTData::SetPrintedDrawItem(TZTDrawLineInfo* DrawItem, Integer ItemTop) {
  FDrawItem = DrawItem;
  FItemTop = ItemTop;
}

// Paints from back to front: first the page picture or a flat colour, then the item's own layer
// over it. Left and Top say where the bitmap's corner lies on the page background, in screen
// pixels.
void TCustomPrintableZTData::DrawBackToBitmap(Integer Left, Integer Top, platform::TBitmap* Bmp,
                                              const TZTScreenAndDevice& Sad, Integer ItemBackgroundLayer,
                                              bool RelativeToItem, bool AllowBitmaps, bool ParentAllowBitmaps) {
  TZTStyle* style = GetZTStyle();
  if (!Bmp || !style) return;
  // Must come before any painting, as both the picture's offset and the item's rectangle are
  // worked out from the shifted Left and Top.
  if (RelativeToItem) MoveToPrintedItem(Left, Top, Sad);
  const platform::TColor paraColor = PrintedParaColor();
  // A paragraph colour hides the page picture. FBackgroundBmp is also empty when DrawPage skipped
  // the background, and then the colour branch serves.
  if (AllowBitmaps && ParentAllowBitmaps && paraColor == platform::clNone && FBackgroundBmp) {
    Bmp->Canvas()->Draw(-Left, -Top, FBackgroundBmp.get());
  } else {
    const platform::TColor color = paraColor != platform::clNone ? paraColor : GetColor();
    FillBackBitmap(Bmp, color);
  }
  DrawItemBackLayer(Left, Top, Bmp, Sad, ItemBackgroundLayer, AllowBitmaps);
}

void TCustomPrintableZTData::MoveToPrintedItem(Integer& Left, Integer& Top, const TZTScreenAndDevice& Sad) {
  // Item bitmaps are built at screen resolution (and stretched when printed).
  if (!FDrawItem) return;
  Left += DeviceToScreenX(FDrawItem->GetObjectLeft(), &Sad);
  // With the area's top at 200 and the item at 500, the 300 units between them are converted.
  Top += DeviceToScreenY(FItemTop - GetPrintableAreaTop(), &Sad);
}

// Returns clNone also when there is no printed item, no style or no valid paragraph number, so
// callers fall back to the page's background.
platform::TColor TCustomPrintableZTData::PrintedParaColor() {
  TZTStyle* style = GetZTStyle();
  if (!FDrawItem || !style) return platform::clNone;
  const Integer paraNo = GetShownItemParaNo(FDrawItem->ItemNo);
  if (paraNo < 0 || paraNo >= style->ParaStyles()->Count()) return platform::clNone;
  return style->ParaStyles()->Items(paraNo)->Background()->Color();
}

// Needs a style, which DrawBackToBitmap has checked. The white used for clNone bypasses the colour
// mode.
void TCustomPrintableZTData::FillBackBitmap(platform::TBitmap* Bmp, platform::TColor Color) {
  Color = Color == platform::clNone ? platform::clWhite : GetBackColorForColorMode(Color, GetColorMode());
  GetZTStyle()->GraphicInterface()->FillColorRect(Bmp->Canvas(), platform::TRect{0, 0, Bmp->Width(), Bmp->Height()},
                                                  Color);
}

void TCustomPrintableZTData::DrawItemBackLayer(Integer Left, Integer Top, platform::TBitmap* Bmp,
                                               const TZTScreenAndDevice& Sad, Integer ItemBackgroundLayer,
                                               bool AllowBitmaps) {
  if (ItemBackgroundLayer == 0 || !FDrawItem) return;
  // Turns the item's page position into bitmap coordinates: an item at 120 with Left already
  // shifted to 125 starts at -5, so the bitmap shows it from its sixth pixel column.
  const Integer itemLeft = DeviceToScreenX(FDrawItem->GetObjectLeft(), &Sad) - Left;
  const Integer itemTop = DeviceToScreenY(FItemTop - GetPrintableAreaTop(), &Sad) - Top;
  const platform::TRect item{itemLeft, itemTop, itemLeft + DeviceToScreenX(FDrawItem->GetObjectWidth(), &Sad),
                             itemTop + DeviceToScreenY(FDrawItem->GetObjectHeight(), &Sad)};
  GetItem(FDrawItem->ItemNo)->DrawBackgroundForPrinting(Bmp->Canvas(), item, item, GetColorMode(),
                                                        ItemBackgroundLayer, GetZTStyle()->GraphicInterface(),
                                                        AllowBitmaps);
}

}  // namespace zt
