// Tab navigation among focusable items and form controls, the focus rectangle, and painting
// through an off-screen bitmap.
#include "viewer/control_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "model/items/zt_text_items.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"
#include "viewer/buffered_paint.h"

namespace zt {
namespace {

using platform::uitest::LogControl;

// A non-text item that may take the focus, draw a focus rectangle and own a control.
class TFocusStub : public TZTNonTextItemInfo {
 public:
  explicit TFocusStub(platform::TPersistent* d) : TZTNonTextItemInfo(d) {}
  // Only the two focus properties come from the fields; other properties keep the base class's
  // answer, so the stub otherwise behaves as a plain non-text item.
  bool GetBoolValueEx(TZTItemBoolPropertyEx p, TZTStyle* s) const override {
    if (p == ztbpAllowsFocus) return allowsFocus;
    if (p == ztbpXORFocus) return xorFocus;
    return TZTNonTextItemInfo::GetBoolValueEx(p, s);
  }
  // The item claims to own a control just while a test has set one, so the default stub is treated
  // as having none.
  bool GetBoolValue(TZTItemBoolProperty p) const override {
    if (p == ztbpImmediateControlOwner) return control != nullptr;
    return TZTNonTextItemInfo::GetBoolValue(p);
  }
  // The test for null matters because control is null by default: without it a null argument would
  // compare equal, and an item with no control would claim it.
  bool OwnsControl(platform::TControl* c) const override { return c && c == control; }
  void Focusing() override { ++focusings; }
  void ClearFocus() override { ++clears; }
  // Keeps the object passed in, so that a test can tell both that the item was executed and in
  // which document.
  void Execute(platform::TPersistent* data) override { executedIn = data; }

