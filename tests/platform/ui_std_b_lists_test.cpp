// List box, combo box and colour box: painting (golden images under tests/platform/golden/
// std_b_*.png; run with ZT_UPDATE_GOLDEN=1 to write them again), mouse and keyboard
// selection, events, and the combo's drop-down list.
#include "platform/ui/scroll_bars.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_lists_color.h"
#include "platform/ui/std_lists_combo.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

class StdBListTest : public StdControlTest {
 protected:
  std::unique_ptr<TForm> form = MakeForm(100, 100, 200, 160);
  // Screen point of the middle of row `row` (counted from the top row shown).
  static TPoint Row(TListBox& list, Integer row) {
    return list.ClientToScreen(TPoint{list.ClientWidth() / 2, row * list.ItemHeight() + list.ItemHeight() / 2});
  }
  static std::vector<std::u16string> Names(int n) {
    static const char16_t* words[] = {u"Apple", u"Banana", u"Cherry", u"Date", u"Elder", u"Fig", u"Grape",
                                      u"Hazel", u"Iris", u"Juniper", u"Kiwi", u"Lemon"};
    return std::vector<std::u16string>(words, words + n);
  }
};

// ---- list box

class StdBListBoxTest : public StdBListTest {
 protected:
  void SetUp() override {
    StdBListTest::SetUp();
    list.SetParent(form.get());
    list.SetBounds(10, 10, 120, 70);
    list.Items().SetStrings(Names(8));
    list.OnClick = [this](TObject*) { ++clicks; };
    H().Pump();
  }
  TListBox list;
  int clicks = 0;
};

TEST_F(StdBListBoxTest, PaintsRowsSelectionAndScrollBar) {
  list.SetItemIndex(2);
  list.SetFocus();
  H().Pump();
  TBitmap shot;
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_listbox");
  // 8 rows of 16 do not fit 66 pixels: the bar shows.
  EXPECT_TRUE(IsScrollBarVisible(list.Handle(), SB_VERT));
  EXPECT_EQ(list.VisibleRows(), 4);
  Integer x = 10 + 2 + list.ClientWidth() - 4;  // right end of a row, past the text
  EXPECT_EQ(shot.GetPixel(x, 12 + 2 * 16 + 8), StdColor(clHighlight));
  EXPECT_EQ(shot.GetPixel(x, 12 + 1 * 16 + 8), StdColor(clWindow));
  EXPECT_EQ(shot.GetPixel(10, 10), StdColor(clBtnShadow));                    // sunken edge
  EXPECT_EQ(shot.GetPixel(12 + list.ClientWidth() + 8, 14), StdColor(clBtnFace));  // thumb at the top
}

