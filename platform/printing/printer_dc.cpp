#include "platform/printing/printer_dc.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/gdi/font_instance.h"
#include "platform/gdi/raster_text.h"
#include "platform/rtl/unicode_props.h"
#include "platform/script/symbol_layouts.h"

namespace platform {
namespace {

bool Printable(const std::string& utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20; });
}

bool EmptyBox(const TRect& r) { return r.left >= r.right || r.top >= r.bottom; }

bool Overlap(const TRect& a, const TRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Whether the rows hold only white (the unused fourth byte of a pixel aside).
bool BlankRows(const TRasterTarget& pixels, int top, int rows) {
  constexpr std::uint64_t kColourBits = 0x00FFFFFF00FFFFFFull;
  for (int row = top; row < top + rows; ++row) {
    const std::uint8_t* pixel = pixels.Row(row);
    // Two pixels at a time, the whole row before looking: the loop is vectorised.
    std::uint64_t ink = 0;
    int x = 0;
    for (; x + 2 <= pixels.width; x += 2, pixel += 8) {
      std::uint64_t pair;
      std::memcpy(&pair, pixel, 8);
      ink |= ~pair & kColourBits;
    }
    if (x < pixels.width) {
      std::uint32_t last;
      std::memcpy(&last, pixel, 4);
      ink |= ~last & 0x00FFFFFFu;
    }
    if (ink) return false;
  }
  return true;
}

// The device pixels a run's glyphs may cover: along the baseline its width, across it the
// font's ascent and descent; a turned run (start and end at different heights) anywhere
// within the font's height of the line between them.
TRect TextBox(const TPrinterTextRun& run, const TDPoint& start, const TDPoint& end, double ascent, double descent) {
  double left = run.left, right = run.left + run.width, top = run.baseline - ascent, bottom = run.baseline + descent;
  if (start.y != end.y) {
    const double height = ascent + descent;
    left -= height;
    right += height;
    top = std::min(start.y, end.y) - height;
    bottom = std::max(start.y, end.y) + height;
  }
  return TRect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
               static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

}  // namespace

TPrinterPixels::TPrinterPixels(int width, int height) {
  bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Reserved, not touched: the system gives memory to the rows drawn into.
  void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  memory = static_cast<std::uint8_t*>(mapped);
  target.width = width;
  target.height = height;
  target.bitsPerPixel = 32;
  target.topRow = memory;
  target.rowStep = static_cast<std::ptrdiff_t>(width) * 4;
}

TPrinterPixels::~TPrinterPixels() { munmap(memory, bytes); }

TPrinterDC::TPrinterDC(const TDeviceCaps& caps) : TPrinterPixels(caps.horzRes, caps.vertRes), TRasterDC(target) {
  SetDeviceCaps(caps);
  const std::size_t bands = static_cast<std::size_t>((target.height + kBandRows - 1) / kBandRows);
  laid_.assign(bands, kNotResident);
  paper_.assign(bands, kBlankPaper);
}

// ---- bands ----

void TPrinterDC::LayBand(int band) {
  std::uint8_t& laid = laid_[static_cast<std::size_t>(band)];
  if (laid == kLaid) return;
  const std::uint32_t paper = paper_[static_cast<std::size_t>(band)];
  const bool clean = laid == kResidentBlank && paper == kBlankPaper;
  laid = kLaid;
  if (clean) return;
  const int top = band * kBandRows, rows = std::min(kBandRows, target.height - top);
  std::uint8_t* first = target.Row(top);
  const std::size_t size = static_cast<std::size_t>(rows) * target.Stride();
  if (paper == kBlankPaper) {
    std::memset(first, 0xFF, size);
  } else {
    auto* pixel = reinterpret_cast<std::uint32_t*>(first);
    std::fill(pixel, pixel + size / 4, paper);
  }
}

void TPrinterDC::Lay(int top, int bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, target.height);
  if (top >= bottom) return;
  for (int band = top / kBandRows; band <= (bottom - 1) / kBandRows; ++band) LayBand(band);
}

void TPrinterDC::Touch(const TRect& box) {
  if (EmptyBox(box)) return;
  DrawPendingOver(box);
  Lay(box.top, box.bottom);
}

