// Shared by the editor control tests: an editor control in a shown headless form with the
// fixed-advance style sheet, whose document logs the key commands it is asked for and may be
// shown rotated; helpers that type, press keys and read the caret, the undo groups and the beeps.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "layout/selection.h"
#include "platform/ui/input_method.h"
#include "tests/editor/editor_test_support.h"
#include "viewer/drop_target.h"

namespace zt::edit_test {

// An editor document that records the key commands it is asked for; with passThrough it also
// carries them out.
class TLoggingEditData : public TZTEditZTData {
 public:
  using TZTEditZTData::TZTEditZTData;
  std::vector<std::string> log;
  TZTDocRotation rotation = ztrotNone;
  bool atEdge = false;
  bool passThrough = false;
  int fullFormats = 0;
  int laidOutParas = 0;  // paragraphs laid out by full and partial passes

  TZTDocRotation GetRotation() override { return rotation; }
  void DoAfterFullFormat() override {
    ++fullFormats;
    TZTEditZTData::DoAfterFullFormat();
  }
  void DoAfterFormat(Integer startItemNo, Integer endItemNo, bool partial) override {
    for (Integer i = std::max<Integer>(startItemNo, 0); i <= endItemNo && i < ItemCount(); ++i)
      laidOutParas += IsParaStart(i) ? 1 : 0;
    TZTEditZTData::DoAfterFormat(startItemNo, endItemNo, partial);
  }
  bool OnBackSpacePress_(bool Ctrl, bool MultiDelete, bool FromNextLine) override {
    log.push_back(std::string("backspace") + (Ctrl ? "+c" : ""));
    return passThrough && TZTEditZTData::OnBackSpacePress_(Ctrl, MultiDelete, FromNextLine);
  }
  bool OnDeletePress_(bool Ctrl, bool MovedFromLineEnd) override {
    log.push_back(std::string("delete") + (Ctrl ? "+c" : ""));
    return passThrough && TZTEditZTData::OnDeletePress_(Ctrl, MovedFromLineEnd);
  }
  bool OnEnterPress_(bool Shift, bool Recursive) override {
    log.push_back(std::string("enter") + (Shift ? "+s" : ""));
    return passThrough && TZTEditZTData::OnEnterPress_(Shift, Recursive);
  }
  bool OnHomePress(bool s, bool c) override { return Log("home", s, c) || (passThrough && TZTEditZTData::OnHomePress(s, c)); }
  bool OnEndPress(bool s, bool c) override { return Log("end", s, c) || (passThrough && TZTEditZTData::OnEndPress(s, c)); }
  bool OnLeftPress(bool s, bool c) override { return Log("left", s, c) || (passThrough && TZTEditZTData::OnLeftPress(s, c)); }
  bool OnRightPress(bool s, bool c) override {
    return Log("right", s, c) || (passThrough && TZTEditZTData::OnRightPress(s, c));
  }
  bool OnUpPress(bool s, bool c) override { return Log("up", s, c) || (passThrough && TZTEditZTData::OnUpPress(s, c)); }
  bool OnDownPress(bool s, bool c) override { return Log("down", s, c) || (passThrough && TZTEditZTData::OnDownPress(s, c)); }
  void OnPgUpPress(bool s) override {
    Log("pgup", s, false);
    if (passThrough) TZTEditZTData::OnPgUpPress(s);
  }
  void OnPgDownPress(bool s) override {
    Log("pgdown", s, false);
    if (passThrough) TZTEditZTData::OnPgDownPress(s);
  }

