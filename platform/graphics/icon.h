// The icon picture: an .ico file whose image nearest to the standard 32 x 32 size (the most
// colours among equals) is shown. Images may be BMP (with their AND mask) or PNG. The file is
// kept as it was and saved unchanged; icons cannot be resized.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/graphic.h"
#include "platform/graphics/pixel_surface.h"

namespace platform {

class TIcon : public TGraphic {
 public:
  TIcon() = default;

  std::string ClassName() const override { return "TIcon"; }
  Integer Width() const override { return surface_.Width(); }
  Integer Height() const override { return surface_.Height(); }
  // EInvalidGraphicOperation "Cannot change the size of an icon" (unless the size stays).
  void SetSize(Integer width, Integer height) override;
  bool Empty() const override { return data_.empty(); }
  // Icons are always drawn through their mask or alpha.
  bool Transparent() const override { return true; }
  void SetTransparent(bool) override {}

  // Reads an icon file from the stream's position (left after the last image); bad data
  // raises EInvalidGraphic "Icon image is not valid" and keeps the icon unchanged.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;

  // Only from another TIcon.
  void Assign(const TGraphic& source) override;
  std::unique_ptr<TGraphic> Clone() const override;
  TDrawSource DrawSource() const override;

  // The shown image: 32-bit B, G, R, A (not premultiplied).
  const TPixelSurface& Surface() const { return surface_; }
  // Number of images in the file.
  int ImageCount() const { return imageCount_; }

 private:
  std::string data_;
  TPixelSurface surface_{0, 0, 32};
  int imageCount_ = 0;
};

}  // namespace platform
