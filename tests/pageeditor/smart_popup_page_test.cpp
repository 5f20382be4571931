// The smart popup button inside the page-layout editor: the page editor answers its own
// settings, and a button shown in an inner editor uses them and sits on the page editor's
// window at the item's place on the page.
#include <gtest/gtest.h>

#include "tests/pageeditor/small_doc_fixture.h"
#include "viewer/smart_popup.h"

namespace nmb::test {
namespace {

using namespace platform;

class SmartPopupPageTest : public SmallDocTest {
 protected:
  SmartPopupPageTest() : SmallDocTest(u"first line") {}
  zt::TZTSmartPopupButton* ButtonOf(zt::TZentrovaEdit& e) {
    return static_cast<zt::TZentrovaZTData*>(e.ZTData)->FSmartPopupButton.get();
  }
};

TEST_F(SmartPopupPageTest, ThePageEditorAnswersItsOwnSettings) {
  auto* host = dynamic_cast<zt::IZTSmartPopupHost*>(edit->NimbaraInterface());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetSmartPopupProperties(), Main().SmartPopupProperties());
}

TEST_F(SmartPopupPageTest, AButtonInAnInnerEditorUsesThePageEditorsSettingsAndWindow) {
  Main().AddNL(u"second", 0, 0);
  Ready();
  Main().SmartPopupProperties()->SetHint(u"Page choices");
  Main().SetSelectionBounds(1, 2, 1, 2);
  Main().SetSmartPopupVisible(true);
  zt::TZTSmartPopupButton* button = ButtonOf(Main());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->SmartPopupProperties(), Main().SmartPopupProperties());
  EXPECT_EQ(button->Hint(), u"Page choices");
  EXPECT_EQ(button->Parent(), edit.get());
  EXPECT_EQ(button->Item, Main().ZTData->GetItem(1));
  // Placed at the bottom-right corner of the item, in the page editor's client area.
  TRect r{};
  ASSERT_TRUE(Main().GetItemCoordsEx(Main().ZTData, 1, 0, false, r));
  TPoint at{r.right, r.bottom};
  edit->NimbaraInterface()->ConvertZTToNMB(at);
  EXPECT_EQ((TPoint{button->Left(), button->Top()}), at);
  EXPECT_GT(at.x, r.right);  // the page lies inside the page editor's window with a margin
  // The parent's alignment is back on after the placing.
  EXPECT_FALSE(edit->AlignDisabled());
  Main().HideSmartPopup();
  EXPECT_EQ(ButtonOf(Main()), nullptr);
}

TEST_F(SmartPopupPageTest, TheHeaderEditorsButtonUsesThePageEditorsSettingsToo) {
  edit->ZTHeader()->Clear();
  edit->ZTHeader()->AddNL(u"header", 0, 0);
  edit->ZTHeader()->Format();
  Ready();
  zt::TZentrovaEdit& header = *edit->ZTHeader();
  header.SetSelectionBounds(0, 1, 0, 1);
  header.SetSmartPopupVisible(true);
  zt::TZTSmartPopupButton* button = ButtonOf(header);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->SmartPopupProperties(), Main().SmartPopupProperties());
  EXPECT_NE(button->SmartPopupProperties(), header.SmartPopupProperties());
  EXPECT_EQ(button->Parent(), edit.get());
  header.HideSmartPopup();
}

// The page editor's own SmartPopupProperties and SmartPopupVisible are the main editor's
// settings and the active editor's button.
TEST_F(SmartPopupPageTest, ThePageEditorPassesSettingsAndVisibilityThrough) {
  Ready();
  EXPECT_EQ(edit->SmartPopupProperties(), Main().SmartPopupProperties());
  zt::TZTSmartPopupProperties given(nullptr);
  given.SetHint(u"From the page editor");
  given.SetPosition(zt::ztsppTopLeft);
  edit->SetSmartPopupProperties(&given);
  EXPECT_EQ(Main().SmartPopupProperties()->Hint(), u"From the page editor");
  EXPECT_EQ(Main().SmartPopupProperties()->Position(), zt::ztsppTopLeft);

  EXPECT_FALSE(edit->SmartPopupVisible());
  Main().SetSelectionBounds(0, 2, 0, 2);
  edit->SetSmartPopupVisible(true);
  EXPECT_TRUE(edit->SmartPopupVisible());
  ASSERT_NE(ButtonOf(Main()), nullptr);
  EXPECT_EQ(ButtonOf(Main())->Hint(), u"From the page editor");
  edit->SetSmartPopupVisible(false);
  EXPECT_FALSE(edit->SmartPopupVisible());
  EXPECT_EQ(ButtonOf(Main()), nullptr);

  // With the header active, the header's button is the one shown and asked about.
  edit->ZTHeader()->Clear();
  edit->ZTHeader()->AddNL(u"header", 0, 0);
  edit->ZTHeader()->Format();
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  edit->ZTHeader()->SetSelectionBounds(0, 1, 0, 1);
  edit->SetSmartPopupVisible(true);
  EXPECT_TRUE(edit->SmartPopupVisible());
  EXPECT_NE(ButtonOf(*edit->ZTHeader()), nullptr);
  EXPECT_EQ(ButtonOf(Main()), nullptr);
}

