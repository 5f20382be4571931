// Font file bytes: the sfnt table reader and the metrics computed from what it read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/font_metrics.h"
#include "platform/gdi/font_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  std::span<const Byte> bytes(data, size);
  for (std::uint32_t face = 0; face < 2; ++face) {
    TFontTables tables;
    if (!ParseFontTables(bytes, face, tables)) continue;
    for (const TSfntTableRecord& r : tables.tables) {
      std::span<const Byte> table = FontTableBytes(bytes, tables, r.tag);
      if (table.size() != tables.Find(r.tag)->length) __builtin_trap();  // the first record of a tag
    }
    CharsetsFromCodePageRange(tables.ulCodePageRange[0]);
    for (int height : {-13, 16, 0, -1333}) {
      TMetricsRequest request;
      request.emPixels = EmPixelsForHeight(tables, height);
      request.cellHeight = height > 0 ? height : 0;
      request.avgWidthUnits = tables.xAvgCharWidth;
      TEXTMETRICW tm = ComputeTextMetrics(tables, request);
      BuildOutlineTextMetrics(tables, request, tm);
    }
  }
  return 0;
}
