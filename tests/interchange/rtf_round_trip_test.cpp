// Documents saved as RTF and read back through our RTF import give the same dump: every item with
// its kind, text, character and paragraph formatting by value (style numbers may differ; a
// right-to-left paragraph stays one), list markers with their list kind and level, tables with
// their grid and cells, pictures with their size and notes with their text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "foundation/text/item_text.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "tests/interchange/sample_documents.h"

namespace zt {
namespace {

using namespace writer_test;

// The import settings the round trip reads with: styles are added as the RTF needs them, so
// that formatting comes back by value and lists come back as lists.
IZTRTFReadProperties* ImportSettings() {
  static TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsAddIfNeeded);
  settings.SetParaStyleMode(ztrsAddIfNeeded);
  return &settings;
}

class TRoundTripDoc : public TWriterDoc {
 public:
  IZTRTFReadProperties* GetRTFReadProperties() override { return ImportSettings(); }
};

std::string Font(TZTStyle& sheet, Integer styleNo) {
  const TFontInfo& f = *sheet.TextStyles()->Items(styleNo);
  // Font names compare without case (the import adds styles with the font table's name in lower
  // case).
  std::string s = f.FontName();
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  s += " " + std::to_string(f.Size());
  if (f.Style().Contains(platform::fsBold)) s += " b";
  if (f.Style().Contains(platform::fsItalic)) s += " i";
  if (f.Style().Contains(platform::fsUnderline)) s += " u";
  if (f.Color() != platform::clWindowText) s += " #" + std::to_string(platform::ColorToRGB(f.Color()));
  return s;
}

std::string Para(TZTStyle& sheet, Integer paraNo) {
  const TParaInfo& p = *sheet.ParaStyles()->Items(paraNo);
  return "q" + std::to_string(p.Alignment()) + " li" + std::to_string(sheet.GetAsTwips(p.LeftIndent())) + " sa" +
         std::to_string(sheet.GetAsTwips(p.SpaceAfter())) + " ol" + std::to_string(p.OutlineLevel()) +
         (p.BiDiMode() == ztbdRightToLeft ? " rtl" : "");
}

void ValueDump(TCustomZTData& doc, const std::string& indent, std::vector<std::string>& lines) {
  TZTStyle& sheet = *doc.GetZTStyle();
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    std::string line = indent;
    if (!item->SameAsPrev()) line += item->BR() ? "| " : "[" + Para(sheet, item->ParaNo) + "] ";
    if (item->StyleNo >= 0) {
      line += "\"" + edit_test::Utf8(doc.GetItemTextW(i)) + "\" " + Font(sheet, doc.GetActualStyle(*item));
    } else if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item)) {
      const TZTListLevel* level = marker->GetLevelInfo(&sheet);
      line += "marker " + std::to_string(level ? level->ListType() : -1) + "/" + std::to_string(marker->Level) + " " +
              edit_test::Utf8(marker->DisplayString);
    } else if (auto* picture = dynamic_cast<TZTGraphicItemInfo*>(item)) {
      line += "picture " + std::to_string(picture->GetImageWidth(&sheet)) + "x" +
              std::to_string(picture->GetImageHeight(&sheet));
    } else if (auto* note = dynamic_cast<TCustomZTNoteItemInfo*>(item)) {
      line += item->StyleNo == ztsnEndnote ? "endnote" : "footnote";
      lines.push_back(line);
      ValueDump(*note->Document(), indent + "  ", lines);
      continue;
    } else if (auto* table = dynamic_cast<TZTTableItemInfo*>(item)) {
      line += "table " + std::to_string(table->RowCount()) + "x" + std::to_string(table->ColCount());
      lines.push_back(line);
      for (Integer r = 0; r < table->RowCount(); ++r)
        for (Integer c = 0; c < table->ColCount(); ++c)
          if (TZTTableCellData* cell = table->GetCells(r, c)) {
            lines.push_back(indent + "  cell " + std::to_string(r) + "," + std::to_string(c) + " " +
                            std::to_string(cell->RowSpan()) + "x" + std::to_string(cell->ColSpan()));
            ValueDump(*cell, indent + "    ", lines);
          }
      continue;
    } else {
      line += "item " + std::to_string(item->StyleNo);
    }
    lines.push_back(line);
  }
}

std::vector<std::string> ValueDump(TCustomZTData& doc) {
  std::vector<std::string> lines;
  ValueDump(doc, "", lines);
  return lines;
}

