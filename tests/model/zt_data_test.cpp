/*
 * Builds small documents item by item and checks how the model stores, converts, deletes, copies
 * and moves their items and checkpoints. The adding tests run a builder on a fresh document and
 * hand it to ExpectItems, which compares style, paragraph, flags and raw text. Tests that depend
 * on text styles share a fixture that attaches its sheet before text is added, because the style
 * decides the stored form. Checkpoints are looked at through their items, through the total count
 * and along the linked chain, which have to agree after items are deleted or moved.
 */
#include "model/zt_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "platform/rtl/string_list.h"
#include "tests/model/zt_data_test_support.h"

namespace zt {
namespace {

using data_test::Stub;
using data_test::TNestedData;
using data_test::TTestData;

// paraStart and newLine differ for a line break inside a paragraph, which begins a line but not a
// paragraph. text holds the raw stored bytes, so Unicode text would show two bytes for a UTF-16
// unit.
struct Expected {
  Integer style;
  Integer para;
  bool paraStart;
  bool newLine;
  std::string text;
};

void ExpectItems(TCustomZTData& d, const std::vector<Expected>& want) {
  ASSERT_EQ(d.ItemCount(), static_cast<Integer>(want.size()));
  for (Integer i = 0; i < d.ItemCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.GetItem(i)->StyleNo, want[i].style);
    EXPECT_EQ(d.GetItemPara(i), want[i].para);
    EXPECT_EQ(d.IsParaStart(i), want[i].paraStart);
    EXPECT_EQ(d.IsFromNewLine(i), want[i].newLine);
    EXPECT_EQ(d.GetItemTextR(i), want[i].text);
  }
}

struct AddCase {
  const char* name;
  std::function<void(TTestData&)> build;
  std::vector<Expected> want;
};

TEST(ZTDataAdd, SequencesGiveItemsFlagsAndTexts) {
  // A paragraph argument of -1 continues the current paragraph; 0 or more opens one with that
  // style. After a full-width break there is nothing to continue, so -1 opens paragraph 0. A new
  // paragraph right after a list marker would leave the marker without text, so an empty text in
  // the marker's paragraph style 2 goes in first.
  const std::vector<AddCase> cases = {
      {"continue in empty document starts paragraph 0",
       [](TTestData& d) { d.AddNLR("a", 0, -1); },
       {{0, 0, true, true, "a"}}},
      {"continue keeps the paragraph style",
       [](TTestData& d) { d.AddNLR("a", 1, 2); d.AddNLR("b", 0, -1); },
       {{1, 2, true, true, "a"}, {0, 2, false, false, "b"}}},
      {"empty text is an item of its own",
       [](TTestData& d) { d.AddNLR("a", 0, 0); d.AddNLR("", 0, 3); d.AddNLA("", 0, -1); },
       {{0, 0, true, true, "a"}, {0, 3, true, true, ""}, {0, 3, false, false, ""}}},
      {"negative style means paragraph default",
       [](TTestData& d) { d.AddNLR("a", -5, 0); },
       {{ZTParaDefaultStyleNo, 0, true, true, "a"}}},
      {"after a full-width item continuing starts paragraph 0",
       [](TTestData& d) { d.AddNLR("a", 0, 4); d.AddItemR("", Stub(d, ztsnBreak, 0, true)); d.AddNLR("b", 0, -1); },
       {{0, 4, true, true, "a"}, {ztsnBreak, 0, true, true, ""}, {0, 0, true, true, "b"}}},
      {"paragraph after a list marker gets an empty text first",
       [](TTestData& d) { d.AddItemR("", Stub(d, ztsnListMarker, 2)); d.AddNLR("x", 0, 5); },
       {{ztsnListMarker, 2, true, true, ""}, {0, 2, false, false, ""}, {0, 5, true, true, "x"}}},
      {"no new paragraphs: line breaks except first and full-width",
       [](TTestData& d) {
         // With this mode off, a given paragraph number no longer opens a paragraph: b gets style
         // 2 but only begins a line. Even -1 after the break puts c on a new line, in paragraph
         // style 0.
         d.SetAddParagraphMode(false);
         d.AddNLR("a", 0, 1);
         d.AddNLR("b", 0, 2);
         d.AddItemR("", Stub(d, ztsnBreak, 0, true));
         d.AddNLR("c", 0, -1);
       },
       {{0, 1, true, true, "a"}, {0, 2, false, true, "b"}, {ztsnBreak, 0, true, true, ""},
        {0, 0, false, true, "c"}}},
      {"tabs become eight spaces without a style sheet; importers keep them",
       [](TTestData& d) { d.AddNLR("a\tb", 0, 0); d.AddNLATagKeepTabs("\t", 0, -1, u""); },
       {{0, 0, true, true, "a        b"}, {0, 0, false, false, "\t"}}},
      {"wide text without a style sheet is stored as 8-bit",
       [](TTestData& d) { d.AddNL(u"hi", 0, 0); },
       {{0, 0, true, true, "hi"}}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTestData d;
    c.build(d);
    ExpectItems(d, c.want);
  }
}

class ZTDataStyled : public ::testing::Test {
 protected:
  void SetUp() override {
    d.style = &sheet;
    sheet.TextStyles()->Clear();
    sheet.TextStyles()->Add()->SetUnicode(true);  // 0
    TFontInfo* cyr = sheet.TextStyles()->Add();   // 1: 8-bit Cyrillic
    cyr->SetUnicode(false);
    cyr->SetCharset(204);
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add()->SetDefStyleNo(1);  // 0: default text style 1
  }
  // Declared before d, so it is destroyed after the document that points at it.
  TZTStyle sheet;
  TTestData d;
};

TEST_F(ZTDataStyled, TextIsConvertedToTheStyleForm) {
  d.AddNLA("ab", 0, 0);             // 8-bit into a Unicode style
  d.AddNL(u"\u0416", 1, -1);         // wide into a 1251 style
  d.AddNL(u"\u0416", -1, -1);        // paragraph default resolves to style 1
  d.AddNLWTag(u"x\ty", 0, -1, u"t");  // tabs replaced in UTF-16
  EXPECT_TRUE(d.GetItemOptions(0).IsUnicode());
  // The length is given because the text holds zero bytes: the letters are stored low byte first,
  // as 61 00 62 00.
  EXPECT_EQ(d.GetItemTextR(0), std::string("a\0b\0", 4));
  EXPECT_FALSE(d.GetItemOptions(1).IsUnicode());
  EXPECT_EQ(d.GetItemTextR(1), "\xC6");
  // The text was added with style -1; GetItemStyle resolves that through the paragraph's default,
  // which is also why the wide letter became the single byte C6.
  EXPECT_EQ(d.GetItemStyle(2), 1);
  EXPECT_EQ(d.GetItemTextR(2), "\xC6");
  EXPECT_EQ(d.GetItemTextW(1), u"\u0416");
  EXPECT_EQ(d.GetItemTextA(0), "ab");
  EXPECT_EQ(RawToUnicode(d.GetItemTextR(3)).size(), 1 + sheet.SpacesInTab() + 1u);
  EXPECT_EQ(d.GetItemTag(3), u"t");
  EXPECT_EQ(d.GetItemCodePage(1), 1251u);
  // Length counts characters, not the four stored bytes, and the offset after the text is 1-based:
  // 2 + 1 = 3.
  EXPECT_EQ(d.ItemLength(0), 2);
  EXPECT_EQ(d.GetOffsAfterItem(0), 3);
}

// The editor's caret steps: a base letter with its combining accent, a surrogate pair and a
// joined emoji sequence are single steps in Unicode text; 8-bit text steps by bytes.
TEST_F(ZTDataStyled, CharacterStepsTakeWholeGraphemes) {
  // In UTF-16 units, a is 1, e with its accent 2 and 3, the first emoji 4 and 5, the joined pair 6
  // to 10 (two surrogates, the joiner, two surrogates) and z 11. Hence the stops 1, 2, 4, 6, 11
  // and 12.
  const std::u16string text = u"ae\u0301\U0001F600\U0001F469\u200D\U0001F467z";
  d.AddNL(text, 0, 0);
  d.AddNL(u"\u0416\u0416", 1, 0);  // 8-bit
  const TZTRawByteString raw = d.GetItemTextR(0);
  // Caret offsets (1-based) between clusters: a|é|😀|👩‍👧|z
  const std::vector<Integer> stops = {1, 2, 4, 6, 11, 12};
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    EXPECT_EQ(d.GetNextCharOffs(raw, 0, stops[i]), stops[i + 1]) << i;
    EXPECT_EQ(d.GetPrevCharOffs(raw, 0, stops[i + 1]), stops[i]) << i;
  }
  EXPECT_EQ(d.GetNextCharOffs(raw, 0, 3), 4);  // inside a cluster: to its end
  EXPECT_EQ(d.GetPrevCharOffs(raw, 0, 3), 2);
  EXPECT_EQ(d.GetPrevCharOffs(raw, 0, 1), 0);  // before the text
  const TZTRawByteString bytes = d.GetItemTextR(1);
  EXPECT_EQ(d.GetNextCharOffs(bytes, 1, 1), 2);
  EXPECT_EQ(d.GetPrevCharOffs(bytes, 1, 2), 1);
}

TEST_F(ZTDataStyled, StyleLocaleFollowsTheCharset) {
  EXPECT_EQ(d.GetStyleLocale(1), 0x0419u);   // Cyrillic: Russian
  EXPECT_EQ(d.GetStyleLocale(-1), 0x0400u);  // charset 0: the neutral language
  EXPECT_EQ(d.GetStyleLocale(9), 0x0400u);
  TTestData bare;
  EXPECT_EQ(bare.GetStyleLocale(0), 0x0400u);
}

TEST_F(ZTDataStyled, OddUnicodeBytesAreRefused) {
  // Style 0 is Unicode, so three bytes cannot make whole units. The error must come before the
  // text is replaced, since the old text is read back at the end.
  d.AddNLA("ab", 0, 0);
  try {
    d.SetItemTextR(0, "abc");
    FAIL();
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't perform Unicode operation");
  }
  EXPECT_EQ(d.GetItemTextA(0), "ab");
}

TEST(ZTDataIndex, BadIndexesRaiseOutOfBounds) {
  TTestData d;
  d.AddNLR("a", 0, 0);
  d.AddNLR("b", 0, -1);
  // The document has items 0 and 1, so -1 and 2 are the nearest wrong indexes on either side.
  // DeleteItems refuses a negative start, though it accepts one past the end, as the range test
  // below shows.
  const std::vector<std::function<void()>> calls = {
      [&] { d.GetItem(-1); },
      [&] { d.GetItem(2); },
      [&] { d.GetItemStyle(2); },
      [&] { d.GetItemTextR(5); },
      [&] { d.SetItemTextR(-3, "x"); },
      [&] { d.GetItemPageBreakBefore(2); },
      [&] { d.SetItemPageBreakBefore(-1, true); },
      [&] { d.IsParaStart(2); },
      [&] { d.SetItemTag(7, u"x"); },
      [&] { d.AddCheckpointToItem(2, u"", false, u"n"); },
      [&] { d.RemoveCheckpoint(-1); },
      [&] { d.DeleteItems(-1, 1); },
      [&] { d.GetFirstParaItem(2); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      calls[i]();
      // ADD_FAILURE records the miss and goes on, so the remaining calls are still tried.
      ADD_FAILURE() << "no error";
    } catch (const EZentrovaError& e) {
      EXPECT_STREQ(e.what(), "Item index is out of bounds");
    }
  }
  EXPECT_EQ(d.ItemCount(), 2);
  EXPECT_EQ(d.CPCount(), 0);
}

TEST(ZTDataIndex, PageBreakGoesToTheMarkerBeforeTheItem) {
  TTestData d;
  d.AddItemR("", Stub(d, ztsnListMarker, 0));
  d.AddNLR("a", 0, -1);
  // The paragraph begins with the marker, so the break asked for on item 1 is stored on item 0 and
  // reads back from there.
  d.SetItemPageBreakBefore(1, true);
  EXPECT_TRUE(d.GetItemPageBreakBefore(0));
  EXPECT_FALSE(d.GetItemPageBreakBefore(1));
}

TEST(ZTDataDelete, RangesAreCutToTheItems) {
  // A count that runs too far is cut: 5 with 100 removes items 5 and 6. A start past the end
  // removes nothing. Checkpoints go with their items: 2 with 2 removes items 2 and 3 and the
  // checkpoint on 3, leaving two.
  struct Case {
    Integer first, count;
    std::string left;
    Integer cpCount;
  };
  // Checkpoints sit on items 1, 3 and 6.
  const std::vector<Case> cases = {
      {5, 100, "01234", 2}, {7, 1, "0123456", 3}, {0, 7, "", 0},
      {2, 2, "01456", 2},   {0, 0, "0123456", 3}, {6, 1, "012345", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first * 1000 + c.count);
    TTestData d;
    for (char ch = '0'; ch <= '6'; ++ch) d.AddNLR(std::string(1, ch), 0, 0);
    for (Integer i : {1, 3, 6}) d.AddCheckpointToItem(i, u"", false, u"c");
    d.DeleteItems(c.first, c.count);
    std::string left;
    for (Integer i = 0; i < d.ItemCount(); ++i) left += d.GetItemTextR(i);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(d.CPCount(), c.cpCount);
    // The linked chain must be as long as CPCount says and hold no checkpoint of a deleted item.
    Integer chain = 0;
    for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) {
      EXPECT_GE(d.GetItemNo(cp->ItemInfo), 0);
      ++chain;
    }
    EXPECT_EQ(chain, c.cpCount);
  }
}

