// Drawing a background on the screen: colour fill and picture placement.
#include <exception>
#include <memory>
#include <optional>

#include "foundation/graphics/drawing_helpers.h"
#include "foundation/graphics/graphic_interface.h"
#include "foundation/graphics/zt_background.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/types.h"

namespace zt {

namespace {

bool DoesNotCover(TBackgroundStyle style) { return style >= bsCentered; }

// g as a bitmap for printing: g itself, a copy, or g drawn into a bitmap of its size.
platform::TBitmap* AsBitmap(platform::TGraphic* g, std::unique_ptr<platform::TBitmap>& holder) {
  if (auto* b = dynamic_cast<platform::TBitmap*>(g)) return b;
  holder = std::make_unique<platform::TBitmap>();
  try {
    holder->Assign(*g);
  } catch (const std::exception&) {
    holder = std::make_unique<platform::TBitmap>(g->Width(), g->Height());
    try {
      holder->Canvas()->Draw(0, 0, g);
    } catch (const std::exception&) {
    }
  }
  return holder.get();
}

// One placement of g at (x, y); w, h: the size when stretched.
class TPlacer {
 public:
  TPlacer(TCanvas* canvas, TZTGraphicInterface* gi, platform::TGraphic* g, bool stretch, bool printSimulation)
      : canvas_(canvas), gi_(gi), g_(g), stretch_(stretch), print_(printSimulation) {
    if (print_) printed_ = AsBitmap(g, holder_);
  }

  void Place(Integer x, Integer y, Integer w, Integer h) {
    try {
      if (print_) {
        DrawGraphicToDevice(canvas_, x, y, gi_, false, printed_, nullptr, h, w);
      } else if (auto* b = dynamic_cast<platform::TBitmap*>(g_); b && !stretch_ && !b->Transparent()) {
        // Bitmap drawing copies opaquely; a transparent bitmap is drawn as a graphic.
        gi_->DrawBitmap(canvas_, x, y, b);
      } else if (stretch_) {
        gi_->StretchDrawGraphic(canvas_, platform::Rect(x, y, x + w, y + h), g_);
      } else {
        gi_->DrawGraphic(canvas_, x, y, g_);
      }
    } catch (const std::exception&) {
      // A broken picture leaves the rest of the background drawn.
    }
  }

 private:
  TCanvas* canvas_;
  TZTGraphicInterface* gi_;
  platform::TGraphic* g_;
  bool stretch_, print_;
  std::unique_ptr<platform::TBitmap> holder_;
  platform::TBitmap* printed_ = nullptr;
};

// Copies of an opaque bitmap smaller than kMinBlock in a direction, side by side in a block
// of at least kMinBlock pixels; null when not needed.
constexpr Integer kMinBlock = 64;
std::unique_ptr<platform::TBitmap> MakeTileBlock(platform::TGraphic* g) {
  auto* b = dynamic_cast<platform::TBitmap*>(g);
  const Integer iw = g->Width(), ih = g->Height();
  if (!b || b->Transparent() || (iw >= kMinBlock && ih >= kMinBlock)) return nullptr;
  const Integer nx = (kMinBlock + iw - 1) / iw, ny = (kMinBlock + ih - 1) / ih;
  auto block = std::make_unique<platform::TBitmap>(iw * nx, ih * ny);
  for (Integer y = 0; y < ny; ++y)
    for (Integer x = 0; x < nx; ++x) block->Canvas()->Draw(x * iw, y * ih, b);
  return block;
}

// Rounds towards minus infinity, so areas starting left of or above the origin are covered too.
Integer FloorDiv(Integer a, Integer b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Tiles iw x ih covering r (area coordinates) shifted by (hOffs, vOffs), drawn relative to r.
void DrawTiles(TPlacer& placer, const TRect& r, Integer iw, Integer ih, Integer hOffs, Integer vOffs) {
  const Integer firstRow = FloorDiv(r.top + vOffs, ih), lastRow = FloorDiv(r.bottom + vOffs, ih);
  const Integer firstCol = FloorDiv(r.left + hOffs, iw), lastCol = FloorDiv(r.right + hOffs, iw);
  for (Integer l = firstRow; l <= lastRow; ++l)
    for (Integer c = firstCol; c <= lastCol; ++c)
      placer.Place(c * iw - hOffs - r.left, l * ih - vOffs - r.top, iw, ih);
}

}  // namespace

void TZTBackground::Draw(TCanvas* canvas, const TRect& rect, Integer hOffs, Integer vOffs, Integer left, Integer top,
                         Integer width, Integer height, TColor color, bool clipping, bool printSimulation,
                         TZTGraphicInterface* gi) const {
  std::optional<TZTSavedCanvasState> saved;
  if (clipping) {
    saved.emplace(gi, canvas);
    gi->IntersectClipRect(canvas, rect.left, rect.top, rect.right, rect.bottom);
    gi->MoveWindowOrgAdvanced(canvas, rect.left, rect.top);
  }

  platform::TGraphic* g = Shown();
  const TRect r = platform::Rect(rect.left - left, rect.top - top, rect.right - left, rect.bottom - top);
  const bool hasPicture = g && !g->Empty();
  if (color != platform::clNone &&
      (!hasPicture || IsGraphicTransparent(g) || Style == bsNoBitmap || DoesNotCover(Style)))
    gi->FillColorRect(canvas, platform::Rect(0, 0, r.Width(), r.Height()), color);
  if (!hasPicture || Style == bsNoBitmap) return;

  const Integer iw = g->Width(), ih = g->Height();
  if (Style == bsTiled || Style == bsTiledAndScrolled) {
    const Integer dx = Style == bsTiled ? 0 : hOffs, dy = Style == bsTiled ? 0 : vOffs;
    // A small opaque bitmap is tiled through a larger block of its copies, clipped to the
    // tiles it stands for: the same pixels with far fewer copies.
    if (std::unique_ptr<platform::TBitmap> block = printSimulation ? nullptr : MakeTileBlock(g)) {
      const Integer x1 = FloorDiv(r.left + dx, iw) * iw - dx - r.left;
      const Integer y1 = FloorDiv(r.top + dy, ih) * ih - dy - r.top;
      const Integer x2 = (FloorDiv(r.right + dx, iw) + 1) * iw - dx - r.left;
      const Integer y2 = (FloorDiv(r.bottom + dy, ih) + 1) * ih - dy - r.top;
      TZTSavedCanvasState blockClip(gi, canvas);
      gi->IntersectClipRect(canvas, x1, y1, x2, y2);
      TPlacer placer(canvas, gi, block.get(), false, false);
      DrawTiles(placer, r, block->Width(), block->Height(), dx, dy);
      return;
    }
    TPlacer placer(canvas, gi, g, false, printSimulation);
    DrawTiles(placer, r, iw, ih, dx, dy);
    return;
  }
  TPlacer placer(canvas, gi, g, Style == bsStretched, printSimulation);
  auto placeAt = [&](Integer x, Integer y) { placer.Place(x - r.left, y - r.top, iw, ih); };
  switch (Style) {
    case bsStretched: placer.Place(-r.left, -r.top, width, height); break;
    case bsCentered: placeAt((width - iw) / 2, (height - ih) / 2); break;
    case bsTopLeft: placeAt(0, 0); break;
    case bsTopRight: placeAt(width - iw, 0); break;
    case bsBottomLeft: placeAt(0, height - ih); break;
    case bsBottomRight: placeAt(width - iw, height - ih); break;
    default: break;
  }
}

}  // namespace zt
