// RTF with damaged pictures and with the largest numbers, loaded through the document: a picture
// whose data make no picture shows the style sheet's invalid picture in its place, with a
// warning, and everything around it is read; numbers at the ends of the 32-bit range load
// without overflow (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "model/items/picture_items.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using import_test::Hex;
using import_test::Png;
using import_test::PlainText;

// A page layout's document, adding the styles it needs or taking the closest ones.
class TDamagedLoadDoc : public import_test::TLayoutImportDoc {
 public:
  explicit TDamagedLoadDoc(bool addStyles) : TLayoutImportDoc(addStyles ? ztrsAddIfNeeded : ztrsUseClosest) {}
  // Looks only at the document's own items and does not descend into table cells, so the case with
  // a damaged picture in a cell expects 0 although its picture is warned about.
  Integer PictureCount() {
    Integer count = 0;
    for (Integer i = 0; i < ItemCount(); ++i) count += GetItem(i)->StyleNo == ztsnPicture;
    return count;
  }
};

// One input and what its load must leave behind. Picture cases rely on the default of the last
// field; malformed cases that expect warnings set it to false, because their warnings are not
// about pictures.
struct DamagedCase {
  const char* name;
  std::string rtf;
  std::string text;          // PlainText of the document
  Integer pictures;          // picture items in the document
  std::size_t warnings;      // warnings of the read
  bool pictureWarning = true;  // the document's warnings hold ztfwInvalidPicture
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized test, so
// everything else becomes an underscore: "a|b c" gives "a_b_c". Names must stay distinct within
// one instantiation after this, so two cases may not differ in punctuation alone. The cast matters
// because isalnum is undefined for negative char values.
std::string TestName(const char* name) {
  std::string out;
  for (char c : std::string(name)) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// A damaged picture still counts as an item, because the invalid picture takes its place; hence 2
// pictures but 1 warning when a good one follows a bad one. The shppict case expects only 1
// picture, since the nonshppict alternative replaces the damaged one instead of joining it. The
// last case claims 2147483647 pixels of 32 bits, over 8 GB for a single row, against one byte of
// data, so sizes must be checked against the data before memory is taken.
const DamagedCase kDamagedPictures[] = {
    {"a PNG cut short between two runs of text",
     "{\\rtf1\\ansi A{\\pict\\pngblip 89504e470d0a1a0a0000}B\\par second paragraph\\par}", "AB\nsecond paragraph", 1,
     1},
    {"a good picture after a damaged one",
     "{\\rtf1 A{\\pict\\pngblip 0102}B{\\pict\\pngblip " + Hex(Png(2, 2)) + "}C\\par}", "ABC", 2, 1},
    {"a damaged shppict picture gives way to its nonshppict alternative",
     "{\\rtf1 A{\\*\\shppict{\\pict\\pngblip 0102}}{\\nonshppict{\\pict\\pngblip " + Hex(Png(2, 2)) + "}}B\\par}",
     "AB", 1, 1},
    {"a picture group inside a picture", "{\\rtf1 A{\\pict\\pngblip{\\pict\\pngblip 0102}}B\\par}", "AB", 1, 1},
    {"a damaged picture in a table cell",
     "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a{\\pict\\dibitmap0 07000000}\\cell b\\cell\\row after\\par}",
     "a|b\nafter", 0, 1},
    {"a device-dependent bitmap far larger than its data",
     "{\\rtf1 A{\\pict\\wbitmap0\\picw2147483647\\pich2147483647\\wbmbitspixel32\\wbmplanes1 00}B\\par}", "AB", 1, 1},
};

// Shared by two instantiations, the damaged pictures and the malformed groups and words, so a
// change to the test body affects both tables.
class DamagedInputTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedInputTest, IsPassedOverWithAWarningAndTheRestIsRead) {
  const DamagedCase& c = GetParam();
  // Both ways of handling styles run on each case, with a fresh document each time so that neither
  // text nor warnings carry over.
  for (bool addStyles : {true, false}) {
    TDamagedLoadDoc doc(addStyles);
    // Damage is no load error: the result stays rtf_ec_OK, and only the warnings tell that
    // something was passed over.
    EXPECT_EQ(doc.Load(c.rtf), rtf_ec_OK);
    EXPECT_EQ(PlainText(doc), c.text);
    EXPECT_EQ(doc.PictureCount(), c.pictures);
    EXPECT_EQ(doc.settings.Warnings().size(), c.warnings);
    // The document's warning set is separate from the list of messages in the settings. The test
    // on the count covers a case that keeps the default flag but expects no warnings, such as the
    // one with Unicode characters out of range.
    EXPECT_EQ(doc.GetZTFWarnings().Contains(ztfwInvalidPicture), c.warnings > 0 && c.pictureWarning);
  }
}

INSTANTIATE_TEST_SUITE_P(RTFDamagedInput, DamagedInputTest, ::testing::ValuesIn(kDamagedPictures),
                         [](const auto& info) { return TestName(info.param.name); });

// The gap the damaged picture leaves is the size the record asks for, and shows that something is
// missing there.
TEST(RTFDamagedInput, ADamagedPictureShowsTheInvalidPictureAtItsSize) {
  TDamagedLoadDoc doc(true);
  ASSERT_EQ(doc.Load("{\\rtf1 A{\\pict\\jpegblip\\picwgoal1500\\pichgoal750 0102}B\\par}"), rtf_ec_OK);
  ASSERT_EQ(doc.PictureCount(), 1);
  TZTGraphicItemInfo* picture = nullptr;
  // The loop ends at the first graphic item; for items of other types the cast gives null and the
  // search goes on.
  for (Integer i = 0; i < doc.ItemCount() && !picture; ++i) picture = dynamic_cast<TZTGraphicItemInfo*>(doc.GetItem(i));
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Image(), nullptr);
  const platform::TGraphic* invalid = doc.GetZTStyle()->InvalidPicture()->Graphic();
  ASSERT_NE(invalid, nullptr);
  // The graphic keeps its own pixel width, and only the item's ImageWidth and ImageHeight carry
  // the size asked for. 1500 and 750 twips differ, so swapped width and height would fail here.
  EXPECT_EQ(picture->Image()->Width(), invalid->Width());
  EXPECT_EQ(picture->ImageWidth, doc.GetZTStyle()->TwipsToUnits(1500));
  EXPECT_EQ(picture->ImageHeight, doc.GetZTStyle()->TwipsToUnits(750));
}

