// Plain text into and out of documents: line ends, form feeds, tabs, byte-order marks, line and
// paragraph separators, code pages, and file loading and saving.
#include <gtest/gtest.h>

#include "foundation/text/item_text.h"
#include "interchange/text/plain_text.h"
#include "tests/interchange/sample_documents.h"
#include "tests/model/note_test_support.h"
#include "tests/support/temp_dir.h"

namespace zt {
namespace {

using namespace writer_test;
using Lines = std::vector<std::string>;

// Text style 2 is 8-bit in code page 1251 (RUSSIAN_CHARSET).
class PlainText : public ::testing::Test {
 protected:
  PlainText() {
    TFontInfo* cyrillic = doc.sheet.TextStyles()->Add();
    cyrillic->SetUnicode(false);
    cyrillic->SetCharset(204);
    doc.sheet.ParaStyles()->Add();
  }
  std::string Saved(bool unicode, bool signature, platform::Cardinal codePage = 1252) {
    platform::TStringStream s;
    EXPECT_TRUE(doc.SaveTextToStream("", s, 0, false, false, unicode, signature, codePage));
    return s.DataString();
  }
  TWriterDoc doc;
};

TEST_F(PlainText, LinesOf8BitText) {
  struct Case {
    const char* name;
    std::string text;
    Integer spacesInTab;
    Lines expected;
  };
  const Case cases[] = {
      {"CR LF", "A\r\nB", 8, {"0/0 A", "0/1 B"}},
      {"CR LF LF: one empty paragraph between", "A\r\n\nB", 8, {"0/0 A", "0/1 ", "0/1 B"}},
      {"LF CR, CR alone", "A\n\rB\rC", 8, {"0/0 A", "0/1 B", "0/1 C"}},
      {"a form feed breaks the page", "A\fB", 8, {"0/0 A", "0/1 pb B"}},
      {"a tab becomes four spaces", "A\tB", 4, {"0/0 A    B"}},
      {"a tab becomes an item", "A\tB", 0, {"0/0 A", "-12/0+", "0/0+ B"}},
      {"a line starting with a tab item", "\tB", 0, {"0/0 ", "-12/0+", "0/0+ B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.Clear();
    doc.sheet.SetSpacesInTab(c.spacesInTab);
    EXPECT_TRUE(doc.AddTextNLA(c.text, 0, 0, 1));
    EXPECT_EQ(DumpItems(doc), c.expected);
  }
  // One paragraph: the other lines become line breaks.
  doc.Clear();
  EXPECT_TRUE(doc.AddTextBlockNLA("A\r\nB\r\nC", 0, 1));
  EXPECT_EQ(DumpItems(doc), (Lines{"0/1 A", "0/1 br B", "0/1 br C"}));
  EXPECT_TRUE(doc.AllowNewPara());  // the mode is restored
}

// A cell cannot carry page breaks: a form feed there only starts a paragraph.
TEST_F(PlainText, FormFeedInATableCell) {
  TZTTableCellData& cell = *doc.AddTable(1, 1).GetCells(0, 0);
  cell.Clear();
  EXPECT_TRUE(cell.AddTextNLA("A\fB", 0, 0, 0));
  EXPECT_EQ(DumpItems(cell), (Lines{"0/0 A", "0/0 B"}));
}

TEST_F(PlainText, CodePagesOn8BitInput) {
  // Cyrillic bytes of code page 1251 into a Unicode style.
  EXPECT_TRUE(doc.AddTextNLEx("\xCF\xF0\xE8", 0, 0, 0, false, true, 1251, {}));
  // The same bytes into the 8-bit style stay as they are.
  EXPECT_TRUE(doc.AddTextNLA("\xCF\xF0\xE8", 2, 0, 0));
  EXPECT_EQ(DumpItems(doc), (Lines{"0/0 \xD0\x9F\xD1\x80\xD0\xB8", "2/0 \xD0\x9F\xD1\x80\xD0\xB8"}));
}

TEST_F(PlainText, UnicodeText) {
  struct Case {
    const char* name;
    std::u16string text;
    bool defAsSingleParagraph;
    Lines expected;
  };
  const Case cases[] = {
      {"line and paragraph separators", u"A\u2028B\u2029C\vD", false,
       {"0/0 A", "0/1 br B", "0/1 C", "0/1 br D"}},
      {"one paragraph unless U+2029", u"A\r\nB\u2029C", true, {"0/0 A", "0/1 br B", "0/1 C"}},
      {"form feed", u"A\fB", false, {"0/0 A", "0/1 pb B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.Clear();
    doc.AddTextNLW(c.text, 0, 0, 1, c.defAsSingleParagraph);
    EXPECT_EQ(DumpItems(doc), c.expected);
    EXPECT_TRUE(doc.AllowNewPara());
  }
}

TEST_F(PlainText, ByteOrderMarksAndOddLengths) {
  platform::TStringStream little(std::string("\xFF\xFE" "A\0\r\0\n\0B\0", 10));
  EXPECT_TRUE(doc.LoadTextFromStreamW(little, 0, 0, false));
  platform::TStringStream big(std::string("\xFE\xFF\0C\0\r\0\n\0D", 10));
  EXPECT_TRUE(doc.LoadTextFromStreamW(big, 0, 1, false));
  EXPECT_EQ(DumpItems(doc), (Lines{"0/0 A", "0/0 B", "0/1 C", "0/1 D"}));

  platform::TStringStream odd(std::string("A\0B", 3));
  EXPECT_FALSE(doc.LoadTextFromStreamW(odd, 0, 0, false));
  EXPECT_THROW(doc.AddTextNLWRaw(std::string("A\0B", 3), 0, 0, 0, false), EZentrovaError);
}

TEST_F(PlainText, EmptyStreams) {
  platform::TStringStream empty8;
  EXPECT_TRUE(doc.LoadTextFromStream(empty8, 0, 0, false, 0));
  EXPECT_EQ(doc.ItemCount(), 0);
  platform::TStringStream empty16;
  EXPECT_TRUE(doc.LoadTextFromStreamW(empty16, 0, 0, false));
  EXPECT_EQ(DumpItems(doc), (Lines{"0/0 "}));
  // NUL bytes of 8-bit text become question marks.
  platform::TStringStream nul(std::string("a\0b", 3));
  EXPECT_TRUE(doc.LoadTextFromStream(nul, 0, 1, false, 0));
  EXPECT_EQ(DumpItems(doc).back(), "0/1 a?b");
}

TEST_F(PlainText, Saving) {
  doc.AddNL(u"A", 0, 0);
  doc.AddNL(u"\u0411", 0, 0);  // Cyrillic capital be
  doc.AddNLA("\xC1", 2, 0);    // the same letter, 8-bit in code page 1251
  doc.AddNL(u"\u4E2D", 0, 0);
  doc.GetItem(1)->SetPageBreakBefore(true);
  EXPECT_EQ(Saved(false, false, 1251), "A\r\n\xC1\r\n\xC1\r\n?");
  EXPECT_EQ(Saved(true, true), std::string("\xFF\xFE") + UnicodeToRaw(u"A\r\n\u0411\r\n\u0411\r\n\u4E2D"));
  EXPECT_EQ(Saved(true, false), UnicodeToRaw(u"A\r\n\u0411\r\n\u0411\r\n\u4E2D"));
  ZTSaveTextPageBreaks = true;
  EXPECT_EQ(Saved(false, false, 1251), "A\f\xC1\r\n\xC1\r\n?");
  ZTSaveTextPageBreaks = false;
  // Code page 0 is the document's default code page.
  doc.sheet.SetDefCodePage(1251);
  EXPECT_EQ(Saved(false, false, 0), "A\r\n\xC1\r\n\xC1\r\n?");
}

TEST_F(PlainText, HiddenTextIsLeftOutOfTextOnly) {
  TFontInfo* hidden = doc.sheet.TextStyles()->Add();
  hidden->SetOptions(TZTTextOptions{ztteoHidden});
  const Integer hiddenNo = doc.sheet.TextStyles()->Count() - 1;
  doc.AddNL(u"A", 0, 0);
  doc.AddNL(u"H", hiddenNo, 0);
  doc.AddNL(u"C", 0, 0);
  platform::TStringStream all, textOnly;
  ASSERT_TRUE(doc.SaveTextToStream("", all, 0, false, false, false, false, 1252));
  ASSERT_TRUE(doc.SaveTextToStream("", textOnly, 0, false, true, false, false, 1252));
  EXPECT_EQ(all.DataString(), "A\r\nH\r\nC");
  EXPECT_EQ(textOnly.DataString(), "A\r\nC");
}

TEST_F(PlainText, FilesLoadAndSave) {
  zt_test::TempDir dir;
  const std::string file = dir.File("text.txt");
  doc.AddNL(u"One", 0, 0);
  doc.AddNL(u"Two", 0, 0);
  ASSERT_TRUE(doc.SaveText(file, 0, true, 0));
  EXPECT_EQ(platform::ReadFileBytes(file), std::string("\xFF\xFE") + UnicodeToRaw(u"One\r\nTwo"));
  TWriterDoc back;
  ASSERT_TRUE(back.LoadTextW(file, 0, 0, false));
  EXPECT_EQ(DumpItems(back), (Lines{"0/0 One", "0/0 Two"}));
  ASSERT_TRUE(doc.SaveText(file, 0, false, 1252));
  EXPECT_EQ(platform::ReadFileBytes(file), "One\r\nTwo");

  // A file that cannot be opened or written: False, never an exception.
  EXPECT_FALSE(back.LoadText(dir.File("missing.txt"), 0, 0, false, 0));
  EXPECT_FALSE(back.LoadTextW(dir.File("missing.txt"), 0, 0, false));
  EXPECT_FALSE(doc.SaveText(dir.File("missing/text.txt"), 0, false, 0));
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"text.txt"});
}

TEST_F(PlainText, EndnotesFollowTheText) {
  doc.AddNL(u"Body", 0, 0);
  note_test::AddNote<TZTEndnoteItemInfo>(doc, u"End one");
  note_test::AddNote<TZTEndnoteItemInfo>(doc, u"End two");
  platform::TStringStream s;
  ASSERT_TRUE(doc.SaveTextToStream("", s, 9, false, false, false, false, 1252));
  EXPECT_EQ(s.DataString(), "Body[i][ii]\r\n---\r\nEnd one\r\nEnd two");
}

// An endnote in the text of a footnote or of an endnote follows the text with the others, where
// its mark stands: inside the note that holds it, after that note's own text.
TEST_F(PlainText, EndnotesInTheTextsOfNotesFollowTheTextWhereTheirMarksStand) {
  doc.AddNL(u"Body", 0, 0);
  TZTFootnoteItemInfo* foot = note_test::AddNote(doc, u"Foot");
  note_test::AddNote<TZTEndnoteItemInfo>(*note_test::AddNote(*foot->Document(), u"Deep foot")->Document(),
                                         u"In a footnote's footnote");
  note_test::AddNote<TZTEndnoteItemInfo>(*foot->Document(), u"In a footnote");
  TZTEndnoteItemInfo* end = note_test::AddNote<TZTEndnoteItemInfo>(doc, u"End one");
  note_test::AddNote<TZTEndnoteItemInfo>(*end->Document(), u"In an endnote");
  note_test::AddNote<TZTEndnoteItemInfo>(doc, u"End two");
  platform::TStringStream s;
  ASSERT_TRUE(doc.SaveTextToStream("", s, 9, false, false, false, false, 1252));
  EXPECT_EQ(s.DataString(),
            "Body1 [Foot1 [Deep foot[i]][i]][i][ii]\r\n---\r\nIn a footnote's footnote\r\nIn a footnote\r\n"
            "End one[i]\r\nIn an endnote\r\nEnd two");
}

// The text LibreOffice must find in each sample's RTF is the document's own text: one line per
// paragraph or cell, list labels left out (notes, whose number LibreOffice shows, aside).
TEST(PlainTextSamples, SampleTextIsTheDocumentsText) {
  for (const TSample& sample : Samples()) {
    if (sample.hasHeaderFooter) continue;
    SCOPED_TRACE(sample.name);
    TWriterDoc doc, header, footer;
    sample.build(doc, header, footer);
    platform::TStringStream s;
    ASSERT_TRUE(doc.SaveTextToStream("", s, 0, false, true, true, false, 0));
    const std::string utf8 = platform::UTF16ToUTF8(RawToUnicode(s.DataString()));
    std::string text;
    std::size_t start = 0;
    while (start <= utf8.size()) {
      std::size_t end = utf8.find("\r\n", start);
      if (end == std::string::npos) end = utf8.size();
      std::string line = utf8.substr(start, end - start);
      start = end + 2;
      for (const std::string& label : sample.listLabels)
        if (line.rfind(label + " ", 0) == 0) line.erase(0, label.size() + 1);
      if (line.empty()) continue;
      if (!text.empty()) text += "\n";
      text += line;
    }
    EXPECT_EQ(text, sample.text);
  }
}

}  // namespace
}  // namespace zt
