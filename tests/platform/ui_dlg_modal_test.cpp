/*
 * Checks that TDialogResponder can answer modal forms and message boxes while the call that shows
 * them is still running. Expectations are set up before ShowModal, because it does not return
 * until the form has a result or an error is thrown. An answer either acts on the form directly or
 * feeds input that the modal loop handles. Dialogs that are unexpected or left open raise
 * EUnexpectedDialog, and an empty report means that everything went as declared.
 */
#include "platform/ui/responder.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiDlgModalTest = UiTest;

// A button that closes its form with a result, asking first when `ask` is set.
class ResultButton : public TCustomControl {
 public:
  // The form is both owner and parent, so it frees the button, and bounds are relative to it.
  ResultButton(TCustomForm* form, const std::string& name, TModalResult result, TRect bounds)
      : TCustomControl(form), result_(result) {
    SetName(name);
    SetParent(form);
    SetBoundsRect(bounds);
  }
  bool ask = false;
  void Click() override {
    TCustomControl::Click();
    // An answer other than Yes leaves the form open without a result. The box runs inside the
    // click, and so inside the form's own modal loop.
    if (ask && MessageBox(u"Save changes?", u"Options", MB_YESNO) != IDYES) return;
    // Setting a result is what ends ShowModal, which returns this value.
    GetParentForm(this)->SetModalResult(result_);
  }

 private:
  TModalResult result_;
};

// A form with a value field (its caption) and OK / Cancel buttons.
struct OptionsForm {
  // Owns the controls below; the raw pointers are valid as long as this struct lives.
  TForm form;
  TCustomControl* nameField;
  ResultButton* ok;
  ResultButton* cancel;
  OptionsForm() {
    form.SetName("OptionsForm");
    form.SetCaption(u"Options");
    form.SetBounds(200, 200, 300, 200);
    auto* panel = new TCustomControl(&form);
    panel->SetName("Panel");
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 300, 100);
    nameField = new TCustomControl(&form);
    nameField->SetName("NameField");
    nameField->SetParent(panel);  // found below another control
    nameField->SetBounds(10, 10, 100, 20);
    // With the form at (200,200), OK covers (210,350)-(290,375) on the screen and Cancel
    // (300,350)-(380,375). The clicks fed by the tests rely on these places.
    ok = new ResultButton(&form, "OkButton", mrOk, {10, 150, 90, 175});
    cancel = new ResultButton(&form, "CancelButton", mrCancel, {100, 150, 180, 175});
  }
};

TEST_F(UiDlgModalTest, ModalFormAnsweredByCallbackReturnsResultAndValues) {
  auto main = MakeForm(0, 0, 100, 100);
  OptionsForm options;
  TDialogResponder responder;
  responder.ExpectModalForm("OptionsForm").Answer([](TCustomForm& f) {
    // The answer runs after the form is shown, so it can use the controls as a user would.
    EXPECT_TRUE(f.Visible());
    NamedControl<TCustomControl>(f, "NameField").SetCaption(u"Ada");
    ClickNamedControl(f, "OkButton");
  });
  EXPECT_EQ(options.form.ShowModal(), mrOk);
  EXPECT_EQ(options.nameField->Caption(), u"Ada");
  EXPECT_FALSE(options.form.Visible());
  EXPECT_TRUE(main->Enabled());
  EXPECT_EQ(responder.Report(), "");
}

TEST_F(UiDlgModalTest, ModalFormAnsweredByFedInput) {
  OptionsForm options;
  TDialogResponder responder;
  // Matched by caption; the click goes through the queue and the modal loop handles it.
  responder.ExpectModalForm("Options").Answer([](TCustomForm& f) { Headless().Click(mbLeft, {320, 360}); });
  EXPECT_EQ(options.form.ShowModal(), mrCancel);  // (320, 360) is the Cancel button
  // Without a name this takes whichever modal form comes next. Showing the same form again must
  // not return the earlier mrCancel.
  responder.ExpectModalForm().Answer([](TCustomForm& f) { Headless().Click(mbLeft, {220, 360}); });
  EXPECT_EQ(options.form.ShowModal(), mrOk);
  EXPECT_EQ(responder.Report(), "");
}

TEST_F(UiDlgModalTest, DialogsInsideAModalFormAreAnsweredInOrder) {
  OptionsForm options;
  options.ok->ask = true;
  TDialogResponder responder;
  responder.ExpectModalForm("OptionsForm").Answer([](TCustomForm& f) { ClickNamedControl(f, "OkButton"); });
  // Matched by part of the text. The click on OK opens this box before the form's own answer has
  // finished, so the second expectation is used while the first is still being carried out.
  auto& box = responder.ExpectMessageBox("Save changes").Answer(IDYES);
  EXPECT_EQ(options.form.ShowModal(), mrOk);
  EXPECT_EQ(box.Asked(), "message box \"Options\": \"Save changes?\" [Yes, No]");
  EXPECT_EQ(responder.Report(), "");
}

TEST_F(UiDlgModalTest, FormLeftOpenOrNotExpectedFails) {
  auto main = MakeForm(0, 0, 100, 100);
  OptionsForm options;
  TDialogResponder responder;
  responder.ExpectModalForm("OptionsForm").Answer([](TCustomForm&) {});  // does nothing
  try {
    // An answer that sets no result would leave the modal loop waiting for ever; the responder
    // throws instead.
    options.form.ShowModal();
    FAIL() << "no error";
  } catch (const EUnexpectedDialog& e) {
    EXPECT_EQ(std::string(e.what()), "The modal form \"OptionsForm\" (\"Options\") is still open after its answer");
  }
  // The error passes through ShowModal, which still has to hide the form, end its modal state and
  // enable the other form.
  EXPECT_FALSE(options.form.Visible());
  EXPECT_FALSE(options.form.Modal());
  EXPECT_TRUE(main->Enabled());

  responder.ExpectMessageBox("Saved");
  EXPECT_THROW(options.form.ShowModal(), EUnexpectedDialog);
  EXPECT_EQ(responder.Failures().back(),
            "Unexpected modal form \"OptionsForm\" (\"Options\"); expected message box containing \"Saved\"");
  // A dialog of the wrong kind does not use up the expectation, so it is still listed as
  // unanswered.
  EXPECT_EQ(responder.Unanswered(), (std::vector<std::string>{"message box containing \"Saved\""}));

  // Controls that cannot be found or clicked are reported by name.
  options.cancel->SetEnabled(false);
  EXPECT_THROW(ClickNamedControl(options.form, "CancelButton"), EUnexpectedDialog);
  EXPECT_THROW(NamedControl<TCustomControl>(options.form, "NoSuchField"), EUnexpectedDialog);
}

TEST_F(UiDlgModalTest, ResponderGivesTheModalIdleHookBack) {
  bool called = false;
  // Installed before the responder exists. The responder must put it back when destroyed, or the
  // form shown below would get no result.
  H().OnModalIdle = [&called](TCustomForm& f) {
    called = true;
    f.SetModalResult(mrAbort);
    return true;
  };
  {
    // The inner scope ends the responder's life before the form is shown.
    TDialogResponder responder;
    EXPECT_EQ(H().Responder(), &responder);
  }
  EXPECT_EQ(H().Responder(), nullptr);
  OptionsForm options;
  EXPECT_EQ(options.form.ShowModal(), mrAbort);
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace platform::uitest
