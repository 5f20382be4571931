// Pictures of image items prepared for writers: the stored picture of an item drawn into a
// bitmap or a metafile of the size the item asks for, rotated text as a bitmap, and bitmaps
// encoded as PNG or JPEG data. Every returned object belongs to the caller.
#pragma once

#include <memory>

#include "export/core/items/page_items.h"
#include "export/core/support/ext_mem_stream.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/metafile.h"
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
// Only the part of that bitmap inside Window (its own coordinates; a picture far larger than
// the page is drawn as far as the page shows it), whose top-left corner in the whole bitmap is
// returned in Origin. An empty bitmap when nothing of it lies inside Window.
std::unique_ptr<platform::TBitmap> GetImageBitmap(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item,
                                                  const platform::TRect& Window, platform::TPoint& Origin);

// The item's picture P on an enhanced metafile of the item's size filled with its brush:
// stretched over it for AutoSize, and for Stretch unless the engine stretches itself (then the
// metafile takes P's size); centred for Center; otherwise at 0, 0. An empty metafile when the
// item's picture does not exist.
std::unique_ptr<platform::TMetafile> GetImageMetafile(const ToxCustomDocumentEngine& Engine, const ToxImageItem& Item);

// A played metafile as one picture item of its own size at (X, Y) (the engine's unit, from the
// band origin), in the metafile format: for the engines that can keep a metafile whole instead
// of decomposing it. Nothing for a metafile without drawing records (the page's own drawing
// canvas reaches the engines at every page end) or one that cannot be stored.
void AddMetafileImageItem(ToxCustomDocumentEngine& Engine, platform::TMetafile& Metafile, double X, double Y,
                          bool UseAsResource);

// The item's first line in its font, turned by its RotationAngle, in a transparent bitmap of
// the turned text's size; the item's X and Y move so that the bitmap drawn there puts the text
// where the item's text starts.
std::unique_ptr<platform::TBitmap> GetTextBitmap(ToxTextItem& Item);

// A PNG file of the bitmap: 8-bit RGB, the transparent colour in tRNS, the rows deflated at the
// highest level.
std::unique_ptr<ToxExtMemStream> BitmapToPNGStream(const platform::TBitmap& Bitmap, TColor TransparentColor);

// The bitmap's pixels, top row first, three bytes each: red, green, blue (Width * 3 bytes a row).
std::string BitmapRGBPixels(const platform::TBitmap& Bitmap);
// Bitmap itself when it is 24-bit, else Copy made a 24-bit copy of it.
const platform::TBitmap& Bitmap24(const platform::TBitmap& Bitmap, platform::TBitmap& Copy);

// Draws the picture stretched into Rect of the canvas; metafiles are played record by record,
// so that they reach metafile canvases too.
void DrawGraphic(platform::TCanvas& Canvas, const platform::TRect& Rect, platform::TGraphic& Graphic);

// JPEG data of the bitmap at Quality (1 .. 100); a bitmap one pixel high is made two pixels high
// first. Empty for an empty bitmap.
std::unique_ptr<platform::TMemoryStream> BitmapToJPEGStream(const platform::TBitmap& Bitmap, Integer Quality);

// GIF data of the bitmap: its colours in one table of at most 256 (reduced when there are more;
// see platform/graphics/gif_writer.h). Empty for an empty bitmap.
std::unique_ptr<platform::TMemoryStream> BitmapToGIFStream(const platform::TBitmap& Bitmap);

}  // namespace ox
