/*
 * Pins down how TStringList orders, finds, edits and converts its entries. Each test builds its
 * own lists on the stack, usually through Fill, and compares the whole content through Items, so
 * tests share no list and can run in any order. Settings such as sorting and the duplicate policy
 * are made before the entries go in, because they decide where Add puts a string and whether it is
 * kept. Failing calls are checked by message and exception type, often followed by a look at what
 * the list still holds.
 */
#include "platform/rtl/string_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/random.h"
#include "platform/rtl/sysutils.h"
#include "tests/platform/exception_message.h"

namespace platform {
namespace {

std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> items;
  for (Integer i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

// Goes through Add one string at a time, so on a sorted list the order of items matters: under
// dupIgnore the first spelling wins, and "b" followed by "B" leaves "b".
void Fill(TStringList& list, const std::vector<std::string>& items) {
  for (const std::string& s : items) list.Add(s);
}

using test::MessageOf;

using Strings = std::vector<std::string>;

TEST(StringListTest, SortedAddHonoursDuplicates) {
  struct Case {
    TDuplicates duplicates;
    Strings expected;
  };
  const Case cases[] = {
      {TDuplicates::dupIgnore, {"a", "b", "c"}},
      {TDuplicates::dupAccept, {"a", "b", "B", "c"}},  // the later duplicate goes after
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    Fill(list, {"b", "c", "a", "B"});
    EXPECT_EQ(Items(list), c.expected);
  }

  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupError);
  Fill(list, {"b", "a"});
  EXPECT_EQ(MessageOf([&] { list.Add("A"); }), "String list does not allow duplicates");
  EXPECT_THROW(list.Add("B"), EStringListError);
  EXPECT_EQ(Items(list), (Strings{"a", "b"}));
}

// "a" goes in at 0 and pushes "m" to 1 and "z" to 2, which is why the later "M" reports 1. No
// duplicate policy is set here, so the test also depends on dupIgnore being the default.
TEST(StringListTest, AddReturnsTheIndexOfTheEntry) {
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("m"), 0);
  EXPECT_EQ(list.Add("z"), 1);
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.Add("M"), 1);  // dupIgnore: the existing entry's index
  EXPECT_EQ(list.Count(), 3);
}

TEST(StringListTest, SortedListStaysSortedAndSearchable) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupAccept);
  // A fixed seed keeps the strings the same from run to run, so a failure can be repeated.
  RandSeed(11);
  Strings added;
  for (int i = 0; i < 2000; ++i) {
    std::string s;
    // n is drawn once, in the loop's initializer. About a sixth of the 2000 strings have one
    // letter, from only five choices, so long runs of equal entries are certain and the
    // first-equal check below has something to test.
    for (int k = 0, n = 1 + Random(6); k < n; ++k) s += static_cast<char>("aBcDe"[Random(5)]);
    added.push_back(s);
    list.Add(s);
  }
  ASSERT_EQ(list.Count(), 2000);
  for (Integer i = 1; i < list.Count(); ++i) {
    EXPECT_LE(CompareText(list[i - 1], list[i]), 0) << i;
  }
  for (const std::string& s : added) {
    Integer index = list.IndexOf(s);
    ASSERT_GE(index, 0) << s;
    EXPECT_TRUE(SameText(list[index], s));
    // The test for index 0 must come first, as it keeps list[index - 1] from reading at -1.
    EXPECT_TRUE(index == 0 || !SameText(list[index - 1], s)) << "IndexOf finds the first equal entry";
  }
  EXPECT_EQ(list.IndexOf("zzz"), -1);
  Integer where;
  // On a miss, Find still sets where to the position at which the string would be inserted. "cZ"
  // falls after the strings that begin with c and before those that begin with d, so it has a
  // neighbour on both sides; the two asserts guard the reads at where - 1 and where.
  ASSERT_FALSE(list.Find("cZ", where));  // 'z' is never drawn
  ASSERT_GT(where, 0);
  ASSERT_LT(where, list.Count());
  EXPECT_LT(CompareText(list[where - 1], "cz"), 0);
  EXPECT_GT(CompareText(list[where], "cz"), 0);
}

