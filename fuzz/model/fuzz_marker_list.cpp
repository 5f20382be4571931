// Reads the input as a marker-list record in its four forms (stream with and without the size
// word, raw bytes, hex line). A record is refused (an empty list) or read; what was read is
// written and read back to the same markers, and the markers can be numbered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

TZTStyle& Sheet() {
  static TZTStyle* sheet = [] {
    auto* s = new TZTStyle;
    TZTListInfo* list = s->ListStyles()->Add();
    const TZTListType types[] = {ztlstDecimal, ztlstUpperRoman, ztlstLowerAlpha, ztlstBullet};
    const char* formats[] = {"%0:s.", "%0:s.%1:s", "%0:s.%1:s.%2:s", "%s"};
    for (int i = 0; i < 4; ++i) {
      TZTListLevel* level = list->Levels().Add();
      level->SetListType(types[i]);
      level->SetFormatString(formats[i]);
      if (i == 1) level->SetOptions({ztloLegalStyleNumbering});
    }
    return s;
  }();
  return *sheet;
}

void Reread(const TZTMarkerList& read) {
  platform::TStringStream out;
  read.SaveToStream(out, read.Count(), true);
  out.SetPosition(0);
  TZTMarkerList back;
  Check(back.LoadFromStream(out, nullptr, true));
  Check(back.Count() == read.Count() && out.Position() == out.Size());
  for (Integer i = 0; i < read.Count(); ++i) {
    const TZTMarkerItemInfo& a = *read.Items(i);
    const TZTMarkerItemInfo& b = *back.Items(i);
    Check(a.ListNo == b.ListNo && a.Level == b.Level && a.Reset == b.Reset && a.StartFrom == b.StartFrom &&
          a.Counter == b.Counter);
    Check(a.Level >= -1 && a.Level <= ZTMaxListLevel);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int form = 0; form < 4; ++form) {
    TZTMarkerList list;
    bool ok = false;
    if (form == 2) {
      ok = list.LoadBinary(bytes, nullptr);
    } else if (form == 3) {
      ok = list.LoadText(bytes, nullptr);
    } else {
      platform::TStringStream in(bytes);
      ok = list.LoadFromStream(in, nullptr, form == 1);
      Check(in.Position() <= in.Size());
    }
    if (!ok) {
      Check(list.Count() == 0);
      continue;
    }
    Reread(list);
    // Numbers of markers read from a file, with counters and levels of any value.
    if (list.Count() > 0) list.RecalcCounters(0, &Sheet());
    list.RecalcDisplayStrings(&Sheet());
  }
  return 0;
}
