// Shared pieces of the inline item kinds (breaks, tabs, labels, sequences): the document and
// style sheet behind an item's ZTData, style references and the record header.
#pragma once

#include <string>
#include <string_view>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "model/zt_data.h"
#include "model/zt_item.h"

namespace zt {

inline TCustomZTData* ItemDocument(platform::TPersistent* ZTData) { return dynamic_cast<TCustomZTData*>(ZTData); }

inline TZTStyle* ItemStyleSheet(platform::TPersistent* ZTData) {
  TCustomZTData* data = ItemDocument(ZTData);
  return data ? data->GetZTStyle() : nullptr;
}

// A length in the sheet's units as screen pixels, and as device pixels of sad (without a sheet
// the length is taken as pixels).
inline Integer ItemPixels(TZTStyle* style, TZTStyleLength v) { return style ? style->GetAsPixels(v) : v; }
inline Integer ItemDevicePixelsX(TZTStyle* style, TZTStyleLength v, const TZTScreenAndDevice* sad) {
  return style ? style->GetAsDevicePixelsX(v, sad) : ScreenToDeviceX(v, sad);
}
inline Integer ItemDevicePixelsY(TZTStyle* style, TZTStyleLength v, const TZTScreenAndDevice* sad) {
  return style ? style->GetAsDevicePixelsY(v, sad) : ScreenToDeviceY(v, sad);
}

// Adds a native-format warning to the document behind ZTData (nothing without one).
inline void AddItemZTFWarning(platform::TPersistent* ZTData, TZTFWarning w) {
  if (TCustomZTData* data = ItemDocument(ZTData)) {
    TZTFWarnings all = data->GetZTFWarnings();
    all.Include(w);
    data->SetZTFWarnings(all);
  }
}

// Text style 0's colour (the colour of hidden-item marks); clWindowText without styles.
inline platform::TColor ItemTextStyle0Color(TZTStyle* style) {
  if (style && style->TextStyles() && style->TextStyles()->Count() > 0) return style->TextStyles()->Items(0)->Color();
  return platform::clWindowText;
}

// Style names of the item's document; a document without a style sheet names nothing.
const IZTFStyleNames& ItemStyleNames(platform::TPersistent* ZTData);
bool ItemUsesStyleNames(platform::TPersistent* ZTData);

// The record header of an item with FixedLineCount data lines (read type 0). ParaRef is the
// paragraph reference the writer passes to SaveZTF (-1 for an item continuing a paragraph);
// ForceSameAsPrev writes -1 and the options of a continuing item.
std::string ItemZTFHeader(const TCustomZTItemInfo& item, platform::TPersistent* ZTData, Integer ParaRef,
                          Integer FixedLineCount, bool ForceSameAsPrev);
std::string ItemTextStyleRef(platform::TPersistent* ZTData, Integer styleNo);
// A number or a quoted style name; sets byName for a name.
bool ReadItemTextStyleRef(std::string_view s, std::size_t& pos, platform::TPersistent* ZTData, bool UTF8Strings,
                          Integer& styleNo, bool& byName);

// The text style styleNo of the sheet (the paragraph default resolved through paraNo); style 0
// for numbers outside the sheet; nullptr without styles.
TFontInfo* ItemTextStyle(TZTStyle* style, Integer styleNo, Integer paraNo);
Integer ResolveItemTextStyleNo(TZTStyle* style, Integer styleNo, Integer paraNo);

// A whole decimal line, strictly (no sign other than a leading "-", no spaces).
bool ZTFStrictInt(std::string_view s, Integer& value);

inline void WriteBytes(platform::TStream& stream, std::string_view s) { ZTFWrite(stream, s); }

// The bytes of a nested stream's line: the line itself for read type 2, else its hex decoded
// into storage; False for hex of odd length or with a character that is no hex digit.
bool NestedStreamBytes(std::string_view line, Integer ReadType, std::string& storage, std::string_view& bytes);

// The document behind ZTData saves in the binary form.
bool ItemSavesBinary(platform::TPersistent* ZTData);

// Every level of nested documents in the text form doubles the size of what it holds (hex
// inside hex): a nested stream larger than this is not written as hex.
inline constexpr platform::Int64 kMaxHexNestedBytes = platform::Int64{64} << 20;

// Marks, for the writer's thread, a record being written whose content is a document of its
// own (a note's text, a table's cells). What is written must stay readable and the reader stops
// at MaxZTFNesting nested documents of any kind: EZentrovaError(tooDeep) when one more level
// would reach that.
class TZTFNestedWrite {
 public:
  explicit TZTFNestedWrite(const char* tooDeep);
  ~TZTFNestedWrite();
  TZTFNestedWrite(const TZTFNestedWrite&) = delete;
  TZTFNestedWrite& operator=(const TZTFNestedWrite&) = delete;
};

}  // namespace zt
