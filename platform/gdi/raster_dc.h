// The raster device context: draws into 32-bit (or 24-bit) pixels. Shapes become coverage masks
// (cairo without antialiasing for fills and wide pens, our own one-pixel lines for cosmetic
// pens), combined with the destination through ROP2 and the brush; blits evaluate any ternary
// raster operation.
#pragma once

#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster_paint.h"
#include "platform/gdi/raster_target.h"

namespace platform {

class TRasterDC : public TDeviceContext {
 public:
  // A memory context holding the 1x1 default bitmap until another bitmap is selected.
  TRasterDC();
  // A context drawing into pixels owned by the caller (no bitmap can be selected).
  explicit TRasterDC(const TRasterTarget& target);
  ~TRasterDC() override;

  int ObjectType() const override { return hasBorrowed_ ? OBJ_DC : OBJ_MEMDC; }
  TRect DeviceBounds() const override;
  // The pixels drawn into; null when they cannot be drawn (the default bitmap, 1-bit bitmaps).
  const TRasterTarget* Target() const;
  // The bitmap handle is deleted with the context.
  void AdoptBitmapHandle(HBITMAP handle) { ownedBitmap_ = handle; }
  // A pixel of the surface (device coordinates) for use as a blit source: 0x00RRGGBB, or 0 /
  // 0xFFFFFF with `mono` set for 1-bit bitmaps. False outside the surface.
  bool SourcePixel(int x, int y, std::uint32_t& value, bool& mono) const;
  // The pixels of the device box are about to be read or written other than through this
  // context's drawing calls (as a blit source, a picture composed in place): a context that
  // makes its pixels lazily makes those real first. Nothing to do here.
  virtual void PreparePixels(const TRect& deviceBox) const {}

  COLORREF SetPixel(int x, int y, COLORREF color) override;
  COLORREF GetPixel(int x, int y) const override;
  bool BitBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc,
              std::uint32_t rop) override;
  bool StretchBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, int widthSrc,
                  int heightSrc, std::uint32_t rop) override;
  bool MaskBlt(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, HBITMAP mask,
               int xMask, int yMask, std::uint32_t rop) override;
  int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                    const void* bits, std::size_t bitsSize, const void* info, std::size_t infoSize,
                    std::uint32_t usage, std::uint32_t rop) override;
  int SetDIBitsToDevice(int x, int y, int width, int height, int xSrc, int ySrc, std::uint32_t startScan,
                        std::uint32_t scanLines, const void* bits, std::size_t bitsSize, const void* info,
                        std::size_t infoSize, std::uint32_t usage) override;
  // Draws the glyphs too (raster_text.h).
  bool ExtTextOutW(int x, int y, std::uint32_t options, const TRect* rect, const char16_t* text, int count,
                   const int* dx) override;

 protected:
  void RenderFigures(const TFigureList& figures, bool fill, bool stroke) override;
  void RenderRegion(const TRegion& region, const TBrushObject* brush, std::uint8_t rop3) override;
  void RenderFocusFrame(const TRect& deviceRect, const TRegion& clip) override;
  HBITMAP SelectBitmap(HBITMAP handle, std::shared_ptr<TBitmapObject> bitmap) override;

 protected:
  std::uint32_t Resolve(COLORREF color) const;

 private:
  bool StretchBltImpl(int x, int y, int width, int height, TDeviceContext* source, int xSrc, int ySrc, int widthSrc,
                      int heightSrc, std::uint32_t rop);
  TBrushSampler MakeSampler(const TBrushObject* brush) const;

  bool hasBorrowed_ = false;
  TRasterTarget borrowed_;
  HBITMAP ownedBitmap_ = 0;
};

}  // namespace platform
