// The device-layer side of TBitmap: the bitmap object behind its HBITMAP, and its canvas (a
// memory device context with that HBITMAP selected).
//
// The bitmap object reads the bitmap's current pixels on every use, so a context holding it
// follows changes of size and format and never points at freed pixels.
//
// 32- and 24-bit bitmaps are drawn into directly: their bottom-up rows are the target.
// 1-, 4-, 8- and 16-bit bitmaps are drawn into a 32-bit copy, made from the pixels by the first
// drawing and written back before any accessor of the bitmap reads or changes pixels (ScanLine,
// GetPixel, Surface, SaveToStream, SetSize, SetPixelFormat, ...). Writing back leaves pixels
// the drawing did not change as they were (palette indices included); changed pixels take the
// nearest colour of the colour table (1-8 bits) or are packed into the bit fields (16 bits).
// A pointer from ScanLine is therefore valid until the next drawing; take it again afterwards.
#pragma once

#include <memory>

#include "platform/gdi/raster_target.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace platform {

class TBitmapImage : public TBitmapObject {
 public:
  explicit TBitmapImage(TBitmap* owner) : owner_(owner) {}

  // The bitmap's size and bit count (1, 4, 8, 16, 24, 32); 0 x 0 once the bitmap is gone.
  int Width() const override { return owner_ ? owner_->surface_.Width() : 0; }
  int Height() const override { return owner_ ? owner_->surface_.Height() : 0; }
  int BitsPerPixel() const override { return owner_ ? owner_->surface_.BitCount() : 32; }
  // The rows drawing goes to (the pixels, or the 32-bit copy); null for an empty bitmap.
  TRasterTarget* Target() override;
  // 0x00RRGGBB; for 1-bit bitmaps 0 for the first table entry and 0xFFFFFF for the second.
  std::uint32_t PixelValue(int x, int y) const override;

  TBitmap* Owner() const { return owner_; }
  // True for a released handle: the object keeps its own picture.
  bool Released() const { return kept_ != nullptr; }
  // Writes pending drawing into the bitmap's pixels and drops the 32-bit copy.
  void WriteBack();
  // Drops the copy without writing it (the pixels are being replaced).
  void DropDrawing() { drawing_.reset(); }
  // Cuts the tie to the bitmap. With keepPicture the object keeps a copy of the picture (a
  // released handle); without, it becomes an empty bitmap (the bitmap is being destroyed).
  void Detach(bool keepPicture);
  // Ties a released object to `owner` again, dropping the kept picture.
  void Attach(TBitmap* owner);

 private:
  TBitmap* owner_;
  std::unique_ptr<TBitmap> kept_;
  std::unique_ptr<TPixelSurface> drawing_;
  TRasterTarget target_;
};

class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& bitmap);
  ~TBitmapCanvas() override;
  // Deletes the context; the next drawing makes a new one.
  void FreeContext() { FreeHandle(); }

 protected:
  void CreateHandle() override;
  void FreeHandle() override;

 private:
  TBitmap& bitmap_;
  HDC context_ = nullptr;
};

}  // namespace platform
