// The table icon under the mouse: shown while the mouse is over a table and then for its delay,
// its own cursor, clicks on it (OnTableIconClick, the icon's menu for the right button) that
// leave the document untouched, and the icon dropped by a scroll of the bars and moved by the
// wheel. Also the rest of the mouse over embedded controls: the hovered control's hint shown at
// once, and a selected object's edge pressed while a control is current.
#include <gtest/gtest.h>

#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "pageeditor/rect_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/clock.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/std_buttons.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;
using zt::TZTTableItemInfo;

constexpr TCursor crTableHint = 1981;

// 17 lines fill page 1; page 2 has one line, then a table of 3 x 3 cells, 300 pixels wide (its
// icon stands left of that line, in the margin), then 30 lines. The tick counter is the test's
// own.
class TableIconMouseTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    savedClock = SetClockHooks(ClockHooks{nullptr, [this] { return now; }, nullptr});
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    Lines(18);
    table = &Grid();
    Lines(30);
    Paginate();
    ASSERT_EQ(edit->GetPageNo(&doc(), kTable, 0), 2);
    edit->UpdateScrollRanges();
    ASSERT_GT(edit->ScrollBarV()->Max(), 0);
  }
  void TearDown() override {
    SetClockHooks(savedClock);
    PaginatorTest::TearDown();
  }
  // The client point over (x, y) of the table's own coordinates.
  TPoint At(Integer x, Integer y) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), kTable, drawNo);
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    return edit->ConvertZTtoNMB(TPoint{d.Left + x, d.Top + y});
  }
  // Over the table itself (its left edge), not over a cell's text.
  TPoint OverTable() { return At(1, table->Fmt.RowStarts[1] + 4); }
  // Over line 3 of page 1's text.
  TPoint OverText() { return edit->ConvertZTtoNMB(TPoint{main().LeftMargin() + 12, main().TopMargin() + 2 * 15 + 7}); }
  // The mouse moves over the table and the view is painted: the icon shows.
  TRect ShowIcon() {
    const TPoint p = OverTable();
    edit->MouseMove({}, p.x, p.y);
    H().Pump();
    edit->UpdateRect(edit->GetClientRect());
    return edit->TableIconRealRect();
  }
  static TPoint Middle(const TRect& r) { return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void Tick() { edit->Perform(WM_TIMER, NMBCaretTimerID, 0); }
  void Click(TMouseButton button, TPoint p) {
    const TShiftState held{button == mbLeft ? ssLeft : ssRight};
    edit->MouseDown(button, held, p.x, p.y);
    edit->MouseUp(button, {}, p.x, p.y);
    H().Pump();
  }
  // "item:offset" of the caret, or "item:offset-item:offset" of the selection.
  std::string Sel() {
    zt::TCustomZentrovaEdit* inner = main().TopLevelEditor();
    Integer s = -1, so = 0, e = -1, eo = 0;
    zt::GetSelectionBounds(*inner->ZTData, s, so, e, eo, true);
    if (s < 0 || (s == e && so == eo))
      return std::to_string(inner->CurItemNo()) + ":" + std::to_string(inner->OffsetInCurItem());
    return std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo);
  }

  static constexpr Integer kTable = 18;
  TZTTableItemInfo* table = nullptr;
  Int64 now = 1000;
  ClockHooks savedClock;
};