  bool allowsFocus = true, xorFocus = true;
  // Set by a test and not owned; the test must keep the control alive while the document may use
  // it.
  platform::TControl* control = nullptr;
  int focusings = 0, clears = 0;
  platform::TPersistent* executedIn = nullptr;
};

// A document without a real scroller: it reports a fixed area of 200 x 100 with no margins, takes
// its scroll offsets from plain fields, and records scrolling requests instead of carrying them
// out. Tests set viewer and canvas before calling anything that navigates or paints.
class TTestControlData : public TZTControlData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return &style; }
  TZTOptions GetOptions() override { return 0; }
  void SetOptions(TZTOptions) override {}
  Integer GetAreaWidth() override { return 200; }
  Integer GetAreaHeight() override { return 100; }
  Integer GetLeftMargin() override { return 0; }
  Integer GetRightMargin() override { return 0; }
  Integer GetTopMargin() override { return 0; }
  Integer GetBottomMargin() override { return 0; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetWidth() override { return 200; }
  Integer GetHeight() override { return 100; }
  void SetDocumentAreaSize(Integer, Integer, bool) override {}
  void AdjustVScrollUnits() override {}
  // Records the request and leaves vOffs alone, so a test reads the exact position asked for while
  // the geometry stays as it was.
  void ScrollTo(Integer y, bool) override { scrolledTo = y; }
  void HScrollTo(Integer) override {}
  // This step is one of the terms in the scroll position that FocusedItemIsScrolledIntoView
  // expects.
  Integer GetVSmallStep() override { return 10; }
  Integer GetHOffs() override { return hOffs; }
  Integer GetVOffs() override { return vOffs; }
  TZTBackground* GetBackground() override { return nullptr; }
  platform::TControl* GetParentControl() override { return viewer; }
  platform::TCanvas* GetCanvas() override { return canvas; }

  // Stand-in painting: each drawing item a block of colour 0x10 * (index + 1), on a grey
  // background; document point (x, y) lands at (x - HOffs - clip.left, y - VOffs - clip.top).
  void DrawBackground(platform::TCanvas* c, const platform::TRect& r, TZTGraphicInterface* gi) override {
    // Just the size of r is used: the canvas is taken to have its origin at the corner of the
    // clip, as in PaintTo.
    gi->FillColorRect(c, platform::Rect(0, 0, r.Width(), r.Height()), 0x808080);
  }
  void PaintTo(platform::TCanvas* c, const platform::TRect& clip, bool, bool, bool, bool, Integer, Integer, Integer,
               Integer) override {
    // The flags and the item range are ignored, and drawing items are painted in index order
    // whether or not they touch the clip. Blocks outside the canvas are left for it to cut off.
    for (Integer i = 0; i < DrawItems.Count(); ++i) {
      const TZTDrawLineInfo& d = *DrawItems[i];
      const Integer x = d.Left - hOffs - clip.left, y = d.Top - vOffs - clip.top;
      style.GraphicInterface()->FillColorRect(c, platform::Rect(x, y, x + d.Width, y + d.Height), 0x10 * (i + 1));
      // Thrown after the fill, so the failing item's own block is already on the canvas: with
      // failAt 2, colour 0x30 is there and 0x40 is not.
      if (failAt == i) throw platform::Exception("item broke");
    }
  }

  TZTFlags flags;
  TZTStyle style;
  platform::TControl* viewer = nullptr;
  platform::TCanvas* canvas = nullptr;
  // The -1 in scrolledTo means that no scrolling was requested, and in failAt it matches no index,
  // so painting does not fail.
  Integer hOffs = 0, vOffs = 0, scrolledTo = -1, failAt = -1;
};

// Items: 0 plain, 1 focusable, 2 plain, 3 focusable (each with one drawing item, 20 px apart).
class ControlDataTest : public platform::uitest::UiTest {
 protected:
  // Builds the drawing items by hand instead of formatting, so the tests know their exact
  // positions. It may run more than once in a test, and must therefore replace everything that a
  // previous run left.
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 400, 300);
    before = new LogControl(form.get(), form.get(), nullptr, "before", {0, 0, 20, 20});
    viewer = new LogControl(form.get(), form.get(), nullptr, "viewer", {0, 30, 300, 230});
    after = new LogControl(form.get(), form.get(), nullptr, "after", {310, 0, 330, 20});
    doc = std::make_unique<TTestControlData>();
    // On a second run these pointers refer to items of the document just replaced. Left in place,
    // they would also keep indexes 0 to 3, and the new items would land at 4 and up.
    items.clear();
    TTestControlData& data = *doc;
    data.viewer = viewer;
    data.canvas = screen.Canvas();
    for (Integer i = 0; i < 4; ++i) {
      auto item = std::make_unique<TFocusStub>(&data);
      item->StyleNo = -100;
      item->allowsFocus = i % 2 == 1;
      // The raw pointer is taken before the move below, which leaves item empty.
      items.push_back(item.get());
      data.AddItem(u"", std::move(item));
      auto d = std::make_unique<TZTDrawLineInfo>();
      d->ItemNo = i;
      d->Left = 10;
      // Blocks are 10 high with gaps of 10: item 0 covers rows 5 to 14, item 1 rows 25 to 34, item
      // 2 rows 45 to 54 and item 3 rows 65 to 74. The pixel checks below rely on these rows.
      d->Top = 20 * i + 5;
      d->Width = 30;
      d->Height = 10;
      d->FromNewLine = true;
      data.DrawItems.Add(std::move(d));
    }
    data.LastItemFormatted = 3;
  }
  // Gives the name of the control that has the keyboard focus, or an empty string when the focused
  // window belongs to no known control.
  std::string Focused() {
    platform::TWinControl* f = platform::FindControl(platform::GetFocus());
    return f ? f->Name() : "";
  }

  std::unique_ptr<platform::TForm> form;
  LogControl *before = nullptr, *viewer = nullptr, *after = nullptr;
  // Declared before doc, which holds a pointer to this canvas, so that the document is destroyed
  // first.
  platform::TBitmap screen{60, 100};
  std::unique_ptr<TTestControlData> doc;
  std::vector<TFocusStub*> items;
};

