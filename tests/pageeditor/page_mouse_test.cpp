// The mouse over the pages of a small document with a fixed-advance font: clicks and drags
// placing the caret and the selection on any page, the clamping of points off the text, the
// line selection left of the text and its line-wise extension, the preview's zoom toggle, the
// header entered only by a double click, the resizing of a selected picture by a corner, the
// context menu over a selection, item cursors from OnGetItemCursor, free page positions, and
// embedded controls entered, moved over, pressed and left.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "layout/draw_item_lookup.h"
#include "model/items/control_items.h"
#include "model/items/picture_items.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/std_buttons.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/popup_menu.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/pageeditor/window_pixels.h"

namespace nmb::test {
namespace {

using namespace platform;

// 40 one-line paragraphs "line" + its number; the page is 400 x 300 with margins of 20 at
// zoom 100, the client area 833 x 683: page 1's text starts at (236, 40), page 2's at
// (236, 360); lines are 15 pixels high and characters 10 pixels wide.
class PageMouseTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    for (Integer i = 0; i < 40; ++i) main().AddNL(u"line" + std::u16string(i < 10 ? 1 : 2, u'0'), 0, 0);
    Paginate();
    ASSERT_EQ(edit->PageCount(), 3);
  }
  // The client point over character `ch` (its left half) of line `line` on page `page`.
  static TPoint At(Integer page, Integer line, Integer ch) {
    return TPoint{236 + ch * 10 + 2, 40 + (page - 1) * 320 + line * 15 + 7};
  }
  void Click(TPoint p, TShiftState shift = {}) {
    TShiftState down = shift;
    down.Include(ssLeft);
    edit->MouseDown(mbLeft, down, p.x, p.y);
    edit->MouseUp(mbLeft, shift, p.x, p.y);
    H().Pump();
  }
  void Drag(TPoint from, TPoint to) {
    edit->MouseDown(mbLeft, {ssLeft}, from.x, from.y);
    edit->MouseMove({ssLeft}, to.x, to.y);
    edit->MouseUp(mbLeft, {}, to.x, to.y);
    H().Pump();
  }
  std::string Sel() {
    zt::TCustomZentrovaEdit* inner = edit->ActiveEditor()->TopLevelEditor();
    Integer s = -1, so = 0, e = -1, eo = 0;
    zt::GetSelectionBounds(*inner->ZTData, s, so, e, eo, true);
    if (s < 0 || (s == e && so == eo)) return std::to_string(inner->CurItemNo()) + ":" + std::to_string(inner->OffsetInCurItem());
    return std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo);
  }
};

TEST_F(PageMouseTest, ClicksAndDragsPlaceTheCaretAndSelectOnEveryPage) {
  Click(At(1, 3, 2));
  EXPECT_EQ(Sel(), "3:3");
  EXPECT_EQ(edit->PageNoMouseDown(), 1);
  Click(At(2, 1, 4));  // line 18, the second of page 2
  EXPECT_EQ(Sel(), "18:5");
  EXPECT_EQ(edit->CurrentPage(), 2);
  // Across the page break; the style sheet selects whole words.
  Drag(At(1, 15, 1), At(2, 0, 3));
  EXPECT_EQ(Sel(), "15:1-17:7");
  Click(At(1, 2, 0));
  Click(At(1, 4, 3), {ssShift});
  EXPECT_EQ(Sel(), "2:1-4:6");
}

TEST_F(PageMouseTest, PointsOffTheTextAreMovedOntoIt) {
  // Right of the text: the end of the line; in the bottom margin of page 1: its last line,
  // not the first line of page 2.
  const TPoint right = At(1, 4, 30);
  Click(right);
  EXPECT_EQ(Sel(), "4:6");
  edit->PageProperty().SetFooterVisible(false);  // the bottom margin belongs to the text then
  Click(TPoint{300, 20 + 300 - 5});
  EXPECT_EQ(Sel().substr(0, 3), "16:");
  // Below the text of the last page the point stays low: the last line.
  Click(TPoint{300, 40 + 2 * 320 + 100});
  EXPECT_EQ(Sel().substr(0, 3), "39:");
}

