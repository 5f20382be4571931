// Standard controls driven through the headless back end: typing and editing, clipboard,
// clicks on buttons and check boxes, radio exclusivity, tab order, disabled group boxes.
#include "platform/clipboard/clipboard.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

class UiStdInputTest : public StdControlTest {
 protected:
  void SetUp() override {
    StdControlTest::SetUp();
    form = MakeForm(50, 50, 300, 220);
    edit = Make<TEdit>("edit", form.get(), {10, 10, 130, 31});
    check = Make<TCheckBox>("check", form.get(), {10, 40, 130, 57});
    check->SetCaption(u"Check");
    r1 = Make<TRadioButton>("r1", form.get(), {10, 60, 130, 77});
    r2 = Make<TRadioButton>("r2", form.get(), {10, 80, 130, 97});
    button = Make<TButton>("button", form.get(), {10, 110, 85, 135});
    button->SetCaption(u"OK");
    box = Make<TGroupBox>("box", form.get(), {150, 10, 290, 120});
    inner = Make<TCheckBox>("inner", box, {10, 20, 130, 37});
    innerEdit = Make<TEdit>("innerEdit", box, {10, 45, 130, 66});
    label = Make<TLabel>("label", form.get(), {10, 150, 50, 165});
    edit->OnChange = [this](TObject*) { ++changes; };
    check->OnClick = [this](TObject*) { ++checkClicks; };
    H().Pump();
  }
  template <typename C>
  C* Make(const std::string& name, TWinControl* parent, TRect bounds) {
    auto* c = new C(form.get());
    c->SetName(name);
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    return c;
  }
  // Clears the clipboard and puts `text` on it as UTF-16.
  static void PutClipboard(const std::u16string& text) {
    TClipboardModel& clip = UiBackend().Clipboard();
    int owner = 0;
    ASSERT_TRUE(clip.Open(&owner));
    clip.Empty(&owner);
    std::string bytes;
    for (WideChar c : text) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
    bytes.append(2, '\0');
    clip.SetData(&owner, CF_UNICODETEXT, bytes);
    clip.Close(&owner);
  }
  static std::string ClipboardBytes() { return UiBackend().Clipboard().GetData(CF_UNICODETEXT).value_or("<none>"); }

  std::unique_ptr<TForm> form;
  TEdit* edit;
  TCheckBox* check;
  TRadioButton *r1, *r2;
  TButton* button;
  TGroupBox* box;
  TCheckBox* inner;
  TEdit* innerEdit;
  TLabel* label;
  int changes = 0, checkClicks = 0;
};

TEST_F(UiStdInputTest, TypingEditsAtTheCaret) {
  Click(*edit);
  EXPECT_EQ(FocusedName(), "edit");
  EXPECT_EQ(CaretState().owner, edit->Handle());
  Type(u"hello");
  EXPECT_EQ(edit->Text(), u"hello");
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(edit->Modified());
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"ell");
  Type(u"y");
  EXPECT_EQ(edit->Text(), u"yell");
  EXPECT_EQ(edit->CaretPos(), 1);
  // Shift+End selects to the end; typing replaces the selection.
  KeyWith(VK_SHIFT, VK_END);
  EXPECT_EQ(edit->SelText(), u"ell");
  Type(u"o");
  EXPECT_EQ(edit->Text(), u"yo");
  // Shift+Left twice from the end, then Left collapses to the selection's start.
  KeyWith(VK_SHIFT, VK_LEFT);
  KeyWith(VK_SHIFT, VK_LEFT);
  EXPECT_EQ(edit->SelText(), u"yo");
  Key(VK_LEFT);
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->CaretPos(), 0);
  // The caret follows: it sits at the x of its character.
  Key(VK_END);
  EXPECT_EQ(GetCaretPos().x, edit->XOfChar(2));
  // Ctrl+Z takes back the last edit.
  KeyWith(VK_CONTROL, 'Z');
  EXPECT_EQ(edit->Text(), u"yell");
  // Setting the text is not a user edit.
  edit->SetText(u"new");
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->CaretPos(), 0);
}