// doc, formatted, written as RTF and read back, holds what it held.
void ExpectSameAfterRTF(TWriterDoc& doc) {
  doc.FormatAll();
  const std::string rtf = RTF(doc);
  TRoundTripDoc back;
  platform::TStringStream in(rtf);
  ASSERT_EQ(back.LoadRTFFromStream(in), rtf_ec_OK);
  EXPECT_EQ(ValueDump(back), ValueDump(doc)) << rtf;
}

// With 8-bit alternatives after every Unicode character and without them (the viewer's own
// options).
TEST(RTFRoundTrip, SamplesReadBackAsTheyWereWritten) {
  for (const TZTRTFOptions options : {ZTRTFOptionBit(ztrtfDuplicateUnicode), TZTRTFOptions{0}}) {
    for (const TSample& sample : Samples()) {
      SCOPED_TRACE(::testing::Message() << sample.name << " options " << options);
      TWriterDoc doc;
      const std::string rtf = SampleRTF(sample, doc, options);
      TRoundTripDoc back;
      platform::TStringStream in(rtf);
      const TZTRTFErrorCode result = back.LoadRTFFromStream(in);
      ASSERT_EQ(result, rtf_ec_OK);
      EXPECT_EQ(ValueDump(back), ValueDump(doc));
    }
  }
}

// A cell that ends with a nested table and one that has an empty paragraph after it: RTF ends
// both with an empty paragraph, the cell's end, so the second writes its own paragraph's end.
TEST(RTFRoundTrip, CellsEndingWithANestedTableOrAParagraphAfterIt) {
  for (const int after : {0, 1, 2}) {
    SCOPED_TRACE(after);
    TWriterDoc doc;
    doc.AddNL(u"Grid", 0, 0);
    TZTTableItemInfo& table = doc.AddTable(1, 2);
    table_test::NameCells(table);
    TZTTableCellData& cell = *table.GetCells(0, 0);
    cell.Clear();
    auto inner = std::make_unique<TZTTableItemInfo>(1, 1, &cell);
    inner->ParaNo = 0;
    table_test::SetText(*inner->GetCells(0, 0), u"n");
    cell.AddItem(u"", std::move(inner));
    for (int i = 0; i < after; ++i) cell.AddNL(u"", 0, 0);
    doc.AddNL(u"End", 0, 0);
    ExpectSameAfterRTF(doc);
  }
}

// Tables one after the other in a cell, and in a cell of such a table, stay apart: each one's
// last row says that a new table follows.
TEST(RTFRoundTrip, TablesOneAfterTheOtherInACellStayApart) {
  TWriterDoc doc;
  doc.AddNL(u"Grid", 0, 0);
  TZTTableItemInfo& table = doc.AddTable(1, 2);
  table_test::NameCells(table);
  TZTTableCellData& cell = *table.GetCells(0, 0);
  cell.Clear();
  for (const char16_t* text : {u"first", u"second"}) {
    auto inner = std::make_unique<TZTTableItemInfo>(2, 1, &cell);
    inner->ParaNo = 0;
    table_test::SetText(*inner->GetCells(0, 0), text);
    table_test::SetText(*inner->GetCells(1, 0), text);
    cell.AddItem(u"", std::move(inner));
  }
  TZTTableCellData& deep = *static_cast<TZTTableItemInfo*>(cell.GetItem(1))->GetCells(1, 0);
  deep.Clear();
  for (const char16_t* text : {u"third", u"fourth"}) {
    auto inner = std::make_unique<TZTTableItemInfo>(1, 2, &deep);
    inner->ParaNo = 0;
    table_test::SetText(*inner->GetCells(0, 1), text);
    deep.AddItem(u"", std::move(inner));
  }
  doc.AddNL(u"End", 0, 0);
  ExpectSameAfterRTF(doc);
}

// The visible sides of each paragraph's border, "-" for none.
std::vector<std::string> BorderSides(TCustomZTData& doc) {
  std::vector<std::string> sides;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (doc.GetItem(i)->SameAsPrev()) continue;
    const TZTBorder& border = *doc.GetZTStyle()->ParaStyles()->Items(doc.GetItem(i)->ParaNo)->Border();
    const TZTBooleanRect& v = *border.VisibleBorders();
    std::string s;
    if (border.Style() != ztbNone) {
      if (v.Left()) s += 'l';
      if (v.Top()) s += 't';
      if (v.Right()) s += 'r';
      if (v.Bottom()) s += 'b';
    }
    sides.push_back(s.empty() ? "-" : s);
  }
  return sides;
}

