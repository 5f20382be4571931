// Pictures of image items prepared for writers: the stored picture of an item drawn into a
// bitmap of the size the item asks for, and bitmaps encoded as JPEG data. Every returned object
// belongs to the caller.
#pragma once

#include <memory>

#include "export/core/items/page_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"

namespace ox {

class ToxCustomDocumentEngine;

// The item's stored picture P in a new bitmap of the item settings' pixel format, on the item's
// brush (whose colour becomes the fixed transparent colour when the settings say Transparent):
// stretched to the item's size for AutoSize, and for Stretch unless the engine stretches
// pictures itself (ckImageStretch); otherwise P at its own size, cut or centred by the item's
// display rectangle when the engine clips pictures itself (ckImageFrame), else in a bitmap of
// the item's size. An empty bitmap when the item's picture does not exist.
std::unique_ptr<platform::TBitmap> GetImageBitmap(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item);

// JPEG data of the bitmap at Quality (1 .. 100); a bitmap one pixel high is made two pixels high
// first. Empty for an empty bitmap.
std::unique_ptr<platform::TMemoryStream> BitmapToJPEGStream(const platform::TBitmap& Bitmap, Integer Quality);

}  // namespace ox