class TPropsData : public TTestData {
 public:
  platform::TStringList* GetDocProperties() override { return &props; }
  platform::TStringList props;
};

TEST(ZTDataDelete, ClearEmptiesOnlyTheDocumentsOwnProperties) {
  TPropsData root;
  root.props.Add("author=me");
  TNestedData nested(&root);
  nested.AddNLR("x", 0, 0);
  nested.Clear();
  EXPECT_EQ(root.props.Count(), 1);  // a nested document has no properties of its own
  root.AddNLR("y", 0, 0);
  root.Clear();
  EXPECT_EQ(root.props.Count(), 0);
  EXPECT_EQ(root.ItemCount(), 0);
}

// Two checkpoints are named s: the first marks the section, the second ends it. The unnamed one on
// item 3 does not end it, so items 2 to 4 go. A missing name removes nothing. The section t then
// takes items 6 and 7, leaving 0, 1 and 5 with the second s.
TEST(ZTDataDelete, SectionRunsToTheNextNamedCheckpoint) {
  TTestData d;
  for (char ch = '0'; ch <= '7'; ++ch) d.AddNLR(std::string(1, ch), 0, 0);
  d.AddCheckpointToItem(2, u"", false, u"s");
  d.AddCheckpointToItem(3, u"", false, u"");
  d.AddCheckpointToItem(5, u"", false, u"s");
  d.AddCheckpointToItem(6, u"", false, u"t");
  d.DeleteSection(u"s");
  std::string left;
  for (Integer i = 0; i < d.ItemCount(); ++i) left += d.GetItemTextR(i);
  EXPECT_EQ(left, "01567");
  d.DeleteSection(u"missing");
  EXPECT_EQ(d.ItemCount(), 5);
  d.DeleteSection(u"t");  // the last named one: to the end
  EXPECT_EQ(d.ItemCount(), 3);
  EXPECT_EQ(d.CPCount(), 1);
}

