// Raster device context: blits from other raster contexts and from DIBs, with any ternary
// raster operation, stretching by nearest pixels.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/raster_dc.h"
#include "platform/gdi/raster_dib.h"

namespace platform {
namespace {

// Which source pixel each destination pixel reads.
struct TBlitPlan {
  // Once planned, this is the bounding box of `area` and not the full requested rectangle. cols[0]
  // and rows[0] belong to its left and top edges.
  TRect dest{};     // device pixels, normalised
  TRegion area;     // destination pixels to touch
  bool affine = false;
  std::vector<int> cols, rows;  // axis-aligned: source column / row per destination column / row
  TAffine destToSource;         // otherwise: destination pixel centre -> source point
};

// Plans may name source pixels far outside the picture, negative ones included, so an
// implementation has to check both coordinates itself.
class TPixelSource {
 public:
  virtual ~TPixelSource() = default;
  // False when (x, y) lies outside the source: the destination pixel is left alone.
  virtual bool Get(int x, int y, std::uint32_t& value) const = 0;
};

// Pixels of a raster context; 1-bit pixels take the destination's text (0) and background (1)
// colours. Reading from the destination itself goes through a copy.
class TContextSource : public TPixelSource {
 public:
  // Equal topRow pointers mean source and destination share their pixels. The surface is then
  // copied whole before anything is written; otherwise, moving a picture one pixel to the right
  // would read pixels just stored and smear the first column. `dc` is held by reference and must
  // outlive the reader.
  TContextSource(const TRasterDC& dc, std::uint32_t monoZero, std::uint32_t monoOne, const TRasterTarget* dest)
      : dc_(dc), zero_(monoZero), one_(monoOne) {
    const TRasterTarget* t = dc.Target();
    if (t && dest && t->topRow == dest->topRow) {
      copy_.resize(static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height));
      for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) copy_[static_cast<std::size_t>(y) * t->width + x] = t->Load(x, y);
      }
      copyWidth_ = t->width;
      copyHeight_ = t->height;
    }
  }
  bool Get(int x, int y, std::uint32_t& value) const override {
    // A nonzero width marks that the copy was taken; the live context is not read in that case.
    if (copyWidth_) {
      if (x < 0 || y < 0 || x >= copyWidth_ || y >= copyHeight_) return false;
      value = copy_[static_cast<std::size_t>(y) * copyWidth_ + x];
      return true;
    }
    bool mono = false;
    if (!dc_.SourcePixel(x, y, value, mono)) return false;
    if (mono) value = value ? one_ : zero_;
    return true;
  }

 private:
  const TRasterDC& dc_;
  std::uint32_t zero_, one_;
  std::vector<std::uint32_t> copy_;
  int copyWidth_ = 0, copyHeight_ = 0;
};

// Pixels of a DIB; source rows are counted from the top of the picture and mapped to stored rows
// as rowBase + rowSign * y.
class TDibSource : public TPixelSource {
 public:
  // The view is held by reference and must outlive the reader. The buffer holds one full decoded
  // row.
  TDibSource(const TDibView& view, int rowBase, int rowSign) : view_(view), base_(rowBase), sign_(rowSign) {
    row_.resize(static_cast<std::size_t>(view.Width()));
  }
  bool Get(int x, int y, std::uint32_t& value) const override {
    // For a bottom-up DIB of 10 rows, base 9 and sign -1 map y = 0 to stored row 9 and y = 9 to
    // row 0, while y = 10 gives -1 and is refused below.
    long long stored = base_ + static_cast<long long>(sign_) * y;
    if (x < 0 || x >= view_.Width() || stored < 0 || stored >= view_.Rows()) return false;
    // Pixels are visited along a row, so keeping the last row avoids decoding it again for each
    // pixel. The initial -1 can't equal a row that passed the range test, so the first read
    // decodes.
    if (stored != cached_) {
      view_.ReadStoredRow(static_cast<int>(stored), 0, view_.Width(), row_.data());
      cached_ = stored;
    }
    value = row_[static_cast<std::size_t>(x)];
    return true;
  }