TEST_F(StdBListBoxTest, KeysMoveTheSelectionAndClick) {
  list.SetFocus();
  struct Case {
    Word vk;
    WideChar ch;
    Integer index;
    Integer top;
  };
  const Case cases[] = {
      {VK_DOWN, 0, 0, 0},    // nothing selected: the first
      {VK_DOWN, 0, 1, 0},    {VK_END, 0, 7, 4},  {VK_UP, 0, 6, 4}, {VK_HOME, 0, 0, 0},
      {VK_NEXT, 0, 3, 0},    // a page is the rows shown less one
      {'G', u'g', 6, 3},     // first item after the current one starting with G
      {'A', u'a', 0, 0},     // wraps round
  };
  int expectedClicks = 0;
  for (const Case& c : cases) {
    Key(c.vk, c.ch);
    ++expectedClicks;
    EXPECT_EQ(list.ItemIndex(), c.index) << c.vk;
    EXPECT_EQ(list.TopIndex(), c.top) << c.vk;
    EXPECT_EQ(clicks, expectedClicks) << c.vk;
  }
  Key(VK_HOME);  // no change, no click
  EXPECT_EQ(clicks, expectedClicks);
  Key('Z', u'z');
  EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(StdBListBoxTest, MouseSelectsFocusesAndClicks) {
  list.SetTopIndex(2);
  H().Click(mbLeft, Row(list, 1));
  H().Pump();
  EXPECT_EQ(list.ItemIndex(), 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.Focused());
  // Dragging with the button down moves the selection; one click on release.
  H().MouseDown(mbLeft, Row(list, 0));
  H().MouseMove(Row(list, 3));
  H().MouseUp(mbLeft, Row(list, 3));
  H().Pump();
  EXPECT_EQ(list.ItemIndex(), 5);
  EXPECT_EQ(clicks, 2);
  // Below the last row of a short list: nothing changes.
  list.Items().SetStrings(Names(2));
  H().Click(mbLeft, Row(list, 3));
  H().Pump();
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(StdBListBoxTest, MultiSelectWithShiftAndCtrl) {
  list.SetMultiSelect(true);
  H().Click(mbLeft, Row(list, 0));
  H().KeyDown(VK_SHIFT);
  H().Click(mbLeft, Row(list, 3));
  H().KeyUp(VK_SHIFT);
  H().Pump();
  EXPECT_EQ(list.SelCount(), 4);
  H().KeyDown(VK_CONTROL);
  H().Click(mbLeft, Row(list, 1));
  H().KeyUp(VK_CONTROL);
  H().Pump();
  EXPECT_EQ(list.SelCount(), 3);
  EXPECT_FALSE(list.Selected(1));
  EXPECT_EQ(list.ItemIndex(), 1);
  // Ctrl+Down moves the focus item only; Space toggles it.
  KeyWith(VK_CONTROL, VK_DOWN);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(list.SelCount(), 3);
  Key(VK_SPACE, u' ');
  EXPECT_FALSE(list.Selected(2));
  // Shift+Down selects from the anchor.
  KeyWith(VK_SHIFT, VK_DOWN);
  EXPECT_TRUE(list.Selected(2));
  EXPECT_TRUE(list.Selected(3));
  EXPECT_EQ(list.SelCount(), 2);
  // A plain click selects only that item.
  H().Click(mbLeft, Row(list, 0));
  H().Pump();
  EXPECT_EQ(list.SelCount(), 1);
}

TEST_F(StdBListBoxTest, ItemChangesKeepTheSelectionOnItsItem) {
  list.SetItemIndex(3);
  list.Items().Insert(0, u"Aardvark");
  EXPECT_EQ(list.ItemIndex(), 4);
  list.Items().Delete(1);
  EXPECT_EQ(list.ItemIndex(), 3);
  EXPECT_EQ(list.Items()[list.ItemIndex()], u"Date");
  list.Items().Delete(3);
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(99);
  EXPECT_EQ(list.ItemIndex(), -1);
  EXPECT_THROW(list.Items().Get(99), EStringListError);
  EXPECT_THROW(list.Items().Insert(-1, u"x"), EStringListError);
  EXPECT_EQ(list.Items().IndexOf(u"cherry"), 2);
  list.Items().Clear();
  EXPECT_EQ(list.TopIndex(), 0);
  EXPECT_FALSE(IsScrollBarVisible(list.Handle(), SB_VERT));
}

TEST_F(StdBListBoxTest, ScrollBarAndWheelScroll) {
  InputScrollBar(list.Handle(), SB_VERT, SB_LINEDOWN);
  H().Pump();
  EXPECT_EQ(list.TopIndex(), 1);
  InputScrollBar(list.Handle(), SB_VERT, SB_THUMBTRACK, 3);
  H().Pump();
  EXPECT_EQ(list.TopIndex(), 3);
  InputScrollBar(list.Handle(), SB_VERT, SB_PAGEDOWN);
  H().Pump();
  EXPECT_EQ(list.TopIndex(), 4);  // clamped: the last page
  EXPECT_EQ(GetScrollPos(list.Handle(), SB_VERT), 4);
  list.SetFocus();
  H().Wheel(WHEEL_DELTA, Row(list, 0));
  H().Pump();
  EXPECT_EQ(list.TopIndex(), 1);
}

// ---- combo box

class StdBComboTest : public StdBListTest {
 protected:
  void SetUp() override {
    StdBListTest::SetUp();
    other.SetParent(form.get());
    other.SetBounds(10, 120, 60, 20);
    other.SetName("other");
    combo.SetParent(form.get());
    combo.SetBounds(10, 10, 120, 21);
    combo.Items().SetStrings(Names(5));
    combo.OnChange = [this](TObject*) { log += "change;"; };
    combo.OnSelect = [this](TObject*) { log += "select;"; };
    combo.OnDropDown = [this](TObject*) { log += "drop;"; };
    combo.OnCloseUp = [this](TObject*) { log += "close;"; };
    H().Pump();
  }
  TPoint ListRow(Integer row) { return Row(*combo.DropList(), row); }
  TComboBox combo;
  TListBox other;
  std::string log;
};

TEST_F(StdBComboTest, PaintsClosedAndDropped) {
  combo.SetItemIndex(1);
  other.SetFocus();
  H().Pump();
  TBitmap shot;
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_combo");
  Integer bx = 10 + 2 + combo.ClientWidth() - 3;  // inside the button's face
  EXPECT_EQ(shot.GetPixel(bx, 14), StdColor(clBtnFace));
  EXPECT_EQ(shot.GetPixel(10 + 2 + 80, 20), StdColor(clWindow));
  // Focused: the field is highlighted.
  combo.SetFocus();
  RenderControl(*form, shot);
  EXPECT_EQ(shot.GetPixel(10 + 2 + 80, 20), StdColor(clHighlight));

  Key(VK_DOWN);  // to "Cherry"
  KeyWith(VK_MENU, VK_DOWN);
  ASSERT_TRUE(combo.DroppedDown());
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_combo_dropped");
  // The list sits under the field, framed, its third row highlighted.
  EXPECT_EQ(shot.GetPixel(10, 31), StdColor(clWindowFrame));
  EXPECT_EQ(shot.GetPixel(10 + 100, 32 + 2 * 16 + 8), StdColor(clHighlight));
  EXPECT_EQ(shot.GetPixel(10 + 100, 32 + 1 * 16 + 8), StdColor(clWindow));
}

TEST_F(StdBComboTest, MouseOpensSelectsAndCloses) {
  Click(combo);
  ASSERT_TRUE(combo.DroppedDown());
  EXPECT_TRUE(combo.Focused());
  EXPECT_TRUE(combo.DropList()->Visible());
  EXPECT_EQ(combo.DropList()->Height(), 5 * 16 + 2);
  EXPECT_EQ(log, "drop;");
  // The list follows the mouse; a click on a row takes it.
  H().MouseMove(ListRow(3));
  H().Pump();
  EXPECT_EQ(combo.DropList()->ItemIndex(), 3);
  EXPECT_EQ(combo.ItemIndex(), -1);
  H().Click(mbLeft, ListRow(2));
  H().Pump();
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_FALSE(combo.DropList()->Visible());
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(combo.Text(), u"Cherry");
  EXPECT_EQ(log, "drop;close;change;select;");
  EXPECT_TRUE(combo.Focused());

  // Press on the field, drag to a row, release there.
  log.clear();
  H().MouseDown(mbLeft, Middle(combo));
  H().Pump();
  H().MouseMove(ListRow(4));
  H().MouseUp(mbLeft, ListRow(4));
  H().Pump();
  EXPECT_EQ(combo.ItemIndex(), 4);
  EXPECT_EQ(log, "drop;close;change;select;");

  // A press outside closes without a change; so does a second press on the field.
  log.clear();
  Click(combo);
  ClickAt(*form, TPoint{180, 150});
  EXPECT_FALSE(combo.DroppedDown());
  Click(combo);
  Click(combo);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ItemIndex(), 4);
  EXPECT_EQ(log, "drop;close;drop;close;");
}

TEST_F(StdBComboTest, KeysOpenMoveAndChoose) {
  combo.SetFocus();
  Key(VK_DOWN);  // closed: selects directly
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(log, "change;select;");
  log.clear();
  KeyWith(VK_MENU, VK_DOWN);
  ASSERT_TRUE(combo.DroppedDown());
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(combo.DropList()->ItemIndex(), 2);
  EXPECT_EQ(combo.ItemIndex(), 0);  // not yet
  Key(VK_RETURN);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(log, "drop;close;change;select;");
  // F4 opens, Esc closes unchanged.
  log.clear();
  Key(VK_F1 + 3);
  ASSERT_TRUE(combo.DroppedDown());
  Key(VK_END);
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ItemIndex(), 2);
  EXPECT_EQ(log, "drop;close;");
  // A letter picks the next item starting with it.
  Key('E', u'e');
  EXPECT_EQ(combo.Text(), u"Elder");
  // Losing the focus closes the list.
  KeyWith(VK_MENU, VK_DOWN);
  ASSERT_TRUE(combo.DroppedDown());
  other.SetFocus();
  H().Pump();
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.Text(), u"Elder");
}