 private:
  bool Log(const char* what, bool s, bool c) {
    log.push_back(std::string(what) + (s ? "+s" : "") + (c ? "+c" : ""));
    return atEdge;
  }
};

class TTestEdit : public TZentrovaEdit {
 public:
  TTestEdit()
      : TZentrovaEdit(nullptr, [](TCustomZentrova* z) -> TZentrovaZTData* { return new TLoggingEditData(z); }) {}
  TLoggingEditData& Log() { return static_cast<TLoggingEditData&>(EditData()); }
  // WM_SETREDRAW as it arrives (0 or 1).
  std::vector<int> redraws;
  int changes = 0;
  void WndProc(platform::TMessage& m) override {
    if (m.Msg == platform::WM_SETREDRAW) redraws.push_back(static_cast<int>(m.WParam));
    TZentrovaEdit::WndProc(m);
  }
};

// A new list style of two numbered levels, "1." and "1.a)".
inline void AddTwoLevelList(TZTStyle& style) {
  TZTListInfo* list = style.ListStyles()->Add();
  TZTListLevel* top = list->Levels().Add();
  top->SetListType(ztlstDecimal);
  top->SetFormatString("%0:s.");
  TZTListLevel* inner = list->Levels().Add();
  inner->SetListType(ztlstLowerAlpha);
  inner->SetFormatString("%0:s.%1:s)");
}

// Drags data over the editor's drop target and drops it at the screen point `at`, or leaves when
// the target refuses it; the effect.
inline platform::UINT DropOnto(TCustomZentrovaEdit& editor, platform::TDataObject& data, platform::TPoint at,
                               platform::UINT allowed, platform::UINT keys = 0) {
  TZTDropTarget* target = editor.DropTarget();
  EXPECT_NE(target, nullptr);
  platform::UINT effect = allowed;
  target->DragEnter(data, keys, at, effect);
  if (effect == platform::DROPEFFECT_NONE) {
    target->DragLeave();
    return effect;
  }
  effect = allowed;
  target->Drop(data, keys, at, effect);
  return effect;
}

class EditControlFixture : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 700, 500);
    edit = std::make_unique<TTestEdit>();
    edit->SetStyle(&style);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 400, 300);
    edit->HandleNeeded();
    // Formatting on window creation gave the empty document its empty paragraph.
    edit->Clear();
    edit->OnChange = [this](platform::TObject*) { ++edit->changes; };
  }
  void TearDown() override {
    edit.reset();
    form.reset();
    UiTest::TearDown();
  }
  TZTEditZTData& Doc() { return edit->EditData(); }
  // Drags the selection of `source` with the mouse to `to` (on the screen) and drops it there;
  // the editor is freed while the drag is held, in the drop event of `target` (when the drop gets
  // that far) or from a tick of the held drag. Whether it went during the drag; it is gone after.
  template <class Editor>
  bool DragFromEditorFreedWhileHeld(std::unique_ptr<Editor>& source, TCustomZentrovaEdit& target, platform::TPoint to,
                                    bool inDropEvent) {
    H().MouseDown(platform::mbLeft, source->ClientToScreen({4, 4}));
    H().MouseMove(to);
    H().MouseMove({to.x + 1, to.y});
    if (inDropEvent) {
      H().MouseUp(platform::mbLeft, {to.x + 1, to.y});
      target.OnOleDrop = [&](TCustomZentrovaEdit*, platform::TDataObject*, platform::TShiftState, Integer, Integer,
                             TZTOleDropEffects, TZTOleDropEffect&, bool&) { source.reset(); };
    } else {
      H().OnDragIdle = [&]() {
        source.reset();
        H().MouseUp(platform::mbLeft, {to.x + 1, to.y});
        H().OnDragIdle = nullptr;
        return true;
      };
    }
    source->ZTData->DoDrag();
    H().OnDragIdle = nullptr;
    target.OnOleDrop = nullptr;
    H().Pump();
    const bool freed = !source;
    source.reset();
    return freed;
  }
  // A drag with the mouse as a user makes it: pressed at `press` (on the screen), moved past the
  // drag distance (the drag starts from the message that posts), moved to `to` and let go there,
  // with Ctrl held from the last move on for a copy. Whether the drag ran to the release; a press
  // that started none is let go where it was.
  bool MouseDrag(platform::TPoint press, platform::TPoint to, bool ctrl) {
    H().MouseDown(platform::mbLeft, press);
    H().MouseMove({press.x + 8, press.y});
    int step = 0;
    H().OnDragIdle = [&]() {
      switch (step++) {
        case 0: H().MouseMove(to); return true;
        case 1:
          if (ctrl) H().KeyDown(platform::VK_CONTROL);
          H().MouseMove({to.x + 1, to.y});
          return true;
        case 2: H().MouseUp(platform::mbLeft, {to.x + 1, to.y}); return true;
        default: return false;
      }
    };
    H().Pump();
    H().OnDragIdle = nullptr;
    if (ctrl && step > 1) H().KeyUp(platform::VK_CONTROL);
    if (step == 0) H().MouseUp(platform::mbLeft, {press.x + 8, press.y});
    H().Pump();
    return step == 3;
  }
  // Another editor on the form and the sheet, at (10, top), holding one paragraph of text.
  std::unique_ptr<TTestEdit> AnotherEditor(const std::u16string& text, Integer top = 320) {
    auto other = std::make_unique<TTestEdit>();
    other->SetStyle(&style);
    other->SetParent(form.get());
    other->SetBounds(10, top, 300, 100);
    other->HandleNeeded();
    other->Clear();
    other->AddNL(text, 0, 0);
    other->Format();
    return other;
  }
  // Formats and puts the keyboard focus on the editor.
  void Ready() {
    edit->Format();
    edit->SetFocus();
    H().Pump();
  }
  void PutCaret(Integer itemNo, Integer offs) {
    DoSetSelectionBounds(Doc(), itemNo, offs, itemNo, offs);
    Doc().DoOnSelection(false);
  }
  std::string Caret() { return std::to_string(Doc().GetCurItemNo()) + ":" + std::to_string(Doc().GetOffsetInCurItem()); }
  // Characters as WM_CHAR through the queue.
  void Type(const std::u16string& text) {
    for (char16_t c : text) H().Char(c);
    H().Pump();
  }
  // A key with modifiers held, through the queue.
  void Press(platform::Word vk, platform::TShiftState shift = {}) {
    if (shift.Contains(platform::ssCtrl)) H().KeyDown(platform::VK_CONTROL);
    if (shift.Contains(platform::ssAlt)) H().KeyDown(platform::VK_MENU);
    if (shift.Contains(platform::ssShift)) H().KeyDown(platform::VK_SHIFT);
    H().KeyDown(vk);
    H().KeyUp(vk);
    if (shift.Contains(platform::ssShift)) H().KeyUp(platform::VK_SHIFT);
    if (shift.Contains(platform::ssAlt)) H().KeyUp(platform::VK_MENU);
    if (shift.Contains(platform::ssCtrl)) H().KeyUp(platform::VK_CONTROL);
    H().Pump();
  }
  // The undo list's groups, oldest first: kind and caption.
  std::vector<std::string> UndoGroups() {
    std::vector<std::string> out;
    TZTUndoList& list = *Doc().UndoList;
    for (Integer i = 0; i < list.Count(); ++i)
      out.push_back(std::to_string(list.Groups(i)->UndoType) + "/" + Utf8(list.Groups(i)->Caption));
    return out;
  }
  std::size_t Beeps() { return H().Beeps().size(); }
  // Item text as the dump shows it.
  std::string ItemText(Integer itemNo) { return ItemTextForDump(*Doc().GetItem(itemNo)); }
  void UndoAll() {
    while (edit->UndoAction() != ztutNone) edit->Undo();
  }

  TFixedStyle style;  // outlives the editor
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TTestEdit> edit;
};

// Three lines ("first line", "second line", "third line") in the focused editor, its document
// shown turned by the test's parameter.
class TurnedLinesFixture : public EditControlFixture, public ::testing::WithParamInterface<TZTDocRotation> {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    edit->Log().rotation = GetParam();
    for (const char16_t* line : {u"first line", u"second line", u"third line"}) edit->AddNL(line, 0, 0);
    Ready();
  }
};

}  // namespace zt::edit_test
