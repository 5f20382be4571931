// Lists of the import: markers and list styles from old-style paragraph numbering and from Word
// 97 list tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using import_test::Dump;
using import_test::DumpListStyles;
using import_test::ImportAdding;
using import_test::TImportDoc;
using Lines = std::vector<std::string>;

// Old-style numbering: decimal, "." after the number, hanging by 360 twips.
const std::string kPn = "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360\\pnhang{\\pntxta .}}";

const std::string kList97 =
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720"
    "\\jclisttab\\tx720}"
    "{\\listlevel\\levelnfc4\\leveljc0\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-360\\li1440"
    "\\jclisttab\\tx1440}"
    "{\\listlevel\\levelnfc2\\leveljc0\\levelstartat1{\\leveltext\\'05\\'00.\\'01.\\'02;}{\\levelnumbers\\'01\\'03\\'05;}"
    "\\fi-360\\li2160\\jclisttab\\tx2160}"
    "\\listid100}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\leveljc0{\\leveltext\\'01\\u-3929 ?;}{\\levelnumbers;}\\f1"
    "\\fi-360\\li720}\\listid200}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid100\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat5}\\ls2}"
    "{\\listoverride\\listid200\\listoverridecount0\\ls3}}";

// Font 1 must stay Wingdings, because the bullet level in kList97 refers to it by number.
std::string Doc(const std::string& body) {
  return "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Wingdings;}}" + kList97 + "\\fs20 " + body + "}";
}

std::string Item97(int ls, int level, const std::string& text) {
  // Gives 720, 1440 and 2160 for levels 0 to 2, the same left indents as the levels in kList97.
  // Such a paragraph therefore has no indent of its own.
  const int li = 720 * (level + 1);
  return "\\pard\\ls" + std::to_string(ls) + "\\ilvl" + std::to_string(level) + "\\fi-360\\li" + std::to_string(li) +
         "\\tx" + std::to_string(li) + " " + text + "\\par ";
}

TEST(RTFImportLists, OldStyleNumberingSharesAStyleAndRestartsAfterAnUnnumberedParagraph) {
  TImportDoc doc;
  const std::string para = "\\pard\\fi-360\\li360" + kPn;
  ASSERT_EQ(ImportAdding(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20" + para + "one\\par" + para + "two\\par\\pard plain\\par" +
                                  para + "three\\par}"),
            rtf_ec_OK);
  // The second paragraph continues with "2.", but the plain one ends the run, so "three" carries a
  // reset and shows "1." again. All three markers refer to list style 0.
  EXPECT_EQ(Dump(doc), (Lines{"marker p2 list0.0 reset1 \"1.\"", "text s0 p2 + \"one\"", "marker p2 list0.0 \"2.\"",
                              "text s0 p2 + \"two\"", "text s0 p0 \"plain\"", "marker p2 list0.0 reset1 \"1.\"",
                              "text s0 p2 + \"three\""}));
  // One unit is 15 twips here: the left indent of 360 gives li24, and the hanging 360 brings the
  // marker back to mi0.
  EXPECT_EQ(DumpListStyles(doc.Style(), 0), (Lines{"0: [3 \"%s.\" li24 mi0 fi0 start1]"}));
}

TEST(RTFImportLists, Word97ListsNestThreeLevels) {
  TImportDoc doc;
  ASSERT_EQ(ImportAdding(doc, Doc(Item97(1, 0, "one") + Item97(1, 1, "sub") + Item97(1, 2, "deep") + Item97(1, 0, "two"))),
            rtf_ec_OK);
  // Going down to the deeper levels does not restart the outer one, so "two" shows "2." after
  // "1.a.i".
  EXPECT_EQ(Dump(doc), (Lines{"marker p2 list0.0 \"1.\"", "text s0 p2 + \"one\"", "marker p3 list0.1 \"a)\"",
                              "text s0 p3 + \"sub\"", "marker p4 list0.2 \"1.a.i\"", "text s0 p4 + \"deep\"",
                              "marker p2 list0.0 \"2.\"", "text s0 p2 + \"two\""}));
  // The bullet list is added too, although no paragraph uses it. In the level texts "%1:s" stands
  // for the number of the second level, and the indents 720, 1440 and 2160 become 48, 96 and 144.
  EXPECT_EQ(DumpListStyles(doc.Style(), 0),
            (Lines{"0: [3 \"%s.\" li48 mi24 fi0 start1] [4 \"%1:s)\" li96 mi72 fi0 start1] "
                   "[6 \"%s.%1:s.%2:s\" li144 mi120 fi0 start1]",
                   "1: [0 \"\xC2\xA7\" li48 mi24 fi0 start0]"}));
}

