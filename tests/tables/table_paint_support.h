// Shared by the table drawing tests: a document painted into a white bitmap, a table's printing
// item formatted for a device and printed, and pixel questions about the result.
#pragma once

#include <memory>

#include "foundation/styles/para_styles.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tables/table_item.h"
#include "tables/table_print_info.h"

namespace zt::table_test {

inline std::unique_ptr<platform::TBitmap> WhiteBitmap(Integer w, Integer h) {
  auto bmp = std::make_unique<platform::TBitmap>(w, h, platform::pf32bit);
  bmp->Canvas()->Brush().SetColor(0xFFFFFF);
  bmp->Canvas()->FillRect(platform::TRect{0, 0, w, h});
  return bmp;
}

// The whole document painted at the bitmap's origin.
inline std::unique_ptr<platform::TBitmap> PaintShot(TCustomZTFormattedData& doc, Integer w, Integer h) {
  auto bmp = WhiteBitmap(w, h);
  doc.PaintTo(bmp->Canvas(), platform::TRect{}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  return bmp;
}

// The printing item of table (formatted on the screen already) for a device of dpi pixels per
// inch, formatted to docWidth device pixels.
inline std::unique_ptr<TZTTablePrintInfo> MakePrintItem(TZTTableItemInfo& table, TCustomZTFormattedData& doc,
                                                        Integer dpi, Integer docWidth, platform::TCanvas* canvas) {
  const TZTScreenAndDevice sad{96, 96, dpi, dpi, 0, 0};
  std::unique_ptr<TZTDrawLineInfo> item =
      table.CreatePrintingDrawItem(&doc, *doc.GetZTStyle()->ParaStyles()->Items(0), sad);
  std::unique_ptr<TZTTablePrintInfo> info(static_cast<TZTTablePrintInfo*>(item.release()));
  Integer hShift = 0, desc = 0;
  table.OnDocWidthChange(docWidth, info.get(), true, canvas, &doc, &sad, hShift, desc, false, false, false);
  return info;
}

// Part `part` of the printing item (the whole table for -1) printed at (x, y) of a white bitmap.
inline std::unique_ptr<platform::TBitmap> PrintShot(TZTTableItemInfo& table, TCustomZTFormattedData& doc,
                                                    TZTTablePrintInfo& info, Integer part, Integer w, Integer h,
                                                    Integer x = 0, Integer y = 0,
                                                    TZTColorMode mode = ztcmColor) {
  auto bmp = WhiteBitmap(w, h);
  table.Print(bmp->Canvas(), x, y, x + w, false, false, info.sad, &info, part, mode, &doc);
  return bmp;
}

inline platform::TColor RGBOf(platform::TColor c) { return static_cast<platform::TColor>(platform::ColorToRGB(c)); }

// How many pixels of row y, from x1 to x2 - 1, have colour c.
inline Integer CountInRow(const platform::TBitmap& bmp, Integer y, Integer x1, Integer x2, platform::TColor c) {
  Integer n = 0;
  for (Integer x = x1; x < x2; ++x) n += bmp.GetPixel(x, y) == RGBOf(c) ? 1 : 0;
  return n;
}

// The same down column x.
inline Integer CountInColumn(const platform::TBitmap& bmp, Integer x, Integer y1, Integer y2, platform::TColor c) {
  Integer n = 0;
  for (Integer y = y1; y < y2; ++y) n += bmp.GetPixel(x, y) == RGBOf(c) ? 1 : 0;
  return n;
}

}  // namespace zt::table_test
