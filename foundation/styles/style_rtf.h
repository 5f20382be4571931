// RTF character formatting of list-marker fonts. (A text style writes its own with
// TCustomZTFontInfo::SaveRTFToStream.) Fonts and colours are named by their numbers in the
// writer's tables; one the tables lack is written as the default entry, never as -1.
#pragma once

#include "platform/rtl/streams.h"

namespace platform {
class TFont;
}

namespace zt {

class TCustomZTRTFTables;
class TZTStyle;

// "\f%d" (when the tables know the font), "\b", "\i", "\ul", "\strike", "\fs%d" (half points),
// "\lang%d" (for a character set that is not DEFAULT_CHARSET, differs from text style 0's and
// has a language), "\cf%d" unless the colour is clWindowText. Style may be nullptr.
void SaveRTFMarkerFont(platform::TStream& Stream, const platform::TFont& Font, TCustomZTRTFTables* RTFTables,
                       const TZTStyle* Style);

}  // namespace zt