// The pixels of a read's pictures may take so much together: a picture past that is left out
// with a warning (the invalid picture keeps its place), and the pictures before it are kept.
TEST(RTFDamagedInput, PicturesPastTheDocumentsBudgetAreLeftOutWithAWarning) {
  TDamagedLoadDoc doc(true);
  // At 4 bytes a pixel, 400 x 400 takes 640,000 bytes. A second such picture would bring the sum
  // to 1,280,000, past the 1,048,576 allowed.
  doc.settings.SetPictureMemoryBudget(1 << 20);  // one 400 x 400 picture (640,000 bytes), not two
  const std::string picture = "{\\pict\\pngblip " + Hex(Png(400, 400)) + "}";
  ASSERT_EQ(doc.Load("{\\rtf1 A" + picture + "B" + picture + "C\\par}"), rtf_ec_OK);
  EXPECT_EQ(PlainText(doc), "ABC");
  ASSERT_EQ(doc.PictureCount(), 2);
  std::vector<Integer> widths;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* item = dynamic_cast<TZTGraphicItemInfo*>(doc.GetItem(i))) widths.push_back(item->Image()->Width());
  // The order of the widths matters: the first picture keeps its 400 pixels, and the second place
  // holds the invalid picture. A reader that dropped the earlier picture to make room for the
  // later one would fail.
  EXPECT_EQ(widths, (std::vector<Integer>{400, doc.GetZTStyle()->InvalidPicture()->Graphic()->Width()}));
  EXPECT_EQ(doc.settings.Warnings(),
            std::vector<std::string>{"a picture of 400 x 400 pixels was left out: the document's pictures may take "
                                     "1 MiB"});
  // The budget is the read's: the next read starts afresh.
  ASSERT_EQ(doc.Load("{\\rtf1 D" + picture + "\\par}"), rtf_ec_OK);
  // Had the 640,000 bytes kept from the first read still counted, this one picture would have gone
  // past the budget and left a warning.
  EXPECT_TRUE(doc.settings.Warnings().empty());
}

