// The editor control: key dispatch with rotation and right-to-left remapping, shortcuts, dialog
// codes, edit-control messages, update nesting, read-only mode, events, the input language and
// the input method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "platform/ui/window_registry.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

using platform::ssAlt;
using platform::ssCtrl;
using platform::ssShift;

// ---- Arrow keys under rotation and direction.

struct RemapCase {
  // One row of the table: the rotation and direction, then the key that each physical arrow has to
  // act as.
  TZTDocRotation rotation;
  bool rtl;
  platform::Word left, up, right, down;  // what Left, Up, Right, Down act as
};

// The turn is applied first and the left-right swap to its result. With ztrot90 and right-to-left,
// Up turns into Left and is then swapped to Right, while Left turns into Down and stays Down.
// Swapping before turning would make Left come out as Up.
TEST(RemapArrowKeyTest, RotationTurnsTheArrowsAndRightToLeftSwapsLeftAndRight) {
  using namespace platform;
  const RemapCase cases[] = {
      {ztrotNone, false, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN},  {ztrot90, false, VK_DOWN, VK_LEFT, VK_UP, VK_RIGHT},
      {ztrot180, false, VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP},   {ztrot270, false, VK_UP, VK_RIGHT, VK_DOWN, VK_LEFT},
      {ztrotNone, true, VK_RIGHT, VK_UP, VK_LEFT, VK_DOWN},   {ztrot90, true, VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT},
  };
  for (const RemapCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation) + (c.rtl ? " rtl" : ""));
    EXPECT_EQ(RemapArrowKey(VK_LEFT, c.rotation, c.rtl), c.left);
    EXPECT_EQ(RemapArrowKey(VK_UP, c.rotation, c.rtl), c.up);
    EXPECT_EQ(RemapArrowKey(VK_RIGHT, c.rotation, c.rtl), c.right);
    EXPECT_EQ(RemapArrowKey(VK_DOWN, c.rotation, c.rtl), c.down);
    // Keys other than the arrows pass through unchanged, whatever the rotation and direction.
    EXPECT_EQ(RemapArrowKey(VK_HOME, c.rotation, c.rtl), VK_HOME);
  }
}

class EditControlTest : public EditControlFixture {
 protected:
  void SetUp() override {
    // The base set-up creates the editor, so it has to run before anything is added to it.
    EditControlFixture::SetUp();
    edit->AddNL(u"hello", 0, 0);
    edit->AddNL(u"world", 0, 0);
    Ready();
    // Offsets count from 1 and stand before the character of that number, so 4 lies between the
    // third and fourth letters. The texts expected by later tests all depend on this starting
    // place.
    PutCaret(0, 4);  // hel|lo
  }
  std::vector<std::string>& Log() { return edit->Log().log; }
};

// The logging document only records the commands and carries none of them out, so the log shows
// what each key was turned into. Shift and Ctrl must survive the remapping: Shift+Up under ztrot90
// arrives as "left+s", and Ctrl+Left in right-to-left mode as "right+c".
TEST_F(EditControlTest, ArrowKeysFollowTheDocumentRotationAndTheControlDirection) {
  Press(platform::VK_LEFT);
  edit->Log().rotation = ztrot90;
  Press(platform::VK_LEFT);
  Press(platform::VK_UP, {ssShift});
  edit->Log().rotation = ztrotNone;
  edit->SetBiDiMode(ztbdRightToLeft);
  Press(platform::VK_LEFT, {ssCtrl});
  EXPECT_EQ(Log(), (std::vector<std::string>{"left", "down", "left+s", "right+c"}));
}