TEST_F(PageMouseTest, AClickLeftOfTheTextSelectsTheLineAndADragExtendsByLines) {
  const TPoint margin{216 + 8, At(1, 5, 0).y};
  edit->MouseMove({}, margin.x, margin.y);
  EXPECT_EQ(edit->Cursor(), zt::crFlipArrow);
  Click(margin);
  EXPECT_EQ(Sel(), "5:1-5:6");
  // Down two lines, then above the first line: whole lines either way.
  edit->MouseDown(mbLeft, {ssLeft}, margin.x, margin.y);
  edit->MouseMove({ssLeft}, margin.x, margin.y + 30);
  EXPECT_EQ(Sel(), "5:1-7:6");
  edit->MouseMove({ssLeft}, margin.x, margin.y - 30);
  EXPECT_EQ(Sel(), "3:1-5:6");
  edit->MouseUp(mbLeft, {}, margin.x, margin.y - 30);
  // Without selection the margin acts like the text, where a click selects nothing.
  Click(At(1, 9, 1));
  edit->SetZTOptions(edit->ZTOptions() & ~zt::ztoAllowSelection);
  Click(margin);
  EXPECT_EQ(Sel(), "9:2");
}

TEST_F(PageMouseTest, PreviewClicksToggleTheZoomAndReportThePage) {
  edit->ViewProperty().SetZoomModeIN(zt::ztzmCustom);
  edit->ViewProperty().SetZoomPercentIN(150);
  edit->ViewProperty().SetZoomModeOUT(zt::ztzmCustom);
  edit->ViewProperty().SetZoomPercentOUT(50);
  edit->ViewProperty().SetViewMode(nmbvmPreviewMode);
  edit->ViewProperty().SetZoomPercent(100);
  const std::string caret = Sel();
  std::vector<Integer> pages;
  edit->OnClickPage = [&](TObject*, TMouseButton, TShiftState, Integer, Integer, Integer page) { pages.push_back(page); };
  const TRect page2 = edit->GetPageClientRect(2);
  Click(TPoint{page2.left + 50, page2.top + 50});
  EXPECT_EQ(edit->ViewProperty().ZoomPercent(), 50);
  EXPECT_EQ(edit->Cursor(), 103);
  const TRect page1 = edit->GetPageClientRect(1);
  Click(TPoint{page1.left + 10, page1.top + 10});
  EXPECT_EQ(edit->ViewProperty().ZoomPercent(), 150);
  EXPECT_EQ(edit->Cursor(), 102);
  EXPECT_EQ(pages, (std::vector<Integer>{2, 1}));
  EXPECT_EQ(Sel(), caret);
}

TEST_F(PageMouseTest, TheHeaderIsEnteredAndLeftByADoubleClickOnly) {
  const TRect page = edit->GetPageClientRect(1);
  const TPoint header{page.left + 100, page.top + 8};
  Click(header);
  EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
  edit->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(header.x, header.y));
  EXPECT_EQ(edit->ActiveEditor(), edit->ZTHeader());
  Click(At(1, 2, 1));  // a single click in the text leaves the header active
  EXPECT_EQ(edit->ActiveEditor(), edit->ZTHeader());
  const TPoint text = At(1, 2, 1);
  edit->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(text.x, text.y));
  EXPECT_EQ(edit->ActiveEditor(), edit->ZentrovaEdit());
  // Once there, a double click selects the word.
  edit->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(text.x, text.y));
  EXPECT_EQ(Sel(), "2:1-2:6");
}

TEST_F(PageMouseTest, ARightClickInTheSelectionKeepsItAndShowsTheMenu) {
  TPopupMenu menu;
  edit->SetPopupMenu(&menu);
  Drag(At(1, 1, 0), At(1, 3, 2));
  ASSERT_EQ(Sel(), "1:1-3:6");
  const TPoint inside = At(1, 2, 1);
  edit->MouseDown(mbRight, {ssRight}, inside.x, inside.y);
  edit->MouseUp(mbRight, {}, inside.x, inside.y);
  EXPECT_EQ(Sel(), "1:1-3:6");
  EXPECT_EQ(menu.PopupComponent(), edit.get());
  EXPECT_EQ(menu.PopupPoint(), edit->ClientToScreen(inside));
  edit->SetPopupMenu(nullptr);
}