TEST(ZTDataAssign, OwningDocumentGetsCopies) {
  TTestData dest;
  dest.AddNLR("old", 0, 0);
  {
    // The source is destroyed before the copies are compared, so an item still shared with it
    // would not survive to be read.
    TTestData source;
    source.AddNLR("a", 0, 1);
    source.AddNLR("b", 0, -1);
    source.AddItemR("", Stub(source, -77, 0));
    source.AddCheckpointToItem(1, u"tag", true, u"cp");
    auto invalid = Stub(source, -78, 0);
    // An item that reports itself not valid is left out of the copy, so three of the four arrive.
    static_cast<data_test::TStubItem*>(invalid.get())->valid = false;
    source.AddItemR("", std::move(invalid));
    dest.AssignItemsFrom(source);
    ASSERT_EQ(dest.ItemCount(), 3);
    EXPECT_NE(dest.GetItem(0), source.GetItem(0));
  }  // the source frees its own items; the copies stay
  ExpectItems(dest, {{0, 1, true, true, "a"}, {0, 1, false, false, "b"}, {-77, 0, true, true, ""}});
  ASSERT_NE(dest.GetItemCheckpoint(1), nullptr);
  EXPECT_EQ(dest.GetItemCheckpoint(1)->Name, u"cp");
  EXPECT_EQ(dest.CPCount(), 1);
}