TEST_F(UiStdInputTest, LongTextScrollsToKeepTheCaretVisible) {
  edit->SetFocus();
  Type(u"the quick brown fox jumps over the lazy dog");
  Integer left = 3, right = edit->Width() - 3;  // inside the sunken border
  EXPECT_GE(GetCaretPos().x, left);
  EXPECT_LT(GetCaretPos().x, right);
  EXPECT_LT(edit->XOfChar(0), left);  // the start scrolled out
  Key(VK_HOME);
  EXPECT_EQ(GetCaretPos().x, left);
  EXPECT_EQ(edit->XOfChar(0), left);
  // A click past the visible end lands on the last visible character, not beyond the text.
  ClickAt(*edit, TPoint{edit->Width() - 4, 10});
  EXPECT_EQ(edit->CharAtX(edit->XOfChar(edit->CaretPos())), edit->CaretPos());
  EXPECT_LT(edit->CaretPos(), edit->TextLength());
}

TEST_F(UiStdInputTest, MaxLengthAndReadOnlyLimitEdits) {
  struct Case {
    const char* name;
    Integer maxLength;
    bool readOnly;
    std::u16string typed, pasted, expected;
    bool beeped;
  };
  const Case cases[] = {
      {"no limit", 0, false, u"ab", u"cd", u"abcd", false},
      {"typing stops at the limit", 3, false, u"abcd", u"", u"abc", true},
      {"paste is cut to the room left", 4, false, u"ab", u"cdef", u"abcd", true},
      {"read only", 0, true, u"ab", u"cd", u"", true},
      {"paste keeps the first line", 0, false, u"", u"one\r\ntwo", u"one", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(u"");
    edit->SetMaxLength(c.maxLength);
    edit->SetReadOnly(c.readOnly);
    edit->SetFocus();
    std::size_t beeps = H().Beeps().size();
    Type(c.typed);
    if (!c.pasted.empty()) {
      PutClipboard(c.pasted);
      KeyWith(VK_CONTROL, 'V');
    }
    EXPECT_EQ(edit->Text(), c.expected);
    EXPECT_EQ(H().Beeps().size() > beeps, c.beeped);
  }
}

TEST_F(UiStdInputTest, ClipboardCutCopyPaste) {
  edit->SetText(u"copy me");
  edit->SetFocus();
  edit->Select(0, 4);
  KeyWith(VK_CONTROL, 'C');
  EXPECT_EQ(ClipboardBytes(), std::string("c\0o\0p\0y\0\0\0", 10));
  EXPECT_EQ(UiBackend().Clipboard().GetData(CF_TEXT).value_or(""), std::string("copy\0", 5));
  KeyWith(VK_CONTROL, 'X');
  EXPECT_EQ(edit->Text(), u" me");
  Key(VK_END);
  KeyWith(VK_CONTROL, 'V');
  EXPECT_EQ(edit->Text(), u" mecopy");
  // A password edit gives nothing away.
  edit->SetPasswordChar(u'*');
  edit->SelectAll();
  EXPECT_FALSE(edit->CopyToClipboard());
  EXPECT_FALSE(edit->CutToClipboard());
  EXPECT_EQ(edit->Text(), u" mecopy");
  edit->SetPasswordChar(0);
  // When another program holds the clipboard a cut keeps the text.
  UiBackend().Clipboard().openGate = [] { return false; };
  edit->SelectAll();
  KeyWith(VK_CONTROL, 'X');
  UiBackend().Clipboard().openGate = nullptr;
  EXPECT_EQ(edit->Text(), u" mecopy");
  // Odd or unterminated clipboard data is read safely.
  int owner = 0;
  TClipboardModel& clip = UiBackend().Clipboard();
  ASSERT_TRUE(clip.Open(&owner));
  clip.Empty(&owner);
  clip.SetData(&owner, CF_UNICODETEXT, std::string("x\0y", 3));
  clip.Close(&owner);
  edit->SetText(u"");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), u"x");
}

