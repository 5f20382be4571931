/*
 * Turns simple text drawn on a 32-bit page image into glyph outlines and rectangles that cairo can
 * write, and takes the drawn pixels back out of the image. CaptureGlyphRun runs before the text is
 * drawn and keeps the pixels under it; FinishGlyphRun or CaptureSolidRect runs after, and records
 * a fingerprint of the result. TakeBackGlyphRun restores the kept pixels only while that
 * fingerprint still matches, and WriteGlyphRun draws the run. The steps share the run's box, which
 * must lie inside the page. Text that does not qualify gives no run and stays in the image.
 */
#include "platform/printing/printed_glyph_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/gdi/font_raster.h"
#include "platform/gdi/raster_glyph_cache.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/unicode_props.h"
#include "platform/script/symbol_layouts.h"
#include "platform/script/text_as_seen.h"

namespace platform {
namespace {

// The glyph bitmaps are looked up with the pen on a whole pixel; drawn at a quarter-pixel phase
// a glyph lands up to a pixel further right or down.
constexpr int kGlyphPhaseReach = 2;

// Text given as glyph indices has no characters to store beside the outlines, and complex layout
// breaks the rule of one glyph per character that PlaceGlyphs counts on.
bool PrintableAsOutlines(const TRasterTextJob& job) {
  if (job.options & ETO_GLYPH_INDEX) return false;
  const bool rtl = (job.align & TA_RTLREADING) || (job.options & ETO_RTLREADING);
  return !NeedsComplexLayout(job.text, job.count, rtl);
}

// WriteGlyphRun hands cairo only the face and a matrix, so a simulated bold or italic would be
// lost in the outlines; such slots are refused.
bool SlotPrintableAsOutlines(const TFontInstance* slot) {
  return slot && !slot->Params().simulateBold && !slot->Params().simulateItalic && slot->Face().FreeTypeFace();
}

// The device pixels a glyph's coverage may reach with its pen at `pen`; empty for no ink.
TRect GlyphReach(const std::shared_ptr<TFontInstance>& font, const TLaidGlyph& g, const TGlyphTransform& transform,
                 const TDPoint& pen) {
  // The bitmap is the one for phase 0, so the pen is floored to match. With the pen at x 10.75, a
  // bitmap with left 1 and width 5 starts at 11, and the reach runs from 9 to 18.
  const std::shared_ptr<const TGlyphBitmap> bitmap = TGlyphCache::Shared().Get(font, g.slot, g.glyph, transform, 0, 0);
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return {};
  const int x = static_cast<int>(std::floor(pen.x)) + bitmap->left, y = static_cast<int>(std::floor(pen.y)) + bitmap->top;
  return {x - kGlyphPhaseReach, y - kGlyphPhaseReach, x + bitmap->width + kGlyphPhaseReach,
          y + bitmap->height + kGlyphPhaseReach};
}

// The device pixels a glyph drawn with its pen at `pen` may change: its bitmap's pixels and,
// drawn at a quarter-pixel phase, a pixel more on each side.
TRect GlyphInk(const std::shared_ptr<TFontInstance>& font, const TLaidGlyph& g, const TGlyphTransform& transform,
               const TDPoint& pen) {
  // The same lookup as GlyphReach with a narrower margin: the glyph with its pen at 10.75, left 1
  // and width 5 gives 10 to 17 here.
  const std::shared_ptr<const TGlyphBitmap> bitmap = TGlyphCache::Shared().Get(font, g.slot, g.glyph, transform, 0, 0);
  if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return {};
  const int x = static_cast<int>(std::floor(pen.x)) + bitmap->left, y = static_cast<int>(std::floor(pen.y)) + bitmap->top;
  return {x - 1, y - 1, x + bitmap->width + 1, y + bitmap->height + 1};
}

// The device pixels raster text fills for a line of `size` logical units from `top` across the
// baseline over the advance width: at least a pixel thick, corners rounded to whole pixels.
TRect DecorationLine(const TRasterTextPlacement& placed, double top, double size) {
  // Only the y part of across and the x part of along are used, so the result holds for upright
  // text alone; callers check that first.
  const double across = placed.across.y;
  // A thin line is thickened in logical units: size 2 at 0.25 pixels per unit would be half a
  // pixel, so size becomes 4, which is one pixel. The test for zero avoids a division by zero.
  if (across != 0 && size * std::abs(across) < 1) size = 1 / std::abs(across);
  const double x0 = RoundCoordinate(placed.origin.x), x1 = RoundCoordinate(placed.origin.x + placed.layout.width * placed.along.x);
  const double y0 = RoundCoordinate(placed.origin.y + top * across), y1 = RoundCoordinate(placed.origin.y + (top + size) * across);
  constexpr double kLimit = 1 << 30;
  // Written as a negated "all below the limit" so that NaN fails too; the casts to int that follow
  // are then in range. The min and max below keep the rectangle in order for mirrored text.
  if (!(std::abs(x0) < kLimit && std::abs(x1) < kLimit && std::abs(y0) < kLimit && std::abs(y1) < kLimit)) return {};
  return {static_cast<int>(std::min(x0, x1)), static_cast<int>(std::min(y0, y1)), static_cast<int>(std::max(x0, x1)),
          static_cast<int>(std::max(y0, y1))};
}

// Underline and strike-out as raster text fills them; false when they cannot be written as
// rectangles (turned text).
bool PlaceDecorations(const TRasterTextJob& job, const TRasterTextPlacement& placed, TPrintedGlyphRun& run) {
  const LOGFONTW& lf = job.font->LogFont();
  if (!lf.lfUnderline && !lf.lfStrikeOut) return true;
  if (placed.along.y != 0 || placed.across.x != 0) return false;
  const TDecorationLines lines = FontDecorationLines(*job.font->Instance());
  if (lf.lfUnderline) run.lines.push_back(DecorationLine(placed, lines.underlineOffset, lines.underlineSize));
  // The strike-out offset is measured up from the baseline, while DecorationLine counts downwards,
  // hence the sign.
  if (lf.lfStrikeOut) run.lines.push_back(DecorationLine(placed, -lines.strikeoutOffset, lines.strikeoutSize));
  return true;
}

// Grows box to the union with part. Empty parts are skipped and an empty box is replaced, so a
// starting box of zeros never drags the union to the page's origin.
void ExtendBox(TRect& box, const TRect& part) {
  if (part.left >= part.right || part.top >= part.bottom) return;
  if (box.left >= box.right || box.top >= box.bottom) {
    box = part;
    return;
  }
  box = {std::min(box.left, part.left), std::min(box.top, part.top), std::max(box.right, part.right),
         std::max(box.bottom, part.bottom)};
}

// The device pixels a glyph drawn with its pen at `pen` covers as raster text draws it (its
// coverage at the pen's phase, bare rows and columns left out): empty for no ink, nothing when
// that cannot be told.
std::optional<TRect> GlyphCoverage(const std::shared_ptr<TFontInstance>& font, const TLaidGlyph& g,
                                   const TGlyphTransform& transform, const TDPoint& pen) {
  // Unlike GlyphReach, this splits each pen coordinate into a whole pixel and a phase and fetches
  // the bitmap for that very phase, so no safety margin is needed.
  int px, phaseX, py, phaseY;
  SplitGlyphPhase(pen.x, px, phaseX);
  SplitGlyphPhase(pen.y, py, phaseY);
  const std::shared_ptr<const TGlyphBitmap> bitmap =
      TGlyphCache::Shared().Get(font, g.slot, g.glyph, transform, phaseX, phaseY);
  if (!bitmap) return TRect{};
  // A clipped bitmap does not hold all of the glyph's coverage, so its bounds would be too small.
  if (bitmap->clipped) return std::nullopt;
  // The edges start inverted, so a bitmap with no coverage leaves left >= right. With ink in
  // columns 1 to 3 of 5, left ends at 1 and right at 4, one past the last inked column.
  int left = bitmap->width, top = bitmap->height, right = 0, bottom = 0;
  for (int y = 0; y < bitmap->height; ++y) {
    const std::uint8_t* row = bitmap->coverage.data() + static_cast<std::size_t>(y) * bitmap->width;
    for (int x = 0; x < bitmap->width; ++x) {
      if (!row[x]) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = y + 1;
    }
  }
  if (left >= right) return TRect{};
  const int x0 = px + bitmap->left, y0 = py + bitmap->top;
  return TRect{x0 + left, y0 + top, x0 + right, y0 + bottom};
}

// Whether the run's glyphs and lines cover no pixel outside the clip, drawn as raster text draws
// them: the clip then changes nothing of the run.
bool CoverageInside(const TPrintedGlyphRun& run, const TRasterTextPlacement& placed, const TRegion& clip) {
  // Glyph i of the run is laid glyph i, because PlaceGlyphs adds exactly one for each in order;
  // the loop below depends on that pairing.
  const TGlyphTransform transform{placed.along.x, placed.across.x, placed.along.y, placed.across.y};
  TRect covered{};
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    const std::optional<TRect> glyph =
        GlyphCoverage(run.font, placed.layout.glyphs[i], transform, {run.glyphs[i].x, run.glyphs[i].y});
    if (!glyph) return false;
    ExtendBox(covered, *glyph);
  }
  for (const TRect& line : run.lines) ExtendBox(covered, line);
  // The test uses the bounding box of all the coverage, not each glyph. A clip with a hole between
  // two glyphs is therefore answered with false, which costs only the outlines. A run without
  // coverage counts as inside.
  return covered.left >= covered.right || TRegion::Combine(TRegion(covered), clip, RGN_DIFF).Empty();
}

// x counts whole 32-bit pixels and nothing is checked here; PlanGlyphRun refuses other depths and
// boxes that leave the page.
const std::uint32_t* PagePixelAt(const TRasterTarget& page, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(page.Row(y)) + x;
}

// Fletcher sums of the box's pixels in four lanes: any one changed word changes them.
TBoxFingerprint BoxFingerprint(const TRasterTarget& page, const TRect& box) {
  // The first four values are plain sums and the last four are sums of those sums, which weigh a
  // word by its position; plain sums alone would miss two words trading places. Overflow simply
  // wraps, as the type is unsigned.
  TBoxFingerprint fingerprint{};
  std::uint64_t* sums = fingerprint.data();
  std::uint64_t* sumsOfSums = fingerprint.data() + 4;
  const std::size_t bytes = static_cast<std::size_t>(box.right - box.left) * 4;
  for (int y = box.top; y < box.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(PagePixelAt(page, box.left, y));
    std::size_t i = 0;
    // Eight pixels a step, two to a lane. A row of 11 pixels is 44 bytes: one step of 32, then
    // three single pixels added to the first lane. The words are copied out because a row's start
    // need not be aligned to 8 bytes.
    for (; i + 32 <= bytes; i += 32)
      for (int lane = 0; lane < 4; ++lane) {
        std::uint64_t word;
        std::memcpy(&word, row + i + lane * 8, 8);
        sums[lane] += word;
        sumsOfSums[lane] += sums[lane];
      }
    for (; i + 4 <= bytes; i += 4) {
      std::uint32_t word;
      std::memcpy(&word, row + i, 4);
      sums[0] += word;
      sumsOfSums[0] += sums[0];
    }
  }
  return fingerprint;
}

// Whether every pixel of the box is `value`; a row is looked at as a whole, so that the loop is
// vectorised.
bool UniformBox(const TRasterTarget& page, const TRect& box, std::uint32_t value) {
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint32_t* row = PagePixelAt(page, box.left, y);
    std::uint32_t differing = 0;
    for (int x = 0; x < box.right - box.left; ++x) differing |= row[x] ^ value;
    if (differing) return false;
  }
  return true;
}

