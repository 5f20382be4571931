/*
 * Places a laid-out run of text on the device and paints it into a raster target. A job is filled
 * from a device context, LayoutText gives glyph positions in text space, and MakeFrame gives the
 * vectors that carry text space into logical and device coordinates. The alignment then fixes the
 * baseline's start, first in logical units and then in pixels. Background, glyphs and decoration
 * lines are painted from that one origin, in that order, as later ones cover earlier ones.
 * PlaceRasterText takes the same path but stops at the origin, so that outlines fall where the
 * painted glyphs would.
 */
#include "platform/gdi/raster_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/gdi/font_raster.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/raster_glyph_cache.h"
#include "platform/gdi/raster_text_layout.h"

namespace platform {
namespace {

// Half the range of a 32-bit int, which leaves room to add glyph and box offsets to a coordinate
// after conversion.
constexpr double kCoordinateLimit = 1 << 30;

// Text space (x along the baseline, y downwards) in logical and in device coordinates.
struct TTextFrame {
  TDPoint u, v;    // logical vectors of one text unit along and across the baseline
  TDPoint du, dv;  // the same in device pixels
  // True only when the baseline runs exactly along device rows, which includes text turned by 180
  // degrees.
  bool horizontal = false;
};

TTextFrame MakeFrame(const TRasterTextJob& job) {
  // Brings negative and multiple turns into 0..3599: -900 becomes 2700.
  const int tenths = ((job.font->LogFont().lfEscapement % 3600) + 3600) % 3600;
  double c, s;
  // Quarter turns get exact values because the sine of pi computes to about 1.2e-16, which would
  // make the exact zero test for `horizontal` fail on a half turn.
  switch (tenths) {
    case 0: c = 1, s = 0; break;
    case 900: c = 0, s = 1; break;
    case 1800: c = -1, s = 0; break;
    case 2700: c = 0, s = -1; break;
    default: {
      const double a = tenths * std::numbers::pi / 1800;
      c = std::cos(a);
      s = std::sin(a);
    }
  }
  // Counter-clockwise as seen with y downwards; a mirroring window/viewport mapping is undone so
  // that it does not mirror the text.
  TTextFrame f;
  // At 900 tenths u is (0, -1), so the text runs upwards, and v is (1, 0), so what is below the
  // baseline lies to its right.
  f.u = {c, -s};
  f.v = {s, c};
  // The flip is applied in advance so that the mapping cancels it: under a y-up mapping v changes
  // from (0, 1) to (0, -1), which comes out pointing down on the device again.
  if (job.flipX) f.u.x = -f.u.x, f.v.x = -f.v.x;
  if (job.flipY) f.u.y = -f.u.y, f.v.y = -f.v.y;
  f.du = job.toDevice.ApplyVector(f.u.x, f.u.y);
  f.dv = job.toDevice.ApplyVector(f.v.x, f.v.y);
  f.horizontal = f.du.y == 0 && f.dv.x == 0;
  return f;
}

// Device point of text-space (x, y), where a positive y is below the baseline.
TDPoint Along(const TDPoint& origin, const TTextFrame& f, double x, double y) {
  return {origin.x + x * f.du.x + y * f.dv.x, origin.y + x * f.du.y + y * f.dv.y};
}

void FillSolid(const TRasterTarget& target, const TRegion& region, std::uint32_t value) {
  const int bytes = target.bitsPerPixel / 8;
  const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), 0};
  // Iterating within the target's rectangle keeps the writes inside its rows. Only three bytes per
  // pixel are written, so the X byte of 32-bit rows keeps its value.
  region.ForEachRectIn({0, 0, target.width, target.height}, [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      std::uint8_t* p = target.Row(y) + static_cast<std::ptrdiff_t>(r.left) * bytes;
      for (int x = r.left; x < r.right; ++x, p += bytes) std::memcpy(p, pixel, 3);
    }
  });
}

