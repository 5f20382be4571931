// The common setup dialog as designed: its controls, where they sit, and which handler each
// event runs. Captions that LoadCaptions sets are left empty here.
#include "export/core/dialogs/document_dlg.h"

#include "export/core/support/control_state.h"
#include "platform/shell/shell.h"

namespace ox {
namespace {

using platform::Integer;
using platform::TRect;

// A label with its edit to the right of it, one row of a group.
platform::TEdit* LabelledEdit(platform::TComponent* owner, platform::TWinControl* parent, const char* labelName,
                              platform::TLabel*& label, const char* editName, Integer top, Integer labelWidth,
                              Integer editWidth) {
  // Three units down centres the 15-high label on the 21-high edit. With top 16, label width 70
  // and edit width 215, the label spans 12 to 82 and the edit 86 to 301, a gap of 4.
  label = MakeDialogControl<platform::TLabel>(owner, parent, labelName, TRect{12, top + 3, 12 + labelWidth, top + 18});
  return MakeDialogControl<platform::TEdit>(owner, parent, editName, TRect{16 + labelWidth, top, 16 + labelWidth + editWidth, top + 21});
}

}  // namespace

// Requires pgcPages to exist. Hiding the tab does not stop the page from being activated by index.
// A page added after the base constructor gets index 4, behind the e-mail page, while its list
// entry is number 3, so SetPageIndex has to move it forward for ShowPage to match the two.
platform::TTabSheet* ToxDocumentDlg::AddPage(const char* name) {
  auto* sheet = new platform::TTabSheet(this);
  sheet->SetName(name);
  sheet->SetPageControl(pgcPages);
  sheet->SetTabVisible(false);  // the list on the left chooses the pages
  return sheet;
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source.
const char ProductWebAddress[] = "https://www.example.com/ombrexa/";

// Creates the controls in dependency order: the page control before the pages, and parents before
// their children. The control pointers have no initial value, so nothing may use one before the
// line that assigns it. The form owns the controls whatever their parent is, and no destructor has
// to free them.
ToxDocumentDlg::ToxDocumentDlg(platform::TComponent* AOwner) : ToxBaseDlg(AOwner) {
  SetName("oxDocumentDlg");
  SetCaption(u"Setup");
  SetBorderStyle(platform::bsDialog);
  SetPosition(platform::poScreenCenter);
  // Only the size matters here, since poScreenCenter decides the position. The width of 479 leaves
  // a margin of 8 beyond the controls that end at 471.
  SetBounds(0, 0, 479, 458);

  lblProduct = MakeDialogControl<platform::TLabel>(this, this, "lblProduct", TRect{8, 8, 200, 26});
  lblProduct->Font().SetStyle(platform::TFontStyles{platform::fsBold, platform::fsUnderline});
  lblProduct->Font().SetColor(platform::clBlue);
  lblProduct->SetCursor(platform::crHandPoint);
  lblProduct->OnClick = [](platform::TObject*) { platform::ShellOpenURL(ProductWebAddress); };

  lstPages = MakeDialogControl<platform::TListBox>(this, this, "lstPages", TRect{8, 36, 128, 408});
  // Without a selection ItemIndex is -1, which ShowPage ignores.
  lstPages->OnClick = [this](platform::TObject*) { ShowPage(lstPages->ItemIndex()); };
  lblCaption = MakeDialogControl<platform::TLabel>(this, this, "lblCaption", TRect{136, 36, 471, 54});
  lblCaption->Font().SetStyle(platform::TFontStyles{platform::fsBold});
  pgcPages = MakeDialogControl<platform::TPageControl>(this, this, "pgcPages", TRect{136, 58, 471, 408});

  btnOK = MakeDialogControl<platform::TButton>(this, this, "btnOK", TRect{312, 422, 387, 447});
  btnOK->SetDefault(true);
  // The button has no modal result of its own, so pressing it does not close the dialog by itself;
  // OKClick sets the result once storing has succeeded.
  btnOK->OnClick = [this](platform::TObject*) { OKClick(); };
  btnCancel = MakeDialogControl<platform::TButton>(this, this, "btnCancel", TRect{396, 422, 471, 447});
  btnCancel->SetCancel(true);
  // The modal result alone closes the dialog, so Cancel needs no handler and the engine stays
  // untouched.
  btnCancel->SetModalResult(platform::mrCancel);

  // The two dialogs are not visual controls: they get an owner but no parent or bounds, and open
  // when Execute is called.
  OpenPictureDialog = new platform::TOpenPictureDialog(this);
  OpenPictureDialog->SetName("OpenPictureDialog");
  ColorDialog = new platform::TColorDialog(this);
  ColorDialog->SetName("ColorDialog");

  // The order of these calls fixes the page indexes: Preferences 0, Content 1, Background 2,
  // e-mail 3. The first three must agree with the entries LoadCaptions adds.
  BuildPreferencesPage();
  BuildContentPage();
  BuildBackgroundPage();
  BuildEMailPage();
}

void ToxDocumentDlg::BuildPreferencesPage() {
  tsPreferences = AddPage("tsPreferences");
  chkUseImagesAsResources = MakeDialogControl<platform::TCheckBox>(this, tsPreferences, "chkUseImagesAsResources", TRect{8, 8, 320, 25});
  chkOpenAfterCreate = MakeDialogControl<platform::TCheckBox>(this, tsPreferences, "chkOpenAfterCreate", TRect{8, 30, 320, 47});
  chkProcessAfterEachPage = MakeDialogControl<platform::TCheckBox>(this, tsPreferences, "chkProcessAfterEachPage", TRect{8, 52, 320, 69});
  grpPageRange = MakeDialogControl<platform::TGroupBox>(this, tsPreferences, "grpPageRange", TRect{8, 80, 320, 200});
  rbAllPages = MakeDialogControl<platform::TRadioButton>(this, grpPageRange, "rbAllPages", TRect{12, 20, 200, 37});
  // Checked before its click handler is attached, because that handler writes to edtPages, which
  // does not exist yet. FormShow relies on this default when the engine has no page range.
  rbAllPages->SetChecked(true);
  rbPages = MakeDialogControl<platform::TRadioButton>(this, grpPageRange, "rbPages", TRect{12, 46, 80, 63});
  edtPages = MakeDialogControl<platform::TEdit>(this, grpPageRange, "edtPages", TRect{84, 44, 300, 65});
  lblPagesExample = MakeDialogControl<platform::TLabel>(this, grpPageRange, "lblPagesExample", TRect{12, 72, 300, 110});
  lblPagesExample->SetWordWrap(true);

  // The radio buttons and the edit drive one another. Choosing "All Pages" empties the edit, whose
  // change event lands in the empty branch of PagesEditChange and confirms the same button; typing
  // a page number selects "Pages" instead.
  rbAllPages->OnClick = [this](platform::TObject*) { edtPages->SetText(u""); };
  rbPages->OnClick = [this](platform::TObject*) {
    // FormShow can select this button before the form is visible, when the edit may not be able to
    // take focus, hence the test.
    if (edtPages->CanFocus()) edtPages->SetFocus();
  };
  edtPages->OnChange = [this](platform::TObject*) { PagesEditChange(); };
  // Key is passed on by reference so that the filter can cancel the character.
  edtPages->OnKeyPress = [this](platform::TObject*, platform::WideChar& Key) { PagesEditKeyPress(Key); };
}

void ToxDocumentDlg::BuildContentPage() {
  tsContent = AddPage("tsContent");
  grpItemsToRender = MakeDialogControl<platform::TGroupBox>(this, tsContent, "grpItemsToRender", TRect{8, 4, 320, 200});
  chkText = MakeDialogControl<platform::TCheckBox>(this, grpItemsToRender, "chkText", TRect{12, 18, 150, 35});
  chkShape = MakeDialogControl<platform::TCheckBox>(this, grpItemsToRender, "chkShape", TRect{12, 38, 150, 55});
  chkImage = MakeDialogControl<platform::TCheckBox>(this, grpItemsToRender, "chkImage", TRect{12, 58, 150, 75});
  // The JPEG rule depends on this box and on the format list, so both events lead to it. Text and
  // Shape have no dependent controls and are simply read when stored.
  chkImage->OnClick = [this](platform::TObject*) { ImageClick(); };
  // Bounds are relative to the parent, so this group sits at 24, 78 inside grpItemsToRender, and
  // its own children start again from its corner.
  grpImageSettings = MakeDialogControl<platform::TGroupBox>(this, grpItemsToRender, "grpImageSettings", TRect{24, 78, 304, 192});
  lblOutputImageFormat = MakeDialogControl<platform::TLabel>(this, grpImageSettings, "lblOutputImageFormat", TRect{8, 19, 128, 34});
  cbxOutputImageFormat = MakeDialogControl<platform::TComboBox>(this, grpImageSettings, "cbxOutputImageFormat", TRect{132, 16, 272, 37});
  cbxOutputImageFormat->OnChange = [this](platform::TObject*) { ApplyOutputFormatRule(); };
  lblJPEGQuality = MakeDialogControl<platform::TLabel>(this, grpImageSettings, "lblJPEGQuality", TRect{8, 43, 128, 58});
  edtJPEGQuality = MakeDialogControl<platform::TEdit>(this, grpImageSettings, "edtJPEGQuality", TRect{132, 40, 172, 61});
  // Three characters are enough for 100, but the limit restricts length, not value: 999 fits too.
  edtJPEGQuality->SetMaxLength(3);
  lblImagePixelFormat = MakeDialogControl<platform::TLabel>(this, grpImageSettings, "lblImagePixelFormat", TRect{8, 67, 128, 82});
  cbxImagePixelFormat = MakeDialogControl<platform::TComboBox>(this, grpImageSettings, "cbxImagePixelFormat", TRect{132, 64, 272, 85});
  lblSourceDPI = MakeDialogControl<platform::TLabel>(this, grpImageSettings, "lblSourceDPI", TRect{8, 91, 128, 106});
  edtSourceDPI = MakeDialogControl<platform::TEdit>(this, grpImageSettings, "edtSourceDPI", TRect{132, 88, 192, 109});

  grpDocumentInformation = MakeDialogControl<platform::TGroupBox>(this, tsContent, "grpDocumentInformation", TRect{8, 204, 320, 336});
  // Rows are 22 apart. The last starts at 104 and its edit ends at 125, inside the group's height
  // of 132; another row would need a taller group.
  edtAuthor = LabelledEdit(this, grpDocumentInformation, "lblAuthor", lblAuthor, "edtAuthor", 16, 70, 215);
  edtCreator = LabelledEdit(this, grpDocumentInformation, "lblCreator", lblCreator, "edtCreator", 38, 70, 215);
  edtKeywords = LabelledEdit(this, grpDocumentInformation, "lblKeywords", lblKeywords, "edtKeywords", 60, 70, 215);
  edtSubject = LabelledEdit(this, grpDocumentInformation, "lblSubject", lblSubject, "edtSubject", 82, 70, 215);
  edtTitle = LabelledEdit(this, grpDocumentInformation, "lblTitle", lblTitle, "edtTitle", 104, 70, 215);
}

void ToxDocumentDlg::BuildBackgroundPage() {
  tsBackground = AddPage("tsBackground");
  lblBackgroundImage = MakeDialogControl<platform::TLabel>(this, tsBackground, "lblBackgroundImage", TRect{8, 8, 200, 23});
  pnlBackgroundImage = MakeDialogControl<platform::TPanel>(this, tsBackground, "pnlBackgroundImage", TRect{8, 26, 208, 176});
  pnlBackgroundImage->SetBevelOuter(platform::bvLowered);
  // Inset by 1 on each side of the 200 by 150 panel so that the lowered bevel stays visible around
  // the picture.
  imgBackground = MakeDialogControl<platform::TImage>(this, pnlBackgroundImage, "imgBackground", TRect{1, 1, 199, 149});
  imgBackground->SetCenter(true);
  // Scales a large picture down with its aspect ratio kept: one of 396 by 296 is drawn at 198 by
  // 148.
  imgBackground->SetProportional(true);
  btnSelectImage = MakeDialogControl<platform::TButton>(this, tsBackground, "btnSelectImage", TRect{216, 26, 316, 51});
  btnSelectImage->OnClick = [this](platform::TObject*) { SelectImageClick(); };
  btnClearImage = MakeDialogControl<platform::TButton>(this, tsBackground, "btnClearImage", TRect{216, 56, 316, 81});
  btnClearImage->OnClick = [this](platform::TObject*) { ClearImageClick(); };
  btnPreview = MakeDialogControl<platform::TButton>(this, tsBackground, "btnPreview", TRect{216, 86, 316, 111});
  btnPreview->OnClick = [this](platform::TObject*) { PreviewClick(); };
  lblBackgroundDisplayType =
      MakeDialogControl<platform::TLabel>(this, tsBackground, "lblBackgroundDisplayType", TRect{8, 186, 208, 201});
  cbxBackgroundDisplayType =
      MakeDialogControl<platform::TComboBox>(this, tsBackground, "cbxBackgroundDisplayType", TRect{8, 204, 208, 225});
  lblBackgroundColor = MakeDialogControl<platform::TLabel>(this, tsBackground, "lblBackgroundColor", TRect{8, 236, 208, 251});
  pnlBackgroundColor = MakeDialogControl<platform::TPanel>(this, tsBackground, "pnlBackgroundColor", TRect{8, 254, 68, 278});
  pnlBackgroundColor->SetBevelOuter(platform::bvLowered);
  // The panel's colour is itself the stored choice: SwatchMouseUp presets the colour dialog from
  // it and writes the confirmed colour back.
  pnlBackgroundColor->SetColor(platform::clWhite);
  pnlBackgroundColor->SetHint(u"Click to Select Background Color");
  pnlBackgroundColor->SetShowHint(true);
  // Press and release must both be connected, as SwatchMouseUp ignores a release without a
  // recorded press. The press state belongs to the form, not to the panel.
  pnlBackgroundColor->OnMouseDown = [this](platform::TObject*, platform::TMouseButton Button, platform::TShiftState,
                                           Integer X, Integer Y) { SwatchMouseDown(Button, X, Y); };
  pnlBackgroundColor->OnMouseUp = [this](platform::TObject*, platform::TMouseButton Button, platform::TShiftState Shift,
                                         Integer X, Integer Y) { SwatchMouseUp(*pnlBackgroundColor, Button, Shift, X, Y); };
  // A new form holds no picture. The call has to come after the buttons, label and list it
  // switches have been created.
  EnablePictureControls(false);
}

void ToxDocumentDlg::BuildEMailPage() {
  tsEMail = AddPage("tsEMail");
  // Placed on the page and not inside grpEMail, so that disabling the group cannot lock the box
  // that enables it again.
  chkEmailAfterCreate = MakeDialogControl<platform::TCheckBox>(this, tsEMail, "chkEmailAfterCreate", TRect{8, 4, 320, 21});
  grpEMail = MakeDialogControl<platform::TGroupBox>(this, tsEMail, "grpEMail", TRect{8, 24, 320, 340});
  // Reused for one label after another. The labels are not kept in members, so their captions are
  // set here and not in LoadCaptions.
  platform::TLabel* label = nullptr;
  // The edit field points to the form's member pointer, which lets the loop store the new control
  // in the right member.
  struct Row {
    const char* labelName;
    const char16_t* caption;
    const char* editName;
    platform::TEdit** edit;
  };
  // Table order is the order of the rows from top to bottom.
  const Row rows[] = {{"lblHost", u"Host:", "edtHost", &edtHost},         {"lblPort", u"Port:", "edtPort", &edtPort},
                      {"lblFrom", u"From:", "edtFrom", &edtFrom},         {"lblTo", u"To:", "edtTo", &edtTo},
                      {"lblCC", u"CC:", "edtCC", &edtCC},                 {"lblBCC", u"BCC:", "edtBCC", &edtBCC},
                      {"lblSubjectLine", u"Subject:", "edtSubjectLine", &edtSubjectLine},
                      {"lblMessage", u"Message:", "edtMessage", &edtMessage}};
  Integer top = 16;
  for (const Row& row : rows) {
    *row.edit = LabelledEdit(this, grpEMail, row.labelName, label, row.editName, top, 70, 215);
    label->SetCaption(row.caption);
    // Eight rows from 16 in steps of 24 leave top at 208, from which the controls below the loop
    // are placed.
    top += 24;
  }
  chkAuthentication = MakeDialogControl<platform::TCheckBox>(this, grpEMail, "chkAuthentication", TRect{12, top + 2, 300, top + 19});
  chkAuthentication->SetCaption(u"Server Requires Authentication");
  // With top at 208 this group spans 230 to 306, within the 316 height of grpEMail. Adding a table
  // row moves it down by 24 to end at 330, so grpEMail would have to grow.
  grpAuthentication = MakeDialogControl<platform::TGroupBox>(this, grpEMail, "grpAuthentication", TRect{12, top + 22, 300, top + 98});
  edtUser = LabelledEdit(this, grpAuthentication, "lblUser", label, "edtUser", 18, 60, 190);
  label->SetCaption(u"User:");
  edtPassword = LabelledEdit(this, grpAuthentication, "lblPassword", label, "edtPassword", 44, 60, 190);
  label->SetCaption(u"Password:");
  // Masks the display only; Text still returns what was typed.
  edtPassword->SetPasswordChar(u'*');

  chkEmailAfterCreate->OnClick = [this](platform::TObject*) {
    EnableControls(*grpEMail, chkEmailAfterCreate->Checked());
  };
  chkAuthentication->OnClick = [this](platform::TObject*) {
    EnableControls(*grpAuthentication, chkAuthentication->Checked());
  };
  // Matches the unchecked state of a new chkEmailAfterCreate. It comes last so that the controls
  // inside the group already exist when they are disabled.
  EnableControls(*grpEMail, false);
}

}  // namespace ox
