// Printing a background on a device canvas: the picture goes through a bitmap of its screen
// size, printed at device size; placements cut by the printed part send only what is visible.
#include <algorithm>
#include <exception>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/types.h"

namespace zt {

namespace {

// With stretch, g fills the whole target and x and y are ignored. A picture that throws while
// drawing leaves the target as far as it got, and printing goes on.
void DrawIgnoringErrors(platform::TBitmap& target, Integer x, Integer y, platform::TGraphic* g, bool stretch) {
  try {
    if (stretch) target.Canvas()->StretchDraw(platform::Rect(0, 0, target.Width(), target.Height()), g);
    else target.Canvas()->Draw(x, y, g);
  } catch (const std::exception&) {
  }
}

// Values shared by the placements of one Print call. It holds a reference and plain pointers, so
// it must not outlive that call.
struct TPrintJob {
  TCanvas* canvas;
  const TRect& aRect;
  const TZTScreenAndDevice* sad;
  TColor color;
  bool preview;
  IZTPageBackgroundSource* pageBack;
  Integer layer;
  TZTGraphicInterface* gi;
  platform::TGraphic* g;
  bool seeThrough;  // transparent picture without colour: the page shows through

  void Send(Integer x, Integer y, platform::TBitmap& bmp) const {
    // Height goes before width in this call. Both are screen sizes, while x and y are device
    // pixels.
    DrawGraphicToDevice(canvas, x, y, gi, preview, &bmp, sad, bmp.Height(), bmp.Width());
  }
  // bmp := the page behind (x, y) (device pixels relative to aRect) with g over it.
  void FillFromPage(platform::TBitmap& bmp, Integer x, Integer y, bool stretch) const {
    // The page goes in first because g is drawn over it. The position is made absolute by adding
    // aRect's corner, then converted to screen pixels.
    if (pageBack)
      pageBack->DrawBackToBitmap(DeviceToScreenX(aRect.left + x, sad), DeviceToScreenY(aRect.top + y, sad), &bmp,
                                 sad, layer, true);
    DrawIgnoringErrors(bmp, 0, 0, g, stretch);
  }
  // One placement of bmp (screen size) at (x, y) inside the w x h part.
  void Place(platform::TBitmap& bmp, Integer x, Integer y, Integer w, Integer h) const {
    // Must precede the cutting below, which copies from bmp. The page differs from place to place,
    // so a bitmap shared by several tiles is refilled for each of them.
    if (seeThrough) FillFromPage(bmp, x, y, false);
    const Integer dw = ScreenToDeviceX(bmp.Width(), sad), dh = ScreenToDeviceY(bmp.Height(), sad);
    if (x >= 0 && y >= 0 && x + dw <= w && y + dh <= h) {
      Send(x, y, bmp);
      return;
    }
    // Cuts the placement to the part. With four device pixels to a screen pixel, a bitmap 80 wide
    // at x = -40 covers 320 device pixels; in a part 280 or wider, 0 to 280 stays visible, so the
    // piece is 70 screen pixels wide and bmp is drawn into it at -10.
    const Integer left = std::max<Integer>(x, 0), top = std::max<Integer>(y, 0);
    const Integer right = std::min(x + dw, w), bottom = std::min(y + dh, h);
    if (right <= left || bottom <= top) return;
    const Integer sw = DeviceToScreenX(right - left, sad), sh = DeviceToScreenY(bottom - top, sad);
    // A sliver thinner than one screen pixel can convert to zero, and no bitmap is made for it.
    if (sw <= 0 || sh <= 0) return;
    platform::TBitmap part(sw, sh);
    part.Canvas()->Draw(-DeviceToScreenX(left - x, sad), -DeviceToScreenY(top - y, sad), &bmp);
    Send(left, top, part);
  }
};

}  // namespace

void TZTBackground::Print(TCanvas* canvas, const TRect& aRect, const TRect& aFullRect, const TZTScreenAndDevice* sad,
                          TColor color, bool preview, IZTPageBackgroundSource* pageBack, Integer itemBackgroundLayer,
                          TZTGraphicInterface* gi) const {
  // The saved state is restored by the destructor of the local struct, so the early returns and
  // exceptions also undo the origin shift that follows.
  const Integer state = gi->SaveCanvasState(canvas);
  struct Restore {
    TZTGraphicInterface* gi;
    TCanvas* canvas;
    Integer state;
    ~Restore() { gi->RestoreCanvasState(canvas, state); }
  } restore{gi, canvas, state};
  gi->MoveWindowOrgAdvanced(canvas, aRect.left, aRect.top);

  platform::TGraphic* g = Shown();
  const bool hasPicture = g && !g->Empty();
  const Integer w = aRect.Width(), h = aRect.Height();
  // A transparent picture in a stretched or tiled style needs no fill here, because its bitmap
  // receives the colour below.
  if (color != platform::clNone && (!hasPicture || Style == bsNoBitmap || Style >= bsCentered))
    gi->FillColorRect(canvas, platform::Rect(0, 0, w, h), color);
  if (!hasPicture || Style == bsNoBitmap) return;

  const bool seeThrough = IsGraphicTransparent(g) && color == platform::clNone;
  platform::TBitmap bmp(g->Width(), g->Height());
  if (color != platform::clNone) gi->FillColorRect(bmp.Canvas(), platform::Rect(0, 0, bmp.Width(), bmp.Height()), color);
  // A see-through picture is left out for now, since the page has to be drawn beneath it once its
  // position is known.
  if (!seeThrough) DrawIgnoringErrors(bmp, 0, 0, g, false);
  const TPrintJob job{canvas, aRect, sad, color, preview, pageBack, itemBackgroundLayer, gi, g, seeThrough};

  const Integer dw = ScreenToDeviceX(g->Width(), sad), dh = ScreenToDeviceY(g->Height(), sad);
  const Integer fullW = aFullRect.Width(), fullH = aFullRect.Height();
  switch (Style) {
    case bsStretched:
      // The area starts at aFullRect's corner.
      if (seeThrough) {
        // The page must not be scaled along with the picture, so the bitmap takes the screen size
        // of the whole area and only g is stretched.
        bmp.SetSize(DeviceToScreenX(fullW, sad), DeviceToScreenY(fullH, sad));
        job.FillFromPage(bmp, aFullRect.left, aFullRect.top, true);
        job.Send(aFullRect.left, aFullRect.top, bmp);
      } else {
        DrawGraphicToDevice(canvas, aFullRect.left, aFullRect.top, gi, preview, &bmp, sad,
                            DeviceToScreenY(fullH, sad), DeviceToScreenX(fullW, sad));
      }
      break;
    case bsTiled:
    case bsTiledAndScrolled:
      if (dw <= 0 || dh <= 0) break;
      // The counts include one extra row and column for a cut tile. With dw = 100 and w = 250 the
      // columns start at 0, 100 and 200, the last cut to 50; with w = 200 the third starts at the
      // edge and Place sends nothing.
      for (Integer l = 0; l <= h / dh; ++l)
        for (Integer c = 0; c <= w / dw; ++c) job.Place(bmp, c * dw, l * dh, w, h);
      break;
    case bsCentered:
      job.Place(bmp, aFullRect.left + (fullW - dw) / 2, aFullRect.top + (fullH - dh) / 2, w, h);
      break;
    case bsTopLeft: job.Place(bmp, aFullRect.left, aFullRect.top, w, h); break;
    case bsTopRight: job.Place(bmp, aFullRect.right - dw, aFullRect.top, w, h); break;
    case bsBottomLeft: job.Place(bmp, aFullRect.left, aFullRect.bottom - dh, w, h); break;
    case bsBottomRight: job.Place(bmp, aFullRect.right - dw, aFullRect.bottom - dh, w, h); break;
    case bsNoBitmap: break;
  }
}

}  // namespace zt