TEST(ZTDataAssign, SharingDocumentUsesTheListWithoutFreeingIt) {
  TTestData source;
  source.AddNLR("a", 0, 0);
  source.AddNLR("b", 0, -1);
  {
    // True makes a document that only borrows items: it holds the same pointers, and its deletion,
    // clearing and destruction must leave the source's list intact.
    TTestData view(true);
    view.AssignItemsFrom(source);
    ASSERT_EQ(view.ItemCount(), 2);
    EXPECT_EQ(view.GetItem(1), source.GetItem(1));
    view.DeleteItems(0, 2);  // a sharing document deletes nothing
    view.Clear();
  }
  EXPECT_EQ(source.ItemCount(), 2);
  EXPECT_EQ(source.GetItemTextR(1), "b");
}

TEST(ZTDataAssign, DrainMovesItemsAndCheckpoints) {
  TTestData dest, victim;
  dest.AddNLR("x", 0, 0);
  victim.AddNLR("a", 0, 2);
  victim.AddNLR("b", 0, -1);
  victim.AddCheckpointToItem(1, u"", false, u"k");
  // No item follows this checkpoint, so it waits in NotAddedCP. It still counts in CPCount and
  // moves with the rest: k and end make 2.
  victim.AddNamedCheckpointExTag(u"end", false, u"");
  dest.DrainFrom(victim);
  EXPECT_EQ(victim.ItemCount(), 0);
  EXPECT_EQ(victim.CPCount(), 0);
  ExpectItems(dest, {{0, 0, true, true, "x"}, {0, 2, true, true, "a"}, {0, 2, false, false, "b"}});
  EXPECT_EQ(dest.CPCount(), 2);
  EXPECT_EQ(dest.GetItemCheckpoint(2)->Name, u"k");
  EXPECT_EQ(dest.NotAddedCP()->Name, u"end");
}