TEST_F(ControlDataTest, TabMovesAmongItemsThenToTheForm) {
  struct Case {
    const char* name;
    // The value -1 stands for no focused item, here and in focusedAfter.
    Integer focusedBefore;
    bool shift;
    bool noOtherControls;
    bool noFocusableItems;
    Integer focusedAfter;
    const char* control;  // the control with the keyboard focus afterwards
  } cases[] = {
      {"first Tab focuses the first item", -1, false, false, false, 1, "viewer"},
      {"next item", 1, false, false, false, 3, "viewer"},
      {"past the last item to the next control", 3, false, false, false, -1, "after"},
      {"Shift+Tab from nothing takes the last item", -1, true, false, false, 3, "viewer"},
      {"Shift+Tab past the first item to the previous control", 1, true, false, false, -1, "before"},
      {"no focusable items: next control", -1, false, false, true, -1, "after"},
      {"no focusable items, no other control: viewer keeps it", -1, false, true, true, -1, "viewer"},
      {"alone on the form: wraps to the first item", 3, false, true, false, 1, "viewer"},
      {"alone on the form, backwards: wraps to the last", 1, true, true, false, 3, "viewer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh form and document, since the previous row moved the focus and may
    // have hidden controls or made items unfocusable.
    SetUp();
    TTestControlData& data = *doc;
    if (c.noOtherControls) {
      before->Hide();
      after->Hide();
    }
    if (c.noFocusableItems)
      for (TFocusStub* item : items) item->allowsFocus = false;
    viewer->SetFocus();
    // The document is its own top level here, so the item number is passed twice: once for the
    // item, once for the top-level item.
    if (c.focusedBefore >= 0) data.AdjustFocus(c.focusedBefore, &data, c.focusedBefore);
    data.DoTabNavigation(c.shift, viewer);
    EXPECT_EQ(data.FocusedItemNo, c.focusedAfter);
    EXPECT_EQ(data.TopLevelFocusedItemNo, c.focusedAfter);
    // The three focus fields must agree: the top-level document is null exactly when the item
    // numbers are -1.
    EXPECT_EQ(data.TopLevelFocusedZTData, c.focusedAfter >= 0 ? &data : nullptr);
    EXPECT_EQ(Focused(), c.control);
    if (c.focusedAfter >= 0) {
      // No row ends on the item it started from, so this call was made by the navigation and not
      // by AdjustFocus above.
      EXPECT_GE(items[c.focusedAfter]->focusings, 1);
    }
  }
}

// The steps share one document: the first call focuses item 1, and the later ones must leave it
// there.
TEST_F(ControlDataTest, FocusArrivingFromOutside) {
  TTestControlData& data = *doc;
  // From another control of the form: the first item, forwards.
  data.DoTabNavigation(false, before);
  EXPECT_EQ(data.FocusedItemNo, 1);
  // With an item focused and no previous control nothing moves.
  data.DoTabNavigation(false, nullptr);
  EXPECT_EQ(data.FocusedItemNo, 1);
  // A control of another form is ignored.
  platform::TForm other;
  LogControl foreign(&other, &other, nullptr, "foreign", {0, 0, 10, 10});
  data.DoTabNavigation(false, &foreign);
  EXPECT_EQ(data.FocusedItemNo, 1);
  // A focus change from no window at all moves nothing and is forgotten.
  data.State.Include(ztstDoNotTab);
  // With item 1 focused and the viewer as the previous control, this call would normally go on to
  // item 3, as in the table above; the flag stops it once and is then cleared.
  data.DoTabNavigation(false, viewer);
  EXPECT_EQ(data.FocusedItemNo, 1);
  EXPECT_FALSE(data.State.Contains(ztstDoNotTab));
}

TEST_F(ControlDataTest, TabFromAnEmbeddedControlContinuesAfterItsItem) {
  TTestControlData& data = *doc;
  LogControl embedded(form.get(), viewer, nullptr, "embedded", {0, 0, 10, 10});
  // No item is focused beforehand, so the starting point has to be found through OwnsControl: item
  // 1 owns the control, and the next focusable item is 3.
  items[1]->control = &embedded;
  data.DoTabNavigation(false, &embedded);
  EXPECT_EQ(data.FocusedItemNo, 3);
  EXPECT_EQ(data.TopLevelFocusedItemNo, 3);
  // The test never focused item 1 itself, so this ClearFocus call comes from the navigation.
  EXPECT_GE(items[1]->clears, 1);
}

TEST_F(ControlDataTest, FocusedItemIsScrolledIntoView) {
  TTestControlData& data = *doc;
  data.vOffs = 0;
  // Moves item 3 from row 65 to row 500, far below the 100 rows visible at offset 0.
  data.DrawItems[3]->Top = 500;
  data.AdjustFocus(1, &data, 1);
  data.DoTabNavigation(false, viewer);
  ASSERT_EQ(data.FocusedItemNo, 3);
  // Top 500, height 10 and small step 10, less the area height of 100, give 420.
  EXPECT_EQ(data.scrolledTo, 500 + 10 + 10 - 100);  // bottom in view with one step to spare
}

TEST_F(ControlDataTest, ExecuteAndDeselectForgetTheFocus) {
  TTestControlData& data = *doc;
  data.AdjustFocus(3, &data, 3);
  data.ExecuteFocused();
  EXPECT_EQ(items[3]->executedIn, &data);
  data.AdjustFocus(1, &data, 1);
  EXPECT_GE(items[3]->clears, 1);  // the previous item lost its focus
  data.Deselect(nullptr, false);
  EXPECT_EQ(data.FocusedItemNo, -1);
  EXPECT_EQ(data.TopLevelFocusedItemNo, -1);
  EXPECT_EQ(data.TopLevelFocusedZTData, nullptr);
  // The flag may be set only while Deselect is running; left behind, it would affect later calls.
  EXPECT_FALSE(data.State.Contains(ztstDeselecting));
  data.ExecuteFocused();  // nothing focused: no call
  EXPECT_EQ(items[1]->executedIn, nullptr);
}

TEST_F(ControlDataTest, FocusRectangleIsInvertedAndErasedAgain) {
  TTestControlData& data = *doc;
  platform::TCanvas* c = screen.Canvas();
  data.style.GraphicInterface()->FillColorRect(c, platform::Rect(0, 0, 60, 100), 0xFFFFFF);
  data.vOffs = 3;
  data.hOffs = 2;
  // Item 1 has its top at 20 * 1 + 5 = 25. Left is 10 - 2 - 1 = 7 and right 10 + 30 - 2 + 1 = 39;
  // top is 25 - 3 - 1 = 21 and bottom 25 + 10 - 3 + 1 = 33. Right and bottom are exclusive, so
  // column 38 and row 32 are the last ones drawn.
  data.AdjustFocus(1, &data, 1);
  data.DrawFocusedRect(c);
  // The drawing item (10, 25, 30x10) scrolled by (2, 3), enlarged by one pixel: (7, 21)-(39, 33).
  auto changedInRow = [&](Integer y, Integer x1, Integer x2) {
    int n = 0;
    for (Integer x = x1; x < x2; ++x) n += screen.GetPixel(x, y) != 0xFFFFFF;
    return n;
  };
  auto changedInColumn = [&](Integer x) {
    int n = 0;
    for (Integer y = 0; y < 100; ++y) n += screen.GetPixel(x, y) != 0xFFFFFF;
    return n;
  };
  // Some changed pixel on an edge is enough, so a dotted outline passes as well as a solid one.
  EXPECT_GT(changedInRow(21, 7, 39), 0);
  EXPECT_GT(changedInRow(32, 7, 39), 0);
  EXPECT_EQ(changedInRow(20, 0, 60), 0);
  EXPECT_EQ(changedInRow(33, 0, 60), 0);
  EXPECT_EQ(changedInRow(27, 8, 38), 0);  // inside stays
  EXPECT_GT(changedInColumn(7), 0);
  EXPECT_GT(changedInColumn(38), 0);
  EXPECT_EQ(changedInColumn(6), 0);
  EXPECT_EQ(changedInColumn(39), 0);
  // Inverting the same pixels twice restores them, which holds only while the offsets and the item
  // stay unchanged between the two calls.
  data.DrawFocusedRect(c);
  for (Integer y = 0; y < 100; ++y)
    for (Integer x = 0; x < 60; ++x) ASSERT_EQ(screen.GetPixel(x, y), 0xFFFFFF) << x << "," << y;
  items[1]->xorFocus = false;
  data.DrawFocusedRect(c);
  EXPECT_EQ(changedInRow(21, 0, 60), 0);
}

// The window canvas narrowed to clip.
void ClipCanvas(platform::TCanvas* c, const platform::TRect& clip) {
  // Intersecting can only narrow the clip region, and it stays narrowed on this canvas, so
  // anything that must cover the whole bitmap has to be drawn earlier.
  platform::IntersectClipRect(c->Handle(), clip.left, clip.top, clip.right, clip.bottom);
}

TEST_F(ControlDataTest, BufferedPaintingEqualsDirectPainting) {
  TTestControlData& data = *doc;
  data.vOffs = 7;
  data.hOffs = 4;
  // Direct painting of the whole window.
  platform::TBitmap direct(60, 100);
  TZTGraphicInterface* gi = data.style.GraphicInterface();
  data.DrawBackground(direct.Canvas(), platform::Rect(0, 0, 60, 100), gi);
  data.PaintTo(direct.Canvas(), platform::Rect(0, 0, 60, 100), false, false, false, false, 0, 0, 0, 3);
  // Buffered painting of a clipped part.
  gi->FillColorRect(screen.Canvas(), platform::Rect(0, 0, 60, 100), 0xFFFFFF);
  // The corner is away from the origin so that a wrong shift would show. Item 1 goes to (10 - 4 -
  // 5, 25 - 7 - 12) = (1, 6) in the clip's own coordinates and must reach the window at (6, 18),
  // where direct painting puts it.
  const platform::TRect clip = platform::Rect(5, 12, 37, 70);
  ClipCanvas(screen.Canvas(), clip);
  data.PaintBuffered();
  for (Integer y = 0; y < 100; ++y)
    for (Integer x = 0; x < 60; ++x) {
      const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
      // Outside the clip the white fill must survive; inside, the pixels must match those painted
      // directly.
      ASSERT_EQ(screen.GetPixel(x, y), inside ? direct.GetPixel(x, y) : 0xFFFFFF) << x << "," << y;
    }
}

TEST_F(ControlDataTest, PaintingFailureShowsTheErrorOverThePaintedPart) {
  TTestControlData& data = *doc;
  TZTGraphicInterface* gi = data.style.GraphicInterface();
  gi->FillColorRect(screen.Canvas(), platform::Rect(0, 0, 60, 100), 0xFFFFFF);
  data.failAt = 2;
  data.PaintBuffered();
  // The items painted before the failure reached the window.
  EXPECT_EQ(screen.GetPixel(20, 30), 0x20);
  // Item 2 is the one that fails, yet its block shows because the stub throws after filling it.
  EXPECT_EQ(screen.GetPixel(20, 50), 0x30);
  EXPECT_EQ(screen.GetPixel(20, 70), 0x808080);  // item 3 was never painted
  // Red text on white in the top-left corner.
  bool red = false;
  for (Integer y = 0; y < 14; ++y)
    for (Integer x = 0; x < 40; ++x) red = red || screen.GetPixel(x, y) == 0x0000FF;
  // Colours hold red in the low byte, so 0x0000FF is pure red; the blocks and the grey background
  // cannot be mistaken for it.
  EXPECT_TRUE(red);
}

TEST_F(ControlDataTest, NoPaintingWhileFormatting) {
  TTestControlData& data = *doc;
  TZTGraphicInterface* gi = data.style.GraphicInterface();
  gi->FillColorRect(screen.Canvas(), platform::Rect(0, 0, 60, 100), 0xFFFFFF);
  data.State.Include(ztstSkipFormatting);
  data.PaintBuffered();
  // The point lies in item 0, which would have turned it to 0x10 if anything had been painted.
  EXPECT_EQ(screen.GetPixel(20, 10), 0xFFFFFF);
  // Removed before the next flag is set, so that each flag is shown to prevent painting by itself.
  data.State.Exclude(ztstSkipFormatting);
  data.State.Include(ztstFormattingPart);
  data.PaintBuffered();
  EXPECT_EQ(screen.GetPixel(20, 10), 0xFFFFFF);
}

TEST(PaintThroughBitmap, OtherExceptionsPassAndEmptyClipPaintsNothing) {
  platform::TBitmap target(10, 10);
  std::string error;
  int calls = 0;
  // Left equals right, so the area is empty: the call succeeds without running the painter at all.
  EXPECT_TRUE(PaintThroughBitmap(target.Canvas(), platform::Rect(3, 3, 3, 8), [&](platform::TCanvas*) { ++calls; },
                                 error));
  EXPECT_EQ(calls, 0);
  EXPECT_THROW(PaintThroughBitmap(target.Canvas(), platform::Rect(0, 0, 5, 5),
                                  [](platform::TCanvas*) { throw std::logic_error("x"); }, error),
               std::logic_error);
  // Unlike the logic_error above, a platform::Exception does not leave the function: it is turned
  // into a false result.
  EXPECT_FALSE(PaintThroughBitmap(target.Canvas(), platform::Rect(0, 0, 5, 5),
                                  [](platform::TCanvas*) { throw platform::Exception(""); }, error));
}

}  // namespace
}  // namespace zt
