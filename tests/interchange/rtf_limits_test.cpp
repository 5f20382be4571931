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

TEST(RTFLimits, GroupsDeeperThanTheBoundAreReadWithoutGrowingTheStack) {
  RTFLog log;
  EXPECT_EQ(log.Read(std::string(1000000, '{')), rtf_ec_UnmatchedBrace);
  EXPECT_EQ(log.Lines(), (Lines{"warning too-deep: Groups nested too deep"}));

  std::string deepest = std::string(kRTFMaxGroupDepth, '{') + "x" + std::string(kRTFMaxGroupDepth, '}');
  RTFLog ok;
  EXPECT_EQ(ok.Read(deepest), rtf_ec_OK);
  EXPECT_EQ(ok.Lines(), (Lines{"text \"x\" para", "end"}));
  RTFLog over;
  EXPECT_EQ(over.Read("{a" + deepest + "b}"), rtf_ec_OK);
  EXPECT_EQ(over.Lines(), (Lines{"warning too-deep: Groups nested too deep", "text \"ax\" para", "end", "text \"b\" cont"}));
}

// `inner` in groups nested `depth` deep inside the document's group, between "<" and ">".
std::string NestedIn(int depth, const std::string& inner) {
  return "{\\rtf1 <" + std::string(static_cast<std::size_t>(depth), '{') + inner +
         std::string(static_cast<std::size_t>(depth), '}') + ">}";
}

struct DeepCase {
  const char* name;
  std::string rtf;
  Lines events;  // after the warning
  testing::RTFLogOptions options = {};
};

testing::RTFLogOptions AllHandlers() {
  testing::RTFLogOptions o;
  o.pictures = o.objects = o.notes = o.headers = true;
  return o;
}

// Beyond the bound a group's text is read with the words of the groups around it, and at its end
// the state of the innermost enclosing group that kept one comes back: the deepest group on the
// stack, or a deeper one that changed its destination, or its properties before a group inside
// it began. So a destination keeps its meaning, one that is skipped stays skipped with the groups
// inside it, and formatting ends early only past the states kept.
std::vector<DeepCase> DeepCases() {
  const int over = kRTFMaxGroupDepth + 10;
  const std::string stack(kRTFMaxGroupDepth, '{');
  const std::string unstack(kRTFMaxGroupDepth, '}');
  return {
      {"text and its formatting", NestedIn(over, "a{\\b b{\\i c}d}e"),
       {"text \"<a\" para", "text \"b\" cont | b", "text \"c\" cont | b i", "text \"d\" cont | b", "text \"e\" cont",
        "end", "text \">\" cont"}},
      {"formatting given before the bound holds below it", "{\\rtf1 \\b <" + std::string(kRTFMaxGroupDepth, '{') +
       "\\i x{y}z" + std::string(kRTFMaxGroupDepth, '}') + ">}",
       {"text \"<\" para | b", "text \"xy\" cont | b i", "text \"z\" cont | b i", "end", "text \">\" cont | b"}},
      {"a skipped destination below the bound, with groups inside it",
       NestedIn(over, "a{\\*\\htmltag64 <p>{\\b x} y}{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}b"),
       {"text \"<ab\" para", "end", "text \">\" cont"}},
      {"a destination skipped above the bound stays skipped below it",
       "{\\rtf1 <{\\*\\unknown " + stack + "hidden{\\b more}" + unstack + "}{\\fonttbl" + stack + "{\\f0 Deep;}" +
           unstack + "}>}",
       {"warning too-deep: Groups nested too deep", "end", "text \"<>\" para"}},
      {"binary data in a skipped group below the bound", NestedIn(over, "a{\\*\\foo\\bin2 }}}b{c}"),
       {"text \"<abc\" para", "end", "text \">\" cont"}},
      {"a field gives its result", NestedIn(over, "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt{\\ul link}}} t"),
       {"text \"<\" para", "text \"link\" cont | ul0", "text \" t\" cont", "end", "text \">\" cont"}},
      {"a note keeps its text", NestedIn(over, "a{\\super\\chftn}{\\footnote\\ftnalt {\\super\\chftn} n{\\b o}te}b"),
       {"text \"<a\" para", "note character cont", "note start cont", "note endnote cont", "note character cont",
        "text \" n\" cont", "text \"o\" cont | b", "text \"te\" cont", "note end cont", "text \"b\" cont", "end",
        "text \">\" cont"},
       AllHandlers()},
      {"a picture", NestedIn(over, "a{\\pict\\macpict{\\*\\blipuid 0a0b}8950}b"),
       {"text \"<a\" para", "picture type3 0x0 goal0x0 bytes2 cont", "text \"b\" cont", "end", "text \">\" cont"},
       AllHandlers()},
      {"a header", NestedIn(over, "a{\\header h{\\b i}\\par}b"),
       {"text \"<a\" para", "hf 1 start", "text \"h\" para", "text \"i\" cont | b", "hf 1 end", "text \"b\" cont",
        "end", "text \">\" cont"},
       AllHandlers()},
      {"the Unicode alternative of an upr group", NestedIn(over, "a{\\upr{old}{\\*\\ud{\\u8364?}}}b"),
       {"text \"<a\" para", "utext \"\xE2\x82\xAC\" cont", "text \"b\" cont", "end", "text \">\" cont"}},
      {"a hundred thousand groups", NestedIn(100000, "Deep text"), {"text \"<Deep text\" para", "end", "text \">\" cont"}},
  };
}

