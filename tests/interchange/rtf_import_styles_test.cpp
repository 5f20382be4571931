// Style matching of the import: which text and paragraph style a run gets in each mode, and what
// styles a read adds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using import_test::Dump;
using import_test::DumpParaStyles;
using import_test::DumpTextStyles;
using import_test::Import;
using import_test::TImportDoc;
using Lines = std::vector<std::string>;

// Put between the {\rtf1 opening and the body of each row in kStyleCases, so \f0, \f1 and \f2 mean
// the same fonts in all of them. The rows that use \f1 expect its name without the suffix: "Arial
// Cyr" becomes arial with charset204.
constexpr const char* kFonts = "{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss\\fcharset204 Arial Cyr;}"
                               "{\\f2\\ftech Symbol;}}";

// One row of the table: RTF, the two matching modes and the complete expected dumps. Items and
// styles are compared as whole lists, so an extra item or an extra style fails the row just as a
// missing one does. A row with empty style lists therefore also checks that the read added
// nothing.
struct StyleCase {
  const char* name;
  std::string body;  // after the font table
  TZTReaderStyleMode textMode;
  TZTReaderStyleMode paraMode;
  // Lines as Dump gives them: s and p are the text and paragraph style numbers, and a + marks an
  // item that continues the paragraph of the item before.
  Lines items;
  Lines addedText;  // text styles from index 6 (the sheet's six standard ones before)
  Lines addedPara;  // paragraph styles from index 2
};