TEST_F(UiStdInputTest, MouseSelectsText) {
  edit->SetText(u"abcdef");
  TPoint base = edit->ClientToScreen(TPoint{0, 10});
  Integer x1 = edit->XOfChar(1), x4 = edit->XOfChar(4);
  H().MouseDown(mbLeft, TPoint{base.x + x1, base.y});
  H().Pump();
  H().MouseMove(TPoint{base.x + x4, base.y});
  H().MouseUp(mbLeft, TPoint{base.x + x4, base.y});
  H().Pump();
  EXPECT_EQ(FocusedName(), "edit");
  EXPECT_EQ(edit->SelText(), u"bcd");
  // A click focusing the edit does not select all of it; Tab does.
  Key(VK_TAB);
  KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(FocusedName(), "edit");
  EXPECT_EQ(edit->SelText(), u"abcdef");
}

TEST_F(UiStdInputTest, CheckBoxTogglesByClickAndSpace) {
  Click(*check);
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(FocusedName(), "check");
  EXPECT_EQ(checkClicks, 1);
  Key(VK_SPACE, u' ');
  EXPECT_EQ(check->State(), cbUnchecked);
  EXPECT_EQ(checkClicks, 2);
  check->SetAllowGrayed(true);
  std::vector<TCheckBoxState> seen;
  for (int i = 0; i < 3; ++i) {
    Click(*check);
    seen.push_back(check->State());
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbGrayed, cbUnchecked}));
  // A press that leaves the box before the release is no click.
  H().MouseDown(mbLeft, Middle(*check));
  H().Pump();  // the press takes the capture before the next input is routed
  H().MouseMove(TPoint{Middle(*check).x, Middle(*check).y + 40});
  H().MouseUp(mbLeft, TPoint{Middle(*check).x, Middle(*check).y + 40});
  H().Pump();
  EXPECT_EQ(check->State(), cbUnchecked);
  EXPECT_FALSE(check->Pressed());
}

TEST_F(UiStdInputTest, RadioButtonsAreExclusive) {
  std::vector<std::string> clicks;
  r1->OnClick = [&](TObject*) { clicks.push_back("r1"); };
  r2->OnClick = [&](TObject*) { clicks.push_back("r2"); };
  Click(*r1);
  EXPECT_TRUE(r1->Checked());
  Click(*r2);
  EXPECT_TRUE(r2->Checked());
  EXPECT_FALSE(r1->Checked());
  Click(*r2);  // already checked: no new click
  EXPECT_EQ(clicks, (std::vector<std::string>{"r1", "r2"}));
  // Only the checked one is a tab stop; arrows move through the group and check.
  EXPECT_FALSE(r1->TabStop());
  Key(VK_UP);
  EXPECT_EQ(FocusedName(), "r1");
  EXPECT_TRUE(r1->Checked());
  EXPECT_FALSE(r2->Checked());
  // A radio button elsewhere is another group.
  auto* other = Make<TRadioButton>("other", box, {10, 70, 130, 87});
  other->SetChecked(true);
  EXPECT_TRUE(r1->Checked());
}

TEST_F(UiStdInputTest, RadioGroupItemIndexFollowsClicks) {
  auto* g = Make<TRadioGroup>("group", form.get(), {10, 140, 140, 215});
  int clicks = 0;
  g->OnClick = [&](TObject*) { ++clicks; };
  g->SetItems({u"A", u"B", u"C"});
  EXPECT_EQ(g->ItemIndex(), -1);
  Click(*g->Buttons(2));
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  g->SetItemIndex(0);
  EXPECT_TRUE(g->Buttons(0)->Checked());
  EXPECT_FALSE(g->Buttons(2)->Checked());
  EXPECT_EQ(clicks, 2);
  g->SetItemIndex(7);
  EXPECT_EQ(g->ItemIndex(), -1);
  g->SetItems({u"only"});
  EXPECT_EQ(g->Buttons(1), nullptr);
}

