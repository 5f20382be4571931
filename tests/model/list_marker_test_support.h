// A root document with a style sheet, list styles built from short descriptions, and list
// markers added the way the document adds them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/zt_data.h"

namespace zt::marker_test {

class TMarkerDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return style; }
  TZTFOptions GetZTFOptions() override { return ztfOptions; }
  void SetZTFOptions(TZTFOptions v) override { ztfOptions = v; }
  TZTRTFOptions GetRTFOptions() override { return rtfOptions; }
  void SetRTFOptions(TZTRTFOptions v) override { rtfOptions = v; }
  TZTMarkerList* GetPrevMarkers() override { return prevMarkers; }

  TZTFlags flags;
  TZTStyle* style = nullptr;
  TZTFOptions ztfOptions;
  TZTRTFOptions rtfOptions = 0;
  TZTMarkerList* prevMarkers = nullptr;
};

struct TLevelForm {
  TZTListType type;
  const char* format;  // UTF-8
  TZTListLevelOptions options{ztloContinuous, ztloLevelReset};
  Integer startFrom = 1;
};

// A list style with one level per entry; its index.
inline Integer AddListStyle(TZTStyle& sheet, const std::vector<TLevelForm>& levels, const char* name = "") {
  TZTListInfo* list = sheet.ListStyles()->Add();
  list->SetStyleName(name);
  for (const TLevelForm& entry : levels) {
    TZTListLevel* level = list->Levels().Add();
    level->SetListType(entry.type);
    level->SetFormatString(entry.format);
    level->SetOptions(entry.options);
    level->SetStartFrom(entry.startFrom);
  }
  return sheet.ListStyles()->Count() - 1;
}

// A paragraph that starts with a marker and holds "x"; the marker, entered into the list.
inline TZTMarkerItemInfo* AddMarkerPara(TMarkerDoc& doc, Integer listNo, Integer level, Integer startFrom = 0,
                                        bool reset = false) {
  auto marker = std::make_unique<TZTMarkerItemInfo>(&doc, listNo, level, startFrom, reset);
  TZTMarkerItemInfo* raw = marker.get();
  doc.AddItemR({}, std::move(marker));
  const Integer index = doc.ItemCount() - 1;
  doc.AddNL(u"x", 0, -1);
  doc.AddMarkerInList(index);
  return raw;
}

inline std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace zt::marker_test
