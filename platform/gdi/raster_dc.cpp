// Raster device context: surfaces, pixels and shape rendering. Blits are in raster_blit.cpp.
#include "platform/gdi/raster_dc.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/font_text.h"
#include "platform/gdi/raster_text.h"

namespace platform {
namespace {

// Returns run lengths for one-pixel pens, pen-down first and gap second, so {9, 6, 3, 6} is a
// dash, a gap, a dot and a gap. An empty list comes back for the remaining styles, solid included,
// and for a user style without entries.
std::vector<int> CosmeticPattern(const TPenObject& pen) {
  switch (pen.StyleKind()) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
      std::vector<int> runs;
      // The cap is applied while the value is still unsigned; an entry above the int range would
      // otherwise turn negative in the cast.
      for (std::uint32_t v : pen.userStyle) runs.push_back(static_cast<int>(std::min<std::uint32_t>(v, 1024)));
      if (runs.size() % 2) runs.insert(runs.end(), runs.begin(), runs.end());  // odd lists repeat swapped
      return runs;
    }
    default: return {};
  }
}

}  // namespace

TRasterDC::TRasterDC() {
  state_.bitmapHandle = DefaultBitmapHandle();
  state_.bitmap = FindBitmap(state_.bitmapHandle);
}

TRasterDC::TRasterDC(const TRasterTarget& target) : hasBorrowed_(true), borrowed_(target) {}

TRasterDC::~TRasterDC() {
  if (ownedBitmap_) DeleteObject(ownedBitmap_);
}

// The pointer leads into this object or into the selected bitmap, so it must not be kept across
// SelectBitmap, which may drop the last reference to that bitmap.
const TRasterTarget* TRasterDC::Target() const {
  if (hasBorrowed_) return borrowed_.Drawable() ? &borrowed_ : nullptr;
  if (!state_.bitmap) return nullptr;
  TRasterTarget* t = state_.bitmap->Target();
  return t && t->Drawable() ? t : nullptr;
}

// Unlike Target(), this gives the size of a bitmap that cannot be drawn into as well.
TRect TRasterDC::DeviceBounds() const {
  if (hasBorrowed_) return {0, 0, borrowed_.width, borrowed_.height};
  if (!state_.bitmap) return {0, 0, 1, 1};
  return {0, 0, state_.bitmap->Width(), state_.bitmap->Height()};
}

// A return of 0 means refusal and leaves the selection as it was. The handle and the shared
// pointer change together, since other methods use the pointer without looking the handle up
// again.
HBITMAP TRasterDC::SelectBitmap(HBITMAP handle, std::shared_ptr<TBitmapObject> bitmap) {
  if (hasBorrowed_ || !bitmap) return 0;
  HBITMAP previous = state_.bitmapHandle;
  state_.bitmapHandle = handle;
  state_.bitmap = std::move(bitmap);
  return previous;
}

// Reads through the bitmap object and not through Target(), which is null for 1-bit bitmaps
// although they are valid blit sources. On failure `value` is left untouched, so callers must test
// the result first.
bool TRasterDC::SourcePixel(int x, int y, std::uint32_t& value, bool& mono) const {
  mono = false;
  if (hasBorrowed_) {
    if (!borrowed_.Drawable() || x < 0 || y < 0 || x >= borrowed_.width || y >= borrowed_.height) return false;
    value = borrowed_.Load(x, y);
    return true;
  }
  const TBitmapObject* bitmap = state_.bitmap.get();
  if (!bitmap || x < 0 || y < 0 || x >= bitmap->Width() || y >= bitmap->Height()) return false;
  value = bitmap->PixelValue(x, y);
  mono = bitmap->Monochrome();
  return true;
}

std::uint32_t TRasterDC::Resolve(COLORREF color) const { return ResolveColor(color, state_.palette.get()); }

TBrushSampler TRasterDC::MakeSampler(const TBrushObject* brush) const {
  return TBrushSampler(brush, brush ? Resolve(brush->color) : 0, Resolve(state_.textColor), Resolve(state_.bkColor),
                       state_.bkMode == OPAQUE, state_.brushOrg);
}

// Bounds and clip are tested in device coordinates, after the mapping. The result is the colour
// really stored, which can differ from the requested one once Resolve has gone through the
// palette.
COLORREF TRasterDC::SetPixel(int x, int y, COLORREF color) {
  const TRasterTarget* t = Target();
  TPoint p = LogicalToDevice(x, y);
  if (!t || p.x < 0 || p.y < 0 || p.x >= t->width || p.y >= t->height) return CLR_INVALID;
  if (state_.clip && !state_.clip->Contains(p.x, p.y)) return CLR_INVALID;
  std::uint32_t value = Resolve(color);
  t->Store(p.x, p.y, value);
  return PixelToColorRef(value);
}

