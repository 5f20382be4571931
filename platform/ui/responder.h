// The scripted responder of the headless back end: a test lists the dialogs and modal forms
// it expects, in order, with their answers. A dialog that was not expected next (or an
// answer the dialog cannot take) raises EUnexpectedDialog naming what was asked and is kept
// in Failures() (also when a message handler swallowed the error); expectations never met
// are listed by Unanswered(). Modal forms are answered through the back end's OnModalIdle.
//
//   TDialogResponder responder;
//   responder.ExpectOpenDialog().Answer("/tmp/a.ztf", 2);
//   responder.ExpectMessageBox("Save changes").Answer(IDNO);
//   responder.ExpectModalForm("OptionsForm").Answer([](TCustomForm& f) { ... });
//   ... run the code ...
//   EXPECT_EQ(responder.Report(), "");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialogs.h"

namespace platform {

class THeadlessBackend;

class EUnexpectedDialog : public Exception {
 public:
  using Exception::Exception;
};

// One-line descriptions of what a dialog asks, e.g. `open dialog "Open file"` or
// `message box "Confirm": "Save changes?" [Yes, No, Cancel]`.
std::string DescribeRequest(const TFileDialogRequest& request);
std::string DescribeRequest(const TFontDialogRequest& request);
std::string DescribeRequest(const TColorDialogRequest& request);
std::string DescribeRequest(const TMessageBoxRequest& request);
std::string DescribeForm(const TCustomForm& form);

enum class TDialogKind { OpenDialog, SaveDialog, FontDialog, ColorDialog, MessageBox, ModalForm };

class TDialogExpectation {
 public:
  TDialogExpectation(TDialogKind kind, std::string containing) : kind_(kind), containing_(std::move(containing)) {}
  virtual ~TDialogExpectation() = default;
  TDialogKind Kind() const { return kind_; }
  // e.g. `message box containing "Save changes"`.
  std::string Describe() const;
  bool Answered() const { return answered_; }
  // What the matching dialog asked (DescribeRequest), once answered.
  const std::string& Asked() const { return asked_; }
  // Answers as the user closing the dialog (message boxes: their cancel result).
  void Cancel() { cancel_ = true; }

 protected:
  friend class TDialogResponder;
  TDialogKind kind_;
  std::string containing_;  // UTF-8; empty matches any
  bool cancel_ = false;
  bool answered_ = false;
  std::string asked_;
};

class TFileDialogExpectation : public TDialogExpectation {
 public:
  using TDialogExpectation::TDialogExpectation;
  // The chosen file and filter (0 keeps the dialog's filter index).
  TFileDialogExpectation& Answer(std::string fileName, Integer filterIndex = 0);
  // Several files (the dialog needs ofAllowMultiSelect).
  TFileDialogExpectation& AnswerFiles(std::vector<std::string> fileNames, Integer filterIndex = 0);
  // The request as the dialog sent it, once answered.
  const TFileDialogRequest& Request() const { return request_; }

 private:
  friend class TDialogResponder;
  std::vector<std::string> files_;
  Integer filterIndex_ = 0;
  TFileDialogRequest request_;
};

class TMessageBoxExpectation : public TDialogExpectation {
 public:
  using TDialogExpectation::TDialogExpectation;
  // Presses the button with this result (IDOK, IDNO, mrYesToAll, ...); it must be offered.
  TMessageBoxExpectation& Answer(Integer result);
  const TMessageBoxRequest& Request() const { return request_; }

 private:
  friend class TDialogResponder;
  Integer result_ = 0;
  TMessageBoxRequest request_;
};

class TFontDialogExpectation : public TDialogExpectation {
 public:
  using TDialogExpectation::TDialogExpectation;
  // Accepts after `choose` changed the shown font.
  TFontDialogExpectation& Answer(std::function<void(TFont& font)> choose);

