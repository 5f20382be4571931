/*
 * Links a bitmap's pixels to the device layer: drawing calls get their rows from Target(), and
 * single pixels are read through PixelValue(). Both go through owner_, which is the live bitmap, a
 * private copy once the handle is released, or null. The canvas makes its memory context on demand
 * and selects the bitmap's handle into it, which creates that handle if needed. When a handle
 * changes hands, the canvas context is freed before the tie is cut, and pending drawing is written
 * back before the picture is copied.
 */
#include "platform/graphics/bitmap_canvas.h"

#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi_dc.h"

namespace platform {
namespace {

bool DrawnDirectly(const TPixelSurface& surface) { return surface.BitCount() == 32 || surface.BitCount() == 24; }

// 0x00BBGGRR of a decoded row value 0xAARRGGBB.
std::uint32_t DecodedToColorRef(std::uint32_t argb) { return PixelToColorRef(argb & 0xFFFFFF); }

// Nearest table entries of drawn colours; a fill asks for the same colour over and over.
class TNearestCache {
 public:
  explicit TNearestCache(const std::vector<RGBQUAD>& palette) : palette_(palette) {}
  std::uint32_t Index(std::uint32_t rgb) {
    auto it = cache_.find(rgb);
    if (it != cache_.end()) return it->second;
    auto index = static_cast<std::uint32_t>(NearestPaletteIndex(palette_, rgb));
    // The cap bounds the memory for pictures with very many colours; past it, new colours are
    // still answered, by a search each time.
    if (cache_.size() < 4096) cache_.emplace(rgb, index);
    return index;
  }

 private:
  const std::vector<RGBQUAD>& palette_;
  std::unordered_map<std::uint32_t, std::uint32_t> cache_;
};

// A surface of the same picture as the pixels of `object` (a bitmap of another kind).
TPixelSurface SurfaceOfObject(TBitmapObject& object) {
  const int width = object.Width(), height = object.Height();
  // Only 1 and 24 bits are kept; every other depth becomes 32 bits, so no colour table has to be
  // rebuilt.
  const int bits = object.Monochrome() ? 1 : object.BitsPerPixel() == 24 ? 24 : 32;
  TPixelSurface surface(width, height, bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = object.PixelValue(x, y);
      surface.SetPixelValue(x, y, bits == 1 ? (v != 0 ? 1u : 0u) : v);
    }
  }
  return surface;
}

}  // namespace

// ---- TBitmapImage ----

TRasterTarget* TBitmapImage::Target() {
  // Rebuilt on each call, because the rows may have moved since the last one. The result points at
  // a member, so the next call overwrites it.
  target_ = TRasterTarget{};
  if (!owner_ || owner_->surface_.Empty()) return nullptr;
  TPixelSurface& surface = owner_->surface_;
  TPixelSurface* rows = &surface;
  if (!DrawnDirectly(surface)) {
    // An existing copy of the right size is reused, so several drawings add up in it before they
    // are written back.
    if (!drawing_ || drawing_->Width() != surface.Width() || drawing_->Height() != surface.Height()) {
      drawing_ = std::make_unique<TPixelSurface>(surface.ConvertedTo(32));
    }
    rows = drawing_.get();
  }
  target_.width = rows->Width();
  target_.height = rows->Height();
  target_.bitsPerPixel = rows->BitCount();
  target_.topRow = rows->ScanLine(0);
  // Rows lie bottom-up, so the next lower row is at a smaller address: a 24-bit row of 3 pixels
  // has a stride of 12, which gives a step of -12.
  target_.rowStep = -static_cast<std::ptrdiff_t>(rows->Stride());
  return &target_;
}

std::uint32_t TBitmapImage::PixelValue(int x, int y) const {
  if (!owner_) return 0;
  const TPixelSurface& surface = owner_->surface_;
  if (x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) return 0;
  // Pending drawing is read from the copy and not written back, so reading leaves the bitmap's own
  // pixels untouched.
  const bool sameSize = drawing_ && drawing_->Width() == surface.Width() && drawing_->Height() == surface.Height();
  if (surface.BitCount() == 1) {
    std::uint32_t index = sameSize ? static_cast<std::uint32_t>(NearestPaletteIndex(
                                         surface.Palette(), DecodedToColorRef(drawing_->GetPixelValue(x, y))))
                                   : surface.GetPixelValue(x, y);
    return index != 0 ? 0xFFFFFF : 0;
  }
  if (sameSize) return drawing_->GetPixelValue(x, y) & 0xFFFFFF;
  if (DrawnDirectly(surface)) return surface.GetPixelValue(x, y) & 0xFFFFFF;
  return ColorRefToPixel(surface.GetPixel(x, y));
}

