// Floating boxes: fitting lines beside boxes, placing boxes, clearing, and whole layouts with
// left and right floating pictures.
#include <gtest/gtest.h>

#include <memory>

#include "layout/lines/float_boxes.h"
#include "layout/lines/line_completion.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// ---- AdjustLineSize on hand-made boxes (text area 0..400)

struct TBox {
  Integer left, top, width, height;
  bool right;
};

struct TFitCase {
  const char* name;
  std::vector<TBox> boxes;
  Integer y, minWidth;
  bool clearLeft, clearRight;
  std::vector<int> ignore;  // indices of boxes that clearing ignores
  Integer wantY, wantLeft, wantWidth;
};

void PrintTo(const TFitCase& c, std::ostream* os) { *os << c.name; }

class AdjustLineSize : public ::testing::TestWithParam<TFitCase> {};

TEST_P(AdjustLineSize, FitsBesideBoxes) {
  const TFitCase& c = GetParam();
  std::vector<std::unique_ptr<TZTFloatingDrawLineInfo>> owned;
  TZTFloatingDrawItems list, ignore;
  for (const TBox& b : c.boxes) {
    auto f = std::make_unique<TZTFloatingDrawLineInfo>();
    f->FloatLeft = b.left;
    f->FloatTop = b.top;
    f->FloatWidth = b.width;
    f->FloatHeight = b.height;
    f->FloatType = b.right ? ztdifRight : ztdifLeft;
    list.Add(f.get());
    owned.push_back(std::move(f));
  }
  for (int i : c.ignore) ignore.Add(owned[i].get());
  for (bool allowDelete : {false, true}) {
    TZTFloatingDrawItems work = list;
    Integer y = c.y, left = 0, width = 400;
    work.AdjustLineSize(0, c.minWidth, 400, y, left, width, allowDelete, c.clearLeft, c.clearRight, &ignore);
    EXPECT_EQ(y, c.wantY) << allowDelete;
    EXPECT_EQ(left, c.wantLeft) << allowDelete;
    EXPECT_EQ(width, c.wantWidth) << allowDelete;
    // Only a deleting fit drops the boxes it passed; the list stays otherwise.
    Integer above = 0;
    for (const auto& f : owned) above += f->FloatBottom() < y;
    EXPECT_EQ(work.Count(), allowDelete ? list.Count() - above : list.Count());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustLineSize,
    ::testing::Values(
        TFitCase{"NoBoxes", {}, 10, 0, true, true, {}, 10, 0, 400},
        TFitCase{"BesideLeftBox", {{0, 0, 100, 50, false}}, 0, 0, false, false, {}, 0, 100, 300},
        TFitCase{"StillBesideAtBottom", {{0, 0, 100, 50, false}}, 50, 0, false, false, {}, 50, 100, 300},
        TFitCase{"BelowLeftBox", {{0, 0, 100, 50, false}}, 51, 0, false, false, {}, 51, 0, 400},
        TFitCase{"BesideRightBox", {{300, 0, 100, 50, true}}, 0, 0, false, false, {}, 0, 0, 300},
        TFitCase{"BothSides", {{0, 0, 100, 50, false}, {350, 0, 50, 80, true}}, 10, 0, false, false, {}, 10, 100,
                 250},
        // Too narrow beside the boxes: below the narrowing box, beside the taller one.
        TFitCase{"MinWidthMovesDown", {{0, 0, 100, 80, false}, {100, 0, 100, 30, false}}, 0, 250, false, false, {},
                 31, 100, 300},
        TFitCase{"MinWidthBelowAll", {{0, 0, 100, 50, false}}, 0, 350, false, false, {}, 51, 0, 400},
        TFitCase{"MinWidthRight", {{300, 0, 100, 50, true}}, 0, 350, false, false, {}, 51, 0, 400},
        // A right box starting left of the line's left edge leaves no room at all.
        TFitCase{"RightBoxLeftOfLine", {{0, 0, 100, 20, false}, {50, 0, 300, 40, true}}, 0, 0, false, false, {}, 41,
                 0, 400},
        // An earlier box reaching further in than the last one pushes the line below it.
        TFitCase{"EarlierLeftWider", {{0, 0, 150, 80, false}, {0, 60, 100, 40, false}}, 70, 0, false, false, {}, 81,
                 100, 300},
        TFitCase{"EarlierRightWider", {{250, 0, 150, 80, true}, {300, 60, 100, 40, true}}, 70, 0, false, false, {},
                 81, 0, 300},
        TFitCase{"ClearLeft", {{0, 0, 100, 50, false}, {300, 0, 100, 20, true}}, 0, 0, true, false, {}, 51, 0, 400},
        TFitCase{"ClearLeftIgnoresOwnBox", {{0, 0, 100, 50, false}}, 0, 0, true, false, {0}, 0, 100, 300},
        TFitCase{"ClearRight", {{300, 0, 100, 50, true}, {0, 0, 100, 70, false}}, 0, 0, false, true, {}, 51, 100,
                 300},
        TFitCase{"ClearBoth", {{0, 0, 100, 50, false}, {300, 0, 100, 70, true}}, 0, 0, true, true, {}, 71, 0, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdjustLineSizeMarks, BoxesAboveStayForLaterLines) {
  TZTFloatingDrawLineInfo a, b;
  a.FloatWidth = 100;
  a.FloatHeight = 20;
  b.FloatTop = 30;
  b.FloatWidth = 100;
  b.FloatHeight = 20;
  b.FloatType = ztdifRight;
  b.FloatLeft = 300;
  TZTFloatingDrawItems list;
  list.Add(&a);
  list.Add(&b);
  Integer y = 25, left = 0, width = 400;
  list.AdjustLineSize(0, 0, 400, y, left, width, false, false, false, nullptr);
  EXPECT_EQ(left, 0);  // a ends above 25
  EXPECT_EQ(width, 300);
  y = 0;
  left = 0;
  width = 400;
  list.AdjustLineSize(0, 0, 400, y, left, width, false, false, false, nullptr);
  EXPECT_EQ(left, 100);  // a is still in the list
  EXPECT_EQ(width, 200);
}

// ---- Whole layouts: text area 400 wide at x 5, top margin 7, lines 10 high, 10 px a character.

class FloatLayout : public ::testing::Test {
 protected:
  void SetUp() override { doc.textWidth = 400; }
  // A floating box; starts a paragraph unless cont.
  TBoxStub* Box(Integer w, Integer h, TZTVAlign align, bool cont = false) {
    auto box = std::make_unique<TBoxStub>(&doc, w, h);
    box->VAlign = align;
    if (!cont) box->ParaNo = 0;
    TBoxStub* p = box.get();
    doc.AddItem(u"", std::move(box));
    return p;
  }
  TZTFloatingDrawLineInfo* Float(Integer itemNo) {
    return AsFloating(doc.DrawItems[doc.GetItem(itemNo)->DrawItemNo]);
  }
  // The first piece of every line that is not a floating placeholder.
  std::vector<TZTDrawLineInfo*> FirstPieces() {
    std::vector<TZTDrawLineInfo*> r;
    bool taken = false;
    for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
      TZTDrawLineInfo* d = doc.DrawItems[i];
      if (d->FromNewLine) taken = false;
      if (taken || AsFloating(d)) continue;
      r.push_back(d);
      taken = true;
    }
    return r;
  }
  // Left and Top of FirstPieces.
  std::vector<std::pair<Integer, Integer>> LineStarts() {
    std::vector<std::pair<Integer, Integer>> r;
    for (TZTDrawLineInfo* d : FirstPieces()) r.emplace_back(d->Left, d->Top);
    return r;
  }
  TLayDoc doc;
};

std::pair<Integer, Integer> P(Integer left, Integer top) { return {left, top}; }

std::u16string Words(int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += u"aaaaaaaaa ";
  return s;
}

TEST_F(FloatLayout, LeftBoxNarrowsLinesUntilItsBottom) {
  Box(100, 50, ztvaLeft);
  doc.Cont(Words(22));
  doc.Format();
  TZTFloatingDrawLineInfo* f = Float(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FloatLeft, 5);
  EXPECT_EQ(f->FloatTop, 7);
  EXPECT_EQ(f->FloatBottom(), 57);
  EXPECT_EQ(f->Width, 0);
  // Three words (300 px) beside the box on lines with tops 7..57, then four (400 px).
  const auto starts = LineStarts();
  ASSERT_EQ(starts.size(), 7u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(starts[i], P(105, static_cast<Integer>(7 + 10 * i))) << i;
  EXPECT_EQ(starts[6], P(5, 67));
  EXPECT_EQ(doc.Lines()[0], "#0|aaaaaaaaa aaaaaaaaa aaaaaaaaa");
  EXPECT_EQ(doc.Lines()[6], "aaaaaaaaa aaaaaaaaa aaaaaaaaa aaaaaaaaa ");
  // Lines beside the box are marked for partial reformatting; the first one below is not.
  const auto pieces = FirstPieces();
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(static_cast<bool>(pieces[i]->FloatingAboveUsed), i >= 1 && i <= 5) << i;
}

TEST_F(FloatLayout, LineMovesBelowBoxWhenItsWordDoesNotFit) {
  doc.textWidth = 150;  // 50 px beside the box
  Box(100, 50, ztvaLeft);
  doc.Cont(u"a");
  doc.Text(u"cccc");      // 40 px: beside the box
  doc.Text(u"bbbbbbbb");  // 80 px: below it, not split
  doc.Format();
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"#0|a", "cccc", "bbbbbbbb"}));
  EXPECT_EQ(LineStarts(), (std::vector<std::pair<Integer, Integer>>{P(105, 7), P(105, 17), P(5, 58)}));
  for (TZTDrawLineInfo* d : FirstPieces()) EXPECT_EQ(static_cast<bool>(d->FloatingAboveUsed), d->Top > 7);
}

