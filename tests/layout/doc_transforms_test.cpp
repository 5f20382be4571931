// A document's own canvas transform (its rotation, its parents' with the recursive base) and
// where its items lie in document, client and absolute-root screen coordinates.
#include "layout/doc_transforms.h"

#include <gtest/gtest.h>

#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using platform::XFORM;

// A laid-out document with a settable rotation, parent, scroll offsets and area.
class TTurnDoc : public TLayDoc {
 public:
  TZTDocRotation GetRotation() override { return rotation; }
  TCustomZTData* GetParentData() override { return parent; }
  // Both parent queries give the same document, so a parent set here is the absolute parent too.
  TCustomZTData* GetAbsoluteParentData() override { return parent; }
  TZTStyle* GetZTStyle() override { return &sheet; }
  Integer GetHOffs() override { return hOffs; }
  Integer GetVOffs() override { return vOffs; }
  Integer GetHeight() override { return 80; }
  // With no canvas set, GetCanvas falls back to the base class while FeedbackCanvas returns null,
  // so the XOR test has to set one.
  TCanvas* GetCanvas() override { return canvas ? canvas : TLayDoc::GetCanvas(); }
  TCanvas* FeedbackCanvas() override { return canvas; }

  TCanvas* canvas = nullptr;
  TZTDocRotation rotation = ztrotNone;
  TCustomZTData* parent = nullptr;
  Integer hOffs = 0, vOffs = 0;
};

class DocTransform : public ::testing::Test {
 protected:
  void SetUp() override { canvas = gi()->CreateCompatibleCanvas(nullptr); }
  void TearDown() override { gi()->DestroyCompatibleCanvas(canvas); }
  // Taken from the document's own style sheet, so the tests create and inspect the canvas through
  // the interface that belongs to the document.
  TZTGraphicInterface* gi() { return doc.sheet.GraphicInterface(); }
  bool Advanced() { return gi()->IsAdvancedGraphicsMode(canvas); }
  XFORM Current() {
    XFORM xf{};
    gi()->GetWorldTransform(canvas, xf);
    return xf;
  }

  TTurnDoc doc;
  TCanvas* canvas = nullptr;
};

TEST_F(DocTransform, UnrotatedDocumentLeavesTheCanvasAlone) {
  TZTStoreDocTransform st;
  // Even a shift of (3, 4) brings in no transform while the document is unrotated.
  PrepareTransform(doc, canvas, st, 3, 4, zttrbRoot);
  EXPECT_FALSE(st.Used);
  EXPECT_FALSE(Advanced());
  RestoreTransform(doc, canvas, st);
  EXPECT_FALSE(Advanced());
}

TEST_F(DocTransform, RotatedRootIsUndoneToTheCompatibleMode) {
  // Without a parent, each of these bases leads to the document's own 90 degrees. A pass that
  // failed to restore the canvas would also upset the next one, which expects AdvancedMode to be
  // false.
  for (const auto base : {zttrbLocal, zttrbRoot, zttrbAbsRoot, zttrbRecursive}) {
    SCOPED_TRACE(base);
    doc.rotation = ztrot90;
    doc.DocumentHeight = 50;
    TZTStoreDocTransform st;
    PrepareTransform(doc, canvas, st, 0, 0, base);
    EXPECT_TRUE(st.Used);
    EXPECT_FALSE(st.AdvancedMode);
    ASSERT_TRUE(Advanced());
    // Document point (10, 20) lands where the point conversion puts it.
    TPoint p = TransformPoint(Current(), 10, 20);
    EXPECT_EQ(p, (TPoint{doc.GetWidth() - 20, 10}));
    RestoreTransform(doc, canvas, st);
    EXPECT_FALSE(Advanced());
  }
}