const StyleCase kStyleCases[] = {
    {"closest: plain text takes the normal style, a bold run the bold one nearest in colour, centring the "
     "centred style",
     "\\f0\\fs20 a {\\b b}\\par\\qc c", ztrsUseClosest, ztrsUseClosest,
     {"text s0 p0 \"a \"", "text s2 p0 + \"b\"", "text s0 p1 \"c\""}, {}, {}},
    {"closest: hyperlinks take a hypertext style",
     "{\\field{\\*\\fldinst HYPERLINK \"#a\"}{\\fldrslt x}}", ztrsUseClosest, ztrsUseClosest,
     {"text s4 p0 \"x\" tag=#a"}, {}, {}},
    {"adding: one style for the same formatting; all capitals reuse theirs",
     "\\f0\\fs24\\b x\\par y\\par{\\caps c}\\par{\\caps d}", ztrsAddIfNeeded, ztrsUseClosest,
     {"text s6 p0 \"x\"", "text s6 p0 \"y\"", "text s7 p0 \"c\"", "text s7 p0 \"d\""},
     {"6 times new roman 12 bold", "7 times new roman 12 bold caps"}, {}},
    {"adding: the character set of a national font name, sizes, colours, shifts",
     "{\\colortbl;\\red255\\green0\\blue0;}\\f1\\fs20 a{\\cf1\\fs30\\up6 b}{\\sub c}", ztrsAddIfNeeded, ztrsUseClosest,
     {"text s6 p0 \"a\"", "text s7 p0 + \"b\"", "text s8 p0 + \"c\""},
     {"6 arial 10 charset204", "7 arial 15 color255 charset204 vshift20", "8 arial 10 charset204 script1"}, {}},
    {"adding: a SYMBOL field's font gives the symbol character set",
     "\\f0\\fs20 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt }}", ztrsAddIfNeeded,
     ztrsUseClosest, {"text s6 p0 \"\xC2\xB7\""}, {"6 Symbol 12 charset2"}, {}},
    {"adding: a SYMBOL field gives its character once, its result is not read as well",
     "\\f0\\fs20 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt \\u61623?}}", ztrsAddIfNeeded,
     ztrsUseClosest, {"text s6 p0 \"\xC2\xB7\""}, {"6 Symbol 10 charset2"}, {}},
    {"adding: exact and at-least line spacing, 2 twips is single spacing",
     "\\f0\\fs20\\sl-300 a\\par\\pard\\sl300 b\\par\\pard\\sl2 c", ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p2 \"a\"", "text s0 p3 \"b\"", "text s0 p0 \"c\""}, {},
     {"2 align0 li0 ri0 fi0 sb0 sa0 ls3:20", "3 align0 li0 ri0 fi0 sb0 sa0 ls2:20"}},
    {"adding: indents, spacing, outline level, tab stops; the same paragraph twice adds one style",
     "\\f0\\fs20\\li1440\\fi-720\\sb240\\outlinelevel0\\tqr\\tldot\\tx4320 a\\par b", ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p2 \"a\"", "text s0 p2 \"b\""}, {},
     {"2 align0 li96 ri0 fi-48 sb16 sa0 ls0:100 outline1 tab288:1."}},
    {"adding: in a document without a direction a right-to-left paragraph keeps its direction, and one that "
     "gives no alignment starts at the right; left-to-right and unmarked paragraphs stay as the document",
     "\\f0\\fs20\\rtlpar a\\par\\pard\\rtlpar\\ql b\\par\\pard\\qc\\rtlpar c\\par\\pard\\ltrpar d\\par\\pard e\\par"
     "\\pard\\rtlpar f",
     ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p2 \"a\"", "text s0 p3 \"b\"", "text s0 p4 \"c\"", "text s0 p0 \"d\"", "text s0 p0 \"e\"",
      "text s0 p2 \"f\""},
     {},
     {"2 align1 li0 ri0 fi0 sb0 sa0 ls0:100 rtl", "3 align0 li0 ri0 fi0 sb0 sa0 ls0:100 rtl",
      "4 align2 li0 ri0 fi0 sb0 sa0 ls0:100 rtl"}},
    {"adding: a paragraph with a rule under it makes room below only, drawn in the automatic colour when it "
     "names none",
     "\\f0\\fs20\\brdrb\\brdrs\\brdrw30\\brsp60 a", ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p2 \"a\""}, {}, {"2 align0 li0 ri0 fi0 sb0 sa5 ls0:100 border1:2 b auto"}},
    {"adding: lines at the left and the top make room on those sides only",
     "\\f0\\fs20\\brdrl\\brdrs\\brdrw30\\brsp60\\brdrt\\brdrs\\brdrw30 a", ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p2 \"a\""}, {}, {"2 align0 li5 ri0 fi0 sb1 sa0 ls0:100 border1:2 lt auto"}},
    {"adding: the line between paragraphs of one bordered group is drawn above each but the first; a lone "
     "paragraph draws none, and its words reach no other side",
     "\\f0\\fs20\\brdrbtw\\brdrs\\brdrw30\\brsp60 lone\\par\\pard plain\\par"
     "\\pard\\brdrbtw\\brdrs\\brdrw30 a\\par b\\par\\pard\\brdrbtw\\brdrs\\brdrw30 c\\par"
     "\\pard\\brdrbtw\\brdrdb\\brdrw30 other\\par\\pard end",
     ztrsUseClosest, ztrsAddIfNeeded,
     {"text s0 p0 \"lone\"", "text s0 p0 \"plain\"", "text s0 p0 \"a\"", "text s0 p2 \"b\"", "text s0 p2 \"c\"",
      "text s0 p0 \"other\"", "text s0 p0 \"end\""},
     {}, {"2 align0 li0 ri0 fi0 sb1 sa0 ls0:100 border1:2 t auto"}},
    {"adding: a group whose paragraphs draw top and bottom lines already gets no line between them",
     "\\f0\\fs20\\brdrt\\brdrs\\brdrw30\\brdrb\\brdrs\\brdrw30\\brdrbtw\\brdrs\\brdrw30 a\\par b",
     ztrsUseClosest, ztrsAddIfNeeded, {"text s0 p2 \"a\"", "text s0 p2 \"b\""}, {},
     {"2 align0 li0 ri0 fi0 sb1 sa1 ls0:100 border1:2 tb auto"}},
    {"adding: a box has four sides in the colour it names",
     "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20\\box\\brdrs\\brdrw30\\brdrcf1\\brsp60 a\\par"
     "\\pard\\box\\brdrs\\brdrw30\\brsp60 b",
     ztrsUseClosest, ztrsAddIfNeeded, {"text s0 p2 \"a\"", "text s0 p3 \"b\""}, {},
     {"2 align0 li5 ri5 fi0 sb5 sa5 ls0:100 border1:2 ltrb colour255",
      "3 align0 li5 ri5 fi0 sb5 sa5 ls0:100 border1:2 ltrb auto"}},
};

class StyleTest : public ::testing::TestWithParam<StyleCase> {};

// Each row reads into a fresh document, because styles added by one row would shift the numbers
// the next one expects. The row's name goes into every message, since the suite is instantiated
// without a name generator and gtest shows just an index.
TEST_P(StyleTest, StylesChosenAndAdded) {
  const StyleCase& c = GetParam();
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(c.textMode);
  settings.SetParaStyleMode(c.paraMode);
  // The braces are closed here, so a row's body must be balanced in itself. A failed read stops
  // the test, as dumps of a half-read document would only add noise.
  ASSERT_EQ(Import(doc, std::string("{\\rtf1") + kFonts + c.body + "}", settings), rtf_ec_OK) << c.name;
  EXPECT_EQ(Dump(doc), c.items) << c.name;
  EXPECT_EQ(DumpTextStyles(doc.Style(), 6), c.addedText) << c.name;
  EXPECT_EQ(DumpParaStyles(doc.Style(), 2), c.addedPara) << c.name;
}

INSTANTIATE_TEST_SUITE_P(RTFImport, StyleTest, ::testing::ValuesIn(kStyleCases));

