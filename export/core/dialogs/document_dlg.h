// The common setup dialog of the engines: a list of pages on the left (Preferences, Content,
// Background; derived dialogs append their own) chooses the page of a page control without
// tabs; OK stores what the dialog edits into the engine and closes it, Cancel closes it and
// stores nothing.
//
// What holds:
// - Showing reads the engine's preferences and page range; OK writes them back through their
//   setters in a fixed order. A conversion error or a refused setting raised by OK leaves the
//   dialog open with the settings stored before the failing one.
// - The JPEG quality edit (and its label) is enabled only while "Image" is checked and the
//   output image format list shows "JPEG"; an enabled edit or list has the window colour, a
//   disabled one the inactive-border colour.
// - The background's "Preview", "Clear" and display-type controls are enabled exactly while
//   the dialog holds a picture.
// - The hidden e-mail page is edited but never stored, except "Email After Create".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "export/core/dialogs/base_dlg.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/dialogs_picture.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_image.h"
#include "platform/ui/std_lists_combo.h"
#include "platform/ui/std_pages.h"
#include "platform/ui/std_panels.h"

namespace ox {

// The web address the product label opens.
extern const char ProductWebAddress[];

// A control of a dialog: owned by `owner` (which frees it), shown in `parent` at `bounds`, found
// by `name`.
template <typename C>
C* MakeDialogControl(platform::TComponent* owner, platform::TWinControl* parent, const char* name,
                     platform::TRect bounds) {
  auto* control = new C(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBoundsRect(bounds);
  return control;
}

class ToxDocumentDlg : public ToxBaseDlg {
 public:
  // Builds the form as designed (captions come with FormCreate).
  explicit ToxDocumentDlg(platform::TComponent* AOwner = nullptr);

  // LoadCaptions, the three lists, the Preferences page, the output-format rule, list entry
  // and page 0 selected, the e-mail page hidden.
  void FormCreate() override;
  // Sets every caption and appends the list entries "Preferences", "Content", "Background".
  // Derived dialogs call it first, then set their own captions and append their own entries.
  virtual void LoadCaptions();

  // The page at `index` with its list entry selected and the entry's text in the caption
  // label (pages beyond the list, as the e-mail page, show without an entry).
  void ShowPage(platform::Integer index);
  // Selects the entry of `list` whose data is `value` (none when no entry has it).
  static void SelectByData(platform::TComboBox& list, std::int64_t value);
  // Replaces the entries of `list` by `names`, each with its position as data (an enumeration's
  // values in order).
  static void FillList(platform::TComboBox& list, std::initializer_list<const char16_t*> names);
  // The data of the selected entry of `list`; `fallback` when none is selected.
  static std::int64_t SelectedData(const platform::TComboBox& list, std::int64_t fallback);
  // The pixel formats "Device" to "32 bit", each with its TPixelFormat ("Custom" is no choice).
  static void FillPixelFormats(platform::TComboBox& list);
  // Key handler for edits that take a decimal number: digits, "." and backspace pass.
  static void NumericKeyPress(platform::TObject* Sender, platform::WideChar& Key);

 protected:
  void DoShow() override;
  // Reads the engine's settings into the controls (the dialog is being shown).
  virtual void FormShow();
  // Stores the controls into the engine, then closes the dialog with OK.
  virtual void OKClick();

  // ---- control rules ----
  // The JPEG quality label and edit follow "Image" and the output image format list.
  void ApplyOutputFormatRule();
  // The image-settings group follows "Image", then the output-format rule.
  virtual void ImageClick();
  void PagesEditChange();
  void PagesEditKeyPress(platform::WideChar& Key);
  void SelectImageClick();
  // Removes the picture and disables the controls that need one.
  void ClearImageClick();
  void PreviewClick();
  // A colour swatch: a click without moving runs the colour dialog preset with the swatch's
  // colour and paints the swatch with the confirmed choice.
  void SwatchMouseDown(platform::TMouseButton Button, platform::Integer X, platform::Integer Y);
  void SwatchMouseUp(platform::TPanel& Swatch, platform::TMouseButton Button, platform::TShiftState Shift,
                     platform::Integer X, platform::Integer Y);
  // The engine's document information into the five edits, and back through its setters.
  void ShowDocumentInformation();
  void StoreDocumentInformation();
  // A page of the page control, chosen by the list on the left (its tab hidden); the page
  // control orders pages by their creation until SetPageIndex moves them.
  platform::TTabSheet* AddPage(const char* name);
  // The engine's ItemsToRender in the three boxes, and back (each flag set or cleared).
  void ShowItemsToRender();
  void StoreItemsToRender();
  // Enables or disables the controls that work on a picture.
  void EnablePictureControls(bool Enabled);

  // ---- the form ----
  platform::TLabel* lblProduct;
  platform::TListBox* lstPages;
  platform::TLabel* lblCaption;
  platform::TPageControl* pgcPages;
  platform::TButton* btnOK;
  platform::TButton* btnCancel;
  platform::TOpenPictureDialog* OpenPictureDialog;
  platform::TColorDialog* ColorDialog;

  // Preferences
  platform::TTabSheet* tsPreferences;
  platform::TCheckBox* chkUseImagesAsResources;
  platform::TCheckBox* chkOpenAfterCreate;
  platform::TCheckBox* chkProcessAfterEachPage;
  platform::TGroupBox* grpPageRange;
  platform::TRadioButton* rbAllPages;
  platform::TRadioButton* rbPages;
  platform::TEdit* edtPages;
  platform::TLabel* lblPagesExample;

  // Content
  platform::TTabSheet* tsContent;
  platform::TGroupBox* grpItemsToRender;
  platform::TCheckBox* chkText;
  platform::TCheckBox* chkShape;
  platform::TCheckBox* chkImage;
  platform::TGroupBox* grpImageSettings;
  platform::TLabel* lblOutputImageFormat;
  platform::TComboBox* cbxOutputImageFormat;
  platform::TLabel* lblJPEGQuality;
  platform::TEdit* edtJPEGQuality;
  platform::TLabel* lblImagePixelFormat;
  platform::TComboBox* cbxImagePixelFormat;
  platform::TLabel* lblSourceDPI;
  platform::TEdit* edtSourceDPI;
  platform::TGroupBox* grpDocumentInformation;
  platform::TLabel* lblAuthor;
  platform::TEdit* edtAuthor;
  platform::TLabel* lblCreator;
  platform::TEdit* edtCreator;
  platform::TLabel* lblKeywords;
  platform::TEdit* edtKeywords;
  platform::TLabel* lblSubject;
  platform::TEdit* edtSubject;
  platform::TLabel* lblTitle;
  platform::TEdit* edtTitle;

  // Background
  platform::TTabSheet* tsBackground;
  platform::TLabel* lblBackgroundImage;
  platform::TPanel* pnlBackgroundImage;
  platform::TImage* imgBackground;
  platform::TButton* btnSelectImage;
  platform::TButton* btnClearImage;
  platform::TButton* btnPreview;
  platform::TLabel* lblBackgroundDisplayType;
  platform::TComboBox* cbxBackgroundDisplayType;
  platform::TLabel* lblBackgroundColor;
  platform::TPanel* pnlBackgroundColor;  // the colour swatch

  // EMail Information (hidden)
  platform::TTabSheet* tsEMail;
  platform::TCheckBox* chkEmailAfterCreate;
  platform::TGroupBox* grpEMail;
  platform::TEdit* edtHost;
  platform::TEdit* edtPort;
  platform::TEdit* edtFrom;
  platform::TEdit* edtTo;
  platform::TEdit* edtCC;
  platform::TEdit* edtBCC;
  platform::TEdit* edtSubjectLine;
  platform::TEdit* edtMessage;
  platform::TCheckBox* chkAuthentication;
  platform::TGroupBox* grpAuthentication;
  platform::TEdit* edtUser;
  platform::TEdit* edtPassword;

 private:
  void BuildPreferencesPage();
  void BuildContentPage();
  void BuildBackgroundPage();
  void BuildEMailPage();

  platform::TPoint swatchDown_;
  platform::TMouseButton swatchButton_ = platform::mbLeft;
  bool swatchPressed_ = false;
};

}  // namespace ox
