// Page control and tab sheets: painting (golden image tests/platform/golden/std_b_pages.png;
// run with ZT_UPDATE_GOLDEN=1 to write it again), switching by click and keys with hidden
// tabs skipped, the change events and page bookkeeping.
#include "platform/ui/std_draw.h"
#include "platform/ui/std_lists.h"
#include "platform/ui/std_pages.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

class StdBPagesTest : public StdControlTest {
 protected:
  void SetUp() override {
    StdControlTest::SetUp();
    form = MakeForm(100, 100, 240, 180);
    pages.SetParent(form.get());
    pages.SetBounds(10, 10, 220, 160);
    pages.SetTabHeight(20);
    pages.SetTabWidth(50);
    const char16_t* captions[] = {u"&One", u"Two", u"Three", u"Four"};
    for (int i = 0; i < 4; ++i) {
      sheets[i].SetCaption(captions[i]);
      sheets[i].SetName("sheet" + std::to_string(i));
      sheets[i].SetPageControl(&pages);
    }
    list.SetParent(&sheets[0]);
    list.SetBounds(5, 5, 80, 60);
    list.SetName("list");
    pages.OnChanging = [this](TObject*, bool& allow) {
      log += "changing;";
      allow = allowChange;
    };
    pages.OnChange = [this](TObject*) { log += "change;"; };
    H().Pump();
  }
  // Screen point inside visible tab `i`.
  TPoint Tab(Integer i) {
    TRect r = pages.TabRect(i);
    return pages.ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void CtrlTab(bool back = false) {
    H().KeyDown(VK_CONTROL);
    if (back) H().KeyDown(VK_SHIFT);
    H().PressKey(VK_TAB);
    if (back) H().KeyUp(VK_SHIFT);
    H().KeyUp(VK_CONTROL);
    H().Pump();
  }
  std::unique_ptr<TForm> form;
  TPageControl pages;
  TTabSheet sheets[4];
  TListBox list;
  std::string log;
  bool allowChange = true;
};

TEST_F(StdBPagesTest, FirstPageIsActiveAndPaints) {
  EXPECT_EQ(pages.PageCount(), 4);
  EXPECT_EQ(pages.ActivePage(), &sheets[0]);
  EXPECT_TRUE(sheets[0].Visible());
  EXPECT_FALSE(sheets[1].Visible());
  sheets[1].SetTabVisible(false);
  sheets[2].SetColor(clWhite);
  pages.SetActivePage(&sheets[2]);
  EXPECT_TRUE(log.empty());  // code changes fire nothing
  EXPECT_EQ(pages.ActivePageIndex(), 2);
  EXPECT_EQ(pages.TabIndex(), 1);
  EXPECT_EQ(sheets[1].TabIndex(), -1);
  EXPECT_EQ(sheets[3].TabIndex(), 2);
  TBitmap shot;
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_pages");
  TRect d = pages.DisplayRect();
  EXPECT_EQ(d, (TRect{4, 26, 216, 156}));
  EXPECT_EQ(sheets[2].BoundsRect(), d);
  EXPECT_EQ(shot.GetPixel(10 + 100, 10 + 80), StdColor(clWhite));      // the active sheet
  EXPECT_EQ(shot.GetPixel(10, 10 + 22), StdColor(clBtnHighlight));     // the frame's top-left
  EXPECT_EQ(shot.GetPixel(10 + 52 + 25, 10 + 0), StdColor(clBtnHighlight));  // "Three" raised to the top
  EXPECT_EQ(shot.GetPixel(10 + 2 + 25, 10 + 1), StdColor(clBtnFace));  // "One" starts lower
  EXPECT_EQ(shot.GetPixel(10 + 2 + 25, 10 + 2), StdColor(clBtnHighlight));
}

TEST_F(StdBPagesTest, ClickingTabsSkipsHiddenOnes) {
  sheets[1].SetTabVisible(false);
  H().Click(mbLeft, Tab(1));  // the second visible tab is "Three"
  H().Pump();
  EXPECT_EQ(pages.ActivePage(), &sheets[2]);
  EXPECT_TRUE(pages.Focused());
  EXPECT_EQ(log, "changing;change;");
  H().Click(mbLeft, Tab(1));  // already active: nothing
  H().Pump();
  EXPECT_EQ(log, "changing;change;");
  allowChange = false;
  H().Click(mbLeft, Tab(0));
  H().Pump();
  EXPECT_EQ(pages.ActivePage(), &sheets[2]);
  EXPECT_EQ(log, "changing;change;changing;");
  // Past the last tab: no tab.
  EXPECT_EQ(pages.IndexOfTabAt(2 + 3 * 50 + 5, 10), -1);
}

TEST_F(StdBPagesTest, CtrlTabCyclesVisibleTabsFromInsideAPage) {
  sheets[1].SetTabVisible(false);
  list.SetFocus();
  H().Pump();
  struct Step {
    bool back;
    Integer page;
  };
  const Step steps[] = {{false, 2}, {false, 3}, {false, 0}, {true, 3}, {true, 2}, {true, 0}};
  for (const Step& s : steps) {
    CtrlTab(s.back);
    EXPECT_EQ(pages.ActivePageIndex(), s.page) << s.back;
  }
  EXPECT_EQ(log, "changing;change;changing;change;changing;change;changing;change;changing;change;changing;change;");
  // The focus left with the first page; the page control holds it.
  EXPECT_EQ(FocusedName(), "");
  EXPECT_TRUE(pages.Focused());
  // Arrows move between neighbours without wrapping.
  Key(VK_LEFT);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(pages.ActivePageIndex(), 3);
}

TEST_F(StdBPagesTest, HidingTheActiveTabAndRemovingPages) {
  pages.SetActivePage(&sheets[3]);
  sheets[3].SetTabVisible(false);
  EXPECT_EQ(pages.ActivePage(), &sheets[0]);  // the next visible one, wrapping
  EXPECT_FALSE(sheets[3].Visible());
  TRect withTabs = pages.DisplayRect();
  for (auto& s : sheets) s.SetTabVisible(false);
  EXPECT_EQ(pages.ActivePage(), nullptr);
  CtrlTab();
  EXPECT_EQ(pages.ActivePage(), nullptr);
  // Without tabs a page chosen in code fills the frame.
  pages.SetActivePage(&sheets[1]);
  EXPECT_TRUE(sheets[1].Visible());
  EXPECT_EQ(sheets[1].BoundsRect(), (TRect{withTabs.left, 4, withTabs.right, withTabs.bottom}));
  pages.SetActivePage(nullptr);
  sheets[2].SetTabVisible(true);
  EXPECT_EQ(pages.ActivePage(), &sheets[2]);

  sheets[1].SetPageIndex(3);
  EXPECT_EQ(pages.Pages(3), &sheets[1]);
  EXPECT_EQ(sheets[3].PageIndex(), 2);
  {
    TTabSheet extra;
    extra.SetPageControl(&pages);
    EXPECT_EQ(pages.PageCount(), 5);
    pages.SetActivePage(&extra);
  }
  EXPECT_EQ(pages.PageCount(), 4);
  EXPECT_EQ(pages.ActivePage(), &sheets[2]);
  sheets[2].SetParent(form.get());  // leaves the page control
  EXPECT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(sheets[2].PageControl(), nullptr);
  EXPECT_EQ(pages.ActivePage(), nullptr);  // no other visible tab
  EXPECT_THROW(pages.Pages(3), EListError);
}

TEST_F(StdBPagesTest, ResizingMovesThePages) {
  pages.SetBounds(10, 10, 150, 100);
  H().Pump();
  EXPECT_EQ(sheets[0].BoundsRect(), (TRect{4, 26, 146, 96}));
  EXPECT_EQ(sheets[1].BoundsRect(), (TRect{4, 26, 146, 96}));
}

}  // namespace
}  // namespace platform::uitest
