/*
 * Collects the fonts and colours of a document into two lists and writes them as the font and
 * colour tables of the RTF header. An entry's position in its list is the number the RTF text
 * refers to it by, so collecting has to be finished before the tables are written.
 * BuildRTFFontTable gathers the fonts from the style sheet; MakeDocumentRTFTables gathers colours,
 * sets up the count of list overrides and lets non-text items add what they need.
 */
#include "interchange/rtf_writer/rtf_tables.h"

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/zt_data.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

constexpr platform::Byte kDefaultCharset = 1;

std::u16string UpperName(const std::string& name) { return platform::UpperCaseW(platform::UTF8ToUTF16(name)); }

// Every level of every list style whose marker is text drawn with the level's font.
template <class Fn>
void ForEachMarkerFontLevel(const TZTStyle& style, Fn fn) {
  // The callers dereference Font() on the strength of the UsesFont() test here.
  const TZTListInfos* lists = style.ListStyles();
  if (!lists) return;
  for (Integer i = 0; i < lists->Count(); ++i) {
    TZTListLevelCollection& levels = lists->Items(i)->Levels();
    for (Integer j = 0; j < levels.Count(); ++j)
      if (levels.Items(j)->UsesFont()) fn(*levels.Items(j));
  }
}

}  // namespace

const platform::TColor ZTRTFFixedColors[17] = {
    platform::clWindowText, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000,               0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};

Integer TZTRTFFontTable::Find(const std::string& FontName, platform::Byte Charset, platform::Byte FamilyClass) const {
  const std::u16string upper = UpperName(FontName);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].Charset == Charset && items_[i].FamilyClass == FamilyClass && upperNames_[i] == upper)
      return static_cast<Integer>(i);
  return -1;
}

// A font already there keeps its number and the spelling it came with, so "Arial" followed by
// "ARIAL" of the same character set and family gives one entry.
Integer TZTRTFFontTable::AddUnique(const std::string& FontName, platform::Byte Charset, platform::Byte FamilyClass) {
  const Integer found = Find(FontName, Charset, FamilyClass);
  if (found >= 0) return found;
  items_.push_back({FontName, Charset, FamilyClass});
  upperNames_.push_back(UpperName(FontName));
  return Count() - 1;
}

int TZTRTFTables::AddFontFromStyle(const TFontInfo& TextStyle) {
  return FFontTable.AddUnique(TextStyle.FontName(), TextStyle.Charset(), TextStyle.FamilyClass());
}

int TZTRTFTables::AddFont(const platform::TFont& Font) {
  return FFontTable.AddUnique(Font.Name(), Font.Charset(), Font.FamilyClass());
}

// Looks up by the same three values that AddFontFromStyle stores, hence the same number; nothing
// is added, and a font not collected gives -1.
int TZTRTFTables::GetFontStyleIndex(const TFontInfo& TextStyle) {
  return FFontTable.Find(TextStyle.FontName(), TextStyle.Charset(), TextStyle.FamilyClass());
}

int TZTRTFTables::GetFontIndex(const platform::TFont& Font) {
  return FFontTable.Find(Font.Name(), Font.Charset(), Font.FamilyClass());
}

void BuildRTFFontTable(const TZTStyle& Style, TCustomZTRTFTables& RTFTables, TZTIntegerList& StyleToFont) {
  RTFTables.ClearFonts();
  StyleToFont.Clear();
  const TFontInfos* textStyles = Style.TextStyles();
  // The text styles come first, so the font of style 0 is number 0, the one \deff0 names. Styles
  // that share a font share its number: fonts A, B, A give StyleToFont 0, 1, 0.
  for (Integer i = 0; textStyles && i < textStyles->Count(); ++i)
    StyleToFont.Add(RTFTables.AddFontFromStyle(*textStyles->Items(i)));
  ForEachMarkerFontLevel(Style, [&](TZTListLevel& level) { RTFTables.AddFont(*level.Font()); });
}

