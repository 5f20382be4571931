// Partial reformatting after an edit: the paragraphs whose drawing items were touched are laid
// out again in place, everything below moves by the change in height; and the width change of
// one drawing item without any reformatting.
#pragma once

#include "layout/format_pass.h"

namespace zt {

// Drawing item ranges are indices from before the edit; itemsInserted is the number of items
// the edit inserted (negative: deleted). The band of the control that changed (client
// coordinates) is invalidated, embedded controls move to their drawing items, and the band is
// also the result.

// Widens start..end to whole paragraph sections, then reformats them.
TRect FormatParas(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo, Integer itemsInserted,
                  const TZTFormatServices& services, platform::TCanvas* canvas = nullptr);
// The same, measuring with the document's own format canvas and font-information cache. With
// noCaching the items of the range lay out their own documents anew (a table its cells, even
// at the widths it had).
TRect FormatParas(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo,
                  Integer itemsInserted, bool noCaching = false);

// start..end := the paragraph sections they touch.
void AdjustDrawItemsForFormatParas(TCustomZTFormattedData& data, Integer& startDrawItemNo, Integer& endDrawItemNo,
                                   Integer itemsInserted);

// paraStart: back from dINo1 to a drawing item starting a paragraph; paraEnd: the last drawing
// item before the next one starting a paragraph after dINo2. includeAdjacent: one paragraph
// section more on each side.
void GetParaBoundsEx(const TCustomZTFormattedData& data, Integer dINo1, Integer dINo2, Integer& paraStart,
                     Integer& paraEnd, bool includeAdjacent);

// Reformats exactly start..end (widened over lines placed beside floating boxes). On an
// exception the document is left unformatted (no drawing items, LastItemFormatted -1).
TRect FormatParasExact(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo,
                       Integer itemsInserted, bool noCaching, const TZTFormatServices& services,
                       platform::TCanvas* canvas = nullptr);

// Gives drawing item dItemNo the width newWidth and moves the rest of its line by its
// paragraph's alignment (a justified line keeps both edges while its stretched spaces allow).
void ChangeDItemWidth(TCustomZTFormattedData& data, Integer dItemNo, Integer newWidth);

}  // namespace zt
