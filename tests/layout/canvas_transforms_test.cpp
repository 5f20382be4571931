// Rotated documents on a canvas: the transform set up for each rotation maps document points
// where the point conversions put them and back, composes with a caller's or parent's
// transform, and is undone afterwards, also when an exception leaves the scope.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "layout/canvas_transforms.h"
#include "platform/graphics/canvas.h"

namespace zt {
namespace {

using platform::XFORM;

// Compares exactly, without tolerance, so both sides have to come from the same calculation or
// from a value that was set and read back unchanged.
bool SameXForm(const XFORM& a, const XFORM& b) {
  return a.eM11 == b.eM11 && a.eM12 == b.eM12 && a.eM21 == b.eM21 && a.eM22 == b.eM22 && a.eDx == b.eDx &&
         a.eDy == b.eDy;
}

class CanvasTransform : public ::testing::Test {
 protected:
  void SetUp() override { canvas_ = gi_.CreateCompatibleCanvas(nullptr); }
  void TearDown() override { gi_.DestroyCompatibleCanvas(canvas_); }
  // Shows where the canvas would put a document point at this moment. It belongs between
  // DoPrepareTransform and RestoreTransform; after the restore it would measure the caller's
  // transform instead.
  TPoint Map(Integer x, Integer y) {
    XFORM xf;
    EXPECT_TRUE(gi_.GetWorldTransform(canvas_, xf));
    return TransformPoint(xf, x, y);
  }
  // Leaves offsets, alignment and HasParent at their defaults, so a test sets just what it is
  // about. The sizes must stay equal to W, H and DH below, because the expected points rest on
  // both.
  static TZTDocTransformParams Root(TZTDocRotation r) {
    TZTDocTransformParams p;
    p.Rotation = p.OwnRotation = r;
    p.Width = 200, p.Height = 100, p.DocHeight = 60;
    return p;
  }

