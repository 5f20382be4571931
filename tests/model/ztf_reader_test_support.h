// A root document and stand-in items for native-format reader tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/doc_parameters.h"
#include "model/items/list_marker_items.h"
#include "model/zt_data.h"
#include "model/zt_item_registry.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/string_list.h"

namespace zt::ztf_test {

// A document that is its own root and answers every native-format setting.
class TDoc : public TCustomZTData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return style; }
  TZTFOptions GetZTFOptions() override { return options; }
  void SetZTFOptions(TZTFOptions v) override { options = v; }
  TZTFWarnings GetZTFWarnings() override { return warnings; }
  void SetZTFWarnings(TZTFWarnings v) override { warnings = v; }
  TZTFReaderStyleMode GetZTFTextStylesReadMode() override { return textMode; }
  TZTFReaderStyleMode GetZTFParaStylesReadMode() override { return paraMode; }
  // Parameters are created on the first call that allows it and are owned by the document. Until
  // then the result is null, so a test can tell whether anything asked for them to exist.
  TZTDocParameters* GetDocParameters(bool allowCreate) override {
    if (!params && allowCreate) params = std::make_unique<TZTDocParameters>();
    return params.get();
  }
  platform::TStringList* GetDocProperties() override { return &props; }
  // An empty list is reported as null, so extra documents exist for callers only once a test has
  // added one.
  platform::TStringList* GetExtraDocuments() override { return extra.Count() > 0 ? &extra : nullptr; }

  TZTFlags flags;
  // Not owned: the test keeps the style sheet alive. Null until it is assigned.
  TZTStyle* style = nullptr;
  TZTFOptions options;
  TZTFWarnings warnings;
  TZTFReaderStyleMode textMode = ztf_sInsertMerge;
  TZTFReaderStyleMode paraMode = ztf_sInsertMerge;
  std::unique_ptr<TZTDocParameters> params;
  platform::TStringList props;
  platform::TStringList extra;  // objects: documents, not owned
};

// An item whose record is its name line and its extra properties.
class TLineItem : public TCustomZTItemInfo {
 public:
  explicit TLineItem(platform::TPersistent* d) : TCustomZTItemInfo(d) {}
  static const TZTItemClass& StaticItemClass() { return ZTItemClassOf<TLineItem>("TLineItem"); }
  const TZTItemClass& ItemClass() const override { return StaticItemClass(); }
  bool ReadZTFLine(std::string_view s, platform::TPersistent* d, Integer readType, Integer lineNo, Integer lineCount,
                   TZTRawByteString& name, TZTFReadMode& mode, TZTFReadState& state, bool utf8,
                   bool& assUsed) override {
    if (lineNo == 0) {
      name.assign(s);
      return true;
    }
    return TCustomZTItemInfo::ReadZTFLine(s, d, readType, lineNo, lineCount, name, mode, state, utf8, assUsed);
  }
  void BeforeLoading(TZTLoadFormat) override { ++beforeLoading; }
  void AfterLoading(TZTLoadFormat) override { ++afterLoading; }
  // Counts of the loading hooks, so a test can check how many times each one ran.
  int beforeLoading = 0;
  int afterLoading = 0;
  // The second header field is the number of lines that follow: the name plus the extra
  // properties, so an item with two properties writes 3. With forceSameAsPrev the paragraph field
  // becomes -1 in place of paraNo.
  void SaveZTF(platform::TStream& s, platform::TPersistent*, Integer, Integer paraNo, const TZTRawByteString& name,
               TZTMultiDrawItemPart*, bool forceSameAsPrev) const override {
    ZTFWriteLine(s, std::to_string(StyleNo) + " " + std::to_string(1 + GetZTFExtraPropertyCount()) + " " +
                        std::to_string(forceSameAsPrev ? -1 : paraNo) + " " +
                        std::to_string(ZTFHeaderOptions(forceSameAsPrev)) + " 0 " + MakeZTFQuotedString(Tag) + " ");
    ZTFWriteLine(s, name);
    SaveZTFExtraProperties(s);
  }
};

inline constexpr Integer kLineItemNo = -1500;

// The stand-in also replaces the list marker class (restored by RestoreListMarkers).
inline void RegisterTestItems() {
  RegisterItemClass(kLineItemNo, TLineItem::StaticItemClass());
  // This changes a registration shared by all tests in the process, so it lasts beyond the calling
  // test until RestoreListMarkers puts the real marker class back.
  SetBuiltinItemClass(ztsnListMarker, TLineItem::StaticItemClass());
}
inline void RestoreListMarkers() { SetBuiltinItemClass(ztsnListMarker, TZTMarkerItemInfo::StaticItemClass()); }

// The last line gets a line end too, and an empty list gives an empty string.
inline std::string Crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Lowest byte first whatever the host's byte order: 0x0102 gives the bytes 02 01 00 00.
inline std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The colour passed to the load is dropped on return; callers see just the success flag and the
// changed document.
inline bool LoadBytes(TCustomZTData& d, const std::string& bytes) {
  platform::TStringStream in(bytes);
  platform::TColor color = platform::clNone;
  return d.LoadZTFFromStream(in, color, nullptr, nullptr);
}

inline bool InsertBytes(TCustomZTData& d, const std::string& bytes, Integer index, bool replaceStyles) {
  platform::TStringStream in(bytes);
  platform::TColor color = platform::clNone;
  return d.InsertZTFFromStream(in, index, color, nullptr, nullptr, replaceStyles);
}

// Chain length plus end checkpoint, counted by walking.
inline Integer CountCheckpoints(const TCustomZTData& d) {
  // The end checkpoint is held apart from the linked chain, so it is counted first: two linked
  // checkpoints plus an end one give 3.
  Integer n = d.NotAddedCP() ? 1 : 0;
  for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) ++n;
  return n;
}

}  // namespace zt::ztf_test
