// The PNG picture (libpng), registered as "TPngImage". Any colour type and bit depth is read
// into 24 bits, or 32 bits (B, G, R, A, alpha not premultiplied) when the file has an alpha
// channel or a transparency chunk; it is written as 8-bit RGB or RGBA.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/graphic.h"
#include "platform/graphics/kept_decode.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {

class TPngImage : public TGraphic {
 public:
  TPngImage() = default;

  std::string ClassName() const override { return "TPngImage"; }
  Integer Width() const override { return data_.empty() ? surface_.Width() : width_; }
  Integer Height() const override { return data_.empty() ? surface_.Height() : height_; }
  // Keeps the top-left part; new pixels are transparent (with alpha) or white.
  void SetSize(Integer width, Integer height) override;
  bool Empty() const override { return Width() == 0 || Height() == 0; }

  // True when the picture has an alpha channel. Setting it adds an opaque alpha channel;
  // clearing it drops the channel, blending the colours onto white.
  bool Transparent() const override { return hasAlpha_; }
  void SetTransparent(bool value) override;

  // zlib level 0..9 used when saving (default 6).
  int CompressionLevel() const { return compressionLevel_; }
  void SetCompressionLevel(int value);

  // Reads one PNG datastream from the stream's position (left after its end). Bad data raises
  // EInvalidGraphic "PNG image is not valid" and keeps the picture unchanged. Damage after
  // the pixel data (a bad chunk before the end) is tolerated.
  void LoadFromStream(TStream& stream) override;
  // Nothing for an empty picture.
  void SaveToStream(TStream& stream) const override;

  // From a TPngImage: a copy. From other pictures: their pixels, an alpha channel made from
  // their alpha or transparent colour.
  void Assign(const TGraphic& source) override;
  std::unique_ptr<TGraphic> Clone() const override;
  TDrawSource DrawSource() const override;
  // A picture kept compressed is decoded for a smaller target averaged over blocks of pixels,
  // row by row (kept for the next draw of that size).
  TDrawSource DrawSourceFor(Integer width, Integer height) const override;
  // A picture kept compressed whose reduced whole would be too large to keep decodes the part
  // under the window only, reduced alike (not kept).
  TDrawSource DrawSourceWithin(Integer width, Integer height, const TRect& window, TRect* part) const override;

  // 24-bit B, G, R or 32-bit B, G, R, A pixels, decoded in full when first asked for
  // (EInvalidGraphic when the data cannot be). Call Modified() after changing them.
  const TPixelSurface& Surface() const;
  TPixelSurface& Surface();
  // Replaces the pixels (converted to 24 bits unless 32); `alpha` tells whether a 32-bit
  // surface's fourth byte is alpha.
  void SetSurface(TPixelSurface surface, bool alpha);

 private:
  // Pictures up to this many bytes of pixels (and a quarter of MaxImageBytes) are decoded as
  // they are loaded; larger ones are kept compressed until drawn.
  static constexpr Int64 kDecodedAtLoadBytes = Int64{16} << 20;
  // Decodes the kept data into surface_ (EInvalidGraphic on bad data).
  void Decoded() const;
  // The blocks of pixels averaged into one for a draw over `width` x `height` target pixels.
  int ReductionFor(Integer width, Integer height) const;
  TDrawSource SourceOf(std::shared_ptr<const TPixelSurface> pixels) const;

  mutable TPixelSurface surface_{0, 0, 24};
  mutable std::string data_;  // the datastream of a picture not decoded yet
  Integer width_ = 0, height_ = 0;
  mutable TKeptDecode reduced_;  // by reduction factor
  bool hasAlpha_ = false;
  int compressionLevel_ = 6;
};

}  // namespace platform