 private:
  const TDibView& view_;
  long long base_;
  int sign_;
  mutable std::vector<std::uint32_t> row_;
  mutable long long cached_ = -1;
};

// Sums are formed in 64 bits and limited here to 2^30 either way, so the conversion to int cannot
// wrap.
int ClampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

// Destination rectangle from device corners a (start) and b (end); source from `sa` with signed
// extents; the stretch maps pixel centres.
bool PlanFromCorners(TPoint a, TPoint b, TDPoint sa, double sdw, double sdh, const TRegion& clip, TBlitPlan& plan) {
  // The extents keep their sign: when b lies left of or above a, the picture is mirrored. False
  // means that there is nothing to draw, which the callers treat as success.
  long long dw = static_cast<long long>(b.x) - a.x, dh = static_cast<long long>(b.y) - a.y;
  if (dw == 0 || dh == 0 || sdw == 0 || sdh == 0) return false;
  plan.dest = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  plan.area = clip.Intersected(plan.dest);
  if (plan.area.Empty()) return false;
  TRect box = plan.area.Box();
  plan.dest = box;  // only the clipped part is visited
  for (int x = box.left; x < box.right; ++x) {
    // Measuring from the unclipped corner `a` keeps the picture in place whatever the clip hides.
    // Four columns reading two (a.x = 0, dw = 4, sa.x = 0, sdw = 2) get 0, 0, 1, 1; with a.x = 4
    // and dw = -4 they get 1, 1, 0, 0.
    double u = (x + 0.5 - a.x) / static_cast<double>(dw);
    // floor is needed because a plain cast rounds towards zero: -0.25 must become column -1,
    // outside the source, and not column 0.
    plan.cols.push_back(ClampInt(static_cast<long long>(std::floor(sa.x + u * sdw))));
  }
  for (int y = box.top; y < box.bottom; ++y) {
    double v = (y + 0.5 - a.y) / static_cast<double>(dh);
    plan.rows.push_back(ClampInt(static_cast<long long>(std::floor(sa.y + v * sdh))));
  }
  return true;
}

// The plan for a logical destination rectangle of `dc`.
bool PlanForContext(const TDeviceContext& dc, int x, int y, int w, int h, TDPoint sa, double sdw, double sdh,
                    const TRegion& clip, TBlitPlan& plan) {
  long long x2 = static_cast<long long>(x) + w, y2 = static_cast<long long>(y) + h;
  const TAffine& map = dc.DeviceMap();
  // Without rotation or skew the rectangle stays a rectangle, so two corners describe it and one
  // table per axis is enough.
  if (map.AxisAligned()) {
    return PlanFromCorners(dc.LogicalToDevice(x, y), dc.LogicalToDevice(ClampInt(x2), ClampInt(y2)), sa, sdw, sdh,
                           clip, plan);
  }
  // The divisions by w and h below need nonzero extents; the corner version makes its own test.
  if (w == 0 || h == 0 || sdw == 0 || sdh == 0) return false;
  // A rotated or skewed rectangle becomes a four-cornered polygon, listed in order around its
  // edge, and is then cut by the clip.
  std::vector<std::vector<TDPoint>> polygon{
      {map.Apply(x, y), map.Apply(static_cast<double>(x2), y), map.Apply(static_cast<double>(x2), static_cast<double>(y2)),
       map.Apply(x, static_cast<double>(y2))}};
  TRect limit = clip.Box();
  std::optional<TRegion> area = TRegion::FromPolygons(polygon, WINDING, &limit);
  if (!area) return false;
  plan.area = TRegion::Combine(*area, clip, RGN_AND);
  if (plan.area.Empty()) return false;
  plan.dest = plan.area.Box();
  plan.affine = true;
  TAffine toLogical = map;
  if (!toLogical.Invert()) return false;
  TAffine toUnit{1.0 / w, 0, 0, 1.0 / h, -static_cast<double>(x) / w, -static_cast<double>(y) / h};
  TAffine toSource{sdw, 0, 0, sdh, sa.x, sa.y};
  // The steps run from device to logical, to a 0..1 position in the rectangle, to source. For x =
  // 20 and w = 10, logical 25 becomes 2.5 - 2 = 0.5; with sa.x = 100 and sdw = 40 it reads source
  // 120. Another order would scale the offsets wrongly.
  plan.destToSource = TAffine::Then(TAffine::Then(toLogical, toUnit), toSource);
  return true;
}

