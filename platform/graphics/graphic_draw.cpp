#include "platform/graphics/graphic_draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/raster_dc.h"
#include "platform/graphics/pixel_draw.h"

namespace platform {
namespace {

// Alpha below this leaves the destination alone in the mask-pair form.
constexpr std::uint32_t kMaskAlphaThreshold = 128;

using TComposer = std::function<void(TPixelSurface& pixels, const TRect& dest)>;

// Copies pixels x0 .. x1 - 1 of target row y to or from row `row` of `pixels`: whole bytes when
// both hold 24-bit pixels, else through 32-bit values (the fourth byte of a target pixel is 0).
void LoadComposeRow(const TRasterTarget& target, int x0, int x1, int y, TPixelSurface& pixels, int row) {
  if (pixels.BitCount() == 24) {
    std::memcpy(pixels.ScanLine(row), target.Row(y) + static_cast<std::size_t>(x0) * 3,
                static_cast<std::size_t>(x1 - x0) * 3);
  } else {
    target.LoadSpan(x0, x1, y, reinterpret_cast<std::uint32_t*>(pixels.ScanLine(row)));
  }
}

void StoreComposeRow(const TRasterTarget& target, int x0, int x1, int y, const TPixelSurface& pixels, int row,
                     int column) {
  if (pixels.BitCount() == 24) {
    std::memcpy(target.Row(y) + static_cast<std::size_t>(x0) * 3,
                pixels.ScanLine(row) + static_cast<std::size_t>(column) * 3, static_cast<std::size_t>(x1 - x0) * 3);
  } else {
    const auto* values = reinterpret_cast<const std::uint32_t*>(pixels.ScanLine(row));
    target.StoreSpan(x0, x1, y, values + column);
  }
}

// The copy ComposeOnRaster draws on. A page drawn onto its bitmap takes a copy of the page's
// size for every page, and fresh memory of that size costs its page faults (on virtual machines
// as long as drawing the page): the room of the thread's last copy is kept for the next one of
// the same size and format. A compose nested in another's drawing gets a room of its own.
class TComposeRoom {
 public:
  TComposeRoom() : shared_(!kept_.busy) {
    if (shared_) kept_.busy = true;
  }
  ~TComposeRoom() {
    if (!shared_) return;
    kept_.busy = false;
    if (kept_.surface.BitsSize() > kMaxKeptBytes) kept_.surface = TPixelSurface();
  }
  TComposeRoom(const TComposeRoom&) = delete;
  TComposeRoom& operator=(const TComposeRoom&) = delete;

  // Every pixel is loaded from the target, so the surface is not cleared: what a kept room
  // holds is overwritten as a fresh one's would be.
  TPixelSurface& Surface(int width, int height, int bitCount) {
    TPixelSurface& surface = shared_ ? kept_.surface : own_;
    if (surface.Width() != width || surface.Height() != height || surface.BitCount() != bitCount)
      surface.ResetForOverwrite(width, height, bitCount);
    return surface;
  }