TEST(RTFDamagedInput, TheWarningsAreThoseOfTheLastRead) {
  TDamagedLoadDoc doc(true);
  ASSERT_EQ(doc.Load("{\\rtf1 A{\\pict\\pngblip 0102}B\\par}"), rtf_ec_OK);
  ASSERT_EQ(doc.settings.Warnings().size(), 1u);
  EXPECT_EQ(doc.settings.Warnings()[0], "PNG image is not valid");
  ASSERT_EQ(doc.Load("{\\rtf1 C\\par}"), rtf_ec_OK);
  EXPECT_TRUE(doc.settings.Warnings().empty());
  // The second load appends to the document, so the text of both reads is there while the list of
  // warnings covers only the second.
  EXPECT_EQ(PlainText(doc), "AB\nC");
}

// The companion of the test above for the document's own warning set, which has to be emptied at
// the start of a load even though the invalid picture from the first load is still in the
// document.
TEST(RTFDamagedInput, ANewLoadStartsWithNoDocumentWarnings) {
  TDamagedLoadDoc doc(true);
  ASSERT_EQ(doc.Load("{\\rtf1 A{\\pict\\pngblip 0102}B\\par}"), rtf_ec_OK);
  ASSERT_TRUE(doc.GetZTFWarnings().Contains(ztfwInvalidPicture));
  ASSERT_EQ(doc.Load("{\\rtf1 C\\par}"), rtf_ec_OK);
  EXPECT_TRUE(doc.GetZTFWarnings().Empty());
}

// ---- Malformed groups and words: what cannot be read is passed over with a warning, and the
// text after it is kept.

std::string Nested(int depth, const std::string& inner) {
  // The braces balance, so text after the result is back at the outer level: depth 2 around "x"
  // gives "{{x}}". The inner text may hold braces of its own, as long as they balance or are
  // binary data.
  return std::string(static_cast<std::size_t>(depth), '{') + inner + std::string(static_cast<std::size_t>(depth), '}');
}

// A letter as a mail program saves it in RTF with its HTML inside: the HTML's tags in skipped
// groups, the RTF-only parts after \\htmlrtf. Each of `openElements` elements that the HTML
// leaves open before the letter leaves its group open until the end.
std::string MailWithHtmlInside(int openElements) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\fromhtml1 \\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\n"
      "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
      "\\uc1\\pard\\plain\\deftab360 \\f0\\fs24 {\\*\\htmltag19 <html>}{\\*\\htmltag34 <head>}"
      "{\\*\\htmltag17 <title>}{\\*\\htmltag25 </title>}{\\*\\htmltag41 </head>}\n"
      "{\\*\\htmltag50 <body>}\\htmlrtf {\\htmlrtf0 \n";
  // The div tag's own group is closed at once; the brace between \htmlrtf and \htmlrtf0 is the one
  // left open, so the letter's text sits one level deeper for each turn.
  for (int i = 0; i < openElements; ++i) rtf += "{\\*\\htmltag96 <div>}\\htmlrtf {\\htmlrtf0 \n";
  rtf +=
      "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 {\\*\\htmltag84 <b>}\\htmlrtf {\\b \\htmlrtf0 Subject: Quarterly "
      "figures\\htmlrtf }\\htmlrtf0 {\\*\\htmltag92 </b>}\\htmlrtf\\par}\\htmlrtf0 {\\*\\htmltag72 </p>}\n"
      "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 Dear reader,\\htmlrtf\\par}\\htmlrtf0 {\\*\\htmltag72 </p>}\n"
      "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 the figures are on {\\*\\htmltag84 <a href=\"http://example.org/\">}"
      "\\htmlrtf {\\field{\\*\\fldinst{HYPERLINK \"http://example.org/\"}}{\\fldrslt\\cf1\\ul \\htmlrtf0 example.org"
      "\\htmlrtf }\\htmlrtf0 \\htmlrtf }\\htmlrtf0 {\\*\\htmltag92 </a>} as promised.\\htmlrtf\\par}\\htmlrtf0 "
      "{\\*\\htmltag72 </p>}\n"
      "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 Regards\\htmlrtf\\par}\\htmlrtf0 {\\*\\htmltag72 </p>}\n";
  // Closes the groups the loop left open, after the whole letter and before the body's own group,
  // so the braces of the file balance for any count.
  rtf += std::string(static_cast<std::size_t>(openElements), '}');
  return rtf + "{\\*\\htmltag58 </body>}\\htmlrtf }\\htmlrtf0 {\\*\\htmltag27 </html>}}";
}