// The writer marks every bordered paragraph with `brdrbtw`; the lines between the paragraphs of a
// bordered group come back as they were read, and no side gains a line.
TEST(RTFRoundTrip, LinesBetweenParagraphsOfABorderedGroup) {
  TRoundTripDoc doc;
  platform::TStringStream source(
      "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20\\brdrbtw\\brdrs\\brdrw20 lone\\par"
      "\\pard plain\\par\\pard\\brdrbtw\\brdrs\\brdrw20 a\\par b\\par c\\par"
      "\\pard\\brdrb\\brdrs\\brdrw20 rule\\par\\pard end\\par}");
  ASSERT_EQ(doc.LoadRTFFromStream(source), rtf_ec_OK);
  const std::vector<std::string> read = BorderSides(doc);
  EXPECT_EQ(read, (std::vector<std::string>{"-", "-", "-", "t", "t", "b", "-"}));
  doc.FormatAll();
  const std::string rtf = RTF(doc);
  EXPECT_NE(rtf.find("\\brdrbtw\\brdrt"), std::string::npos) << rtf;
  TRoundTripDoc back;
  platform::TStringStream in(rtf);
  ASSERT_EQ(back.LoadRTFFromStream(in), rtf_ec_OK);
  EXPECT_EQ(BorderSides(back), read) << rtf;
}

// What the round trip compares is what the documents hold, whatever their style numbers.
// The first note of `kind` among doc's items, or nullptr.
template <class TNote>
TNote* FirstNote(TCustomZTData& doc) {
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* note = dynamic_cast<TNote*>(doc.GetItem(i))) return note;
  return nullptr;
}

// A footnote that an endnote's text references comes back as that endnote's footnote, with every
// word of both texts, and no mark of its own is left in the endnote's text.
TEST(RTFRoundTrip, AFootnoteInAnEndnoteStaysThatEndnotesFootnote) {
  TWriterDoc doc;
  doc.AddNL(u"Body text", 0, 0);
  auto* endnote = note_test::AddNote<TZTEndnoteItemInfo>(doc, u"inner");
  note_test::AddNote(*endnote->Document(), u"Foot text of the endnote");
  endnote->Document()->AddNL(u" rest of the endnote", 0, -1);
  doc.AddNL(u" after", 0, -1);
  const std::string rtf = RTF(doc);
  TRoundTripDoc back;
  platform::TStringStream in(rtf);
  ASSERT_EQ(back.LoadRTFFromStream(in), rtf_ec_OK);
  EXPECT_EQ(ValueDump(back), ValueDump(doc)) << rtf;
  EXPECT_EQ(FirstNote<TZTFootnoteItemInfo>(back), nullptr);
  TZTEndnoteItemInfo* endnoteBack = FirstNote<TZTEndnoteItemInfo>(back);
  ASSERT_NE(endnoteBack, nullptr);
  TZTNoteData& text = *endnoteBack->Document();
  TZTFootnoteItemInfo* footnoteBack = FirstNote<TZTFootnoteItemInfo>(text);
  ASSERT_NE(footnoteBack, nullptr) << rtf;
  EXPECT_EQ(edit_test::Utf8(footnoteBack->Document()->GetItemTextW(0)), "Foot text of the endnote");
  std::string words;
  for (Integer i = 0; i < text.ItemCount(); ++i)
    if (text.GetItem(i)->StyleNo >= 0) words += edit_test::Utf8(text.GetItemTextW(i)) + "|";
  EXPECT_EQ(words, "inner| rest of the endnote|");
}

class TBinaryNativeDoc : public TWriterDoc {
 public:
  TZTFOptions GetZTFOptions() override {
    TZTFOptions options = TWriterDoc::GetZTFOptions();
    options.Include(ztfoSaveBinary);
    return options;
  }
};

