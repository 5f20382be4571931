// Reads the input as a layout record in its three forms (stream with and without the total
// length, raw line). A record is either rejected with EZentrovaError or read; what was read
// is written and read back to the same fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/zt_error.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Same(const TZTLayoutInfo& a, const TZTLayoutInfo& b) {
  return a.LeftMargin == b.LeftMargin && a.RightMargin == b.RightMargin && a.TopMargin == b.TopMargin &&
         a.BottomMargin == b.BottomMargin && a.MinTextWidth == b.MinTextWidth && a.MaxTextWidth == b.MaxTextWidth &&
         a.BiDiMode == b.BiDiMode && a.FirstParaAborted == b.FirstParaAborted &&
         a.LastParaAborted == b.LastParaAborted &&
         // The marker fields travel only with a cut paragraph.
         ((a.FirstParaAborted == 0 && a.LastParaAborted == 0) ||
          (a.FirstMarkerListNo == b.FirstMarkerListNo && a.FirstMarkerLevel == b.FirstMarkerLevel));
}

void Reread(const TZTLayoutInfo& read) {
  platform::TStringStream out;
  read.SaveToStream(out, true, false);
  out.SetPosition(0);
  TZTLayoutInfo back;
  back.LoadFromStream(out, true);
  Check(back.Loaded && Same(back, read));
  Check(out.Position() == out.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int form = 0; form < 3; ++form) {
    TZTLayoutInfo li;
    try {
      if (form == 2) {
        li.LoadBinary(bytes);
      } else {
        platform::TStringStream in(bytes);
        li.LoadFromStream(in, form == 1);
        Check(in.Position() <= in.Size());
      }
    } catch (const EZentrovaError&) {
      Check(!li.Loaded);
      continue;
    }
    Check(li.Loaded);
    Reread(li);
  }
  return 0;
}