// Cases in which the words or groups are broken, not the pictures. One run of groups that is too
// deep gives one warning however deep it goes: 1,000 and 100,000 levels both expect 1, and two
// separate runs expect 2. The text inside such groups is kept, except in destinations that are
// skipped anyway.
std::vector<DamagedCase> MalformedCases() {
  return {
      {"object data with characters that are no hex digits",
       "{\\rtf1 A{\\object\\objemb{\\*\\objdata 01zz02}{\\result R}}B\\par}", "ARB", 0, 0, false},
      {"an escape whose second character is no hex digit", "{\\rtf1 A\\'4gB\\par}", "AgB", 0, 1, false},
      {"an escape with no hex digit", "{\\rtf1 A\\'zzB\\par}", "AzzB", 0, 1, false},
      {"an escape cut by the end of its group", "{\\rtf1 A{\\'4}B{\\'}C\\par}", "ABC", 0, 2, false},
      {"an escape cut by a control word", "{\\rtf1 A\\'\\par B\\par}", "A\nB", 0, 1, false},
      {"a bad escape in the font table and in a style name",
       "{\\rtf1{\\fonttbl{\\f0 Ar\\'zzial;}}{\\stylesheet{\\s1 He\\'4}}\\f0 A\\par}", "A", 0, 2, false},
      {"a binary length beyond the end of the data in an unknown destination",
       "{\\rtf1 A{\\*\\unknown\\bin99999 xy}B\\par}", "AB", 0, 1, false},
      {"a binary length beyond the end of the data in body text", "{\\rtf1 A\\bin2147483647 xy\\par}", "Axy", 0, 1, false},
      {"a binary length beyond the end of the data in a picture",
       "{\\rtf1 A{\\pict\\pngblip\\bin100 0102}B\\par}", "AB", 1, 2},
      {"binary data with braces in an unknown destination", "{\\rtf1 A{\\*\\unknown\\bin4 }}{{}B\\par}", "AB", 0, 0, false},
      {"groups nested deeper than the reader keeps",
       "{\\rtf1 A" + Nested(1100, "x\\bin2 }}") + "B" + Nested(1200, "y") + "C\\par}", "Ax}}ByC", 0, 2, false},
      {"text a thousand groups deep", "{\\rtf1\\ansi Before " + Nested(1000, "Deep text") + " after.\\par}",
       "Before Deep text after.", 0, 1, false},
      {"text a hundred thousand groups deep", "{\\rtf1\\ansi Before " + Nested(100000, "Deep text") + " after.\\par}",
       "Before Deep text after.", 0, 1, false},
      {"a skipped destination holding groups deeper than the reader keeps",
       "{\\rtf1 A{\\*\\unknown " + Nested(1100, "hidden") + "}{\\fonttbl" + Nested(1100, "{\\f0 Arial;}") + "}B\\par}",
       "AB", 0, 2, false},
      {"an e-mail saved with its HTML inside, whose unclosed elements leave groups open", MailWithHtmlInside(2714),
       "Subject: Quarterly figures\nDear reader,\nthe figures are on example.org as promised.\nRegards", 0, 2,
       false},
      {"Unicode characters out of range and lone surrogates",
       "{\\rtf1 A\\u-1?\\u70000?\\u55357?\\u-10000?\\u0?B\\par}", "A\xEF\xBF\xBF\xE1\x85\xB0\xEF\xBF\xBD\xEF\xBF\xBD" "B",
       0, 0},
      {"a font table with broken numbers and entries",
       "{\\rtf1{\\fonttbl{\\f0\\fcharset2147483647\\fprq-5 A;}{\\f-1 B;}\\f2 C;{\\f99999999999 D;}x;;}"
       "{\\colortbl;\\red999\\green-1\\blue2147483647;}\\f2\\cf1\\f-1\\f99 x\\par}",
       "x", 0, 0, false},
      {"list and style numbers out of range",
       "{\\rtf1{\\stylesheet{\\s-5 a;}{\\s2147483647\\sbasedon-3\\snext99999 b;}}"
       "\\pard\\s2147483647\\ls-4\\ilvl2147483647 x\\par\\pard\\ls99\\ilvl20\\s-5 y\\par}",
       "x\ny", 0, 0, false},
  };
}

