// The engines that rasterise each rendered page into a bitmap of the scaled page size: one
// Windows bitmap file per page (BMP engine, "bmp"), one JPEG file per page (JPEG engine, "jpg")
// or one GIF file per page (GIF engine, "gif": the page's colours reduced to at most 256, two
// with Monochrome; see platform/graphics/gif_writer.h).
#pragma once

#include <string>

#include "export/formats/graphics/graphics_engine.h"

namespace ox {

class ToxBMPEngine : public ToxCustomGraphicsEngine {
 public:
  explicit ToxBMPEngine(platform::TComponent* AOwner = nullptr);
  // 24 bits at creation; a monochrome bitmap is 1 bit whatever PixelFormat says.
  using ToxCustomGraphicsEngine::Monochrome;
  using ToxCustomGraphicsEngine::PixelFormat;
  using ToxCustomGraphicsEngine::SetMonochrome;
  using ToxCustomGraphicsEngine::SetPixelFormat;

 protected:
  // Shows the engine's own setup dialog (ToxBMPEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
  void FinishPage() override;
};

class ToxJPEGEngine : public ToxCustomGraphicsEngine {
 public:
  explicit ToxJPEGEngine(platform::TComponent* AOwner = nullptr);
  using ToxCustomGraphicsEngine::Monochrome;
  using ToxCustomGraphicsEngine::PixelFormat;
  using ToxCustomGraphicsEngine::SetMonochrome;
  using ToxCustomGraphicsEngine::SetPixelFormat;
  // Compression quality, 1 .. 100 (100 at creation); values outside are kept within.
  Integer Quality() const { return quality_; }
  void SetQuality(Integer value);
  bool ProgressiveEncoding() const { return progressiveEncoding_; }
  void SetProgressiveEncoding(bool value) { progressiveEncoding_ = value; }

 protected:
  // Shows the engine's own setup dialog (ToxJPEGEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
  void FinishPage() override;

 private:
  Integer quality_ = 100;
  bool progressiveEncoding_ = false;
};

class ToxGIFEngine : public ToxCustomGraphicsEngine {
 public:
  explicit ToxGIFEngine(platform::TComponent* AOwner = nullptr);
  // The page bitmap's depth (24 bits at creation): up to 8 bits its colour table is written as
  // it is, deeper pages are reduced to 256 colours; a monochrome page has two.
  using ToxCustomGraphicsEngine::Monochrome;
  using ToxCustomGraphicsEngine::PixelFormat;
  using ToxCustomGraphicsEngine::SetMonochrome;
  using ToxCustomGraphicsEngine::SetPixelFormat;

 protected:
  // Shows the engine's own setup dialog (ToxGIFEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;
  void FinishPage() override;
};

}  // namespace ox
