/*
 * Runs the file, font and colour dialogs and the message boxes as round trips through UiBackend().
 * An Execute copies its component's settings into a request, fires OnShow, lets the back end run
 * the dialog, fires OnClose and takes over the answer if it was accepted. The file dialog adds a
 * loop: names that fail its own checks start a new round with a fresh request. MessageBox and
 * ShowMessage get their request from MessageBoxRequest, while MessageDlg fills one itself; both
 * ways end in RunMessageBox, whose base version answers without showing anything.
 */
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/rtl/codepage.h"
#include "platform/ui/application.h"
#include "platform/ui/ui_backend.h"

namespace platform {
namespace {

constexpr std::size_t kMaxCustomColors = 16;

// The dot must lie beyond the first character after the last slash, so "a.b/c" and "dir/.profile"
// have no extension. A trailing dot does count: "notes." is left alone when default extensions are
// appended.
bool HasExtension(const std::string& name) {
  std::size_t slash = name.find_last_of('/');
  std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

std::string Extension(const std::string& name) {
  return HasExtension(name) ? name.substr(name.find_last_of('.') + 1) : std::string();
}

// Folds only A to Z, so other UTF-8 bytes must match exactly. The size test comes first because
// std::equal is given no end for b.
bool SameAsciiText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return low(x) == low(y);
         });
}

// The error_code overload does not throw; a failed lookup counts as not existing. A directory of
// that name counts as existing.
bool FileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(name), ec);
}

bool PathExists(const std::string& name) {
  std::filesystem::path parent = std::filesystem::path(name).parent_path();
  std::error_code ec;
  // A bare name has no parent part and passes, as it refers to the current directory.
  return parent.empty() || std::filesystem::is_directory(parent, ec);
}

std::u16string Utf16(const std::string& s) { return UTF8ToUTF16(s); }

std::u16string AppTitle() { return Utf16(Application().Title()); }

}  // namespace

// ---- The base back end: no dialog can be shown ----

Integer TUiBackend::RunMessageBox(const TMessageBoxRequest& request) {
  // A cancelResult of 0 means the box has no cancelling answer, so the default button is returned
  // instead.
  return request.cancelResult ? request.cancelResult : request.defaultButton;
}

// ---- Open and save ----

void TOpenDialog::SetDefaultExt(const std::string& ext) {
  // Execute adds its own dot, so ".txt" is stored as "txt"; otherwise "notes" would become
  // "notes..txt".
  defaultExt_ = !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext;
}

bool TOpenDialog::Execute() {
  // Each round rebuilds the request from the fields. Those are written only after Confirm passes,
  // so a refused name is not carried into the next round, and OnShow and OnClose fire once per
  // round.
  for (;;) {
    TFileDialogRequest request;
    request.kind = Kind();
    request.title = title_;
    request.initialDir = initialDir_;
    request.fileName = fileName_;
    request.defaultExt = defaultExt_;
    request.filters = ParseFileFilter(filter_);
    Integer count = static_cast<Integer>(request.filters.size());
    // The index is 1-based; anything outside the parsed filters, or an empty filter list, falls
    // back to 1.
    request.filterIndex = filterIndex_ >= 1 && filterIndex_ <= count ? filterIndex_ : 1;
    request.options = options_;
    // The request is already filled here, so properties the handler sets on the dialog do not
    // reach this round's request.
    if (OnShow) OnShow(this);
    bool accepted = UiBackend().RunFileDialog(request);
    if (OnClose) OnClose(this);
    // Accepting nothing counts as cancelling.
    if (!accepted || request.fileNames.empty()) return false;
    std::vector<std::string> names = std::move(request.fileNames);
    // Relies on the emptiness test above: resizing an empty list would create a blank name.
    if (!options_.Contains(ofAllowMultiSelect)) names.resize(1);
    // Must come before Confirm, so that the checks see the final name: "notes" with default "txt"
    // is looked up as "notes.txt".
    if (!defaultExt_.empty())
      for (std::string& name : names)
        if (!HasExtension(name)) name += "." + defaultExt_;
    if (!request.validated && !Confirm(names)) continue;
    files_ = std::move(names);
    fileName_ = files_.front();
    // The max lets index 1 through when there are no filters; other out-of-range answers leave the
    // old index in place.
    if (request.filterIndex >= 1 && request.filterIndex <= std::max<Integer>(count, 1))
      filterIndex_ = request.filterIndex;
    // options_ outlives the call, so the flag is set or cleared on each acceptance. With default
    // "txt", "a.csv" sets it and "a.TXT" clears it.
    if (!defaultExt_.empty() && !SameAsciiText(Extension(fileName_), defaultExt_))
      options_.Include(ofExtensionDifferent);
    else
      options_.Exclude(ofExtensionDifferent);
    return true;
  }
}