// The glyphs with their text: simple text lays out one glyph per character, in order.
bool PlaceGlyphs(const TRasterTextJob& job, const TRasterTextPlacement& placed, TPrintedGlyphRun& run) {
  // Walks characters and laid glyphs side by side. A surrogate pair takes two units but one glyph,
  // so i moves by units and next by one; too few or too many glyphs means the pairing is not one
  // to one and the run is refused. On false the run may already hold some glyphs.
  const std::vector<TLaidGlyph>& laid = placed.layout.glyphs;
  std::size_t next = 0;
  for (int i = 0; i < job.count;) {
    int units = 1;
    CodePointAt(job.text, job.count, i, units);
    if (next == laid.size()) return false;
    const TLaidGlyph& g = laid[next++];
    if (!SlotPrintableAsOutlines(run.font->SlotInstance(g.slot))) return false;
    TPrintedGlyph glyph;
    glyph.glyph = g.glyph;
    glyph.slot = g.slot;
    // Takes the laid position from logical units to device pixels. With origin (100, 50), along
    // (2, 0) and across (0, 2), a glyph at (10, 0) lands at (120, 50).
    glyph.x = placed.origin.x + g.x * placed.along.x + g.y * placed.across.x;
    glyph.y = placed.origin.y + g.x * placed.along.y + g.y * placed.across.y;
    glyph.utf8 = PrintedTextOf(*run.font, std::u16string_view(job.text + i, static_cast<std::size_t>(units)));
    run.glyphs.push_back(std::move(glyph));
    i += units;
  }
  return next == laid.size();
}

}  // namespace