TEST(StringListTest, IndexOfIsCaseInsensitiveUnlessAskedOtherwise) {
  for (bool sorted : {false, true}) {
    TStringList list;
    list.SetSorted(sorted);
    // The strings are already in case-insensitive order, so the same indexes hold for the sorted
    // and the unsorted list.
    Fill(list, {"Alpha", "beta", "GAMMA"});
    EXPECT_EQ(list.IndexOf("alpha"), 0);
    EXPECT_EQ(list.IndexOf("BETA"), 1);
    EXPECT_EQ(list.IndexOf("gamma"), 2);
    EXPECT_EQ(list.IndexOf("delta"), -1);
    // Changing case sensitivity reorders a sorted list at once: 'G' (0x47) is below 'b' (0x62), so
    // "GAMMA" moves from 2 to 1. The unsorted list keeps it at 2.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("alpha"), -1);
    EXPECT_EQ(list.IndexOf("GAMMA"), sorted ? 1 : 2);
    if (sorted) {
      // Byte order puts upper-case letters first.
      EXPECT_EQ(Items(list), (Strings{"Alpha", "GAMMA", "beta"}));
    }
  }
}

TEST(StringListTest, NonAsciiBytesCompareAsUnsigned) {
  TStringList list;
  list.SetSorted(true);
  // As signed chars 0xC9 and 0xE9 would be negative and sort before 'z'. If they folded to each
  // other, the first and last strings would be equal and the default policy would drop one.
  Fill(list, {"\xE9t\xE9", "zeta", "\xC9T\xC9"});
  // Only ASCII letters fold: 0xC9 and 0xE9 stay distinct and sort after 'z'.
  EXPECT_EQ(Items(list), (Strings{"zeta", "\xC9T\xC9", "\xE9t\xE9"}));
}

TEST(StringListTest, IndexErrorsNameTheIndex) {
  TStringList list;
  Fill(list, {"a", "b"});
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"Get(-1)", [&] { list.Get(-1); }, "List index out of bounds (-1)"},
      {"Get(2)", [&] { list.Get(2); }, "List index out of bounds (2)"},
      {"Put(5)", [&] { list.Put(5, "x"); }, "List index out of bounds (5)"},
      {"Delete(2)", [&] { list.Delete(2); }, "List index out of bounds (2)"},
      {"Insert(3)", [&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
      {"Objects(9)", [&] { list.Objects(9); }, "List index out of bounds (9)"},
      {"Exchange(0,7)", [&] { list.Exchange(0, 7); }, "List index out of bounds (7)"},
      {"Names(-4)", [&] { list.Names(-4); }, "List index out of bounds (-4)"},
  };
  // Each call runs twice, once for its message and once for its type, so a refused call must leave
  // the list as it was for the next one. With two entries, reads accept 0 and 1, while Insert also
  // accepts 2.
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(c.call), c.message) << c.what;
    EXPECT_THROW(c.call(), EStringListError) << c.what;
  }
  EXPECT_EQ(Items(list), (Strings{"a", "b"}));
  list.Insert(2, "c");  // at the end is fine
  EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
}

TEST(StringListTest, SortedListRefusesPositionalChanges) {
  TStringList list;
  list.SetSorted(true);
  Fill(list, {"b", "a"});
  for (auto call : std::vector<std::function<void()>>{[&] { list.Put(0, "z"); }, [&] { list.Insert(0, "z"); },
                                                       [&] { list.Exchange(0, 1); }}) {
    EXPECT_EQ(MessageOf(call), "Operation not allowed on sorted list");
  }
  EXPECT_EQ(Items(list), (Strings{"a", "b"}));
}