void MakeDocumentRTFTables(TCustomZTData& Data, TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                           bool TopLevel, bool AddDefColors) {
  TZTStyle* style = Data.GetZTStyle();
  // Without RTFTables the call can still serve to count list overrides.
  auto add = [RTFTables](platform::TColor color) {
    if (RTFTables) RTFTables->AddColor(color);
  };
  // Clearing happens on the top-level pass alone; TZTRTFWriter::Write then calls again for headers
  // and footers with TopLevel off, which adds to what the body collected.
  if (TopLevel) {
    if (RTFTables) RTFTables->ClearColors();
    if (ListOverrideCountList) ListOverrideCountList->Clear();
    if (AddDefColors)
      for (platform::TColor color : ZTRTFFixedColors) add(color);
    if (style) {
      const TFontInfos* textStyles = style->TextStyles();
      for (Integer i = 0; i < textStyles->Count(); ++i) {
        const TFontInfo& font = *textStyles->Items(i);
        for (platform::TColor color : {font.Color(), font.BackColor(), font.HoverColor(), font.HoverBackColor(),
                                       font.UnderlineColor(), font.HoverUnderlineColor()})
          add(color);
      }
      const TParaInfos* paraStyles = style->ParaStyles();
      for (Integer i = 0; i < paraStyles->Count(); ++i) {
        const TParaInfo& para = *paraStyles->Items(i);
        if (para.Border()->Style() != ztbNone) add(para.Border()->Color());
        add(para.Background()->Color());
      }
      // The 1 is the base override that SaveRTFListTable97 writes for each list; a value above 1
      // makes it look for markers that restart the list.
      for (Integer i = 0; ListOverrideCountList && style->ListStyles() && i < style->ListStyles()->Count(); ++i)
        ListOverrideCountList->Add(1);
      ForEachMarkerFontLevel(*style, [&](TZTListLevel& level) { add(level.Font()->Color()); });
    }
  }
  for (Integer i = 0; i < Data.ItemCount(); ++i) {
    TCustomZTItemInfo* item = Data.GetItem(i);
    // Text items are passed over: their colours came in with the text styles.
    if (item->StyleNo < 0) item->FillRTFTables(RTFTables, ListOverrideCountList, &Data);
  }
}

void WriteRTFFontTable(platform::TStream& Stream, const TZTRTFTables& Tables, bool DuplicateUnicode) {
  std::string s = "{\\fonttbl";
  const TZTRTFFontTable& fonts = Tables.FontTable();
  for (Integer n = 0; n < fonts.Count(); ++n) {
    const TZTRTFFontTableItem& font = fonts.Items(n);
    s += "{\\f" + platform::IntToStr(n) + RTFFontFamilyWord(font.FamilyClass);
    if (font.Charset != kDefaultCharset) s += "\\fcharset" + platform::IntToStr(font.Charset);
    // ";" ends an entry whatever escapes it, so a name cannot hold one.
    std::u16string name = platform::UTF8ToUTF16(font.FontName);
    std::erase(name, u';');
    s += " " + MakeRTFString(name, platform::GetACP(), DuplicateUnicode, false, false, DuplicateUnicode) + ";}";
  }
  s += "}";
  Stream.WriteString(s);
}

void WriteRTFColorTable(platform::TStream& Stream, const TZTRTFTables& Tables) {
  std::string s = "{\\colortbl;";
  const TZTColorList& colors = Tables.ColorList();
  for (Integer i = 1; i < colors.Count(); ++i) {
    // The red byte is the lowest: 0xFF0000 gives \red0\green0\blue255. The lone semicolon above
    // takes number 0, so entry i of the list is number i in the file.
    const std::uint32_t rgb = platform::ColorToRGB(colors.Items(i));
    s += "\\red" + platform::IntToStr(rgb & 0xFF) + "\\green" + platform::IntToStr((rgb >> 8) & 0xFF) + "\\blue" +
         platform::IntToStr((rgb >> 16) & 0xFF) + ";";
  }
  s += "}";
  Stream.WriteString(s);
}

}  // namespace zt