// Decides whether the text can leave the image and works out its glyphs, lines and boxes, without
// reading any page pixel. The run's kept pixels and fingerprint are not filled in yet.
std::optional<TPrintedGlyphRun> PlanGlyphRun(const TRasterTextJob& job, const TRasterTextPlacement& placed,
                                             std::uint32_t color, const TRegion& clip, const TRasterTarget& page) {
  // A colour with its top byte set is not a plain RGB value, and the code below reads the page as
  // 32-bit words.
  if (!job.font || !job.font->Instance() || !job.text || job.count <= 0 || (color >> 24) != 0 ||
      page.bitsPerPixel != 32 || !page.Drawable() || !PrintableAsOutlines(job))
    return std::nullopt;
  // A determinant near zero means the text is squashed onto a line, which leaves no usable font
  // matrix; NaN and infinity are caught by the first test.
  const double determinant = placed.along.x * placed.across.y - placed.along.y * placed.across.x;
  if (!std::isfinite(determinant) || std::abs(determinant) < 1e-9) return std::nullopt;
  TPrintedGlyphRun run;
  run.font = job.font->InstancePtr();
  run.along = placed.along;
  run.across = placed.across;
  // Swaps red and blue: the incoming colour has red in the low byte, while the run has it in bits
  // 16 to 23, as WriteGlyphRun reads it. Red 0x0000FF becomes 0xFF0000.
  run.color = ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  if (!PlaceGlyphs(job, placed, run) || !PlaceDecorations(job, placed, run)) return std::nullopt;
  const TGlyphTransform transform{placed.along.x, placed.across.x, placed.along.y, placed.across.y};
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    const TDPoint pen{run.glyphs[i].x, run.glyphs[i].y};
    // box has the wider margin and is what gets kept, compared and restored; ink is the closer
    // estimate of the changed pixels.
    ExtendBox(run.box, GlyphReach(run.font, placed.layout.glyphs[i], transform, pen));
    ExtendBox(run.ink, GlyphInk(run.font, placed.layout.glyphs[i], transform, pen));
  }
  for (const TRect& line : run.lines) {
    ExtendBox(run.box, line);
    ExtendBox(run.ink, line);
  }
  // No ink, or ink the clip cuts: the run is left to the image. A clip that only its glyphs'
  // reach crosses (text clipped to its own cell) changes none of its pixels.
  if (run.box.left >= run.box.right || run.box.top >= run.box.bottom) return std::nullopt;
  // A non-empty difference means the box sticks out of the clip. The exact coverage is worked out
  // only then, since it scans every glyph bitmap.
  if (!TRegion::Combine(TRegion(run.box), clip, RGN_DIFF).Empty()) {
    if (!CoverageInside(run, placed, clip)) return std::nullopt;
    const TRect clipBox = clip.Box();
    run.box = {std::max(run.box.left, clipBox.left), std::max(run.box.top, clipBox.top),
               std::min(run.box.right, clipBox.right), std::min(run.box.bottom, clipBox.bottom)};
    if (run.box.left >= run.box.right || run.box.top >= run.box.bottom) return std::nullopt;
  }
  // The pixel loops of the later steps index rows by this box without further checks, so a box
  // that crosses the page's edge is refused, not trimmed.
  if (run.box.left < 0 || run.box.top < 0 || run.box.right > page.width || run.box.bottom > page.height)
    return std::nullopt;
  // The clip may have shrunk box, so ink is cut to match and does not reach past it.
  run.ink = {std::max(run.ink.left, run.box.left), std::max(run.ink.top, run.box.top),
             std::min(run.ink.right, run.box.right), std::min(run.ink.bottom, run.box.bottom)};
  return run;
}

