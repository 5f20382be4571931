// The layout an editing operation left against what a full formatting pass makes of the same
// document: the incremental paths must end exactly where the full pass does.
#pragma once

#include <string>

#include "editor/edit_data.h"
#include "tests/layout/partial_format_test_support.h"

namespace zt::edit_test {

// "" when they agree, else the first difference. The document is left fully formatted.
inline std::string DifferenceFromFullPass(TZTEditZTData& doc) {
  const fmt_test::TLayoutSnapshot partial = fmt_test::Snapshot(doc);
  const Integer width = doc.DocumentWidth;
  doc.Format_(false, true, false, 0, doc.GetFormatCanvas(), false, false, false, false, false);
  if (doc.DocumentWidth != width)
    return "document width " + std::to_string(width) + " != " + std::to_string(doc.DocumentWidth);
  return fmt_test::FirstDifference(partial, fmt_test::Snapshot(doc));
}

}  // namespace zt::edit_test
