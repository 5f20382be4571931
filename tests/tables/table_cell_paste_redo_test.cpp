// A copy pasted into an open cell editor and typed after through the keyboard, the cell left in
// each way a user leaves it (call, click elsewhere, Esc, focus elsewhere): the edit is one undo step of the holding editor, and redoing all
// that was undone gives back the document byte for byte, also when the cell is left between the
// steps.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editor/undo_lists.h"
#include "layout/selection.h"
#include "tables/table_inplace_edit.h"
#include "tests/editor/edit_case_support.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using edit_test::NativeBytes;
using edit_test::TTestEdit;
using edit_test::Utf8;

enum class TLeave { Api, ClickElsewhere, Escape, FocusAway };

class CellPasteRedoTest : public edit_test::EditControlFixture, public ::testing::WithParamInterface<std::tuple<TLeave, bool, bool>> {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    other = std::make_unique<TTestEdit>();
    other->SetStyle(&style);
    other->SetParent(form.get());
    other->SetBounds(10, 320, 400, 150);
    other->HandleNeeded();
  }
  void TearDown() override {
    other.reset();
    EditControlFixture::TearDown();
  }
  // "alpha beta", a 2x2 table whose first cell holds `first`, "gamma delta".
  void Fill(TTestEdit& e, const std::u16string& first) {
    e.Clear();
    e.AddNL(u"alpha beta", 0, 0);
    auto t = std::make_unique<TZTTableItemInfo>(2, 2, e.ZTData);
    t->ParaNo = 0;
    const std::u16string texts[] = {first, u"0", u"0", u"x"};
    for (Integer i = 0; i < 4; ++i) SetText(*t->GetCells(i / 2, i % 2), texts[i]);
    e.AddItem(u"", std::move(t));
    e.AddNL(u"gamma delta", 0, 0);
    e.Format();
  }
  TZTTableItemInfo& TableOf(TTestEdit& e) { return *static_cast<TZTTableItemInfo*>(e.EditData().GetItem(1)); }
  std::string FirstCell() {
    TCustomZTData* d = TableOf(*edit).GetCells(0, 0)->GetZTData();
    std::string s;
    for (Integer i = 0; i < d->ItemCount(); ++i) s += Utf8(d->GetItemTextW(i));
    return s;
  }
  void Leave(TLeave how) {
    switch (how) {
      case TLeave::Api: TableOf(*edit).DestroyInplace(true); break;
      case TLeave::ClickElsewhere: H().Click(platform::mbLeft, edit->ClientToScreen({5, 5})); break;
      case TLeave::Escape: Press(platform::VK_ESCAPE); break;
      case TLeave::FocusAway: other->SetFocus(); break;
    }
    H().Pump();
  }
  // "lpha" copied from the other editor's first cell, pasted at 0:2 of this one's and "typed"
  // typed after it; the cell left then.
  void PasteAndType() {
    Fill(*other, u"alpha");
    Fill(*edit, u"c");
    Ready();
    edit->ClearUndo();
    TZTTableItemInfo& a = TableOf(*other);
    a.EditCell(0, 0);
    auto* source = dynamic_cast<TZTTableInplaceEdit*>(other->InplaceEditor());
    ASSERT_NE(source, nullptr);
    SetSelectionBounds(source->EditData(), 0, 2, 0, 6);
    other->CopyZTF();
    a.DestroyInplace(true);
    H().Pump();
    edit->SetFocus();
    H().Pump();
    TableOf(*edit).EditCell(0, 0);
    auto* cell = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
    ASSERT_NE(cell, nullptr);
    SetSelectionBounds(cell->EditData(), 0, 2, 0, 2);
    cell->EditData().DoOnSelection(false);
    ASSERT_TRUE(edit->PasteZTF());
    H().Pump();
    Type(u"typed");
    Leave(std::get<0>(GetParam()));
  }
  void CloseCell() {
    if (edit->InplaceEditor()) TableOf(*edit).DestroyInplace(true);
    H().Pump();
  }
  // Ctrl+Z, or Ctrl+Shift+Z for redo, through the focused window.
  void KeyStep(bool redo) {
    H().KeyDown(platform::VK_CONTROL);
    if (redo) H().KeyDown(platform::VK_SHIFT);
    H().PressKey('Z');
    if (redo) H().KeyUp(platform::VK_SHIFT);
    H().KeyUp(platform::VK_CONTROL);
    H().Pump();
  }

  std::unique_ptr<TTestEdit> other;
};

TEST_P(CellPasteRedoTest, RedoingWhatWasUndoneGivesBackThePasteAndTheTyping) {
  const auto [how, keys, leaveBetween] = GetParam();
  PasteAndType();
  ASSERT_EQ(FirstCell(), "clphatyped");
  CloseCell();
  EXPECT_EQ(Doc().UndoList->Count(), 1);
  const std::string after = NativeBytes(*edit);
  for (int n = 0; edit->UndoAction() != ztutNone && n < 40; ++n) {
    keys ? KeyStep(false) : (edit->Undo(), H().Pump());
    if (leaveBetween) Leave(how);
  }
  EXPECT_EQ(FirstCell(), "c");
  for (int n = 0; edit->RedoAction() != ztutNone && n < 40; ++n) {
    keys ? KeyStep(true) : (edit->Redo(), H().Pump());
    if (leaveBetween) Leave(how);
  }
  EXPECT_EQ(FirstCell(), "clphatyped");
  CloseCell();
  EXPECT_TRUE(NativeBytes(*edit) == after);
}