// Runs the same test body as the damaged pictures. The prefix has to differ, because the fixture
// is the same and GoogleTest tells instantiations of one fixture apart by prefix.
INSTANTIATE_TEST_SUITE_P(RTFMalformedInput, DamagedInputTest, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return TestName(info.param.name); });

// ---- The largest numbers a word may carry.

const std::string kMax = "2147483647";
// The exact negative of kMax, one above the smallest 32-bit value, so negating either number still
// fits. ExtremeRow builds on this symmetry when it swaps the sign in the text.
const std::string kMin = "-2147483647";

// A row whose every measure is `n`, with borders and paddings and spacings in twips.
std::string ExtremeRow(const std::string& n, const std::string& text) {
  std::string row = "\\trowd\\trgaph" + n + "\\trleft" + n + "\\trrh" + n + "\\trwWidth" + n + "\\trftsWidth3";
  // Builds the words for each side by its letter: for "l" they are \trpaddl, \trpaddfl3, \trspdl,
  // \trspdfl3 and \trbrdrl, so that sums over opposite sides also meet the extreme values.
  for (const char* side : {"l", "t", "r", "b"}) {
    row += std::string("\\trpadd") + side + n + "\\trpaddf" + side + "3\\trspd" + side + n + "\\trspdf" + side + "3";
    row += std::string("\\trbrdr") + side + "\\brdrs\\brdrw" + n + "\\brsp" + n;
  }
  row += "\\clbrdrl\\brdrs\\brdrw" + n + "\\clpadl" + n + "\\clwWidth" + n + "\\clftsWidth3\\cellx" + n;
  // Removes a leading minus before adding one, since "\cellx--2147483647" would be no number. With
  // kMax the second boundary lies far left of the first; with kMin the two coincide and the cell
  // between them has no width.
  row += "\\clbrdrr\\brdrs\\brdrw" + n + "\\cellx-" + n.substr(n[0] == '-' ? 1 : 0);
  // Both cells hold the same text, so a row built with "a" must read "a|a": neither cell may be
  // lost to the impossible boundaries.
  return row + "\\pard\\intbl " + text + "\\cell " + text + "\\cell\\row";
}

