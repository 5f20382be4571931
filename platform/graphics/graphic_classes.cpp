// The picture classes the registry starts with.
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/metafile.h"

namespace platform {

// Builds the list of picture classes the registry begins with, five of them, each pairing a name
// with a function that makes an empty instance. No picture is constructed here; that happens when
// an entry's `create` is called, which hands ownership to the caller.
std::vector<TGraphicClass> StandardGraphicClasses() {
  return {
      {"TBitmap", [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); }},
      {"TJPEGImage", [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); }},
      {"TIcon", [] { return std::unique_ptr<TGraphic>(std::make_unique<TIcon>()); }},
      {"TPngImage", [] { return std::unique_ptr<TGraphic>(std::make_unique<TPngImage>()); }},
      {"TMetafile", [] { return std::unique_ptr<TGraphic>(std::make_unique<TMetafile>()); }},
  };
}

}  // namespace platform
