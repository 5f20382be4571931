/*
 * Keeps same-sized images as 32-bit surfaces whose alpha alone says what shows. The adding methods
 * first work out an alpha for each pixel; bitmaps then go through AddSurface, which cuts a strip
 * into images, while icons are scaled to fit. Drawing reads an image, maps it to a temporary copy
 * when it is disabled or blended, and passes it to DrawAlpha. Changes to the images or the size
 * end in Changed, after the list is consistent again. On destruction the registered handlers are
 * told while the images still exist.
 */
#include "platform/graphics/image_list.h"

#include <algorithm>

#include "platform/gdi/raster_target.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic_draw.h"
#include "platform/graphics/icon.h"

namespace platform {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// The lower bound also protects AddSurface, which divides by the width.
void CheckSize(Integer width, Integer height) {
  if (width < 1 || height < 1 || width > 32767 || height > 32767) {
    throw EInvalidGraphicOperation("Invalid image size");
  }
}

// 0x00RRGGBB of a colour (system colours resolved).
std::uint32_t PixelOf(TColor color) { return ColorRefToPixel(ColorToRGB(color) & 0xFFFFFF); }

// The picture's pixels as 32-bit values 0xAARRGGBB, each alpha from `alpha(x, y, argb)`.
template <class AlphaOf>
TPixelSurface WithAlpha(const TPixelSurface& source, AlphaOf alpha) {
  TPixelSurface pixels(source.Width(), source.Height(), 32);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(source.Width()));
  for (int y = 0; y < source.Height(); ++y) {
    source.ReadRow(y, row.data());
    for (int x = 0; x < source.Width(); ++x) {
      std::uint32_t& v = row[static_cast<std::size_t>(x)];
      // The callback gets the pixel with its original alpha, before the top byte is replaced, so
      // it can pass that alpha on.
      v = (v & 0xFFFFFF) | (static_cast<std::uint32_t>(alpha(x, y, v)) << 24);
    }
    pixels.WriteRow(y, row.data());
  }
  return pixels;
}

// Nearest-pixel copy of `source` at another size, alpha included.
TPixelSurface Scaled(const TPixelSurface& source, int width, int height) {
  TPixelSurface out(width, height, 32);
  if (source.Empty()) return out;
  std::vector<std::uint32_t> in(static_cast<std::size_t>(source.Width())), row(static_cast<std::size_t>(width));
  // The source pixel under each target pixel's centre.
  auto nearest = [](Int64 i, Int64 sourceSize, Int64 size) { return (2 * i + 1) * sourceSize / (2 * size); };
  for (int y = 0; y < height; ++y) {
    // Taking pixel centres, 4 source pixels shrunk to 2 give columns 1 and 3, and 2 stretched to 4
    // give 0, 0, 1, 1. The result stays below the source size for every target index, and the
    // 64-bit product cannot overflow.
    source.ReadRow(static_cast<int>(nearest(y, source.Height(), height)), in.data());
    for (int x = 0; x < width; ++x) {
      row[static_cast<std::size_t>(x)] = in[static_cast<std::size_t>(nearest(x, source.Width(), width))];
    }
    out.WriteRow(y, row.data());
  }
  return out;
}

// Every pixel of `image` through `f(argb)`.
template <class F>
TPixelSurface Mapped(const TPixelSurface& image, F f) {
  TPixelSurface out(image.Width(), image.Height(), 32);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    image.ReadRow(y, row.data());
    for (std::uint32_t& v : row) v = f(v);
    out.WriteRow(y, row.data());
  }
  return out;
}

// Draws nothing when the canvas has no device context. The source refers to the pixels only during
// the call, so a temporary surface may be passed.
void DrawAlpha(TCanvas* canvas, const TPixelSurface& pixels, Integer x, Integer y) {
  HDC dc = canvas->Handle();
  if (!dc) return;
  TGraphic::TDrawSource source;
  source.surface = &pixels;
  source.transparency = TTransparency::Alpha;
  DrawSourceOnDC(dc, TRect{x, y, x + pixels.Width(), y + pixels.Height()}, source);
}

}  // namespace