// Runs the operation over the plan. `mask` (when given) picks `fg` where its bit is 1 and `bg`
// elsewhere; maskOrigin is the mask pixel of the destination rectangle's corner.
void RunBlit(const TRasterTarget& target, const TBlitPlan& plan, const TPixelSource* source,
             const TBrushSampler& brush, std::uint8_t fg, const TBitmapObject* mask, TPoint maskOrigin,
             TPoint maskCorner, std::uint8_t bg) {
  // Limiting the walk to the surface keeps Load and Store inside the pixels, even if the planned
  // area reaches beyond them.
  TRect surface{0, 0, target.width, target.height};
  plan.area.ForEachRectIn(surface, [&](const TRect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        std::uint8_t index = fg;
        if (mask) {
          // The mask is read one to one and is not stretched. With the corner at (10, 10) and mask
          // origin (2, 0), pixel (13, 10) reads mask pixel (5, 0).
          bool bit = mask->PixelValue(maskOrigin.x + (x - maskCorner.x), maskOrigin.y + (y - maskCorner.y)) != 0;
          index = bit ? fg : bg;
        }
        std::uint32_t s = 0, p = 0;
        // The source is fetched only if this pixel's operation needs it, so pattern fills work
        // with a null source.
        if (Rop3UsesSource(index)) {
          int sx, sy;
          if (plan.affine) {
            TDPoint q = plan.destToSource.Apply(x + 0.5, y + 0.5);
            sx = ClampInt(static_cast<long long>(std::floor(q.x)));
            sy = ClampInt(static_cast<long long>(std::floor(q.y)));
          } else {
            // The tables start at the left and top of plan.dest, which bounds the area, so the
            // indexes stay in range.
            sx = plan.cols[static_cast<std::size_t>(x - plan.dest.left)];
            sy = plan.rows[static_cast<std::size_t>(y - plan.dest.top)];
          }
          // A pixel with no source value is skipped, keeping what the destination already holds.
          if (!source || !source->Get(sx, sy, s)) continue;
        }
        if (Rop3UsesPattern(index) && !brush.Sample(x, y, p)) continue;
        // The old destination value is the third operand, so it has to be loaded before the store.
        target.Store(x, y, ApplyRop3(index, p, s, target.Load(x, y)));
      }
    }
  });
}

// Every destination pixel reads the source pixel at a fixed offset (no stretch, no mirroring).
bool Unscaled(const TBlitPlan& plan) {
  if (plan.affine) return false;
  // Steps other than +1 rule out the fast copies: enlarging repeats columns (0, 0, 1, 1) and
  // mirroring steps by -1. A single column or row passes.
  for (std::size_t i = 1; i < plan.cols.size(); ++i) {
    if (plan.cols[i] != plan.cols[i - 1] + 1) return false;
  }
  for (std::size_t i = 1; i < plan.rows.size(); ++i) {
    if (plan.rows[i] != plan.rows[i - 1] + 1) return false;
  }
  return true;
}

