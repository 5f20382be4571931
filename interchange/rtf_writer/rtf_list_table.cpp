/*
 * Builds the RTF list table and the list override table and writes them to the stream.
 * SaveRTFListTable97 first walks the list styles, gives each a template id and a list id, and
 * keeps the list ids for the override table to refer to. It then walks the same lists again, hands
 * out the \ls numbers from one counter, and finally turns the caller's override counts into the
 * first number of each list. Those offsets and the \ls numbers have to agree.
 */
#include "interchange/rtf_writer/rtf_list_table.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/style_rtf.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/rtf_text.h"
#include "interchange/writer_line_end.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/items/picture_writers.h"
#include "model/zt_data.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"
#include "platform/rtl/random.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

constexpr Integer kBulletFormat = 23;

// Gives a value as an RTF \'hh byte: 10 becomes \'0a. Values outside 0 to 255 are clamped, so 300
// becomes \'ff.
std::string HexByte(Integer v) {
  static constexpr char kHex[] = "0123456789abcdef";
  const unsigned b = static_cast<unsigned>(std::clamp<Integer>(v, 0, 255));
  return std::string("\\'") + kHex[b >> 4] + kHex[b & 0xF];
}

// An image list counter counts as decimal, and picture markers share the bullet format. A type not
// listed falls through to 255, the RTF value for no number.
Integer LevelNumberFormat(TZTListType type) {
  switch (type) {
    case ztlstDecimal:
    case ztlstImageListCounter: return 0;
    case ztlstUpperRoman: return 1;
    case ztlstLowerRoman: return 2;
    case ztlstUpperAlpha: return 3;
    case ztlstLowerAlpha: return 4;
    case ztlstBullet:
    case ztlstPicture:
    case ztlstImageList:
    case ztlstUnicodeBullet: return kBulletFormat;
  }
  return 255;
}

Integer LevelAlignment(TZTMarkerAlignment alignment) {
  switch (alignment) {
    case ztmaRight: return 2;
    case ztmaCenter: return 1;
    case ztmaLeft: break;
  }
  return 0;
}

// Formats with nine string arguments, one per level.
std::optional<std::string> FormatLevels(const std::string& format, const std::string (&args)[9]) {
  return platform::TryFormat(format, {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7],
                                      args[8]});
}

// "{\leveltext...;}{\levelnumbers...;}" of a level.
std::string LevelTextAndNumbers(const TZTListLevel& level, platform::Cardinal codePage, bool uc1) {
  std::string text, numbers;
  auto escape = [&](const std::u16string& s) { return MakeRTFString(s, codePage, uc1, false, false, false); };
  switch (level.ListType()) {
    case ztlstBullet:
    case ztlstUnicodeBullet: {
      const std::u16string s = level.ListType() == ztlstBullet ? platform::UTF8ToUTF16(level.FormatString())
                                                               : level.FormatStringW();
      // The leading byte is the length before escaping, in UTF-16 units, since a reader counts the
      // characters shown and not the RTF code.
      text = HexByte(static_cast<Integer>(s.size())) + escape(s);
      break;
    }
    case ztlstPicture:
    case ztlstImageList: text = "\\'00"; break;
    default: {
      const std::string escaped = escape(platform::UTF8ToUTF16(level.FormatString()));
      std::string placeholders[9], codes[9];
      for (int i = 0; i < 9; ++i) {
        // The level text is built twice: once with the \'0i codes that go into the file, once with
        // a single character i per level, in which positions can be counted.
        placeholders[i] = "\\'0" + std::to_string(i);
        codes[i] = std::string(1, static_cast<char>(i));
      }
      // Escaping comes before the expansion, because the backslashes of the inserted \'0i codes
      // would otherwise be escaped as text.
      const std::optional<std::string> rtf = FormatLevels(escaped, placeholders);
      const std::optional<std::string> expanded = FormatLevels(level.FormatString(), codes);
      const std::u16string shown = platform::UTF8ToUTF16(expanded ? *expanded : level.FormatString());
      // The characters 0 to 8 are the inserted level codes, and \levelnumbers lists their
      // positions counted from 1. If the expansion is level 0, a dot, level 1 and a dot, shown has
      // 4 characters, numbers becomes \'01\'03 and the text starts with the length \'04.
      for (std::size_t pos = 0; pos < shown.size(); ++pos)
        if (shown[pos] < 9) numbers += HexByte(static_cast<Integer>(pos + 1));
      text = HexByte(static_cast<Integer>(shown.size())) + (rtf ? *rtf : escaped);
      break;
    }
  }
  return "{\\leveltext" + text + ";}{\\levelnumbers" + numbers + ";}";
}

