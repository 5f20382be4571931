// Embedded controls on the pages: the current control's window procedure hooked and given
// back, the lock on hosted controls' messages, the application's check of every control,
// controls inside table cells, the caret of a page control, and render controls, whose place in
// the back buffer shows their picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/items/control_items.h"
#include "pageeditor/control_registry.h"
#include "pageeditor/nmb_win_control.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_memo.h"
#include "platform/ui/std_panels.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "tests/pageeditor/small_doc_fixture.h"
#include "tests/support/golden_image.h"

namespace nmb::test {
namespace {

using namespace platform;

// A page control that logs what reaches its own window procedure and has a caret of its own.
class TProbe : public TNMBWinControl {
 public:
  explicit TProbe(std::vector<std::string>* log) : TNMBWinControl(nullptr), log_(log) { SetBounds(0, 0, 60, 24); }
  void WndProc(TMessage& m) override {
    if (log_ && m.Msg == WM_KEYUP) log_->push_back("own " + std::to_string(m.WParam));
    TNMBWinControl::WndProc(m);
  }
  bool ReadOnly() const override { return readOnly; }
  TPoint CaretPos() override { return TPoint{3, 4}; }
  Integer CaretHeight() override { return 12; }
  bool readOnly = false;

 private:
  std::vector<std::string>* log_;
};

// A render control whose picture is its back buffer: red on the left half, blue on the right.
class TPictureRender : public TNMBRenderControl {
 public:
  TPictureRender() : TNMBRenderControl(nullptr) {}
  bool RenderVisible() const override { return visible; }
  void SetRenderVisible(bool v) override { visible = v; }
  void PaintPicture() {
    HandleNeeded();
    TBitmap& own = BackBuffer();
    own.SetSize(Width(), Height());
    own.Canvas()->Brush().SetStyle(bsSolid);
    own.Canvas()->Brush().SetColor(clRed);
    own.Canvas()->FillRect(TRect{0, 0, Width() / 2, Height()});
    own.Canvas()->Brush().SetColor(clBlue);
    own.Canvas()->FillRect(TRect{Width() / 2, 0, Width(), Height()});
  }
  bool visible = false;
};

class EmbeddedControlsTest : public SmallDocTest {
 protected:
  EmbeddedControlsTest() : SmallDocTest(u"Above the control") {}
  // A control item holding `control` (the item owns it) added to a document of the main editor.
  template <class C>
  C* AddControl(zt::TCustomZTData& doc, C* control) {
    control->SetParent(&Main());
    auto item = std::make_unique<zt::TZTControlItemInfo>(&doc, control, zt::ztvaBaseline);
    item->ParaNo = 0;
    doc.AddItem(u"", std::move(item));
    return control;
  }
};

// ---- The current control.

TEST_F(EmbeddedControlsTest, TheCurrentControlsMessagesReachTheEditorAfterItsOwnProcedure) {
  std::vector<std::string> log;
  TProbe* probe = AddControl(*Main().ZTData, new TProbe(&log));
  Ready();
  std::vector<TControl*> changes;
  edit->OnChangeCurrentControl = [&](TObject*, TControl* c) { changes.push_back(c); };
  edit->OnMessageControl = [&](TObject*, TControl* c, TMessage& m) {
    if (c == probe && m.Msg == WM_KEYUP) log.push_back("editor " + std::to_string(m.WParam));
  };
  edit->SetCurrentControl(probe);
  edit->SetCurrentControl(probe);  // already current: nothing
  EXPECT_EQ(changes, std::vector<TControl*>{probe});
  EXPECT_EQ(edit->CurControlZTData(), Main().ZTData);
  EXPECT_EQ(edit->CurControlItemNo(), 1);

  probe->Perform(WM_KEYUP, 65);
  EXPECT_EQ(log, (std::vector<std::string>{"own 65", "editor 65"}));
  // The key marks the control's place on the page for repainting.
  EXPECT_TRUE(edit->RedrawPending());
  EXPECT_EQ(edit->RefreshRect(), edit->ControlClientRect(probe));

  // Locked: the application still sees the message, nothing is marked.
  H().Pump();
  log.clear();
  edit->BeginComponentsUpdate();
  probe->Perform(WM_KEYUP, 66);
  EXPECT_EQ(log, (std::vector<std::string>{"own 66", "editor 66"}));
  EXPECT_FALSE(edit->RedrawPending());
  edit->EndComponentsUpdate();
  edit->EndComponentsUpdate();
  EXPECT_EQ(edit->ComponentsUpdateLock(), 0);

  // No current control: the control's own procedure alone.
  log.clear();
  edit->SetCurrentControl(nullptr);
  EXPECT_EQ(edit->CurControlItemNo(), -1);
  probe->Perform(WM_KEYUP, 67);
  EXPECT_EQ(log, std::vector<std::string>{"own 67"});
  EXPECT_EQ(changes, (std::vector<TControl*>{probe, nullptr}));
}

// The procedure a control had before it became current is the one it gets back, also when
// another control takes its place or the editor goes away.
TEST_F(EmbeddedControlsTest, TheControlGetsItsOwnProcedureBack) {
  std::vector<std::string> log;
  TEdit first(nullptr), second(nullptr);
  first.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_KEYUP) log.push_back("first");
    first.WndProc(m);
  };
  int seen = 0;
  edit->OnMessageControl = [&](TObject*, TControl*, TMessage& m) { seen += m.Msg == WM_KEYUP; };
  edit->SetCurrentControl(&first);
  first.Perform(WM_KEYUP);
  EXPECT_EQ(seen, 1);
  edit->SetCurrentControl(&second);
  first.Perform(WM_KEYUP);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
  second.Perform(WM_KEYUP);
  EXPECT_EQ(seen, 2);
  edit.reset();
  EXPECT_FALSE(second.WindowProc);
  second.Perform(WM_KEYUP);  // no editor left to reach
}

