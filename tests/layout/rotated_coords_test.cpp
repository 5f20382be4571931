// Screen <-> document conversions of rotated and aligned documents, embedded controls following
// their drawing items, and the checkpoint-visible event after scrolling.
#include "layout/rotated_coords.h"

#include <gtest/gtest.h>

#include "platform/ui/win_control.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// A document with a settable rotation, area, height, alignment, origin and parent.
class TRotDoc : public TFmtData {
 public:
  TZTDocRotation GetRotation() override { return rotation; }
  Integer GetWidth() override { return width; }
  Integer GetHeight() override { return height; }
  TZTVerticalAlign GetVerticalAlign() override { return align; }
  void GetOriginEx(Integer& l, Integer& t) override {
    l = originX;
    t = originY;
  }
  TCustomZTData* GetParentData() override { return parent; }
  TCustomZTData* GetAbsoluteParentData() override { return parent; }

  TZTDocRotation rotation = ztrotNone;
  Integer width = 300, height = 200;
  TZTVerticalAlign align = ztveraTop;
  Integer originX = 0, originY = 0;
  TCustomZTData* parent = nullptr;
};

TPoint ToDoc(TRotDoc& d, TPoint p, bool local = true) {
  RotateCoordsFromScreenToDoc(d, p.x, p.y, local, false);
  return p;
}
TPoint ToScreen(TRotDoc& d, TPoint p, TZTTransformBase base = zttrbLocal) {
  RotateCoordsFromDocToScreen(d, p.x, p.y, base);
  return p;
}

TEST(RotatedCoords, UnrotatedTopAlignedLeavesPointsAlone) {
  TRotDoc d;
  d.DocumentHeight = 120;
  for (const TPoint p : {TPoint{0, 0}, TPoint{17, 33}, TPoint{-4, 500}}) {
    for (const bool local : {false, true}) EXPECT_EQ(ToDoc(d, p, local), p);
    for (const auto base : {zttrbLocal, zttrbRoot, zttrbAbsRoot}) EXPECT_EQ(ToScreen(d, p, base), p);
  }
}

TEST(RotatedCoords, MiddleAlignedDocumentInTallerArea) {
  TRotDoc d;
  d.height = 300;
  d.DocumentHeight = 100;
  d.align = ztveraMiddle;
  EXPECT_EQ(ToDoc(d, {7, 150}), (TPoint{7, 50}));
  EXPECT_EQ(ToScreen(d, {7, 50}), (TPoint{7, 150}));
  d.align = ztveraBottom;
  EXPECT_EQ(ToDoc(d, {7, 250}), (TPoint{7, 50}));
  // A root document without any rotation is not converted outside a local conversion.
  d.align = ztveraMiddle;
  EXPECT_EQ(ToDoc(d, {7, 150}, false), (TPoint{7, 150}));
}

TEST(RotatedCoords, RectOfQuarterTurnIsOrdered) {
  TRotDoc d;
  d.rotation = ztrot90;
  d.width = 200;
  d.height = 100;
  d.DocumentHeight = 200;
  TRect r{10, 20, 30, 60};
  RotateRectFromDocToScreen(d, r, zttrbLocal);
  EXPECT_EQ(r, (TRect{140, 10, 180, 30}));
  EXPECT_LE(r.left, r.right);
  EXPECT_LE(r.top, r.bottom);
}

TEST(RotatedCoords, RoundTripsForEveryRotationAndAlignment) {
  // Even differences between area and document height: exact both ways. Odd differences: the
  // middle alignment of unrotated and 270-degree documents rounds up towards the screen, so the
  // document point comes back one pixel lower; everything else is exact.
  for (const Integer extra : {0, 1}) {
    for (const auto rot : {ztrotNone, ztrot90, ztrot180, ztrot270}) {
      for (const auto align : {ztveraTop, ztveraMiddle, ztveraBottom}) {
        TRotDoc d;
        d.rotation = rot;
        d.width = 300 + extra;
        d.height = 240 + extra;
        d.DocumentHeight = 100;
        d.align = align;
        const bool roundsUp = extra == 1 && align == ztveraMiddle && (rot == ztrotNone || rot == ztrot270);
        for (const TPoint p : {TPoint{0, 0}, TPoint{13, 77}, TPoint{150, 99}}) {
          const TPoint back = ToDoc(d, ToScreen(d, p));
          EXPECT_EQ(back, (TPoint{p.x, p.y + (roundsUp ? 1 : 0)})) << rot << " " << align << " " << extra;
          if (!roundsUp) {
            EXPECT_EQ(ToScreen(d, ToDoc(d, p)), p) << rot << " " << align << " " << extra;
          }
        }
      }
    }
  }
}

TEST(RotatedCoords, ChildInRotatedParent) {
  TRotDoc parent;
  parent.rotation = ztrot90;
  parent.width = 200;
  parent.height = 150;
  parent.DocumentHeight = 200;
  TRotDoc child;
  child.parent = &parent;
  child.originX = 10;
  child.originY = 20;
  child.DocumentHeight = 50;
  // Local: this document only.
  EXPECT_EQ(ToScreen(child, {5, 6}, zttrbLocal), (TPoint{5, 6}));
  // Up the chain: moved by the origin, then the parent's quarter turn: (W - y, x).
  const TPoint screen = ToScreen(child, {5, 6}, zttrbAbsRoot);
  EXPECT_EQ(screen, (TPoint{200 - 26, 15}));
  TPoint p = screen;
  RotateCoordsFromScreenToDocAbs(child, p.x, p.y);
  EXPECT_EQ(p, (TPoint{5, 6}));
}