TEST_F(DocTransform, ScrollOffsetsAndExtraShiftMoveTheOrigin) {
  doc.rotation = ztrot180;
  doc.hOffs = 7;
  doc.vOffs = 30;
  TZTStoreDocTransform st;
  PrepareTransform(doc, canvas, st, 1, 2, zttrbRoot, 40);
  XFORM expected{};
  // The offsets are sums: the extra shift (1, 2) plus the scroll offsets (7, 30) gives (8, 32).
  // The 80 is the height that the test class returns.
  MakeRotationTransform(expected, ztrot180, 8, 32, doc.GetWidth(), 80, 40, ztveraTop);
  const XFORM got = Current();
  EXPECT_FLOAT_EQ(got.eDx, expected.eDx);
  EXPECT_FLOAT_EQ(got.eDy, expected.eDy);
  EXPECT_FLOAT_EQ(got.eM11, -1);
  RestoreTransform(doc, canvas, st);
}

TEST_F(DocTransform, CallersTransformIsComposedAndPutBack) {
  gi()->SetGraphicsMode(canvas, true);
  const XFORM caller{1, 0, 0, 1, 100, 50};
  gi()->SetWorldTransform(canvas, caller);
  doc.rotation = ztrot90;
  TZTStoreDocTransform st;
  PrepareTransform(doc, canvas, st, 0, 0, zttrbRoot);
  EXPECT_TRUE(st.AdvancedMode);
  // The document's rotation first, then the caller's shift.
  const TPoint p = TransformPoint(Current(), 10, 20);
  EXPECT_EQ(p, (TPoint{doc.GetWidth() - 20 + 100, 10 + 50}));
  RestoreTransform(doc, canvas, st);
  EXPECT_TRUE(Advanced());
  const XFORM back = Current();
  EXPECT_FLOAT_EQ(back.eDx, 100);
  EXPECT_FLOAT_EQ(back.eDy, 50);
  EXPECT_FLOAT_EQ(back.eM11, 1);
}

TEST_F(DocTransform, RecursiveBaseAppliesTheParentFirstAndRecordsOnlyTheOuterCall) {
  TTurnDoc outer;
  outer.rotation = ztrot90;
  doc.rotation = ztrot90;
  doc.parent = &outer;
  TZTStoreDocTransform st;
  // The two quarter turns add up to 180 degrees, hence -1 in both diagonal fields below. If the
  // inner step recorded the state again, it would note the advanced mode set by the outer one and
  // spoil the restore.
  PrepareTransform(doc, canvas, st, 0, 0, zttrbRecursive);
  EXPECT_TRUE(st.Used);
  EXPECT_FALSE(st.AdvancedMode);  // recorded by the outer call: compatible before
  const XFORM both = Current();
  EXPECT_NEAR(both.eM11, -1, 1e-6);  // two quarter turns
  EXPECT_NEAR(both.eM22, -1, 1e-6);
  RestoreTransform(doc, canvas, st);
  EXPECT_FALSE(Advanced());
  // Without the recursive base only the cell's own rotation counts.
  PrepareTransform(doc, canvas, st, 0, 0, zttrbLocal);
  // The cosine of a single quarter turn is 0, whereas with the parent's turn included this field
  // was -1.
  EXPECT_NEAR(Current().eM11, 0, 1e-6);
  RestoreTransform(doc, canvas, st);
  EXPECT_FALSE(Advanced());
}

