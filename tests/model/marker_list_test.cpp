/*
 * Checks the list that keeps markers in document order and gives them their numbers: counters,
 * shown texts, the search for a parent marker, and the binary and hex records. Fixture tests add
 * paragraphs to a document, which creates its marker list when needed and drops it once empty.
 * Other tests fill a list by hand with markers they own, and must take these out with Delete
 * before the markers are destroyed; a loaded list owns its markers itself. Counters are worked out
 * first, and the texts are then formatted from them and from the levels in the style sheet.
 */
#include <gtest/gtest.h>


#include "model/items/marker_list.h"
#include "platform/rtl/streams.h"
#include "tests/model/list_marker_test_support.h"

namespace zt {
namespace {

using namespace marker_test;

// The two sets differ in ztloLevelReset, which decides whether a level starts again after a marker
// of a higher level.
const TZTListLevelOptions kNoReset{ztloContinuous};
const TZTListLevelOptions kReset{ztloContinuous, ztloLevelReset};

class MarkerListTest : public ::testing::Test {
 protected:
  MarkerListTest() { doc.style = &sheet; }
  // GetMarkers(false) gives null while the document has no markers, so this may be called only
  // after one was added.
  TZTMarkerList& Markers() { return *doc.GetMarkers(false); }
  std::vector<Integer> Counters() {
    std::vector<Integer> out;
    for (Integer i = 0; i < Markers().Count(); ++i) out.push_back(Markers().Items(i)->Counter);
    return out;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (Integer i = 0; i < Markers().Count(); ++i) out.push_back(Narrow(Markers().Items(i)->DisplayString));
    return out;
  }