// Call before the text is drawn, with a box that is not empty and lies in the page, as its first
// pixel is read at once. A background of one colour is kept as that single value, and an empty
// before is the mark of this case; otherwise the box is copied row by row without gaps.
void KeepPixelsUnder(TPrintedGlyphRun& run, const TRasterTarget& page) {
  run.before.clear();
  run.uniform = *PagePixelAt(page, run.box.left, run.box.top);
  if (UniformBox(page, run.box, run.uniform)) return;
  const std::size_t width = static_cast<std::size_t>(run.box.right - run.box.left);
  run.before.resize(width * static_cast<std::size_t>(run.box.bottom - run.box.top));
  for (int y = run.box.top; y < run.box.bottom; ++y)
    std::memcpy(run.before.data() + static_cast<std::size_t>(y - run.box.top) * width, PagePixelAt(page, run.box.left, y),
                width * 4);
}

// Must run before the text reaches the page, because the pixels it keeps are what TakeBackGlyphRun
// puts back.
std::optional<TPrintedGlyphRun> CaptureGlyphRun(const TRasterTextJob& job, const TRasterTextPlacement& placed,
                                                std::uint32_t color, const TRegion& clip, const TRasterTarget& page) {
  std::optional<TPrintedGlyphRun> run = PlanGlyphRun(job, placed, color, clip, page);
  if (run) KeepPixelsUnder(*run, page);
  return run;
}

