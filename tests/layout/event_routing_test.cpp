// Event hooks of nested documents reach the document that owns the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/rotated_coords.h"
#include "model/items/picture_writers.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

// Records every hook that reaches it.
class TRecorder : public TFmtData {
 public:
  void DoSelect() override { Log("Select"); }
  // The comma operator logs first and then yields the answer. The answers here differ from those
  // of a document that is its own root (cpeNone, false), so a caller that gets cpeWhenVisible or
  // true must have been answered by a recorder.
  TCPEventKind GetCPEventKind() override { return Log("CPEventKind"), cpeWhenVisible; }
  bool IsAssignedZTDblClick() override { return Log("IsDbl"), true; }
  void DoZTDblClick(const std::u16string& w, Integer s) override { Log("Dbl " + Str(w) + " " + std::to_string(s)); }
  bool IsAssignedZTRightClick() override { return Log("IsRight"), true; }
  void DoZTRightClick(const std::u16string& w, Integer s, Integer x, Integer y) override {
    Log("Right " + Str(w) + " " + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  // Keeps the document passed in as d, so a test can check that forwarding still names the nested
  // document whose item it is, not one it passed through.
  void DoGetItemCursor(TCustomZTData* d, Integer itemNo, TCursor& cursor) override {
    Log("Cursor " + std::to_string(itemNo));
    origin = d;
    cursor = 42;
  }
  void DoDrawHyperlink(TCustomZTData* d, Integer itemNo, platform::TRect r) override {
    // One horizontal and one vertical edge are enough to show a shift along both axes.
    Log("DrawLink " + std::to_string(itemNo) + " " + std::to_string(r.left) + "," + std::to_string(r.bottom));
    origin = d;
    r.left = -99;  // a copy: the caller's rectangle stays
  }
  bool AllowAnimation() override { return Log("AllowAni"), true; }
  void InsertAnimator(std::unique_ptr<TZTPictureAnimator>& animator) override {
    Log("InsertAni");
    animator.reset();
  }
  void ResetAniBackground() override { Log("ResetAni"); }
  bool IsDragging() override { return Log("IsDragging"), true; }
  TZTDragDropCaretInfo* GetDragDropCaretInfo() override {
    Log("CaretInfo");
    // The recorder's own address stands in for a caret record, to show which document answered. It
    // may only be compared: reading through it as a caret record would be undefined behaviour.
    return reinterpret_cast<TZTDragDropCaretInfo*>(this);
  }
  bool CanStartDragging() override { return Log("CanStart"), true; }
  bool InitDragging(TZTDropSource*& source, Integer& effect) override {
    Log("InitDrag");
    // Written through the reference, so the caller's 0 turning into 1 shows that the argument
    // itself was handed on. The source pointer is left as it came.
    effect = 1;
    return true;
  }
  void DoneDragging(bool dropped) override { Log(dropped ? "Done dropped" : "Done"); }
  void SetClickCoords(Integer x, Integer y) override { Log("Click " + std::to_string(x) + "," + std::to_string(y)); }
  bool CanStartDragBecauseMouseMoved(Integer x, Integer y) override {
    Log("Moved " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  void DoCurrentTextStyleConversion(Integer& styleNo, Integer paraNo, Integer itemNo, Integer userData,
                                    bool whole) override {
    Log("Conv " + std::to_string(styleNo) + " " + std::to_string(paraNo) + " " + std::to_string(itemNo) + " " +
        std::to_string(userData) + (whole ? " whole" : ""));
    // A number none of the tests pass in, so a converted style can't be mistaken for an untouched
    // one.
    styleNo = 5;
  }
  void BeforeSelectionChange() override { Log("BeforeSel"); }
  void DoCopy() override { Log("Copy"); }
  bool IsAssignedCopy() override { return Log("IsCopy"), true; }
  void AfterDeleteStyles(TZTDeleteUnusedStylesData&) override { Log("AfterDelete"); }

  void Log(const std::string& s) { log.push_back(s); }
  // Narrows each UTF-16 unit to one char, which is right only for ASCII text such as the tests
  // use.
  static std::string Str(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  std::vector<std::string> log;
  TCustomZTData* origin = nullptr;
};

// A nested document: its root and absolute root can differ; it may sit at an origin inside its
// (rotated) parent.
class TNested : public TFmtData {
 public:
  TCustomZTData* GetParentData() override { return parent; }
  TCustomZTData* GetAbsoluteParentData() override { return parent; }
  // With root left null the document is its own root; absRoot below works the same way. A TNested
  // with nothing set therefore has nowhere to forward to.
  TCustomZTData* GetRootData() override { return root ? root : this; }
  TCustomZTData* GetAbsoluteRootData() override { return absRoot ? absRoot : this; }
  void GetOriginEx(Integer& l, Integer& t) override {
    l = originX;
    t = originY;
  }
  TCustomZTFormattedData* GetInplaceEditorData() override { return editorData; }
  // The qualified call runs the TCustomZTFormattedData version whatever TFmtData defines, so the
  // forwarding itself is what gets tested.
  void DoSelect() override { TCustomZTFormattedData::DoSelect(); }

  TCustomZTData* parent = nullptr;
  TCustomZTData* root = nullptr;
  TCustomZTData* absRoot = nullptr;
  TCustomZTFormattedData* editorData = nullptr;
  Integer originX = 0, originY = 0;
};

// The cell's root is mid, while its parent and absolute root are top. Whichever log an event lands
// in thus tells which link the hook followed. The links are plain pointers, and the cell is
// declared last so that it is destroyed before the documents it points to.
class EventRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    cell.parent = cell.absRoot = &top;
    cell.root = &mid;
  }
  TRecorder top, mid;
  TNested cell;
};

TEST_F(EventRouting, AbsoluteRootGetsTheEventsUnchanged) {
  TCursor cursor = 0;
  std::unique_ptr<TZTPictureAnimator> animator;
  TZTDropSource* source = nullptr;
  Integer effect = 0;
  platform::TRect r{1, 2, 3, 4};
  cell.DoSelect();
  EXPECT_EQ(cell.GetCPEventKind(), cpeWhenVisible);
  EXPECT_TRUE(cell.IsAssignedZTDblClick());
  cell.DoZTDblClick(u"word", 3);
  EXPECT_TRUE(cell.IsAssignedZTRightClick());
  cell.DoZTRightClick(u"w", 1, 10, 20);
  cell.DoGetItemCursor(&cell, 7, cursor);
  cell.DoDrawHyperlink(&cell, 8, r);
  EXPECT_TRUE(cell.AllowAnimation());
  cell.InsertAnimator(animator);
  cell.ResetAniBackground();
  EXPECT_TRUE(cell.IsDragging());
  EXPECT_EQ(cell.GetDragDropCaretInfo(), reinterpret_cast<TZTDragDropCaretInfo*>(&top));
  EXPECT_TRUE(cell.CanStartDragging());
  EXPECT_TRUE(cell.InitDragging(source, effect));
  cell.DoneDragging(true);
  // The log is compared as a whole, so a hook forwarded twice, dropped or out of order fails too.
  // The cell's origin is still 0,0 here, which is why the link rectangle arrives as 1,4.
  EXPECT_EQ(top.log, (std::vector<std::string>{"Select", "CPEventKind", "IsDbl", "Dbl word 3", "IsRight",
                                               "Right w 1 10,20", "Cursor 7", "DrawLink 8 1,4", "AllowAni",
                                               "InsertAni", "ResetAni", "IsDragging", "CaretInfo", "CanStart",
                                               "InitDrag", "Done dropped"}));
  EXPECT_EQ(cursor, 42);
  EXPECT_EQ(effect, 1);
  EXPECT_EQ(top.origin, &cell);
  EXPECT_EQ(r.left, 1);
  // No hook in this list may go by way of GetRootData, which would have led to mid.
  EXPECT_TRUE(mid.log.empty());
}

// Unlike the hooks above, copying follows GetRootData, so mid records it and the absolute root
// sees nothing.
TEST_F(EventRouting, CopyGoesToTheRootOfTheChain) {
  EXPECT_TRUE(cell.IsAssignedCopy());
  cell.DoCopy();
  EXPECT_EQ(mid.log, (std::vector<std::string>{"IsCopy", "Copy"}));
  EXPECT_TRUE(top.log.empty());
}

TEST_F(EventRouting, StyleConversionAndSelectionChangeStopAtAControlsOwnDocument) {
  Integer styleNo = 2;
  cell.DoCurrentTextStyleConversion(styleNo, 1, 4, 9, true);
  cell.BeforeSelectionChange();
  EXPECT_EQ(top.log, (std::vector<std::string>{"Conv 2 1 4 9 whole", "BeforeSel"}));
  EXPECT_EQ(styleNo, 5);
  top.log.clear();
  // The parent and root links stay as they were; the flag alone has to stop both hooks. The log is
  // emptied and styleNo set back to 2 so that a leftover 5 can't hide a conversion.
  cell.flags.Include(ztflRoot);
  styleNo = 2;
  cell.DoCurrentTextStyleConversion(styleNo, 1, 4, 9, true);
  cell.BeforeSelectionChange();
  EXPECT_TRUE(top.log.empty());
  EXPECT_EQ(styleNo, 2);
}

TEST_F(EventRouting, ClickPointsReachTheRootInItsCoordinates) {
  cell.originX = 10;
  cell.originY = 20;
  cell.SetClickCoords(5, 6);
  EXPECT_TRUE(cell.CanStartDragBecauseMouseMoved(1, 2));
  // The origin is added to each point: 5 + 10 and 6 + 20 for the click, 1 + 10 and 2 + 20 for the
  // move.
  EXPECT_EQ(top.log, (std::vector<std::string>{"Click 15,26", "Moved 11,22"}));
}

// The parent turned by a quarter: (x, y) in the parent lands at (W - y, x).
class TTurned : public TRecorder {
 public:
  TZTDocRotation GetRotation() override { return ztrot90; }
  Integer GetWidth() override { return 200; }
  Integer GetHeight() override { return 150; }
};

TEST(EventRoutingRotated, ClickPointInARotatedRoot) {
  TTurned root;
  root.DocumentHeight = 200;
  TNested cell;
  cell.parent = cell.absRoot = cell.root = &root;
  cell.originX = 10;
  cell.originY = 20;
  cell.DocumentHeight = 50;
  cell.SetClickCoords(5, 6);
  // The origin is added first, giving (15, 26) in the unturned parent; the quarter turn then gives
  // (200 - 26, 15) = (174, 15). Turning before adding would give another point. The cell's own
  // height of 50 plays no part.
  EXPECT_EQ(root.log, (std::vector<std::string>{"Click 174,15"}));
}

// A link's rectangle reaches the root in the root's document coordinates, as the root's own links
// give theirs: moved by the cell's place in it, through every level, the root's own turn left out.
TEST_F(EventRouting, ALinkRectangleReachesTheRootInItsDocumentCoordinates) {
  cell.originX = 10;
  cell.originY = 20;
  TNested inner;  // a cell of a table in the cell
  inner.parent = &cell;
  inner.absRoot = &top;
  // This origin is already the inner cell's full place in the root, not its offset within the
  // outer cell.
  inner.originX = 15;
  inner.originY = 35;
  cell.DoDrawHyperlink(&cell, 8, platform::TRect{1, 2, 3, 4});
  inner.DoDrawHyperlink(&inner, 9, platform::TRect{1, 2, 3, 4});
  // For the inner cell 1 + 15 and 4 + 35 give 16,39. Adding the outer cell's 10,20 as well would
  // count that level twice and give 26,59.
  EXPECT_EQ(top.log, (std::vector<std::string>{"DrawLink 8 11,24", "DrawLink 9 16,39"}));
  EXPECT_EQ(top.origin, &inner);

  TTurned turned;
  turned.DocumentHeight = 200;
  cell.parent = cell.absRoot = cell.root = &turned;
  cell.DoDrawHyperlink(&cell, 8, platform::TRect{1, 2, 3, 4});
  // The same 11,24 as under the unturned root: link rectangles are only shifted, whereas click
  // points are turned as well.
  EXPECT_EQ(turned.log, (std::vector<std::string>{"DrawLink 8 11,24"}));
}

// With no links set, GetRootData and GetAbsoluteRootData both return the document itself. The
// hooks must then answer on their own instead of forwarding to themselves without end, and must
// leave the cursor at 3 and the style at 4.
TEST_F(EventRouting, ARootAnswersTheBaseDefaults) {
  TNested alone;  // its own root: nothing to pass on
  TCursor cursor = 3;
  std::unique_ptr<TZTPictureAnimator> animator;
  TZTDropSource* source = nullptr;
  Integer effect = 0, styleNo = 4;
  EXPECT_EQ(alone.GetCPEventKind(), cpeNone);
  EXPECT_FALSE(alone.IsAssignedZTDblClick());
  EXPECT_FALSE(alone.IsAssignedZTRightClick());
  EXPECT_FALSE(alone.AllowAnimation());
  EXPECT_FALSE(alone.IsDragging());
  EXPECT_EQ(alone.GetDragDropCaretInfo(), nullptr);
  EXPECT_FALSE(alone.CanStartDragging());
  EXPECT_FALSE(alone.InitDragging(source, effect));
  EXPECT_FALSE(alone.CanStartDragBecauseMouseMoved(100, 100));
  EXPECT_FALSE(alone.IsAssignedCopy());
  EXPECT_FALSE(alone.IsAssignedJump());
  alone.DoGetItemCursor(&alone, 0, cursor);
  alone.InsertAnimator(animator);
  alone.DoCurrentTextStyleConversion(styleNo, 0, 0, 0, false);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(styleNo, 4);
}

TEST_F(EventRouting, DeletedStylesReachTheInplaceEditorsDocument) {
  TZTDeleteUnusedStylesData data(true, true, true);
  // With GetInplaceEditorData returning null the call must simply do nothing. The single log entry
  // below comes from the second call, and it goes to the editor's document, not up to the root.
  cell.AfterDeleteStyles(data);  // no inplace editor
  cell.editorData = &mid;
  cell.AfterDeleteStyles(data);
  EXPECT_EQ(mid.log, (std::vector<std::string>{"AfterDelete"}));
  EXPECT_TRUE(top.log.empty());
}

}  // namespace
}  // namespace zt::fmt_test