void TPrinterDC::PreparePixels(const TRect& deviceBox) const {
  // Reading pixels changes nothing that the page shows: what is made real is what they hold.
  const_cast<TPrinterDC*>(this)->Touch(deviceBox);
}

// ---- pending runs ----

bool TPrinterDC::PixelsAre(const TRect& box, std::uint32_t value) const {
  const TRect r = Intersection(box, {0, 0, target.width, target.height});
  for (int y = r.top; y < r.bottom; ++y) {
    const std::size_t band = static_cast<std::size_t>(y / kBandRows);
    if (laid_[band] != kLaid) {
      if (paper_[band] != value) return false;
      continue;
    }
    const auto* row = reinterpret_cast<const std::uint32_t*>(target.Row(y));
    std::uint32_t differing = 0;
    for (int x = r.left; x < r.right; ++x) differing |= row[x] ^ value;
    if (differing) return false;
  }
  return true;
}

void TPrinterDC::DrawPendingOver(const TRect& box, bool paperFill) {
  if (pending_.empty()) return;
  std::vector<bool> take(pending_.size());
  bool any = false;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const TPrintedGlyphRun& run = glyphRuns_[pending_[i]].run;
    if (!Overlap(run.box, box)) continue;
    if (paperFill && !Overlap(run.ink, box) && PixelsAre(Intersection(run.box, box), kPaperFill)) continue;
    take[i] = any = true;
  }
  if (!any) return;
  // A run drawn must find the earlier runs whose ink lies in its box drawn, and an earlier run
  // whose box its ink reaches must be drawn first, so that the ink changes that run's pixels as
  // it did when drawn in order. The last run first, so that each run taken in takes in its own.
  for (std::size_t i = pending_.size(); i-- > 0;) {
    if (!take[i]) continue;
    const TPrintedGlyphRun& later = glyphRuns_[pending_[i]].run;
    for (std::size_t j = 0; j < i; ++j) {
      if (take[j]) continue;
      const TPrintedGlyphRun& earlier = glyphRuns_[pending_[j]].run;
      if (Overlap(earlier.ink, later.box) || Overlap(earlier.box, later.ink)) take[j] = true;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (take[i])
      DrawPending(glyphRuns_[pending_[i]]);
    else
      pending_[kept++] = pending_[i];
  }
  pending_.resize(kept);
}

void TPrinterDC::DrawPending(TGlyphRunOfText& record) {
  const TRect& box = record.run.box;
  Lay(box.top, box.bottom);
  KeepPixelsUnder(record.run, target);
  record.job.text = record.text.data();
  record.job.dx = record.dx.empty() ? nullptr : record.dx.data();
  record.job.clip = &record.clip;
  DrawRasterText(&target, record.job, nullptr);
  FinishGlyphRun(record.run, target);
  record.pending = false;
  record.font.reset();
  record.text.clear();
  record.dx.clear();
  record.clip = TRegion();
}

// ---- drawing ----

TRect TPrinterDC::DeviceBoxOf(int x, int y, int width, int height) const {
  const TRect clipBox = EffectiveClip().Box();
  TRect device;
  if (!DeviceRectOf(TRect{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                          std::max(y, y + height)},
                    device))
    return clipBox;
  // A pixel more on every side for rounding.
  return {std::max(device.left - 1, clipBox.left), std::max(device.top - 1, clipBox.top),
          std::min(device.right + 1, clipBox.right), std::min(device.bottom + 1, clipBox.bottom)};
}

COLORREF TPrinterDC::SetPixel(int x, int y, COLORREF color) {
  const TPoint p = LogicalToDevice(x, y);
  Touch({p.x, p.y, p.x + 1, p.y + 1});
  return TRasterDC::SetPixel(x, y, color);
}

COLORREF TPrinterDC::GetPixel(int x, int y) const {
  const TPoint p = LogicalToDevice(x, y);
  PreparePixels({p.x, p.y, p.x + 1, p.y + 1});
  return TRasterDC::GetPixel(x, y);
}

bool TPrinterDC::BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                        std::uint32_t rop) {
  Touch(DeviceBoxOf(x, y, width, height));
  return TRasterDC::BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
}

bool TPrinterDC::StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
                            int widthSrc, int heightSrc, std::uint32_t rop) {
  Touch(DeviceBoxOf(x, y, width, height));
  return TRasterDC::StretchBlt(x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, rop);
}