COLORREF TRasterDC::GetPixel(int x, int y) const {
  const TRasterTarget* t = Target();
  TPoint p = LogicalToDevice(x, y);
  if (!t || p.x < 0 || p.y < 0 || p.x >= t->width || p.y >= t->height) return CLR_INVALID;
  // A clipped pixel reads as CLR_INVALID even though the surface holds a value there.
  if (state_.clip && !state_.clip->Contains(p.x, p.y)) return CLR_INVALID;
  return PixelToColorRef(t->Load(p.x, p.y));
}

bool TRasterDC::ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                            const int* dx) {
  // Null text is accepted with a count of 0, which lets a caller use ETO_OPAQUE just to fill a
  // rectangle.
  if (count < 0 || (count > 0 && !text)) return false;
  const bool clipped = rect && (options & ETO_CLIPPED);
  TRegion rectRegion = rect && (options & (ETO_OPAQUE | ETO_CLIPPED)) ? DeviceRegionOfRect(*rect) : TRegion();
  if (rect && (options & ETO_OPAQUE) && !rectRegion.Empty()) {
    TBrushObject background;
    background.color = state_.bkColor;
    RenderRegion(rectRegion, &background, Rop3Index(PATCOPY));
  }
  if (count == 0) return true;
  // The background fill above must come first: it needs rectRegion, which is moved from here.
  // `clip` has to outlive the DrawRasterText call because the job holds only its address.
  const TRegion clip = clipped ? std::move(rectRegion) : EffectiveClip();
  TRasterTextJob job = TextJobOf(*this, x, y, options, text, count, dx);
  const bool useCP = (state_.textAlign & TA_UPDATECP) != 0;
  job.textColor = Resolve(state_.textColor);
  job.bkColor = Resolve(state_.bkColor);
  job.opaqueBackground = state_.bkMode == OPAQUE;
  job.clip = &clip;
  TPoint next;
  DrawRasterText(Target(), job, &next);
  if (useCP) state_.currentPosition = next;
  return true;
}