// Has no count of warnings, because the test checks only the result and the text; whether an
// extreme number is warned about is left open.
struct NumberCase {
  const char* name;
  std::string rtf;
  std::string text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

std::vector<NumberCase> NumberCases() {
  // Each case puts kMax or kMin where the reader has to add, scale or convert it, with a little
  // text around to show that reading went on. Boundaries that run backwards still make one cell
  // each, as in "a|b|c". Pictures, header and footer text and the SEQ field's stored result do not
  // appear in the expected text, which is why those cases give "abc", "a" and " a".
  std::vector<NumberCase> cases = {
      {"a cell boundary at the end of the range", "{\\rtf1\\trowd\\cellx" + kMax + "\\intbl a\\cell\\row}", "a"},
      {"cell boundaries at both ends and a left edge right of them",
       "{\\rtf1\\trowd\\trleft" + kMax + "\\cellx" + kMin + "\\cellx" + kMax + "\\cellx" + kMin +
           "\\intbl a\\cell b\\cell c\\cell\\row}",
       "a|b|c"},
      {"rows whose every measure is the largest",
       "{\\rtf1" + ExtremeRow(kMax, "a") + ExtremeRow(kMax, "b") + ExtremeRow(kMax, "c") + "}",
       "a|a\nb|b\nc|c"},
      {"rows whose every measure is the smallest", "{\\rtf1" + ExtremeRow(kMin, "a") + ExtremeRow(kMin, "b") + "}",
       "a|a\nb|b"},
      // (The left edges far apart give the rows empty columns before or after their cells.)
      {"rows of both ends", "{\\rtf1" + ExtremeRow(kMax, "a") + ExtremeRow(kMin, "b") + ExtremeRow(kMax, "c") + "}",
       "|a|a\nb|b|||\n|c|c"},
      {"a nested row of the largest measures",
       "{\\rtf1\\trowd\\cellx1000\\pard\\intbl x{\\*\\nesttableprops\\trowd\\trleft" + kMin + "\\cellx" + kMax +
           "\\nestrow}\\cell\\row}",
       "\n|x|"},
      {"line spacing as a multiple",
       "{\\rtf1\\pard\\sl" + kMax + "\\slmult1 a\\par\\pard\\sl" + kMin + "\\slmult1 b\\par}", "a\nb"},
      {"line spacing at least and exactly",
       "{\\rtf1\\pard\\sl" + kMax + "\\slmult0 a\\par\\pard\\sl" + kMin + "\\slmult0 b\\par}", "a\nb"},
      {"paragraph indents and spaces",
       "{\\rtf1\\pard\\li" + kMax + "\\ri" + kMax + "\\fi" + kMax + "\\sb" + kMax + "\\sa" + kMax + "\\tx" + kMax +
           "\\brdrb\\brdrs\\brdrw" + kMax + "\\brsp" + kMax + " a\\par\\pard\\li" + kMin + "\\ri" + kMin + "\\fi" +
           kMin + "\\sb" + kMin + "\\sa" + kMin + "\\tx" + kMin + " b\\par}",
       "a\nb"},
      {"a list paragraph's indents",
       "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat" + kMax +
           "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi" + kMax + "\\li" + kMax + "}\\listid1}}"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
           "\\pard\\ls1\\fi" + kMax + "\\li" + kMax + " a\\par\\pard\\ls1\\fi" + kMin + "\\li" + kMin + " b\\par}",
       "a\nb"},
      {"old-style markers",
       "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart" + kMax + "\\pnindent" + kMax + "\\pnsp" + kMax +
           "{\\pntxta .}}\\li" + kMax + "\\fi" + kMin + " a\\par}",
       "a"},
      {"character sizes, spacing, scaling and shifts",
       "{\\rtf1\\fs" + kMax + "\\expndtw" + kMax + "\\charscalex" + kMax + "\\up" + kMax + " a\\fs" + kMin +
           "\\expndtw" + kMin + "\\charscalex" + kMin + "\\dn" + kMax + " b\\par}",
       "ab"},
      {"page, margins, header and footer",
       "{\\rtf1\\paperw" + kMax + "\\paperh" + kMax + "\\margl" + kMax + "\\margr" + kMin + "\\margt" + kMax +
           "\\margb" + kMin + "\\headery" + kMax + "\\footery" + kMin + "{\\header h\\par}{\\footer f\\par}a\\par}",
       "a"},
      {"picture sizes and scales",
       "{\\rtf1 a{\\pict\\pngblip\\picw" + kMax + "\\pich" + kMax + "\\picwgoal" + kMax + "\\pichgoal" + kMax +
           "\\picscalex" + kMax + "\\picscaley" + kMax + " " + Hex(Png(2, 2)) + "}b{\\pict\\pngblip\\picwgoal" + kMin +
           "\\pichgoal" + kMin + "\\picscalex" + kMin + "\\picscaley" + kMin + " " + Hex(Png(2, 2)) + "}c\\par}",
       "abc"},
      {"a metafile's extents", "{\\rtf1 a{\\pict\\wmetafile8\\picw" + kMax + "\\pich" + kMax + " 0100}b\\par}", "ab"},
      {"a SEQ field starting at the largest number",
       "{\\rtf1{\\field{\\*\\fldinst SEQ x \\\\r " + kMax + "}{\\fldrslt 1}} a\\par}", " a"},
  };
  return cases;
}

class ExtremeNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The checks see only a lost text or a failed load. An overflow that happens to leave both intact
// shows up only when a sanitizer watches the run.
TEST_P(ExtremeNumberTest, LoadsWithoutOverflow) {
  const NumberCase& c = GetParam();
  // Styles are added in one pass and matched to the closest existing ones in the other, so the
  // extreme sizes and indents go through both paths.
  for (bool addStyles : {true, false}) {
    TDamagedLoadDoc doc(addStyles);
    EXPECT_EQ(doc.Load(c.rtf), rtf_ec_OK);
    EXPECT_EQ(PlainText(doc), c.text);
  }
}

// The prefix may repeat that of the damaged pictures, because the fixture differs and the full
// suite name joins both: RTFDamagedInput/ExtremeNumberTest.
INSTANTIATE_TEST_SUITE_P(RTFDamagedInput, ExtremeNumberTest, ::testing::ValuesIn(NumberCases()),
                         [](const auto& info) { return TestName(info.param.name); });

}  // namespace
}  // namespace zt