  TZTWinGraphicInterface gi_;
  TCanvas* canvas_ = nullptr;
};

constexpr Integer W = 200, H = 100, DH = 60;

// Document point (10, 20) in a 200 x 100 area holding a document 60 high.
struct PointCase {
  TZTDocRotation rotation;
  TZTVerticalAlign align;
  TPoint screen;
};
// The shifts come from the free space along the document's height. Unrotated that is 100 - 60 =
// 40, so middle adds 20 to y and bottom adds 40. At 90 degrees the height runs along the width: x
// is 200 - 20 = 180 at the top, and the free 200 - 60 = 140 takes off 70 for middle (110) and 140
// for bottom (40). At 270 degrees the same 70 and 140 are added to x.
const std::vector<PointCase> kPoints = {
    {ztrotNone, ztveraTop, {10, 20}},     {ztrotNone, ztveraMiddle, {10, 40}}, {ztrotNone, ztveraBottom, {10, 60}},
    {ztrot90, ztveraTop, {180, 10}},      {ztrot90, ztveraMiddle, {110, 10}},  {ztrot90, ztveraBottom, {40, 10}},
    {ztrot180, ztveraTop, {190, 80}},     {ztrot180, ztveraMiddle, {190, 60}}, {ztrot180, ztveraBottom, {190, 40}},
    {ztrot270, ztveraTop, {20, 90}},      {ztrot270, ztveraMiddle, {90, 90}},  {ztrot270, ztveraBottom, {160, 90}},
};

TEST(RotatePoints, KnownPointsBothWays) {
  for (const PointCase& c : kPoints) {
    SCOPED_TRACE(testing::Message() << c.rotation << "/" << c.align);
    const TZTRotationFrame f{c.rotation, W, H, DH, c.align};
    Integer x = 10, y = 20;
    RotatePointDocToScreen(x, y, f, true);
    EXPECT_EQ((TPoint{x, y}), c.screen);
    RotatePointScreenToDoc(x, y, f);
    EXPECT_EQ((TPoint{x, y}), (TPoint{10, 20}));
  }
}

TEST(RotatePoints, UnrotatedAlignmentOnlyWithoutParent) {
  // A document 100 high, middle of a 300-high area: screen y 150 is document y 50.
  const TZTRotationFrame f{ztrotNone, 400, 300, 100, ztveraMiddle};
  Integer x = 7, y = 150;
  // Half of the free 300 - 100 = 200 comes off, so 150 becomes 50. The conversion back is told not
  // to align and leaves y at 50; with true it would return to 150.
  RotatePointScreenToDoc(x, y, f);
  EXPECT_EQ((TPoint{x, y}), (TPoint{7, 50}));
  RotatePointDocToScreen(x, y, f, false);
  EXPECT_EQ((TPoint{x, y}), (TPoint{7, 50}));
}

TEST(RotatePoints, RectsAreOrdered) {
  for (TZTDocRotation r : {ztrot90, ztrot180, ztrot270}) {
    TRect rc{10, 20, 50, 30};
    // Corners turned one by one would change places: at 90 degrees (10, 20) becomes (180, 10) and
    // (50, 30) becomes (170, 50), leaving left greater than right. The area is compared because a
    // quarter turn exchanges width and height.
    RotateRectDocToScreen(rc, TZTRotationFrame{r, W, H, DH, ztveraTop}, true);
    EXPECT_LE(rc.left, rc.right);
    EXPECT_LE(rc.top, rc.bottom);
    EXPECT_EQ(rc.Width() * rc.Height(), 40 * 10);
  }
}

// The canvas transform puts document points where the point conversion does.
TEST_F(CanvasTransform, EachRotationMapsLikeThePointConversion) {
  for (const PointCase& c : kPoints) {
    SCOPED_TRACE(testing::Message() << c.rotation << "/" << c.align);
    TZTDocTransformParams p = Root(c.rotation);
    p.VAlign = c.align;
    TZTStoreDocTransform st;
    DoPrepareTransform(canvas_, &gi_, st, true, p);
    // Alignment alone brings in no transform: the unrotated middle and bottom rows also expect
    // Used to be false.
    EXPECT_EQ(st.Used, c.rotation != ztrotNone);
    EXPECT_EQ(gi_.IsAdvancedGraphicsMode(canvas_), st.Used);
    if (st.Used) {
      EXPECT_EQ(Map(10, 20), c.screen);
    }
    RestoreTransform(canvas_, &gi_, st);
    EXPECT_FALSE(gi_.IsAdvancedGraphicsMode(canvas_));
    EXPECT_FALSE(st.Used);
  }
}

TEST_F(CanvasTransform, OffsetsAndSizesReachTheRotationTransform) {
  TZTDocTransformParams p = Root(ztrot90);
  p.X = 5, p.Y = 7, p.VAlign = ztveraBottom;
  TZTStoreDocTransform st;
  DoPrepareTransform(canvas_, &gi_, st, true, p);
  XFORM now, expected;
  gi_.GetWorldTransform(canvas_, now);
  MakeRotationTransform(expected, ztrot90, 5, 7, W, H, DH, ztveraBottom);
  EXPECT_TRUE(SameXForm(now, expected));
  RestoreTransform(canvas_, &gi_, st);
}

// Which documents touch the canvas: a rotated root even when the base selects no rotation;
// an unrotated child never.
TEST_F(CanvasTransform, WhenNothingIsApplied) {
  struct Case {
    TZTDocRotation selected, own;
    bool hasParent, used;
  };
  // The third and fourth rows differ just in HasParent: a child's own rotation is ignored when
  // none was selected, while a root falls back on its own. In the last row the selected rotation
  // is enough, although the child's own is none.
  for (const Case& c : std::vector<Case>{{ztrotNone, ztrotNone, false, false},
                                         {ztrotNone, ztrotNone, true, false},
                                         {ztrotNone, ztrot90, true, false},
                                         {ztrotNone, ztrot90, false, true},
                                         {ztrot270, ztrotNone, true, true}}) {
    TZTDocTransformParams p = Root(c.selected);
    p.OwnRotation = c.own;
    p.HasParent = c.hasParent;
    TZTStoreDocTransform st;
    DoPrepareTransform(canvas_, &gi_, st, true, p);
    EXPECT_EQ(st.Used, c.used);
    EXPECT_EQ(gi_.IsAdvancedGraphicsMode(canvas_), c.used);
    RestoreTransform(canvas_, &gi_, st);
    EXPECT_FALSE(gi_.IsAdvancedGraphicsMode(canvas_));
  }
}

TEST_F(CanvasTransform, ComposesWithTheCallersTransformAndPutsItBack) {
  // Advanced mode has to come first, since Windows accepts a world transform just in that mode. It
  // is also what makes the recorded AdvancedMode true.
  gi_.SetGraphicsMode(canvas_, true);
  const XFORM caller{1, 0, 0, 1, 1000, 2000};
  gi_.SetWorldTransform(canvas_, caller);
  TZTStoreDocTransform st;
  DoPrepareTransform(canvas_, &gi_, st, true, Root(ztrot90));
  EXPECT_TRUE(st.AdvancedMode);
  // The rotation acts on the point first, giving (180, 10); the caller's shift then makes it
  // (1180, 2010). The other way round, the shift itself would be rotated.
  EXPECT_EQ(Map(10, 20), (TPoint{1180, 2010}));
  RestoreTransform(canvas_, &gi_, st);
  EXPECT_TRUE(gi_.IsAdvancedGraphicsMode(canvas_));
  XFORM now;
  gi_.GetWorldTransform(canvas_, now);
  EXPECT_TRUE(SameXForm(now, caller));
}

// A rotated cell in a rotated cell: the outer transform first, the inner on top; only the
// outer call records the state.
TEST_F(CanvasTransform, NestedDocumentsCompose) {
  TZTStoreDocTransform st;
  DoPrepareTransform(canvas_, &gi_, st, true, Root(ztrot90));
  ASSERT_TRUE(st.Used);
  TZTDocTransformParams inner = Root(ztrot180);
  inner.HasParent = true;
  // The false argument keeps st as the outer call left it. Recording here would note advanced
  // mode, which is on by now, and the restore would no longer lead back to the untouched canvas.
  DoPrepareTransform(canvas_, &gi_, st, false, inner);
  EXPECT_FALSE(st.AdvancedMode);
  Integer x = 10, y = 20;
  // A point passes through the inner rotation before the outer one: 180 degrees take (10, 20) to
  // (190, 80), and 90 degrees take that to (120, 190).
  RotatePointDocToScreen(x, y, TZTRotationFrame{ztrot180, W, H, DH, ztveraTop}, true);
  RotatePointDocToScreen(x, y, TZTRotationFrame{ztrot90, W, H, DH, ztveraTop}, true);
  EXPECT_EQ(Map(10, 20), (TPoint{x, y}));
  RestoreTransform(canvas_, &gi_, st);
  EXPECT_FALSE(gi_.IsAdvancedGraphicsMode(canvas_));
}

TEST_F(CanvasTransform, GuardRestoresAfterAnException) {
  for (bool callerAdvanced : {false, true}) {
    const XFORM caller{2, 0, 0, 2, 3, 4};
    if (callerAdvanced) {
      gi_.SetGraphicsMode(canvas_, true);
      gi_.SetWorldTransform(canvas_, caller);
    }
    // The guard exists before the transform is set and lends its state to DoPrepareTransform, so
    // its destructor can restore the canvas while the exception unwinds the block.
    EXPECT_THROW(
        {
          TZTTransformGuard guard(canvas_, &gi_);
          DoPrepareTransform(canvas_, &gi_, guard.State(), true, Root(ztrot270));
          EXPECT_TRUE(gi_.IsAdvancedGraphicsMode(canvas_));
          throw std::runtime_error("layout failed");
        },
        std::runtime_error);
    EXPECT_EQ(gi_.IsAdvancedGraphicsMode(canvas_), callerAdvanced);
    if (callerAdvanced) {
      XFORM now;
      gi_.GetWorldTransform(canvas_, now);
      EXPECT_TRUE(SameXForm(now, caller));
      // The guard keeps the caller's mode on, so the test switches off what it switched on itself.
      gi_.SetGraphicsMode(canvas_, false);
    }
  }
}

TEST(TransformBase, SelectsTheRotation) {
  // The four rotations all differ, so a mixed-up argument would show. The root and recursive bases
  // both take real.
  const TZTDocRotation local = ztrot90, real = ztrot180, absReal = ztrot270, absParent = ztrotNone;
  EXPECT_EQ(SelectTransformRotation(zttrbLocal, local, real, absReal, absParent), ztrot90);
  EXPECT_EQ(SelectTransformRotation(zttrbRoot, local, real, absReal, absParent), ztrot180);
  EXPECT_EQ(SelectTransformRotation(zttrbRecursive, local, real, absReal, absParent), ztrot180);
  EXPECT_EQ(SelectTransformRotation(zttrbAbsRoot, local, real, absReal, absParent), ztrot270);
  EXPECT_EQ(SelectTransformRotation(zttrbInplaceBackground, local, real, absReal, absParent), ztrotNone);
}

// Drawing items 0..5 belong to items 1 1 2 7 7 8.
TEST(ItemPieces, PieceOfAnItem) {
  const Integer owners[] = {1, 1, 2, 7, 7, 8};
  // Reads the six entries without a bounds check, so ItemPieceIndex has to refuse a negative
  // index, or one of 6 and above, before asking for its owner.
  auto itemOf = [&](Integer d) { return owners[d]; };
  struct Case {
    Integer item, first, part, expected;
  };
  // The index tried is first + part, and it counts when the item asked for owns it: for item 7
  // from index 3, part 1 gives index 4, while part 2 reaches index 5, owned by item 8.
  for (const Case& c : std::vector<Case>{{7, 3, 0, 3},
                                         {7, 3, 1, 4},
                                         {7, 3, 2, -1},  // the next item's piece
                                         {8, 5, 1, -1},  // past the last drawing item
                                         {7, -1, 0, -1},  // no drawing item
                                         {7, 3, -1, -1},
                                         {1, 0, 0x7FFFFFFF, -1}}) {
    EXPECT_EQ(ItemPieceIndex(c.item, c.first, c.part, 6, itemOf), c.expected) << c.item << "/" << c.part;
  }
  EXPECT_EQ(BoxRect(10, 20, 30, 40), (TRect{10, 20, 40, 60}));
}

}  // namespace
}  // namespace zt
