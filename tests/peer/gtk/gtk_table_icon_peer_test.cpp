// The table icon of the demo's page-layout editor on a real X display: a click on the icon, then
// a double click on it, through the X server, select no text and leave the view where it is,
// also when the caret stands out of the view.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/demo_form.h"
#include "editor/zentrova_edit.h"
#include "layout/draw_item_lookup.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/rtl/codepage.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tests/peer/gtk/gtk_demo_fixture.h"

namespace platform {
namespace {

class GtkTableIconPeer : public GtkDemoFormTest {
 protected:
  void SetUp() override {
    GtkDemoFormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ShowDemo();
  }
  bool MoveTo(TPoint p) { return Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); }
  // Runs the program's own loop for `ms`, as the demo runs it.
  static void RunLoop(Int64 ms) {
    const Int64 end = UiBackend().Now() + ms;
    while (UiBackend().Now() < end) Application().HandleMessage();
  }
};

// 80 lines, a table of 3 x 3 cells and 30 lines; the caret at the start, the view on the table.
TEST_F(GtkTableIconPeer, AClickAndThenADoubleClickOnTheIconSelectNoText) {
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_TRUE(PumpUntil([&] { return edit.PageCount() >= 1 && edit.Showing(); }));
  zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
  main.Clear();
  for (int i = 0; i < 80; ++i) main.AddNL(u"Some words of text before the table", 0, 0);
  auto made = std::make_unique<zt::TZTTableItemInfo>(3, 3, main.ZTData);
  zt::TZTTableItemInfo& table = *made;
  made->ParaNo = 0;
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 3; ++c) {
      table.GetCells(r, c)->Clear();
      table.GetCells(r, c)->AddNL(u"cell text", 0, 0);
    }
  main.ZTData->AddItem(u"", std::move(made));
  for (int i = 0; i < 30; ++i) main.AddNL(u"Words after the table in a line", 0, 0);
  main.Format();
  edit.Format();
  Pump(800);
  const Integer tableNo = table.GetMyItemNo();
  int selected = 0, moved = 0;
  constexpr int kTries = 4;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    main.SetSelectionBounds(0, 1, 0, 1);
    Pump(300);
    // The view on the table, the caret's line above it.
    const zt::TZTDrawLineInfo& d = *main.ZTData->DrawItems[zt::FirstDrawItemOf(*main.ZTData, tableNo)];
    const TPoint corner = edit.ConvertZTtoNMB(main.DocumentToClient({d.Left, d.Top}));
    edit.SetVScrollPos(edit.VScrollPos() + (corner.y - edit.ClientHeight() / 2) / std::max<Integer>(main.VSmallStep(), 1));
    Pump(500);
    const TPoint onTable = edit.ConvertZTtoNMB(main.DocumentToClient({d.Left + 2, d.Top + 10}));
    ASSERT_TRUE(MoveTo(edit.ClientToScreen(onTable)));
    Pump(300);
    ASSERT_TRUE(MoveTo(edit.ClientToScreen({onTable.x + 1, onTable.y})));
    ASSERT_TRUE(PumpUntil([&] { return !nmb::IsRectEmpty(edit.TableIconRealRect()); })) << "no table icon shown";
    const TRect icon = edit.TableIconRealRect();
    ASSERT_TRUE(MoveTo(edit.ClientToScreen({(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2})));
    RunLoop(300);
    const Integer view = edit.VScrollPos();
    ASSERT_TRUE(Xdotool({"click", "1"}));
    RunLoop(600 + attempt * 200);
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    RunLoop(800);
    const std::string text = UTF16ToUTF8(main.TopLevelEditor()->GetSelText());
    std::printf("try %d: view %d -> %d, selected \"%s\"\n", attempt + 1, view, edit.VScrollPos(), text.c_str());
    selected += !text.empty();
    moved += edit.VScrollPos() != view;
  }
  std::printf("text selected in %d of %d tries, the view moved in %d\n", selected, kTries, moved);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(moved, 0);
}

}  // namespace
}  // namespace platform