// Both reads go into one document, so the second meets the styles the first one added and has to
// recognise them. The text mixes font, size, indent, spacing, border and tab properties: one that
// was stored differently from how it is compared would make the second read add a style again.
TEST(RTFImportStyles, ReadingTheSameRTFTwiceAddsEachStyleOnce) {
  const std::string rtf = std::string("{\\rtf1") + kFonts +
                          "\\f0\\fs22\\b Title\\par\\pard\\plain\\f1\\fs20\\li720\\qj body {\\i text}\\par"
                          "\\pard\\qc\\sl360\\slmult1 {\\ul centred}\\par"
                          "\\pard\\sl-30 too tight for an exact height\\par"
                          "\\pard\\brdrb\\brdrs\\brdrw30\\brsp60\\tqr\\tldot\\tx4320 boxed\\par}";
  TImportDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, rtf), rtf_ec_OK);
  const Integer texts = doc.Style().TextStyles()->Count();
  const Integer paras = doc.Style().ParaStyles()->Count();
  // The first read must have added something beyond the six text and two paragraph styles of the
  // sheet. Otherwise the equal counts below would also hold for an import that never adds.
  EXPECT_GT(texts, 6);
  EXPECT_GT(paras, 2);
  ASSERT_EQ(import_test::ImportAdding(doc, rtf), rtf_ec_OK);
  EXPECT_EQ(doc.Style().TextStyles()->Count(), texts);
  EXPECT_EQ(doc.Style().ParaStyles()->Count(), paras);
}

// The dump leaves out character set 1 but prints 0, so an ANSI set shows up as charset0 and can be
// told from a style that was left at the default.
TEST(RTFImportStyles, CharacterSetsOfAddedStyles) {
  struct Case {
    const char* name;
    const char* rtf;
    bool useCharsetForUnicode;
    Lines addedText;
  };
  // \fcharset77 is expected as charset0. In the second row the font says \fcharset0, yet the style
  // gets 204, the number set on the reader in the loop below.
  const Case cases[] = {
      {"a Macintosh character set counts as the ANSI one", "{\\rtf1{\\fonttbl{\\f0\\fcharset77 Mac;}}\\f0\\fs20 x}",
       false, {"6 mac 10 charset0"}},
      {"Unicode runs may take a character set of their own", "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Uni;}}\\f0\\fs20 x}",
       true, {"6 uni 10 charset204"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    settings.SetTextStyleMode(ztrsAddIfNeeded);
    settings.SetUseCharsetForUnicode(c.useCharsetForUnicode);
    // Set for both rows, though it should act only with the flag of the line before: the row with
    // the flag off still expects charset0, which shows that the number alone changes nothing.
    settings.SetCharsetForUnicode(204);
    ASSERT_EQ(Import(doc, c.rtf, settings), rtf_ec_OK);
    EXPECT_EQ(DumpTextStyles(doc.Style(), 6), c.addedText);
  }
}

// The page layout's header keeps a style sheet of its own: what a table there chose says nothing
// about the body's sheet.
TEST(RTFImportStyles, TablesInAHeaderAndTheBodyTakeStylesOfTheirOwnSheets) {
  TImportDoc doc, header;
  // Makes the two sheets disagree. Style 0 of the header still fits a plain table, while style 0
  // of the body now has an indent of 10 and does not fit. If the header's choice were carried over
  // to the body, the body's table would wrongly get style 0.
  doc.Style().ParaStyles()->Items(0)->SetLeftIndent(10);
  TZTRTFReaderProperties settings;
  settings.SetParaStyleMode(ztrsAddIfNeeded);
  // The reader is given a pointer and fills this document during the read, so it has to live until
  // Import returns.
  settings.SetHeader(&header, zthftNormal);
  const Integer bodyStyles = doc.Style().ParaStyles()->Count();
  ASSERT_EQ(Import(doc, "{\\rtf1{\\header\\trowd\\cellx1000\\intbl h\\cell\\row}\\trowd\\cellx1000\\intbl b\\cell\\row}",
                   settings),
            rtf_ec_OK);
  ASSERT_EQ(header.ItemCount(), 1);
  EXPECT_EQ(header.GetItem(0)->ParaNo, 0);
  ASSERT_EQ(doc.ItemCount(), 1);
  // Exactly one style is added for the body. Its index equals the old count, as new styles go to
  // the end, and its zero indent proves that it was made for the table and not copied from the
  // changed style 0.
  ASSERT_EQ(doc.Style().ParaStyles()->Count(), bodyStyles + 1);
  EXPECT_EQ(doc.GetItem(0)->ParaNo, bodyStyles);
  EXPECT_EQ(doc.Style().ParaStyles()->Items(bodyStyles)->LeftIndent(), 0);
}

// Without the refusals, bold text would take text style 2 and a centred paragraph style 1, as the
// first row of kStyleCases shows. With every candidate refused, both fall back to 0.
TEST(RTFImportStyles, RefusedStylesLeaveClosestMatchingAtStyleZero) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  std::vector<Integer> asked;
  // Called for text and paragraph styles alike, with textStyle telling which. Both kinds are
  // refused, but only text style numbers are recorded. The list must not stay empty, or the
  // fallback to 0 could come from a reader that never asked.
  settings.OnAllowUseStyle = [&](Integer styleNo, bool textStyle, bool& allow) {
    if (textStyle) asked.push_back(styleNo);
    allow = false;
  };
  ASSERT_EQ(Import(doc, "{\\rtf1 {\\b bold}\\par\\qc x}", settings), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"bold\"", "text s0 p0 \"x\""}));
  EXPECT_FALSE(asked.empty());
}