// Stops at the first refused name. A new round starts again from its first name, so questions
// already answered with Yes can come up again.
bool TOpenDialog::Confirm(const std::vector<std::string>& names) {
  std::u16string caption = title_.empty() ? (Kind() == TFileDialogKind::Save ? u"Save As" : u"Open") : title_;
  for (const std::string& name : names) {
    bool exists = FileExists(name);
    if (options_.Contains(ofPathMustExist) && !exists && !PathExists(name)) {
      MessageBox(Utf16(name) + u"\nPath does not exist.\nCheck the path and try again.", caption,
                 MB_OK | MB_ICONWARNING);
      return false;
    }
    if (Kind() == TFileDialogKind::Open) {
      if (options_.Contains(ofFileMustExist) && !exists) {
        MessageBox(Utf16(name) + u"\nFile not found.\nCheck the file name and try again.", caption,
                   MB_OK | MB_ICONWARNING);
        return false;
      }
      // Reached for a missing file only without ofFileMustExist, which has already refused it
      // above. Any answer but IDYES refuses.
      if (options_.Contains(ofCreatePrompt) && !exists &&
          MessageBox(Utf16(name) + u"\nThis file does not exist.\nDo you want to create it?", caption,
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    } else if (options_.Contains(ofOverwritePrompt) && exists &&
               MessageBox(Utf16(name) + u" already exists.\nDo you want to replace it?", u"Confirm " + caption,
                          MB_YESNO | MB_ICONWARNING) != IDYES) {
      return false;
    }
  }
  return true;
}

// ---- Font and colour ----

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TFontDialog::Execute() {
  TFontDialogRequest request;
  request.title = title_;
  request.options = options_;
  request.minFontSize = minFontSize_;
  request.maxFontSize = maxFontSize_;
  // The back end works on this copy, so cancelling leaves font_ untouched.
  request.font.Assign(font_);
  if (OnShow) OnShow(this);
  bool accepted = UiBackend().RunFontDialog(request);
  if (OnClose) OnClose(this);
  if (!accepted) return false;
  // Limits are enforced on the answer, whatever the back end did with them: with 8 and 24, a
  // chosen 30 becomes 24. A limit of 0 is skipped.
  if (options_.Contains(fdLimitSize)) {
    Integer size = request.font.Size();
    if (minFontSize_ > 0 && size < minFontSize_) request.font.SetSize(minFontSize_);
    if (maxFontSize_ > 0 && size > maxFontSize_) request.font.SetSize(maxFontSize_);
  }
  font_.Assign(request.font);
  return true;
}

void TColorDialog::SetCustomColors(std::vector<TColor> colors) {
  // Execute stores the back end's list through here too, so the limit holds for both sources.
  if (colors.size() > kMaxCustomColors) colors.resize(kMaxCustomColors);
  customColors_ = std::move(colors);
}

bool TColorDialog::Execute() {
  TColorDialogRequest request;
  request.title = title_;
  request.options = options_;
  request.color = color_;
  request.customColors = customColors_;
  if (OnShow) OnShow(this);
  bool accepted = UiBackend().RunColorDialog(request);
  if (OnClose) OnClose(this);
  SetCustomColors(std::move(request.customColors));  // kept even when cancelled, as the user edited them
  if (!accepted) return false;
  color_ = request.color;
  return true;
}

// ---- Message boxes ----

TMessageBoxRequest MessageBoxRequest(const std::u16string& text, const std::u16string& caption, UINT flags) {
  TMessageBoxRequest r;
  r.text = text;
  r.caption = caption.empty() ? AppTitle() : caption;
  // The order of each list matters, as the default button is picked by position. Yes/No and
  // Abort/Retry/Ignore have no Cancel button and leave cancelResult at its initial value.
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: r.buttons = {IDOK, IDCANCEL}; r.cancelResult = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: r.buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: r.buttons = {IDYES, IDNO, IDCANCEL}; r.cancelResult = IDCANCEL; break;
    case MB_YESNO: r.buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: r.buttons = {IDRETRY, IDCANCEL}; r.cancelResult = IDCANCEL; break;
    default: r.buttons = {IDOK}; r.cancelResult = IDOK; break;
  }
  // The style bits become a 0-based position: MB_DEFBUTTON2 is 0x100, which gives 1, so
  // MB_OKCANCEL defaults to IDCANCEL. A position past the last button falls back to the first.
  std::size_t def = (flags & MB_DEFMASK) >> 8;
  r.defaultButton = r.buttons[def < r.buttons.size() ? def : 0];
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: r.icon = TMessageIcon::Error; break;
    case MB_ICONQUESTION: r.icon = TMessageIcon::Question; break;
    case MB_ICONEXCLAMATION: r.icon = TMessageIcon::Warning; break;
    case MB_ICONASTERISK: r.icon = TMessageIcon::Information; break;
    default: break;
  }
  return r;
}