 private:
  // Larger copies are rare (huge pictures) and not worth holding on to.
  static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;
  struct TKept {
    TPixelSurface surface;
    bool busy = false;
  };
  static thread_local TKept kept_;
  bool shared_;
  TPixelSurface own_;
};

thread_local TComposeRoom::TKept TComposeRoom::kept_;

// Runs `compose` over a copy of the destination pixels a raster context may touch for the
// logical rectangle `r`, then copies the result back inside the clip region. The copy has 32
// bits per pixel, or those of a 24-bit target when `targetFormat` (for composers that draw
// alike on both). False when the context is not a raster context, its mapping is not
// axis-parallel or the corners lie too far out.
bool ComposeOnRaster(HDC dc, const TRect& r, const TComposer& compose, bool targetFormat = false) {
  auto* raster = dynamic_cast<TRasterDC*>(dc);
  if (!raster || !raster->DeviceMap().AxisAligned()) return false;
  const TRasterTarget* target = raster->Target();
  if (!target) return true;
  const TPoint a = raster->LogicalToDevice(r.left, r.top);
  const TPoint b = raster->LogicalToDevice(r.right, r.bottom);
  // Far-off corners go the blit way, which clamps them.
  constexpr int kFar = 1 << 30;
  for (int v : {a.x, a.y, b.x, b.y}) {
    if (v < -kFar || v > kFar) return false;
  }
  if (a.x == b.x || a.y == b.y) return true;
  const TRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const TRegion area = raster->EffectiveClip().Intersected(box);
  if (area.Empty()) return true;
  const TRect ab = area.Box();
  raster->PreparePixels(ab);
  TComposeRoom room;
  TPixelSurface& pixels = room.Surface(ab.Width(), ab.Height(), targetFormat && target->bitsPerPixel == 24 ? 24 : 32);
  for (int y = ab.top; y < ab.bottom; ++y) LoadComposeRow(*target, ab.left, ab.right, y, pixels, y - ab.top);
  compose(pixels, TRect{a.x - ab.left, a.y - ab.top, b.x - ab.left, b.y - ab.top});
  area.ForEachRectIn(ab, [&](const TRect& part) {
    for (int y = part.top; y < part.bottom; ++y)
      StoreComposeRow(*target, part.left, part.right, y, pixels, y - ab.top, part.left - ab.left);
  });
  return true;
}

// Counts the self-drawing pictures being drawn on this thread, one inside another.
class TPictureNesting {
 public:
  TPictureNesting() { ++depth_; }
  ~TPictureNesting() { --depth_; }
  TPictureNesting(const TPictureNesting&) = delete;
  TPictureNesting& operator=(const TPictureNesting&) = delete;
  bool Allowed() const { return depth_ <= kMaxPictureNesting; }

 private:
  static thread_local int depth_;
};

thread_local int TPictureNesting::depth_ = 0;

BITMAPINFO InfoFor(const TPixelSurface& surface) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = surface.Width();
  info.bmiHeader.biHeight = surface.Height();
  info.bmiHeader.biBitCount = static_cast<Word>(surface.BitCount());
  info.bmiHeader.biSizeImage = static_cast<std::uint32_t>(surface.BitsSize());
  return info;
}

void SendOpaque(HDC dc, const TRect& r, const TPixelSurface& source) {
  const TPixelSurface* surface = &source;
  TPixelSurface converted;
  if (surface->BitCount() != 32) {
    converted = surface->ConvertedTo(32);
    surface = &converted;
  }
  BITMAPINFO info = InfoFor(*surface);
  StretchDIBits(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, surface->Width(), surface->Height(), surface->Bits(),
                &info, DIB_RGB_COLORS, SRCCOPY);
}

// The mask-pair form (see the header).
void SendMaskPair(HDC dc, const TRect& r, const TGraphic::TDrawSource& source) {
  const TMaskPair pair = MaskPairOf(source);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } maskInfo{};
  maskInfo.header = InfoFor(pair.mask).bmiHeader;
  maskInfo.colors[1] = RGBQUAD{255, 255, 255, 0};
  BITMAPINFO imageInfo = InfoFor(pair.image);
  const int width = pair.image.Width(), height = pair.image.Height();
  StretchDIBits(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, width, height, pair.mask.Bits(),
                reinterpret_cast<const BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS, SRCAND);
  StretchDIBits(dc, r.left, r.top, r.Width(), r.Height(), 0, 0, width, height, pair.image.Bits(), &imageInfo,
                DIB_RGB_COLORS, SRCPAINT);
}

