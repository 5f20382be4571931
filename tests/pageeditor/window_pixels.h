// What a page editor's window shows, as the desktop shows it after painting, and how two such
// pictures differ along a row or column: drag feedback must reach the screen through painting.
#pragma once

#include <memory>

#include "pageeditor/nimbara_edit.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/form_render.h"

namespace nmb::test {

inline std::unique_ptr<platform::TBitmap> WindowPicture(TNimbaraEdit& edit) {
  auto shot = std::make_unique<platform::TBitmap>();
  platform::RenderControl(edit, *shot);
  return shot;
}

// The pixels of column `at` (or row `at`) in [from, to) that differ between two pictures.
inline Integer ChangedAlong(const platform::TBitmap& a, const platform::TBitmap& b, bool column, Integer at,
                            Integer from, Integer to) {
  Integer n = 0;
  for (Integer i = from; i < to; ++i)
    if (column ? a.GetPixel(at, i) != b.GetPixel(at, i) : a.GetPixel(i, at) != b.GetPixel(i, at)) ++n;
  return n;
}

}  // namespace nmb::test