TEST_F(PageMouseTest, OnGetItemCursorGivesTheCursorOverAnItem) {
  edit->OnGetItemCursor = [](zt::TCustomZentrova*, zt::TCustomZTData*, Integer itemNo, zt::TCursor& cursor) {
    if (itemNo == 2) cursor = crHandPoint;
  };
  const TPoint two = At(1, 2, 1), three = At(1, 3, 1);
  edit->MouseMove({}, two.x, two.y);
  EXPECT_EQ(edit->Cursor(), crHandPoint);
  edit->MouseMove({}, three.x, three.y);
  EXPECT_EQ(edit->Cursor(), doc().GetNormalCursor());
}

TEST_F(PageMouseTest, WithFreePagePositionsThePressedPageIsFollowed) {
  edit->ViewProperty().SetFreePosPage(true);
  Paginate();
  const TRect page2 = edit->GetPageClientRect(2);
  ASSERT_GT(page2.Width(), 0);
  // The main editor is asked to scroll to page 2's slice; the click lands on its second line.
  const TPoint p{page2.left + 20 + 4 * 10 + 2, page2.top + 20 + 15 + 7};
  Click(p);
  EXPECT_EQ(Sel(), "18:5");
  const TRect page1 = edit->GetPageClientRect(1);
  Drag(TPoint{page1.left + 20 + 12, page1.top + 20 + 15 * 15 + 7}, p);
  EXPECT_EQ(Sel(), "15:1-18:7");
}

// Two buttons embedded in the document, each in a paragraph of its own below a line of text.
// Their items have a border of 1 pixel: points relative to the buttons are 1 less each way.
class PageControlMouseTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    main().AddNL(u"text", 0, 0);
    for (TButton*& b : buttons) {
      b = new TButton(&main());
      b->SetParent(&main());
      b->SetBounds(0, 0, 60, 20);
      b->SetCursor(crHandPoint);
      auto item = std::make_unique<zt::TZTControlItemInfo>(main().ZTData, b, zt::ztvaBaseline);
      item->ParaNo = 0;
      main().AddItem(u"", std::move(item));
    }
    Paginate();
    SetMessageWatcher([this](TControl* c, const TMessage& m) {
      for (int i = 0; i < 2; ++i)
        if (c == buttons[i] && (m.Msg == WM_MOUSEMOVE || m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE ||
                                m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONUP || m.Msg == WM_LBUTTONDBLCLK))
          seen.push_back(std::to_string(i) + " " + Name(m.Msg) + " " + std::to_string(m.WParam) + " " +
                         std::to_string(static_cast<short>(m.LParam & 0xFFFF)) + "," +
                         std::to_string(static_cast<short>((m.LParam >> 16) & 0xFFFF)));
    });
  }
  void TearDown() override {
    SetMessageWatcher(nullptr);
    PaginatorTest::TearDown();
  }
  static std::string Name(UINT msg) {
    switch (msg) {
      case WM_MOUSEMOVE: return "move";
      case CM_MOUSEENTER: return "enter";
      case CM_MOUSELEAVE: return "leave";
      case WM_LBUTTONDOWN: return "down";
      case WM_LBUTTONDBLCLK: return "double";
      default: return "up";
    }
  }
  // The client point (x, y) inside button i's item.
  TPoint Over(int i, Integer x, Integer y) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), i + 1, drawNo);
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    return edit->ConvertZTtoNMB(TPoint{d.Left + x, d.Top + y});
  }
  std::vector<std::string> Take() { return std::exchange(seen, {}); }

  TButton* buttons[2] = {};
  std::vector<std::string> seen;
};

TEST_F(PageControlMouseTest, TheMouseEntersMovesOverAndLeavesEachControl) {
  const TPoint a = Over(0, 5, 5);
  edit->MouseMove({}, a.x, a.y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"0 enter 0 4,4"}));
  EXPECT_EQ(edit->Cursor(), crHandPoint);
  edit->MouseMove({ssShift}, a.x + 2, a.y);
  EXPECT_EQ(Take().front(), "0 move 4 6,4");
  // From one control to the other: the first is left, the second entered (not moved over).
  const TPoint b = Over(1, 10, 4);
  edit->MouseMove({}, b.x, b.y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"0 leave 0 0,0", "1 enter 0 9,3"}));
  // Onto the text: the control is left.
  const TPoint text{236 + 12, 40 + 7};
  edit->MouseMove({}, text.x, text.y);
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 leave 0 0,0"}));
}