// Every way of leaving, with calls or keys, the cell left after every step or not; not the keys
// with the focus moved away after every step (they go to the other editor then). (Tab types a
// tab in a cell of an editor that takes tabs.)
std::vector<std::tuple<TLeave, bool, bool>> Roads() {
  std::vector<std::tuple<TLeave, bool, bool>> roads;
  for (TLeave how : {TLeave::Api, TLeave::ClickElsewhere, TLeave::Escape, TLeave::FocusAway})
    for (bool keys : {false, true})
      for (bool between : {false, true})
        if (!(keys && between && how == TLeave::FocusAway)) roads.emplace_back(how, keys, between);
  return roads;
}

INSTANTIATE_TEST_SUITE_P(Leaving, CellPasteRedoTest, ::testing::ValuesIn(Roads()));

// The same through calls as a program makes them: the copy pasted into the open cell, text
// inserted by the cell editor's InsertText, the cell closed after every undo and redo step.
class CellInsertTextRedoTest : public edit_test::EditControlFixture {
 protected:
  // "alpha beta", a 2x2 table "c00" "c01" "c10" "c11", "gamma delta".
  static void Fill(TTestEdit& e) {
    e.Clear();
    e.AddNL(u"alpha beta", 0, 0);
    auto t = std::make_unique<TZTTableItemInfo>(2, 2, e.ZTData);
    t->ParaNo = 0;
    const std::u16string texts[] = {u"c00", u"c01", u"c10", u"c11"};
    for (Integer i = 0; i < 4; ++i) SetText(*t->GetCells(i / 2, i % 2), texts[i]);
    e.AddItem(u"", std::move(t));
    e.AddNL(u"gamma delta", 0, 0);
    e.Format();
  }
  TZTTableItemInfo& Table() { return *static_cast<TZTTableItemInfo*>(Doc().GetItem(1)); }
  std::string FirstCell() {
    TCustomZTData* d = Table().GetCells(0, 0)->GetZTData();
    std::string s;
    for (Integer i = 0; i < d->ItemCount(); ++i) s += Utf8(d->GetItemTextW(i));
    return s;
  }
  void CloseCell() {
    Table().DestroyInplace(true);
    H().Pump();
  }
  // "lpha" of the other editor (filled) copied, pasted into the first cell after its "c",
  // "typed" inserted after it, the cell closed.
  void PasteAndTypeInTheFirstCell(TTestEdit& other) {
    other.SetSelectionBounds(0, 2, 0, 6);
    other.CopyZTF();
    Table().EditCell(0, 0);
    auto* cell = dynamic_cast<TZTTableInplaceEdit*>(edit->InplaceEditor());
    ASSERT_NE(cell, nullptr);
    cell->SetSelectionBounds(0, 2, 0, 2);
    ASSERT_TRUE(edit->PasteZTF());
    cell->InsertText(u"typed");
    CloseCell();
  }
};

TEST_F(CellInsertTextRedoTest, RedoAfterAPasteAndInsertedTextInACellGivesBackTheBytes) {
  std::unique_ptr<TTestEdit> a = AnotherEditor(u"", 320);
  Fill(*a);
  Fill(*edit);
  Ready();
  edit->SetUndoLimit(-1);
  const std::string before = NativeBytes(*edit);
  ASSERT_NO_FATAL_FAILURE(PasteAndTypeInTheFirstCell(*a));
  ASSERT_EQ(FirstCell(), "clphatyped00");
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  const std::string after = NativeBytes(*edit);
  Integer undone = 0;
  for (; edit->UndoAction() != ztutNone && undone < 40; ++undone) {
    edit->Undo();
    H().Pump();
    CloseCell();
  }
  EXPECT_EQ(FirstCell(), "c00");
  EXPECT_TRUE(NativeBytes(*edit) == before);
  for (Integer n = 0; edit->RedoAction() != ztutNone && n < undone; ++n) {
    edit->Redo();
    H().Pump();
    CloseCell();
  }
  EXPECT_EQ(FirstCell(), "clphatyped00");
  EXPECT_TRUE(NativeBytes(*edit) == after);
}

// What was done in the cell before it was left is one step of the holding editor: one Undo gives
// back the bytes before the paste, one Redo those after the typing, the cell left or not between.
TEST_F(CellInsertTextRedoTest, OneUndoAndOneRedoTakeTheCellsEditsBackAndGiveThemBack) {
  for (const bool leaveBetween : {false, true}) {
    SCOPED_TRACE(leaveBetween ? "the cell left between" : "the cell open between");
    std::unique_ptr<TTestEdit> a = AnotherEditor(u"", 320);
    Fill(*a);
    Fill(*edit);
    Ready();
    edit->ClearUndo();
    const std::string before = NativeBytes(*edit);
    ASSERT_NO_FATAL_FAILURE(PasteAndTypeInTheFirstCell(*a));
    const std::string after = NativeBytes(*edit);
    for (int round = 0; round < 2; ++round) {
      edit->Undo();
      H().Pump();
      if (leaveBetween) {
        CloseCell();
        EXPECT_EQ(FirstCell(), "c00");
        EXPECT_TRUE(NativeBytes(*edit) == before) << "undo " << round;
      }
      edit->Redo();
      H().Pump();
      CloseCell();
      EXPECT_EQ(FirstCell(), "clphatyped00");
      EXPECT_TRUE(NativeBytes(*edit) == after) << "redo " << round;
    }
  }
}

}  // namespace
}  // namespace zt::table_test