bool TPrinterDC::MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, HBITMAP mask,
                         int xMask, int yMask, std::uint32_t rop) {
  Touch(DeviceBoxOf(x, y, width, height));
  return TRasterDC::MaskBlt(x, y, width, height, source, xSrc, ySrc, mask, xMask, yMask, rop);
}

int TPrinterDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                              const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                              std::uint32_t usage, std::uint32_t rop) {
  Touch(DeviceBoxOf(x, y, width, height));
  return TRasterDC::StretchDIBits(x, y, width, height, xSrc, ySrc, widthSrc, heightSrc, bits, bitsSize, info, infoSize,
                                  usage, rop);
}

int TPrinterDC::SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                                  std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                                  std::size_t infoSize, std::uint32_t usage) {
  // Drawn at its size in device pixels from the mapped corner.
  const TPoint a = LogicalToDevice(x, y);
  const TRect clipBox = EffectiveClip().Box();
  if (width > 0 && height > 0 && width < (1 << 30) && height < (1 << 30))
    Touch({std::max(a.x, clipBox.left), std::max(a.y, clipBox.top),
           static_cast<int>(std::min<long long>(static_cast<long long>(a.x) + width, clipBox.right)),
           static_cast<int>(std::min<long long>(static_cast<long long>(a.y) + height, clipBox.bottom))});
  return TRasterDC::SetDIBitsToDevice(x, y, width, height, xSrc, ySrc, startScan, scanLines, bits, bitsSize, info,
                                      infoSize, usage);
}

void TPrinterDC::RenderFigures(const TFigureList& figures, bool fill, bool stroke) {
  const TPenObject* pen = State().pen.get();
  const TBrushObject* brush = State().brush.get();
  if (!(stroke && pen && !pen->Null()) && !(fill && brush && brush->style != BS_NULL)) return;
  double left = 0, top = 0, right = 0, bottom = 0;
  if (!FiguresBounds(figures, left, top, right, bottom)) return TRasterDC::RenderFigures(figures, fill, stroke);
  // The pen's reach past the points: half its width, a mitred corner up to the miter limit.
  double reach = 2;
  if (stroke && pen) {
    const double width = std::max(1.0, std::abs(LogicalLengthToDevice(pen->width)));
    // A mitred corner reaches out up to the miter limit; round and bevelled ones, caps, half the width.
    const bool mitred = pen->Join() == PS_JOIN_MITER;
    reach += width * (mitred ? std::max(1.0, static_cast<double>(State().miterLimit)) : 1.0);
  }
  constexpr double kLimit = 1 << 29;
  const TRect clipBox = EffectiveClip().Box();
  if (!(std::abs(left) < kLimit && std::abs(top) < kLimit && std::abs(right) < kLimit && std::abs(bottom) < kLimit &&
        reach < kLimit)) {
    Touch(clipBox);
    return TRasterDC::RenderFigures(figures, fill, stroke);
  }
  const TRect box{std::max(static_cast<int>(std::floor(left - reach)), clipBox.left),
                  std::max(static_cast<int>(std::floor(top - reach)), clipBox.top),
                  std::min(static_cast<int>(std::ceil(right + reach)), clipBox.right),
                  std::min(static_cast<int>(std::ceil(bottom + reach)), clipBox.bottom)};
  Touch(box);
  // A straight rule across or down the page (a note separator, a border) may be written as a
  // rectangle when its pixels come out as one.
  const bool rule = !(fill && brush && brush->style != BS_NULL) && figures.size() == 1 &&
                    figures[0].points.size() == 2 && State().rop2 == R2_COPYPEN && !EmptyBox(box) &&
                    (figures[0].points[0].x == figures[0].points[1].x || figures[0].points[0].y == figures[0].points[1].y);
  TGlyphRunOfText record;
  if (rule) {
    record.run.box = box;
    KeepPixelsUnder(record.run, target);
  }
  TRasterDC::RenderFigures(figures, fill, stroke);
  if (rule && CaptureSolidRect(record.run, target)) glyphRuns_.push_back(std::move(record));
}