// The pen's pixels are worked out before anything is painted, because the fill has to leave them
// out. Painting then goes fill first, pen second, both limited by the same clip and using the same
// raster operation.
void TRasterDC::RenderFigures(const TFigureList& figures, bool fill, bool stroke) {
  const TRasterTarget* target = Target();
  if (!target) return;
  const TPenObject* pen = state_.pen.get();
  const TBrushObject* brush = state_.brush.get();
  bool drawPen = stroke && pen && !pen->Null();
  bool drawFill = fill && brush && brush->style != BS_NULL;
  if (!drawPen && !drawFill) return;
  TRegion clip = EffectiveClip();
  if (clip.Empty()) return;

  double width = 1;
  // Extended pens that are not geometric stay one pixel wide whatever the mapping. Others scale:
  // at half scale a width of 3 becomes 1.5 and rounds to 2, a wide stroke, while a width of 2
  // becomes 1 and takes the cosmetic path.
  if (drawPen && pen->width > 0 && !(pen->extended && !pen->Geometric())) {
    width = std::max(1.0, std::round(LogicalLengthToDevice(pen->width)));
  }
  bool cosmetic = width <= 1;
  double l, t, r, b;
  if (!FiguresBounds(figures, l, t, r, b)) return;
  double margin = (drawPen ? width / 2 : 0) + 2;
  TRect cb = clip.Box();
  // Clamping happens on doubles because converting an out-of-range double to int is undefined. It
  // also keeps the masks no larger than the clip box, however far the figure extends.
  auto clampTo = [](double v, int lo, int hi) {
    return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
  };
  TRect bounds{clampTo(std::floor(l - margin), cb.left, cb.right), clampTo(std::floor(t - margin), cb.top, cb.bottom),
               clampTo(std::ceil(r + margin), cb.left, cb.right), clampTo(std::ceil(b + margin), cb.top, cb.bottom)};
  // A figure wholly outside the clip box collapses here: with a box from 0 to 100 and a figure
  // from 200 to 300, both edges clamp to 100.
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return;

  std::uint8_t rop = Rop2ToRop3Index(state_.rop2);
  std::vector<TPlot> plots;  // one-pixel pens
  TCoverageMask penMask(drawPen && !cosmetic ? bounds : TRect{});
  if (drawPen) {
    if (cosmetic) {
      plots = DrawCosmeticFigures(bounds, figures, CosmeticPattern(*pen));
    } else {
      TStrokeStyle style;
      style.width = width;
      style.cap = static_cast<int>(pen->EndCap());
      style.join = static_cast<int>(pen->Join());
      style.miterLimit = state_.miterLimit;
      // Only geometric extended pens get dashes when wide; a wide plain pen with a dash style is
      // stroked solid. Dash lengths scale with the pen, so PS_DASH at width 4 draws 12 pixels and
      // skips 4.
      if (pen->extended && pen->Geometric()) {
        switch (pen->StyleKind()) {
          case PS_DASH: style.dashes = {3 * width, width}; break;
          case PS_DOT: style.dashes = {width, width}; break;
          case PS_DASHDOT: style.dashes = {3 * width, width, width, width}; break;
          case PS_DASHDOTDOT: style.dashes = {3 * width, width, width, width, width, width}; break;
          case PS_USERSTYLE:
            for (std::uint32_t v : pen->userStyle) {
              // The lower limit keeps a zero entry, or one scaled down to almost nothing, at a
              // positive length.
              style.dashes.push_back(std::max(0.5, LogicalLengthToDevice(std::min<std::uint32_t>(v, 1u << 20))));
            }
            break;
          default: break;
        }
      }
      StrokeFigures(penMask, figures, style);
    }
  }
  if (drawFill) {
    // The outline's pixels are the pen's: the fill stops inside them.
    TCoverageMask fillMask(bounds);
    FillFigures(fillMask, figures, state_.polyFillMode);
    // Without the subtraction, pixels shared by fill and outline would be combined twice, which
    // shows under mixes such as R2_XORPEN.
    if (drawPen) {
      if (cosmetic) {
        SubtractPlots(fillMask, plots);
      } else {
        fillMask.Subtract(penMask);
      }
    }
    PaintMaskWithBrush(*target, fillMask, clip, MakeSampler(brush), rop);
  }
  if (drawPen) {
    std::uint32_t penValue = Resolve(pen->color), gapValue = Resolve(state_.bkColor);
    bool gaps = state_.bkMode == OPAQUE;
    if (cosmetic) {
      PaintPlotsWithPen(*target, plots, clip, penValue, gaps, gapValue, rop);
    } else {
      PaintMaskWithPen(*target, penMask, clip, penValue, gaps, gapValue, rop);
    }
  }
}

// The region goes to PaintRegion as given, without being intersected with the context's clip here.
// A null brush stands for the selected one.
void TRasterDC::RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) {
  const TRasterTarget* target = Target();
  if (!target) return;
  PaintRegion(*target, region, MakeSampler(brush ? brush : state_.brush.get()), rop3);
}

void TRasterDC::RenderFocusFrame(const TRect& r, const TRegion& clip) {
  const TRasterTarget* target = Target();
  if (!target) return;
  TRect surface{0, 0, target->width, target->height};
  auto invert = [&](int x, int y) {
    // The dot pattern is tied to the surface origin, not to the rectangle, so a pixel's turn
    // depends only on its own coordinates and a second call hits the same ones.
    if (((x + y) & 1) != 0) return;
    if (x < surface.left || y < surface.top || x >= surface.right || y >= surface.bottom) return;
    if (!clip.Contains(x, y)) return;
    target->Store(x, y, ~target->Load(x, y) & 0xFFFFFF);
  };
  // Each frame pixel once, so that drawing twice restores the pixels; only the part near the
  // surface is visited.
  int left = std::max(r.left, -1), right = std::min(r.right, surface.right + 1);
  // The columns skip the first and last row, whose corners the horizontal loop has already
  // inverted. For {0, 0, 4, 3} the rows are 0 and 2, and only row 1 is left for the columns.
  int top = std::max(r.top + 1, -1), bottom = std::min(r.bottom - 1, surface.bottom + 1);
  for (int x = left; x < right; ++x) {
    invert(x, r.top);
    // In a frame one pixel high both edges are the same row, and inverting it twice would erase
    // it. The column loop has the same test for a width of one.
    if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
  }
  for (int y = top; y < bottom; ++y) {
    invert(r.left, y);
    if (r.right - 1 != r.left) invert(r.right - 1, y);
  }
}

}  // namespace platform
