// Reads arbitrary bytes as a table: as the table's component stream, and as the stream line of
// the table's native-format record in both forms. A table that was read has a sound grid, what
// it writes reads back and writes the same bytes again, and a small one lays out, paints and
// prints whatever its lengths and options say.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/styles/para_styles.h"
#include "model/standalone_document.h"
#include "platform/graphics/bitmap.h"
#include "tables/table_print_info.h"
#include "tests/layout/formatted_data_test_support.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Written(TZTTableItemInfo& table) {
  platform::TMemoryStream out;
  table.SaveToStream(out);
  return std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
}

// A table that was read keeps a sound grid and writes what it reads back.
void CheckReadTable(TZTStandaloneDocument& doc, TZTTableItemInfo& table) {
  Check(table.Rows().CheckGrid().empty());
  const std::string first = Written(table);
  TZTTableItemInfo again(&doc);
  platform::TPointerStream in(first);
  again.LoadFromStream(in);
  Check(Written(again) == first);
}

// The bytes read into a table of a formatted document, which lays it out and paints it on the
// screen, then prints it for a finer device.
void DrawTable(const std::string& bytes) {
  TZTStyle style;
  fmt_test::TFmtData doc;
  doc.style = &style;
  doc.flags.Include(ztflRoot);
  auto owned = std::make_unique<TZTTableItemInfo>(&doc);
  TZTTableItemInfo& table = *owned;
  table.ParaNo = 0;
  try {
    platform::TPointerStream in(bytes);
    table.LoadFromStream(in);
  } catch (const platform::Exception&) {
    return;
  }
  if (table.RowCount() * table.ColCount() > 64) return;
  doc.AddItem(u"", std::move(owned));
  doc.Format(true);
  platform::TBitmap bmp(120, 120, platform::pf32bit);
  doc.PaintTo(bmp.Canvas(), platform::TRect{}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  const TZTScreenAndDevice sad{96, 96, 192, 192, 0, 0};
  std::unique_ptr<TZTDrawLineInfo> item = table.CreatePrintingDrawItem(&doc, *style.ParaStyles()->Items(0), sad);
  Integer hShift = 0, desc = 0;
  table.OnDocWidthChange(800, item.get(), true, bmp.Canvas(), &doc, &sad, hShift, desc, false, false, false);
  table.Print(bmp.Canvas(), 0, 0, 120, false, false, sad, item.get(), -1, ztcmColor, &doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TZTStandaloneDocument doc;
  {
    TZTTableItemInfo table(&doc);
    platform::TPointerStream in(bytes);
    bool read = false;
    try {
      table.LoadFromStream(in);
      read = true;
    } catch (const platform::Exception&) {
    }
    Check(table.FStreamSaveInfo == nullptr);
    Check(table.Rows().CheckGrid().empty());
    if (read) CheckReadTable(doc, table);
  }
  DrawTable(bytes);
  for (Integer readType : {0, 2}) {
    TZTTableItemInfo table(&doc);
    TZTRawByteString name;
    TZTFReadMode mode = rmText;
    TZTFReadState state = rstData;
    bool used = false;
    if (table.ReadZTFLine(bytes, &doc, readType, 2, 3, name, mode, state, false, used))
      Check(table.Rows().CheckGrid().empty());
  }
  return 0;
}
