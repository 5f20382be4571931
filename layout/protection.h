// What the editors ask before changing a document: protection options of text styles, the
// read-only paragraph option, delete-protected items and items that stick together. The
// answers only inform; enforcing them is the editors' job.
#pragma once

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "layout/formatted_data.h"

namespace zt {

// Text items: option in their actual text style's Protection. Non-text items: in the
// associated text style's (if any); ztprDeleteProtect also by the item's DeleteProtect.
// False for an index outside the items.
bool IsProtected(TCustomZTFormattedData& data, Integer itemNo, TZTProtectOption option);
// option in the Options of paragraph style paraNo; False outside the style list.
bool IsParaProtected(TCustomZTFormattedData& data, Integer paraNo, TZTParaOption option);
// The paragraph shown around item itemNo is read-only.
bool IsItemParaProtected(TCustomZTFormattedData& data, Integer itemNo);
// Whether text may be inserted at offset offs of item itemNo (never beeps); False for an index
// outside the items.
bool CanInsertHere(TCustomZTFormattedData& data, Integer itemNo, Integer offs);

}  // namespace zt