// A control in the hosted-control registry shows its messages to the editor there; being
// current does not show them twice.
TEST_F(EmbeddedControlsTest, ARegisteredControlShowsEachMessageOnce) {
  auto* box = AddControl(*Main().ZTData, new TEdit(nullptr));
  Ready();
  edit->RegisterCtrl(box);
  int seen = 0;
  edit->OnMessageControl = [&](TObject*, TControl*, TMessage& m) { seen += m.Msg == WM_KEYUP; };
  edit->SetCurrentControl(box);
  SendMessage(box->Handle(), WM_KEYUP, 0, 0);
  EXPECT_EQ(seen, 1);
  edit->SetCurrentControl(nullptr);
  edit->UnregisterCtrl(box);
}

TEST_F(EmbeddedControlsTest, ACurrentControlThatIsDestroyedIsForgotten) {
  auto* probe = new TProbe(nullptr);
  edit->SetCurrentControl(probe);
  delete probe;
  EXPECT_EQ(edit->CurControl(), nullptr);
  EXPECT_EQ(edit->CurControlZTData(), nullptr);
}

TEST_F(EmbeddedControlsTest, EveryChildControlIsCheckedByTheApplication) {
  AddControl(*Main().ZTData, new TEdit(nullptr));
  AddControl(*Main().ZTData, new TEdit(nullptr));
  Ready();
  std::vector<TControl*> checked;
  edit->OnCheckControl = [&](TObject*, TControl* c) { checked.push_back(c); };
  const Integer children = Main().ControlCount();
  ASSERT_GE(children, 2);
  edit->ProcessControls();
  EXPECT_EQ(static_cast<Integer>(checked.size()), children);
  checked.clear();
  edit->ProcessControlsEx(1, 1);
  EXPECT_EQ(checked, std::vector<TControl*>{Main().Controls(1)});
  checked.clear();
  edit->ProcessControlsEx(1, 0);
  EXPECT_TRUE(checked.empty());
}

// Inserting a control item registers its control with the hosted-control registry; undoing
// the insertion unregisters it and the control stops being current.
TEST_F(EmbeddedControlsTest, InsertedControlsAreHostedUntilTheirItemGoesToTheUndoList) {
  Ready();
  Main().SetFocus();
  Main().SetSelectionBounds(0, 18, 0, 18);  // after "Above the control"
  auto owned = std::make_unique<TEdit>(nullptr);
  TEdit* box = owned.get();
  ASSERT_TRUE(Main().InsertControl("box", std::move(owned), zt::ztvaBaseline));
  EXPECT_TRUE(HostedControlRegistered(box));
  edit->SetCurrentControl(box);
  ASSERT_EQ(edit->CurControl(), box);
  Main().Undo();
  EXPECT_FALSE(HostedControlRegistered(box));
  EXPECT_EQ(edit->CurControl(), nullptr);
}