// Plain copies between 32-bit surfaces at the same size: row copies.
bool FastCopy(const TRasterTarget& target, const TBlitPlan& plan, const TRasterDC& sourceDC) {
  const TRasterTarget* src = sourceDC.Target();
  // Rows are copied as raw bytes, so both surfaces need 32 bits per pixel. A shared surface is
  // left to the general path, which reads from a copy, because memcpy does not allow overlap.
  if (!src || src->bitsPerPixel != 32 || target.bitsPerPixel != 32 || src->topRow == target.topRow ||
      !Unscaled(plan)) {
    return false;
  }
  if (plan.cols.empty() || plan.rows.empty()) return true;
  int sx0 = plan.cols.front(), sy0 = plan.rows.front();
  // Columns and rows are consecutive here, so checking the first and last covers those between. A
  // copy reaching outside the source goes to RunBlit, which skips the outside pixels singly.
  if (sx0 < 0 || sy0 < 0 || plan.cols.back() >= src->width || plan.rows.back() >= src->height) return false;
  TRect surface{0, 0, target.width, target.height};
  plan.area.ForEachRectIn(surface, [&](const TRect& r) {
    int sx = sx0 + (r.left - plan.dest.left);
    for (int y = r.top; y < r.bottom; ++y) {
      int sy = sy0 + (y - plan.dest.top);
      std::memcpy(target.Row(y) + static_cast<std::size_t>(r.left) * 4, src->Row(sy) + static_cast<std::size_t>(sx) * 4,
                  static_cast<std::size_t>(r.right - r.left) * 4);
    }
  });
  return true;
}

// Plain unscaled copies of a DIB whose every read pixel lies inside the picture: rows decoded
// and stored a span at a time, the pixels the general road would store.
bool FastDibCopy(const TRasterTarget& target, const TBlitPlan& plan, const TDibView& view, int rowBase, int rowSign) {
  if (!Unscaled(plan)) return false;
  if (plan.cols.empty() || plan.rows.empty()) return true;
  const int sx0 = plan.cols.front(), sy0 = plan.rows.front();
  // With rowSign -1 the first row visited has the highest stored number, hence the min and max in
  // the test below. That test comes before any store, so after a false result the general path
  // starts on an untouched target.
  const long long firstRow = rowBase + static_cast<long long>(rowSign) * sy0;
  const long long lastRow = rowBase + static_cast<long long>(rowSign) * plan.rows.back();
  if (sx0 < 0 || plan.cols.back() >= view.Width() || std::min(firstRow, lastRow) < 0 ||
      std::max(firstRow, lastRow) >= view.Rows()) {
    return false;
  }
  std::vector<std::uint32_t> span;
  TRect surface{0, 0, target.width, target.height};
  plan.area.ForEachRectIn(surface, [&](const TRect& r) {
    span.resize(static_cast<std::size_t>(r.right - r.left));
    const int sx = sx0 + (r.left - plan.dest.left);
    for (int y = r.top; y < r.bottom; ++y) {
      // No test of the target's bits per pixel is needed, as pixels go through StoreSpan and not
      // through a byte copy.
      const long long stored = rowBase + static_cast<long long>(rowSign) * (sy0 + (y - plan.dest.top));
      view.ReadStoredRow(static_cast<int>(stored), sx, r.right - r.left, span.data());
      target.StoreSpan(r.left, r.right, y, span.data());
    }
  });
  return true;
}

}  // namespace

