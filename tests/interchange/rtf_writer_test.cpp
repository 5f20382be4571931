// The RTF writer: the header and its tables, paragraph and character formatting, text escaping,
// bookmarks, hyperlinks, headers and footers, selections and file saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_rtf.h"
#include "interchange/rtf_writer/rtf_tables.h"
#include "model/items/break_items.h"
#include "model/zt_checkpoints.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/random.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/model/note_test_support.h"
#include "tests/support/temp_dir.h"

namespace zt {
namespace {

using namespace writer_test;

// Each test builds a small document in memory, saves it through RTF() and checks the text that
// comes back, either whole or only the part Body() returns after the header tables. Style 0 of the
// sheet is what most texts use, so a test changes the sheet first and then adds items that name a
// style by index. A paragraph number of -1 continues the current paragraph. Expected strings are
// exact, so a change in word order or spacing in the writer shows up here. The colour table begins
// with an empty entry 0, which makes black 1, red 6 and white 8, and a colour the document adds is
// 17.
constexpr const char* kFixedColors =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}";

TEST(RTFWriter, OneParagraphDocument) {
  TWriterDoc doc;
  doc.AddNL(u"Hello", 0, 0);
  // The whole file is compared once here, so the order of header, font table, colour table and
  // body is fixed. Font sizes are in half points: \fs20 is 10 points.
  EXPECT_EQ(RTF(doc), std::string("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang0\\deflangfe0") +
                          "{\\fonttbl{\\f0\\fnil Arial;}}" + kFixedColors + "\r\n" + kBodyMark + "\r\n" +
                          "\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 \\ltrch Hello\\par}");
}

// Zero bytes are no RTF: an empty document is still a complete one.
TEST(RTFWriter, EmptyDocumentIsAValidDocument) {
  TWriterDoc doc;
  const std::string rtf = RTF(doc);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  // With no items the body is a single paragraph end and the brace that closes the document group.
  EXPECT_EQ(Body(rtf), "\\par}");
  EXPECT_TRUE(BracesBalance(rtf));

  zt_test::TempDir dir;
  ASSERT_TRUE(doc.SaveRTF(dir.File("empty.rtf"), false, platform::clNone, nullptr));
  // Saving to a file and saving to a stream must give the same bytes.
  EXPECT_EQ(platform::ReadFileBytes(dir.File("empty.rtf")), rtf);
}

TEST(RTFWriter, ParagraphsShareFormattingUntilItChanges) {
  TWriterDoc doc;
  TParaInfo* centred = doc.sheet.ParaStyles()->Add();
  centred->SetAlignment(ztaCenter);
  doc.AddNL(u"A", 0, 0);
  doc.AddNL(u"B", 0, 0);
  doc.AddNL(u"C", 1, 1);
  // B has the styles of A, so only \par separates them. C changes the paragraph style; \pard
  // resets everything a reader holds, so the full set of words is written again, followed by
  // \plain and the character formatting.
  EXPECT_EQ(Body(RTF(doc)),
            "\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 \\ltrch A"
            "\r\n\\par B"
            "\r\n\\par \\pard\\fi0\\li0\\qc\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 \\ltrch C\\par}");
}

// One paragraph style per case; the words its paragraph formatting must (and must not) hold.
TEST(RTFWriter, ParagraphFormattingWords) {
  // setUp changes paragraph style 0 before any text is added. A null absent means the case has
  // nothing to rule out.
  struct Case {
    const char* name;
    void (*setUp)(TParaInfo&);
    const char* expected;
    const char* absent;
  };
  // Line spacing in percent is written in 240ths of a line: 150 percent gives 240 * 1.5 = 360 with
  // \slmult1. At 100 percent no spacing word is written at all.
  const Case cases[] = {
      {"150 percent", [](TParaInfo& p) { p.SetLineSpacing(150); }, "\\sl360\\slmult1", nullptr},
      {"100 percent", [](TParaInfo& p) { p.SetLineSpacing(100); }, "\\fi0", "\\sl"},
      {"exactly 20 pixels",
       [](TParaInfo& p) {
         // Pixels become twips at 15 each, so 20 pixels are 300. RTF marks an exact height by a
         // negative value and a minimum height by a positive one, which is the only difference
         // from the next case.
         p.SetLineSpacingType(ztlsLineHeightExact);
         p.SetLineSpacing(20);
       },
       "\\sl-300\\slmult0", nullptr},
      {"at least 20 pixels",
       [](TParaInfo& p) {
         p.SetLineSpacingType(ztlsLineHeightAtLeast);
         p.SetLineSpacing(20);
       },
       "\\sl300\\slmult0", nullptr},
      {"keep together and with next",
       [](TParaInfo& p) { p.SetOptions(TZTParaOptions{ztpaoKeepLinesTogether, ztpaoKeepWithNext}); },
       "\\keep\\keepn\\fi0", nullptr},
      {"indents", [](TParaInfo& p) {
         // The same factor of 15 applies to indents, sign included: -10 becomes -150, 20 becomes
         // 300 and 4 becomes 60.
         p.SetFirstIndent(-10);
         p.SetLeftIndent(20);
         p.SetRightIndent(4);
       }, "\\fi-150\\li300\\ql\\ri60", nullptr},
      {"right to left heading", [](TParaInfo& p) {
         p.SetBiDiMode(ztbdRightToLeft);
         // The outline level counts from 1 in the style and from 0 in RTF, so level 2 is written
         // as \outlinelevel1.
         p.SetOutlineLevel(2);
         p.SetAlignment(ztaJustify);
       }, "\\qj\\ri0\\rtlpar\\outlinelevel1", nullptr},
      {"background", [](TParaInfo& p) { p.Background()->SetColor(0x0000FF); }, "\\cbpat6\\sb0", nullptr},
      {"thick border lowers the spacing",
       [](TParaInfo& p) {
         // Only the top and right sides are visible. The thick and thin lines swap order between
         // them, \brdrthtnmg on top and \brdrtnthmg on the right, so that the thick line stays on
         // the same side of the frame. Space before is 3 pixels, or 45 twips, and comes out as 15
         // because the top border takes 30. There is no bottom border, so the 15 twips after the
         // paragraph stay whole.
         p.Border()->SetStyle(ztbThickInside);
         p.Border()->SetColor(0x0000FF);
         p.Border()->SetWidth(1);
         p.Border()->BorderOffsets()->SetTop(2);
         p.Border()->VisibleBorders()->SetValues(false, true, true, false);
         p.SetSpaceBefore(3);
         p.SetSpaceAfter(1);
       },
       "\\brdrbtw\\brdrt\\brsp30\\brdrthtnmg\\brdrcf6\\brdrw30\\brdrr\\brsp0\\brdrtnthmg\\brdrcf6\\brdrw30"
       "\\sb15\\sa15\\itap0 ",
       "\\brdrl"},
      {"tabs", [](TParaInfo& p) {
         // The tab at 100 is added before the one at 50, yet the output lists them by position:
         // 750 twips, then 1500. Alignment and leader words come before the \tx they belong to.
         TZTTabInfo* right = p.Tabs()->Add();
         right->SetPosition(100);
         right->SetAlign(zttaRight);
         right->SetLeader("-");
         TZTTabInfo* dots = p.Tabs()->Add();
         dots->SetPosition(50);
         dots->SetAlign(zttaCenter);
         dots->SetLeader("\xC2\xB7");
       }, "\\tqc\\tlmdot\\tx750\\tqr\\tlhyph\\tx1500\\ql", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps one case's style changes out of the next.
    TWriterDoc doc;
    c.setUp(*doc.sheet.ParaStyles()->Items(0));
    doc.AddNL(u"x", 0, 0);
    const std::string body = Body(RTF(doc));
    EXPECT_TRUE(Contains(body, c.expected)) << body;
    if (c.absent) {
      EXPECT_FALSE(Contains(body, c.absent)) << body;
    }
  }
}

TEST(RTFWriter, FontNameCannotEndItsEntryEarly) {
  TWriterDoc doc;
  // A semicolon ends a font table entry, so it is dropped from the name rather than escaped.
  doc.sheet.TextStyles()->Items(0)->SetFontName("Odd;Name");
  doc.AddNL(u"a", 0, 0);
  EXPECT_TRUE(Contains(RTF(doc), "{\\fonttbl{\\f0\\fnil OddName;}")) << RTF(doc);
}

// A font's family class is written as its family word; the same name in two classes is two fonts.
TEST(RTFWriter, FontTableNamesTheFamilyClass) {
  TWriterDoc doc;
  doc.sheet.TextStyles()->Items(1)->SetFontName("Book Antiqua");
  doc.sheet.TextStyles()->Items(1)->SetFamilyClass(platform::FF_ROMAN);
  // The sheet starts with two text styles, so the added one has index 2, the number used for the
  // second text below.
  TFontInfo* mono = doc.sheet.TextStyles()->Add();
  mono->SetFontName("Book Antiqua");
  mono->SetFamilyClass(platform::FF_MODERN);
  doc.AddNL(u"a", 1, 0);
  doc.AddNL(u"b", 2, -1);
  const std::string rtf = RTF(doc);
  EXPECT_TRUE(Contains(rtf, "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman Book Antiqua;}{\\f2\\fmodern Book Antiqua;}}"))
      << rtf;
}

TEST(RTFWriter, CharacterFormattingWordsAndColours) {
  TWriterDoc doc;
  TFontInfo& font = *doc.sheet.TextStyles()->Items(1);
  font.SetFontName("Times New Roman");
  font.SetCharset(204);
  font.SetSize(12);
  font.SetStyle(platform::TFontStyles{platform::fsBold, platform::fsItalic, platform::fsUnderline});
  font.SetUnderlineType(ztutDouble);
  font.SetUnderlineColor(0x123456);
  font.SetSubSuperScriptType(ztsssSuperScript);
  font.SetVShift(25);
  font.SetCharScale(80);
  font.SetColor(0x0000FF);
  font.SetBackColor(0xFFFFFF);
  TFontInfo* lower = doc.sheet.TextStyles()->Add();
  lower->SetFontName("arial");  // the same font as style 0
  doc.AddNL(u"a", 1, 0);
  doc.AddNL(u"b", 2, -1);
  const std::string rtf = RTF(doc);
  EXPECT_TRUE(Contains(rtf, "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset204 Times New Roman;}}")) << rtf;
  // Pure red and white reuse the fixed colours; the underline colour is new and comes after them.
  EXPECT_TRUE(Contains(rtf, "\\red192\\green192\\blue192;\\red86\\green52\\blue18;}")) << rtf;
  const std::string body = Body(rtf);
  EXPECT_TRUE(Contains(body, "\\plain \\f1\\b\\i\\uldb\\ulc17\\super\\up6\\charscalex80\\lang1049\\fs24\\chcbpat8\\cf6 "
                             "\\ltrch a"))
      << body;
  // The superscript run ends with its own word; the next run writes its formatting.
  EXPECT_TRUE(Contains(body, "\\ltrch a\\nosupersub \\plain \\f0\\fs20 \\ltrch b")) << body;
}

// A font or colour the tables lack is written as the default entry.
TEST(RTFWriter, MissingFontOrColourIsTheDefaultEntry) {
  TWriterDoc doc;
  TFontInfo& font = *doc.sheet.TextStyles()->Items(0);
  font.SetColor(0x0000FF);
  font.SetBackColor(0x00FF00);
  // These tables were never filled from the document, so every lookup of a font or colour fails.
  // The writer must then fall back to index 0 and not print a negative index.
  TZTRTFTables empty;
  platform::TStringStream text;
  font.SaveRTFToStream(text, 0, nullptr, &empty);
  EXPECT_EQ(text.DataString(), "\\f0\\fs20\\chcbpat0\\cf0");
  platform::TFont markerFont;
  markerFont.SetColor(0x0000FF);
  platform::TStringStream marker;
  // List markers take their font by a separate function, so the same fallback is checked there
  // too.
  SaveRTFMarkerFont(marker, markerFont, &empty, &doc.sheet);
  EXPECT_FALSE(Contains(marker.DataString(), "-1")) << marker.DataString();
  EXPECT_TRUE(Contains(marker.DataString(), "\\cf0")) << marker.DataString();
}

TEST(RTFWriter, TextIsEscapedAndUnicodeIsSigned) {
  TWriterDoc doc;
  doc.AddNL(u"a\\b{c}d \u00E9 \u4E2D \uFFFD", 0, 0);
  std::string body = Body(RTF(doc));
  EXPECT_TRUE(Contains(body, "a\\\\b\\{c\\}d \\u233 \\'e9 \\u20013 ? \\u-3 ?")) << body;

  doc.rtfOptions = 0;  // no ANSI alternatives
  const std::string rtf = RTF(doc);
  EXPECT_TRUE(Contains(rtf, "\\uc0\\deff0")) << rtf;
  body = Body(rtf);
  // The first space after each number only ends the control word. The second is the text's own
  // space, which is why the last character, with nothing after it, has just one.
  EXPECT_TRUE(Contains(body, "d \\u233  \\u20013  \\u-3 \\par}")) << body;
}

TEST(RTFWriter, BookmarksAreNamedFromTheirCheckpoints) {
  TWriterDoc doc;
  doc.AddNL(u"A", 0, 0);
  doc.AddNL(u"B", 0, 0);
  doc.AddNL(u"C", 0, 0);
  // A space cannot stay in a bookmark name and becomes an underscore. Checkpoints without a name
  // get a generated one with a number, so that the two below stay distinct.
  doc.AddCheckpointToItem(0, {}, false, u"first one");
  doc.AddCheckpointToItem(1, {}, false, u"");
  doc.AddCheckpointToItem(2, {}, false, u"");
  const std::string body = Body(RTF(doc));
  EXPECT_TRUE(Contains(body, "{\\*\\bkmkstart first_one}{\\*\\bkmkend first_one}")) << body;
  EXPECT_TRUE(Contains(body, "{\\*\\bkmkstart ZentrovaCheckpoint1}")) << body;
  EXPECT_TRUE(Contains(body, "{\\*\\bkmkstart ZentrovaCheckpoint2}{\\*\\bkmkend ZentrovaCheckpoint2}")) << body;
}

TEST(RTFWriter, HyperlinkFields) {
  TWriterDoc doc;
  doc.sheet.TextStyles()->Items(1)->SetJump(true);
  doc.AddNL(u"see ", 0, 0);
  doc.AddNL(u"part", 1, -1);
  doc.AddNL(u"web", 1, -1);
  // Item 1 keeps link 0 and item 2 is given link 1; these numbers pick the entries of targets and
  // linkExtras.
  doc.GetItem(2)->JumpID = 1;
  // A leading # marks a place in the document: it turns into the \l switch, and the rest is
  // changed the way bookmark names are, so "Part 2" becomes Part_2 and matches its bookmark.
  doc.targets[0] = u"#Part 2";
  doc.targets[1] = u"http://x.org/{a}\\b";
  // The extra text follows the quoted address inside the field instruction. Its backslash and
  // braces are escaped like those of the address, or they would be read as RTF control words and
  // groups.
  doc.linkExtras[1] = u"\\o \"tip {1}\"";
  const std::string rtf = RTF(doc);
  const std::string body = Body(rtf);
  EXPECT_TRUE(Contains(body, "{\\field{\\*\\fldinst HYPERLINK \\\\l \"Part_2\"}{\\fldrslt \\plain \\f0\\fs20 \\ltrch "
                             "part}}"))
      << body;
  EXPECT_TRUE(Contains(body, "HYPERLINK \"http://x.org/\\{a\\}\\\\b\" \\\\o \"tip \\{1\\}\"}{\\fldrslt ")) << body;
  EXPECT_TRUE(BracesBalance(rtf));
}

TEST(RTFWriter, StyleSheetOnlyWhenAsked) {
  TWriterDoc doc;
  doc.sheet.ParaStyles()->Items(0)->SetStandard(true);
  doc.sheet.ParaStyles()->Items(0)->SetStyleName("Normal");
  doc.sheet.TextStyles()->Items(1)->SetStandard(true);
  doc.sheet.TextStyles()->Items(1)->SetStyleName("Emph {x}");
  doc.AddNL(u"a", 0, 0);
  doc.AddNL(u"b", 1, -1);
  std::string rtf = RTF(doc);
  EXPECT_FALSE(Contains(rtf, "{\\stylesheet")) << rtf;
  EXPECT_FALSE(Contains(rtf, "\\s0")) << rtf;
  EXPECT_FALSE(Contains(rtf, "\\cs")) << rtf;

  doc.rtfOptions |= ZTRTFOptionBit(ztrtfSaveStyleSheet);
  rtf = RTF(doc);
  // Paragraph and character styles share one run of numbers. With a single paragraph style at \s0,
  // text style 0 becomes \cs1 and text style 1 becomes \cs2, and the body must use the same
  // numbers.
  EXPECT_TRUE(Contains(rtf, "{\\stylesheet{\\s0\\fi0\\li0\\ql\\ri0\\sb0\\sa0 Normal;}{\\*\\cs1\\f0\\fs20 Font Style;}"
                            "{\\*\\cs2\\f0\\fs20 Emph \\{x\\};}}"))
      << rtf;
  const std::string body = Body(rtf);
  EXPECT_TRUE(Contains(body, "\\pard\\s0\\fi0")) << body;
  EXPECT_TRUE(Contains(body, "\\plain \\cs1\\f0\\fs20 \\ltrch a")) << body;
  EXPECT_TRUE(Contains(body, "\\plain \\cs2\\f0\\fs20 \\ltrch b")) << body;
}

TEST(RTFWriter, StyleNamesCannotEndTheirEntry) {
  TWriterDoc doc;
  doc.rtfOptions |= ZTRTFOptionBit(ztrtfSaveStyleSheet);
  // Semicolons are dropped, while braces and the backslash are escaped. The one semicolon left in
  // the expected text is the end of the entry itself.
  doc.sheet.ParaStyles()->Items(0)->SetStyleName("P;}{\\evil;");
  doc.sheet.TextStyles()->Items(0)->SetStyleName("T;x");
  doc.sheet.ParaStyles()->Items(0)->SetStandard(true);
  doc.sheet.TextStyles()->Items(0)->SetStandard(true);
  doc.AddNL(u"a", 0, 0);
  const std::string rtf = RTF(doc);
  EXPECT_TRUE(Contains(rtf, " P\\}\\{\\\\evil;}")) << rtf;
  EXPECT_TRUE(Contains(rtf, " Tx;}")) << rtf;
  EXPECT_TRUE(BracesBalance(rtf));
}

TEST(RTFWriter, TableAfterTableWithAPageBreak) {
  TWriterDoc doc;
  doc.AddTable(1, 1);
  doc.AddTable(1, 1);
  doc.GetItem(1)->SetPageBreakBefore(true);
  doc.FormatAll();
  const std::string rtf = RTF(doc);
  // Two tables in a row need a paragraph between them, since a reader would otherwise join their
  // rows into one table. The page break goes into that paragraph.
  EXPECT_TRUE(Contains(Body(rtf), "\\row}\r\n\\page \\par {\\trowd")) << Body(rtf);
  EXPECT_TRUE(BracesBalance(rtf));
}

// A document with a header and a footer document on its style sheet, a paragraph in each.
struct TPageDocs {
  TPageDocs(std::u16string_view head, std::u16string_view foot, std::u16string_view body) {
    header.style = footer.style = &doc.sheet;
    header.AddNL(head, 0, 0);
    footer.AddNL(foot, 0, 0);
    doc.AddNL(body, 0, 0);
  }
  // Header and footer point to the sheet inside doc. Members are destroyed in reverse order, so
  // doc must stay first for the sheet to outlive them.
  TWriterDoc doc, header, footer;
};

TEST(RTFWriter, HeadersFootersAndNotes) {
  TPageDocs page(u"Head", u"Foot", u"Body");
  TWriterDoc& doc = page.doc;
  note_test::AddNote(doc, u"Note {x}");
  TZTRTFHeaderFooters hf;
  hf.Header = &page.header;
  // The footer for even pages is written as \footerl, the left-hand page in RTF.
  hf.EvenPagesFooter = &page.footer;
  const std::string rtf = RTF(doc, hf);
  EXPECT_TRUE(Contains(rtf, "\\fet2{\\*\\ftnsep\\pard\\plain\\chftnsep }{\\*\\ftnsepc\\pard\\plain\\chftnsepc}"));
  EXPECT_TRUE(Contains(rtf, "{\\header \r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 \\ltrch "
                            "Head\\par}{\\footerl \r\n\\pard"))
      << rtf;
  // The note's group closes straight after its last text, without the \par that ends the header
  // and footer text.
  EXPECT_TRUE(Contains(Body(rtf), "\\chftn{\\footnote \r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain "
                                  "\\f0\\fs20 \\ltrch Note \\{x\\}}"))
      << Body(rtf);
  EXPECT_TRUE(BracesBalance(rtf));
}

// Without ANSI alternatives the header says \uc0, which readers that parse a note, header or
// footer afresh (LibreOffice) forget: each such group says it again, also a note in a table
// cell or in a header. Table cells are plain groups and keep the count; with alternatives the
// count is RTF's default and nothing is added.
TEST(RTFWriter, EveryStorySaysAZeroUnicodeCountAgain) {
  TPageDocs page(u"Head \u03B1 x", u"Foot \u03B1 x", u"Body");
  TWriterDoc &doc = page.doc, &header = page.header, &footer = page.footer;
  note_test::AddNote(header, u"Header note \u03B1 x");
  note_test::AddNote(doc, u"Note \u03B1 x");
  note_test::AddNote<TZTEndnoteItemInfo>(doc, u"End \u03B1 x");
  TZTTableItemInfo& table = doc.AddTable(1, 1);
  // The cell is emptied first so that the text added next is its first item.
  table.GetCells(0, 0)->Clear();
  table.GetCells(0, 0)->AddNL(u"Cell \u03B1 x", 0, 0);
  note_test::AddNote(*table.GetCells(0, 0), u"Cell note \u03B1 x");
  doc.FormatAll();
  TZTRTFHeaderFooters hf;
  hf.Header = &header;
  hf.FirstPageFooter = &footer;
  // Each entry pairs the words that open a group with the first words of its text. The search is
  // case sensitive, so "Note " does not match "Header note " or "Cell note ".
  const struct {
    const char* opening;
    const char* words;
  } stories[] = {
      {"{\\header ", "Head "},       {"{\\footerf ", "Foot "},         {"{\\footnote ", "Header note "},
      {"{\\footnote ", "Note "},     {"{\\footnote\\ftnalt ", "End "}, {"{\\footnote ", "Cell note "},
  };
  for (const bool alternatives : {false, true}) {
    SCOPED_TRACE(alternatives ? "with alternatives" : "without alternatives");
    doc.rtfOptions = header.rtfOptions = footer.rtfOptions = alternatives ? ZTRTFOptionBit(ztrtfDuplicateUnicode) : 0;
    const std::string rtf = RTF(doc, hf);
    // U+03B1 is 945. With alternatives a question mark follows the number; without them there are
    // two spaces, one ending the control word and one from the text.
    const std::string alpha = alternatives ? "\\u945 ? x" : "\\u945  x";
    for (const auto& story : stories) {
      SCOPED_TRACE(story.words);
      const std::size_t at = rtf.find(story.words + alpha);
      ASSERT_NE(at, std::string::npos) << rtf;
      // Searching backwards from the text finds the nearest opening before it, which picks the
      // right group among the several footnotes.
      const std::size_t opening = rtf.rfind(story.opening, at);
      ASSERT_NE(opening, std::string::npos) << rtf;
      const std::string start = rtf.substr(opening, at - opening);
      // The two sides must agree: the count has to stand directly after the opening word without
      // alternatives, and must be missing there with them.
      EXPECT_EQ(start.rfind(std::string(story.opening) + "\\uc0 \r\n\\pard", 0) == 0, !alternatives) << start;
      EXPECT_EQ(CountOf(start, "\\uc"), alternatives ? 0 : 1) << start;
    }
    const std::size_t cell = rtf.find("Cell " + alpha);
    ASSERT_NE(cell, std::string::npos) << rtf;
    // The stretch from the start of the row to the cell's text must hold no count. The cell's own
    // note comes after that text and so is not part of it.
    const std::size_t row = rtf.rfind("\\trowd", cell);
    ASSERT_NE(row, std::string::npos) << rtf;
    EXPECT_FALSE(Contains(rtf.substr(row, cell - row), "\\uc")) << rtf;
    // The document's header and the six stories.
    EXPECT_EQ(CountOf(rtf, "\\uc0"), alternatives ? 0 : 7) << rtf;
    EXPECT_TRUE(BracesBalance(rtf));
  }
}

// A header or footer that is a document of its own may be saved with other options than the
// document's: its group says the count its text is written with.
TEST(RTFWriter, AHeaderWithOtherOptionsSaysItsOwnUnicodeCount) {
  TPageDocs page(u"Head \u03B1 x", u"Foot \u03B1 x", u"Body \u03B1 x");
  TWriterDoc &doc = page.doc, &header = page.header, &footer = page.footer;
  TZTRTFHeaderFooters hf;
  hf.Header = &header;
  hf.Footer = &footer;
  doc.rtfOptions = 0;
  header.rtfOptions = ZTRTFOptionBit(ztrtfDuplicateUnicode);
  std::string rtf = RTF(doc, hf);
  EXPECT_TRUE(Contains(rtf, "\\uc0\\deff0")) << rtf;
  EXPECT_TRUE(Contains(rtf, "{\\header \\uc1 \r\n\\pard")) << rtf;
  EXPECT_TRUE(Contains(rtf, "Head \\u945 ? x\\par}")) << rtf;
  EXPECT_TRUE(Contains(Body(rtf), "Body \\u945  x\\par}")) << rtf;

  doc.rtfOptions = ZTRTFOptionBit(ztrtfDuplicateUnicode);
  footer.rtfOptions = 0;
  rtf = RTF(doc, hf);
  EXPECT_TRUE(Contains(rtf, "\\uc1\\deff0")) << rtf;
  EXPECT_TRUE(Contains(rtf, "{\\header \r\n\\pard")) << rtf;
  EXPECT_TRUE(Contains(rtf, "{\\footer \\uc0 \r\n\\pard")) << rtf;
  EXPECT_TRUE(Contains(rtf, "Foot \\u945  x\\par}")) << rtf;
}

// A header or footer with nothing in it is not written: readers would take the empty group as
// one that replaces theirs.
TEST(RTFWriter, EmptyHeadersAndFootersAreLeftOut) {
  TWriterDoc doc, empty, blankLine, footer;
  empty.style = blankLine.style = footer.style = &doc.sheet;
  // A header with one blank paragraph counts as empty, just like one with no items.
  blankLine.AddNL(u"", 0, 0);
  footer.AddNL(u"Foot", 0, 0);
  doc.AddNL(u"Body", 0, 0);
  TZTRTFHeaderFooters hf;
  hf.Header = &empty;
  hf.FirstPageHeader = &blankLine;
  hf.Footer = &footer;
  const std::string rtf = RTF(doc, hf);
  EXPECT_FALSE(Contains(rtf, "{\\header ")) << rtf;
  EXPECT_FALSE(Contains(rtf, "{\\headerf ")) << rtf;
  EXPECT_TRUE(Contains(rtf, "{\\footer \r\n\\pard")) << rtf;
  EXPECT_TRUE(BracesBalance(rtf));
}

// The header names a code page readers know: the style sheet's, else the system's.
TEST(RTFWriter, HeaderNamesARealCodePage) {
  const struct {
    TZTCodePage sheet;
    // 0 and 3 are Windows placeholders for the system's and the thread's code page, not numbers a
    // reader could look up, so the actual system page is written in their place.
    platform::Cardinal written;
  } cases[] = {{1251, 1251}, {1252, 1252}, {0, platform::GetACP()}, {3, platform::GetACP()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    TWriterDoc doc;
    doc.sheet.SetDefCodePage(c.sheet);
    doc.AddNL(u"x", 0, 0);
    EXPECT_EQ(RTF(doc).rfind("{\\rtf1\\ansi\\ansicpg" + std::to_string(c.written) + "\\uc", 0), 0u);
  }
}

TEST(RTFWriter, DocumentParametersOrTheA4Default) {
  TWriterDoc doc;
  doc.AddNL(u"x", 0, 0);
  doc.rtfOptions |= ZTRTFOptionBit(ztrtfSaveDocParameters);
  // No page values are set here, so the defaults are written, in twips: 11906 by 16838 is 210 by
  // 297 mm, with margins of 1.25 inches at the sides and 1 inch at top and bottom.
  EXPECT_TRUE(Contains(RTF(doc), "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\r\n"));
}

// A selection that starts inside a list paragraph keeps the paragraph's marker and list.
TEST(RTFWriter, SelectionInsideAListParagraph) {
  // The viewer narrows the save range to its selection; here the range is given.
  class TSelectionDoc : public TWriterDoc {
   public:
    void GetSaveRange(TZTFSaveScope scope, Integer& startItemNo, Integer& endItemNo, Integer& startOffs,
                      Integer& endOffs, TZTMultiDrawItemPart*& firstPart, TZTMultiDrawItemPart*& lastPart,
                      TCustomZTItemInfo*& selectedItem) override {
      // The base call fills in all the outputs first; for a selection only the item numbers and
      // offsets are then replaced.
      TWriterDoc::GetSaveRange(scope, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart, selectedItem);
      if (scope != ztfss_Selection) return;
      // Each list paragraph is a marker item followed by a text item, so "Hello" is item 1 and
      // "World" item 3. Offsets count from 1 and stand before a character: starting at 3 leaves
      // "llo", and ending at 3 leaves "Wo".
      startItemNo = 1;
      startOffs = 3;
      endItemNo = 3;
      endOffs = 3;
    }
  } doc;
  const Integer list = marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}});
  AddMarkerPara(doc, list, 0, u"Hello");
  AddMarkerPara(doc, list, 0, u"World");
  platform::TStringStream s;
  ASSERT_TRUE(doc.SaveRTFToStream(s, "", true, 0, platform::clNone, nullptr, nullptr, nullptr, nullptr, nullptr, true,
                                  false, {}));
  const std::string body = Body(s.DataString());
  EXPECT_EQ(body.rfind("\\li0\\fi0\\jclisttab\\tx150\\ql\\ri0\\sb0\\sa0\\itap0 {\\listtext\\pard\\plain", 0), 0u) << body;
  EXPECT_TRUE(Contains(body, "1.\\tab}\\ls1\\ilvl0 \\plain \\f0\\fs20 \\ltrch llo")) << body;
  // The second paragraph has the same formatting, so only its label is written anew. The selection
  // stops inside it, so no \par comes before the closing brace.
  EXPECT_TRUE(Contains(body, "\\par \\plain{\\listtext\\pard\\plain\\f0\\fs16 2.\\tab}\\ls1\\ilvl0 \\plain \\f0\\fs20 \\ltrch Wo}")) << body;
}