Integer MessageBox(const std::u16string& text, const std::u16string& caption, UINT flags) {
  return UiBackend().RunMessageBox(MessageBoxRequest(text, caption, flags));
}

void ShowMessage(const std::u16string& text) { MessageBox(text, AppTitle(), MB_OK); }

TModalResult MessageDlg(const std::u16string& text, TMsgDlgType type, TMsgDlgButtons buttons, Integer helpContext) {
  // Indexed by TMsgDlgBtn, as the next two tables are by TMsgDlgType; a change to either
  // enumeration must be mirrored here. mrNone marks mbHelp, which the loop below leaves out.
  static constexpr TModalResult kResults[] = {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry,
                                              mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone, mrClose};
  static const char16_t* const kCaptions[] = {u"Warning", u"Error", u"Information", u"Confirm"};
  static constexpr TMessageIcon kIcons[] = {TMessageIcon::Warning, TMessageIcon::Error, TMessageIcon::Information,
                                            TMessageIcon::Question, TMessageIcon::None};
  TMessageBoxRequest r;
  r.text = text;
  // kCaptions has no entry for mtCustom, so the type must be tested before indexing.
  r.caption = type == mtCustom ? AppTitle() : std::u16string(kCaptions[type]);
  r.icon = kIcons[type];
  for (int b = mbYes; b <= mbClose; ++b)
    if (buttons.Contains(static_cast<TMsgDlgBtn>(b)) && kResults[b] != mrNone) r.buttons.push_back(kResults[b]);
  if (r.buttons.empty()) r.buttons = {mrOk};
  auto has = [&r](TModalResult m) { return std::find(r.buttons.begin(), r.buttons.end(), m) != r.buttons.end(); };
  // Both choices run after the fallback to OK, so the list is never empty. mbYesNoCancel gives
  // default mrYes and cancel mrCancel; mbYesNo cancels with mrNo; Abort with Retry defaults to
  // mrAbort and has cancel result 0.
  r.defaultButton = has(mrOk) ? mrOk : has(mrYes) ? mrYes : r.buttons.front();
  r.cancelResult = has(mrCancel) ? mrCancel : has(mrNo) ? mrNo : has(mrOk) ? mrOk : 0;
  return UiBackend().RunMessageBox(r);
}

}  // namespace platform