TEST_F(PageControlMouseTest, APressAndReleaseReachTheControlAndMakeItCurrent) {
  // As in use, the active inner editor holds the focus; a pressed button takes it from there.
  main().SetFocus();
  const TPoint b = Over(1, 12, 6);
  edit->MouseDown(mbLeft, {ssLeft, ssCtrl}, b.x, b.y);
  EXPECT_EQ(edit->CurControl(), buttons[1]);
  edit->MouseUp(mbLeft, {ssCtrl}, b.x, b.y);
  H().Pump();
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 down 9 11,5", "1 up 9 11,5"}));
  // A disabled control hears nothing but still becomes current.
  buttons[0]->SetEnabled(false);
  const TPoint a = Over(0, 3, 3);
  edit->MouseDown(mbLeft, {ssLeft}, a.x, a.y);
  edit->MouseUp(mbLeft, {}, a.x, a.y);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(edit->CurControl(), buttons[0]);
}

class PagePictureMouseTest : public PaginatorTest {};

TEST_F(PagePictureMouseTest, ACornerDragKeepsTheProportionsAndResizesOnce) {
  edit->ViewProperty().SetZoomPercent(100);
  main().Clear();
  main().AddNL(u"ab", 0, 0);
  auto picture = std::make_unique<zt::TZTGraphicItemInfo>(
      &doc(), std::make_unique<TBitmap>(98, 48, pf24bit), zt::ztvaBaseline);
  picture->ParaNo = 0;
  main().AddItem(u"", std::move(picture));
  Paginate();
  zt::SetSelectionBounds(doc(), 1, 0, 1, 1);
  const zt::TZTDrawLineInfo* d = doc().DrawItems[1];
  // 100 x 50 with the picture's spacing of 1 on each side.
  ASSERT_EQ(d->GetObjectWidth(), 100);
  ASSERT_EQ(d->GetObjectHeight(), 50);
  // The bottom-right corner on the page, 2 pixels inside.
  const TPoint corner{216 + 20 + d->GetObjectLeft() - main().LeftMargin() + 98,
                      20 + 20 + d->GetObjectTop() - main().TopMargin() + 48};
  edit->MouseMove({}, corner.x, corner.y);
  EXPECT_EQ(edit->Cursor(), crSizeNWSE);
  edit->MouseDown(mbLeft, {ssLeft}, corner.x, corner.y);
  edit->MouseMove({ssLeft}, corner.x + 20, corner.y + 20);
  edit->MouseUp(mbLeft, {}, corner.x + 20, corner.y + 20);
  H().Pump();
  // max(120, 100 x 70 / 50) = 140 and max(70, 50 x 120 / 100) = 70, the spacing included.
  Integer w = 0, h = 0;
  doc().GetItem(1)->GetExtraIntProperty(zt::ztepImageWidth, w);
  doc().GetItem(1)->GetExtraIntProperty(zt::ztepImageHeight, h);
  EXPECT_EQ(w, 138);
  EXPECT_EQ(h, 68);
  EXPECT_EQ(main().UndoAction(), zt::ztutModifyItem);
  main().Undo();
  doc().GetItem(1)->GetExtraIntProperty(zt::ztepImageWidth, w);
  EXPECT_EQ(w, 0);  // back to the bitmap's own size
}