  TZTStyle sheet;
  TMarkerDoc doc;
};

TEST(ListNumberToString, Kinds) {
  // Letters count without a zero: 26 is z, 27 is AA, and 0 gives an empty text. Roman numbers have
  // no form for 0 or below and show a question mark; 1994 is built as M, CM, XC, IV. Bullet and
  // picture types have no number, so their text is empty.
  struct Case {
    Integer n;
    TZTListType type;
    const char* text;
  } cases[] = {{1, ztlstDecimal, "1"},        {-3, ztlstDecimal, "-3"},      {12, ztlstImageListCounter, "12"},
               {1, ztlstUpperAlpha, "A"},     {26, ztlstLowerAlpha, "z"},    {27, ztlstUpperAlpha, "AA"},
               {0, ztlstUpperAlpha, ""},      {4, ztlstUpperRoman, "IV"},    {14, ztlstLowerRoman, "xiv"},
               {1994, ztlstUpperRoman, "MCMXCIV"}, {4000, ztlstUpperRoman, "MMMM"}, {0, ztlstUpperRoman, "?"},
               {-1, ztlstLowerRoman, "?"},    {5, ztlstBullet, ""},          {5, ztlstPicture, ""},
               {5, ztlstUnicodeBullet, ""}};
  for (const Case& c : cases) EXPECT_EQ(Narrow(ListNumberToString(c.n, c.type)), c.text) << c.n << " " << c.type;
  // Huge Roman numbers are written in digits rather than as thousands of M.
  EXPECT_EQ(Narrow(ListNumberToString(2000000000, ztlstUpperRoman)), "2000000000");
}

// Counters of one list for a sequence of levels.
TEST_F(MarkerListTest, CountersFollowLevels) {
  // Only the options of level 1 change between rows. A list that starts at level 1 behaves as if a
  // level 0 marker numbered 1 had come before, so the first real one at level 0 gets 2. The last
  // row adds that this marker also restarts level 1, giving 1, 2, 2, 1.
  struct Case {
    const char* name;
    TZTListLevelOptions level1Options;
    std::vector<Integer> levels;
    std::vector<Integer> counters;
  } cases[] = {
      {"nested continues", kReset, {0, 1, 1, 0}, {1, 1, 2, 2}},
      {"level reset restarts", kReset, {0, 1, 0, 1}, {1, 1, 2, 1}},
      {"no level reset continues", kNoReset, {0, 1, 0, 1}, {1, 1, 2, 2}},
      {"deeper start implies an entry", kReset, {1, 0}, {1, 2}},
      {"deeper start, then deeper again", kReset, {1, 1, 0, 1}, {1, 2, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Markers refer to their list by index, so the document is emptied before the styles go. The
    // new style then gets index 0 again in each row.
    doc.Clear();
    sheet.ListStyles()->Clear();
    const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%1:s.", c.level1Options}});
    for (Integer level : c.levels) AddMarkerPara(doc, list, level);
    EXPECT_EQ(Counters(), c.counters);
  }
}

TEST_F(MarkerListTest, ResetAndOtherListsAndNesting) {
  const Integer a = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstLowerAlpha, "%0:s.%1:s)"},
                                         {ztlstLowerRoman, "%0:s.%1:s.%2:s"}});
  const Integer b = AddListStyle(sheet, {{ztlstUpperAlpha, "%0:s"}});
  AddMarkerPara(doc, a, 0);         // 1.
  AddMarkerPara(doc, b, 0);         // A   (another list between)
  AddMarkerPara(doc, a, 0, 5, true);  // 5.  (restart)
  AddMarkerPara(doc, b, 0);         // B
  AddMarkerPara(doc, a, 0);         // 6.
  AddMarkerPara(doc, a, 2);         // 6.a.i: level 1 takes its start value
  AddMarkerPara(doc, a, 1);         // 6.a) (level 0 restarts level 1; the deeper one is passed)
  // The markers of b don't disturb a, which goes on from its restart at 5 to 6. The text 6.a.i
  // shows a level 1 that no marker has used yet, and the next marker at level 1 still gets a. This
  // differs from a list starting too deep, where the implied level 0 does use up its number.
  EXPECT_EQ(Counters(), (std::vector<Integer>{1, 1, 5, 2, 6, 1, 1}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1.", "A", "5.", "B", "6.", "6.a.i", "6.a)"}));
}

TEST_F(MarkerListTest, LegalNumberingShowsParentsInDigits) {
  TZTListLevelOptions legal{ztloContinuous, ztloLevelReset, ztloLegalStyleNumbering};
  // The option sits on level 1, so just that level shows its parent in digits: 3.1 instead of
  // III.1. Level 0 keeps its Roman numbers.
  const Integer list = AddListStyle(sheet, {{ztlstUpperRoman, "%0:s."}, {ztlstDecimal, "%0:s.%1:s", legal}});
  for (int i = 0; i < 3; ++i) AddMarkerPara(doc, list, 0);
  AddMarkerPara(doc, list, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"I.", "II.", "III.", "3.1"}));
}

TEST_F(MarkerListTest, FormatStringsFromDocumentsNeverFail) {
  // The arguments are texts, so %d is an error, and one error makes the whole format appear
  // unchanged, even the part with a valid %0:s. Formats come from documents, and a bad one must
  // not stop the numbering.
  struct Case {
    TZTListType type;
    const char* format;
    const char* shown;
  } cases[] = {
      {ztlstBullet, "%s", ""},            // a placeholder of one of the empty arguments
      {ztlstBullet, "%d", "%d"},          // a format error shows the format as written
      {ztlstDecimal, "%0:s%1:d", "%0:s%1:d"},
      {ztlstDecimal, "%300:s!", "%300:s!"},  // beyond the 256 arguments
      {ztlstDecimal, "%5:s[%0:s]", "[1]"},   // arguments nobody filled are empty
      {ztlstDecimal, "%", "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    doc.Clear();
    sheet.ListStyles()->Clear();
    AddMarkerPara(doc, AddListStyle(sheet, {{c.type, c.format}}), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.shown}));
  }
}

