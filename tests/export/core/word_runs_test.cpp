// The runs of one word become one text item: a page's runs placed as a played metafile places
// them (top-left corners, each character's advance), joined, then dumped one line an item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/word_runs.h"
#include "export/core/support/font_services.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "tests/export/core/item_dump.h"

namespace ox_test {
namespace {

using namespace ox;

constexpr double kAdvance = 8;  // every character's advance
constexpr double kBaseline = 100;

struct TRunSpec {
  const char16_t* text;
  double x;
  Integer height = -16;
  const char* style = "";  // "B", "I"
  const char* face = "Liberation Serif";
  double raise = 0;  // the baseline this far above the line's
  Integer rotation = 0;
};

std::shared_ptr<ToxTextItem> RunItem(const TRunSpec& spec) {
  auto item = std::make_shared<ToxTextItem>();
  item->IsFromMetafile = true;
  item->Font.SetName(spec.face);
  item->Font.SetHeight(spec.height);
  platform::TFontStyles styles;
  if (std::string(spec.style).find('B') != std::string::npos) styles.Include(platform::fsBold);
  if (std::string(spec.style).find('I') != std::string::npos) styles.Include(platform::fsItalic);
  item->Font.SetStyle(styles);
  item->Lines.Add(spec.text);
  item->CharSpaceArray.assign(item->Lines.Get(0).size(), kAdvance);
  item->X = spec.x;
  item->Y = kBaseline - spec.raise - FontAscent(item->Font);
  item->RotationAngle = spec.rotation;
  return item;
}

// "text@x height/styles", and the baseline when it is not the line's.
std::string Line(const ToxTextItem& item) {
  ToxTextItem& measured = const_cast<ToxTextItem&>(item);
  const double baseline = item.Y + FontAscent(measured.Font);
  std::string styles;
  if (item.Font.Style().Contains(platform::fsBold)) styles += "B";
  if (item.Font.Style().Contains(platform::fsItalic)) styles += "I";
  return "'" + platform::UTF16ToUTF8(item.Lines.Get(0)) + "'@" + Dec(item.X) + " " + platform::IntToStr(item.Font.Height()) +
         styles + (baseline == kBaseline ? "" : " base=" + Dec(baseline));
}

std::vector<std::string> Joined(const std::vector<TRunSpec>& specs) {
  ToxTextItemList list;
  for (const TRunSpec& spec : specs) list.push_back(RunItem(spec));
  JoinWordRuns(list);
  std::vector<std::string> lines;
  for (const auto& item : list) lines.push_back(Line(*item));
  return lines;
}

struct TCase {
  const char* name;
  std::vector<TRunSpec> runs;
  std::vector<std::string> items;
};

TEST(WordRuns, TheRunsOfAWordBecomeOneItem) {
  const TCase cases[] = {
      {"bold initial",
       {{u"W", 10, -16, "B"}, {u"hen the ", 18}, {u"e", 82, -16, "I"}, {u"xample", 90}},
       {"'When the '@10 -16", "'example'@82 -16"}},
      {"a word of four runs, the hyphen of a break last",
       {{u"Donau", 10}, {u"dampf", 50, -16, "B"}, {u"schiff", 90, -16, "I"}, {u"-", 138}},
       {"'Donaudampfschiff-'@10 -16I"}},
      {"listed out of order", {{u"hen", 18}, {u"W", 10, -16, "B"}}, {"'When'@10 -16"}},
      {"a larger letter on the same baseline", {{u"a", 10}, {u"Big", 18, -32}, {u"c", 42}}, {"'aBigc'@10 -32"}},
      {"a run ending in a blank", {{u"bold ", 10, -16, "B"}, {u"text", 50}}, {"'bold '@10 -16B", "'text'@50 -16"}},
      {"a run beginning with a blank", {{u"bold", 10, -16, "B"}, {u" text", 42}}, {"'bold'@10 -16B", "' text'@42 -16"}},
      {"a blank drawn on its own, narrower than the next word's",
       {{u"font.", 10}, {u" ", 50}, {u"Selection", 50.5}},
       {"'font.'@10 -16", "' '@50 -16", "'Selection'@50.5 -16"}},
      {"a gap of two pixels", {{u"ab", 10}, {u"cd", 28}}, {"'ab'@10 -16", "'cd'@28 -16"}},
      {"a superscript", {{u"x", 10}, {u"2", 18, -11, "", "Liberation Serif", 5}}, {"'x'@10 -16", "'2'@18 -11 base=95"}},
      {"a Symbol run", {{u"x", 10}, {u"a", 18, -16, "", "Symbol"}}, {"'x'@10 -16", "'a'@18 -16"}},
      {"turned text", {{u"ab", 10, -16, "", "Liberation Serif", 0, 90}, {u"cd", 26, -16, "", "Liberation Serif", 0, 90}},
       {"'ab'@10 -16", "'cd'@26 -16"}},
      {"a run drawn twice", {{u"W", 10}, {u"W", 10}, {u"hen", 18}}, {"'When'@10 -16", "'W'@10 -16"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(c.runs), c.items);
  }
}

TEST(WordRuns, TheJoinedItemKeepsTheAdvancesAndTheWordCutsAtItsEnds) {
  auto head = RunItem({u"http://ex", 10});
  head->WordCut = std::make_unique<ToxWordCut>(ToxWordCut{u"see:", false, u"", true});
  auto tail = RunItem({u"ample.org/", 82, -16, "B"});
  tail->CharSpaceArray.assign(10, 7);
  tail->WordCut = std::make_unique<ToxWordCut>(ToxWordCut{u"", true, u"index", true});
  auto apart = std::make_shared<ToxImageItem>();
  ToxItemList list{head, apart, tail};
  JoinWordRuns(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], head);
  EXPECT_EQ(list[1], apart);
  EXPECT_EQ(head->Lines.Get(0), u"http://example.org/");
  std::vector<double> advances(9, kAdvance);
  advances.insert(advances.end(), 10, 7);
  EXPECT_EQ(head->CharSpaceArray, advances);
  ASSERT_TRUE(head->WordCut);
  EXPECT_EQ(head->WordCut->Before, u"see:");
  EXPECT_FALSE(head->WordCut->BeforeWhole);
  EXPECT_EQ(head->WordCut->After, u"index");
  EXPECT_TRUE(head->Font.Style().Contains(platform::fsBold));  // the longer run's font
}

TEST(WordRuns, JoiningAgainChangesNothing) {
  ToxTextItemList list{RunItem({u"W", 10, -16, "B"}), RunItem({u"hen", 18})};
  JoinWordRuns(list);
  JoinWordRuns(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Line(*list[0]), "'When'@10 -16");
}

}  // namespace
}  // namespace ox_test