TCustomImageList::TCustomImageList(Integer width, Integer height, TComponent* owner)
    : TComponent(owner), width_(width), height_(height) {
  CheckSize(width, height);
}

TCustomImageList::~TCustomImageList() {
  // Cleared first, so that a handler below which alters the list does not set off OnChange on an
  // object being destroyed.
  OnChange = nullptr;
  // The loop runs over the copy, so a handler removed by an earlier one during the loop is still
  // called.
  const auto handlers = freeNotifications_;  // handlers may remove themselves
  for (const auto& [key, handler] : handlers) {
    if (handler) handler(*this);
  }
}

void TCustomImageList::SetSize(Integer width, Integer height) {
  if (width == width_ && height == height_) return;
  // Checked before any member changes: a bad size leaves the list and its images as they were.
  CheckSize(width, height);
  width_ = width;
  height_ = height;
  images_.clear();
  Changed();
}

void TCustomImageList::Changed() {
  if (OnChange) OnChange(*this);
}

Integer TCustomImageList::AddSurface(const TPixelSurface& pixels) {
  // With a list width of 16, a picture 40 wide gives 2 images and its last 8 columns are dropped;
  // one 10 wide gives a single image.
  const int count = std::max(1, pixels.Width() / width_);
  const auto first = static_cast<Integer>(images_.size());
  std::vector<std::uint32_t> in(static_cast<std::size_t>(pixels.Width()));
  std::vector<std::uint32_t> row(static_cast<std::size_t>(width_));
  for (int i = 0; i < count; ++i) {
    TPixelSurface image(width_, height_, 32);  // transparent black
    const int x0 = i * width_;
    // Less than the list's width only for a picture narrower than one image: 10 columns are copied
    // and the other 6 stay transparent.
    const int columns = std::min(width_, pixels.Width() - x0);
    for (int y = 0; y < std::min(height_, pixels.Height()); ++y) {
      pixels.ReadRow(y, in.data());
      // The row buffer is shared by all rows and images, so it is zeroed each time to leave the
      // uncopied columns transparent.
      std::fill(row.begin(), row.end(), 0u);
      std::copy_n(in.begin() + x0, columns, row.begin());
      image.WriteRow(y, row.data());
    }
    images_.push_back(std::move(image));
  }
  // One notification covers the whole strip, however many images it held.
  Changed();
  return first;
}

Integer TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) return -1;
  const TPixelSurface& source = image->Surface();
  if (mask && !mask->Empty()) {
    const TPixelSurface& maskPixels = mask->Surface();
    return AddSurface(WithAlpha(source, [&](int x, int y, std::uint32_t) {
      // Only pure white hides a pixel; any other mask colour, even a light grey, shows it fully.
      return maskPixels.GetPixel(x, y) == 0xFFFFFF ? 0 : 255;  // outside the mask: shown
    }));
  }
  // Both conditions are needed: the alpha byte is kept only from a 32-bit surface whose bitmap
  // declares it meaningful. Otherwise every pixel becomes opaque.
  const bool alpha = image->AlphaFormat() == afDefined && source.BitCount() == 32;
  return AddSurface(WithAlpha(source, [&](int, int, std::uint32_t v) { return alpha ? v >> 24 : 255; }));
}

Integer TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) return -1;
  if (maskColor == clNone) return Add(image, nullptr);
  // The match is exact and on the low 24 bits. The bitmap's own alpha plays no part and is
  // replaced by 0 or 255.
  const std::uint32_t key = PixelOf(maskColor == clDefault ? image->TransparentColor() : maskColor);
  return AddSurface(
      WithAlpha(image->Surface(), [&](int, int, std::uint32_t v) { return (v & 0xFFFFFF) == key ? 0 : 255; }));
}