TEST_F(EditControlTest, CaretKeysAtTheEdgeReportWhereTheCaretGetsOut) {
  std::vector<TZTGetOutDirection> outs;
  edit->OnCaretGetOut = [&](TCustomZentrovaEdit* sender, TZTGetOutDirection d) {
    EXPECT_EQ(sender, edit.get());
    outs.push_back(d);
  };
  // Makes the logged caret commands return true, which the control takes as the caret trying to
  // leave the document.
  edit->Log().atEdge = true;
  for (platform::Word key : {platform::VK_HOME, platform::VK_END, platform::VK_LEFT, platform::VK_UP,
                             platform::VK_RIGHT, platform::VK_DOWN, platform::VK_PRIOR})
    Press(key);
  // Seven keys give six directions: the page-up command returns nothing, so it has no edge to
  // report.
  EXPECT_EQ(outs, (std::vector<TZTGetOutDirection>{ztdTop, ztdBottom, ztdLeft, ztdUp, ztdRight, ztdDown}));
}

TEST_F(EditControlTest, DeletionAndEnterKeysReachTheDocument) {
  // Compared as a difference, because building the text in the set-up may already have counted
  // changes.
  const int changes = edit->changes;
  Press(platform::VK_BACK);
  Press(platform::VK_DELETE, {ssCtrl});
  Press(platform::VK_RETURN, {ssShift});
  EXPECT_EQ(Log(), (std::vector<std::string>{"backspace", "delete+c", "enter+s"}));
  EXPECT_EQ(edit->changes, changes);  // the keys only reached the log: nothing changed, nothing is announced
  edit->SetEditorOptions({ztoDoNotWantShiftReturns});
  Press(platform::VK_RETURN, {ssShift});
  edit->SetEditorOptions({ztoDoNotWantReturns});
  Press(platform::VK_RETURN);
  // Still the three entries from before: both Return presses were held back by the options and
  // never became an enter command.
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(EditControlTest, CtrlTabTypesATabAndCtrlUpDownScroll) {
  // Ctrl+Tab then types two spaces at the caret, turning "hel|lo" into "hel  lo".
  style.SetSpacesInTab(2);
  Press(platform::VK_TAB, {ssCtrl});
  EXPECT_EQ(ItemText(0), "hel  lo");
  // Too low for both lines, so that there is something to scroll; the new size needs a fresh
  // format before the scroll position is read.
  edit->SetBounds(10, 10, 200, 30);
  edit->Format();
  const Integer before = edit->VScrollPos();
  Press(platform::VK_DOWN, {ssCtrl});
  EXPECT_EQ(edit->VScrollPos(), before + 1);
  Press(platform::VK_UP, {ssCtrl});
  EXPECT_EQ(edit->VScrollPos(), before);
  EXPECT_EQ(Log(), std::vector<std::string>{});  // no caret key reached the document
}

// The rows differ by fixed amounts: ztoWantTabs adds 2 (129 to 131), and ztoDoNotWantReturns takes
// away 4 (133 to 129). ztoCtrlJumps adds nothing, since 133 to 135 is accounted for by the tabs
// alone. CM_WANTSPECIALKEY for Return has to agree with the same option.
TEST_F(EditControlTest, DialogCodesFollowTheEditorOptions) {
  using namespace platform;
  struct Row {
    TZTEditorOptions options;
    LRESULT code;
    LRESULT enterWanted;
  };
  const Row rows[] = {
      {{ztoCtrlJumps, ztoWantTabs}, 135, 1},
      {{}, 133, 1},
      {{ztoDoNotWantReturns}, 129, 0},
      {{ztoDoNotWantReturns, ztoWantTabs}, 131, 0},
  };
  for (const Row& r : rows) {
    edit->SetEditorOptions(r.options);
    EXPECT_EQ(edit->Perform(WM_GETDLGCODE), r.code);
    EXPECT_EQ(edit->Perform(CM_WANTSPECIALKEY, VK_RETURN), r.enterWanted);
  }
}

// Each typed character is an undo step of its own, so from "helxylo" one undo removes only the y.
// The messages answer 1 when there was something to undo or redo and 0 when there was not.
TEST_F(EditControlTest, UndoShortcutsAndEditMessages) {
  using namespace platform;
  EXPECT_EQ(edit->Perform(EM_CANUNDO), 0);
  Type(u"xy");
  EXPECT_EQ(edit->Perform(EM_CANUNDO), 1);
  EXPECT_EQ(edit->Perform(EM_CANREDO), 0);
  Press('Z', {ssCtrl});
  EXPECT_EQ(ItemText(0), "helxlo");
  EXPECT_EQ(edit->Perform(EM_CANREDO), 1);
  // Alt+Backspace undoes too; its system character is swallowed, not typed.
  H().KeyDown(VK_MENU);
  // Pressed while Alt is down, with the character sent by hand before the keys are released, in
  // the order a keyboard would give them.
  H().KeyDown(VK_BACK);
  H().Char(u'\b');
  H().KeyUp(VK_BACK);
  H().KeyUp(VK_MENU);
  H().Pump();
  EXPECT_EQ(ItemText(0), "hello");
  EXPECT_EQ(edit->Perform(EM_REDO), 1);
  EXPECT_EQ(ItemText(0), "helxlo");
  Press('Z', {ssCtrl, ssShift});
  EXPECT_EQ(ItemText(0), "helxylo");
  EXPECT_EQ(edit->Perform(EM_REDO), 0);
  // Two steps are left here: this one takes back the y and the EM_UNDO after it the x, which
  // leaves the third call nothing to do.
  EXPECT_EQ(edit->Perform(WM_UNDO), 1);
  EXPECT_EQ(edit->Perform(EM_UNDO), 1);
  EXPECT_EQ(edit->Perform(EM_UNDO), 0);  // nothing left: answers 0, undo beeps
  EXPECT_EQ(ItemText(0), "hello");
}

TEST_F(EditControlTest, ReadOnlyUndoBeepsAndChangesNothingButStillAnswers) {
  Type(u"x");
  edit->SetReadOnly(true);
  const std::size_t beeps = Beeps();
  // The answer is 1 although nothing is undone; the refusal shows only in the beep and the
  // unchanged text.
  EXPECT_EQ(edit->Perform(platform::WM_UNDO), 1);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(ItemText(0), "helxlo");
  // The refused undo has not used up its step: the typing is still there to be undone.
  EXPECT_EQ(edit->UndoAction(), ztutTyping);
}

TEST_F(EditControlTest, CanPasteAsksTheClipboardUnlessReadOnly) {
  using namespace platform;
  TClipboardModel& clipboard = TClipboardModel::Instance();
  // The test object's address serves as the clipboard owner, and the same one has to be passed to
  // each call up to Close.
  ASSERT_TRUE(clipboard.Open(this));
  clipboard.Empty(this);
  // Four bytes: the UTF-16 "x" and its 16-bit terminator. The length is given because a plain
  // literal would be cut at its first zero byte.
  clipboard.SetData(this, CF_UNICODETEXT, std::string("x\0\0\0", 4));
  clipboard.Close(this);
  EXPECT_EQ(edit->Perform(EM_CANPASTE, CF_UNICODETEXT), 1);
  EXPECT_EQ(edit->Perform(EM_CANPASTE, CF_BITMAP), 0);
  EXPECT_EQ(edit->Perform(EM_CANPASTE, 0xC123), 0);
  edit->SetReadOnly(true);
  EXPECT_EQ(edit->Perform(EM_CANPASTE, CF_UNICODETEXT), 0);
}

// Only the outermost pair reaches the window. The nesting goes 1, 2, 1, 0, and WM_SETREDRAW is
// sent on leaving and on returning to zero, so the log holds one 0 and one 1. The surplus
// EndUpdate sends nothing.
TEST_F(EditControlTest, UpdateNestingSwitchesRedrawOnceEachWayAndPaintsAtTheEnd) {
  // Paints whatever is outstanding, so that the update region found later comes from the
  // insertion.
  edit->Update();
  edit->BeginUpdate();
  edit->BeginUpdate();
  EXPECT_TRUE(edit->RedrawSuspended());
  edit->InsertText(u"ab");
  edit->Update();  // marked, not painted while suspended
  platform::TRect pending;
  EXPECT_TRUE(platform::GetUpdateRect(edit->Handle(), &pending));
  edit->EndUpdate();
  EXPECT_TRUE(edit->RedrawSuspended());
  edit->EndUpdate();
  edit->EndUpdate();  // unbalanced: nothing
  EXPECT_FALSE(edit->RedrawSuspended());
  EXPECT_EQ(edit->redraws, (std::vector<int>{0, 1}));
  H().Pump();
  EXPECT_FALSE(platform::GetUpdateRect(edit->Handle(), &pending));
}

TEST_F(EditControlTest, ChangeEventsAndSenders) {
  std::vector<std::string> events;
  edit->OnChanging = [&](TCustomZentrovaEdit* s, bool& can) {
    EXPECT_EQ(s, edit.get());
    events.push_back("changing");
    // The count includes the entry just pushed. It is 1 at the first keystroke and 3 at the
    // second, both allowed, and 5 at the third, which is refused.
    can = events.size() < 4;
  };
  edit->OnChange = [&](platform::TObject* s) {
    EXPECT_EQ(s, edit.get());
    events.push_back("change");
  };
  edit->SetModified(false);
  Type(u"ab");
  EXPECT_TRUE(edit->Modified());
  const std::size_t beeps = Beeps();
  Type(u"c");  // OnChanging refuses the third keystroke
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change", "changing", "change", "changing"}));
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(ItemText(0), "helablo");
}

TEST_F(EditControlTest, AssignEventsCopiesTheEditorEventsButNotOnChange) {
  TTestEdit other;
  int seen = 0;
  other.OnItemTextEdit = [&](auto...) { ++seen; };
  other.OnChanging = [&](TCustomZentrovaEdit*, bool&) { ++seen; };
  // Handlers that must not be copied add 100 and the others add 1, so a wrongly copied one would
  // show in the total.
  other.OnChange = [&](platform::TObject*) { seen += 100; };
  other.OnCaretGetOut = [&](TCustomZentrovaEdit*, TZTGetOutDirection) { seen += 100; };
  auto change = edit->OnChange;
  // Cleared beforehand, so that finding it set afterwards could only mean it was copied from the
  // other editor.
  edit->OnCaretGetOut = nullptr;
  edit->AssignEvents(other);
  EXPECT_TRUE(edit->OnItemTextEdit);
  EXPECT_TRUE(edit->OnChanging);
  EXPECT_FALSE(edit->OnCaretGetOut);
  Type(u"q");
  EXPECT_EQ(seen, 2);  // OnChanging and OnItemTextEdit; OnChange stayed this editor's
}

TEST_F(EditControlTest, TabNavigationOtherThanNoneIsRefused) {
  edit->SetTabNavigation(zttnNone);
  // The refusal must come before the property is touched, since the old value has to survive the
  // exception.
  EXPECT_THROW(edit->SetTabNavigation(zttnTab), EZentrovaError);
  EXPECT_EQ(edit->TabNavigation(), zttnNone);
}

TEST_F(EditControlTest, InputLanguageChangeFindsOrAddsAStyleOfTheCharset) {
  edit->SetEditorOptions({ztoAutoSwitchLang});
  PutCaret(0, 1);
  edit->SetCurTextStyleNo(2);  // the 8-bit style
  const Integer count = style.TextStyles()->Count();
  std::vector<Integer> added;
  edit->OnAddStyle = [&](TCustomZentrova*, TCustomZTInfo*) { added.push_back(style.TextStyles()->Count()); };
  EXPECT_EQ(edit->Perform(platform::WM_INPUTLANGCHANGE, 204, 0x0419), 1);  // Russian
  EXPECT_EQ(style.TextStyles()->Count(), count + 1);
  // Indexes start at 0, so the old count is the index of the style just appended.
  EXPECT_EQ(edit->CurTextStyleNo(), count);
  EXPECT_EQ(style.TextStyles()->Items(count)->Charset(), 204);
  EXPECT_FALSE(style.TextStyles()->Items(count)->Standard());
  EXPECT_EQ(added.size(), 1u);
  // Back to the starting style, so that the second message has to search again; it must reuse the
  // added style rather than append another.
  edit->SetCurTextStyleNo(2);
  EXPECT_EQ(edit->Perform(platform::WM_INPUTLANGCHANGE, 204, 0x0419), 1);  // found this time
  EXPECT_EQ(style.TextStyles()->Count(), count + 1);
  EXPECT_EQ(edit->CurTextStyleNo(), count);
}

// A finished composition goes in as pasted Unicode text: over a selection of tagged text it takes
// the tag of the text it replaces and joins it.
TEST_F(EditControlTest, InputMethodResultsKeepTheCurrentTag) {
  using namespace platform;
  Doc().GetItem(0)->Tag = u"note";
  // From before the third character to before the fifth, which covers the two letters l.
  SetSelectionBounds(Doc(), 0, 3, 0, 5);  // "ll"
  InputImeResult(u"\u65E5");
  H().Pump();
  EXPECT_EQ(ItemText(0), "he\u65E5o");
  EXPECT_EQ(Doc().GetItem(0)->Tag, u"note");
}

TEST_F(EditControlTest, InputMethodResultIsInsertedAndTheWindowPlacedAtTheCaret) {
  using namespace platform;
  edit->Perform(WM_IME_STARTCOMPOSITION);
  const TImeWindowState& ime = ImeWindowState(edit->Handle());
  ASSERT_TRUE(ime.hasWindow);
  EXPECT_TRUE(ime.hasFont);
  EXPECT_EQ(ime.window.dwStyle, CFS_RECT);
  // The composition window is expected at the caret's own entry in the layout, and its rectangle
  // starts at the left margin.
  const TZTCharPos& p = Doc().CharEnds.Items(Doc().CaretOffs);
  EXPECT_EQ(ime.window.ptCurrentPos.x, p.X);
  EXPECT_EQ(ime.window.rcArea.left, edit->LeftMargin());
  InputImeResult(u"\u65E5\u672C");
  H().Pump();
  EXPECT_EQ(ItemText(0), "hel\u65E5\u672Clo");
  // Two characters went in at offset 4, so the caret moves to 6.
  EXPECT_EQ(Caret(), "0:6");
  // With a Korean layout the composition window is placed by a point instead of a rectangle.
  SetKeyboardLayoutLanguage(LANG_KOREAN_LAYOUT);
  InputImeResult(u"\uD55C");
  H().Pump();
  EXPECT_EQ(ImeWindowState(edit->Handle()).window.dwStyle, CFS_POINT);
}

}  // namespace
}  // namespace zt::edit_test