TEST_F(MarkerListTest, LevelsBeyondTheArgumentsAreHarmless) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%0:s.%1:s.%255:s"}});
  AddMarkerPara(doc, list, 0);
  // The list has two levels, so both deep markers take the format of the last one. Its arguments
  // 0, 1 and 255 are each filled with 1, which gives 1.1.1; a level must never be used as an
  // argument index beyond 255.
  AddMarkerPara(doc, list, 1000);
  AddMarkerPara(doc, list, 2000000000);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1.", "1.1.1", "1.1.1"}));
}

TEST_F(MarkerListTest, DeletingAMarkerRecountsItsOwnList) {
  const Integer a = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  const Integer b = AddListStyle(sheet, {{ztlstDecimal, "%0:s)"}});
  AddMarkerPara(doc, a, 0);
  AddMarkerPara(doc, a, 0);
  AddMarkerPara(doc, b, 0);
  AddMarkerPara(doc, a, 0);
  doc.DeleteItems(2, 2);  // the second marker of a and its text
  // The last marker of a falls from 3 to 2, while the one of b keeps its 1, because lists are
  // counted apart.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1.", "1)", "2."}));
  doc.DeleteItems(0, doc.ItemCount());
  EXPECT_EQ(doc.GetMarkers(false), nullptr);  // emptied lists go
}

TEST_F(MarkerListTest, ParentsAreFoundInThePreviousList) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%0:s.%1:s"}});
  TZTMarkerList prev;
  std::string record;
  {
    platform::TStringStream s;
    TZTMarkerList src;
    // The marker is built only to make a record with counter 7. It lives in this block and dies
    // before src, so it has to be deleted from the list first. The record is saved without a size
    // word, the form that LoadBinary takes.
    TZTMarkerItemInfo m(nullptr, list, 0, 0, false);
    m.Counter = 7;
    src.Insert(0, &m);
    src.SaveToStream(s, 1, false);
    src.Delete(0);
    record = s.DataString();
  }
  ASSERT_TRUE(prev.LoadBinary(record, &doc));
  // The earlier list must be in place before the first marker is added, because its text is worked
  // out on entry and needs the parent's 7.
  doc.prevMarkers = &prev;
  AddMarkerPara(doc, list, 1);
  AddMarkerPara(doc, list, 0);
  // Counters count this list only; nested numbers take the parent from the part before.
  EXPECT_EQ(Counters(), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"7.1", "2."}));
  TZTMarkerList* parentList = nullptr;
  Integer parentIndex = -1;
  EXPECT_TRUE(Markers().FindParentMarker(0, nullptr, parentList, parentIndex));
  EXPECT_EQ(parentList, &prev);
  EXPECT_EQ(parentIndex, 0);
  // A marker at level 0 has no parent. The index is then set to -1, so the 0 from the call above
  // does not remain.
  EXPECT_FALSE(Markers().FindParentMarker(1, nullptr, parentList, parentIndex));
  EXPECT_EQ(parentIndex, -1);
}