TEST(StringListTest, ObjectsTravelWithTheirStrings) {
  // These live on the stack and are declared before the lists, so they outlive them; the list must
  // hold plain pointers and never delete them.
  TObject one, two, three;
  TStringList list;
  list.Add("c", &three);
  list.Add("a", &one);
  list.Add("b", &two);
  list.Exchange(0, 1);
  EXPECT_EQ(list.Objects(0), &one);
  list.SetSorted(true);
  EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
  EXPECT_EQ(list.Objects(0), &one);
  EXPECT_EQ(list.Objects(1), &two);
  EXPECT_EQ(list.Objects(2), &three);
  // Allowed on a sorted list, unlike Put, since an object plays no part in the order.
  list.PutObject(1, nullptr);
  EXPECT_EQ(list.Objects(1), nullptr);

  TStringList copy;
  copy.Assign(list);
  EXPECT_EQ(Items(copy), Items(list));
  EXPECT_EQ(copy.Objects(2), &three);
}

TEST(StringListTest, AssignFollowsTheTargetsSettings) {
  TStringList source;
  Fill(source, {"b", "a", "B"});
  TStringList target;
  target.SetSorted(true);
  target.Assign(source);
  EXPECT_EQ(Items(target), (Strings{"a", "b"}));
  target.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(target.Assign(source), EStringListError);
  EXPECT_EQ(Items(target), (Strings{"a", "b"}));  // unchanged after the failure
  // Self-assignment must not clear the list before reading from it.
  target.Assign(target);
  EXPECT_EQ(Items(target), (Strings{"a", "b"}));
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  // The first '=' splits name from value, so "Title=a=b" has the value "a=b". "plain" has no '='
  // and so matches no name, not even the empty one: Values("") finds "=anonymous" although
  // Names(1) is also empty.
  Fill(list, {"Width=10", "plain", "Title=a=b", "=anonymous", "Empty="});
  EXPECT_EQ(list.Names(0), "Width");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.ValueFromIndex(2), "a=b");
  EXPECT_EQ(list.Values("width"), "10");
  EXPECT_EQ(list.Values("TITLE"), "a=b");
  EXPECT_EQ(list.Values(""), "anonymous");
  EXPECT_EQ(list.Values("plain"), "");
  EXPECT_EQ(list.IndexOfName("empty"), 4);
  EXPECT_EQ(list.IndexOfName("plain"), -1);

  list.SetValue("WIDTH", "20");  // replaces in place under the new spelling
  EXPECT_EQ(list[0], "WIDTH=20");
  list.SetValue("Height", "5");
  EXPECT_EQ(list[5], "Height=5");
  // An empty value removes the entry, and does nothing when the name is absent. "Empty=" stays
  // because it was added as a string.
  list.SetValue("title", "");
  EXPECT_EQ(list.IndexOfName("Title"), -1);
  list.SetValue("missing", "");
  EXPECT_EQ(Items(list), (Strings{"WIDTH=20", "plain", "=anonymous", "Empty=", "Height=5"}));

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values("width"), "");
  EXPECT_EQ(list.Values("WIDTH"), "20");
}

TEST(StringListTest, SetValueKeepsASortedListSorted) {
  TStringList list;
  list.SetSorted(true);
  TObject tag;
  list.Add("b=2", &tag);
  list.Add("c=3");
  list.SetValue("a", "1");
  // Works on a sorted list although Put is refused there, and the entry keeps its object. "a=1"
  // has gone in ahead of it, so the tag is now at index 1.
  list.SetValue("b", "zz");
  EXPECT_EQ(Items(list), (Strings{"a=1", "b=zz", "c=3"}));
  EXPECT_EQ(list.Objects(1), &tag);
}

// The last entry gets a line end too, so an empty list gives "" while a single empty entry gives a
// lone CR LF.
TEST(StringListTest, TextJoinsWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  Fill(list, {"one", "", "three"});
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
}

