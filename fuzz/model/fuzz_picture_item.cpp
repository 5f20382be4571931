// Runs the picture item's record reader over the input: byte 0 picks the read type and the
// string form, the rest is split into data lines at "\n" (the last line is the body, raw in the
// binary form). Whatever is accepted must save and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/items/picture_items.h"
#include "model/zt_data.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

class TFuzzDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return {}; }
  void SetFlags(TZTFlags) override {}
  TZTFOptions GetZTFOptions() override { return options; }
  TZTFWarnings GetZTFWarnings() override { return warnings; }
  void SetZTFWarnings(TZTFWarnings v) override { warnings = v; }
  TZTFOptions options;
  TZTFWarnings warnings;
};

bool ReadRecord(TZTGraphicItemInfo& item, TCustomZTData& doc, int readType, const std::vector<std::string_view>& lines,
                bool utf8) {
  TZTRawByteString name;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  bool ass = false;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!item.ReadZTFLine(lines[i], &doc, readType, static_cast<Integer>(i), static_cast<Integer>(lines.size()), name,
                          mode, state, utf8, ass))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int readType = data[0] % 3;
  const bool utf8 = (data[0] & 4) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> lines;
  for (std::size_t end; lines.size() < 64 && (end = rest.find('\n')) != std::string_view::npos;
       rest.remove_prefix(end + 1))
    lines.push_back(rest.substr(0, end));
  lines.push_back(rest);

  TFuzzDoc doc;
  if (data[0] & 8) doc.options.Include(ztfoIgnoreUnknownPicFmt);
  TZTGraphicItemInfo item(nullptr);
  if (!ReadRecord(item, doc, readType, lines, utf8) || !item.Image()) return 0;
  Check(item.Spacing >= 0);

  // What was read saves with its body and reads back to the same record.
  doc.options.Include(ztfoSavePicturesBody);
  platform::TStringStream first;
  item.SaveZTF(first, &doc, 0, 0, "p", nullptr, false);
  std::string_view saved = first.DataString();
  std::vector<std::string_view> again;
  for (std::size_t end; (end = saved.find("\r\n")) != std::string_view::npos; saved.remove_prefix(end + 2))
    again.push_back(saved.substr(0, end));
  Check(again.size() >= 4);
  again.erase(again.begin());  // the header
  TZTGraphicItemInfo back(nullptr);
  Check(ReadRecord(back, doc, 0, again, true));
  platform::TStringStream second;
  back.SaveZTF(second, &doc, 0, 0, "p", nullptr, false);
  Check(second.DataString() == first.DataString());
  return 0;
}