TEST_F(UiStdInputTest, TabOrderWalksTheControls) {
  // r1 and r2: none checked yet, both tab stops. The label never takes the focus.
  edit->SetFocus();
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    Key(VK_TAB);
    seen.push_back(FocusedName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"check", "r1", "r2", "button", "inner", "innerEdit", "edit", "check"}));
  button->SetTabOrder(0);
  edit->SetFocus();
  KeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(FocusedName(), "button");
  // Arrow keys stay in the edit (it moves its caret).
  edit->SetText(u"ab");
  edit->SetFocus();
  Key(VK_RIGHT);
  EXPECT_EQ(FocusedName(), "edit");
}

TEST_F(UiStdInputTest, ButtonClicksByMouseSpaceAndEnter) {
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->SetModalResult(mrOk);
  Click(*button);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FocusedName(), "button");
  EXPECT_EQ(form->ModalResult(), mrOk);
  Key(VK_SPACE, u' ');
  Key(VK_RETURN, u'\r');
  EXPECT_EQ(clicks, 3);
  button->SetEnabled(false);
  Click(*button);
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiStdInputTest, EnterAndEscapeReachDefaultAndCancelButtons) {
  auto* cancel = Make<TButton>("cancel", form.get(), {95, 110, 170, 135});
  cancel->SetCaption(u"Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  button->SetDefault(true);
  button->SetModalResult(mrOk);
  int okClicks = 0, cancelClicks = 0;
  button->OnClick = [&](TObject*) { ++okClicks; };
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };
  struct {
    TWinControl* focused;
    Word key;
    WideChar ch;
    int ok, cancel;
    TModalResult result;
  } cases[] = {
      {edit, VK_RETURN, u'\r', 1, 0, mrOk},
      {edit, VK_ESCAPE, 0x1B, 0, 1, mrCancel},
      {cancel, VK_RETURN, u'\r', 0, 1, mrCancel},  // a focused button answers Enter itself
      {check, VK_ESCAPE, 0x1B, 0, 1, mrCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused->Name() + " " + std::to_string(c.key));
    okClicks = cancelClicks = 0;
    form->SetModalResult(mrNone);
    c.focused->SetFocus();
    Key(c.key, c.ch);
    EXPECT_EQ(okClicks, c.ok);
    EXPECT_EQ(cancelClicks, c.cancel);
    EXPECT_EQ(form->ModalResult(), c.result);
  }
  button->SetEnabled(false);  // a disabled default button is not clicked
  okClicks = 0;
  edit->SetFocus();
  Key(VK_RETURN, u'\r');
  EXPECT_EQ(okClicks, 0);
}

TEST_F(UiStdInputTest, DisablingGroupBoxCascades) {
  inner->SetFocus();
  box->SetEnabled(false);
  // The focus leaves; the children keep their own Enabled but are out of reach.
  EXPECT_NE(FocusedName(), "inner");
  EXPECT_TRUE(inner->Enabled());
  EXPECT_FALSE(inner->EnabledChain());
  EXPECT_FALSE(inner->CanFocus());
  EXPECT_FALSE(innerEdit->CanFocus());
  Click(*inner);
  EXPECT_FALSE(inner->Checked());
  innerEdit->SetText(u"x");
  ClickAt(*innerEdit, TPoint{5, 5});
  Type(u"y");
  EXPECT_EQ(innerEdit->Text(), u"x");
  edit->SetFocus();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Key(VK_TAB);
    seen.push_back(FocusedName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"check", "r1", "r2", "button", "edit"}));
  box->SetEnabled(true);
  Click(*inner);
  EXPECT_TRUE(inner->Checked());
}

}  // namespace
}  // namespace platform::uitest