// Fills the text-space rectangle [x0, x1] x [y0, y1] (device corners rounded) within the clip.
void FillTextRect(const TRasterTarget& target, const TRegion& clip, const TDPoint& origin, const TTextFrame& f,
                  double x0, double y0, double x1, double y1, std::uint32_t value) {
  std::vector<std::vector<TDPoint>> polygon{
      {Along(origin, f, x0, y0), Along(origin, f, x1, y0), Along(origin, f, x1, y1), Along(origin, f, x0, y1)}};
  for (TDPoint& p : polygon[0]) {
    // A corner that is not finite cancels the fill; the others are clamped so that they still fit
    // an integer.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    p = {std::clamp(RoundCoordinate(p.x), -kCoordinateLimit, kCoordinateLimit),
         std::clamp(RoundCoordinate(p.y), -kCoordinateLimit, kCoordinateLimit)};
  }
  // The clip's box bounds the polygon's region, and the intersection below cuts it to the clip's
  // exact shape.
  const TRect limit = clip.Box();
  std::optional<TRegion> region = TRegion::FromPolygons(polygon, WINDING, &limit);
  if (region) FillSolid(target, TRegion::Combine(*region, clip, RGN_AND), value);
}

// A line across the baseline at least one device pixel thick.
void FillLine(const TRasterTarget& target, const TRegion& clip, const TDPoint& origin, const TTextFrame& f,
              double width, double top, double size, std::uint32_t value) {
  const double across = std::hypot(f.dv.x, f.dv.y);
  if (across > 0 && size * across < 1) size = 1 / across;
  FillTextRect(target, clip, origin, f, 0, top, width, top + size, value);
}

// Mixes the colour into the target by the glyph's coverage, 0 to 255. The target's size is not
// consulted, so the clip must already lie within it.
void BlendGlyph(const TRasterTarget& target, const TRegion& clip, const TGlyphBitmap& glyph, int left, int top,
                std::uint32_t color) {
  const TRect box{left, top, left + glyph.width, top + glyph.height};
  const int bytes = target.bitsPerPixel / 8;
  const int sb = color & 0xFF, sg = (color >> 8) & 0xFF, sr = (color >> 16) & 0xFF;
  clip.ForEachRectIn(box, [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Coverage rows are glyph.width bytes long without padding; the start skips what the clip
      // cuts off above and to the left.
      const std::uint8_t* a = glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width + (r.left - left);
      std::uint8_t* p = target.Row(y) + static_cast<std::ptrdiff_t>(r.left) * bytes;
      for (int x = r.left; x < r.right; ++x, ++a, p += bytes) {
        const int k = *a;
        if (k == 0) continue;
        if (k == 255) {
          p[0] = static_cast<std::uint8_t>(sb), p[1] = static_cast<std::uint8_t>(sg), p[2] = static_cast<std::uint8_t>(sr);
          continue;
        }
        // Adding 127 rounds to the nearest value: colour 200 over 100 at coverage 128 gives (25600
        // + 12700 + 127) / 255 = 150.
        p[0] = static_cast<std::uint8_t>((sb * k + p[0] * (255 - k) + 127) / 255);
        p[1] = static_cast<std::uint8_t>((sg * k + p[1] * (255 - k) + 127) / 255);
        p[2] = static_cast<std::uint8_t>((sr * k + p[2] * (255 - k) + 127) / 255);
      }
    }
  });
}