bool TRasterDC::BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                       std::uint32_t rop) {
  // Equal logical sizes can still differ in device pixels when the two contexts have different
  // mappings, so this may stretch too.
  return StretchBltImpl(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

bool TRasterDC::StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                           int widthSrc, int heightSrc, std::uint32_t rop) {
  return StretchBltImpl(x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop);
}

bool TRasterDC::StretchBltImpl(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                               int widthSrc, int heightSrc, std::uint32_t rop) {
  std::uint8_t index = Rop3Index(rop);
  bool usesSource = Rop3UsesSource(index);
  auto* src = dynamic_cast<TRasterDC*>(source);
  // This test precedes the surface test, so a missing source fails even when there is nothing to
  // draw on.
  if (usesSource && !source) return false;
  const TRasterTarget* target = Target();
  if (!target) return true;
  if (usesSource && !src) return true;  // nothing readable (a measuring context): nothing drawn
  // The source has to be prepared before its pixels are read, by FastCopy, by the reader's copy or
  // during the blit.
  if (src && usesSource) src->PreparePixels(src->DeviceBounds());
  TDPoint sa{0, 0};
  // Without a source, the destination size stands in, because the planner rejects zero extents.
  double sdw = width, sdh = height;
  if (src) {
    TPoint a = src->LogicalToDevice(xSrc, ySrc);
    TPoint b = src->LogicalToDevice(ClampInt(static_cast<long long>(xSrc) + widthSrc),
                                    ClampInt(static_cast<long long>(ySrc) + heightSrc));
    sa = {static_cast<double>(a.x), static_cast<double>(a.y)};
    // The difference is signed, so a source mapped right to left gives a negative extent and is
    // mirrored.
    sdw = static_cast<double>(b.x) - a.x;
    sdh = static_cast<double>(b.y) - a.y;
  }
  TBlitPlan plan;
  if (!PlanForContext(*this, x, y, width, height, sa, sdw, sdh, EffectiveClip(), plan)) return true;
  // 0xCC is the index of SRCCOPY, the operation that ignores both pattern and destination. If the
  // fast copy declines, the general path below does the work.
  if (index == 0xCC && src && FastCopy(*target, plan, *src)) return true;
  std::unique_ptr<TContextSource> reader;
  if (src) reader = std::make_unique<TContextSource>(*src, Resolve(state_.textColor), Resolve(state_.bkColor), target);
  RunBlit(*target, plan, reader.get(), MakeSampler(state_.brush.get()), index, nullptr, {}, {}, index);
  return true;
}

bool TRasterDC::MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                        HBITMAP mask, int xMask, int yMask, std::uint32_t rop) {
  // The top byte holds the operation for mask bits of 0. In 0xAACC0020, 0xCC copies the source
  // where the mask is 1, and 0xAA keeps the destination elsewhere.
  std::uint8_t fg = Rop3Index(rop), bg = static_cast<std::uint8_t>((rop >> 24) & 0xFF);
  std::shared_ptr<TBitmapObject> maskBitmap;
  if (mask) {
    // A null mask is allowed and applies `fg` everywhere, but a handle that finds no bitmap is an
    // error.
    maskBitmap = FindBitmap(mask);
    if (!maskBitmap) return false;
  }
  // The background operation counts only with a mask, since RunBlit does not use it otherwise.
  bool usesSource = Rop3UsesSource(fg) || (maskBitmap && Rop3UsesSource(bg));
  auto* src = dynamic_cast<TRasterDC*>(source);
  if (usesSource && !source) return false;
  const TRasterTarget* target = Target();
  if (!target || (usesSource && !src)) return true;
  if (src && usesSource) src->PreparePixels(src->DeviceBounds());
  TPoint da = LogicalToDevice(x, y);
  TPoint db = LogicalToDevice(ClampInt(static_cast<long long>(x) + width), ClampInt(static_cast<long long>(y) + height));
  TDPoint sa{0, 0};
  if (src) {
    TPoint a = src->LogicalToDevice(xSrc, ySrc);
    sa = {static_cast<double>(a.x), static_cast<double>(a.y)};
  }
  TBlitPlan plan;
  // Passing the destination's device extents as the source extents makes each step of one
  // destination pixel also one source pixel, so nothing is stretched.
  if (!PlanFromCorners(da, db, sa, db.x - da.x, db.y - da.y, EffectiveClip(), plan)) return true;
  std::unique_ptr<TContextSource> reader;
  if (src) reader = std::make_unique<TContextSource>(*src, Resolve(state_.textColor), Resolve(state_.bkColor), target);
  // The mask is aligned to the unclipped rectangle. Using plan.dest would shift the mask whenever
  // the clip cuts the left or top edge.
  TPoint corner{std::min(da.x, db.x), std::min(da.y, db.y)};
  RunBlit(*target, plan, reader.get(), MakeSampler(state_.brush.get()), fg, maskBitmap.get(), {xMask, yMask}, corner,
          bg);
  return true;
}

int TRasterDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                             const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                             std::uint32_t usage, std::uint32_t rop) {
  std::optional<TDibView> view = ParseDib(info, infoSize, bits, bitsSize, usage, state_.palette.get());
  if (!view) return 0;
  const TRasterTarget* target = Target();
  if (!target) return view->HeaderHeight();
  // For a bottom-up DIB the rectangle is turned to count from the top: with h = 100, ySrc = 10 and
  // heightSrc = 20, it starts at 100 - 10 - 20 = 70.
  int h = view->HeaderHeight();
  // Source rows are counted from the bottom for bottom-up DIBs.
  TDPoint sa{static_cast<double>(xSrc), view->BottomUp() ? static_cast<double>(h) - ySrc - heightSrc
                                                           : static_cast<double>(ySrc)};
  TBlitPlan plan;
  if (!PlanForContext(*this, x, y, width, height, sa, widthSrc, heightSrc, EffectiveClip(), plan)) {
    return view->HeaderHeight();
  }
  // Top row 0 of a 100-row bottom-up DIB is stored row 99, and each step down goes one stored row
  // back.
  const int rowBase = view->BottomUp() ? h - 1 : 0, rowSign = view->BottomUp() ? -1 : 1;
  if (Rop3Index(rop) == 0xCC && FastDibCopy(*target, plan, *view, rowBase, rowSign)) return view->HeaderHeight();
  TDibSource reader(*view, rowBase, rowSign);
  RunBlit(*target, plan, &reader, MakeSampler(state_.brush.get()), Rop3Index(rop), nullptr, {}, {}, Rop3Index(rop));
  return view->HeaderHeight();
}

int TRasterDC::SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                                 std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                                 std::size_t infoSize, std::uint32_t usage) {
  // Bounding startScan here lets it be cast to int further down; the line count is limited in the
  // same way for ParseDib.
  if (scanLines == 0 || startScan > 65535) return 0;
  std::optional<TDibView> view = ParseDib(info, infoSize, bits, bitsSize, usage, state_.palette.get(),
                                          static_cast<int>(std::min<std::uint32_t>(scanLines, 65535)));
  if (!view) return 0;
  const TRasterTarget* target = Target();
  // The rows count as handled even when there is no surface or the size is empty.
  if (!target || width <= 0 || height <= 0) return view->Rows();
  int h = view->HeaderHeight();
  TPoint a = LogicalToDevice(x, y);
  // Only the origin goes through the mapping. Width and height are added in device pixels, so the
  // picture keeps its size under any scaling.
  TPoint b{ClampInt(static_cast<long long>(a.x) + width), ClampInt(static_cast<long long>(a.y) + height)};
  TDPoint sa{static_cast<double>(xSrc),
             view->BottomUp() ? static_cast<double>(h) - ySrc - height : static_cast<double>(ySrc)};
  TBlitPlan plan;
  if (!PlanFromCorners(a, b, sa, width, height, EffectiveClip(), plan)) return view->Rows();
  int start = static_cast<int>(startScan);
  // The bits hold a band of rows beginning at startScan. For a bottom-up picture of 100 rows with
  // a start of 40 and 20 lines, the base is 59: y = 59 reads stored row 0, y = 40 reads row 19,
  // and y = 60 gives -1, so that pixel is left alone.
  TDibSource reader(*view, view->BottomUp() ? h - 1 - start : -start, view->BottomUp() ? -1 : 1);
  RunBlit(*target, plan, &reader, MakeSampler(state_.brush.get()), 0xCC, nullptr, {}, {}, 0xCC);
  return view->Rows();
}

}  // namespace platform
