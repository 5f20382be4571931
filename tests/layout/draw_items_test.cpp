// Drawing item classes, the drawing item list with its mark-for-delete window, and floats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zt_lists.h"
#include "layout/draw_items.h"
#include "platform/rtl/exceptions.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

TEST(DrawLineInfo, SpacingSlotsPerClass) {
  struct Case {
    // Held by reference because a class is recognised by address: the check below compares
    // pointers, which a copy would fail.
    const TZTDrawLineInfoClass& cls;
    Integer spaceAtLeft, above, below;  // what reads back after setting 7 each
  };
  const Case cases[] = {
      {TZTDrawLineInfo::StaticDrawItemClass(), 0, 0, 0},
      {TZTJustifyDrawLineInfo::StaticDrawItemClass(), 7, 0, 0},
      {TZTSimpleLineHeightDrawLineInfo::StaticDrawItemClass(), 7, 0, 7},
      {TZTComplexLineHeightDrawLineInfo::StaticDrawItemClass(), 7, 7, 7},
      {TZTFloatingDrawLineInfo::StaticDrawItemClass(), 7, 7, 7},
  };
  for (const Case& c : cases) {
    auto d = TZTDrawLineInfo::CreateEx(c.cls, 1, 2, 3, 4, 5, true);
    EXPECT_EQ(&d->DrawItemClass(), &c.cls) << c.cls.name;
    EXPECT_EQ((std::vector<Integer>{d->Left, d->Top, d->Width, d->Height, d->ItemNo}),
              (std::vector<Integer>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(d->FromNewLine);
    // Each setter may be called on any of these classes. One without the slot ignores the value
    // and reads back 0, so callers need no class test first.
    d->SetSpaceAtLeft(7);
    d->SetExtraSpaceAbove(7);
    d->SetExtraSpaceBelow(7);
    EXPECT_EQ(d->GetSpaceAtLeft(), c.spaceAtLeft) << c.cls.name;
    EXPECT_EQ(d->GetExtraSpaceAbove(), c.above) << c.cls.name;
    EXPECT_EQ(d->GetExtraSpaceBelow(), c.below) << c.cls.name;
    EXPECT_FALSE(d->InitSplit({}));
  }
}

TEST(DrawLineInfo, ObjectBoxAndByteBools) {
  TZTFloatingDrawLineInfo f;
  // A floating item has two boxes: its own, at (10, 20) and 30 x 40, and the float's. The object
  // getters return the float's box here, but the item's own box for a plain item.
  f.SetData(10, 20, 0, false);
  f.SetSize(30, 40);
  f.FloatLeft = 100;
  f.FloatTop = 200;
  f.FloatWidth = 50;
  f.FloatHeight = 60;
  EXPECT_EQ((std::vector<Integer>{f.GetObjectLeft(), f.GetObjectTop(), f.GetObjectWidth(), f.GetObjectHeight(),
                                  f.FloatRight(), f.FloatBottom()}),
            (std::vector<Integer>{100, 200, 50, 60, 150, 260}));
  TZTDrawLineInfo plain;
  plain.SetData(10, 20, 0, false);
  plain.SetSize(30, 40);
  EXPECT_EQ((std::vector<Integer>{plain.GetObjectLeft(), plain.GetObjectTop(), plain.GetObjectWidth(),
                                  plain.GetObjectHeight()}),
            (std::vector<Integer>{10, 20, 30, 40}));
  // Setting true stores the byte 255, not 1, so the raw value should be tested against zero and
  // not against 1.
  plain.FromNewPara = true;
  EXPECT_EQ(plain.FromNewPara.value, 255);
  plain.FromNewPara.value = 3;  // any non-zero byte reads as true
  EXPECT_TRUE(plain.FromNewPara);
}

// ItemNo of every slot (-1 for an empty window slot).
std::vector<Integer> ItemNos(const TZTDrawLines& l) {
  // While a deletion window is open, its unfilled slots are empty but still counted, so they must
  // be checked before use.
  std::vector<Integer> out;
  for (Integer i = 0; i < l.Count(); ++i) out.push_back(l[i] ? l[i]->ItemNo : -1);
  return out;
}

void Fill(TZTDrawLines& l, Integer n) {
  for (Integer i = 0; i < n; ++i) l.Add(DI(i));
}

TEST(DrawLines, MarkForDeleteWindow) {
  struct Case {
    const char* name;
    // Both ends belong to the window, and a last below first means an empty one: 10, 9 opens it
    // behind the ten items.
    Integer first, last;          // window
    std::vector<Integer> inserts;  // ItemNo of drawing items inserted at the window start
    std::vector<Integer> expected;
  };
  const Case cases[] = {
      {"empty window", 5, 4, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"two into four", 3, 6, {100, 101}, {0, 1, 2, 100, 101, 7, 8, 9}},
      {"exact refill", 3, 4, {100, 101}, {0, 1, 2, 100, 101, 5, 6, 7, 8, 9}},
      {"outgrows window", 3, 3, {100, 101, 102, 103, 104}, {0, 1, 2, 100, 101, 102, 103, 104, 4, 5, 6, 7, 8, 9}},
      {"into empty window", 10, 9, {100, 101}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 101}},
      {"all deleted", 0, 9, {}, {}},
  };
  for (const Case& c : cases) {
    TZTDrawLines l;
    Fill(l, 10);
    l.MarkForDelete(c.first, c.last);
    EXPECT_EQ(l.FDeletedCount, c.last < c.first ? 0 : c.last - c.first + 1) << c.name;
    // Inserting is allowed just at the window start, which moves on by one with each item. In "two
    // into four" the new items take slots 3 and 4, and DeleteMarked removes the unused 5 and 6. In
    // "outgrows window" one slot takes the first of five, and the list grows by the other four.
    Integer at = c.first;
    for (Integer itemNo : c.inserts) l.Insert(at++, DI(itemNo));
    EXPECT_EQ(l.FStartDeletedIndex, at) << c.name;
    l.DeleteMarked();
    EXPECT_EQ(l.FDeletedCount, 0) << c.name;
    EXPECT_EQ(ItemNos(l), c.expected) << c.name;
  }
}

TEST(DrawLines, DeleteBeforeWindowJoinsIt) {
  TZTDrawLines l;
  Fill(l, 6);
  l.MarkForDelete(3, 3);
  // Deleting the slot just before the window extends it: it now starts at 2 and holds two slots.
  // The insert fills one of them and DeleteMarked removes the other.
  l.Delete(2);
  EXPECT_EQ(l.FStartDeletedIndex, 2);
  EXPECT_EQ(l.FDeletedCount, 2);
  l.Insert(2, DI(50));
  l.DeleteMarked();
  EXPECT_EQ(ItemNos(l), (std::vector<Integer>{0, 1, 50, 4, 5}));
}

TEST(DrawLines, BadIndexesRaise) {
  TZTDrawLines l;
  Fill(l, 4);
  EXPECT_THROW(l.Items(-1), platform::EListError);
  EXPECT_THROW(l.Items(4), platform::EListError);
  EXPECT_THROW(l.Insert(5, DI(9)), platform::EListError);
  EXPECT_THROW(l.Insert(-1, DI(9)), platform::EListError);
  EXPECT_THROW(l.Delete(4), platform::EListError);
  EXPECT_THROW(l.MarkForDelete(1, 4), platform::EListError);
  // An empty window may start at Count at most. There are 4 items here, so 5 is refused, while the
  // test above opens one at 10 in a list of ten.
  EXPECT_THROW(l.MarkForDelete(5, 4), platform::EListError);
  l.Insert(4, DI(4));  // appending is fine
  // The window now covers slots 1 and 2. Until DeleteMarked runs, inserts have to go to 1 and
  // deletes to 0; other places raise. The refused calls change nothing, and the marked slots still
  // count towards the 5.
  l.MarkForDelete(1, 2);
  EXPECT_THROW(l.Insert(2, DI(9)), EZentrovaError);  // not the window start
  EXPECT_THROW(l.Insert(0, DI(9)), EZentrovaError);
  EXPECT_THROW(l.Delete(3), EZentrovaError);  // not just before the window
  EXPECT_EQ(l.Count(), 5);
  l.DeleteMarked();
  EXPECT_EQ(ItemNos(l), (std::vector<Integer>{0, 3, 4}));
}

TEST(DrawLines, LargeWindowGrowthStaysLinear) {
  TZTDrawLines l;
  Fill(l, 200000);
  l.MarkForDelete(10, 10);
  // The first insert fills the one marked slot and the other 99999 lengthen the list, giving
  // 200000 - 1 + 100000 = 299999. Moving the long tail for each of them would take billions of
  // steps.
  for (Integer i = 0; i < 100000; ++i) l.Insert(10 + i, DI(10));
  l.DeleteMarked();
  EXPECT_EQ(l.Count(), 299999);
  EXPECT_EQ(l[100009]->ItemNo, 10);
  EXPECT_EQ(l[100010]->ItemNo, 11);
  // LowerBoundItem finds the first drawing item whose ItemNo is not below the one asked for, so 10
  // gives the first of its many pieces and a number past the end gives Count. It relies on the
  // item numbers being in ascending order.
  EXPECT_EQ(l.LowerBoundItem(11), 100010);
  EXPECT_EQ(l.LowerBoundItem(10), 10);
  EXPECT_EQ(l.LowerBoundItem(300000), l.Count());
}

TEST(DrawLines, PieceText) {
  TFmtData doc;
  doc.AddNLA("Hello world", 0, 0);
  doc.AddNL(u"\u00e9t\u00e9!", 0, -1);
  doc.GetItem(1)->ItemOptions.Include(ztioUnicode);
  doc.SetItemTextW(1, u"\u00e9t\u00e9!");
  TZTDrawLines l;
  // Offsets count from 1, so 7 with length 5 is "world". The positions given to GetSubString count
  // from 1 inside the piece: 4 starts at "l", and 6 lies past the end and gives an empty string.
  l.Add(DI(0, 7, 5));  // "world"
  l.Add(DI(1, 2, 3));  // "té!"
  EXPECT_EQ(l.GetString(0, doc), "world");
  EXPECT_EQ(l.GetSubString(0, doc, 2, 2), "or");
  EXPECT_EQ(l.GetSubString(0, doc, 4, 10), "ld");  // cut at the piece's end
  EXPECT_EQ(l.GetRightString(0, doc, 3), "rld");
  EXPECT_EQ(l.GetSubString(0, doc, 6, 1), "");
  // A Unicode item returns raw bytes, two to a character with the low byte first, so three
  // characters make 6 bytes. The explicit length is needed because the zero bytes would otherwise
  // end the literal early.
  EXPECT_EQ(l.GetString(1, doc), std::string("t\0\xe9\0!\0", 6));
  EXPECT_EQ(l.GetSubString(1, doc, 3, 1), std::string("!\0", 2));
}

// Lines: [0 float(bottom 50)] [1 newline, floatingAboveUsed, 2 float(bottom 30), 3]
//        [4 newline, floatingAboveUsed, 5 float(bottom 100)] [6 newline]
void FloatLines(TZTDrawLines& l) {
  // The top of the float is left at its default of 0, so its height is also its bottom.
  auto flt = [](Integer itemNo, bool newLine, Integer bottom) {
    auto d = DI<TZTFloatingDrawLineInfo>(itemNo, 0, 0, newLine);
    static_cast<TZTFloatingDrawLineInfo*>(d.get())->FloatHeight = bottom;
    return d;
  };
  l.Add(flt(0, true, 50));
  l.Add(DI(1, 1, 1, true, 20));
  l[1]->FloatingAboveUsed = true;
  l.Add(flt(2, false, 30));
  l.Add(DI(3, 1, 1, false, 20));
  l.Add(DI(4, 1, 1, true, 40));
  l[4]->FloatingAboveUsed = true;
  l.Add(flt(5, false, 100));
  l.Add(DI(6, 1, 1, true, 60));
}

TEST(DrawLines, FloatingScans) {
  TZTDrawLines l;
  FloatLines(l);
  EXPECT_EQ(l.FindFirstFloatingAboveDrawItem(6, 0, 0, false), 5);  // stops at line start 6
  // The scan goes back through lines marked FloatingAboveUsed and returns the lowest index that
  // still reaches below Y 25. That is float 0, with bottom 50; a lower limit of 1 leaves float 2,
  // with bottom 30. At Y 60 neither qualifies, and item 5 itself is not considered.
  EXPECT_EQ(l.FindFirstFloatingAboveDrawItem(5, 0, 25, true), 0);
  EXPECT_EQ(l.FindFirstFloatingAboveDrawItem(5, 0, 40, false), 0);  // Top of 5 is 0
  EXPECT_EQ(l.FindFirstFloatingAboveDrawItem(5, 1, 25, true), 2);
  EXPECT_EQ(l.FindFirstFloatingAboveDrawItem(5, 0, 60, true), -1);
  TZTIntegerList r;
  // An entry put in beforehand: the new indexes go in front of it and the list is not cleared.
  r.Add(99);
  l.AssignFloatingCrossingY(31, 5, r);
  EXPECT_EQ(r.Values(), (std::vector<Integer>{0, 2, 99}));
  TZTIntegerList above;
  // Item 4 has its top at 40, so float 0 with bottom 50 still reaches it and float 2, which ends
  // at 30, does not.
  l.AssignFloatingAboveDrawItem(4, above);  // Y 40
  EXPECT_EQ(above.Values(), (std::vector<Integer>{0}));

  TZTFloatingDrawItems f;
  EXPECT_EQ(f.GetFloatBottom(), 0);
  // The free functions accept a null list, so a caller need not create one when there are no
  // floats.
  EXPECT_EQ(GetFloatBottom(nullptr), 0);
  RemoveNonOverlapping(nullptr, 10);
  f.FillFloatingCrossingY(0, 6, l);  // line 4 was placed beside floats: the scan goes on
  EXPECT_EQ(f.Count(), 3);
  f.Clear();
  f.FillFloatingCrossingY(0, 5, l);
  ASSERT_EQ(f.Count(), 2);
  // The list holds pointers to the drawing items of l, not copies, so l has to outlive its use.
  EXPECT_EQ(f.Items(0), l[0]);
  EXPECT_EQ(f.GetFloatBottom(), 50);
  TZTIntegerList marks(2, 1);
  // Marking leaves the list alone and sets the entry of a float that ends above Y to 0: float 2
  // ends at 30, short of 40. RemoveNonOverlapping then drops that same float from the list.
  f.MarkNonOverlapping(40, marks);
  EXPECT_EQ(marks.Values(), (std::vector<Integer>{1, 0}));
  f.RemoveNonOverlapping(40);
  ASSERT_EQ(f.Count(), 1);
  EXPECT_EQ(f.Items(0), l[0]);
  EXPECT_EQ(l.Count(), 7);  // the references never owned anything
}

}  // namespace
}  // namespace zt::fmt_test