// The picture as one premultiplied 32-bit DIB; false when the context keeps no alpha.
bool SendAlphaBlend(HDC dc, const TRect& r, const TPixelSurface& surface) {
  const int width = surface.Width(), height = surface.Height();
  TPixelSurface premultiplied(width, height, 32);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    surface.ReadRow(y, row.data());
    for (std::uint32_t& argb : row) {
      const std::uint32_t alpha = argb >> 24;
      std::uint32_t out = alpha << 24;
      for (int shift = 0; shift < 24; shift += 8) out |= (((argb >> shift) & 0xFF) * alpha + 127) / 255 << shift;
      argb = out;
    }
    premultiplied.WriteRow(y, row.data());
  }
  const BITMAPINFO info = InfoFor(premultiplied);
  return dc->AlphaBlendDIBits(r.left, r.top, r.Width(), r.Height(), info.bmiHeader, premultiplied.Bits(),
                              premultiplied.BitsSize());
}

// The length in device pixels of the logical line from (x0, y0) to (x1, y1), within int.
Integer DeviceExtent(HDC dc, int x0, int y0, int x1, int y1) {
  const TDPoint a = dc->LogicalToDeviceExact(x0, y0), b = dc->LogicalToDeviceExact(x1, y1);
  const double length = std::ceil(std::hypot(b.x - a.x, b.y - a.y));
  return static_cast<Integer>(std::min(length, double{std::numeric_limits<int>::max()}));
}

// The target pixels of the `width` x `height` drawn over `dest` that the clip leaves shown, a
// pixel wider on every side for the rounding of the part drawn; all of them where `dest` is
// mirrored or the mapping turned.
TRect ShownWindow(HDC dc, const TRect& dest, Integer width, Integer height) {
  const TRect all{0, 0, width, height};
  TRect clip;
  if (dest.Width() <= 0 || dest.Height() <= 0 || !dc->DeviceMap().AxisAligned() || dc->GetClipBox(&clip) == RGN_ERROR)
    return all;
  const auto scaled = [](Int64 offset, Int64 pixels, Int64 extent) { return offset * pixels / extent; };
  const Int64 left = scaled(std::max(clip.left, dest.left) - Int64{dest.left}, width, dest.Width()) - 1;
  const Int64 top = scaled(std::max(clip.top, dest.top) - Int64{dest.top}, height, dest.Height()) - 1;
  const Int64 right = scaled(std::min(clip.right, dest.right) - Int64{dest.left}, width, dest.Width()) + 2;
  const Int64 bottom = scaled(std::min(clip.bottom, dest.bottom) - Int64{dest.top}, height, dest.Height()) + 2;
  return TRect{static_cast<int>(std::clamp<Int64>(left, 0, width)), static_cast<int>(std::clamp<Int64>(top, 0, height)),
               static_cast<int>(std::clamp<Int64>(right, 0, width)), static_cast<int>(std::clamp<Int64>(bottom, 0, height))};
}

// Where the part `part` of a picture of `width` x `height` pixels lies when the whole is drawn
// over `dest`.
TRect PartOf(const TRect& dest, const TRect& part, Integer width, Integer height) {
  if (part == TRect{0, 0, width, height} || width <= 0 || height <= 0) return dest;
  const auto at = [](Integer origin, Integer extent, Integer pixel, Integer pixels) {
    return origin + static_cast<Integer>(std::lround(static_cast<double>(pixel) * extent / pixels));
  };
  return TRect{at(dest.left, dest.Width(), part.left, width), at(dest.top, dest.Height(), part.top, height),
               at(dest.left, dest.Width(), part.right, width), at(dest.top, dest.Height(), part.bottom, height)};
}

}  // namespace

void DrawSourceOnDC(HDC dc, const TRect& dest, const TGraphic::TDrawSource& source) {
  if (!dc || !source.surface || source.surface->Empty() || dest.Width() == 0 || dest.Height() == 0) return;
  if (source.transparency == TTransparency::Opaque) {
    SendOpaque(dc, dest, *source.surface);
    return;
  }
  const bool composed = ComposeOnRaster(dc, dest, [&](TPixelSurface& pixels, const TRect& r) {
    TSurfaceDrawOptions options;
    options.transparency = source.transparency;
    options.keyColour = source.keyColour;
    StretchSurface(*source.surface, TRect{0, 0, source.surface->Width(), source.surface->Height()}, pixels, r,
                   options);
  });
  if (composed) return;
  if (source.transparency == TTransparency::Alpha && HasPartialAlpha(source) &&
      SendAlphaBlend(dc, dest, *source.surface))
    return;
  SendMaskPair(dc, dest, source);
}

