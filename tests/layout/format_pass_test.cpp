// The formatting pass: widths, tail formatting, resize without change, and a pass that fails
// part-way leaving the document consistent and the pass closed.
#include <gtest/gtest.h>

#include "layout/draw_item_lookup.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

TEST(FormatPass, MaxTextWidthLimitsLines) {
  TLayDoc doc;
  doc.textWidth = 500;
  doc.Text(u"x");
  doc.Format();
  EXPECT_EQ(doc.DocumentWidth, 500);
  EXPECT_EQ(doc.TextWidth, 500);
  struct TMax : TLayDoc {
    Integer GetMaxTextWidth() override { return 300; }
  } limited;
  limited.textWidth = 500;
  limited.Text(u"x");
  limited.Format();
  EXPECT_EQ(limited.TextWidth, 300);
  EXPECT_EQ(limited.DocumentWidth, 500);
}

TEST(FormatPass, OnlyTailKeepsEarlierDrawingItems) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaa bbb ccc");
  doc.Format();
  TZTDrawLineInfo* first = doc.DrawItems[0];
  const Integer height = doc.DocumentHeight;
  doc.Text(u"ddd");
  doc.Cont(u"eee");
  EXPECT_FALSE(doc.IsFormatted());
  doc.Format(true);
  EXPECT_TRUE(doc.IsFormatted());
  EXPECT_EQ(doc.DrawItems[0], first);
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "ddd|eee"}));
  EXPECT_EQ(doc.DrawItems[2]->Top, 27);
  EXPECT_EQ(doc.DocumentHeight, height + 10);
}

TEST(FormatPass, ResizeWithoutWidthChangeKeepsItems) {
  TLayDoc doc;
  doc.Text(u"aaa bbb ccc");
  doc.Format();
  TZTDrawLineInfo* first = doc.DrawItems[0];
  doc.Format_(true, false, true, 0, nullptr, false, false, false, false, false);
  EXPECT_EQ(doc.DrawItems[0], first);
  doc.textWidth = 50;
  doc.Format_(true, false, true, 0, nullptr, false, false, false, false, false);
  EXPECT_EQ(doc.Lines(), (Lines{"aaa ", "bbb ", "ccc"}));
}

TEST(FormatPass, SkipsWhileFormattingAndWithoutStyleSheet) {
  TLayDoc doc;
  doc.Text(u"abc");
  doc.State.Include(ztstSkipFormatting);
  doc.Format();
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  doc.State.Exclude(ztstSkipFormatting);
  doc.style = nullptr;
  doc.Format();
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  doc.style = &doc.sheet;
  doc.Format();
  EXPECT_EQ(doc.DrawItems.Count(), 1);
}

// An item failing while it is sized: the pass leaves no half layout behind, and still closes
// as a finished pass does (requests accepted again, listeners told, the items counted as
// formatted).
TEST(FormatPass, ExceptionDropsTheLayoutAndClosesThePass) {
  struct TListening : TLayDoc {
    void DoAfterFormat(Integer s, Integer e, bool partial) override {
      calls.push_back("after " + std::to_string(s) + ".." + std::to_string(e) + (partial ? " partial" : ""));
    }
    void DoAfterFullFormat() override { calls.push_back("full"); }
    std::vector<std::string> calls;
  };
  for (bool tail : {false, true}) {
    SCOPED_TRACE(tail);
    TListening doc;
    doc.Text(u"aaa bbb ccc");
    doc.Format();
    doc.calls.clear();
    auto box = std::make_unique<TBoxStub>(&doc, 10, 10);
    TBoxStub* failing = box.get();
    failing->throws = true;
    doc.AddItem(u"", std::move(box));
    doc.Cont(u"tail");
    EXPECT_THROW(doc.Format(tail), std::runtime_error);
    EXPECT_EQ(doc.calls, (Lines{"after 0..2", "full"}));
    EXPECT_EQ(doc.LastItemFormatted, 2);
    EXPECT_FALSE(doc.State.Contains(ztstSkipFormatting));
    EXPECT_EQ(doc.DrawItems.Count(), 0);
    EXPECT_FALSE(doc.DrawItems.WindowOpen());
    EXPECT_EQ(doc.DocumentHeight, 7 + 8);  // an empty layout: the two margins
    for (Integer i = 0; i < doc.ItemCount(); ++i) EXPECT_EQ(doc.GetItem(i)->DrawItemNo, -1);
    // Hit testing and lookups on the dropped layout find nothing.
    EXPECT_EQ(FindDrawItemAt(doc, 10, 10), -1);
    EXPECT_EQ(FindDrawItemByItem(doc, 0), -1);
    // The next pass works again.
    failing->throws = false;
    doc.Format();
    EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb ", "ccc|#1|tail"}));
  }
}

TEST(FormatPass, GetDrawItemNoFindsLines) {
  TLayDoc doc;
  doc.textWidth = 30;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aa bb cc dd ee");  // five lines, tops 7, 17, 27, 37, 47
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 5);
  EXPECT_EQ(GetDrawItemNo(doc, 0, 1), 0);
  EXPECT_EQ(GetDrawItemNo(doc, 40, 3), 4);
  EXPECT_EQ(GetDrawItemNo(doc, 100, 3), 4);
  EXPECT_EQ(GetDrawItemNo(doc, 40, 1), 2);  // a line above the bound, one more up
  TLayDoc empty;
  EXPECT_EQ(GetDrawItemNo(empty, 0, 1), -1);
}

}  // namespace
}  // namespace zt::fmt_test

namespace zt::fmt_test {
namespace {

// A rotated document failing part-way puts the canvas transform back.
TEST(FormatPass, ExceptionRestoresCanvasTransform) {
  struct TRotated : TLayDoc {
    TZTDocRotation GetRotation() override { return ztrot90; }
  } doc;
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  TCanvas* canvas = gi->CreateCompatibleCanvas(nullptr);
  doc.Text(u"aaa");
  auto box = std::make_unique<TBoxStub>(&doc, 10, 10);
  box->throws = true;
  box->gi = gi;
  box->canvas = canvas;
  TBoxStub* failing = box.get();
  doc.AddItem(u"", std::move(box));
  EXPECT_THROW(doc.Format_(false, true, false, 0, canvas, false, false, false, false, false), std::runtime_error);
  EXPECT_TRUE(failing->advancedSeen);  // the pass did rotate the canvas
  EXPECT_FALSE(gi->IsAdvancedGraphicsMode(canvas));
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  static_cast<TBoxStub*>(doc.GetItem(1))->throws = false;
  doc.Format_(false, true, false, 0, canvas, false, false, false, false, false);
  EXPECT_FALSE(gi->IsAdvancedGraphicsMode(canvas));
  EXPECT_EQ(doc.DrawItems.Count(), 2);
  gi->DestroyCompatibleCanvas(canvas);
}

}  // namespace
}  // namespace zt::fmt_test
