// How pictures are placed and encoded. Settings held by an engine accept only the output image
// formats the engine supports; any other holder (a page item, a saved state, none) accepts all.
#pragma once

#include "export/core/engine_types.h"
#include "platform/graphics/bitmap.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxImageSettings {
 public:
  // `engine`: the engine whose formats limit OutputImageFormat; null for none.
  explicit ToxImageSettings(ToxCustomDocumentEngine* engine = nullptr);
  ToxImageSettings(const ToxImageSettings&) = delete;
  ToxImageSettings& operator=(const ToxImageSettings&) = delete;
  virtual ~ToxImageSettings() = default;

  // Copies the eleven settings, OutputImageFormat through its setter (so a copy into an
  // engine's settings is checked).
  virtual void Assign(const ToxImageSettings& source);

  ToxOutputImageFormat OutputImageFormat() const { return outputImageFormat_; }
  // ExInvalidImageFormat "Invalid Image Format" when the holding engine refuses the format; the
  // old format stays.
  void SetOutputImageFormat(ToxOutputImageFormat value);
  Integer JPEGQuality() const { return jpegQuality_; }
  // Kept within 1 .. 100.
  void SetJPEGQuality(Integer value);

  // Resolution of a picture's own pixels (-1: a picture keeps its pixel size).
  Integer SourceDPI;
  platform::TPixelFormat ImagePixelFormat = platform::pf24bit;
  bool Center = false, Stretch = false, AutoSize = false, Transparent = false, KeepAspectRatio = false;
  Integer Inclination = 0;  // degrees
  bool IsFrame = false;     // a frame round the picture with the item's pen and sides

 private:
  ToxCustomDocumentEngine* engine_;
  ToxOutputImageFormat outputImageFormat_ = ifJPEG;
  Integer jpegQuality_ = 100;
};

}  // namespace ox
