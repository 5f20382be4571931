// The control-word table and what the property words change, as event-log dumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/rtf/rtf_keywords.h"
#include "tests/interchange/rtf_log.h"

namespace zt {
namespace {

using testing::RTFLog;
using Lines = std::vector<std::string>;

// Checks the control-word table directly and then through a whole read. The first test looks words
// up with FindRTFKeyword and compares the fields of their records. The snippet table feeds small
// documents to RTFLog, which turns the reader's events into text lines, and the parameterised test
// compares the complete list in order. The last test changes one reader option, the highlight
// conversion, and looks only at the first event. A change to a table record can therefore show up
// twice, as a wrong field and as a wrong line in a dump.
struct KeywordCase {
  const char* keyword;
  TZTRTFKeywordType kind;
  // Value taken when the word comes without a number. For "fs" it is 24 half-points, which is why
  // a bare \fs in the snippets reads as size 12. A WideChar word keeps its Unicode character here
  // instead, as 0x201C for "ldblquote".
  Integer defValue;
  bool useDef;
  // Its meaning depends on the kind: a character code for Char and WideChar, a destination for
  // Dest, a special action for Spec, a property for Prop. Different words may share one, as "par"
  // and a line feed both give 10.
  Integer idx;
};

TEST(RTFKeywords, TableRecords) {
  const KeywordCase cases[] = {
      {"par", rtf_kwd_Char, 0, false, 10},
      {"\n", rtf_kwd_Char, 0, false, 10},
      {"line", rtf_kwd_Char, 0, false, 13},
      {"~", rtf_kwd_Char, 0, false, 160},
      {"ldblquote", rtf_kwd_WideChar, 0x201C, false, 147},
      {"_", rtf_kwd_WideChar, 0x2011, false, 45},
      {"pict", rtf_kwd_Dest, 0, false, idestPict},
      {"headerr", rtf_kwd_Dest, 0, false, idestHeader},
      {"shpgrp", rtf_kwd_Dest, 0, false, idestShape},
      {"sv", rtf_kwd_Dest, 0, false, idestShapePropValue},
      {"'", rtf_kwd_Spec, 0, false, ispecHex},
      {"fs", rtf_kwd_Prop, 24, false, ipropFontSize},
      {"ulnone", rtf_kwd_Prop, 0, true, ipropUnderline},
      {"qc", rtf_kwd_Prop, rtf_al_Center, true, ipropAlignment},
      {"outlinelevel", rtf_kwd_Prop, -1, false, ipropOutlineLevel},
      {"pagebb", rtf_kwd_Prop, 1, false, ipropPageBreakBefore},
      {"brdroutset", rtf_kwd_Prop, rtf_brdr_Outset, true, ipropBorderType},
      {"pnuld", rtf_kwd_Prop, 1, false, ipropPNUnderline},
      {"zentrovatbwtw", rtf_kwd_Prop, 0, false, ipropZTableWidthTw},
      {"cpg", rtf_kwd_Prop, 0, false, ipropFontCodePage},
      {"mac", rtf_kwd_Prop, 10000, true, ipropAnsiCodePage},
      {"pca", rtf_kwd_Prop, 850, true, ipropAnsiCodePage},
      {"sect", rtf_kwd_Prop, 0, false, ipropSectionEnd},
      {"margtsxn", rtf_kwd_Prop, 1440, false, ipropSectMarginTop},
      {"lndscpsxn", rtf_kwd_Prop, 1, true, ipropSectLandscape},
      {"box", rtf_kwd_Prop, 0, true, ipropParaBox},
  };
  for (const KeywordCase& c : cases) {
    const TZTRTFsymbol* symbol = FindRTFKeyword(c.keyword);
    // Must be an ASSERT: the checks below dereference the record, so a missing word has to end the
    // test here.
    ASSERT_NE(symbol, nullptr) << c.keyword;
    EXPECT_EQ(symbol->Kwd, c.kind) << c.keyword;
    EXPECT_EQ(symbol->DefValue, c.defValue) << c.keyword;
    EXPECT_EQ(symbol->UseDef, c.useDef) << c.keyword;
    EXPECT_EQ(symbol->Idx, c.idx) << c.keyword;
  }
  // Case-sensitive; the private words are the family's own.
  for (const char* unknown : {"Par", "PAR", "pa", "pars", "", "trwwidth", "rtf", "ansi"}) {
    // Prefixes ("pa"), longer forms ("pars") and the empty word must miss as well, so a lookup
    // matches whole words only.
    EXPECT_EQ(FindRTFKeyword(unknown), nullptr) << unknown;
  }
  // Pins the size of the table, so adding or removing a word means changing this number too.
  EXPECT_EQ(RTFKeywordCount(), 410);
  // One word for each of three AffectTo values: character property, paragraph property, and none.
  EXPECT_EQ(FindRTFKeyword("b")->AffectTo, rtf_af_CharProp);
  EXPECT_EQ(FindRTFKeyword("li")->AffectTo, rtf_af_ParaProp);
  EXPECT_EQ(FindRTFKeyword("v")->AffectTo, rtf_af_None);
}

struct SnippetCase {
  const char* name;
  std::string body;  // placed after the header's tables
  // The complete log in order. A last run that nothing has closed is logged after "end", so many
  // lists finish with a text line.
  Lines events;
};

// Leaves the document group open; the test appends the closing brace. The empty first colour entry
// is index 0, the automatic colour, so 1 is red, 2 is blue and \cf99 points outside. The log
// numbers fonts by their place in the table, so \f5 shows as f1.
const char* const kHeader =
    "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f5 Courier;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// Some expected numbers are computed. Font sizes are halved with ties to even: 21 gives 10, 23
// gives 12, -3 gives -2. Shading is in hundredths of a percent: 5000 over red with a blue pattern
// gives 7F007F, and 2500 without colours leaves three quarters of white, BFBFBF. The private width
// words multiply by 15, so 100 becomes 1500, while a negative -20 passes unchanged.
const SnippetCase kSnippets[] = {
    {"font size: default 12, halves to even", "\\fs x\\fs21 y\\fs23 z\\fs-3 w",
     {"text \"x\" para", "text \"y\" cont | fs10", "text \"z\" cont", "end", "text \"w\" cont | fs-2"}},
    {"ulnone with a parameter still ends underline", "\\ul a\\ulnone5 b\\uldb c\\uldb0 d\\ulthdashdd e\\uldash99 f",
     {"text \"a\" para | ul0", "text \"b\" cont", "text \"c\" cont | ul2", "text \"d\" cont",
      "text \"e\" cont | ul12", "end", "text \"f\" cont | ul12"}},
    {"colour references outside the table change nothing", "\\cf2 a\\cf99 b\\cf-1 c\\cf0 d",
     {"text \"a\" para | cf#0000FF", "text \"b\" cont | cf#0000FF", "text \"c\" cont | cf#0000FF", "end",
      "text \"d\" cont"}},
    {"background colours: automatic is none; highlight wins", "\\chcbpat1 a\\chcbpat0 b\\highlight4 c\\chcbpat2 d\\highlight0 e",
     {"text \"a\" para | bg#FF0000", "text \"b\" cont", "text \"c\" cont | bg#00FF00 highlight4",
      "text \"d\" cont | bg#00FF00 highlight4", "end", "text \"e\" cont | highlight0"}},
    {"character words", "\\b\\i\\strike\\caps\\super\\up4\\expndtw20\\charscalex150\\rtlch\\lang1049\\ulc1 x",
     {"end", "text \"x\" para | b i strike caps ulc#FF0000 super vshift4 scale150 spacing20 rtl lang1049"}},
    {"fonts by number; unknown numbers take the default font", "\\deff5\\f5 a\\f7 b\\plain c",
     {"text \"a\" para | f1", "text \"b\" cont | f1", "end", "text \"c\" cont | f1"}},
    {"plain keeps the unicode count", "\\uc2\\b\\plain\\u8364 xyz",
     {"utext \"\xE2\x82\xAC\" para", "end", "text \"z\" cont"}},
    {"paragraph words", "\\li720\\ri360\\fi-360\\sb120\\sa60\\qj\\sl-300\\keep\\keepn\\outlinelevel2 x\\par"
                        "\\pard\\sl360\\slmult1\\qc y",
     {"text \"x\" para | li720 ri360 fi-360 sb120 sa60 qj sl-300 outline3 keep keepn", "end",
      "text \"y\" para | qc sl360mult"}},
    {"tab stops: the last pending one is dropped", "\\tx720\\tqr\\tx1440\\tldot\\tqc\\tx2000\\tqdec x",
     {"end", "text \"x\" para | tabs[720L,1440R,2000C.1]"}},
    {"the list tab leaves the tab stops", "\\tx360\\jclisttab\\tx720\\tx1440 x", {"end", "text \"x\" para | listtab720 tabs[360L,1440L]"}},
    {"shading mixes the background with the pattern", "\\cbpat1\\cfpat2\\shading5000 x\\par\\pard\\shading2500 y",
     {"text \"x\" para | bg#7F007F", "end", "text \"y\" para | bg#BFBFBF"}},
    {"borders: first type wins, a typed side is at least 10 twips", "\\brdrb\\brdrs\\brdrcf1 a\\par\\pard\\brdrt\\brdrdb\\brdrw30\\brdrs\\brsp40 b",
     {"text \"a\" para | brdrb=1/10/#FF0000", "end", "text \"b\" para | brdrt=4/30/sp40"}},
    {"border words after chbrdr go nowhere", "\\chbrdr\\brdrs\\brdrw5 a", {"end", "text \"a\" para"}},
    {"box: the border words that follow go to all four sides, until a side is named",
     "\\box\\brdrs\\brdrw30\\brdrcf1\\brsp60\\brdrb\\brdrw45 a\\par\\pard\\brdrt\\brdrs\\box\\brdrdb b",
     {"text \"a\" para | brdrl=1/30/#FF0000/sp60 brdrt=1/30/#FF0000/sp60 brdrr=1/30/#FF0000/sp60 brdrb=1/45/#FF0000/sp60",
      "end", "text \"b\" para | brdrl=4/10 brdrt=1/10 brdrr=4/10 brdrb=4/10"}},
    {"rows and cells", "\\trowd\\trrh-400\\trleft-108\\trgaph108\\trhdr\\clvmgf\\clcbpat1\\cellx1000\\clvmrg\\clmgf\\clmrg\\clwWidth2000"
                       "\\cellx3000\\pard\\intbl a\\cell b\\cell\\row",
     {"table start", "text \"a\" para | intbl1", "table cell-end", "text \"b\" para | intbl1", "table cell-end",
      "table row-end row h400 left-108 gap108 heading cells[1000 bg#FF0000 vm1,3000 w2000 vm2 hm1]", "end",
      "table forced-end"}},
    {"percentage widths are kept negated", "\\trowd\\trftsWidth2\\trwWidth2500\\clftsWidth2\\clwWidth1000\\cellx500"
                                           "\\clwWidth300\\clftsWidth3\\cellx900\\intbl x\\cell\\row",
     {"table start", "text \"x\" para | intbl1", "table cell-end", "table row-end row w-2500 cells[500 w-1000,900 w300]",
      "end", "table forced-end"}},
    {"the family's private width words", "\\trowd\\zentrovatbw100\\zentrovacbw50\\zentrovacbh2\\cellx500"
                                         "\\zentrovacbw-20\\cellx900\\intbl x\\cell\\row",
     {"table start", "text \"x\" para | intbl1", "table cell-end",
      "table row-end row w1500 zentrova cells[500 w750 h30,900 w-20]", "end", "table forced-end"}},
    {"cell shading is applied when the row ends", "\\trowd\\clcfpat2\\clshdng5000\\cellx500\\intbl x\\cell\\row",
     {"table start", "text \"x\" para | intbl1", "table cell-end", "table row-end row cells[500 bg#7F7FFF]", "end",
      "table forced-end"}},
    {"intbl and itap", "\\intbl a\\par\\itap3 b\\par\\itap0 c\\par\\pard d",
     {"table start", "text \"a\" para | intbl1", "table start", "table start", "text \"b\" para | intbl3",
      "table end", "table end", "table end", "text \"c\" para | intbl0", "end", "text \"d\" para"}},
    {"absnoovrlp holds back table ends", "\\intbl a\\par\\pard\\absnoovrlp1 b\\par\\pard c",
     {"table start", "text \"a\" para | intbl1", "text \"b\" para", "table end", "end", "text \"c\" para"}},
};

// Empty on purpose: it only ties the parameter type to the test, and each run builds its own log.
class SnippetTest : public ::testing::TestWithParam<SnippetCase> {};

TEST_P(SnippetTest, Events) {
  const SnippetCase& c = GetParam();
  RTFLog log;
  // A read that fails stops here with the snippet's name, before its partial log is compared.
  ASSERT_EQ(log.Read(std::string(kHeader) + c.body + "}"), rtf_ec_OK) << c.name;
  EXPECT_EQ(log.Lines(), c.events) << c.name;
}

// Every entry of the array becomes a test of its own, so a new snippet needs no other change.
INSTANTIATE_TEST_SUITE_P(RTFKeywords, SnippetTest, ::testing::ValuesIn(kSnippets));

// Whatever the conversion, the highlight number itself stays in the log; only the derived
// background differs. The snippets above leave the option alone and get 00FF00 for \highlight4,
// though their colour table ends at 2.
TEST(RTFKeywords, HighlightConversions) {
  struct Case {
    TZTRTFHighlightConvert convert;
    const char* expected;
  };
  // The document read here has no colour table. Fixed colours still turn 7 into FFFF00, whereas
  // the lookup by table finds no entry and gives no background, the same result as ignoring the
  // conversion.
  for (const Case& c : {Case{rtf_hl_FixedColors, "text \"x\" para | bg#FFFF00 highlight7"},
                        Case{rtf_hl_ColorTable, "text \"x\" para | highlight7"},
                        Case{rtf_hl_Ignore, "text \"x\" para | highlight7"}}) {
    RTFLog log;
    // Has to be set before Read, since the background is worked out while the words are read.
    log.Reader().ConvertHighlight = c.convert;
    ASSERT_EQ(log.Read("{\\rtf1 \\highlight7 x\\par}"), rtf_ec_OK);
    EXPECT_EQ(log.Lines().front(), c.expected);
  }
  // The counterpart with a table present: index 1 is the entry after the empty automatic one, so
  // the background becomes 0000FF.
  RTFLog table;
  table.Reader().ConvertHighlight = rtf_hl_ColorTable;
  ASSERT_EQ(table.Read("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\highlight1 x\\par}"), rtf_ec_OK);
  EXPECT_EQ(table.Lines().front(), "text \"x\" para | bg#0000FF highlight1");
}

}  // namespace
}  // namespace zt
