// The JPEG picture (libjpeg): keeps the compressed data and decodes it into a bitmap when
// the pixels are needed; a bitmap assigned to it is compressed when the data is needed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/kept_decode.h"

namespace platform {

// JPEG errors: "JPEG error #<libjpeg message code>" for bad data.
class EJPEG : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};

// jf24Bit decodes to 24 bits; jf8Bit to 8 bits (a quantised table, or greys for grey images).
enum TJPEGPixelFormat { jf24Bit, jf8Bit };

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage();
  ~TJPEGImage() override;

  std::string ClassName() const override { return "TJPEGImage"; }
  Integer Width() const override;
  Integer Height() const override;
  // EJPEG "Cannot change the size of a JPEG image" (unless the size stays).
  void SetSize(Integer width, Integer height) override;
  bool Empty() const override;
  // JPEG pictures are never transparent; setting it is ignored.
  bool Transparent() const override { return false; }
  void SetTransparent(bool) override {}

  // 1..100 (values outside are clamped), default 90; used by Compress.
  int CompressionQuality() const { return quality_; }
  void SetCompressionQuality(int value);
  bool ProgressiveEncoding() const { return progressive_; }
  void SetProgressiveEncoding(bool value) { progressive_ = value; }
  // Decode (and compress) as greys.
  bool Grayscale() const { return grayscale_; }
  void SetGrayscale(bool value);
  TJPEGPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TJPEGPixelFormat value);
  // The colour table 8-bit decoding uses: with jf8Bit a picture given a table decodes onto it,
  // each pixel the nearest entry (at most 256), instead of onto a table quantised from its own
  // colours. Empty (none) by default. The compressed data stay as they are (a picture made from
  // a bitmap is compressed first), so that saving keeps the full colours.
  const std::vector<RGBQUAD>& Palette() const { return palette_; }
  void SetPalette(std::vector<RGBQUAD> palette);

  // Reads the rest of the stream as JPEG data. The header is checked at once (EJPEG on bad
  // data, the picture unchanged); the pixels are decoded when first needed.
  void LoadFromStream(TStream& stream) override;
  // Writes the compressed data (compressing an assigned bitmap first); nothing when empty.
  void SaveToStream(TStream& stream) const override;

  // From a TJPEGImage: data, settings and pixels. From a TBitmap (or any picture, through a
  // bitmap): the pixels, compressed when the data is needed.
  void Assign(const TGraphic& source) override;
  std::unique_ptr<TGraphic> Clone() const override;
  TDrawSource DrawSource() const override;
  // The pixels decoded at the least eighth of the full size that covers width x height
  // (kept for the next draw of that size) until the picture is decoded in full.
  TDrawSource DrawSourceFor(Integer width, Integer height) const override;

  // Compresses the current pixels into new data with the current settings.
  void Compress();
  // Makes sure the compressed data exists / the pixels are decoded (EJPEG on bad data).
  void JPEGNeeded() const;
  void DIBNeeded() const;
  // The decoded pixels (24 bits, or 8 bits per PixelFormat/Grayscale); decodes on first use.
  const TBitmap& Bitmap() const;
  // The compressed data ("" until JPEGNeeded when the picture came from a bitmap).
  const std::string& Data() const { return data_; }
  // The colour components of loaded data as its header gives them (1 grey, 3 colour, 4 CMYK);
  // 0 for a picture that was not loaded.
  Integer Components() const { return components_; }

 private:
  void Reset();
  // The data decoded at eighths/8 of the full size (EJPEG on bad data).
  TPixelSurface Decode(int eighths) const;

  mutable std::string data_;  // made from an assigned bitmap when first needed
  mutable std::unique_ptr<TBitmap> bitmap_;
  mutable TKeptDecode reduced_;  // decoded for a smaller target, by eighths
  Integer width_ = 0;
  Integer height_ = 0;
  Integer components_ = 0;
  int quality_ = 90;
  bool progressive_ = false;
  bool grayscale_ = false;
  TJPEGPixelFormat pixelFormat_ = jf24Bit;
  std::vector<RGBQUAD> palette_;
};

}  // namespace platform
