// Focus traversal, scrolling into view and soft page breaks.
#include "layout/scroll_into_view.h"

#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// A view 60 pixels high scrolled by V (vertically) and H (horizontally).
class TScrollDoc : public TLayDoc {
 public:
  Integer GetVOffs() override { return v; }
  Integer GetHOffs() override { return h; }
  Integer GetHeight() override { return 60; }
  void ScrollTo(Integer y, bool) override {
    v = y;
    ++scrolls;
  }
  void HScrollTo(Integer x) override {
    h = x;
    ++hScrolls;
  }
  Integer v = 0, h = 0;
  int scrolls = 0, hScrolls = 0;
};

// A table-like item holding `cells` focusable places of its own.
class TFocusBox : public TBoxStub {
 public:
  TFocusBox(platform::TPersistent* d, Integer cells) : TBoxStub(d, 10, 10), cells_(cells) {}
  bool MoveFocus(bool goForward, platform::TPersistent*& top, Integer& topItemNo) override {
    if (pos_ + 1 >= cells_) {
      pos_ = -1;
      return false;
    }
    ++pos_;
    top = this;
    topItemNo = goForward ? pos_ : cells_ - 1 - pos_;
    return true;
  }
  void ClearFocus() override { ++focusCleared; }
  void ClearSoftPageBreaks() override { ++breaksCleared; }
  int focusCleared = 0, breaksCleared = 0;

 private:
  Integer cells_;
  Integer pos_ = -1;
};

// "x", link, "y", link, a box with two focusable cells, "z". Style 1 is a hyperlink style.
class FocusTraversal : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.sheet.TextStyles()->Items(1)->SetJump(true);
    doc.Text(u"x");
    doc.Cont(u"link", 1);
    doc.Cont(u"y");
    doc.Cont(u"link", 1);
    auto box = std::make_unique<TFocusBox>(&doc, 2);
    focusBox = box.get();
    doc.AddItem(u"", std::move(box));
    doc.Cont(u"z");
    doc.Format();
  }
  // Visits from `from` until -1; each step answers "item" or "item:cell" for the box.
  std::vector<std::string> Walk(Integer from, bool forward) {
    std::vector<std::string> seen;
    for (int guard = 0; guard < 20; ++guard) {
      platform::TPersistent* top = nullptr;
      Integer topItem = -1;
      from = GetNextFocusedItem(doc, from, forward, top, topItem);
      if (from < 0) break;
      if (top == &doc) {
        EXPECT_EQ(topItem, from);
        seen.push_back(std::to_string(from));
      } else {
        EXPECT_EQ(top, focusBox);
        seen.push_back(std::to_string(from) + ":" + std::to_string(topItem));
      }
    }
    return seen;
  }
  TScrollDoc doc;
  TFocusBox* focusBox = nullptr;
};

TEST_F(FocusTraversal, TraversalOrderBothWaysAndWrap) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Walk(-1, true), (V{"1", "3", "4:0", "4:1"}));
  EXPECT_EQ(Walk(-1, false), (V{"4:1", "4:0", "3", "1"}));
  // After the last one the caller wraps by starting again from -1.
  platform::TPersistent* top = nullptr;
  Integer topItem = -1;
  EXPECT_EQ(GetNextFocusedItem(doc, 3, true, top, topItem), 4);
  EXPECT_EQ(GetNextFocusedItem(doc, 4, true, top, topItem), 4);
  EXPECT_EQ(GetNextFocusedItem(doc, 4, true, top, topItem), -1);
  EXPECT_EQ(GetNextFocusedItem(doc, -1, true, top, topItem), 1);
  EXPECT_EQ(GetNextFocusedItem(doc, 1, false, top, topItem), -1);
  EXPECT_EQ(GetNextFocusedItem(doc, -1, false, top, topItem), 4);
  // Out of range starts find nothing.
  EXPECT_EQ(GetNextFocusedItem(doc, 99, true, top, topItem), -1);
  EXPECT_EQ(GetNextFocusedItem(doc, -5, false, top, topItem), -1);
}

TEST_F(FocusTraversal, ClearFocus) {
  doc.FocusedItemNo = 99;
  ClearFocus(doc);
  EXPECT_EQ(doc.FocusedItemNo, -1);
  doc.FocusedItemNo = 4;
  ClearFocus(doc);
  EXPECT_EQ(doc.FocusedItemNo, 4);
  EXPECT_EQ(focusBox->focusCleared, 1);
}

