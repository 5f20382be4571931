// Pictures with transparency (an alpha channel or a transparent colour) as an image and its soft
// mask, so that the page shows through where the picture does not cover it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/items/page_items.h"
#include "platform/graphics/bitmap.h"

namespace ox {

struct ToxPDFSoftMask {
  std::unique_ptr<platform::TBitmap> Colours;  // the picture's own colours, not blended
  std::string Alpha;                           // one byte per pixel, rows from the top
};

// The item's picture drawn as GetImageBitmap draws it, split into colours and coverage: drawn
// once over black and once over white, the two differ by what shows through. Nothing for
// pictures without transparency, for pixel formats below 24 bits (whose colour tables would
// mix the two drawings) and where every pixel covers fully. The item's brush is left as it was.
std::optional<ToxPDFSoftMask> SplitPictureAlpha(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item);

}  // namespace ox