// A focus change reported by a hosted control while the active editor itself has the focus
// leaves no current control.
TEST_F(EmbeddedControlsTest, TheEditorTakingTheFocusLeavesNoCurrentControl) {
  auto* box = AddControl(*Main().ZTData, new TEdit(nullptr));
  Ready();
  edit->SetCurrentControl(box);
  edit->DoCtrlWndProc(box, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(edit->CurControl(), box);  // the focus is elsewhere: nothing changes
  Main().SetFocus();
  edit->DoCtrlWndProc(box, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(edit->CurControl(), nullptr);
}

// A plain window control is painted as a copy of itself, with its window children, onto a page
// canvas.
TEST_F(EmbeddedControlsTest, AWindowControlIsPaintedWithItsChildrenOntoThePage) {
  auto* panel = AddControl(*Main().ZTData, new TPanel(nullptr));
  panel->SetBounds(0, 0, 80, 40);
  panel->SetColor(clLime);
  panel->SetBevelOuter(bvNone);
  auto* inner = new TPanel(panel);
  inner->SetParent(panel);
  inner->SetBounds(40, 10, 20, 20);
  inner->SetColor(clNavy);
  inner->SetBevelOuter(bvNone);
  Ready();
  TBitmap page(200, 80, pf24bit);
  page.Canvas()->Brush().SetColor(clWhite);
  page.Canvas()->FillRect(TRect{0, 0, 200, 80});
  Integer drawItemNo = Main().ZTData->GetItem(1)->DrawItemNo;
  edit->NimbaraInterface()->DrawControl(5, 5, drawItemNo, Main().ZTData, page.Canvas());
  const zt::TZTStyle& style = *Main().Style();
  const Integer bw = style.GetAsPixels(Main().ZTData->GetItem(1)->GetBorderWidth());
  const Integer bh = style.GetAsPixels(Main().ZTData->GetItem(1)->GetBorderHeight());
  EXPECT_EQ(page.GetPixel(5 + bw + 10, 5 + bh + 5), clLime);
  EXPECT_EQ(page.GetPixel(5 + bw + 50, 5 + bh + 20), clNavy);
  EXPECT_EQ(page.GetPixel(5 + bw + 85, 5 + bh + 20), clWhite);
  EXPECT_FALSE(panel->ControlState().Contains(csPaintCopy));
}

// A memo on a page shows its lines one under the other, right-aligned as it is, on its colour.
TEST_F(EmbeddedControlsTest, AMemoIsPaintedWithItsLinesOntoThePage) {
  auto* memo = AddControl(*Main().ZTData, new TMemo(nullptr));
  memo->SetBounds(0, 0, 120, 50);
  memo->SetColor(clYellow);
  memo->SetAlignment(taRightJustify);
  memo->Lines().SetText(u"Top\r\nBottom");
  Ready();
  TBitmap page(200, 80, pf24bit);
  page.Canvas()->Brush().SetColor(clWhite);
  page.Canvas()->FillRect(TRect{0, 0, 200, 80});
  edit->NimbaraInterface()->DrawControl(5, 5, Main().ZTData->GetItem(1)->DrawItemNo, Main().ZTData, page.Canvas());
  const zt::TZTStyle& style = *Main().Style();
  const Integer left = 5 + style.GetAsPixels(Main().ZTData->GetItem(1)->GetBorderWidth());
  const Integer top = 5 + style.GetAsPixels(Main().ZTData->GetItem(1)->GetBorderHeight());
  EXPECT_EQ(page.GetPixel(left + 10, top + 10), clYellow);
  // Ink only in the right half, in two bands of rows.
  std::vector<bool> inkRows;
  bool leftInk = false;
  for (Integer y = top + 2; y < top + 48; ++y) {
    bool ink = false;
    for (Integer x = left + 2; x < left + 118; ++x) {
      const bool dark = (ColorToRGB(page.GetPixel(x, y)) & 0xFF) < 0x80;
      ink = ink || dark;
      leftInk = leftInk || (dark && x < left + 50);
    }
    inkRows.push_back(ink);
  }
  int bands = 0;
  for (std::size_t i = 0; i < inkRows.size(); ++i) bands += inkRows[i] && (i == 0 || !inkRows[i - 1]);
  EXPECT_EQ(bands, 2);
  EXPECT_FALSE(leftInk);
}

// A password edit is drawn on pages (the screen, a printer, an export) as the screen shows it:
// masked, the same pixels as an edit whose text is the mask.
TEST_F(EmbeddedControlsTest, APasswordEditIsDrawnMaskedOnThePage) {
  auto* secret = AddControl(*Main().ZTData, new TEdit(nullptr));
  auto* mask = AddControl(*Main().ZTData, new TEdit(nullptr));
  for (TEdit* box : {secret, mask}) box->SetBounds(0, 0, 100, 22);
  secret->SetText(u"s3cret");
  secret->SetPasswordChar(u'*');
  mask->SetText(u"******");
  Ready();
  auto drawn = [&](Integer itemNo) {
    TBitmap page(120, 30, pf24bit);
    page.Canvas()->Brush().SetColor(clWhite);
    page.Canvas()->FillRect(TRect{0, 0, 120, 30});
    edit->NimbaraInterface()->DrawControl(2, 2, Main().ZTData->GetItem(itemNo)->DrawItemNo, Main().ZTData,
                                          page.Canvas());
    std::vector<TColor> pixels;
    for (Integer y = 0; y < 30; ++y)
      for (Integer x = 0; x < 120; ++x) pixels.push_back(page.GetPixel(x, y));
    return pixels;
  };
  EXPECT_EQ(drawn(1), drawn(2));
}

// ---- Controls in table cells.

TEST_F(EmbeddedControlsTest, AControlInATableCellIsFoundAndPaintedOnItsPage) {
  auto table = std::make_unique<zt::TZTTableItemInfo>(2, 2, Main().ZTData);
  zt::TZTTableItemInfo* t = table.get();
  t->ParaNo = 0;
  Main().AddItem(u"", std::move(table));
  zt::TZTTableCellData& cell = *t->GetCells(1, 1);
  cell.Clear();
  auto* probe = AddControl(cell, new TProbe(nullptr));
  Ready(50);
  zt::TCustomZTData* data = nullptr;
  Integer itemNo = -1;
  ASSERT_TRUE(edit->LocateControl(probe, data, itemNo));
  EXPECT_EQ(data, &cell);
  EXPECT_EQ(itemNo, 0);
  // Its place lies in the table's lower right quarter on page 1.
  const TRect place = edit->ControlClientRect(probe);
  const TRect table100 = edit->GetItemBounds(Main().ZTData, 1, 0);
  const TRect page = edit->GetPageClientRect(1);
  EXPECT_EQ(place.Width(), 30);
  EXPECT_GT(place.left, page.left + (table100.left + table100.right) / 2);
  EXPECT_GT(place.top, page.top + (table100.top + table100.bottom) / 2);
  // Painting the page hands the cell's control to the editor at zoom 50.
  bool asked = false;
  edit->OnPaintComponent = [&](TObject*, TControl* c, TCanvas*, TRect, bool& painted) {
    asked |= c == probe;
    painted = false;
  };
  PaintAll();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(probe->ParentNMB());
  EXPECT_NEAR(probe->ScaleX(), 0.5f, 0.02f);
}

// ---- The caret of a page control.

TEST_F(EmbeddedControlsTest, TheCaretOfTheCurrentPageControlIsPlacedInsideItsItem) {
  TProbe* probe = AddControl(*Main().ZTData, new TProbe(nullptr));
  Ready();
  edit->SetCurrentControl(probe);
  Integer pageNo = 0;
  const TRect caret = edit->GetZTCaretRect(pageNo);
  const zt::TZTDrawLineInfo& d = *Main().ZTData->DrawItems[1];
  zt::TCustomZTItemInfo* item = Main().ZTData->GetItem(1);
  const Integer bw = Main().Style()->GetAsPixels(item->GetBorderWidth());
  const Integer bh = Main().Style()->GetAsPixels(item->GetBorderHeight());
  EXPECT_EQ(caret, (TRect{d.Left + bw + 3, d.Top + bh + 4, d.Left + bw + 3, d.Top + bh + 16}));
  EXPECT_EQ(pageNo, 1);
  // A read-only control shows no caret of its own: the editor's caret is back.
  probe->readOnly = true;
  EXPECT_NE(edit->GetZTCaretRect(pageNo), caret);
}

// ---- Render controls.

class RenderControlsTest : public EmbeddedControlsTest {
 protected:
  TPictureRender* AddRender() {
    auto* render = AddControl(*Main().ZTData, new TPictureRender());
    render->PaintPicture();
    return render;
  }
};

TEST_F(RenderControlsTest, AVisibleRenderControlShowsItsPictureAtItsPlace) {
  TPictureRender* render = AddRender();
  Ready(50);
  TBitmap& shot = PaintAll();
  ASSERT_EQ(edit->RenderControls().size(), 1u);
  EXPECT_TRUE(render->visible);
  const TRect place = edit->ControlClientRect(render);
  EXPECT_EQ(render->DisplayRect(), place);
  EXPECT_EQ(render->SourceRect(), (TRect{0, 0, 320, 200}));
  const TRect client = edit->GetClientRect();
  const Integer y = (place.top + place.bottom) / 2 - client.top;
  EXPECT_EQ(shot.GetPixel(place.left - client.left + place.Width() / 4, y), clRed);
  EXPECT_EQ(shot.GetPixel(place.left - client.left + place.Width() * 3 / 4, y), clBlue);
  TBitmap crop(place.Width() + 40, place.Height() + 40, pf24bit);
  crop.Canvas()->CopyRect(TRect{0, 0, crop.Width(), crop.Height()}, shot.Canvas(),
                          TRect{place.left - client.left - 20, place.top - client.top - 20,
                                place.right - client.left + 20, place.bottom - client.top + 20});
  zt_test::ExpectMatchesGoldenFile(crop, zt_test::GoldenPath("pageeditor", "render_control_zoom50"));
}

// The pointer over a render control changes nothing of its picture: no repaint is asked.
TEST_F(RenderControlsTest, ThePointerOverARenderControlRepaintsNothing) {
  TPictureRender* render = AddRender();
  Ready(50);
  H().Pump();
  edit->DoCtrlWndProc(render, WM_MOUSEMOVE, 0, 0);
  edit->DoCtrlWndProc(render, WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(edit->RedrawPending());
  edit->DoCtrlWndProc(render, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(edit->RedrawPending());
}

TEST_F(RenderControlsTest, ARenderControlShowingNothingIsBlack) {
  // The base class shows nothing: its place is black whatever its own picture.
  auto* plain = AddControl(*Main().ZTData, new TNMBRenderControl(nullptr));
  Ready(50);
  const TBitmap& shot = PaintAll();
  const TRect place = edit->ControlClientRect(plain);
  const TRect client = edit->GetClientRect();
  EXPECT_EQ(shot.GetPixel((place.left + place.right) / 2 - client.left, (place.top + place.bottom) / 2 - client.top),
            clBlack);
}

// A render control drawn while its place is out of the client area (here: a page put out for
// export after the view scrolled away) is made invisible, and it is forgotten when it goes.
TEST_F(RenderControlsTest, ARenderControlOutOfViewIsMadeInvisible) {
  TPictureRender* render = AddRender();
  for (int i = 0; i < 200; ++i) Main().AddNL(u"Line below the control", 0, 0);
  Ready(100);
  PaintAll();
  ASSERT_EQ(edit->RenderControls().size(), 1u);
  EXPECT_TRUE(render->visible);
  edit->SetVScrollPos(edit->GetVMaxScrollPos());
  H().Pump();
  ASSERT_FALSE(RectsMeet(edit->ControlClientRect(render), edit->GetClientRect()));
  TBitmap page(edit->PageWidth100Pix(), edit->PageHeight100Pix(), pf24bit);
  edit->DrawPage(1, page.Width(), page.Height(), 0, 0, page.Canvas(), true, true, false);
  EXPECT_FALSE(render->visible);
  Main().Clear();
  EXPECT_TRUE(edit->RenderControls().empty());
}

// ---- Before painting, an inner editor narrower than the page is widened without formatting.

TEST_F(EmbeddedControlsTest, ANarrowMainEditorIsWidenedBeforePainting) {
  Ready();
  Main().SetModified(false);
  Main().SetBounds(Main().Left(), Main().Top(), 200, Main().Height());
  PaintAll();
  EXPECT_EQ(Main().Width(), edit->PageWidth100Pix() + 100);
  EXPECT_EQ(edit->ZTHeader()->Width(), edit->PageWidth100Pix() + 100);
  EXPECT_FALSE(Main().Modified());
  EXPECT_FALSE(Main().ZTData->State.Contains(zt::ztstSkipFormatting));
}

}  // namespace
}  // namespace nmb::test