void TPrinterDC::RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) {
  const TBrushObject* paint = brush ? brush : State().brush.get();
  // A clear brush paints nothing.
  if (Rop3UsesPattern(rop3) && (!paint || paint->style == BS_NULL)) return;
  constexpr std::uint8_t kPatCopy = 0xF0;
  if (rop3 != kPatCopy || !paint || paint->style != BS_SOLID || Resolve(paint->color) != 0xFFFFFF) {
    Touch(region.Box());
    return TRasterDC::RenderRegion(region, brush, rop3);
  }
  // Paper white over bare paper: a band the fill covers whole only changes the value its pixels
  // would have (the fill leaves the fourth byte of a pixel clear, bare paper has it set, and the
  // glyph runs are taken back by their pixels' exact values); a page's background, filled first,
  // so lays nothing.
  const TRect box = Intersection(region.Box(), {0, 0, target.width, target.height});
  if (EmptyBox(box)) return;
  DrawPendingOver(box, true);
  const int first = box.top / kBandRows, last = (box.bottom - 1) / kBandRows;
  for (int band = first; band <= last; ++band) {
    const std::size_t b = static_cast<std::size_t>(band);
    const TRect bandRect{0, band * kBandRows, target.width, std::min((band + 1) * kBandRows, target.height)};
    const TRegion part = region.Intersected(bandRect);
    if (part.Empty()) continue;
    if (laid_[b] != kLaid) {
      if (paper_[b] == kPaperFill) continue;
      if (TRegion::Combine(TRegion(bandRect), part, RGN_DIFF).Empty()) {
        paper_[b] = kPaperFill;
        continue;
      }
      LayBand(band);
    }
    TRasterDC::RenderRegion(part, brush, rop3);
  }
}

void TPrinterDC::RenderFocusFrame(const TRect& deviceRect, const TRegion& clip) {
  Touch({deviceRect.left - 1, deviceRect.top - 1, deviceRect.right + 1, deviceRect.bottom + 1});
  TRasterDC::RenderFocusFrame(deviceRect, clip);
}

bool TPrinterDC::ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                             const int* dx) {
  // An opaque rectangle alone goes through RenderRegion.
  if (!text || count <= 0) return TRasterDC::ExtTextOutW(x, y, options, rect, text, count, dx);
  // Where the glyphs go, laid out once for the searchable text, the glyph run and its reach.
  TRasterTextJob job = TextJobOf(*this, x, y, options, text, count, dx);
  TRasterTextPlacement placed;
  if (!job.font || !job.font->Instance() || !PlaceRasterText(job, placed)) {
    TouchClip();
    return TRasterDC::ExtTextOutW(x, y, options, rect, text, count, dx);
  }
  const int textRun = RecordText(job, placed);
  const bool clipped = rect && (options & ETO_CLIPPED);
  const TRegion clip = clipped ? DeviceRegionOfRect(*rect) : EffectiveClip();
  // An opaque background stays in the image with the glyphs on it.
  if (!(rect && (options & ETO_OPAQUE)) && State().bkMode == TRANSPARENT) {
    std::optional<TPrintedGlyphRun> run = PlanGlyphRun(job, placed, State().textColor, clip, target);
    if (run) {
      TGlyphRunOfText record;
      record.run = std::move(*run);
      record.textRun = textRun;
      record.pending = true;
      record.font = State().font;
      record.text.assign(text, static_cast<std::size_t>(count));
      if (dx) record.dx.assign(dx, dx + ((options & ETO_PDY) ? 2 * count : count));
      job.textColor = Resolve(State().textColor);
      job.bkColor = Resolve(State().bkColor);
      job.opaqueBackground = false;
      record.job = job;
      record.job.text = nullptr;
      record.job.dx = nullptr;
      record.clip = clip;
      if (job.align & TA_UPDATECP) {
        TPoint next;
        DrawRasterText(nullptr, job, &next);
        state_.currentPosition = next;
      }
      pending_.push_back(glyphRuns_.size());
      glyphRuns_.push_back(std::move(record));
      return true;
    }
  }
  job.opaqueBackground = State().bkMode == OPAQUE;
  Touch(RasterTextReach(job, placed, clip));
  return TRasterDC::ExtTextOutW(x, y, options, rect, text, count, dx);
}