TEST(MarkerListRecord, LayoutAndRoundTrip) {
  TZTMarkerList list;
  TZTMarkerItemInfo a(nullptr, 2, 1, 5, true), b(nullptr, -1, 0, 0, false);
  a.Counter = 5;
  b.Counter = 258;
  list.Insert(0, &a);
  list.Insert(1, &b);
  platform::TStringStream s;
  list.SaveToStream(s, 2, true);
  const std::string bytes = s.DataString();
  // The parts are the size word, a zero word, the count and two markers of 17 bytes. The size does
  // not include itself: 4 + 4 + 34 = 42, or 0x2A.
  ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 34);
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x2A\0\0\0\0\0\0\0\x02\0\0\0", 12));
  EXPECT_EQ(bytes.substr(12, 17), std::string("\x02\0\0\0\x01\0\0\0\x01\x05\0\0\0\x05\0\0\0", 17));
  // Numbers have their lowest byte first: list -1 is four times FF, and counter 258, or 0x102, is
  // 02 01 00 00.
  EXPECT_EQ(bytes.substr(29, 17), std::string("\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0\0\x02\x01\0\0", 17));

  platform::TStringStream text;
  list.SaveTextToStream(text, 1);
  // The count of 1 leaves out the second marker. The hex form has no size word and ends with a
  // line break.
  EXPECT_EQ(text.DataString(), std::string("00000000" "01000000" "02000000" "01000000" "01" "05000000" "05000000") + "\r\n");
  // Both markers are declared after the list and so are destroyed before it; it must not hold them
  // any longer by then.
  list.Delete(1);
  list.Delete(0);

  s.SetPosition(0);
  TZTMarkerList loaded;
  ASSERT_TRUE(loaded.LoadFromStream(s, nullptr, true));
  // Reading stops right behind the record, at 4 + 42 = 46, so that data following it in a stream
  // can be read next.
  EXPECT_EQ(s.Position(), 46);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_TRUE(loaded.OwnsMarkers());
  EXPECT_EQ(loaded.Items(0)->ListNo, 2);
  EXPECT_EQ(loaded.Items(0)->Level, 1);
  EXPECT_TRUE(loaded.Items(0)->Reset);
  EXPECT_EQ(loaded.Items(0)->StartFrom, 5);
  EXPECT_EQ(loaded.Items(1)->Counter, 258);
  platform::TStringStream again;
  loaded.SaveToStream(again, 99, true);  // the count is clamped to the list
  EXPECT_EQ(again.DataString(), bytes);
}

TEST(MarkerListRecord, BadRecordsAreRefused) {
  // Builds the zero word, the count and the given number of blank markers. Just the lowest and
  // highest bytes of the count are written, which is enough for small counts and 0x7F000000; -1
  // becomes FF 00 00 FF, still a negative number.
  auto record = [](Integer count, std::size_t markers) {
    std::string s(8, '\0');
    s[4] = static_cast<char>(count & 0xFF);
    s[7] = static_cast<char>((count >> 24) & 0xFF);
    s += std::string(markers * 17, '\0');
    return s;
  };
  TZTMarkerList list;
  EXPECT_TRUE(list.LoadBinary(record(0, 0), nullptr));
  EXPECT_FALSE(list.LoadBinary(record(3, 2), nullptr));  // more markers than bytes
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.LoadBinary(record(-1, 0), nullptr));
  // This many markers at 17 bytes each go far beyond 32 bits, so the count has to be checked
  // against the bytes present without such a product.
  EXPECT_FALSE(list.LoadBinary(record(0x7F000000, 1), nullptr));
  EXPECT_FALSE(list.LoadBinary(std::string(7, '\0'), nullptr));
  EXPECT_FALSE(list.LoadText("0000000", nullptr));   // odd length
  EXPECT_FALSE(list.LoadText("00000000G0000000", nullptr));  // not hex
  // Levels from files are clamped before they index anything.
  std::string big = record(1, 1);
  // The level follows the 8 bytes of the head and the 4 of the list index. Its bytes 00 10 00 00
  // make 4096.
  big[8 + 4] = '\x00';
  big[8 + 5] = '\x10';  // level 4096
  ASSERT_TRUE(list.LoadBinary(big, nullptr));
  EXPECT_EQ(list.Items(0)->Level, ZTMaxListLevel);
  // A size word larger than the stream.
  platform::TStringStream s(std::string("\xFF\x00\x00\x00", 4) + record(0, 0));
  EXPECT_FALSE(list.LoadFromStream(s, nullptr, true));
}