// While a corner is dragged the desktop shows the frame of the new size, dotted grey, over the
// pages; the release takes it off and the screen is what a full repaint gives.
TEST_F(PagePictureMouseTest, TheResizeFrameShowsOnTheScreenDuringTheDragAndGoesAtTheRelease) {
  edit->ViewProperty().SetZoomPercent(100);
  main().Clear();
  main().AddNL(u"ab", 0, 0);
  auto bitmap = std::make_unique<TBitmap>(98, 48, pf24bit);
  bitmap->Canvas()->Brush().SetColor(clWhite);
  bitmap->Canvas()->FillRect(TRect{0, 0, 98, 48});
  auto picture = std::make_unique<zt::TZTGraphicItemInfo>(&doc(), std::move(bitmap), zt::ztvaBaseline);
  picture->ParaNo = 0;
  main().AddItem(u"", std::move(picture));
  Paginate();
  zt::SetSelectionBounds(doc(), 1, 0, 1, 1);
  H().Pump();
  const zt::TZTDrawLineInfo* d = doc().DrawItems[1];
  const TPoint topLeft = edit->ConvertZTtoNMB(TPoint{d->GetObjectLeft(), d->GetObjectTop()});
  const TPoint corner{topLeft.x + 98, topLeft.y + 48}, to{corner.x + 20, corner.y + 20};
  const std::unique_ptr<TBitmap> before = WindowPicture(*edit);
  H().MouseMove(edit->ClientToScreen(corner));
  H().MouseDown(mbLeft, edit->ClientToScreen(corner));
  H().MouseMove(edit->ClientToScreen(TPoint{corner.x + 10, corner.y + 10}));
  H().MouseMove(edit->ClientToScreen(to));
  H().Pump();
  // 140 x 70, the proportions kept (the corner test above).
  const TRect frame = edit->PaintedResizeFrame();
  EXPECT_EQ((TPoint{frame.left, frame.top}), topLeft);
  EXPECT_EQ(frame.Width(), 140);
  EXPECT_EQ(frame.Height(), 70);
  const std::unique_ptr<TBitmap> during = WindowPicture(*edit);
  // The right and bottom edges lie on the white page beyond the picture: dotted, every other
  // pixel grey; a few pixels outside nothing changed.
  const Integer right = frame.right - 1, bottom = frame.bottom - 1;
  EXPECT_GE(ChangedAlong(*before, *during, true, right, frame.top, frame.bottom), frame.Height() / 3);
  EXPECT_GE(ChangedAlong(*before, *during, false, bottom, frame.left, frame.right), frame.Width() / 3);
  EXPECT_EQ(ChangedAlong(*before, *during, true, right + 3, frame.top, frame.bottom), 0);
  EXPECT_EQ(ChangedAlong(*before, *during, false, bottom + 3, frame.left, frame.right), 0);
  bool grey = false;
  for (Integer y = frame.top + 50; y < frame.bottom && !grey; ++y)
    grey = before->GetPixel(right, y) == clWhite && during->GetPixel(right, y) == TColor(0x7F7F7F);
  EXPECT_TRUE(grey);

  H().MouseUp(mbLeft, edit->ClientToScreen(to));
  H().Pump();
  EXPECT_EQ(edit->PaintedResizeFrame(), TRect{});
  Integer w = 0;
  doc().GetItem(1)->GetExtraIntProperty(zt::ztepImageWidth, w);
  EXPECT_EQ(w, 138);
  const std::unique_ptr<TBitmap> after = WindowPicture(*edit);
  edit->Invalidate();
  const std::unique_ptr<TBitmap> repainted = WindowPicture(*edit);
  const TRect client = edit->GetClientRect();
  Integer differ = 0;
  for (Integer y = client.top; y < client.bottom; ++y) differ += ChangedAlong(*after, *repainted, false, y, client.left, client.right);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(ChangedAlong(*before, *after, false, bottom + 3, frame.left, frame.right), 0);
}

TEST_F(PageControlMouseTest, ADoubleClickReachesTheControlNotTheDocument) {
  std::vector<std::string> heard;
  edit->OnMessageControl = [&](TObject*, TControl* control, TMessage& m) {
    if (m.Msg == WM_LBUTTONDBLCLK) heard.push_back(std::string(control == buttons[1] ? "1 " : "0 ") + Name(m.Msg));
  };
  main().SetFocus();
  const TPoint b = Over(1, 12, 6);
  H().Pump();
  edit->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(b.x, b.y));
  EXPECT_EQ(Take(), (std::vector<std::string>{"1 double 1 11,5"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"1 double"}));
  EXPECT_EQ(edit->CurControl(), buttons[1]);
  // The item's area is repainted; the document selected nothing.
  EXPECT_TRUE(edit->RedrawPending());
  TRect area;
  EXPECT_TRUE(IntersectRect(area, edit->RefreshRect(), edit->ControlClientRect(buttons[1])));
  Integer s = -1, so = 0, e = -1, eo = 0;
  zt::GetSelectionBounds(doc(), s, so, e, eo, true);
  EXPECT_TRUE(s == e && so == eo);
  // A disabled control is made current and told through the event only.
  buttons[0]->SetEnabled(false);
  const TPoint a = Over(0, 3, 3);
  edit->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(a.x, a.y));
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(heard.back(), "0 double");
  EXPECT_EQ(edit->CurControl(), buttons[0]);
}