// Every inner editor's button shows the one settings object, which knows one button: making
// another editor active takes every shown button away, whichever editor showed it.
TEST_F(SmartPopupPageTest, MakingAnotherEditorActiveHidesEveryButton) {
  zt::TZentrovaEdit& header = *edit->ZTHeader();
  header.Clear();
  header.AddNL(u"header", 0, 0);
  header.Format();
  Ready();
  Main().SetSelectionBounds(0, 2, 0, 2);
  Main().SetSmartPopupVisible(true);
  ASSERT_NE(ButtonOf(Main()), nullptr);
  ASSERT_TRUE(edit->StartEditing(nmbzteHeader));
  EXPECT_EQ(ButtonOf(Main()), nullptr);

  header.SetSelectionBounds(0, 1, 0, 1);
  header.SetSmartPopupVisible(true);
  ASSERT_NE(ButtonOf(header), nullptr);
  EXPECT_EQ(Main().SmartPopupProperties()->Button(), ButtonOf(header));
  ASSERT_TRUE(edit->StartEditing(nmbzteMain));
  EXPECT_EQ(ButtonOf(header), nullptr);
  EXPECT_EQ(ButtonOf(Main()), nullptr);
  EXPECT_EQ(Main().SmartPopupProperties()->Button(), nullptr);
}

// The button sits on the page editor beside its item on the page: when the view moves, it
// moves with the page, wherever the move came from.
struct ViewMove {
  const char* name;
  void (*move)(TNimbaraEdit& edit);
};

class SmartPopupViewTest : public SmartPopupPageTest, public ::testing::WithParamInterface<ViewMove> {};

TEST_P(SmartPopupViewTest, TheButtonFollowsThePage) {
  Main().AddNL(u"second", 0, 0);
  Ready(200);  // wider than the client area: the view scrolls both ways
  Main().SetSelectionBounds(1, 2, 1, 2);
  Main().SetSmartPopupVisible(true);
  zt::TZTSmartPopupButton* button = ButtonOf(Main());
  ASSERT_NE(button, nullptr);
  const TPoint before{button->Left(), button->Top()};
  GetParam().move(*edit);
  ASSERT_EQ(ButtonOf(Main()), button);
  TRect r{};
  ASSERT_TRUE(Main().GetItemCoordsEx(Main().ZTData, 1, 0, false, r));
  TPoint at{r.right, r.bottom};
  edit->NimbaraInterface()->ConvertZTToNMB(at);
  EXPECT_NE(at, before);  // the page moved
  EXPECT_EQ((TPoint{button->Left(), button->Top()}), at);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SmartPopupViewTest,
    ::testing::Values(ViewMove{"HorizontalScroll", [](TNimbaraEdit& e) { e.SetHScrollPos(e.HScrollPos() + 120); }},
                      ViewMove{"HorizontalBar", [](TNimbaraEdit& e) { e.ScrollBarHScroll(e.HScrollPos() + 80); }},
                      ViewMove{"VerticalScroll", [](TNimbaraEdit& e) { e.SetVScrollPos(e.VScrollPos() + 3); }},
                      ViewMove{"Wheel",
                               [](TNimbaraEdit& e) {
                                 bool handled = false;
                                 e.ZentrovaEdit()->OnMouseWheel(e.ZentrovaEdit(), TShiftState{}, -120 * 4, TPoint{},
                                                                handled);
                               }},
                      ViewMove{"Zoom", [](TNimbaraEdit& e) { e.ViewProperty().SetZoomPercent(150); }}),
    [](const ::testing::TestParamInfo<ViewMove>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nmb::test