// Call after drawing, on a captured run. If the pixels that changed form one filled rectangle of
// one colour, the run becomes that rectangle and its glyphs are dropped. On false, which includes
// nothing having changed, the run is left as it was.
bool CaptureSolidRect(TPrintedGlyphRun& run, const TRasterTarget& page) {
  const TRect& box = run.box;
  const std::size_t width = static_cast<std::size_t>(box.right - box.left);
  TRect changed{};
  std::uint32_t colour = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint32_t* row = PagePixelAt(page, box.left, y);
    const std::uint32_t* before = run.before.empty() ? nullptr : run.before.data() + static_cast<std::size_t>(y - box.top) * width;
    for (std::size_t x = 0; x < width; ++x) {
      if (row[x] == (before ? before[x] : run.uniform)) continue;
      // changed is still empty at the first differing pixel, which sets the colour the others must
      // share.
      if (changed.left >= changed.right) colour = row[x];
      if (row[x] != colour) return false;
      const int at = box.left + static_cast<int>(x);
      ExtendBox(changed, {at, y, at + 1, y + 1});
    }
  }
  // Looks at the bounding box as it is now. An L-shaped change fails on its unfilled corner, while
  // pixels inside that had this colour beforehand do no harm.
  if (changed.left >= changed.right || !UniformBox(page, changed, colour)) return false;
  run.glyphs.clear();
  run.lines = {changed};
  run.ink = changed;
  // Page pixels already have red in bits 16 to 23, so no swap is needed here.
  run.color = colour & 0xFFFFFF;
  // box and before stay as captured, so the run can still be taken back; the fingerprint is
  // recorded here and the caller need not do it.
  FinishGlyphRun(run, page);
  return true;
}

