// Reads arbitrary bytes as a table: as the table's component stream, and as the stream line of
// the table's native-format record in both forms. A table that was read has a sound grid, and
// what it writes reads back and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/standalone_document.h"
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
