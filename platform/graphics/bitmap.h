// The bitmap picture: a pixel surface with a pixel format, transparency settings and BMP
// storage. Its canvas draws into the pixels through a memory device context holding the
// bitmap's HBITMAP (bitmap_canvas.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {

class TCanvas;
class TBitmapCanvas;
class TBitmapImage;

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
// afDefined: the fourth byte of 32-bit pixels is an alpha channel used when drawing.
enum TAlphaFormat { afIgnored, afDefined };

class TBitmap : public TGraphic {
 public:
  // An empty bitmap of format pfDevice (32 bits per pixel).
  TBitmap();
  TBitmap(Integer width, Integer height, TPixelFormat format = pfDevice);
  ~TBitmap() override;

  std::string ClassName() const override { return "TBitmap"; }
  Integer Width() const override { return surface_.Width(); }
  Integer Height() const override { return surface_.Height(); }
  // Keeps the top-left part of the picture; new pixels are white. Negative sizes count as 0.
  void SetSize(Integer width, Integer height) override;
  bool Empty() const override { return surface_.Empty(); }

  // pfDevice (a new bitmap) is stored as 32 bits. 16-bit pictures whose fields are neither
  // 555 nor 565 report pfCustom. Setting a format converts the picture; pfCustom raises
  // EInvalidGraphic "Invalid pixel format".
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat format);
  // One bit per pixel. Setting it converts to 1 bit with a black/white table; clearing it
  // converts a 1-bit picture to pfDevice.
  bool Monochrome() const { return surface_.BitCount() == 1; }
  void SetMonochrome(bool value);

  // The row `row` (0 = top) in the bitmap's own format; rows lie bottom-up, so the stride is
  // ScanLine(0) - ScanLine(1). EInvalidGraphicOperation "Scan line index out of range" outside.
  Byte* ScanLine(Integer row);
  const Byte* ScanLine(Integer row) const;

  // The colour table of 1/4/8-bit pictures (empty for the others; setting it there is ignored).
  const std::vector<RGBQUAD>& Palette() const { return surface_.Palette(); }
  void SetPalette(std::vector<RGBQUAD> palette);
  bool IgnorePalette() const { return ignorePalette_; }
  void SetIgnorePalette(bool value) { ignorePalette_ = value; }

  // With tmAuto the transparent colour is the colour of the bottom-left pixel (clDefault for
  // an empty bitmap). Setting a colour other than clDefault switches to tmFixed; clDefault
  // switches back to tmAuto.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);
  TAlphaFormat AlphaFormat() const { return alphaFormat_; }
  void SetAlphaFormat(TAlphaFormat value);

  // Pixel colours (0x00BBGGRR); GetPixel gives -1 outside the bitmap, SetPixel ignores it and
  // resolves system colours.
  TColor GetPixel(Integer x, Integer y) const;
  void SetPixel(Integer x, Integer y, TColor color);

  // BMP storage. Loading reads the rest of the stream and leaves the position at the end of
  // the pixel data; no bytes at all give an empty bitmap. Bad data raises EInvalidGraphic
  // "Bitmap image is not valid" and keeps the bitmap unchanged. An empty bitmap saves nothing.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;
  // Packed DIBs (clipboard and metafile form).
  void LoadFromPackedDib(const Byte* data, std::size_t size);
  std::string SaveToPackedDib() const;

  // From a TBitmap: a copy with its transparency settings. From other pictures: their image at
  // its own bit count (alpha pictures as 32 bits with AlphaFormat afDefined, transparent-colour
  // pictures with Transparent and a fixed TransparentColor), or, for pictures that draw
  // themselves, drawn onto a white 32-bit bitmap of their size.
  void Assign(const TGraphic& source) override;
  std::unique_ptr<TGraphic> Clone() const override;
  TDrawSource DrawSource() const override;

  // The pixels, for codecs and direct access. Call Modified() after changing them.
  TPixelSurface& Surface();
  const TPixelSurface& Surface() const;
  // Replaces the pixels (the format follows the surface).
  void SetSurface(TPixelSurface surface);

  // The canvas drawing into this bitmap (made on first use, owned by the bitmap; its font
  // works at 96 pixels per inch). Its context survives changes of size and format.
  // 1/4/8/16-bit bitmaps are drawn on a 32-bit copy that is written back before any accessor
  // of the bitmap reads or changes pixels (see bitmap_canvas.h). Drawing sets the fourth byte
  // of 32-bit pixels to 0, and does not fire OnChange (call Modified()).
  TCanvas* Canvas();
  // The bitmap as an HBITMAP, made on first use and owned by the bitmap: selected into a
  // memory context it draws into these pixels; it is a blit source, a brush pattern and, for
  // 1-bit bitmaps, a mask. GetObjectType gives OBJ_BITMAP; GetDIBits reads it.
  HBITMAP Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  // Takes the handle out: the caller owns it (DeleteObject, or SetHandle to give it back). It
  // keeps the picture as it is now; the bitmap keeps its pixels and makes a new handle when
  // asked. The canvas's context is closed (made again on the next drawing).
  HBITMAP ReleaseHandle();
  // Takes the picture of a bitmap handle; the bitmap owns the handle from now on (a handle this
  // or another bitmap released becomes this bitmap's handle again; other bitmap objects are
  // copied and deleted; a handle another bitmap still owns is only copied). 0 empties the
  // bitmap. EInvalidGraphicOperation "Invalid bitmap handle" for anything else.
  void SetHandle(HBITMAP handle);

 private:
  friend class TBitmapImage;
  void ReplaceSurface(TPixelSurface surface, bool device);
  // Pending canvas drawing of 1/4/8/16-bit bitmaps is written into the pixels (bitmap_canvas.h).
  void FlushDrawing() const;
  void DropDrawing() const;
  void FreeCanvasContext();

  // Mutable so that const readers can take in pending canvas drawing first.
  mutable TPixelSurface surface_;
  std::unique_ptr<TBitmapCanvas> canvas_;
  std::shared_ptr<TBitmapImage> image_;  // the object behind handle_
  HBITMAP handle_ = 0;
  bool device_ = true;  // pfDevice: 32 bits until another format is chosen or loaded
  bool ignorePalette_ = false;
  TColor transparentColor_ = clDefault;
  TTransparentMode transparentMode_ = tmAuto;
  TAlphaFormat alphaFormat_ = afIgnored;
};

}  // namespace platform