TEST_F(DocTransform, ItemCoordinates) {
  // At 10 pixels a character, 70 pixels hold seven characters: "bbb ccc" fits and "ddd" has to
  // wrap, which gives item 1 two drawing items.
  doc.textWidth = 70;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaa");
  doc.Text(u"bbb ccc ddd");  // wraps: "bbb ccc" (the space dropped) and "ddd"
  doc.Format();
  ASSERT_EQ(doc.Lines(), (std::vector<std::string>{"aaa", "bbb ccc", "ddd"}));
  Integer left = -5, top = -5;
  EXPECT_TRUE(GetItemCoords(doc, 1, left, top));
  EXPECT_EQ(left, doc.DrawItems[1]->Left);
  EXPECT_EQ(top, doc.DrawItems[1]->Top);
  // Scrolling by (2, 10) moves the client position the other way, so both offsets are subtracted
  // from the document position.
  doc.hOffs = 2;
  doc.vOffs = 10;
  EXPECT_TRUE(GetItemClientCoords(doc, 1, left, top));
  EXPECT_EQ(left, doc.DrawItems[1]->Left - 2);
  EXPECT_EQ(top, doc.DrawItems[1]->Top - 10);
  left = top = -5;
  EXPECT_FALSE(GetItemCoords(doc, 5, left, top));  // no such item: untouched
  EXPECT_EQ(left, -5);
  TRect r{};
  // Pieces count from 0: item 1 starts at drawing item 1, so its piece 1 is drawing item 2. The
  // scroll offsets are still set, yet the expected box is the unscrolled one, so they do not enter
  // these coordinates.
  ASSERT_TRUE(GetItemCoordsAbsRoot(doc, 1, 1, false, r));  // the second piece
  const TZTDrawLineInfo* d = doc.DrawItems[2];
  EXPECT_EQ(r, (TRect{d->Left, d->Top, d->Left + d->Width, d->Top + d->Height}));
  EXPECT_FALSE(GetItemCoordsAbsRoot(doc, 1, 2, false, r));
  EXPECT_FALSE(GetItemCoordsAbsRoot(doc, 0, 1, false, r));  // the next piece is another item's
}

TEST_F(DocTransform, ItemBoxOfARotatedDocumentIsInScreenCoordinates) {
  doc.rotation = ztrot90;
  doc.Text(u"aaa");
  doc.Format();
  TRect r{};
  ASSERT_TRUE(GetItemCoordsAbsRoot(doc, 0, 0, true, r));
  const TZTDrawLineInfo* d = doc.DrawItems[0];
  // After a quarter turn the old bottom edge becomes the left one. With w at 200, a box at (5, 0),
  // 30 wide and 10 high, would become left 190, top 5, right 200, bottom 35.
  const Integer w = doc.GetWidth();
  // (x, y) -> (W - y, x), corners ordered.
  EXPECT_EQ(r, (TRect{w - (d->Top + d->Height), d->Left, w - d->Top, d->Left + d->Width}));
  EXPECT_LE(r.left, r.right);
  EXPECT_LE(r.top, r.bottom);
}

// XOR feedback of a turned document is drawn through its transform, which is taken away after.
struct TXorProbe {
  TZTGraphicInterface* gi = nullptr;
  TCanvas* canvas = nullptr;
  TPoint seen{};
  bool turned = false;
  // The owner pointer is the probe registered through AssignXorDrawing. The canvas has to be
  // examined inside the handler, because the transform is gone again once XorDrawing returns.
  static void Draw(void* owner, platform::TObject*, Integer x, Integer y) {
    auto* self = static_cast<TXorProbe*>(owner);
    self->turned = self->gi->IsAdvancedGraphicsMode(self->canvas);
    XFORM xf{};
    self->gi->GetWorldTransform(self->canvas, xf);
    self->seen = TransformPoint(xf, x, y);
  }
};

TEST_F(DocTransform, XorFeedbackIsDrawnThroughTheDocumentsRotation) {
  doc.rotation = ztrot90;
  doc.DocumentHeight = 50;
  doc.canvas = canvas;
  TXorProbe probe{gi(), canvas};
  doc.AssignXorDrawing({&TXorProbe::Draw, &probe});
  // The handler receives this position unrotated, as x and y. The transform on the canvas is what
  // takes (10, 20) to (width - 20, 10), so a handler must not rotate the point itself.
  doc.MouseX = 10;
  doc.MouseY = 20;
  doc.XorDrawing();
  EXPECT_TRUE(probe.turned);
  EXPECT_EQ(probe.seen, (TPoint{doc.GetWidth() - 20, 10}));
  EXPECT_FALSE(Advanced());  // restored after the handler
  doc.rotation = ztrotNone;
  doc.XorDrawing();
  EXPECT_FALSE(probe.turned);
  EXPECT_EQ(probe.seen, (TPoint{10, 20}));
}

}  // namespace
}  // namespace zt::fmt_test