// A partial drain takes the tail with its checkpoints; the head keeps its own, chained.
TEST(ZTDataAssign, DrainingATailLeavesTheHeadAndItsCheckpoints) {
  TTestData dest, victim;
  victim.AddNLR("a", 0, 0);
  victim.AddNLR("b", 0, -1);
  victim.AddNLR("c", 0, 1);
  victim.AddNLR("d", 0, -1);
  victim.AddCheckpointToItem(0, u"", false, u"p");
  victim.AddCheckpointToItem(2, u"", false, u"q");
  victim.AddCheckpointToItem(3, u"", false, u"r");
  victim.AddNamedCheckpointExTag(u"end", false, u"");
  // Items 2 and 3 move and become 0 and 1. Of the four checkpoints q, r and the waiting end go
  // along; p stays and must be both first and last with no next, so that no link leads into the
  // moved part.
  dest.DrainFrom(victim, 2);
  ExpectItems(victim, {{0, 0, true, true, "a"}, {0, 0, false, false, "b"}});
  ExpectItems(dest, {{0, 1, true, true, "c"}, {0, 1, false, false, "d"}});
  EXPECT_EQ(victim.CPCount(), 1);
  EXPECT_EQ(victim.FirstCP(), victim.LastCP());
  EXPECT_EQ(victim.FirstCP()->Name, u"p");
  EXPECT_EQ(victim.FirstCP()->Next, nullptr);
  EXPECT_EQ(victim.NotAddedCP(), nullptr);
  EXPECT_EQ(dest.CPCount(), 3);
  EXPECT_EQ(dest.GetItemCheckpoint(0)->Name, u"q");
  EXPECT_EQ(dest.GetItemCheckpoint(1)->Name, u"r");
  EXPECT_EQ(dest.NotAddedCP()->Name, u"end");
  // Past the end nothing moves.
  dest.DrainFrom(victim, 5);
  EXPECT_EQ(victim.ItemCount(), 2);
}