TEST_F(PageControlMouseTest, FinishingTheResizeOfAControlRepaintsTheWholeView) {
  doc().GetItem(2)->SetExtraIntProperty(zt::ztepResizable, 1);
  Paginate();
  zt::SetSelectionBounds(doc(), 2, 0, 2, 1);
  H().Pump();
  Integer drawNo = -1;
  zt::Item2FirstDrawItem(doc(), 2, drawNo);
  const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
  // The top-right handle, which stands 6 pixels outside a control: 4 pixels out.
  const TPoint corner = edit->ConvertZTtoNMB(TPoint{d.GetObjectLeft() + d.GetObjectWidth() + 4, d.GetObjectTop() - 4});
  edit->MouseMove({}, corner.x, corner.y);
  ASSERT_EQ(edit->Cursor(), crSizeNESW);
  edit->MouseDown(mbLeft, {ssLeft}, corner.x, corner.y);
  edit->MouseMove({ssLeft}, corner.x + 20, corner.y - 10);
  H().Pump();
  edit->MouseUp(mbLeft, {}, corner.x + 20, corner.y - 10);
  EXPECT_GT(buttons[1]->Width(), 60);
  EXPECT_EQ(edit->RefreshRect(), edit->GetClientRect());
  EXPECT_GE(PumpCounting(WM_NMBREDRAW), 1);
}

// A table of 3 x 3 cells below two lines: a right click in a range of selected cells keeps the
// range and shows the context menu, as a right click in a text selection does.
class PageCellSelectionMouseTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
    main().Clear();
    Lines(2);
    table = &Grid();
    Lines(2);
    Paginate();
    edit->SetPopupMenu(&menu);
  }
  void TearDown() override {
    edit->SetPopupMenu(nullptr);
    PaginatorTest::TearDown();
  }
  // The client point over the text of cell (row, col).
  TPoint InCell(Integer row, Integer col) {
    Integer drawNo = -1;
    zt::Item2FirstDrawItem(doc(), 2, drawNo);
    const zt::TZTDrawLineInfo& d = *doc().DrawItems[drawNo];
    return edit->ConvertZTtoNMB(
        TPoint{d.Left + table->Fmt.ColStarts[col] + 8, d.Top + table->Fmt.RowStarts[row] + 8});
  }
  void RightClick(TPoint p) {
    edit->MouseDown(mbRight, {ssRight}, p.x, p.y);
    edit->MouseUp(mbRight, {}, p.x, p.y);
    H().Pump();
  }
  std::string Selected() {
    Integer r = 0, c = 0, ro = 0, co = 0;
    if (!table->GetSelectionBounds(r, c, ro, co)) return "-";
    return std::to_string(r) + "," + std::to_string(c) + "+" + std::to_string(ro) + "," + std::to_string(co);
  }
  zt::TZTTableItemInfo* table = nullptr;
  TPopupMenu menu;
};

TEST_F(PageCellSelectionMouseTest, ARightClickInSelectedCellsKeepsThemAndShowsTheMenu) {
  table->Select(0, 0, 1, 1);
  ASSERT_EQ(Selected(), "0,0+1,1");
  const TPoint inside = InCell(1, 1);
  RightClick(inside);
  EXPECT_EQ(Selected(), "0,0+1,1");
  EXPECT_EQ(menu.PopupPoint(), edit->ClientToScreen(inside));
  // The whole table inside a selection of the main document: kept as well.
  zt::SetSelectionBounds(doc(), 0, 1, 3, 5);
  RightClick(InCell(2, 2));
  Integer s = -1, so = 0, e = -1, eo = 0;
  zt::GetSelectionBounds(doc(), s, so, e, eo, true);
  EXPECT_EQ(std::vector<Integer>({s, so, e, eo}), std::vector<Integer>({0, 1, 3, 5}));
}

}  // namespace
}  // namespace nmb::test