// Bounds the pixels the text may touch, also for text that cannot become a run. Whenever the
// bounds cannot be worked out it returns the whole clip box, so it errs on the large side. The
// result may be empty, with left >= right.
TRect RasterTextReach(const TRasterTextJob& job, const TRasterTextPlacement& placed, const TRegion& clip) {
  const TRect clipBox = clip.Box();
  if (!job.font || !job.font->Instance()) return clipBox;
  const LOGFONTW& lf = job.font->LogFont();
  const bool upright = placed.along.y == 0 && placed.across.x == 0;
  if ((lf.lfUnderline || lf.lfStrikeOut) && !upright) return clipBox;
  const std::shared_ptr<TFontInstance> font = job.font->InstancePtr();
  const TGlyphTransform transform{placed.along.x, placed.across.x, placed.along.y, placed.across.y};
  TRect box{};
  for (const TLaidGlyph& g : placed.layout.glyphs) {
    const TDPoint pen{placed.origin.x + g.x * placed.along.x + g.y * placed.across.x,
                      placed.origin.y + g.x * placed.along.y + g.y * placed.across.y};
    // Keeps the conversion to int in GlyphReach, and the margins added there, within range.
    if (!std::isfinite(pen.x) || !std::isfinite(pen.y) || std::abs(pen.x) > (1 << 28) || std::abs(pen.y) > (1 << 28))
      return clipBox;
    ExtendBox(box, GlyphReach(font, g, transform, pen));
  }
  // Serves only to collect the rectangles from PlaceDecorations; its other fields stay unused.
  TPrintedGlyphRun lines;
  if (upright && PlaceDecorations(job, placed, lines))
    for (const TRect& line : lines.lines) ExtendBox(box, line);
  if (job.opaqueBackground) {
    // The cell: the advance width along the baseline, ascent and descent across it.
    const TEXTMETRICW& tm = job.font->TextMetrics();
    // Takes the bounds of the cell's four corners, which also covers turned text. For origin (100,
    // 50), width 80, ascent 12, descent 3 and unit scale, the corners span 100 to 180 and 38 to
    // 53, and the box with its margin of 2 is (98, 36, 182, 55).
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const double a : {0.0, placed.layout.width})
      for (const double c : {-static_cast<double>(tm.tmAscent), static_cast<double>(tm.tmDescent)}) {
        const double x = placed.origin.x + a * placed.along.x + c * placed.across.x;
        const double y = placed.origin.y + a * placed.along.y + c * placed.across.y;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (!(std::abs(left) < (1 << 28) && std::abs(right) < (1 << 28) && std::abs(top) < (1 << 28) &&
          std::abs(bottom) < (1 << 28)))
      return clipBox;
    ExtendBox(box, {static_cast<int>(std::floor(left)) - 2, static_cast<int>(std::floor(top)) - 2,
                    static_cast<int>(std::ceil(right)) + 2, static_cast<int>(std::ceil(bottom)) + 2});
  }
  return {std::max(box.left, clipBox.left), std::max(box.top, clipBox.top), std::min(box.right, clipBox.right),
          std::min(box.bottom, clipBox.bottom)};
}

// A soft hyphen or a character drawn as nothing is read as it looks, but only when the font has no
// code layout; otherwise the layout decides what the text means. The result may be empty, which
// WriteGlyphRun accepts.
std::string PrintedTextOf(const TFontInstance& font, std::u16string_view text) {
  const TCodeLayout layout = font.Params().codeReading.layout;
  if (layout == TCodeLayout::None && HoldsSoftHyphenOrNothing(text)) return UTF16ToUTF8(ReadAsSeen(text).text);
  return UTF16ToUTF8(TextMeaning(layout, text));
}