// The child keeps no settings of its own here: reading climbs to the root, and SetOptions writes
// there. The text added last is Unicode because the root's sheet decided its form; without a sheet
// it would be stored as 8-bit.
TEST(ZTDataLinks, SettingsComeFromTheRoot) {
  TTestData root;
  TNestedData child(&root);
  TZTStyle sheet;
  root.style = &sheet;
  EXPECT_EQ(child.GetZTStyle(), &sheet);
  EXPECT_EQ(child.GetOptions(), 0x9FC25u);
  child.SetOptions(5);
  EXPECT_EQ(root.options, 5u);
  EXPECT_TRUE(root.GetZTFOptions().Empty());  // a root that does not answer: the default, no loop
  EXPECT_EQ(child.GetNimbaraInterface(), nullptr);
  child.AddNLA("a", 0, 0);
  EXPECT_TRUE(child.GetItemOptions(0).IsUnicode());
}

TEST(ZTDataText, DelimitersAndSpaceAfterItem) {
  struct Delims : TTestData {
    std::u16string GetDelimiters() override { return u" .\u2014"; }
  } d;
  d.AddNLR("a", 0, 0);
  d.AddNLR(" b", 0, -1);
  d.AddNLR(" c", 0, 0);
  EXPECT_TRUE(d.NextItemFromSpace(0));
  EXPECT_FALSE(d.NextItemFromSpace(1));  // the next item starts a paragraph
  EXPECT_FALSE(d.NextItemFromSpace(2));  // the last item
  // Offsets are 1-based: 2 is the dot, while 4 lies past the three characters and gives false.
  EXPECT_TRUE(d.IsDelimiter("a.b", 2, {}, 1252));
  EXPECT_FALSE(d.IsDelimiter("a.b", 4, {}, 1252));
  EXPECT_TRUE(d.IsDelimiterA('\x97', 1252));  // em dash in 1252
  // The four bytes are two UTF-16 units, and 14 20 read low byte first is U+2014, the dash in the
  // delimiter list. The length is given because of the zero byte.
  EXPECT_TRUE(d.IsDelimiter(std::string("a\0\x14\x20", 4), 2, TZTItemOptions{ztioUnicode}, 0));
  EXPECT_FALSE(d.IsDelimiter(std::string("a\0\x14\x20", 4), 1, TZTItemOptions{ztioUnicode}, 0));
}

TEST(ZTDataRanges, ParagraphsAndLinesExpand) {
  TTestData d;
  d.AddNLR("a", 0, 0);
  d.AddNLR("b", 0, -1);
  auto br = Stub(d, -77, 0);
  br->ItemOptions.Include(ztioBR);
  d.AddItemR("", std::move(br));
  d.AddNLR("c", 0, -1);
  d.AddNLR("d", 0, 0);
  Integer first = 0, last = 0;
  // The paragraph takes in items 0 to 3, since d opens the next one. The section below starts at
  // the item with ztioBR, so from item 3 it gives 2 to 3.
  d.ExpandToPara(1, 1, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 3);
  d.ExpandToParaSection(3, 3, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  Integer n = 99;
  d.AdjustInItemsRange(n);
  EXPECT_EQ(n, 4);
}

}  // namespace
}  // namespace zt