TEST_F(StdBComboTest, DropDownHandlerFillsAndTextSelects) {
  combo.Items().Clear();
  combo.OnDropDown = [this](TObject*) { combo.Items().SetStrings(Names(12)); };
  form->SetHeight(300);
  combo.SetDroppedDown(true);
  ASSERT_TRUE(combo.DroppedDown());
  EXPECT_EQ(combo.DropList()->Items().Count(), 12);
  EXPECT_EQ(combo.DropList()->Height(), 8 * 16 + 2);  // DropDownCount rows, then it scrolls
  combo.SetDroppedDown(false);
  // Not enough room below or above: fewer rows below.
  form->SetHeight(140);
  combo.SetDroppedDown(true);
  EXPECT_EQ(combo.DropList()->Top(), 31);
  EXPECT_EQ(combo.DropList()->Height(), 6 * 16 + 2);
  // Room above only: it opens upwards.
  combo.SetDroppedDown(false);
  combo.SetTop(180);
  form->SetHeight(210);
  combo.SetDroppedDown(true);
  EXPECT_EQ(combo.DropList()->Top(), 180 - 8 * 16 - 2);
  combo.SetDroppedDown(false);
  combo.SetText(u"KIWI");
  EXPECT_EQ(combo.ItemIndex(), 10);
  combo.SetText(u"nothing");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), u"");
  EXPECT_EQ(log, "close;close;close;");  // code changes fire no change events
  // Disabled: presses do nothing.
  combo.SetEnabled(false);
  Click(combo);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_FALSE(combo.Focused());
}