TEST_F(FloatLayout, DocumentHeightReachesLowestBox) {
  Box(100, 50, ztvaLeft);
  doc.Cont(u"ab");
  doc.Format();
  EXPECT_EQ(doc.DocumentHeight, 57 + 8);  // box bottom + bottom margin; the text ends at 24
}

TEST_F(FloatLayout, RightBoxAtTheRightEdge) {
  Box(100, 50, ztvaRight);
  doc.Cont(Words(4));
  doc.Format();
  EXPECT_EQ(Float(0)->FloatLeft, 305);
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"#0|aaaaaaaaa aaaaaaaaa aaaaaaaaa", "aaaaaaaaa "}));
  EXPECT_EQ(LineStarts()[0].first, 5);
  EXPECT_EQ(doc.DrawItems[1]->Width, 290);
}

TEST_F(FloatLayout, TwoRightBoxesSideBySideWhenBothFit) {
  Box(100, 50, ztvaRight);
  Box(100, 50, ztvaRight, true);
  doc.Cont(u"ab");
  doc.Format();
  EXPECT_EQ(Float(0)->FloatLeft, 305);
  EXPECT_EQ(Float(1)->FloatLeft, 205);
  EXPECT_EQ(Float(1)->FloatTop, 7);
}

TEST_F(FloatLayout, SecondRightBoxBelowWhenNoRoom) {
  doc.textWidth = 150;
  Box(100, 50, ztvaRight);
  Box(100, 30, ztvaRight, true);
  doc.Cont(u"ab");
  doc.Format();
  EXPECT_EQ(Float(0)->FloatLeft, 55);
  EXPECT_EQ(Float(1)->FloatLeft, 55);
  EXPECT_EQ(Float(1)->FloatTop, 58);
  EXPECT_EQ(doc.DocumentHeight, 88 + 8);
}

