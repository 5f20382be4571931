// What the reader does with input that asks for too much or points nowhere: it stops with a
// result code or ignores the request, and reads on where it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_log.h"

namespace zt {
namespace {

using testing::RTFLog;
using Lines = std::vector<std::string>;

TEST(RTFLimits, GroupsDeeperThanTheBoundArePassedOver) {
  RTFLog log;
  EXPECT_EQ(log.Read(std::string(1000000, '{')), rtf_ec_UnmatchedBrace);
  EXPECT_EQ(log.Lines(), (Lines{"warning too-deep: Groups nested too deep"}));

  std::string deepest = std::string(kRTFMaxGroupDepth, '{') + "x" + std::string(kRTFMaxGroupDepth, '}');
  RTFLog ok;
  EXPECT_EQ(ok.Read(deepest), rtf_ec_OK);
  EXPECT_EQ(ok.Lines(), (Lines{"text \"x\" para", "end"}));
  RTFLog over;
  EXPECT_EQ(over.Read("{a" + deepest + "b}"), rtf_ec_OK);
  EXPECT_EQ(over.Lines(), (Lines{"warning too-deep: Groups nested too deep", "text \"a\" para", "end", "text \"b\" cont"}));
}

TEST(RTFLimits, TableNestingIsBounded) {
  RTFLog log;
  ASSERT_EQ(log.Read("{\\rtf1\\itap1000000 x\\par\\itap-5 y\\par}"), rtf_ec_OK);
  long starts = 0;
  long ends = 0;
  for (const std::string& line : log.Lines()) {
    starts += line == "table start";
    ends += line == "table end";
  }
  EXPECT_EQ(starts, kRTFMaxTableNesting);
  EXPECT_EQ(ends, kRTFMaxTableNesting);
}

TEST(RTFLimits, BadListLevelsAreIgnoredAndTheReadGoesOn) {
  RTFLog log;
  const std::string rtf =
      "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext}{\\levelnumbers}\\levelstartat2}"
      "{\\listlevel}{\\listlevel}{\\listlevel}{\\listlevel}{\\listlevel}{\\listlevel}{\\listlevel}{\\listlevel}"
      "{\\listlevel\\levelstartat9{\\leveltext\\'05ab;}}\\listid1}{\\listlevel x}{\\list}}"
      "{\\*\\listoverridetable{\\lfolevel}{\\listoverride\\ls3{\\lfolevel}{\\lfolevel}{\\lfolevel}{\\lfolevel}{\\lfolevel}"
      "{\\lfolevel}{\\lfolevel}{\\lfolevel}{\\lfolevel}{\\lfolevel}}}"
      "{\\*\\pnseclvl0\\pnucrm}{\\*\\pnseclvl50\\pnucrm}"
      "\\pard\\ls3\\ilvl2 a\\par\\pard\\ls3\\ilvl12 b\\par\\pard\\ilvl-1 c\\par"
      "\\pard{\\*\\pn\\pnlvl99\\pndec} d\\par}";
  ASSERT_EQ(log.Read(rtf), rtf_ec_OK);
  EXPECT_EQ(log.Lines(), (Lines{"text \"a\" para | lo0 ilvl2", "text \"b\" para | lo0",
                                "text \"c\" para", "text \" d\" para | pn(lvl0 type1 start0 fs12)", "end"}));
  const TZTRTFListTable97& lists = log.Reader().ListTable();
  ASSERT_EQ(lists.Count(), 2);
  ASSERT_EQ(lists.Items(0)->Count(), kRTFMaxListLevels);
  EXPECT_TRUE(lists.Items(0)->Items(0)->FText.empty());
  EXPECT_EQ(lists.Items(0)->Items(0)->FStart, 2);
  EXPECT_EQ(lists.Items(0)->Items(8)->FStart, 0);  // the tenth level's words went nowhere
  EXPECT_EQ(lists.Items(1)->Count(), 0);
  ASSERT_EQ(log.Reader().ListOverrideTable().Count(), 1);
  EXPECT_EQ(log.Reader().ListOverrideTable().Items(0)->Count(), kRTFMaxListLevels);
}

TEST(RTFLimits, LevelTextLongerThanItsLengthIsCut) {
  RTFLog log;
  ASSERT_EQ(log.Read("{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'02\\'00.xyz\\u8226 ?;}}}}}"), rtf_ec_OK);
  const TZTRTFListLevel97& level = *log.Reader().ListTable().Items(0)->Items(0);
  EXPECT_EQ(level.FText, std::string("\x02\x00.", 3));
  EXPECT_EQ(level.FTextW, std::u16string(u"\x02\x00.", 3));
}

TEST(RTFLimits, CellsPerRowAreBounded) {
  std::string rtf = "{\\rtf1\\trowd";
  for (int i = 1; i <= kRTFMaxRowCells + 100; ++i) rtf += "\\cellx" + std::to_string(i * 10);
  rtf += "\\intbl x\\cell\\row}";
  RTFLog log;
  ASSERT_EQ(log.Read(rtf), rtf_ec_OK);
  const std::string& rowLine = log.Lines()[3];
  EXPECT_EQ(std::count(rowLine.begin(), rowLine.end(), ','), kRTFMaxRowCells - 2);
}

TEST(RTFLimits, NumbersKeywordsAndCountsFromTheInput) {
  struct Case {
    const char* name;
    std::string rtf;
    Lines events;
    TZTRTFErrorCode result;
  };
  const Case cases[] = {
      {"a parameter that does not fit is 0", "{\\rtf1\\fs99999999999 a\\li-99999999999 b}",
       {"end", "text \"ab\" para | fs0"}, rtf_ec_OK},
      {"the largest parameters; lengths are kept within the length bound",
       "{\\rtf1\\li2147483647\\ri-2147483647\\fi16777217\\sb16777216\\outlinelevel2147483647 a}",
       {"end", "text \"a\" para | li16777216 ri-16777216 fi16777216 sb16777216 outline2147483647"}, rtf_ec_OK},
      {"an over-long word is unknown", "{\\rtf1 a\\" + std::string(100, 'b') + "12 c}", {"end", "text \"ac\" para"},
       rtf_ec_OK},
      {"a huge unicode count skips to the group end", "{\\rtf1{\\uc2147483647\\u8364 abc}d}",
       {"utext \"\xE2\x82\xAC\" para", "end", "text \"d\" cont"}, rtf_ec_OK},
      {"a negative unicode count skips nothing", "{\\rtf1\\uc-4\\u8364 ab}",
       {"utext \"\xE2\x82\xAC\" para", "end", "text \"ab\" cont"}, rtf_ec_OK},
      {"binary data longer than the input are no binary data", "{\\rtf1\\bin2147483647 ab}",
       {"warning invalid-bin-length: Binary data longer than the rest of the input", "end", "text \"ab\" para"},
       rtf_ec_OK},
      {"binary data up to the end of the input", "{\\rtf1\\bin3 ab}", {}, rtf_ec_UnmatchedBrace},
      {"a hex pair cut by the end", "{\\rtf1 \\'4", {"warning invalid-hex: An escape without two hex digits"},
       rtf_ec_UnmatchedBrace},
      {"a field instruction outside a field is not content", "{\\rtf1 a{\\*\\fldinst PAGE}b}",
       {"end", "text \"ab\" para"}, rtf_ec_OK},
      {"nothing after a style sheet entry group nests", "{\\rtf1{\\stylesheet{\\s1{\\*\\stylesheet}{\\s2 x;}}}y}",
       {"end", "text \"y\" para"}, rtf_ec_OK},
  };
  for (const Case& c : cases) {
    RTFLog log;
    EXPECT_EQ(log.Read(c.rtf), c.result) << c.name;
    EXPECT_EQ(log.Lines(), c.events) << c.name;
  }
}

TEST(RTFLimits, StyleSheetEntriesAreBounded) {
  std::string rtf = "{\\rtf1{\\stylesheet";
  for (int i = 0; i < kRTFMaxStyleSheetEntries + 10; ++i) rtf += "{\\s" + std::to_string(i) + "\\sbasedon0 s;}";
  rtf += "}x}";
  RTFLog log;
  ASSERT_EQ(log.Read(rtf), rtf_ec_OK);
  EXPECT_EQ(log.Reader().StyleSheet().Count(), kRTFMaxStyleSheetEntries);
  EXPECT_EQ(log.Lines(), (Lines{"end", "text \"x\" para"}));
}

TEST(RTFLimits, LongFieldInstructionsAreKeptUpToTheBound) {
  std::string rtf = "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"" + std::string(20000, 'a') + "\"}{\\fldrslt x}}}";
  TZTRTFReader reader;
  std::size_t codeLength = 0;
  reader.OnNewText = [&](TZTRTFReader* r, const TZTAnsiString&, TZTRTFPosition) {
    codeLength = r->RTFState().FieldCode().size();
  };
  platform::TStringStream stream(rtf);
  ASSERT_EQ(reader.ReadFromStream(stream), rtf_ec_OK);
  EXPECT_EQ(codeLength, kRTFMaxFieldCodeLength);
}

}  // namespace
}  // namespace zt