int TPrinterDC::RecordText(const TRasterTextJob& job, const TRasterTextPlacement& placed) {
  const TFontInstance& font = *job.font->Instance();
  TPrinterTextRun run;
  run.face = font.FacePtr();
  const std::u16string_view text(job.text, static_cast<std::size_t>(job.count));
  run.utf8 = PrintedTextOf(font, text);
  if (!Printable(run.utf8)) return -1;
  if (font.Params().codeReading.layout != TCodeLayout::None) {
    for (int i = 0; i < job.count;) {
      int units = 1;
      const TFontInstance::TGlyphRef glyph = font.Glyph(CodePointAt(job.text, job.count, i, units));
      run.faceGlyphs.push_back(glyph.slot == 0 ? glyph.glyph : 0);
      i += units;
    }
  }
  // The baseline as drawn, from the aligned origin to the end of the advances.
  const TDPoint start = placed.origin;
  const TDPoint end{start.x + placed.layout.width * placed.along.x, start.y + placed.layout.width * placed.along.y};
  const double scale = std::hypot(placed.across.x, placed.across.y);
  const TEXTMETRICW& tm = job.font->TextMetrics();
  run.left = std::min(start.x, end.x);
  run.width = std::abs(end.x - start.x);
  run.emHeight = (tm.tmHeight - tm.tmInternalLeading) * scale;
  run.baseline = start.y;
  // Text that the clip hides wholly is not printed, so it is not searchable either.
  const double ascent = tm.tmAscent * scale, descent = tm.tmDescent * scale;
  if (!EffectiveClip().Intersects(TextBox(run, start, end, ascent, descent)) || run.emHeight <= 0) return -1;
  runs_.push_back(std::move(run));
  return static_cast<int>(runs_.size()) - 1;
}

// ---- the page's end ----

TPrinterDC::TPrintedText TPrinterDC::TakeOutGlyphRuns() {
  // A pending run was never drawn: taking it out leaves the image as it is.
  std::vector<bool> asGlyphs(glyphRuns_.size());
  for (std::size_t i = glyphRuns_.size(); i-- > 0;)
    asGlyphs[i] = glyphRuns_[i].pending || TakeBackGlyphRun(glyphRuns_[i].run, target);
  std::vector<bool> written(runs_.size());
  TPrintedText text;
  for (std::size_t i = 0; i < glyphRuns_.size(); ++i) {
    if (!asGlyphs[i]) continue;
    text.glyphs.push_back(&glyphRuns_[i].run);
    if (glyphRuns_[i].textRun >= 0) written[static_cast<std::size_t>(glyphRuns_[i].textRun)] = true;
  }
  for (std::size_t i = 0; i < runs_.size(); ++i)
    if (!written[i]) text.covered.push_back(&runs_[i]);
  return text;
}

void TPrinterDC::ForEachInkedBand(const std::function<void(int top, int rows)>& band) {
  const int bands = static_cast<int>(laid_.size());
  for (int b = 0; b < bands; ++b) {
    const int top = b * kBandRows;
    const int rows = std::min(kBandRows + 1, target.height - top);
    const bool reachesNext = rows > kBandRows;
    const bool nextLaid = reachesNext && laid_[static_cast<std::size_t>(b + 1)] == kLaid;
    if (laid_[static_cast<std::size_t>(b)] != kLaid) {
      // Bare paper, unless the next band's first row holds ink.
      if (!nextLaid || BlankRows(target, top + kBandRows, 1)) continue;
      LayBand(b);
    } else if (reachesNext && !nextLaid) {
      // The row it borrows from bare paper.
      auto* row = reinterpret_cast<std::uint32_t*>(target.Row(top + kBandRows));
      std::fill(row, row + target.width, paper_[static_cast<std::size_t>(b + 1)]);
    }
    if (!BlankRows(target, top, rows)) band(top, rows);
  }
}

void TPrinterDC::ClearPage() {
  // The laid bands stay in memory as blank paper for the next page: memory the process has
  // touched once costs nothing more, fresh memory a fault on every page of it.
  for (std::size_t band = 0; band < laid_.size(); ++band) {
    paper_[band] = kBlankPaper;
    if (laid_[band] != kLaid) continue;
    laid_[band] = kResidentBlank;
    const int top = static_cast<int>(band) * kBandRows, rows = std::min(kBandRows, target.height - top);
    std::memset(target.Row(top), 0xFF, static_cast<std::size_t>(rows) * target.Stride());
  }
  runs_.clear();
  glyphRuns_.clear();
  pending_.clear();
}

}  // namespace platform
