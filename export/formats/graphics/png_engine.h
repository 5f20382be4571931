// The PNG engine: each rendered page as one PNG file written by the export pack's own encoder
// (chunks assembled here, image data deflated at the page level of png_chunks.h).
// 8 bits per sample, no interlace, filter type 0 on every row.
//
// File layout: signature, IHDR, pHYs (when PixelDimensions is enabled), tRNS (when Transparency
// is enabled for grey and RGB images), IDAT chunks of 10240 bytes, six zTXt chunks (Title,
// Author, Software, Copyright, Description, Comment from the document information), IEND.
//
// What holds:
// - Images with alpha (ctRGBA, ctGrayAlpha) are opaque unless Transparency is enabled, which
//   gives every pixel ImageAlpha.
// - A page whose scaled width or height rounds to 0 cannot be a PNG: the document ends with
//   EFileCreateError.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "export/core/support/serial_worker.h"
#include "export/formats/graphics/graphics_engine.h"

namespace ox {

enum ToxPNGColorType { ctGrayscale, ctRGB, ctRGBA, ctGrayAlpha };
enum ToxPNGUnitSpecifier { usNone, usMeter };

// A percentage, 0 to 100.
using ToxPercentage = Integer;

// The transparent colour of grey and RGB images and the alpha of every pixel of images with
// alpha.
class ToxPNGTransparency {
 public:
  // ColorType: the colour type the object serves, fixed for its life.
  explicit ToxPNGTransparency(ToxPNGColorType ColorType = ctRGB) : colorType_(ColorType) {}
  ToxPNGTransparency(const ToxPNGTransparency&) = delete;
  ToxPNGTransparency& operator=(const ToxPNGTransparency&) = delete;

  // Copies Enabled, ImageAlpha and TransColor (ColorType stays).
  void Assign(const ToxPNGTransparency& source);

  bool Enabled() const { return enabled_; }
  // An object made for a colour type with alpha is always enabled.
  void SetEnabled(bool value);
  // Percent; stored as a byte: Value * 255 div 100 (values kept within 0 .. 100), read back as
  // stored * 100 div 255 (so 50 reads back 49).
  ToxPercentage ImageAlpha() const { return alpha_ * 100 / 255; }
  void SetImageAlpha(ToxPercentage value);
  // The alpha byte written for every pixel.
  Byte AlphaByte() const { return alpha_; }
  TColor TransColor() const { return transColor_; }
  void SetTransColor(TColor value) { transColor_ = value; }
  ToxPNGColorType ColorType() const { return colorType_; }

 private:
  ToxPNGColorType colorType_;
  bool enabled_ = false;
  Byte alpha_ = 0;
  TColor transColor_ = platform::clWhite;
};

// The physical pixel size written in pHYs.
class ToxPNGPixelDimensions {
 public:
  void Assign(const ToxPNGPixelDimensions& source) { *this = source; }

  bool Enabled = false;
  std::uint32_t XPixelsPerUnit = 1, YPixelsPerUnit = 1;
  ToxPNGUnitSpecifier UnitSpecifier = usNone;
};

class ToxPNGEngine : public ToxCustomGraphicsEngine {
 public:
  // The predefined text keywords of the PNG format, in its order.
  static constexpr std::array<std::string_view, 10> Keywords = {
      "Title", "Author", "Description", "Copyright", "Creation Time",
      "Software", "Disclaimer", "Warning", "Source", "Comment"};
  // The text written under "Copyright".
  static constexpr std::string_view LegalNotice = "Page image written by the Pelloric Ombrexa export pack";

  explicit ToxPNGEngine(platform::TComponent* AOwner = nullptr);

  ToxPNGColorType ColorType() const { return colorType_; }
  void SetColorType(ToxPNGColorType value) { colorType_ = value; }
  ToxPNGTransparency& Transparency() { return transparency_; }
  // Copies the values into the engine's own object.
  void SetTransparency(const ToxPNGTransparency& value) { transparency_.Assign(value); }
  ToxPNGPixelDimensions& PixelDimensions() { return pixelDimensions_; }
  void SetPixelDimensions(const ToxPNGPixelDimensions& value) { pixelDimensions_.Assign(value); }

  // The PNG file of a bitmap with this engine's settings and document information.
  std::string EncodePNG(const platform::TBitmap& Bitmap);

 protected:
  // Shows the engine's own setup dialog (ToxPNGEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
  void FinishPage() override;
  void FinishDocument() override;

 private:
  // A page encoded on worker_ while the engine draws the next one, and where its bytes go.
  struct TPendingPage {
    std::unique_ptr<platform::TBitmap> bitmap;
    std::string png;
    std::unique_ptr<platform::TFileStream> file;
    platform::TStream* stream = nullptr;
  };

  // Waits for the pending page's encoding and writes it; nothing when no page is pending.
  void WritePendingPage();

  ToxPNGColorType colorType_ = ctRGB;
  ToxPNGTransparency transparency_{ctRGB};
  ToxPNGPixelDimensions pixelDimensions_;
  // The last page's rows before compression, whose room the next page reuses.
  std::string rows_;
  TPendingPage pending_;
  // From the first page to the end of the document; last, so that it stops before what its
  // job uses goes.
  std::unique_ptr<ToxSerialWorker> worker_;
};

}  // namespace ox