TEST_F(TableIconMouseTest, TheMouseOverATableShowsItsIconWhichOutlastsTheMouseByItsDelay) {
  const TRect icon = ShowIcon();
  ASSERT_EQ(edit->GetTableIconItem(), table);
  EXPECT_EQ(edit->GetTableIconZTData(), &doc());
  EXPECT_TRUE(edit->TableIconPerCursor());
  const TPoint corner = At(0, 0);
  EXPECT_EQ(icon, (TRect{corner.x - 16, corner.y - 16, corner.x, corner.y}));
  EXPECT_EQ(edit->TableIconPageNo(), 2);
  // While the mouse holds the icon, no delay ends it.
  now += 60000;
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(edit->GetTableIconItem(), table);

  // Off the table the icon stays for the delay (3000 ms), counted from the mouse's last move
  // over the table; each tick acts on the time the tick before measured.
  ShowIcon();
  const TPoint text = OverText();
  edit->MouseMove({}, text.x, text.y);
  EXPECT_FALSE(edit->TableIconPerCursor());
  EXPECT_EQ(edit->GetTableIconItem(), table);
  now += 2000;
  Tick();
  Tick();
  EXPECT_EQ(edit->GetTableIconItem(), table);
  now += 1500;
  Tick();
  EXPECT_EQ(edit->GetTableIconItem(), table);
  Tick();
  EXPECT_EQ(edit->GetTableIconItem(), nullptr);
  H().Pump();
  EXPECT_TRUE(IsRectEmpty(edit->TableIconRealRect()));
}

TEST_F(TableIconMouseTest, OverTheIconTheCursorIsItsOwn) {
  const TRect icon = ShowIcon();
  const TPoint over = Middle(icon);
  edit->MouseMove({}, over.x, over.y);
  EXPECT_EQ(edit->Cursor(), crTableHint);
  EXPECT_EQ(edit->GetTableIconItem(), table);
  // Without table icons the place is margin like any other.
  edit->ViewProperty().SetUseTableIcons(false);
  edit->MouseMove({}, over.x + 1, over.y);
  EXPECT_NE(edit->Cursor(), crTableHint);
}

TEST_F(TableIconMouseTest, ALeftClickOnTheIconIsReportedAndLeavesTheDocumentAlone) {
  std::vector<std::string> clicks;
  int documentPresses = 0;
  main().OnZTMouseDown = [&](zt::TCustomZentrova*, TMouseButton, TShiftState, Integer, Integer, Integer) {
    ++documentPresses;
  };
  const TPoint text = OverText();
  Click(mbLeft, text);
  const std::string caret = Sel();
  ASSERT_EQ(caret, "2:2");
  const TRect icon = ShowIcon();
  const TPoint over = Middle(icon);

  // Nobody listens: a click, and a double click, through the desktop's input still belong to
  // the icon, and the line beside it is not selected.
  documentPresses = 0;
  const TPoint screen = edit->ClientToScreen(over);
  H().Click(mbLeft, screen);
  H().Pump();
  EXPECT_EQ(documentPresses, 0);
  EXPECT_EQ(Sel(), caret);
  H().Click(mbLeft, screen);
  H().Pump();
  EXPECT_EQ(documentPresses, 0);
  EXPECT_EQ(Sel(), caret);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(main().EditData().UndoList->Count(), 0);

  Click(mbLeft, text);
  edit->OnTableIconClick = [&](TObject* sender, TMouseButton button, TShiftState, Integer x, Integer y,
                               Integer pageNo) {
    EXPECT_EQ(sender, edit.get());
    clicks.push_back(std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y) + " p" +
                     std::to_string(pageNo));
  };
  edit->MouseMove({}, over.x, over.y);
  documentPresses = 0;
  Click(mbLeft, over);
  EXPECT_EQ(documentPresses, 0);
  const std::string expected =
      std::to_string(mbLeft) + " " + std::to_string(icon.left) + "," + std::to_string(icon.top) + " p2";
  EXPECT_EQ(clicks, (std::vector<std::string>{expected}));
  EXPECT_EQ(Sel(), caret);
  EXPECT_EQ(edit->ActiveEditor(), &main());
  EXPECT_EQ(main().EditData().UndoList->Count(), 0);
  EXPECT_FALSE(edit->IsScrollTimerOn());

  // A press elsewhere released over the icon is no click on it; nor the other way round.
  clicks.clear();
  edit->MouseDown(mbLeft, {ssLeft}, text.x, text.y);
  edit->MouseUp(mbLeft, {}, over.x, over.y);
  edit->MouseDown(mbLeft, {ssLeft}, over.x, over.y);
  edit->MouseUp(mbLeft, {}, text.x, text.y);
  H().Pump();
  EXPECT_TRUE(clicks.empty());
}