void DrawGlyphs(const TRasterTarget& target, const TRasterTextJob& job, const TRasterTextLayout& layout,
                const TTextFrame& f, const TDPoint& origin) {
  const std::shared_ptr<TFontInstance>& font = job.font->InstancePtr();
  // The columns of the matrix are du and dv, so the glyph shapes get the same rotation and scale
  // as the pen positions.
  const TGlyphTransform transform{f.du.x, f.dv.x, f.du.y, f.dv.y};
  const TRegion& clip = *job.clip;
  const TRect box = clip.Box();
  // How far a glyph's ink may reach from its pen position, for skipping glyphs far outside.
  const TEXTMETRICW& tm = job.font->TextMetrics();
  const double scale = std::max(std::hypot(f.du.x, f.du.y), std::hypot(f.dv.x, f.dv.y));
  // Deliberately generous: height 16, maximum width 20 and no overhang at scale 1 give a reach of
  // 76 pixels.
  const double reach = (static_cast<double>(tm.tmHeight) + tm.tmMaxCharWidth + tm.tmOverhang) * 2 * scale + 4;
  TGlyphCache& cache = TGlyphCache::Shared();
  for (const TLaidGlyph& g : layout.glyphs) {
    const TDPoint pen = Along(origin, f, g.x, g.y);
    // Written as a negated conjunction so that a NaN position also fails and is skipped before it
    // is split into integers.
    if (!(pen.x > box.left - reach && pen.x < box.right + reach && pen.y > box.top - reach && pen.y < box.bottom + reach))
      continue;
    int px, phaseX, py, phaseY;
    SplitGlyphPhase(pen.x, px, phaseX);
    SplitGlyphPhase(pen.y, py, phaseY);
    // The clip's box relative to the glyph's pen pixel, as the cached bitmap is positioned from
    // there too.
    const TGlyphWindow window{box.left - px, box.top - py, box.right - px, box.bottom - py};
    std::shared_ptr<const TGlyphBitmap> bitmap = cache.Get(font, g.slot, g.glyph, transform, phaseX, phaseY, &window);
    if (bitmap) BlendGlyph(target, clip, *bitmap, px + bitmap->left, py + bitmap->top, job.textColor);
  }
}

// The text origin (start of the baseline) in logical units from the reference point and the
// alignment.
TDPoint LogicalTextOrigin(const TRasterTextJob& job, const TRasterTextLayout& layout, const TTextFrame& f) {
  double along = 0, across = 0;
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the full masks must
  // be compared before the single bits are tested.
  if ((job.align & TA_CENTER) == TA_CENTER) {
    along = -std::trunc(layout.width / 2);
  } else if (job.align & TA_RIGHT) {
    along = -layout.width;
  }
  const TEXTMETRICW& tm = job.font->TextMetrics();
  if ((job.align & TA_BASELINE) == TA_BASELINE) {
    across = 0;
  } else if (job.align & TA_BOTTOM) {
    across = -tm.tmDescent;
  } else {
    // With ascent 12 and descent 4, the default top alignment puts the baseline 12 units below the
    // reference point, and TA_BOTTOM puts it 4 above.
    across = tm.tmAscent;
  }
  return {job.reference.x + along * f.u.x + across * f.v.x, job.reference.y + along * f.u.y + across * f.v.y};
}

// The origin in device pixels, horizontal baselines on whole rows; false when too far out.
bool DeviceTextOrigin(const TRasterTextJob& job, const TDPoint& logicalOrigin, const TTextFrame& f, TDPoint& origin) {
  origin = job.toDevice.Apply(logicalOrigin.x, logicalOrigin.y);
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::abs(origin.x) > kCoordinateLimit ||
      std::abs(origin.y) > kCoordinateLimit)
    return false;
  // Glyphs on an unshifted horizontal baseline then share one vertical phase, instead of being
  // cached and blurred at fractional rows.
  if (f.horizontal) origin.y = RoundCoordinate(origin.y);
  return true;
}

}  // namespace

