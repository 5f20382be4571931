/*
 * Guards and copies the settings that place and encode a picture. The output format is checked
 * against the engine holding the settings, and a copy passes through that same check, so Assign
 * can throw as well as the setter.
 */
#include "export/core/settings/image_settings.h"

#include <algorithm>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/support/base_component.h"
#include "export/core/support/screen_values.h"

namespace ox {

ToxImageSettings::ToxImageSettings(ToxCustomDocumentEngine* engine) : SourceDPI(ScreenPixelsPerInch), engine_(engine) {}

void ToxImageSettings::Assign(const ToxImageSettings& source) {
  // The checked setter first, so that a refused format leaves every setting as it was.
  SetOutputImageFormat(source.outputImageFormat_);
  SourceDPI = source.SourceDPI;
  ImagePixelFormat = source.ImagePixelFormat;
  // The source's setter has already kept this within range, so it needs no second clamp.
  jpegQuality_ = source.jpegQuality_;
  Center = source.Center;
  Stretch = source.Stretch;
  AutoSize = source.AutoSize;
  Transparent = source.Transparent;
  KeepAspectRatio = source.KeepAspectRatio;
  Inclination = source.Inclination;
  IsFrame = source.IsFrame;
}

void ToxImageSettings::SetOutputImageFormat(ToxOutputImageFormat value) {
  std::string engineMessage;
  // Without an engine every format passes. The engine's message is dropped; callers see the
  // exception's fixed text.
  if (engine_ && !engine_->IsImageFormatSupported(value, engineMessage)) throw ExInvalidImageFormat();
  outputImageFormat_ = value;
}

// Out-of-range values are corrected silently: 0 becomes 1 and 250 becomes 100.
void ToxImageSettings::SetJPEGQuality(Integer value) { jpegQuality_ = std::clamp<Integer>(value, 1, 100); }

}  // namespace ox