// Twenty one-line paragraphs in a 60-pixel view with a small step of 10.
class ScrollIntoView : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 20; ++i) doc.Text(u"line");
    doc.Format();
    ASSERT_EQ(doc.DrawItems.Count(), 20);
  }
  const TZTDrawLineInfo* D(Integer i) { return doc.DrawItems[i]; }
  TScrollDoc doc;
};

TEST_F(ScrollIntoView, ItemsComeIntoView) {
  // Below the view: its bottom comes in with one step to spare.
  ASSERT_TRUE(ShowItemPosition(doc, 15, 1));
  EXPECT_EQ(doc.v, D(15)->Top + D(15)->Height + 10 - 60);
  // Above the view: its top becomes the view's top.
  ASSERT_TRUE(ShowItemPosition(doc, 2, 1));
  EXPECT_EQ(doc.v, D(2)->Top);
  // Visible already: nothing moves.
  const int scrolls = doc.scrolls;
  ASSERT_TRUE(ShowItemPosition(doc, 3, 1));
  EXPECT_EQ(doc.scrolls, scrolls);
  EXPECT_EQ(doc.v, D(2)->Top);
  EXPECT_EQ(doc.hScrolls, 0);
  EXPECT_FALSE(ShowItemPosition(doc, 40, 1));
}

TEST_F(ScrollIntoView, RectangleRules) {
  doc.v = 100;
  // Taller than the view and covering it: no vertical move.
  doc.ShowRectangle(10, 105, 10, 60);
  EXPECT_EQ(doc.scrolls, 0);
  // Horizontal: left of the view, or past its right edge, goes to Left - W div 4.
  doc.h = 50;
  doc.ShowRectangle(20, 110, 10, 10);
  EXPECT_EQ(doc.h, 20 - doc.GetWidth() / 4);
  doc.h = 0;
  doc.ShowRectangle(doc.GetWidth() - 5, 110, 10, 10);
  EXPECT_EQ(doc.h, doc.GetWidth() - 5 - doc.GetWidth() / 4);
  EXPECT_EQ(doc.scrolls, 0);
}

class TFakePrint : public IZTSoftPageBreakSource {
 public:
  Integer PageCount() override { return pages; }
  bool IsComplexSoftPageBreak(Integer pageNo) override { return pageNo == complexPage; }
  void AssignComplexSoftPageBreakToItem(Integer pageNo, TCustomZTFormattedData&) override { ++complex; }
  void GetFirstItemOnPageEx(Integer pageNo, Integer& itemNo, Integer& offset, Integer& extraData) override {
    itemNo = pageNo * 10;
    offset = pageNo;
    extraData = -1;
  }
  Integer pages = 1, complexPage = -1;
  int complex = 0;
};

TEST(SoftPageBreaks, AssignAndClear) {
  TScrollDoc doc;
  doc.Text(u"a");
  auto box = std::make_unique<TFocusBox>(&doc, 0);
  TFocusBox* b = box.get();
  doc.AddItem(u"", std::move(box));
  TFakePrint print;

  AssignSoftPageBreaks(doc, print);
  ASSERT_NE(doc.GetSoftPageBreaks(), nullptr);
  EXPECT_TRUE(doc.GetSoftPageBreaks()->empty());

  print.pages = 4;
  print.complexPage = 3;
  AssignSoftPageBreaks(doc, print);
  EXPECT_EQ(b->breaksCleared, 1);  // the old list was removed first
  const TZTSoftPageBreakList& list = *doc.GetSoftPageBreaks();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ItemNo, 20);
  EXPECT_EQ(list[0].Offset, 2);
  EXPECT_EQ(list[0].ExtraData, -1);
  EXPECT_EQ(list[1].ItemNo, 40);
  EXPECT_EQ(print.complex, 1);

  doc.State.Include(ztstPreserveSoftPageBreaks);
  EXPECT_FALSE(ClearSoftPageBreaks(doc));
  EXPECT_NE(doc.GetSoftPageBreaks(), nullptr);
  doc.State.Exclude(ztstPreserveSoftPageBreaks);
  EXPECT_TRUE(ClearSoftPageBreaks(doc));
  EXPECT_EQ(doc.GetSoftPageBreaks(), nullptr);
  EXPECT_EQ(b->breaksCleared, 2);
  EXPECT_FALSE(ClearSoftPageBreaks(doc));

  AssignSoftPageBreak(doc, print, 2);
  ASSERT_NE(doc.GetSoftPageBreaks(), nullptr);
  EXPECT_EQ(doc.GetSoftPageBreaks()->size(), 1u);
}

}  // namespace
}  // namespace zt::fmt_test