// The caret stands on page 1, out of the view, which shows the table on page 2. A click on the
// icon leaves the view where it is (the caret did not move), and a double click after it, soon
// or later, selects nothing: the icon is still under the pointer.
TEST_F(TableIconMouseTest, AClickOnTheIconLeavesTheViewAndADoubleClickAfterItSelectsNothing) {
  const TPoint text = OverText();
  Click(mbLeft, text);
  const std::string caret = Sel();
  ASSERT_EQ(caret, "2:2");
  for (const Int64 gap : {Int64{1000}, Int64{100}}) {
    SCOPED_TRACE("double click " + std::to_string(gap) + " ms after the click");
    // The table's corner 40 pixels below the view's top.
    edit->SetVScrollPos(edit->VScrollPos() + (At(0, 0).y - 40) / std::max(main().VSmallStep(), 1));
    H().Pump();
    ASSERT_LT(OverText().y, 0);  // the caret's line is above the view
    const TRect icon = ShowIcon();
    ASSERT_FALSE(IsRectEmpty(icon));
    const Integer pos = edit->VScrollPos();
    const TPoint screen = edit->ClientToScreen(Middle(icon));
    H().MouseMove(screen);
    H().Click(mbLeft, screen);
    H().Pump();
    EXPECT_EQ(edit->VScrollPos(), pos);
    EXPECT_EQ(edit->TableIconRealRect(), icon);
    H().Advance(gap);
    H().Click(mbLeft, screen);
    H().Click(mbLeft, screen);
    H().Pump();
    EXPECT_EQ(Sel(), caret);
    EXPECT_EQ(edit->VScrollPos(), pos);
    H().Advance(1000);
  }
}

TEST_F(TableIconMouseTest, ARightClickOnTheIconPopsTheIconsMenuInsteadOfTheContextMenu) {
  TPopupMenu context, iconMenu;
  edit->SetPopupMenu(&context);
  edit->ViewProperty().SetTableIconPopupMenu(&iconMenu);
  const TPoint over = Middle(ShowIcon());
  Click(mbRight, over);
  EXPECT_EQ(iconMenu.PopupComponent(), edit.get());
  EXPECT_EQ(iconMenu.PopupPoint(), edit->ClientToScreen(over));
  EXPECT_EQ(context.PopupComponent(), nullptr);
  // The icon's menu answers the right button only: a left click there pops nothing up.
  iconMenu.SetPopupComponent(nullptr);
  Click(mbLeft, over);
  EXPECT_EQ(iconMenu.PopupComponent(), nullptr);
  // Off the icon the context menu shows.
  const TPoint text = OverText();
  Click(mbRight, text);
  EXPECT_EQ(context.PopupComponent(), edit.get());
  EXPECT_EQ(iconMenu.PopupComponent(), nullptr);
  edit->SetPopupMenu(nullptr);
  edit->ViewProperty().SetTableIconPopupMenu(nullptr);
}

TEST_F(TableIconMouseTest, TheBarsDropTheIconAndTheWheelCarriesItAlong) {
  const TRect before = ShowIcon();
  const Integer step = std::max(main().VSmallStep(), 1);
  const Integer pos = edit->VScrollPos();
  bool handled = false;
  main().OnMouseWheel(&main(), TShiftState{}, -120, TPoint{}, handled);
  const Integer moved = edit->VScrollPos() - pos;
  ASSERT_GT(moved, 0);
  H().Pump();
  edit->UpdateRect(edit->GetClientRect());
  EXPECT_EQ(edit->GetTableIconItem(), table);
  TRect expected = before;
  OffsetRect(expected, 0, -moved * step);
  EXPECT_EQ(edit->TableIconRealRect(), expected);

  edit->ScrollBarVScroll(edit->VScrollPos() + 1);
  EXPECT_EQ(edit->GetTableIconItem(), nullptr);
  H().Pump();
  EXPECT_TRUE(IsRectEmpty(edit->TableIconRealRect()));
  // The horizontal bar as well, even when it has nowhere to go.
  ShowIcon();
  ASSERT_EQ(edit->GetTableIconItem(), table);
  edit->ScrollBarHScroll(edit->HScrollPos());
  EXPECT_EQ(edit->GetTableIconItem(), nullptr);
}

