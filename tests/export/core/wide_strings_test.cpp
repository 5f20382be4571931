// The list of UTF-16 lines.
#include <gtest/gtest.h>

#include "export/core/support/wide_strings.h"
#include "tests/export/core/item_dump.h"

namespace ox {
namespace {

using ox_test::AllLines;

std::vector<UnicodeString> Lines(const UnicodeString& text) {
  TWideStrings list;
  list.SetTextStr(text);
  return AllLines(list);
}

TEST(WideStrings, TextSplitsAtEveryKindOfLineEnd) {
  using L = std::vector<UnicodeString>;
  EXPECT_EQ(Lines(u"a\r\nb\n"), (L{u"a", u"b"}));
  EXPECT_EQ(Lines(u"a\n\nb"), (L{u"a", u"", u"b"}));
  EXPECT_EQ(Lines(u"a\rb\r\n\r\nc"), (L{u"a", u"b", u"", u"c"}));
  EXPECT_EQ(Lines(u"a\n\r"), (L{u"a", u""}));
  EXPECT_EQ(Lines(u"\n"), (L{u""}));
  EXPECT_EQ(Lines(u""), L{});
  EXPECT_EQ(Lines(u"one"), L{u"one"});
}

TEST(WideStrings, IndexesOutsideTheListDoNothing) {
  TWideStrings list;
  EXPECT_EQ(list.Add(u"a"), 0);
  list.Insert(1, u"c");  // at Count: appends
  list.Insert(1, u"b");
  list.Insert(4, u"x");  // beyond Count: nothing
  list.Insert(-1, u"x");
  EXPECT_EQ(AllLines(list), (std::vector<UnicodeString>{u"a", u"b", u"c"}));
  list.Delete(-1);
  list.Delete(3);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(3), u"");
  EXPECT_EQ(list.Get(-1), u"");
  list.Put(3, u"d");  // at Count: appends
  list.Put(5, u"x");
  list.Put(0, u"A");
  EXPECT_EQ(AllLines(list), (std::vector<UnicodeString>{u"A", u"b", u"c", u"d"}));
  list.Delete(1);
  EXPECT_EQ(list.Get(1), u"c");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// A single line is kept apart from a list of several: every change from one to the other
// keeps the lines and their order.
TEST(WideStrings, ALineListGrowsFromOneAndShrinksBackToNone) {
  TWideStrings list;
  list.Put(0, u"b");  // at Count: the first line
  list.Put(0, u"B");
  list.Insert(0, u"a");
  EXPECT_EQ(AllLines(list), (std::vector<UnicodeString>{u"a", u"B"}));
  list.Delete(0);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 0);
  list.Insert(0, u"x");
  list.Add(u"y");
  EXPECT_EQ(AllLines(list), (std::vector<UnicodeString>{u"x", u"y"}));
  EXPECT_EQ(list.IndexOf(u"y"), 1);
}

TEST(WideStrings, SearchesExactlyOrWithoutTheCaseOfAToZ) {
  TWideStrings list;
  list.SetTextStr(u"Alpha\nbeta\n\u00C9t\u00E9");
  EXPECT_EQ(list.IndexOf(u"beta"), 1);
  EXPECT_EQ(list.IndexOf(u"BETA"), -1);
  EXPECT_EQ(list.IndexOfIgnoreCase(u"BETA"), 1);
  EXPECT_EQ(list.IndexOfIgnoreCase(u"alpha"), 0);
  EXPECT_EQ(list.IndexOfIgnoreCase(u"\u00E9T\u00E9"), -1);  // only A to Z fold
}

TEST(WideStrings, StreamsAreReadAsUtf16FromTheirPosition) {
  platform::TMemoryStream stream;
  stream.WriteString(std::string("skipx\0y\0\r\0\n\0z\0!", 15));
  stream.SetPosition(4);
  TWideStrings list;
  list.LoadFromStream(stream);  // the odd last byte is dropped
  EXPECT_EQ(AllLines(list), (std::vector<UnicodeString>{u"xy", u"z"}));
}

}  // namespace
}  // namespace ox