TEST_F(FloatLayout, ClearLeftBelowEarlierBoxesNotItsOwn) {
  Box(100, 50, ztvaLeft);
  doc.Cont(u"aa");
  TBoxStub* own = Box(100, 20, ztvaLeft);  // starts paragraph 2, which clears left
  own->SetClearLeft(true);
  doc.Cont(Words(4));
  doc.Format();
  EXPECT_EQ(Float(2)->FloatTop, 58);
  EXPECT_EQ(Float(2)->FloatLeft, 5);
  // The paragraph's text stands beside its own box, not below it.
  const auto starts = LineStarts();
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1], P(105, 58));
  EXPECT_EQ(starts[2], P(105, 68));
}

TEST_F(FloatLayout, ClearingMovesTextBelowBoxes) {
  for (int clear = 0; clear < 4; ++clear) {
    SCOPED_TRACE(clear);
    TLayDoc d;
    d.textWidth = 400;
    auto left = std::make_unique<TBoxStub>(&d, 100, 50);
    left->VAlign = ztvaLeft;
    left->ParaNo = 0;
    d.AddItem(u"", std::move(left));
    auto right = std::make_unique<TBoxStub>(&d, 100, 70);
    right->VAlign = ztvaRight;
    d.AddItem(u"", std::move(right));
    d.Cont(u"aa");
    d.Text(u"bb");
    TCustomZTItemInfo* bb = d.GetItem(3);
    if (clear == 1) bb->SetClearLeft(true);
    if (clear == 2) bb->SetClearRight(true);
    if (clear == 3) bb->SetPageBreakBefore(true);  // counts as both
    d.Format();
    const TZTDrawLineInfo* last = d.DrawItems.Last();
    const Integer wantTop[] = {17, 58, 78, 78};
    const Integer wantLeft[] = {105, 5, 5, 5};
    EXPECT_EQ(last->Top, wantTop[clear]);
    EXPECT_EQ(last->Left, wantLeft[clear]);
  }
}

