// Finding an item by a test in one top-level item of a document and, when that item is a table,
// in its cells' documents, depth first (rows, then columns; merged-away cells left out), the
// cells before the table itself (a table answers for what its cells hold).
#pragma once

#include <functional>

#include "model/zt_data.h"

namespace nmb {

using ItemTest = std::function<bool(zt::TCustomZTItemInfo* item)>;

// True with found and foundNo set when item itemNo of data, or an item inside it, passes test.
bool FindItemInTree(zt::TCustomZTData* data, platform::Integer itemNo, const ItemTest& test, zt::TCustomZTData*& found,
                    platform::Integer& foundNo);

}  // namespace nmb