TEST(RTFImportLists, AnOverrideWithAStartResetsOnlyAtItsFirstParagraph) {
  TImportDoc doc;
  ASSERT_EQ(ImportAdding(doc, Doc(Item97(1, 0, "a") + Item97(2, 0, "b") + Item97(2, 0, "c"))), rtf_ec_OK);
  // Both overrides share list style 0, so the start at 5 has to travel with the marker of "b".
  // Were it repeated at "c", that marker would show "5." instead of "6.".
  EXPECT_EQ(Dump(doc), (Lines{"marker p2 list0.0 \"1.\"", "text s0 p2 + \"a\"", "marker p2 list0.0 reset5 \"5.\"",
                              "text s0 p2 + \"b\"", "marker p2 list0.0 \"6.\"", "text s0 p2 + \"c\""}));
}

TEST(RTFImportLists, AWingdingsBulletInPrivateUseBecomesAnEightBitBullet) {
  TImportDoc doc;
  ASSERT_EQ(ImportAdding(doc, Doc(Item97(3, 0, "x"))), rtf_ec_OK);
  // Only the low byte of F0A7 is kept, A7, which reads back as the two UTF-8 bytes C2 A7.
  EXPECT_EQ(Dump(doc), (Lines{"marker p2 list1.0 \"\xC2\xA7\"", "text s0 p2 + \"x\""}));
}

TEST(RTFImportLists, ImportingTheSameListsTwiceAddsThemOnce) {
  TImportDoc doc;
  const std::string rtf = Doc(Item97(1, 0, "one") + Item97(1, 1, "sub") + Item97(3, 0, "bullet"));
  ASSERT_EQ(ImportAdding(doc, rtf), rtf_ec_OK);
  const Lines first = DumpListStyles(doc.Style(), 0);
  ASSERT_EQ(ImportAdding(doc, rtf), rtf_ec_OK);
  // Comparing whole dumps rather than counts also catches a level that the second import changed.
  EXPECT_EQ(DumpListStyles(doc.Style(), 0), first);
}

TEST(RTFImportLists, AHeaderWithItsOwnStyleSheetGetsItsOwnListStyles) {
  TImportDoc doc, header;
  TZTRTFReaderProperties settings;
  settings.SetTextStyleMode(ztrsAddIfNeeded);
  settings.SetParaStyleMode(ztrsAddIfNeeded);
  // Header text goes to a second document with a style sheet of its own, so list style numbers
  // found for the main text cannot simply be reused there.
  settings.SetHeader(&header, zthftNormal);
  // The main text builds its lists first; the header's style sheet has none of them.
  ASSERT_EQ(import_test::Import(doc, Doc(Item97(3, 0, "bullet") + Item97(1, 0, "one") + "{\\header " +
                                         Item97(1, 0, "head") + "}" + Item97(1, 0, "two")),
                                settings),
            rtf_ec_OK);
  // The header comes between "one" and "two", yet the main text counts on to "2.".
  EXPECT_EQ(Dump(doc), (Lines{"marker p2 list1.0 \"\xC2\xA7\"", "text s0 p2 + \"bullet\"",
                              "marker p2 list0.0 \"1.\"", "text s0 p2 + \"one\"", "marker p2 list0.0 \"2.\"",
                              "text s0 p2 + \"two\""}));
  EXPECT_EQ(Dump(header), (Lines{"marker p2 list0.0 \"1.\"", "text s0 p2 + \"head\""}));
  // The header receives both lists of the table, though its one paragraph uses only the first.
  EXPECT_EQ(header.Style().ListStyles()->Count(), 2);
}