// In a document without a direction, a right-to-left paragraph takes the sheet's right-to-left
// style; others keep taking the undirected ones.
TEST(RTFImportStyles, ClosestMatchingFindsARightToLeftStyleForARightToLeftParagraph) {
  TImportDoc doc;
  // This undirected right-aligned style becomes number 2 and the right-to-left one below number 3.
  // They differ in direction alone, so \rtlpar must reach 3 although 2 comes first, and the \qr
  // paragraphs must stay at 2, even the one marked \ltrpar.
  doc.Style().ParaStyles()->Add()->SetAlignment(ztaRight);
  TParaInfo& rtl = *doc.Style().ParaStyles()->Add();
  rtl.SetAlignment(ztaRight);
  rtl.SetBiDiMode(ztbdRightToLeft);
  TZTRTFReaderProperties settings;
  ASSERT_EQ(Import(doc, "{\\rtf1\\pard\\rtlpar a\\par\\pard\\qr b\\par\\pard\\qr\\ltrpar c\\par\\pard d}", settings),
            rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p3 \"a\"", "text s0 p2 \"b\"", "text s0 p2 \"c\"", "text s0 p0 \"d\""}));
}

// The reader is in adding mode here, yet the count stays at six: with the font of style 0 and
// \fs20 as 10 points, the run equals style 0 and nothing needs to be added.
TEST(RTFImportStyles, WithoutAFontTableRunsTakeTheFirstStylesFont) {
  TImportDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, "{\\rtf1\\fs20 x}"), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"x\""}));
  EXPECT_EQ(doc.Style().TextStyles()->Count(), 6);
}

// The bold run and the plain one both end up with text style 3 and paragraph style 1, so the
// formatting in the RTF plays no part in this mode. Both numbers exist in the standard sheet.
TEST(RTFImportStyles, SpecifiedStylesAreUsedAsTheyAre) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsUseSpecified);
  settings.SetParaStyleMode(ztrsUseSpecified);
  settings.SetTextStyleNo(3);
  settings.SetParaStyleNo(1);
  ASSERT_EQ(Import(doc, "{\\rtf1 {\\b a}\\par b}", settings), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s3 p1 \"a\"", "text s3 p1 \"b\""}));
}

// The reference gives one item, the footnote, which stays in the paragraph of "a" and takes the
// added style 6. \chftn leaves no item of its own. The note's text is dumped indented under it and
// uses style 0.
TEST(RTFImportStyles, NoteReferencesGetAProtectedStyle) {
  TImportDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, "{\\rtf1\\fs20 a{\\chftn}{\\footnote n}}"), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"a\"", "footnote p0 + s6", "  text s0 p0 \"n\""}));
  EXPECT_EQ(DumpTextStyles(doc.Style(), 6), (Lines{"6 Arial 10 protected"}));
}

// A font's family class goes with its name into the style: the same name in two classes is two
// styles.
TEST(RTFImportStyles, TextStylesKeepTheFontsFamilyClass) {
  TImportDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, "{\\rtf1{\\fonttbl{\\f0\\froman Book Antiqua;}{\\f1\\fmodern Book Antiqua;}"
                                           "{\\f2 Book Antiqua;}}\\fs20\\f0 a\\f1 b\\f2 c\\f0 d}"),
            rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s6 p0 \"a\"", "text s7 p0 + \"b\"", "text s8 p0 + \"c\"", "text s6 p0 + \"d\""}));
  // The text style dump does not print the family class, so it is read from the styles directly. A
  // font without a class word counts as FF_DONTCARE, a third style, and the return to \f0 at the
  // end reuses style 6.
  const TFontInfos& styles = *doc.Style().TextStyles();
  EXPECT_EQ(styles.Items(6)->FamilyClass(), platform::FF_ROMAN);
  EXPECT_EQ(styles.Items(7)->FamilyClass(), platform::FF_MODERN);
  EXPECT_EQ(styles.Items(8)->FamilyClass(), platform::FF_DONTCARE);
}

}  // namespace
}  // namespace zt
