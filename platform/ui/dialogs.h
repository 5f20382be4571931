// The common dialogs (open, save, font, colour) and message boxes. Execute builds a request
// and hands it to the back end (dialogs_requests.h); the headless back end passes it on to
// the scripted responder (responder.h).
#pragma once

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/ui/dialogs_requests.h"
#include "platform/ui/forms.h"

namespace platform {

// Message box styles beyond the beep kinds of messages.h.
constexpr UINT MB_OKCANCEL = 0x01, MB_ABORTRETRYIGNORE = 0x02, MB_YESNOCANCEL = 0x03, MB_YESNO = 0x04,
               MB_RETRYCANCEL = 0x05, MB_TYPEMASK = 0x0F;
constexpr UINT MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND, MB_ICONWARNING = MB_ICONEXCLAMATION,
               MB_ICONINFORMATION = MB_ICONASTERISK, MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFBUTTON4 = 0x300,
               MB_DEFMASK = 0xF00;

class TCommonDialog : public TComponent {
 public:
  using TComponent::TComponent;
  // Shows the dialog; true when the user accepted it.
  virtual bool Execute() = 0;
  const std::u16string& Title() const { return title_; }
  void SetTitle(const std::u16string& title) { title_ = title; }
  TNotifyEvent OnShow, OnClose;

 protected:
  std::u16string title_;
};

class TOpenDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;

  // After an accepted Execute: the first chosen file, and all of them (ofAllowMultiSelect).
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  const std::vector<std::string>& Files() const { return files_; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& dir) { initialDir_ = dir; }
  // Appended (with a dot) to chosen names without an extension; given without the dot.
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& ext);
  // "Text files|*.txt|All files|*.*"; FilterIndex counts its pairs from 1.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  Integer FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(Integer index) { filterIndex_ = index; }
  TOpenOptions& Options() { return options_; }
  void SetOptions(TOpenOptions options) { options_ = options; }

  // Asks again after a refused answer (a missing file with ofFileMustExist, an existing one
  // the user does not want replaced with ofOverwritePrompt).
  bool Execute() override;

 protected:
  virtual TFileDialogKind Kind() const { return TFileDialogKind::Open; }

 private:
  // Message boxes for the checks the back end did not make; false asks again.
  bool Confirm(const std::vector<std::string>& names);

  std::string fileName_, initialDir_, defaultExt_, filter_;
  std::vector<std::string> files_;
  Integer filterIndex_ = 1;
  TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;

 protected:
  TFileDialogKind Kind() const override { return TFileDialogKind::Save; }
};

class TFontDialog : public TCommonDialog {
 public:
  explicit TFontDialog(TComponent* owner = nullptr);
  // In: the font shown; out: the chosen font.
  TFont& Font() { return font_; }
  TFontDialogOptions& Options() { return options_; }
  void SetOptions(TFontDialogOptions options) { options_ = options; }
  // Size limits in points, kept with fdLimitSize (0: no limit).
  Integer MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(Integer size) { minFontSize_ = size; }
  Integer MaxFontSize() const { return maxFontSize_; }
  void SetMaxFontSize(Integer size) { maxFontSize_ = size; }
  bool Execute() override;

 private:
  TFont font_;
  TFontDialogOptions options_{fdEffects};
  Integer minFontSize_ = 0, maxFontSize_ = 0;
};

class TColorDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  // The user's custom colours (at most 16; more are dropped).
  const std::vector<TColor>& CustomColors() const { return customColors_; }
  void SetCustomColors(std::vector<TColor> colors);
  TColorDialogOptions& Options() { return options_; }
  void SetOptions(TColorDialogOptions options) { options_ = options; }
  bool Execute() override;

 private:
  TColor color_ = clBlack;
  std::vector<TColor> customColors_;
  TColorDialogOptions options_;
};

// A message box with MB_* buttons, icon and default button; returns IDOK, IDCANCEL, ...
// An empty caption shows the application's title; unknown button codes show OK only.
Integer MessageBox(const std::u16string& text, const std::u16string& caption, UINT flags = MB_OK);
// A box with just OK, captioned with the application's title.
void ShowMessage(const std::u16string& text);

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = TSmallSet<TMsgDlgBtn>;
const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
const TMsgDlgButtons mbYesNo{mbYes, mbNo};
const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};

// A message box captioned by its type ("Warning", "Error", "Information", "Confirm"; the
// application's title for mtCustom) with the buttons in enumeration order. Returns the
// pressed button's modal result (mrYes, mrOk, ...). No buttons: OK alone. The Help button
// has no result and is not shown.
TModalResult MessageDlg(const std::u16string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        Integer helpContext = 0);

// The message box request MessageBox would send (for back ends and tests).
TMessageBoxRequest MessageBoxRequest(const std::u16string& text, const std::u16string& caption, UINT flags);

}  // namespace platform
