// The RTF list and list override tables: levels, level text and numbers, ids from the injected
// random source, and overrides for markers that restart their numbering.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "interchange/rtf_writer/rtf_list_table.h"
#include "platform/rtl/random.h"
#include "tests/interchange/writer_test_support.h"

namespace zt {
namespace {

using namespace writer_test;

std::string ListTable(TWriterDoc& doc, TZTIntegerList& counts) {
  platform::TStringStream s;
  SaveRTFListTable97(doc, s, nullptr, &counts, {});
  return s.DataString();
}

TEST(RTFListTable, NoListStylesWritesALineEndOnly) {
  TWriterDoc doc;
  TZTIntegerList counts;
  counts.Add(1);
  EXPECT_EQ(ListTable(doc, counts), "\r\n");
  EXPECT_EQ(counts.Items(0), 1);  // the counts stay counts
  doc.AddNL(u"x", 0, 0);
  EXPECT_FALSE(Contains(RTF(doc), "\\listtable"));
}

TEST(RTFListTable, LevelsTextAndNumbers) {
  TWriterDoc doc;
  marker_test::AddListStyle(doc.sheet, {{ztlstBullet, "\xE2\x80\xA2"},
                                        {ztlstLowerRoman, "%0:s.%1:s."},
                                        {ztlstUpperAlpha, "(%2:s)", TZTListLevelOptions{ztloLegalStyleNumbering}, 3}});
  marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s)"}});
  TZTIntegerList counts;
  counts.Add(1);
  counts.Add(1);
  platform::RandSeed(7);
  const std::string table = ListTable(doc, counts);
  // Three levels are written as nine, the last six copying the third.
  EXPECT_EQ(CountOf(table, "{\\listlevel"), 10);
  EXPECT_EQ(CountOf(table, "\\levelnfc3\\leveljc0"), 7);
  EXPECT_EQ(CountOf(table, "\\listsimple1"), 1);
  EXPECT_TRUE(Contains(table, "{\\listlevel\\levelnfc23\\leveljc0\\li0\\fi0\\jclisttab\\tx150"
                              "{\\leveltext\\'01\\u8226 \\'95;}{\\levelnumbers;}"))
      << table;
  EXPECT_TRUE(Contains(table, "\\levelnfc2\\leveljc0\\li0\\fi0\\jclisttab\\tx150\\levelstartat1"
                              "{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}"))
      << table;
  EXPECT_TRUE(Contains(table, "\\levelstartat3\\levellegal1\\levelnorestart1{\\leveltext\\'03(\\'02);}"
                              "{\\levelnumbers\\'02;}"))
      << table;
  EXPECT_TRUE(Contains(table, "\\levelnfc0\\leveljc0\\li0\\fi0\\jclisttab\\tx150\\levelstartat1"
                              "{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}"))
      << table;
  EXPECT_EQ(counts.Items(0), 1);
  EXPECT_EQ(counts.Items(1), 2);
}

// A tab follows the number unless the level says otherwise, as RTF's readers assume.
TEST(RTFListTable, WhatFollowsTheNumber) {
  TWriterDoc doc;
  marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%1:s."}, {ztlstDecimal, "%2:s."}});
  TZTListLevelCollection& levels = doc.sheet.ListStyles()->Items(0)->Levels();
  levels.Items(1)->SetMarkerFollow(ztmfSpace);
  levels.Items(2)->SetMarkerFollow(ztmfNothing);
  TZTIntegerList counts;
  counts.Add(1);
  const std::string table = ListTable(doc, counts);
  EXPECT_EQ(CountOf(table, "\\levelfollow"), 1 + 7) << table;  // levels 4 to 9 copy the third
  EXPECT_TRUE(Contains(table, "\\tx150\\levelfollow1\\levelstartat1{\\leveltext\\'02\\'01.;}")) << table;
  EXPECT_EQ(CountOf(table, "\\levelfollow2\\levelstartat1{\\leveltext\\'02\\'02.;}"), 7) << table;
}

// The ids come from the process's random source: the same seed writes the same bytes, and the
// ids of one table differ from each other.
TEST(RTFListTable, IdsAreReproducibleAndDistinct) {
  TWriterDoc doc;
  for (int i = 0; i < 4; ++i) marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}});
  AddMarkerPara(doc, 0, 0, u"x");
  auto write = [&](std::uint64_t seed) {
    platform::RandSeed(seed);
    return RTF(doc);
  };
  const std::string first = write(42);
  EXPECT_EQ(write(42), first);
  EXPECT_NE(write(43), first);
  std::set<std::string> ids;
  const std::regex id(R"(\\list(template)?id(\d+))");
  int found = 0;
  for (auto it = std::sregex_iterator(first.begin(), first.end(), id); it != std::sregex_iterator(); ++it) {
    if (it->str().find("listoverride") != std::string::npos) continue;
    ++found;
    ids.insert((*it)[2]);
  }
  EXPECT_GE(found, 8);
  EXPECT_EQ(ids.size(), 8u);  // four template ids and four list ids, all different
}

TEST(RTFListTable, RestartingMarkersGetOverrides) {
  TWriterDoc doc;
  const Integer bullets = marker_test::AddListStyle(doc.sheet, {{ztlstBullet, "\xC2\xB7"}});
  const Integer numbers = marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%1:s."}});
  AddMarkerPara(doc, bullets, 0, u"a");
  AddMarkerPara(doc, bullets, 0, u"b", 5, true);  // a bullet level has no numbering: no override
  AddMarkerPara(doc, numbers, 0, u"c");
  AddMarkerPara(doc, numbers, 1, u"d", 7, true);
  const std::string rtf = RTF(doc);
  EXPECT_EQ(CountOf(rtf, "{\\listoverride\\listid"), 3) << rtf;
  EXPECT_TRUE(Contains(rtf, "\\listoverridecount2{\\lfolevel}{\\lfolevel\\listoverridestartat\\levelstartat7}\\ls3}"))
      << rtf;
  const std::string body = Body(rtf);
  EXPECT_TRUE(Contains(body, "\\ls1\\ilvl0 \\plain \\f0\\fs20 \\ltrch b")) << body;
  EXPECT_TRUE(Contains(body, "\\ls2\\ilvl0 \\plain \\f0\\fs20 \\ltrch c")) << body;
  EXPECT_TRUE(Contains(body, "\\ls3\\ilvl1 \\plain \\f0\\fs20 \\ltrch d")) << body;
  EXPECT_TRUE(BracesBalance(rtf));
}

}  // namespace
}  // namespace zt
