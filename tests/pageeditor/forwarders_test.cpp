// What the page-layout editor hands on: the start of a drag in an inner editor to its own
// OnStartDrag, a skin manager to both scroll bars with a repaint of the control, and, for a
// Korean keyboard layout, a composition area that runs from the caret to the client area's
// bottom-right.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "pageeditor/nmb_skin.h"
#include "platform/ui/input_method.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

TEST_F(NimbaraTest, ADragStartingInAnInnerEditorReachesThePageEditor) {
  std::vector<std::string> log;
  TObject carried;
  edit->OnStartDrag = [&](TObject* sender, TObject*& dragObject) {
    log.push_back(sender == edit->ZentrovaEdit() ? "page from main" : sender == edit->ZTHeader() ? "page from header"
                                                                                                  : "page from ?");
    dragObject = &carried;
  };
  for (TZentrovaEdit* inner : {edit->ZentrovaEdit(), edit->ZTHeader()}) {
    ASSERT_TRUE(inner->OnStartDrag);
    TObject* dragObject = nullptr;
    inner->OnStartDrag(inner, dragObject);
    EXPECT_EQ(dragObject, &carried);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"page from main", "page from header"}));
}

TEST_F(NimbaraTest, AnotherSkinManagerRepaintsTheControl) {
  TNMBSkinManager skins;
  H().Pump();
  edit->SetSkinManager(&skins);
  EXPECT_GT(PumpCounting(WM_PAINT), 0);
  EXPECT_EQ(edit->SkinManager(), &skins);
  edit->SetSkinManager(nullptr);
}

TEST_F(PaginatorTest, AKoreanCompositionAreaRunsFromTheCaretToTheClientAreasCorner) {
  Lines(30);
  Paginate();
  zt::SetSelectionBounds(doc(), 20, 3, 20, 3);
  edit->CalculateCaretPos();
  main().HandleNeeded();
  SetKeyboardLayoutLanguage(LANG_KOREAN_LAYOUT);
  edit->Perform(WM_NMBIMEPOSITION, 0, 0);
  const TImeWindowState ime = ImeWindowState(main().Handle());
  ASSERT_TRUE(ime.hasWindow);
  const TPoint caret = main().ScreenToClient(edit->ClientToScreen(edit->CaretPos()));
  const TRect client = edit->GetClientRect();
  const TPoint corner = main().ScreenToClient(edit->ClientToScreen(TPoint{client.right, client.bottom}));
  EXPECT_EQ(ime.window.ptCurrentPos, caret);
  EXPECT_EQ(ime.window.rcArea, (TRect{caret.x, caret.y + 1, corner.x, corner.y + 1}));
}

}  // namespace
}  // namespace nmb::test
