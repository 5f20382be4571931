/*
 * Keeps a picture as a pixel surface that can also be drawn on through a canvas, and converts,
 * loads, saves and copies it. The surface and the drawing image can differ for a while, so methods
 * call FlushDrawing before they read or edit pixels, and ReplaceSurface drops the drawing before
 * it installs new ones. Changes to pixels or transparency settings made here end in Changed.
 * Format, device flag, alpha format and transparency settings travel beside the surface and must
 * stay consistent with it.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster_target.h"
#include "platform/graphics/bitmap_canvas.h"
#include "platform/graphics/dib_codec.h"

namespace platform {
namespace {

// Several formats share a depth: pf15bit and pf16bit differ in their bit masks, pfDevice and
// pf32bit in the device_ flag. Formats without a fixed depth, such as pfCustom, throw.
int BitCountOf(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pfDevice:
    case pf32bit: return 32;
    default: throw EInvalidGraphic("Invalid pixel format");
  }
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer width, Integer height, TPixelFormat format) {
  SetPixelFormat(format);
  SetSize(width, height);
}

TBitmap::~TBitmap() {
  canvas_.reset();  // its context goes first
  if (image_) {
    // The image is detached before the handle it is tied to is deleted.
    image_->Detach(false);
    DeleteObject(handle_);
  }
}

void TBitmap::FlushDrawing() const {
  if (image_) image_->WriteBack();
}

void TBitmap::DropDrawing() const {
  if (image_) image_->DropDrawing();
}

// The old drawing is dropped, not flushed, so callers that still need its pixels must flush and
// copy them first. The device flag survives only at 32 bits per pixel.
void TBitmap::ReplaceSurface(TPixelSurface surface, bool device) {
  DropDrawing();
  surface_ = std::move(surface);
  device_ = device && surface_.BitCount() == 32;
  Changed();
}

void TBitmap::SetSurface(TPixelSurface surface) { ReplaceSurface(std::move(surface), false); }

void TBitmap::SetSize(Integer width, Integer height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == surface_.Width() && height == surface_.Height()) return;
  // Pending drawing has to reach surface_ before the overlap is copied from it.
  FlushDrawing();
  TPixelSurface resized(width, height, surface_.BitCount());
  // Palette and masks are set before filling and copying, so that both work with the final pixel
  // layout.
  if (surface_.BitCount() <= 8 && !surface_.Palette().empty()) resized.SetPalette(surface_.Palette());
  if (surface_.BitCount() == 16) resized.SetBitFields(surface_.BitFields());
  // Area beyond the old picture becomes white: growing from 10x10 to 20x10 leaves 100 white
  // pixels.
  resized.Fill(0xFFFFFF);
  resized.CopyOverlap(surface_);
  ReplaceSurface(std::move(resized), device_);
}

TPixelFormat TBitmap::PixelFormat() const {
  switch (surface_.BitCount()) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
      // Both 16-bit formats have the same depth, so the masks decide; other masks give pfCustom.
      if (surface_.BitFields() == kBitFields555) return pf15bit;
      if (surface_.BitFields() == kBitFields565) return pf16bit;
      return pfCustom;
    case 24: return pf24bit;
    default: return device_ ? pfDevice : pf32bit;
  }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == PixelFormat()) return;
  FlushDrawing();
  const int bitCount = BitCountOf(format);
  const TBitFields masks = format == pf16bit ? kBitFields565 : kBitFields555;
  const bool device = format == pfDevice;
  // Same depth and masks means a switch between pfDevice and pf32bit, where the flag changes and
  // the pixels stay as they are.
  if (bitCount == surface_.BitCount() && (bitCount != 16 || masks == surface_.BitFields())) {
    device_ = device;
    Changed();
    return;
  }
  ReplaceSurface(surface_.ConvertedTo(bitCount, masks), device);
}

void TBitmap::SetMonochrome(bool value) {
  if (value == Monochrome()) return;
  FlushDrawing();
  if (value) {
    // Black and white: a two-colour table of other colours is mapped too.
    TPixelSurface mono = surface_.Indexed() && surface_.Palette().size() <= 2 ? surface_.ConvertedTo(24).ConvertedTo(1)
                                                                                : surface_.ConvertedTo(1);
    ReplaceSurface(std::move(mono), false);
  } else {
    // Leaving monochrome goes to pfDevice; the format used before is not remembered.
    SetPixelFormat(pfDevice);
  }
}

// The pointer leads into surface_ and is good only until the surface is replaced, for example by
// SetSize or SetPixelFormat.
Byte* TBitmap::ScanLine(Integer row) {
  FlushDrawing();
  if (row < 0 || row >= surface_.Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return surface_.ScanLine(row);
}

const Byte* TBitmap::ScanLine(Integer row) const {
  FlushDrawing();
  if (row < 0 || row >= surface_.Height()) throw EInvalidGraphicOperation("Scan line index out of range");
  return surface_.ScanLine(row);
}

void TBitmap::SetPalette(std::vector<RGBQUAD> palette) {
  // Surfaces without a colour table ignore the call.
  if (!surface_.Indexed()) return;
  FlushDrawing();
  surface_.SetPalette(std::move(palette));
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (Empty()) return clDefault;
  FlushDrawing();
  // In automatic mode the bottom-left pixel is the transparent colour: (0, 15) in a 16x16 picture.
  return static_cast<TColor>(surface_.GetPixel(0, surface_.Height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  // clDefault stands for automatic mode, so setting the colour also chooses the mode.
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  if (mode == tmAuto) SetTransparentColor(clDefault);
  else SetTransparentColor(TransparentColor());
}

void TBitmap::SetAlphaFormat(TAlphaFormat value) {
  if (value == alphaFormat_) return;
  alphaFormat_ = value;
  Changed();
}

TColor TBitmap::GetPixel(Integer x, Integer y) const {
  FlushDrawing();
  return static_cast<TColor>(surface_.GetPixel(x, y));
}

void TBitmap::SetPixel(Integer x, Integer y, TColor color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  FlushDrawing();
  surface_.SetPixel(x, y, ColorToRGB(color));
  Changed();
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Saved before the rest of the stream is viewed, so the position can be set just behind the
  // bitmap and data after it stays readable.
  const Int64 start = stream.Position();
  std::string holder;
  const std::string_view bytes = StreamRestView(stream, holder);
  if (bytes.empty()) {
    ReplaceSurface(TPixelSurface(0, 0, surface_.BitCount()), device_);
    return;
  }
  // Decoding comes before any member is changed, so an exception here leaves the bitmap as it was.
  TDecodedDib dib = DecodeBmp(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
  stream.SetPosition(start + static_cast<Int64>(dib.consumed));
  alphaFormat_ = dib.hasAlpha ? afDefined : afIgnored;
  ReplaceSurface(std::move(dib.surface), false);
}

void TBitmap::SaveToStream(TStream& stream) const {
  // An empty bitmap writes nothing, and LoadFromStream in turn reads an exhausted stream as an
  // empty bitmap.
  if (Empty()) return;
  FlushDrawing();
  // The bits go to the stream from where they lie, not through a copy of the page.
  stream.WriteString(EncodeBmpHeaders(surface_));
  stream.WriteBuffer(surface_.Bits(), static_cast<Int64>(surface_.BitsSize()));
}

void TBitmap::LoadFromPackedDib(const Byte* data, std::size_t size) {
  TDecodedDib dib = DecodePackedDib(data, size);
  alphaFormat_ = dib.hasAlpha ? afDefined : afIgnored;
  ReplaceSurface(std::move(dib.surface), false);
}

std::string TBitmap::SaveToPackedDib() const {
  FlushDrawing();
  return EncodePackedDib(surface_);
}

void TBitmap::Assign(const TGraphic& source) {
  if (&source == this) return;
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    // The source's pending drawing must be in its surface before that is copied; this bitmap's own
    // drawing is dropped because its pixels are being replaced.
    bitmap->FlushDrawing();
    DropDrawing();
    surface_ = bitmap->surface_;
    device_ = bitmap->device_;
    ignorePalette_ = bitmap->ignorePalette_;
    transparentColor_ = bitmap->transparentColor_;
    transparentMode_ = bitmap->transparentMode_;
    alphaFormat_ = bitmap->alphaFormat_;
    transparent_ = bitmap->transparent_;
    Changed();
    return;
  }
  const TDrawSource image = source.DrawSource();
  if (image.surface != nullptr) {
    TPixelSurface copy = *image.surface;
    alphaFormat_ = afIgnored;
    transparent_ = false;
    // Alpha is taken over only with 32-bit pixels; at other depths the copy is opaque.
    if (image.transparency == TTransparency::Alpha && copy.BitCount() == 32) {
      alphaFormat_ = afDefined;
    } else if (image.transparency == TTransparency::KeyColour) {
      transparent_ = true;
      transparentColor_ = static_cast<TColor>(image.keyColour & 0xFFFFFF);
      transparentMode_ = tmFixed;
    }
    ReplaceSurface(std::move(copy), false);
    return;
  }
  // A picture that draws itself: onto white.
  TPixelSurface canvas(std::max(source.Width(), 0), std::max(source.Height(), 0), 32);
  canvas.Fill(0xFFFFFF);
  source.DrawOnto(canvas, TRect{0, 0, canvas.Width(), canvas.Height()});
  alphaFormat_ = afIgnored;
  transparent_ = false;
  ReplaceSurface(std::move(canvas), false);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(*this);
  return copy;
}

// Alpha takes precedence over the key colour. The returned surface pointer is borrowed from this
// bitmap, so the bitmap must outlive its use.
TGraphic::TDrawSource TBitmap::DrawSource() const {
  FlushDrawing();
  TDrawSource source;
  source.surface = &surface_;
  if (alphaFormat_ == afDefined && surface_.BitCount() == 32) {
    source.transparency = TTransparency::Alpha;
  } else if (transparent_) {
    source.transparency = TTransparency::KeyColour;
    source.keyColour = ColorToRGB(TransparentColor()) & 0xFFFFFF;
  }
  return source;
}

TPixelSurface& TBitmap::Surface() {
  FlushDrawing();
  return surface_;
}

const TPixelSurface& TBitmap::Surface() const {
  FlushDrawing();
  return surface_;
}

}  // namespace platform