// ---- Embedded controls

class TControlBox : public TBoxStub {
 public:
  using TBoxStub::TBoxStub;
  void AdjustInserted(Integer x, Integer y, bool adjusty) override {
    at = TPoint{x, y};
    ++calls;
  }
  TPoint at{-1, -1};
  int calls = 0;
};

class TControlDoc : public TLayDoc {
 public:
  platform::TControl* GetParentControl() override { return &control; }
  Integer GetHOffs() override { return 3; }
  Integer GetVOffs() override { return 4; }
  platform::TWinControl control;
};

TEST(RotatedCoords, ControlsFollowTheirDrawingItems) {
  TControlDoc doc;
  doc.Text(u"ab");
  auto box = std::make_unique<TControlBox>(&doc, 30, 20);
  TControlBox* b = box.get();
  doc.AddItem(u"", std::move(box));
  doc.Format();
  const TZTDrawLineInfo* d = doc.DrawItems[1];
  AdjustChildrenCoords(doc);  // no child controls: nothing moves
  EXPECT_EQ(b->calls, 0);
  platform::TWinControl child;
  child.SetParent(&doc.control);
  AdjustChildrenCoords(doc);
  EXPECT_EQ(b->at, (TPoint{d->Left - 3, d->Top - 4}));
  EXPECT_FALSE(doc.control.AlignDisabled());
  doc.State.Include(ztstDoNotMoveChildren);
  AdjustChildrenCoords(doc);
  EXPECT_EQ(b->calls, 1);
  child.SetParent(nullptr);
}

// ---- Checkpoint-visible event

// Ten one-line paragraphs (10 px a line, the first at 7) viewed 20 px at a time.
class TCheckpointScrollDoc : public TLayDoc {
 public:
  bool IsAssignedCheckpointVisible() override { return true; }
  TCPEventKind GetCPEventKind() override { return kind; }
  void DoCheckpointVisible(TZTCPInfo* cp) override { events.push_back(cp); }
  Integer GetVOffs() override { return vOffs; }
  Integer GetHeight() override { return 20; }

  TCPEventKind kind = cpeWhenVisible;
  Integer vOffs = 0;
  std::vector<TZTCPInfo*> events;
};

class Checkpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.sheet.TextStyles()->Items(1)->SetOptions(TZTTextOptions{ztteoHidden});
    for (int i = 0; i < 10; ++i) doc.Text(u"p" + std::u16string(1, char16_t(u'0' + i)));
    doc.Text(u"hidden", 1);
    doc.AddCheckpointToItem(2, u"", true, u"two");
    doc.AddCheckpointToItem(4, u"", false, u"quiet");
    doc.AddCheckpointToItem(8, u"", true, u"eight");
    doc.Format();
    ASSERT_EQ(doc.DrawItems[2]->Top, 27);
    ASSERT_EQ(doc.DrawItems[8]->Top, 87);
  }
  TZTCPInfo* CP(Integer itemNo) { return doc.GetItemCheckpoint(itemNo); }
  void ScrollTo(Integer v) {
    doc.vOffs = v;
    AfterVScroll(doc);
  }
  TCheckpointScrollDoc doc;
};

TEST_F(Checkpoints, WhenVisibleReportsNilOnce) {
  ScrollTo(20);
  ScrollTo(22);  // the same checkpoint again: no event
  EXPECT_EQ(doc.events, (std::vector<TZTCPInfo*>{CP(2)}));
  ScrollTo(40);  // nothing in view
  ScrollTo(45);
  ScrollTo(50);
  EXPECT_EQ(doc.events, (std::vector<TZTCPInfo*>{CP(2), nullptr}));
  ScrollTo(80);
  ScrollTo(95);  // below the last checkpoint
  EXPECT_EQ(doc.events, (std::vector<TZTCPInfo*>{CP(2), nullptr, CP(8), nullptr}));
  EXPECT_EQ(doc.LastRaisedCP, nullptr);
}

TEST_F(Checkpoints, AsSectionStartReportsTheSectionInView) {
  doc.kind = cpeAsSectionStart;
  ScrollTo(0);  // the first checkpoint lies below the view and none precedes it
  EXPECT_TRUE(doc.events.empty());
  ScrollTo(40);  // inside the section started by item 2
  ScrollTo(80);
  ScrollTo(95);  // past the last checkpoint
  EXPECT_EQ(doc.events, (std::vector<TZTCPInfo*>{CP(2), CP(8)}));
}

TEST_F(Checkpoints, CheckpointOnHiddenItemStopsHandling) {
  doc.AddCheckpointToItem(10, u"", true, u"hidden");
  doc.AddCheckpointToItem(1, u"", true, u"one");
  doc.GetItem(1)->StyleNo = 1;  // now hidden, still laid out as before
  doc.Format();
  ScrollTo(20);
  EXPECT_TRUE(doc.events.empty());
  doc.kind = cpeNone;
  doc.GetItem(1)->StyleNo = 0;
  doc.Format();
  ScrollTo(20);
  EXPECT_TRUE(doc.events.empty());
  doc.kind = cpeWhenVisible;
  ScrollTo(20);
  EXPECT_EQ(doc.events, (std::vector<TZTCPInfo*>{CP(2)}));
}

}  // namespace
}  // namespace zt::fmt_test