TEST(RTFWriter, SaveRTFReplacesTheFileOnlyAfterACompleteWrite) {
  TWriterDoc doc;
  doc.AddNL(u"New", 0, 0);
  zt_test::TempDir dir;
  const std::string file = dir.File("doc.rtf");
  platform::WriteFileReplacing(file, "old");
  ASSERT_TRUE(doc.SaveRTF(file, false, platform::clNone, nullptr));
  EXPECT_EQ(platform::ReadFileBytes(file), RTF(doc));
  // The folder does not exist, so the save must report failure.
  EXPECT_FALSE(doc.SaveRTF(dir.File("missing/doc.rtf"), false, platform::clNone, nullptr));
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"doc.rtf"});  // no temporary file left behind
}

// A break writes "\pard" after its line: the paragraph after it states its formatting again.
TEST(RTFWriter, ParagraphAfterABreakKeepsItsFormatting) {
  TWriterDoc doc;
  doc.sheet.ParaStyles()->Add()->SetAlignment(ztaCenter);
  doc.AddNL(u"A", 0, 1);
  // The break takes paragraph style 1 like the text around it. Its fields are set before AddItem
  // takes over ownership.
  auto line = std::make_unique<TZTBreakItemInfo>(&doc);
  line->ParaNo = 1;
  doc.AddItem(u"", std::move(line));
  doc.AddNL(u"B", 0, 1);
  const std::string body = Body(RTF(doc));
  // The two centring words belong to A and B. The break shares A's formatting and writes none, but
  // its \pard resets the reader, so B must state the style again even though it has not changed.
  EXPECT_EQ(CountOf(body, "\\qc"), 2) << body;
  EXPECT_TRUE(Contains(body, "\\par\\pard\r\n\\par \\pard\\fi0\\li0\\qc\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 "
                             "\\ltrch B"))
      << body;
}

}  // namespace
}  // namespace zt