TEST(RTFLimits, TextBelowTheBoundIsReadInTheDeepestKeptGroupsState) {
  for (const DeepCase& c : DeepCases()) {
    SCOPED_TRACE(c.name);
    RTFLog log(c.options);
    EXPECT_EQ(log.Read(c.rtf), rtf_ec_OK);
    Lines expected{"warning too-deep: Groups nested too deep"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(log.Lines(), expected);
  }
}

// Groups beyond the bound that change their properties before a group inside them keep a state
// of their own, up to kRTFMaxPlainDeepStates with the deepest kept group's: the text after an
// inner group comes back to the innermost of them. Each group here gives "t" at a font size of its
// own and opens the next; the innermost holds "x".
TEST(RTFLimits, FormattingPastTheStatesKeptEndsWithTheInnermostGroupThatKeptOne) {
  const int count = static_cast<int>(kRTFMaxPlainDeepStates) + 3;
  std::string groups;
  for (int i = 1; i <= count; ++i) groups += "\\fs" + std::to_string(2 * i) + " t{";
  groups += "x";
  for (int i = 1; i <= count; ++i) groups += "}t";
  const auto run = [](const std::string& text, int points) {
    return "text \"" + text + "\" cont" + (points == 12 ? "" : " | fs" + std::to_string(points));
  };
  Lines expected{"warning too-deep: Groups nested too deep", "text \"<\" para"};
  for (int i = 1; i < count; ++i) expected.push_back(run("t", i));
  expected.push_back(run("tx", count));
  // The first group is the one where the bound is passed; with the deepest kept group's state,
  // the states of the groups before the last few are kept.
  const int kept = static_cast<int>(kRTFMaxPlainDeepStates) - 1;
  for (int i = count; i >= 1; --i) expected.push_back(run("t", std::min(i, kept)));
  expected.insert(expected.end(), {"end", "text \">\" cont"});
  RTFLog log;
  EXPECT_EQ(log.Read(NestedIn(kRTFMaxGroupDepth, groups)), rtf_ec_OK);
  EXPECT_EQ(log.Lines(), expected);
}

// Destinations opened one inside another below the bound each keep a state of their own, up to a
// bound of their own; deeper ones are passed over, and the read stays linear and bounded.
TEST(RTFLimits, DestinationsNestedBelowTheBoundAreBounded) {
  std::string fields;
  for (int i = 0; i < 200000; ++i) fields += "{\\field{\\fldrslt ";
  fields += "x";
  for (int i = 0; i < 200000; ++i) fields += "}}";
  RTFLog log;
  EXPECT_EQ(log.Read(NestedIn(kRTFMaxGroupDepth, fields)), rtf_ec_OK);
  EXPECT_EQ(log.PlainText(), "<>");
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