// Notes in the texts of notes, of either kind and one in another as deep as a native-format file
// in the binary form keeps them, come back each in its own note with every word and its kind. A note's text here is
// " <kind> <depth>", its reference, its note if any, and " end <depth>".
TEST(RTFRoundTrip, NotesInNotesComeBackEachInItsOwnNote) {
  // The kinds of the notes, outermost first: 'f' a footnote, 'e' an endnote.
  const std::string deepest = [] {
    std::string kinds;
    for (int i = 0; i < TCustomZTData::MaxZTFNesting - 1; ++i) kinds += i % 3 == 0 ? 'e' : 'f';
    return kinds;
  }();
  for (const std::string& kinds : {std::string("ff"), std::string("fe"), std::string("ee"), std::string("ef"),
                                   std::string("fef"), std::string("eeef"), deepest}) {
    SCOPED_TRACE(kinds);
    TBinaryNativeDoc doc;
    doc.AddNL(u"Body", 0, 0);
    TCustomZTData* text = &doc;
    for (std::size_t depth = 0; depth < kinds.size(); ++depth) {
      const std::u16string words = (kinds[depth] == 'e' ? u" endnote " : u" footnote ") +
                                   platform::UTF8ToUTF16(std::to_string(depth + 1));
      TCustomZTNoteItemInfo* note = nullptr;
      if (kinds[depth] == 'e')
        note = note_test::AddNote<TZTEndnoteItemInfo>(*text, words);
      else
        note = note_test::AddNote(*text, words);
      if (depth > 0) text->AddNL(u" end " + platform::UTF8ToUTF16(std::to_string(depth)), 0, -1);
      note_test::AddReference(*note);
      text = note->Document();
    }
    text->AddNL(u" innermost", 0, -1);
    doc.AddNL(u" after", 0, -1);
    platform::TStringStream native;
    ASSERT_TRUE(doc.SaveZTFToStream(native, false, platform::clNone, nullptr, nullptr, true));
    const std::string rtf = RTF(doc);
    TRoundTripDoc back;
    platform::TStringStream in(rtf);
    ASSERT_EQ(back.LoadRTFFromStream(in), rtf_ec_OK);
    EXPECT_EQ(ValueDump(back), ValueDump(doc)) << rtf.substr(0, 2000);
  }
}

// A paragraph that starts with a note's mark just after a table, and another table after it: the
// note and the paragraph stay out of both tables.
TEST(RTFRoundTrip, ANoteStartingTheParagraphAfterATableStaysOutOfTables) {
  for (const bool endnote : {false, true}) {
    SCOPED_TRACE(endnote);
    TWriterDoc doc;
    doc.AddNL(u"Grid", 0, 0);
    table_test::NameCells(doc.AddTable(1, 2));
    TCustomZTNoteItemInfo* note = nullptr;
    if (endnote)
      note = note_test::AddNote<TZTEndnoteItemInfo>(doc, u"the note");
    else
      note = note_test::AddNote(doc, u"the note");
    note->ParaNo = 0;
    doc.AddNL(u" after the note", 0, -1);
    table_test::NameCells(doc.AddTable(1, 2));
    doc.AddNL(u"End", 0, 0);
    ExpectSameAfterRTF(doc);
  }
}

// A table whose columns were all deleted holds no cell and RTF has no row without cells: it is
// left out, the table before it comes back with its own cells only, and the paragraphs around it
// stay two.
TEST(RTFRoundTrip, ATableWithoutColumnsAddsNoCellsAndNoParagraphs) {
  for (const bool tableBefore : {true, false}) {
    SCOPED_TRACE(tableBefore);
    TWriterDoc doc;
    doc.AddNL(u"Grid", 0, 0);
    if (tableBefore) table_test::SetText(*doc.AddTable(1, 1).GetCells(0, 0), u"only cell");
    std::vector<std::string> expected = ValueDump(doc);
    TZTTableItemInfo& empty = doc.AddTable(2, 1);
    empty.DeleteCols(0, 1, false);
    ASSERT_EQ(empty.ColCount(), 0);
    doc.AddNL(u"End", 0, 0);
    expected.push_back(ValueDump(doc).back());
    doc.FormatAll();
    const std::string rtf = RTF(doc);
    TRoundTripDoc back;
    platform::TStringStream in(rtf);
    ASSERT_EQ(back.LoadRTFFromStream(in), rtf_ec_OK);
    EXPECT_EQ(ValueDump(back), expected) << rtf;
  }
}

TEST(RTFRoundTrip, DumpDescribesFormattingByValue) {
  TWriterDoc doc;
  AddSampleStyles(doc);
  doc.AddNL(u"Title", 2, 1);
  doc.AddNL(u"x", 3, 2);
  EXPECT_EQ(ValueDump(doc), (std::vector<std::string>{"[q2 li0 sa0 ol1] \"Title\" arial 14 b",
                                                      "[q0 li300 sa90 ol0] \"x\" times new roman 10 i #16711680"}));
}

}  // namespace
}  // namespace zt