// CR LF counts as one line end, a lone CR or LF as one each, so "a\r\r\nb" holds an empty line
// between a and b. A line end at the very end adds no further entry. The text is a std::string
// with an explicit length where it holds a NUL, which is ordinary content.
TEST(StringListTest, SetTextSplitsAtEveryLineEnd) {
  struct Case {
    std::string text;
    Strings lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {std::string("x\0y\nz", 5), {std::string("x\0y", 3), "z"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    // Shows that SetText replaces the old content, even when the new text is empty.
    list.Add("previous");
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(StringListTest, SetTextOnSortedListSortsAndChecksDuplicates) {
  TStringList list;
  list.SetSorted(true);
  list.SetText("pear\napple\nPear\nfig");
  EXPECT_EQ(Items(list), (Strings{"apple", "fig", "pear"}));
  list.SetDuplicates(TDuplicates::dupError);
  // "X" collides with "x" only after two lines were accepted, yet the earlier three entries must
  // still be there.
  EXPECT_THROW(list.SetText("x\ny\nX"), EStringListError);
  EXPECT_EQ(Items(list), (Strings{"apple", "fig", "pear"}));
}

// A single empty item needs quotes, as empty text already means no items; beside other items the
// commas show it, as in "a,,b". Blanks, commas, tabs and quotes force quoting, and inner quotes
// are doubled.
TEST(StringListTest, CommaTextQuotesWhereNeeded) {
  struct Case {
    Strings items;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b"}, "a,b"},
      {{"a b", "c,d", "say \"hi\"", "tab\there"}, "\"a b\",\"c,d\",\"say \"\"hi\"\"\",\"tab\there\""},
      {{"a", "", "b"}, "a,,b"},
      {{"x", ""}, "x,"},
      {{"\xC3\xA9t\xC3\xA9"}, "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    TStringList list;
    Fill(list, c.items);
    EXPECT_EQ(list.CommaText(), c.text);
    TStringList back;
    back.SetCommaText(c.text);
    EXPECT_EQ(Items(back), c.items) << c.text;
  }
}

// Blanks separate items as commas do. A final comma adds an empty item, but not when a blank
// follows it. A closing quote ends its item even without a separator, and an unclosed one runs to
// the end. A NUL separates outside quotes and is kept inside them.
TEST(StringListTest, SetCommaTextParsesBlanksAndQuotes) {
  struct Case {
    std::string text;
    Strings items;
  };
  const Case cases[] = {
      {"  a , b  ", {"a", "b"}},
      {"a b", {"a", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a", ""}},
      {"a, ", {"a"}},
      {"\"unterminated, still", {"unterminated, still"}},
      {"\"q\"tail", {"q", "tail"}},
      {"\"\"\"\"", {"\""}},
      {std::string("\"nul\0inside\"", 12), {std::string("nul\0inside", 10)}},
      {std::string("a\0b", 3), {"a", "b"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Items(list), c.items) << testing::PrintToString(c.text);
  }
}

TEST(StringListTest, StreamsSkipAByteOrderMarkAndReadFromThePosition) {
  TStringStream source("skip\xEF\xBB\xBFline 1\r\nline 2");
  // Position 4 is just past "skip", so the mark is looked for where reading starts, not at the
  // start of the stream.
  source.SetPosition(4);
  TStringList list;
  list.LoadFromStream(source);
  EXPECT_EQ(Items(list), (Strings{"line 1", "line 2"}));

  TStringStream out;
  list.SaveToStream(out);
  EXPECT_EQ(out.DataString(), "line 1\r\nline 2\r\n");

  TStringStream bomOnly("\xEF\xBB\xBF");
  list.LoadFromStream(bomOnly);
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, FileRoundTrip) {
  const std::string name = ::testing::TempDir() + "string_list_test_round_trip.txt";
  TStringList list;
  // The mark bytes in the third entry are not at the start of the file, so they must survive
  // loading as text.
  Fill(list, {"first", "", "\xEF\xBB\xBFnot a mark here", "last"});
  list.SaveToFile(name);
  EXPECT_EQ(ReadFileBytes(name), list.Text());
  TStringList back;
  back.LoadFromFile(name);
  EXPECT_EQ(Items(back), Items(list));
  WriteFileReplacing(name, "\xEF\xBB\xBFwith mark\n");
  back.LoadFromFile(name);
  EXPECT_EQ(Items(back), (Strings{"with mark"}));
  // Cleans up and also sets up the last check, which needs the file to be gone.
  std::remove(name.c_str());
  EXPECT_THROW(back.LoadFromFile(name), EFOpenError);
}

}  // namespace
}  // namespace platform