// A list paragraph whose indents are those of its list level (as Word and our writer give them)
// has no indent of its own: the level indents it. Other indents are the paragraph's own.
TEST(RTFImportLists, AParagraphIndentedByItsListLevelHasNoIndentOfItsOwn) {
  TImportDoc doc;
  ASSERT_EQ(ImportAdding(doc, Doc("\\pard\\ls1\\ilvl0\\fi-360\\li720\\jclisttab\\tx720 one\\par "
                                  "\\pard\\ls1\\ilvl1\\fi-360\\li1440\\jclisttab\\tx1440 sub\\par "
                                  "\\pard\\ls1\\ilvl0\\fi-360\\li720\\ri300 right\\par "
                                  "\\pard\\ls1\\ilvl0\\fi0\\li2000 own\\par "
                                  "\\pard\\fi-360\\li720 plain\\par")),
            rtf_ec_OK);
  const TZTStyle& style = doc.Style();
  auto para = [&](Integer itemNo) -> const TParaInfo& { return *style.ParaStyles()->Items(doc.GetItem(itemNo)->ParaNo); };
  // Four list paragraphs of a marker and a text each make eight items, and the plain paragraph
  // adds the ninth.
  ASSERT_EQ(doc.ItemCount(), 9);
  // These are the markers and texts of the first three paragraphs, whose left and first-line
  // indents equal those of their levels.
  for (Integer i : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(para(i).LeftIndent(), 0);
    EXPECT_EQ(para(i).FirstIndent(), 0);
  }
  // A list level has no right indent to supply, so this one stays with the paragraph.
  EXPECT_EQ(style.GetAsTwips(para(4).RightIndent()), 300);
  // 2000 differs from the level's 720, so the paragraph keeps its own indents.
  EXPECT_EQ(para(6).LeftIndent(), style.TwipsToUnits(2000));
  EXPECT_EQ(para(6).FirstIndent(), 0);
  // A marker and its text must share one paragraph style.
  EXPECT_EQ(doc.GetItem(7)->ParaNo, doc.GetItem(6)->ParaNo);
  // The same numbers as level 0, but without \ls there is no level to supply them.
  EXPECT_EQ(para(8).LeftIndent(), style.TwipsToUnits(720));
  EXPECT_EQ(para(8).FirstIndent(), style.TwipsToUnits(-360));
  // The levels keep the list's indents.
  EXPECT_EQ(DumpListStyles(style, 0).front().substr(0, 40), "0: [3 \"%s.\" li48 mi24 fi0 start1] [4 \"%1");
}

// What follows a level's number (a tab unless said otherwise) is the level's; levels that differ
// in it are different levels.
TEST(RTFImportLists, WhatFollowsTheNumberIsTheLevels) {
  // \levelfollow is 0 for a tab, 1 for a space and 2 for nothing. No \levelstartat is given, hence
  // start0 in the dumps.
  auto list = [](int follow) {
    return "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelfollow" +
           std::to_string(follow) + "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}";
  };
  // The last brace closes the \rtf1 group that the import calls below open.
  const std::string body = "\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par}";
  const struct {
    int follow;
    const char* level;
  } cases[] = {{0, "0: [3 \"%s.\" li48 mi24 fi0 start0]"},
               {1, "0: [3 \"%s.\" li48 mi24 fi0 start0 space]"},
               {2, "0: [3 \"%s.\" li48 mi24 fi0 start0 nothing]"}};
  // This document outlives the loop and collects all three variants. If the comparison of levels
  // ignored what follows the number, it would end with one list style instead of three.
  TImportDoc again;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.follow);
    TImportDoc doc;
    ASSERT_EQ(ImportAdding(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + list(c.follow) + body), rtf_ec_OK);
    EXPECT_EQ(DumpListStyles(doc.Style(), 0), (Lines{c.level}));
    ASSERT_EQ(ImportAdding(again, "{\\rtf1{\\fonttbl{\\f0 Arial;}}" + list(c.follow) + body), rtf_ec_OK);
  }
  EXPECT_EQ(again.Style().ListStyles()->Count(), 3);
}

TEST(RTFImportLists, NoMarkersUnlessParagraphStylesAreAdded) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  // Default settings add no paragraph styles. A marker needs a list style and an indented
  // paragraph style, so only the text arrives, in style 0.
  ASSERT_EQ(import_test::Import(doc, Doc(Item97(1, 0, "one")), settings), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"one\""}));
  EXPECT_EQ(doc.Style().ListStyles()->Count(), 0);
}

}  // namespace
}  // namespace zt