bool HasPartialAlpha(const TGraphic::TDrawSource& source) {
  if (!source.surface || source.transparency != TTransparency::Alpha) return false;
  const TPixelSurface& surface = *source.surface;
  if (surface.BitCount() != 32) return false;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(surface.Width()));
  for (int y = 0; y < surface.Height(); ++y) {
    surface.ReadRow(y, row.data());
    for (std::uint32_t argb : row) {
      const std::uint32_t alpha = argb >> 24;
      if (alpha != 0 && alpha != 255) return true;
    }
  }
  return false;
}

bool HasPartialAlpha(const TGraphic& graphic) { return !graphic.Empty() && HasPartialAlpha(graphic.DrawSource()); }

TMaskPair MaskPairOf(const TGraphic::TDrawSource& source) {
  const TPixelSurface& surface = *source.surface;
  const int width = surface.Width(), height = surface.Height();
  TMaskPair pair{TPixelSurface(width, height, 1), TPixelSurface(width, height, 32)};  // mask table: black, white
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width)), out(static_cast<std::size_t>(width));
  const std::uint32_t key = ColorRefToPixel(source.keyColour & 0xFFFFFF);
  for (int y = 0; y < height; ++y) {
    surface.ReadRow(y, row.data());
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[static_cast<std::size_t>(x)];
      std::uint32_t rgb = argb & 0xFFFFFF;
      bool leftOut = false;
      if (source.transparency == TTransparency::KeyColour) {
        leftOut = rgb == key;
      } else if (source.transparency == TTransparency::Alpha) {
        const std::uint32_t alpha = argb >> 24;
        leftOut = alpha < kMaskAlphaThreshold;
        std::uint32_t onWhite = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t c = (rgb >> shift) & 0xFF;
          onWhite |= ((c * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
        }
        rgb = onWhite;
      }
      out[static_cast<std::size_t>(x)] = leftOut ? 0 : rgb;
      pair.mask.SetPixelValue(x, y, leftOut ? 1 : 0);
    }
    pair.image.WriteRow(y, out.data());
  }
  return pair;
}

void DrawGraphicOnDC(HDC dc, const TRect& dest, const TGraphic& graphic) {
  if (!dc || graphic.Empty()) return;
  const Integer width = DeviceExtent(dc, dest.left, dest.top, dest.right, dest.top);
  const Integer height = DeviceExtent(dc, dest.left, dest.top, dest.left, dest.bottom);
  TRect part;
  const TGraphic::TDrawSource source = graphic.DrawSourceWithin(width, height, ShownWindow(dc, dest, width, height), &part);
  if (source.surface) {
    DrawSourceOnDC(dc, PartOf(dest, part, graphic.Width(), graphic.Height()), source);
    return;
  }
  // A picture that draws itself may draw pictures in turn; a hostile one must not nest them
  // without end.
  TPictureNesting nesting;
  if (!nesting.Allowed()) return;
  // Pictures without a surface (metafiles) draw through a raster context over the pixels,
  // which gives the same colours on 24 and 32 bits: a 24-bit page needs no conversion. Where
  // there are no pixels to compose on (a recording, a turned mapping) the picture plays its own
  // records onto the context.
  if (!ComposeOnRaster(
          dc, dest, [&](TPixelSurface& pixels, const TRect& r) { graphic.DrawOnto(pixels, r); }, true))
    graphic.PlayOnto(dc, dest);
}

}  // namespace platform
