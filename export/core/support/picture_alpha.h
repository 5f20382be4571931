// Pictures with transparency (an alpha channel or a transparent colour) as their colours and
// their coverage, for formats that keep the two apart (a PDF image and its soft mask, a PNG
// with an alpha channel), so that the page shows through where the picture does not cover it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/items/page_items.h"
#include "export/core/support/ext_mem_stream.h"
#include "platform/graphics/bitmap.h"

namespace ox {

struct ToxPictureAlpha {
  std::unique_ptr<platform::TBitmap> Colours;  // the picture's own colours, not blended
  std::string Alpha;                           // one byte per pixel, rows from the top
};

// The item's picture drawn as GetImageBitmap draws it, split into colours and coverage: drawn
// once over black and once over white, the two differ by what shows through. Nothing for
// pictures without transparency, for pixel formats below 24 bits (whose colour tables would
// mix the two drawings) and where every pixel covers fully. The item's brush is left as it was.
std::optional<ToxPictureAlpha> SplitPictureAlpha(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item);

// A PNG file of the colours with the alpha: 8-bit RGBA (colour type 6), the rows deflated at
// the highest level.
std::unique_ptr<ToxExtMemStream> PictureAlphaToPNGStream(const ToxPictureAlpha& Picture);

// The RGBA PNG of the item's picture (see SplitPictureAlpha) when the picture has partial alpha
// (values other than 0 and 255, which no 1-bit mask or transparent colour can carry); null for
// other pictures, which keep the writer's own format.
std::unique_ptr<ToxExtMemStream> PartialAlphaPNGStream(const ToxCustomDocumentEngine& Engine, ToxImageItem& Item);

}  // namespace ox
