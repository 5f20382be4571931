// The graphic of an RTF picture: the picture record's kind and words say how its data bytes make
// a picture, and every size and offset the data carry is checked against the data before use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "interchange/rtf/rtf_pictures.h"
#include "platform/graphics/graphic.h"

namespace platform {
class TBitmap;
}

namespace zt {

// Called with every graphic the reader reports (the application may adjust it); nothing is
// installed by default.
inline std::function<void(platform::TGraphic&)> ZTImportedGraphicHook;

// The graphic of a picture record: an empty one of its kind for a record without data, nullptr
// for kinds the platform has no picture class for (Macintosh and Presentation Manager pictures).
// Data whose first bytes name a format the reader takes (PNG, JPEG, GIF, a BMP file, an enhanced,
// placeable or plain Windows metafile) are read in that format whatever kind the record's
// keyword names: writers that convert pictures keep the keyword of the old data. Sets the
// record's suggested size from the metafile extents or the goal sizes. Data that do not make a
// picture raise platform::EInvalidGraphic with what is wrong ("DIB picture: ...").
std::unique_ptr<platform::TGraphic> LoadRTFPicture(TZTRTFPicture& picture, Integer pixelsPerInch,
                                                   bool extractMetafileBitmaps);

// The record's goal sizes, when it gives both, as its suggested size.
void SetSuggestedSizeFromGoals(TZTRTFPicture& picture);

// The one bitmap an enhanced metafile draws (only records that set up the drawing around it,
// and one SetDIBitsToDevice or StretchDIBits record with an RGB colour table that copies the
// whole bitmap as it is); nullptr for any other metafile, one that draws part of its bitmap too.
std::unique_ptr<platform::TBitmap> MetafileSingleBitmap(const platform::TGraphic& metafile);

}  // namespace zt