namespace zt::edit_test {
namespace {

TEST_F(EditControlTest, TheCustomCaretIsDrawnByItsTimerAndItsBackgroundPutBack) {
  int drawn = 0;
  platform::TRect where{};
  platform::TColor background = 0;  // under the caret before it is drawn
  edit->OnDrawCustomCaret = [&](TCustomZentrovaEdit* sender, platform::TCanvas* canvas, const platform::TRect& r) {
    EXPECT_EQ(sender, edit.get());
    ++drawn;
    where = r;
    // Read before the fill below, as the pixel is red afterwards. The same spot is checked again
    // once the caret is switched off.
    background = edit->BackBuffer().GetPixel(r.left, r.top + 2);
    canvas->Brush().SetColor(platform::clRed);
    canvas->FillRect(r);
  };
  edit->SetCustomCaretInterval(100);
  PutCaret(0, 2);  // the caret placed again, now as the custom caret
  edit->Repaint();
  EXPECT_EQ(platform::CaretState().owner, 0u);  // no system caret
  // Long enough for one tick of the 100 interval.
  H().Advance(150);
  ASSERT_GE(drawn, 1);
  EXPECT_TRUE(edit->CustomCaretTimerActive());
  EXPECT_EQ(where.Width(), 1);
  EXPECT_EQ(edit->BackBuffer().GetPixel(where.left, where.top + 2), platform::clRed);
  EXPECT_NE(background, platform::clRed);
  // An interval of 0 stops the timer and also has to wipe a caret that is drawn at that moment.
  edit->SetCustomCaretInterval(0);
  EXPECT_FALSE(edit->CustomCaretTimerActive());
  EXPECT_EQ(edit->BackBuffer().GetPixel(where.left, where.top + 2), background);
  const int before = drawn;
  // Three old intervals pass without another drawing, so no timer is left running.
  H().Advance(300);
  EXPECT_EQ(drawn, before);
}

TEST_F(EditControlTest, TheSystemCaretComesWithTheFocusAndGoesWithIt) {
  // The set-up has already focused the editor, which is what gave it the caret.
  ASSERT_EQ(platform::CaretState().owner, edit->Handle());
  EXPECT_TRUE(platform::CaretState().Visible());
  platform::SetFocus(0);
  H().Pump();
  EXPECT_EQ(platform::CaretState().owner, 0u);
  edit->SetFocus();
  H().Pump();
  EXPECT_EQ(platform::CaretState().owner, edit->Handle());
}

TEST_F(EditControlTest, StandardEditActions) {
  bool enabled = true;
  // The return value tells whether the editor handles the action at all; whether it can be carried
  // out now comes back in the second argument.
  EXPECT_TRUE(edit->UpdateAction(ztaeUndo, enabled));
  EXPECT_FALSE(enabled);
  Type(u"x");
  EXPECT_TRUE(edit->UpdateAction(ztaeUndo, enabled));
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(edit->UpdateAction(ztaeCut, enabled));
  EXPECT_FALSE(enabled);  // nothing selected
  EXPECT_TRUE(edit->ExecuteAction(ztaeUndo));
  EXPECT_EQ(ItemText(0), "hello");
  platform::SetFocus(0);
  EXPECT_FALSE(edit->UpdateAction(ztaeUndo, enabled));  // only while focused
}

// The two added items join the one before them, and the caller's positions are corrected to match.
// The caret was 2 in "cd", and the 1 character of "x" and 2 of "ab" now precede it, giving 1 + 2 +
// 2 = 5. "y" has another text style, so it stays apart.
TEST_F(EditControlTest, MergingAfterAddingFollowsTheCaretOffset) {
  edit->Clear();
  edit->AddNL(u"x", 0, 0);
  edit->Add(u"ab", 0);
  edit->Add(u"cd", 0);
  edit->Add(u"y", 1);
  Ready();
  const std::vector<std::string> before = Dump(Doc());
  // Opened first so that the merging is recorded as a step that the Undo below can take back.
  Doc().BeginUndoSequence(ztutInsert, true);
  Integer insertPoint = 1, lastInserted = 2, itemsAdded = 2, offs = 2;
  Doc().ConcateAfterAdding(insertPoint, lastInserted, itemsAdded, offs);
  EXPECT_EQ(Dump(Doc()), (std::vector<std::string>{"0 TZTTextItemInfo s0 p0 U \"xabcd\"",
                                                   "1 TZTTextItemInfo s1 p0 + U \"y\"", "checkpoints: count=0"}));
  EXPECT_EQ(insertPoint, 0);
  EXPECT_EQ(lastInserted, 0);
  EXPECT_EQ(itemsAdded, 0);
  EXPECT_EQ(offs, 5);  // after "xabc"
  edit->Format();
  edit->Undo();
  // A single undo has to split the text into its former items again, not merely keep the same
  // characters.
  EXPECT_EQ(Dump(Doc()), before);
}

}  // namespace
}  // namespace zt::edit_test