// ---- colour box

class StdBColorBoxTest : public StdBListTest {
 protected:
  void SetUp() override {
    StdBListTest::SetUp();
    form->SetHeight(180);
    box.SetParent(form.get());
    box.SetBounds(10, 10, 140, 21);
    H().Pump();
  }
  TColorBox box;
};

TEST_F(StdBColorBoxTest, ListsColoursWithSwatches) {
  EXPECT_EQ(box.ColorCount(), 20);
  EXPECT_EQ(box.ColorNames(0), u"Black");
  EXPECT_EQ(box.Colors(9), clRed);
  EXPECT_EQ(box.ColorNames(16), u"MoneyGreen");
  box.SetSelected(clRed);
  EXPECT_EQ(box.ItemIndex(), 9);
  EXPECT_EQ(box.Text(), u"Red");
  TBitmap shot;
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_colorbox");
  // The swatch: a black frame around the colour.
  EXPECT_EQ(shot.GetPixel(12 + 1 + 2, 12 + 1 + 2), StdColor(clBlack));
  EXPECT_EQ(shot.GetPixel(12 + 1 + 6, 12 + 1 + 7), StdColor(clRed));

  box.SetDroppedDown(true);
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_colorbox_dropped");
  // The list scrolled to show Red; the second row's swatch.
  EXPECT_EQ(box.DropList()->TopIndex(), 2);
  EXPECT_EQ(shot.GetPixel(10 + 1 + 6, 32 + 1 * 16 + 8), StdColor(clOlive));
  box.SetDroppedDown(false);

  box.SetStyle(TColorBoxStyle{cbStandardColors, cbSystemColors, cbIncludeNone});
  EXPECT_EQ(box.ColorNames(0), u"clBlack");
  EXPECT_EQ(box.Selected(), clRed);  // kept across the refill
  EXPECT_NE(box.Items().IndexOf(u"clBtnFace"), -1);
  EXPECT_NE(box.Items().IndexOf(u"clNone"), -1);
  box.SetSelected(0x123456);  // not listed, no custom entry
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.Selected(), clBlack);
}

TEST_F(StdBColorBoxTest, KeysAndCustomColour) {
  box.SetStyle(TColorBoxStyle{cbCustomColor, cbStandardColors, cbPrettyNames});
  int changes = 0;
  box.OnChange = [&](TObject*) { ++changes; };
  bool answer = false;
  box.OnGetCustomColor = [&](TObject*, TColor& c) {
    c = 0x336699;
    return answer;
  };
  box.SetSelected(clBlue);
  box.SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(box.Selected(), clFuchsia);
  EXPECT_EQ(changes, 1);
  Key(VK_HOME);  // "Custom...": refused, nothing changes
  EXPECT_EQ(box.Selected(), clFuchsia);
  EXPECT_EQ(changes, 1);
  answer = true;
  Key(VK_HOME);
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.Selected(), 0x336699);
  EXPECT_EQ(changes, 2);
  // A colour that is not listed goes into the custom entry.
  box.SetSelected(0x010203);
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.Selected(), 0x010203);
}

}  // namespace
}  // namespace platform::uitest