// Call once the text is drawn and before anything else touches the box, or the later drawing
// becomes part of the fingerprint and is wiped by TakeBackGlyphRun.
void FinishGlyphRun(TPrintedGlyphRun& run, const TRasterTarget& page) { run.after = BoxFingerprint(page, run.box); }

// A different fingerprint means something was drawn over the box since, so the pixels stay and the
// answer is false. Runs that overlap must be taken back last first: undoing the later one brings
// back the pixels the earlier fingerprint was made from.
bool TakeBackGlyphRun(const TPrintedGlyphRun& run, const TRasterTarget& page) {
  if (BoxFingerprint(page, run.box) != run.after) return false;
  const std::size_t width = static_cast<std::size_t>(run.box.right - run.box.left);
  for (int y = run.box.top; y < run.box.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(page.Row(y)) + run.box.left;
    if (run.before.empty())
      std::fill(row, row + width, run.uniform);
    else
      std::memcpy(row, run.before.data() + static_cast<std::size_t>(y - run.box.top) * width, width * 4);
  }
  return true;
}

// Draws the run through cairo, leaving the caller's cairo state as it was. The face's glyphs come
// first, then the lines, all in the run's colour.
void WriteGlyphRun(cairo_t* cr, const TPrintedGlyphRun& run, const TPageMapping& page,
                   const std::function<cairo_font_face_t*(const TFontFace&)>& faceOf) {
  cairo_save(cr);
  // The page mapping already gives final coordinates, so a transform left on the context would be
  // applied on top of it.
  cairo_identity_matrix(cr);
  cairo_set_source_rgb(cr, ((run.color >> 16) & 0xFF) / 255.0, ((run.color >> 8) & 0xFF) / 255.0,
                       (run.color & 0xFF) / 255.0);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting would fit the outlines and advances to a pixel grid that the written page does not
  // have.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string utf8;
  // A call per stretch of glyphs of one face slot: the font is the slot's face at its size.
  for (std::size_t first = 0; first < run.glyphs.size();) {
    const int slot = run.glyphs[first].slot;
    std::size_t end = first;
    glyphs.clear();
    clusters.clear();
    utf8.clear();
    for (; end < run.glyphs.size() && run.glyphs[end].slot == slot; ++end) {
      const TPrintedGlyph& g = run.glyphs[end];
      // Each glyph gets a cluster of its own with the byte length of its text. Cairo requires the
      // clusters to add up to exactly the glyphs and the UTF-8 bytes passed, so the three lists
      // must grow together.
      glyphs.push_back({g.glyph, page.X(g.x), page.Y(g.y)});
      // A glyph drawn as nothing (a zero-width space) stands for no text.
      clusters.push_back({static_cast<int>(g.utf8.size()), 1});
      utf8 += g.utf8;
    }
    first = end;
    const TFontInstance& instance = *run.font->SlotInstance(slot);
    // XScale stretches only the direction along the baseline. With em 20, XScale 0.5, unit vectors
    // and a page scale of 0.75, the matrix scales by 7.5 across the page and 15 down it.
    const double em = instance.EmPixels(), width = em * instance.XScale();
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, run.along.x * width * page.scaleX, run.along.y * width * page.scaleY,
                      run.across.x * em * page.scaleX, run.across.y * em * page.scaleY, 0, 0);
    // A FreeType face must not be used by two threads at once, so the lock is held until cairo has
    // shown this stretch's glyphs.
    const std::lock_guard<std::mutex> lock(instance.Face().Mutex());
    cairo_set_font_face(cr, faceOf(instance.Face()));
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                           clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  }
  for (const TRect& line : run.lines)
    cairo_rectangle(cr, page.X(line.left), page.Y(line.top), (line.right - line.left) * page.scaleX,
                    (line.bottom - line.top) * page.scaleY);
  // The rectangles above only build up a path; this one call paints them all.
  if (!run.lines.empty()) cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace platform
