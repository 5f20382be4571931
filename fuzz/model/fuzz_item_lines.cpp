// Runs the item readers of native-format lines over the input: extra-property lines and the
// header tails of text and rectangle items. Whatever they accept must save and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/items/zt_text_items.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  bool utf8 = size > 0 && (data[0] & 1);
  bool assUsed = false;

  TZTRectItemInfo rect(nullptr);
  rect.ReadZTFExtraProperty(line, utf8);
  Check(rect.Spacing >= 0);
  platform::TStringStream saved;
  rect.SaveZTFExtraProperties(saved);
  TZTRectItemInfo back(nullptr);
  std::string_view rest = saved.DataString();
  Integer lines = 0;
  for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2), ++lines)
    back.ReadZTFExtraProperty(rest.substr(0, end), true);
  Check(lines == rect.GetZTFExtraPropertyCount());
  Check(back.VShift == rect.VShift && back.VShiftAbs == rect.VShiftAbs && back.Spacing == rect.Spacing &&
        back.Hidden == rect.Hidden && back.DeleteProtect == rect.DeleteProtect);

  std::size_t pos = 0;
  if (rect.ReadZTFHeaderTail(line, pos, nullptr, utf8, assUsed)) {
    Check(pos <= line.size());
    Check(rect.VAlign >= ztvaBaseline && rect.VAlign <= ztvaRight);
  }

  TZTTextItemInfo text(nullptr);
  pos = 0;
  Check(text.ReadZTFHeaderTail(line, pos, nullptr, utf8, assUsed));
  Check(pos <= line.size());
  return 0;
}