TRasterTextJob TextJobOf(const TDeviceContext& dc, int x, int y, std::uint32_t options, const char16_t* text,
                         int count, const int* dx) {
  const TDCState& state = dc.State();
  TRasterTextJob job;
  job.font = SelectedFontObject(const_cast<TDeviceContext*>(&dc));  // only reads the selection
  job.toDevice = dc.DeviceMap();
  // The axis is mirrored only when exactly one extent is negative, as two negative ones cancel
  // out. The world transform is left out, so its mirroring stays visible in the text.
  job.flipX = (state.viewportExt.cx < 0) != (state.windowExt.cx < 0);
  job.flipY = (state.viewportExt.cy < 0) != (state.windowExt.cy < 0);
  job.reference = (state.textAlign & TA_UPDATECP) ? state.currentPosition : TPoint{x, y};
  job.align = state.textAlign;
  job.options = options;
  // The job borrows the text and dx arrays, which must outlive it.
  job.text = text;
  job.count = count;
  job.dx = dx;
  job.charExtra = dx ? 0 : state.charExtra;
  return job;
}

void DrawRasterText(const TRasterTarget* target, const TRasterTextJob& job, TPoint* nextPosition) {
  // Set first, so that every early return leaves the next text at the reference point.
  if (nextPosition) *nextPosition = job.reference;
  const TFontInstance* instance = job.font ? job.font->Instance() : nullptr;
  if (!instance || job.count <= 0 || !job.text) return;
  TRasterTextLayout layout;
  const bool rtl = (job.align & TA_RTLREADING) || (job.options & ETO_RTLREADING);
  LayoutText(*instance, job.text, job.count, job.options, job.dx, job.charExtra, rtl, layout);
  const TTextFrame f = MakeFrame(job);

  const TDPoint logicalOrigin = LogicalTextOrigin(job, layout, f);
  // Computed before the target and clip are tested, so the position advances even when nothing can
  // be painted. The layout's rise moves it off the baseline when dx carries vertical steps.
  if (nextPosition && (job.align & TA_UPDATECP) && (job.align & TA_CENTER) != TA_CENTER) {
    const double step = (job.align & TA_RIGHT) ? -layout.width : layout.width;
    const double x = job.reference.x + step * f.u.x + layout.rise * f.v.x;
    const double y = job.reference.y + step * f.u.y + layout.rise * f.v.y;
    *nextPosition = {ToDeviceInt(x), ToDeviceInt(y)};
  }

  if (!target || !target->Drawable() || !job.clip || job.clip->Empty()) return;
  TDPoint origin;
  if (!DeviceTextOrigin(job, logicalOrigin, f, origin)) return;
  const TEXTMETRICW& tm = job.font->TextMetrics();
  if (job.opaqueBackground)
    FillTextRect(*target, *job.clip, origin, f, 0, -tm.tmAscent, layout.width, tm.tmDescent, job.bkColor);
  DrawGlyphs(*target, job, layout, f, origin);
  const LOGFONTW& lf = job.font->LogFont();
  if (lf.lfUnderline || lf.lfStrikeOut) {
    const TDecorationLines lines = FontDecorationLines(*instance);
    if (lf.lfUnderline) FillLine(*target, *job.clip, origin, f, layout.width, lines.underlineOffset, lines.underlineSize,
                                 job.textColor);
    // The strike-out offset is measured upwards from the baseline, hence the minus sign in text
    // space.
    if (lf.lfStrikeOut) FillLine(*target, *job.clip, origin, f, layout.width, -lines.strikeoutOffset, lines.strikeoutSize,
                                 job.textColor);
  }
}

// The layout and both vectors are already filled in when an origin too far out makes this return
// false, so callers must go by the result.
bool PlaceRasterText(const TRasterTextJob& job, TRasterTextPlacement& out) {
  const TFontInstance* instance = job.font ? job.font->Instance() : nullptr;
  if (!instance || job.count <= 0 || !job.text) return false;
  const bool rtl = (job.align & TA_RTLREADING) || (job.options & ETO_RTLREADING);
  LayoutText(*instance, job.text, job.count, job.options, job.dx, job.charExtra, rtl, out.layout);
  const TTextFrame f = MakeFrame(job);
  out.along = f.du;
  out.across = f.dv;
  return DeviceTextOrigin(job, LogicalTextOrigin(job, out.layout, f), f, out.origin);
}

}  // namespace platform