// A random id in 0 .. 2147483646 that differs from every id issued so far in the call.
Integer NewId(std::vector<Integer>& issued) {
  Integer id;
  do {
    id = platform::Random(2147483647);
  } while (std::find(issued.begin(), issued.end(), id) != issued.end());
  issued.push_back(id);
  return id;
}

// A marker needs an override of its own if it belongs to this list, restarts the count and sits on
// an existing level that has numbers.
bool RestartsWithOverride(const TZTMarkerItemInfo& marker, Integer listNo, TZTStyle* style) {
  if (marker.ListNo != listNo || marker.Level < 0 || !marker.Reset) return false;
  const TZTListLevel* level = marker.GetLevelInfo(style);
  return level && level->HasNumbering() && level->ListType() != ztlstImageListCounter;
}

}  // namespace

std::string ExtraRTFCode(TCustomZTData& Data, TZTRTFSaveArea Area, platform::TObject* Obj, Integer Index1,
                         Integer Index2, bool InStyleSheet) {
  const std::u16string code = Data.GetExtraRTFCode(Area, Obj, Index1, Index2, InStyleSheet);
  return code.empty() ? std::string() : platform::WideToAnsi(code, Data.GetDefaultCodePage());
}

void SaveRTFListTable97(TCustomZTData& Data, platform::TStream& Stream, TCustomZTRTFTables* RTFTables,
                        TZTIntegerList* ListOverrideOffsetsList, const TZTRTFHeaderFooters& HeadersFooters) {
  TZTStyle* style = Data.GetZTStyle();
  const TZTListInfos* lists = style ? style->ListStyles() : nullptr;
  if (!lists || lists->Count() == 0) {
    Stream.WriteString(kWriterLineEnd);
    return;
  }
  const bool uc1 = HasRTFOption(Data.GetRTFOptions(), ztrtfDuplicateUnicode);
  const platform::Cardinal codePage = static_cast<platform::Cardinal>(style->DefCodePage());
  std::vector<Integer> issued, listIds;
  std::string s = "{\\*\\listtable";
  for (Integer i = 0; i < lists->Count(); ++i) {
    TZTListInfo* list = lists->Items(i);
    const TZTListLevelCollection& levels = list->Levels();
    s += "{\\list\\listtemplateid" + RTFNum(NewId(issued));
    if (levels.Count() == 1) s += "\\listsimple1";
    s += ExtraRTFCode(Data, zt_rtfs_ListStyle, list, i, -1, false) + kWriterLineEnd;
    // A list with two or more levels is written with nine, its last level standing in for those it
    // lacks: with 3 levels, j = 5 picks level min(5, 2) = 2.
    const Integer written = levels.Count() == 0 ? 0 : levels.Count() == 1 ? 1 : 9;
    for (Integer j = 0; j < written; ++j) {
      TZTListLevel& level = *levels.Items(std::min(j, levels.Count() - 1));
      const Integer format = LevelNumberFormat(level.ListType());
      // \fi is relative to \li, so the left indent is subtracted: a marker indent of 24 and a left
      // indent of 48 give -24, a hanging marker.
      s += "{\\listlevel\\levelnfc" + RTFNum(format) + "\\leveljc" + RTFNum(LevelAlignment(level.MarkerAlignment())) +
           "\\li" + RTFNum(style->GetAsTwips(level.LeftIndent())) + "\\fi" +
           RTFNum(style->GetAsTwips(level.MarkerIndent() - level.LeftIndent())) + "\\jclisttab\\tx" +
           RTFNum(style->GetAsTwips(level.FirstIndent() + level.LeftIndent()));
      if (level.MarkerFollow() != ztmfTab) s += "\\levelfollow" + RTFNum(level.MarkerFollow() == ztmfSpace ? 1 : 2);
      if (format != kBulletFormat) s += "\\levelstartat" + RTFNum(level.StartFrom());
      if (level.Options().Contains(ztloLegalStyleNumbering)) s += "\\levellegal1";
      if (!level.Options().Contains(ztloLevelReset)) s += "\\levelnorestart1";
      s += LevelTextAndNumbers(level, codePage, uc1);
      // What has been gathered goes out first, because SaveRTFMarkerFont writes straight to the
      // stream and its font code belongs inside this \listlevel group.
      Stream.WriteString(s);
      s.clear();
      if (level.UsesFont()) SaveRTFMarkerFont(Stream, *level.Font(), RTFTables, style);
      s += ExtraRTFCode(Data, zt_rtfs_ListStyle, list, i, j, false) + "}" + kWriterLineEnd;
    }
    listIds.push_back(NewId(issued));
    s += "\\listid" + RTFNum(listIds.back()) + "}" + kWriterLineEnd;
  }
  s += std::string("}") + kWriterLineEnd + "{\\*\\listoverridetable" + kWriterLineEnd;

  // Overrides are numbered from 1 across the lists, a list's base override before its restarts.
  // Counts of 1, 3 and 1 give \ls1, then \ls2 to \ls4, then \ls5, provided the markers found below
  // match the counts.
  Integer counter = 1;
  // This must be the order in which WriteDocumentHeader writes the headers and footers, with the
  // body last.
  TCustomZTData* const documents[] = {HeadersFooters.Header,          HeadersFooters.Footer,
                                      HeadersFooters.FirstPageHeader, HeadersFooters.FirstPageFooter,
                                      HeadersFooters.EvenPagesHeader, HeadersFooters.EvenPagesFooter,
                                      &Data};
  for (Integer i = 0; i < lists->Count(); ++i) {
    const std::string id = RTFNum(listIds[static_cast<std::size_t>(i)]);
    s += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + RTFNum(counter++) + "}" + kWriterLineEnd;
    const bool restarts = ListOverrideOffsetsList && i < ListOverrideOffsetsList->Count() &&
                          ListOverrideOffsetsList->Items(i) > 1;
    if (!restarts) continue;
    for (TCustomZTData* doc : documents) {
      const TZTMarkerList* markers = doc ? doc->GetMarkers(false) : nullptr;
      for (Integer k = 0; markers && k < markers->Count(); ++k) {
        const TZTMarkerItemInfo& marker = *markers->Items(k);
        if (!RestartsWithOverride(marker, i, style)) continue;
        s += "{\\listoverride\\listid" + id + "\\listoverridecount" + RTFNum(marker.Level + 1);
        // Levels are positional in an override, so empty groups stand for the ones before the
        // marker's: level 2 gives a count of 3, two empty \lfolevel groups and then the one with
        // the start value.
        for (Integer l = 0; l < marker.Level; ++l) s += "{\\lfolevel}";
        s += "{\\lfolevel\\listoverridestartat\\levelstartat" + RTFNum(marker.StartFrom) + "}\\ls" + RTFNum(counter++) +
             "}" + kWriterLineEnd;
      }
    }
  }
  s += std::string("}") + kWriterLineEnd;
  Stream.WriteString(s);

  if (!ListOverrideOffsetsList) return;
  // Replaces each count by 1 plus the sum of the counts before it: 1, 3, 1 become 1, 2, 5. The
  // count is read before its slot is overwritten.
  Integer first = 1;
  for (Integer i = 0; i < ListOverrideOffsetsList->Count(); ++i) {
    const Integer count = ListOverrideOffsetsList->Items(i);
    ListOverrideOffsetsList->SetItems(i, first);
    first += count;
  }
}

}  // namespace zt