void TBitmapImage::WriteBack() {
  if (!drawing_) return;
  // Taking the copy out first means it is dropped on every return path, including the early ones.
  std::unique_ptr<TPixelSurface> drawing = std::move(drawing_);
  if (!owner_) return;
  TPixelSurface& surface = owner_->surface_;
  if (DrawnDirectly(surface) || drawing->Width() != surface.Width() || drawing->Height() != surface.Height()) return;
  const int width = surface.Width();
  std::vector<std::uint32_t> current(static_cast<std::size_t>(width)), drawn(static_cast<std::size_t>(width));
  TNearestCache nearest(surface.Palette());
  for (int y = 0; y < surface.Height(); ++y) {
    surface.ReadRow(y, current.data());
    drawing->ReadRow(y, drawn.data());
    for (int x = 0; x < width; ++x) {
      const std::uint32_t d = drawn[static_cast<std::size_t>(x)];
      // Without this test an untouched pixel could change its index when two table entries hold
      // the same colour, since the search returns just one of them.
      if (((d ^ current[static_cast<std::size_t>(x)]) & 0xFFFFFF) == 0) continue;  // untouched: keep the value
      if (surface.Indexed()) {
        surface.SetPixelValue(x, y, nearest.Index(DecodedToColorRef(d)));
      } else {
        surface.SetPixel(x, y, DecodedToColorRef(d));
      }
    }
  }
}

void TBitmapImage::Detach(bool keepPicture) {
  if (!owner_) return;
  if (keepPicture) {
    // Must run while owner_ is still the old bitmap, so that the copy made next includes the
    // pending drawing.
    WriteBack();
    auto kept = std::make_unique<TBitmap>();
    kept->ReplaceSurface(owner_->surface_, owner_->device_);
    kept_ = std::move(kept);
    owner_ = kept_.get();
  } else {
    drawing_.reset();
    // owner_ may point at kept_, so it is cleared before kept_ is destroyed.
    owner_ = nullptr;
    kept_.reset();
  }
}

void TBitmapImage::Attach(TBitmap* owner) {
  drawing_.reset();
  owner_ = owner;
  kept_.reset();
}

// ---- TBitmapCanvas ----

TBitmapCanvas::TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) { Font().SetPixelsPerInch(96); }

// Freed here because the base destructor can no longer reach this class's override.
TBitmapCanvas::~TBitmapCanvas() { FreeHandle(); }

void TBitmapCanvas::CreateHandle() {
  // The context may still exist after a caller attached another one and detached it; it is then
  // adopted again.
  if (!context_) {
    context_ = CreateCompatibleDC(nullptr);
    SelectObject(context_, bitmap_.Handle());
  }
  AdoptHandle(context_);
}

void TBitmapCanvas::FreeHandle() {
  if (!context_) return;
  // Detaching puts the context's former objects back before it is deleted. A context attached by a
  // caller is left in place.
  if (CurrentHandle() == context_) SetHandle(nullptr);
  DeleteDC(context_);
  context_ = nullptr;
}

// ---- TBitmap members that deal with the device layer ----

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(*this);
  return canvas_.get();
}

void TBitmap::FreeCanvasContext() {
  if (canvas_) canvas_->FreeContext();
}

HBITMAP TBitmap::Handle() {
  if (!handle_) {
    image_ = std::make_shared<TBitmapImage>(this);
    handle_ = RegisterGdiObject(image_);
  }
  return handle_;
}

HBITMAP TBitmap::ReleaseHandle() {
  // Makes sure there is an image_ to detach, even if no handle was ever asked for.
  Handle();
  FreeCanvasContext();  // it holds the handle being given away
  image_->Detach(true);
  image_.reset();
  HBITMAP handle = handle_;
  handle_ = 0;
  return handle;
}

void TBitmap::SetHandle(HBITMAP handle) {
  // Going on would delete the very handle that is being set.
  if (handle != 0 && handle == handle_) return;
  std::shared_ptr<TBitmapObject> object;
  if (handle != 0) {
    object = FindBitmap(handle);
    // Thrown before anything changes, so a bad handle leaves the bitmap as it was.
    if (!object) throw EInvalidGraphicOperation("Invalid bitmap handle");
  }
  auto image = std::dynamic_pointer_cast<TBitmapImage>(object);
  TPixelSurface surface(0, 0, 32);
  bool device = true;
  if (image) {
    image->WriteBack();
    if (TBitmap* source = image->Owner()) {
      // Copied before the old handle is dropped and before Attach() destroys the kept picture it
      // may come from.
      surface = source->surface_;
      device = source->device_;
    }
  } else if (object) {
    surface = SurfaceOfObject(*object);
    device = false;
  }
  // The old handle goes; its contexts see an empty bitmap.
  FreeCanvasContext();
  if (image_) {
    image_->Detach(false);
    DeleteObject(handle_);
    image_.reset();
    handle_ = 0;
  }
  ReplaceSurface(std::move(surface), device);
  // A released image is tied to this bitmap; one still owned elsewhere was only copied, and this
  // bitmap then has no handle until Handle() is called.
  if (image && image->Released()) {
    image->Attach(this);
    image_ = std::move(image);
    handle_ = handle;
  } else if (object && !image) {
    DeleteObject(handle);
  }
}

}  // namespace platform