// ---- Embedded controls.

// A button embedded below a line of text, and a picture after it.
class ControlHintTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    main().AddNL(u"ab", 0, 0);
    button = new TButton(&main());
    button->SetParent(&main());
    button->SetBounds(0, 0, 60, 20);
    auto item = std::make_unique<zt::TZTControlItemInfo>(main().ZTData, button, zt::ztvaBaseline);
    item->ParaNo = 0;
    main().AddItem(u"", std::move(item));
    auto picture = std::make_unique<zt::TZTGraphicItemInfo>(
        &doc(), std::make_unique<TBitmap>(98, 48, pf24bit), zt::ztvaBaseline);
    picture->ParaNo = 0;
    main().AddItem(u"", std::move(picture));
    Paginate();
  }
  // The client point (x, y) inside item itemNo's box.
  TPoint Over(Integer itemNo, Integer x, Integer y) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), itemNo, drawNo);
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    return edit->ConvertZTtoNMB(TPoint{d.GetObjectLeft() + x, d.GetObjectTop() + y});
  }
  TButton* button = nullptr;
};

TEST_F(ControlHintTest, TheHoveredControlsHintShowsAtOnceWhileAControlIsCurrent) {
  edit->SetShowHint(true);
  button->SetShowHint(true);
  button->SetHint(u"Press me");
  const TPoint p = Over(1, 5, 5);
  SetCursorPos(edit->ClientToScreen(p));
  // No current control: the page editor keeps its own hint.
  edit->MouseMove({}, p.x, p.y);
  EXPECT_EQ(edit->Hint(), u"");
  edit->SetCurrentControl(button);
  edit->MouseMove({}, p.x + 1, p.y);
  EXPECT_EQ(edit->Hint(), u"Press me");
  EXPECT_EQ(Application().ActiveHint(), u"Press me");
  // An empty hint takes the shown one away.
  button->SetHint(u"");
  edit->MouseMove({}, p.x + 2, p.y);
  EXPECT_EQ(edit->Hint(), u"");
  EXPECT_EQ(Application().ActiveHint(), u"");
  edit->SetCurrentControl(nullptr);
}

TEST_F(ControlHintTest, PressingASelectedObjectsEdgeWithAControlCurrentSelectsTheObjectItself) {
  struct Case {
    const char* name;
    bool controlCurrent;
    const char* selection;
  };
  const std::vector<Case> cases = {{"no current control", false, "1:1-2:1"}, {"a current control", true, "2:0-2:1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // From the end of the button to the end of the picture: the picture alone is selected.
    zt::SetSelectionBounds(doc(), 1, 1, 2, 1);
    edit->SetCurrentControl(c.controlCurrent ? button : nullptr);
    const TPoint corner = Over(2, 98, 48);
    edit->MouseMove({}, corner.x, corner.y);
    ASSERT_EQ(edit->Cursor(), crSizeNWSE);
    edit->MouseDown(mbLeft, {ssLeft}, corner.x, corner.y);
    Integer s = -1, so = 0, e = -1, eo = 0;
    zt::GetSelectionBounds(doc(), s, so, e, eo, true);
    EXPECT_EQ(std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo),
              c.selection);
    // The drag runs on the object either way.
    edit->MouseMove({ssLeft}, corner.x + 20, corner.y + 20);
    edit->MouseUp(mbLeft, {}, corner.x + 20, corner.y + 20);
    H().Pump();
    Integer w = 0;
    doc().GetItem(2)->GetExtraIntProperty(zt::ztepImageWidth, w);
    EXPECT_EQ(w, 138);
    main().Undo();
    H().Pump();
  }
  edit->SetCurrentControl(nullptr);
}

}  // namespace
}  // namespace nmb::test