TEST_F(MarkerListTest, ListOrderAndIndexesSurviveMiddleInsertions) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  TZTMarkerList markers;
  // These pointers are declared after the list and go first, which is why the list is emptied at
  // the end of the test.
  std::vector<std::unique_ptr<TZTMarkerItemInfo>> owned;
  // Always insert after the same marker: keys are split until the list relabels itself.
  owned.push_back(std::make_unique<TZTMarkerItemInfo>(nullptr, list, 0, 0, false));
  markers.InsertAfter(owned[0].get(), nullptr);
  owned.push_back(std::make_unique<TZTMarkerItemInfo>(nullptr, list, 0, 0, false));
  markers.InsertAfter(owned[1].get(), owned[0].get());
  for (int i = 0; i < 200; ++i) {
    owned.push_back(std::make_unique<TZTMarkerItemInfo>(nullptr, list, 0, 0, false));
    // The result is the index of the new marker, which is 1 each time as it goes right behind the
    // first.
    EXPECT_EQ(markers.InsertAfter(owned.back().get(), owned[0].get()), 1);
  }
  ASSERT_EQ(markers.Count(), 202);
  // The second marker is pushed back by 200 insertions, from 1 to 201. The others lie in reverse
  // order of insertion: number 201 is at index 1 and number 2 at index 200, hence 202 - i.
  EXPECT_EQ(markers.Items(201), owned[1].get());
  for (std::size_t i = 2; i < owned.size(); ++i)
    EXPECT_EQ(markers.IndexOf(owned[i].get()), static_cast<Integer>(202 - i)) << i;
  markers.RecalcCounters(0, &sheet);
  EXPECT_EQ(markers.Items(201)->Counter, 202);
  while (markers.Count() > 0) markers.Delete(0);
}

// Loading n markers, and clearing them, must not take quadratic time: numbers come from the
// state of the list, not from scanning back (a list starting at a deeper level has no parent
// for any of its markers).
// Many markers number correctly; bench/model/marker_list_bench.cpp measures how the cost grows.
TEST_F(MarkerListTest, ManyMarkersNumberInOrder) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstDecimal, "%0:s.%1:s"}});
  const Integer other = AddListStyle(sheet, {{ztlstDecimal, "%0:s)"}});
  constexpr int kCount = 5000;
  AddMarkerPara(doc, other, 0);
  for (int i = 0; i < kCount; ++i) AddMarkerPara(doc, list, 1);
  AddMarkerPara(doc, list, 0);
  // Index 0 belongs to the other list, so index 5000 holds the 5000th marker of this one. Its
  // parent is only implied, which gives 1.5000, and the level 0 marker after it is 2.
  EXPECT_EQ(Markers().Items(kCount)->Counter, kCount);
  EXPECT_EQ(Narrow(Markers().Items(kCount)->DisplayString), "1." + std::to_string(kCount));
  EXPECT_EQ(Markers().Items(kCount + 1)->Counter, 2);
  // A mass insertion at the front, recounted once.
  doc.BeginMarkerUpdate();
  for (int i = 0; i < 1000; ++i) {
    auto m = std::make_unique<TZTMarkerItemInfo>(&doc, list, 1, 0, false);
    TZTMarkerItemInfo* raw = m.get();
    TZTRawByteString text;
    doc.AddItemR(text, std::move(m));
    // (appended at the end of the items, but entered in the list after nothing: the front)
    doc.GetMarkers(true)->InsertAfter(raw, nullptr);
    doc.GetMarkers(true)->RecalcCounters(0, &sheet);
  }
  doc.EndMarkerUpdate();
  // The new markers at the front have the same list and level, so both the index and the counter
  // of the old 5000th marker rise by 1000.
  EXPECT_EQ(Markers().Items(kCount + 1000)->Counter, kCount + 1000);
  doc.Clear();
  EXPECT_EQ(doc.GetMarkers(false), nullptr);
}

TEST_F(MarkerListTest, RecalcDisplayStringsFollowsStyleChanges) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  AddMarkerPara(doc, list, 0);
  AddMarkerPara(doc, list, 0);
  sheet.ListStyles()->Items(list)->Levels().Items(0)->SetListType(ztlstUpperAlpha);
  // The list is not told about a change in the style, and its texts are stored, so they must be
  // rebuilt by hand. The counters 1 and 2 stay and are now shown as A and B.
  Markers().RecalcDisplayStrings(&sheet);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A.", "B."}));
}

}  // namespace
}  // namespace zt
