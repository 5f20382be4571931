// The fonts and colours an RTF file names, collected before its header is written: the font
// table (one entry per name, character set and family class, its position the RTF font number), the colour
// list (its position the RTF colour number; position 0, the automatic colour, is the empty
// first entry of the colour table), the builder that asks the style sheet and every item, and
// the "{\fonttbl" and "{\colortbl" groups.
#pragma once

#include <string>
#include <vector>

#include "foundation/text/rtf_text.h"
#include "foundation/zt_lists.h"
#include "platform/rtl/streams.h"

namespace zt {

class TCustomZTData;
class TZTStyle;

struct TZTRTFFontTableItem {
  std::string FontName;  // UTF-8
  platform::Byte Charset = 1;
  platform::Byte FamilyClass = 0;  // FF_DONTCARE, FF_ROMAN, ...
};

class TZTRTFFontTable {
 public:
  // The position of the font with this name (equal without regard to case), character set and
  // family class; -1 when there is none.
  Integer Find(const std::string& FontName, platform::Byte Charset, platform::Byte FamilyClass) const;
  // The same, appending the font when it is new.
  Integer AddUnique(const std::string& FontName, platform::Byte Charset, platform::Byte FamilyClass);
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  const TZTRTFFontTableItem& Items(Integer Index) const { return items_.at(static_cast<std::size_t>(Index)); }
  void Clear() { items_.clear(); }

 private:
  std::vector<TZTRTFFontTableItem> items_;
  std::vector<std::u16string> upperNames_;  // the names in upper case, for Find
};

class TZTRTFTables : public TCustomZTRTFTables {
 public:
  void ClearColors() override { FColorList.Clear(); }
  void ClearFonts() override { FFontTable.Clear(); }
  // clNone and colours already there are not added.
  void AddColor(platform::TColor Color) override { FColorList.AddUnique(Color); }
  int AddFontFromStyle(const TFontInfo& TextStyle) override;
  int AddFont(const platform::TFont& Font) override;
  // Positions of exactly that value; -1 when absent.
  int GetColorIndex(platform::TColor Color) override { return FColorList.IndexOf(Color); }
  int GetFontStyleIndex(const TFontInfo& TextStyle) override;
  int GetFontIndex(const platform::TFont& Font) override;

  const TZTRTFFontTable& FontTable() const { return FFontTable; }
  const TZTColorList& ColorList() const { return FColorList; }

 private:
  TZTRTFFontTable FFontTable;
  TZTColorList FColorList;
};

// The colours a top-level table build puts first, clWindowText (the automatic colour) at 0.
extern const platform::TColor ZTRTFFixedColors[17];

// Clears the fonts and StyleToFont; then the font of every text style, in order (its number
// appended to StyleToFont), then every marker font of the list styles.
void BuildRTFFontTable(const TZTStyle& Style, TCustomZTRTFTables& RTFTables, TZTIntegerList& StyleToFont);

// TCustomZTData::MakeRTFTables: TopLevel clears the colours (and the count list), adds the
// fixed colours with AddDefColors, the colours of every style and one override count per list
// style; then every non-text item adds what it names (nested documents through their items).
void MakeDocumentRTFTables(TCustomZTData& Data, TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                           bool TopLevel, bool AddDefColors);

// "{\fonttbl{\f0\froman\fcharset204 Name;}...}": every font with the family of its class (\fnil
// for none), the character set unless DEFAULT_CHARSET, the name escaped in the system code page.
void WriteRTFFontTable(platform::TStream& Stream, const TZTRTFTables& Tables, bool DuplicateUnicode);
// "{\colortbl;\red0\green0\blue0;...}": the colours from position 1, system colours resolved.
void WriteRTFColorTable(platform::TStream& Stream, const TZTRTFTables& Tables);

}  // namespace zt