Integer TCustomImageList::AddIcon(TIcon* icon) {
  if (!icon || icon->Empty() || icon->Surface().Empty()) return -1;
  // Unlike a bitmap, an icon is never cut into several images or padded: it is stretched to the
  // list's size and adds exactly one.
  TPixelSurface pixels = Scaled(icon->Surface(), width_, height_);
  images_.push_back(std::move(pixels));
  Changed();
  return Count() - 1;
}

void TCustomImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Changed();
}

void TCustomImageList::Delete(Integer index) {
  if (index == -1) {
    Clear();
    return;
  }
  if (index < 0 || index >= Count()) throw EInvalidGraphicOperation("Invalid ImageList Index");
  // Later images move down by one, so indices held by callers past this one change meaning.
  images_.erase(images_.begin() + index);
  Changed();
}

const TPixelSurface* TCustomImageList::Image(Integer index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // Points into the vector: adding, deleting, clearing or resizing the list can invalidate it, so
  // it should not be held across such calls.
  return &images_[static_cast<std::size_t>(index)];
}

bool TCustomImageList::GetBitmap(Integer index, TBitmap* image) const {
  const TPixelSurface* pixels = Image(index);
  if (!pixels || !image) return false;
  image->SetSurface(*pixels);
  // The same format Add looks for when it decides whether to keep a bitmap's alpha.
  image->SetAlphaFormat(afDefined);
  return true;
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled) const {
  if (enabled) {
    DrawEx(canvas, index, x, y, clNone);
    return;
  }
  const TPixelSurface* image = Image(index);
  if (!canvas || !image) return;
  auto shape = [&](TColor color) {
    const std::uint32_t colour = PixelOf(color);
    return Mapped(*image, [&](std::uint32_t v) {
      // The shape has hard edges: alpha 128 and above becomes fully opaque in the given colour,
      // anything less vanishes. White counts as background.
      const bool shown = (v >> 24) >= 128 && (v & 0xFFFFFF) != 0xFFFFFF;
      return shown ? (colour | kOpaque) : 0u;
    });
  };
  // The highlight goes first so that the shadow shape covers it where they overlap, leaving an
  // embossed edge at the lower right.
  DrawAlpha(canvas, shape(clBtnHighlight), x + 1, y + 1);
  DrawAlpha(canvas, shape(clBtnShadow), x, y);
}

void TCustomImageList::DrawEx(TCanvas* canvas, Integer index, Integer x, Integer y, TColor blendColor) const {
  const TPixelSurface* image = Image(index);
  if (!canvas || !image) return;
  if (blendColor == clNone) {
    DrawAlpha(canvas, *image, x, y);
    return;
  }
  const std::uint32_t blend = PixelOf(blendColor == clDefault ? clHighlight : blendColor);
  DrawAlpha(canvas,
            Mapped(*image,
                   [&](std::uint32_t v) {
                     // The alpha is carried over unmixed, so transparent pixels stay transparent
                     // although their colour bytes are blended too.
                     std::uint32_t out = v & 0xFF000000u;
                     for (int shift = 0; shift < 24; shift += 8) {
                       const std::uint32_t c = (v >> shift) & 0xFF, b = (blend >> shift) & 0xFF;
                       // 200 with 100 gives 301 / 2 = 150, and 255 with 255 gives 255. The result
                       // never exceeds a byte, so nothing carries into the next channel.
                       out |= ((c + b + 1) / 2) << shift;
                     }
                     return out;
                   }),
            x, y);
}

int TCustomImageList::AddFreeNotification(TNotifyHandler handler) {
  // Keys count up from 1 and are not handed out again after removal, so an old key cannot remove a
  // newer handler. An unknown key removes nothing.
  const int key = nextKey_++;
  freeNotifications_.emplace_back(key, std::move(handler));
  return key;
}

void TCustomImageList::RemoveFreeNotification(int key) {
  std::erase_if(freeNotifications_, [key](const auto& entry) { return entry.first == key; });
}

}  // namespace platform
