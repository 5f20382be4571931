/*
 * Gives inline items a common way to reach their document's style names and options, and to write
 * and parse the pieces of a saved record. Each lookup starts from the item's ZTData and accepts
 * one that is no document: names then come from a shared empty table and options count as off. The
 * parsing helpers report bad input by returning false, while the nested-write guard throws and
 * keeps its depth per thread.
 */
#include "model/items/inline_items_common.h"

#include "foundation/styles/para_styles.h"
#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"

namespace zt {

namespace {

class TNoNames : public IZTFStyleNames {
 public:
  int TextStyleCount() const override { return 0; }
  std::u16string TextStyleName(int) const override { return {}; }
  int ParaStyleCount() const override { return 0; }
  std::u16string ParaStyleName(int) const override { return {}; }
};

}  // namespace

const IZTFStyleNames& ItemStyleNames(platform::TPersistent* ZTData) {
  static const TNoNames none;
  TZTStyle* style = ItemStyleSheet(ZTData);
  return style ? static_cast<const IZTFStyleNames&>(*style) : none;
}

bool ItemUsesStyleNames(platform::TPersistent* ZTData) {
  TCustomZTData* data = ItemDocument(ZTData);
  return data && data->GetZTFOptions().Contains(ztfoUseStyleNames);
}

std::string ItemZTFHeader(const TCustomZTItemInfo& item, platform::TPersistent* ZTData, Integer ParaRef,
                          Integer FixedLineCount, bool ForceSameAsPrev) {
  return item.ZTFHeaderLine(&ItemStyleNames(ZTData), ItemUsesStyleNames(ZTData), ParaRef, FixedLineCount, 0,
                            ForceSameAsPrev, ZTData);
}

std::string ItemTextStyleRef(platform::TPersistent* ZTData, Integer styleNo) {
  return ZTFSaveTextStyleRef(ItemStyleNames(ZTData), ItemUsesStyleNames(ZTData), styleNo);
}

// On failure styleNo and pos keep the caller's values, since parsing works on a local cursor and a
// local number; byName is reset either way.
bool ReadItemTextStyleRef(std::string_view s, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                          Integer& styleNo, bool& byName) {
  TZTFCursor p(s, pos);
  byName = false;
  Integer value = styleNo;
  if (!ZTFReadTextStyle(ItemStyleNames(ZTData), p, value, byName, UTF8Strings)) return false;
  styleNo = value;
  pos = p.pos;
  return true;
}

// The paragraph default becomes the paragraph's DefStyleNo, or 0 when paraNo is out of range or
// that number is negative. The result is then checked against the sheet, so with 5 text styles a 7
// gives 0.
Integer ResolveItemTextStyleNo(TZTStyle* style, Integer styleNo, Integer paraNo) {
  if (styleNo == ZTParaDefaultStyleNo) {
    styleNo = 0;
    if (style && paraNo >= 0 && paraNo < style->ParaStyles()->Count())
      styleNo = std::max<Integer>(style->ParaStyles()->Items(paraNo)->DefStyleNo(), 0);
  }
  if (!style || styleNo < 0 || styleNo >= style->TextStyles()->Count()) return 0;
  return styleNo;
}

TFontInfo* ItemTextStyle(TZTStyle* style, Integer styleNo, Integer paraNo) {
  if (!style || style->TextStyles()->Count() == 0) return nullptr;
  return style->TextStyles()->Items(ResolveItemTextStyleNo(style, styleNo, paraNo));
}

bool ZTFStrictInt(std::string_view s, Integer& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Checking after each digit keeps v from overflowing on long input. The limit is one above the
    // largest Integer so that -2147483648 passes; the same digits without the sign fail below.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<Integer>(v);
  return true;
}

// For hex input bytes points into storage, otherwise into line, so the caller must keep both alive
// and unchanged while it uses bytes.
bool NestedStreamBytes(std::string_view line, Integer ReadType, std::string& storage, std::string_view& bytes) {
  bytes = line;
  if (ReadType == 2) return true;
  if (line.size() % 2 != 0) return false;
  storage = ZTFHexToString(line);
  if (storage.size() * 2 != line.size()) return false;
  bytes = storage;
  return true;
}

bool ItemSavesBinary(platform::TPersistent* ZTData) {
  TCustomZTData* data = ItemDocument(ZTData);
  return data && data->GetZTFOptions().Contains(ztfoSaveBinary);
}

namespace {

thread_local int nestedWriteDepth = 0;

}  // namespace

TZTFNestedWrite::TZTFNestedWrite(const char* tooDeep) {
  // The check comes before the increment because a throwing constructor gets no destructor call.
  // With a limit of 10, nine levels can be open and the tenth throws.
  if (nestedWriteDepth + 1 >= TCustomZTData::MaxZTFNesting) throw EZentrovaError(tooDeep);
  ++nestedWriteDepth;
}

TZTFNestedWrite::~TZTFNestedWrite() { --nestedWriteDepth; }

}  // namespace zt