 private:
  friend class TDialogResponder;
  std::function<void(TFont&)> choose_;
};

class TColorDialogExpectation : public TDialogExpectation {
 public:
  using TDialogExpectation::TDialogExpectation;
  TColorDialogExpectation& Answer(TColor color);
  // Also replaces the custom colours.
  TColorDialogExpectation& Answer(TColor color, std::vector<TColor> customColors);

 private:
  friend class TDialogResponder;
  TColor color_ = clBlack;
  bool setCustom_ = false;
  std::vector<TColor> custom_;
};

class TModalFormExpectation : public TDialogExpectation {
 public:
  using TDialogExpectation::TDialogExpectation;
  // `act` runs once the shown form has nothing left to handle: it sets controls, presses
  // buttons, feeds input or sets ModalResult. A form still open once the input it fed is
  // handled is a failure.
  TModalFormExpectation& Answer(std::function<void(TCustomForm& form)> act);

 private:
  friend class TDialogResponder;
  std::function<void(TCustomForm&)> act_;
};

class TDialogResponder {
 public:
  // Becomes the headless back end's responder (installing a headless back end when another
  // is in use) and takes over its OnModalIdle; gives both back when destroyed.
  TDialogResponder();
  explicit TDialogResponder(THeadlessBackend& backend);
  ~TDialogResponder();
  TDialogResponder(const TDialogResponder&) = delete;
  TDialogResponder& operator=(const TDialogResponder&) = delete;

  // `containing` (UTF-8) must occur in the dialog's title, a message box's caption or text,
  // or a form's name or caption.
  TFileDialogExpectation& ExpectOpenDialog(std::string containing = {});
  TFileDialogExpectation& ExpectSaveDialog(std::string containing = {});
  TFontDialogExpectation& ExpectFontDialog(std::string containing = {});
  TColorDialogExpectation& ExpectColorDialog(std::string containing = {});
  TMessageBoxExpectation& ExpectMessageBox(std::string containing = {});
  TModalFormExpectation& ExpectModalForm(std::string containing = {});

  // The back end's entry points.
  bool FileDialog(TFileDialogRequest& request);
  bool FontDialog(TFontDialogRequest& request);
  bool ColorDialog(TColorDialogRequest& request);
  Integer MessageBox(const TMessageBoxRequest& request);
  bool ModalIdle(TCustomForm& form);

  // Descriptions of the expectations not met yet, in order.
  std::vector<std::string> Unanswered() const;
  const std::vector<std::string>& Failures() const { return failures_; }
  // Failures and unanswered expectations, one per line; empty when all went as scripted.
  std::string Report() const;

 private:
  template <typename E>
  E& Add(TDialogKind kind, std::string containing);
  // The next expectation when it is of `kind` and matches `text`; raises otherwise.
  TDialogExpectation& Next(TDialogKind kind, const std::string& text, const std::string& asked);
  [[noreturn]] void Fail(const std::string& message);

  THeadlessBackend* backend_;
  std::function<bool(TCustomForm&)> savedModalIdle_;
  std::vector<std::unique_ptr<TDialogExpectation>> expectations_;
  std::size_t next_ = 0;
  std::vector<std::string> failures_;
};

// The control (or other component) named `name` under `root`: among the components it owns
// and its child controls, depth first. Null when there is none.
TComponent* FindNamedComponent(TComponent& root, std::string_view name);
// As FindNamedComponent, as a T; EUnexpectedDialog when missing or of another class.
template <typename T>
T& NamedControl(TComponent& root, std::string_view name) {
  T* found = dynamic_cast<T*>(FindNamedComponent(root, name));
  if (!found)
    throw EUnexpectedDialog("No control \"" + std::string(name) + "\" of the expected class on \"" + root.Name() + "\"");
  return *found;
}
// Clicks the named control as the user would; EUnexpectedDialog when it is missing, hidden
// or disabled.
void ClickNamedControl(TComponent& root, std::string_view name);

}  // namespace platform
