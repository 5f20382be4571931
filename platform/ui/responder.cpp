/*
 * Plays back an ordered script of expected dialogs to code that opens them. The Expect calls
 * append entries to expectations_. Each dialog entry point describes its request and hands it to
 * Next, which compares it with the entry at next_ and steps past that entry on a match; the
 * scripted answer then goes into the request, the returned result or the form. Mismatches and
 * unusable answers go through Fail, and Report joins them with the entries from next_ onward. The
 * helpers at the end find a component by name and click a control.
 */
#include "platform/ui/responder.h"

#include <algorithm>
#include <set>

#include "platform/rtl/codepage.h"
#include "platform/ui/application.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"

namespace platform {
namespace {

std::string Utf8(const std::u16string& s) { return UTF16ToUTF8(s); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A result without a case here is shown as its number, so a failure message still tells which one
// was answered.
std::string ButtonName(Integer result) {
  switch (result) {
    case mrOk: return "OK";
    case mrCancel: return "Cancel";
    case mrAbort: return "Abort";
    case mrRetry: return "Retry";
    case mrIgnore: return "Ignore";
    case mrYes: return "Yes";
    case mrNo: return "No";
    case mrAll: return "All";
    case mrNoToAll: return "No to All";
    case mrYesToAll: return "Yes to All";
    case mrClose: return "Close";
    default: return std::to_string(result);
  }
}

const char* KindName(TDialogKind kind) {
  switch (kind) {
    case TDialogKind::OpenDialog: return "open dialog";
    case TDialogKind::SaveDialog: return "save dialog";
    case TDialogKind::FontDialog: return "font dialog";
    case TDialogKind::ColorDialog: return "color dialog";
    case TDialogKind::MessageBox: return "message box";
    case TDialogKind::ModalForm: return "modal form";
  }
  return "dialog";
}

// An empty title leaves the bare kind: font dialog. The title Pick gives: font dialog "Pick".
std::string Titled(const char* kind, const std::u16string& title) {
  return title.empty() ? std::string(kind) : std::string(kind) + " " + Quoted(Utf8(title));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- Descriptions ----

std::string DescribeRequest(const TFileDialogRequest& r) {
  // Every kind other than Save reads as an open dialog, the same split FileDialog makes when it
  // picks the kind to expect.
  std::string s = Titled(r.kind == TFileDialogKind::Save ? "save dialog" : "open dialog", r.title);
  if (!r.fileName.empty()) s += " for " + Quoted(r.fileName);
  return s;
}

std::string DescribeRequest(const TFontDialogRequest& r) { return Titled("font dialog", r.title); }
std::string DescribeRequest(const TColorDialogRequest& r) { return Titled("color dialog", r.title); }

std::string DescribeRequest(const TMessageBoxRequest& r) {
  std::string s = Titled("message box", r.caption) + ": " + Quoted(Utf8(r.text)) + " [";
  // The separator goes before each button but the first: mrYes and mrNo give [Yes, No], and an
  // empty list gives [].
  for (std::size_t i = 0; i < r.buttons.size(); ++i) s += (i ? ", " : "") + ButtonName(r.buttons[i]);
  return s + "]";
}

std::string DescribeForm(const TCustomForm& form) {
  std::string s = "modal form " + Quoted(form.Name());
  if (!form.Caption().empty()) s += " (" + Quoted(Utf8(form.Caption())) + ")";
  return s;
}

std::string TDialogExpectation::Describe() const {
  std::string s = KindName(kind_);
  if (!containing_.empty()) s += " containing " + Quoted(containing_);
  return s;
}

// ---- Answers ----

TFileDialogExpectation& TFileDialogExpectation::Answer(std::string fileName, Integer filterIndex) {
  // Even an empty name makes a list of one, so FileDialog takes it as an answer and not as a
  // missing one.
  return AnswerFiles({std::move(fileName)}, filterIndex);
}

// Nothing is checked here: the filters and options that limit the answer are known only when the
// dialog arrives in FileDialog. A second call replaces the first answer.
TFileDialogExpectation& TFileDialogExpectation::AnswerFiles(std::vector<std::string> fileNames, Integer filterIndex) {
  files_ = std::move(fileNames);
  filterIndex_ = filterIndex;
  return *this;
}

TMessageBoxExpectation& TMessageBoxExpectation::Answer(Integer result) {
  result_ = result;
  return *this;
}

TFontDialogExpectation& TFontDialogExpectation::Answer(std::function<void(TFont&)> choose) {
  choose_ = std::move(choose);
  return *this;
}

TColorDialogExpectation& TColorDialogExpectation::Answer(TColor color) {
  color_ = color;
  return *this;
}

// setCustom_ gives an empty list a meaning: it clears the dialog's custom colours, while an
// expectation that never got a list leaves them alone.
TColorDialogExpectation& TColorDialogExpectation::Answer(TColor color, std::vector<TColor> customColors) {
  color_ = color;
  setCustom_ = true;
  custom_ = std::move(customColors);
  return *this;
}

TModalFormExpectation& TModalFormExpectation::Answer(std::function<void(TCustomForm&)> act) {
  act_ = std::move(act);
  return *this;
}

// ---- The responder ----

TDialogResponder::TDialogResponder() : TDialogResponder(Headless()) {}

// The earlier idle handler is moved aside and not called while this one is installed. The new
// handler captures this, so the object must stay where it is and remove the handler before it
// goes.
TDialogResponder::TDialogResponder(THeadlessBackend& backend) : backend_(&backend) {
  backend_->SetResponder(this);
  savedModalIdle_ = std::move(backend_->OnModalIdle);
  backend_->OnModalIdle = [this](TCustomForm& form) { return ModalIdle(form); };
}

TDialogResponder::~TDialogResponder() {
  // The back end may have been replaced (and freed) since.
  if (&UiBackend() != backend_) return;
  // A responder set later by someone else is left in place.
  if (backend_->Responder() == this) backend_->SetResponder(nullptr);
  // The saved handler goes back whoever installed the current one, so responders sharing a back
  // end must be destroyed in reverse order of creation.
  backend_->OnModalIdle = std::move(savedModalIdle_);
}

// Each entry is its own heap object, so the returned reference stays valid while later Expect
// calls grow the vector, until the responder is destroyed. E has to suit the kind, because the
// entry points cast on the kind alone.
template <typename E>
E& TDialogResponder::Add(TDialogKind kind, std::string containing) {
  auto e = std::make_unique<E>(kind, std::move(containing));
  E& ref = *e;
  expectations_.push_back(std::move(e));
  return ref;
}

TFileDialogExpectation& TDialogResponder::ExpectOpenDialog(std::string containing) {
  return Add<TFileDialogExpectation>(TDialogKind::OpenDialog, std::move(containing));
}
TFileDialogExpectation& TDialogResponder::ExpectSaveDialog(std::string containing) {
  return Add<TFileDialogExpectation>(TDialogKind::SaveDialog, std::move(containing));
}
TFontDialogExpectation& TDialogResponder::ExpectFontDialog(std::string containing) {
  return Add<TFontDialogExpectation>(TDialogKind::FontDialog, std::move(containing));
}
TColorDialogExpectation& TDialogResponder::ExpectColorDialog(std::string containing) {
  return Add<TColorDialogExpectation>(TDialogKind::ColorDialog, std::move(containing));
}
TMessageBoxExpectation& TDialogResponder::ExpectMessageBox(std::string containing) {
  return Add<TMessageBoxExpectation>(TDialogKind::MessageBox, std::move(containing));
}
TModalFormExpectation& TDialogResponder::ExpectModalForm(std::string containing) {
  return Add<TModalFormExpectation>(TDialogKind::ModalForm, std::move(containing));
}

void TDialogResponder::Fail(const std::string& message) {
  failures_.push_back(message);
  throw EUnexpectedDialog(message);
}

// A mismatch throws without moving next_, so the same expectation is still due for the following
// dialog. A match uses the entry up before its answer is examined: an unusable answer is then
// reported as a failure, not as a dialog never shown. The comparison is case-sensitive.
TDialogExpectation& TDialogResponder::Next(TDialogKind kind, const std::string& text, const std::string& asked) {
  if (next_ >= expectations_.size()) Fail("Unexpected " + asked + "; no more dialogs were expected");
  TDialogExpectation& e = *expectations_[next_];
  if (e.kind_ != kind || !Contains(text, e.containing_))
    Fail("Unexpected " + asked + "; expected " + e.Describe());
  ++next_;
  e.answered_ = true;
  e.asked_ = asked;
  return e;
}

bool TDialogResponder::FileDialog(TFileDialogRequest& request) {
  std::string asked = DescribeRequest(request);
  TDialogKind kind = request.kind == TFileDialogKind::Save ? TDialogKind::SaveDialog : TDialogKind::OpenDialog;
  auto& e = static_cast<TFileDialogExpectation&>(Next(kind, Utf8(request.title), asked));
  // Copied before the cancel and answer checks and before the answer is written in, so Request()
  // holds the original question even for a cancelled or failed dialog.
  e.request_ = request;
  if (e.cancel_) return false;
  if (e.files_.empty()) Fail("No answer scripted for " + asked);
  if (e.files_.size() > 1 && !request.options.Contains(ofAllowMultiSelect))
    Fail("Several files answered to " + asked + " without ofAllowMultiSelect");
  Integer count = static_cast<Integer>(request.filters.size());
  // Indexes count from 1 and 0 means not set: with two filters, 1 and 2 pass, while 3 and -1 fail.
  if (e.filterIndex_ != 0 && (e.filterIndex_ < 1 || e.filterIndex_ > count))
    Fail("Filter index " + std::to_string(e.filterIndex_) + " answered to " + asked + ", which has " +
         std::to_string(count) + " filters");
  request.fileNames = e.files_;
  if (e.filterIndex_ != 0) request.filterIndex = e.filterIndex_;
  return true;
}

bool TDialogResponder::FontDialog(TFontDialogRequest& request) {
  std::string asked = DescribeRequest(request);
  auto& e = static_cast<TFontDialogExpectation&>(Next(TDialogKind::FontDialog, Utf8(request.title), asked));
  if (e.cancel_) return false;
  // The function edits the request's font in place; without one the dialog is accepted with the
  // font it came with.
  if (e.choose_) e.choose_(request.font);
  return true;
}

bool TDialogResponder::ColorDialog(TColorDialogRequest& request) {
  std::string asked = DescribeRequest(request);
  auto& e = static_cast<TColorDialogExpectation&>(Next(TDialogKind::ColorDialog, Utf8(request.title), asked));
  if (e.cancel_) return false;
  // Without an Answer call this is clBlack, the field's initial value.
  request.color = e.color_;
  if (e.setCustom_) request.customColors = e.custom_;
  return true;
}

Integer TDialogResponder::MessageBox(const TMessageBoxRequest& request) {
  std::string asked = DescribeRequest(request);
  // Caption and text are joined so that one string can match in either. The line break keeps a
  // match from spanning the seam: caption "Save" and text "changes" do not satisfy "Savechanges".
  auto& e = static_cast<TMessageBoxExpectation&>(
      Next(TDialogKind::MessageBox, Utf8(request.caption) + "\n" + Utf8(request.text), asked));
  e.request_ = request;
  if (e.cancel_) {
    if (!request.cancelResult) Fail("Cannot close " + asked + " without pressing a button");
    return request.cancelResult;
  }
  // 0 is the initial value of result_, so it marks an expectation that was given no button.
  if (e.result_ == 0) Fail("No answer scripted for " + asked);
  if (std::find(request.buttons.begin(), request.buttons.end(), e.result_) == request.buttons.end())
    Fail("Button " + ButtonName(e.result_) + " answered to " + asked + ", which does not offer it");
  return e.result_;
}

bool TDialogResponder::ModalIdle(TCustomForm& form) {
  std::string asked = DescribeForm(form);
  auto& e = static_cast<TModalFormExpectation&>(
      Next(TDialogKind::ModalForm, form.Name() + "\n" + Utf8(form.Caption()), asked));
  if (e.cancel_) {
    form.SetModalResult(mrCancel);
    return true;
  }
  // The action may open dialogs of its own. Next has already moved past this entry, so they are
  // matched against the expectations listed after the form's.
  if (e.act_) e.act_(form);
  // The input the answer fed is handled here, so the form must be done by the end of it.
  while (form.ModalResult() == mrNone && Application().Step()) {
  }
  // A form with neither an action nor Cancel also ends here, unless messages still pending close
  // it.
  if (form.ModalResult() == mrNone) Fail("The " + asked + " is still open after its answer");
  return true;
}

std::vector<std::string> TDialogResponder::Unanswered() const {
  std::vector<std::string> list;
  for (std::size_t i = next_; i < expectations_.size(); ++i) list.push_back(expectations_[i]->Describe());
  return list;
}

std::string TDialogResponder::Report() const {
  std::string s;
  for (const std::string& f : failures_) s += f + "\n";
  for (const std::string& u : Unanswered()) s += "Not shown: " + u + "\n";
  return s;
}

// ---- Finding controls ----

namespace {

// Looks at the direct components and child controls of c before descending, so a name at this
// level wins over the same name deeper down. The starting component's own name is not compared.
TComponent* FindIn(TComponent& c, std::string_view name, std::set<const TComponent*>& seen) {
  // A control can be reached both through its owner and through its parent; the set makes each one
  // searched once and ends any cycle.
  if (!seen.insert(&c).second) return nullptr;
  for (Integer i = 0; i < c.ComponentCount(); ++i)
    if (c.Components(i)->Name() == name) return c.Components(i);
  if (auto* win = dynamic_cast<TWinControl*>(&c))
    for (Integer i = 0; i < win->ControlCount(); ++i)
      if (win->Controls(i)->Name() == name) return win->Controls(i);
  for (Integer i = 0; i < c.ComponentCount(); ++i)
    if (TComponent* found = FindIn(*c.Components(i), name, seen)) return found;
  if (auto* win = dynamic_cast<TWinControl*>(&c))
    for (Integer i = 0; i < win->ControlCount(); ++i)
      if (TComponent* found = FindIn(*win->Controls(i), name, seen)) return found;
  return nullptr;
}

}  // namespace

TComponent* FindNamedComponent(TComponent& root, std::string_view name) {
  // Unnamed components have an empty name, so an empty search would otherwise return the first of
  // them.
  if (name.empty()) return nullptr;
  std::set<const TComponent*> seen;
  return FindIn(root, name, seen);
}

void ClickNamedControl(TComponent& root, std::string_view name) {
  // Throws when the name is missing or not a control, so the checks below have a real control.
  auto& control = NamedControl<TControl>(root, name);
  if (!control.Visible() || !control.EnabledChain())
    throw EUnexpectedDialog("Cannot click \"" + std::string(name) + "\": it is hidden or disabled");
  // Called directly, without mouse messages, which is why the state that would stop a user is
  // tested first.
  control.Click();
}

}  // namespace platform