TEST_F(FloatLayout, FullLineItemBesideBox) {
  Box(100, 50, ztvaLeft);
  doc.Cont(u"aa");
  doc.AddItem(u"", std::make_unique<TRuleStub>(&doc));
  doc.Text(u"bb");
  doc.Format();
  const TZTDrawLineInfo* rule = doc.DrawItems[doc.GetItem(2)->DrawItemNo];
  EXPECT_EQ(rule->Left, 105);
  EXPECT_EQ(rule->Top, 17);
  EXPECT_TRUE(rule->FloatingAboveUsed);
  EXPECT_EQ(doc.DrawItems.Last()->Left, 105);
  EXPECT_EQ(doc.DrawItems.Last()->Top, 20);
}

TEST_F(FloatLayout, FormattingAgainGivesTheSameBoxes) {
  Box(100, 50, ztvaLeft);
  doc.Cont(Words(10));
  Box(80, 30, ztvaRight);  // a paragraph starting beside the first box
  doc.Cont(Words(10));
  doc.Format();
  const Integer height = doc.DocumentHeight;
  const Integer top = Float(2)->FloatTop, left = Float(2)->FloatLeft;
  doc.Format();
  EXPECT_EQ(doc.DocumentHeight, height);
  EXPECT_EQ(Float(2)->FloatTop, top);
  EXPECT_EQ(Float(2)->FloatLeft, left);
  EXPECT_EQ(left, 325);
}

// A float met after other items of its line goes below that line when the line is completed.
class TCompletedDoc : public TLayDoc {
 public:
  void Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth, platform::TCanvas* canvas,
               bool onlyTail, bool noCaching, bool reformatting, bool, bool absRotation) override {
    TZTFormatArgs a{onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, noCaching, reformatting, absRotation};
    FormatDocument(*this, a, TZTFormatServices{&measurer, &completer});
  }
  TZTStandardLineCompleter completer;
};

TEST(FloatLayoutCompleted, FloatMetMidLineGoesBelowTheLine) {
  TCompletedDoc doc;
  doc.textWidth = 400;
  doc.Text(u"aa");
  auto box = std::make_unique<TBoxStub>(&doc, 100, 50);
  box->VAlign = ztvaLeft;
  doc.AddItem(u"", std::move(box));
  doc.Text(u"bb");
  doc.Format();
  ASSERT_EQ(doc.Lines(), (std::vector<std::string>{"aa|#1", "bb"}));
  const TZTFloatingDrawLineInfo* f = AsFloating(doc.DrawItems[1]);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FloatTop, 17);  // the first line's bottom
  EXPECT_EQ(f->FloatLeft, 5);
  EXPECT_EQ(doc.DrawItems[0]->Left, 5);
  EXPECT_EQ(doc.DrawItems[2]->Left, 105);
  EXPECT_EQ(doc.DrawItems[2]->Top, 17);
  EXPECT_EQ(doc.DocumentHeight, 67 + 8);
}

}  // namespace
}  // namespace zt::fmt_test
