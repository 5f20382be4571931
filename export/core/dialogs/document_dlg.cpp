/*
 * Carries settings between the engine and the form's controls and keeps dependent controls in step
 * while the user edits. FormCreate fills the lists once, before the form has an engine; DoShow
 * then runs FormShow to load the controls, events adjust them, and OKClick writes them back and
 * ends the modal loop. The engine pointer may be null, in which case loading and storing are
 * skipped and the form keeps its designed state. List choices travel as item data, not as text, so
 * the order of names passed to FillList is part of the contract. Document information and items to
 * render have their own show and store pairs, which FormShow and OKClick here do not call.
 */
#include "export/core/dialogs/document_dlg.h"

#include <utility>

#include "export/core/dialogs/image_preview_dlg.h"
#include "export/core/engine/document_engine.h"
#include "export/core/engine/page_ranges.h"
#include "export/core/support/control_state.h"
#include "export/core/support/export_constants.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"

namespace ox {
namespace {

using platform::Integer;
using platform::WideChar;

// Backspace arrives at a key-press handler as a character, so the key filters must let it through
// or it could not delete.
constexpr WideChar kBackspace = 8;

}  // namespace

void ToxDocumentDlg::LoadCaptions() {
  grpPageRange->SetCaption(u"Page Range");
  rbAllPages->SetCaption(u"All Pages");
  rbPages->SetCaption(u"Pages:");
  tsPreferences->SetCaption(u"Preferences");
  tsContent->SetCaption(u"Content");
  chkOpenAfterCreate->SetCaption(u"Open After Create");
  chkEmailAfterCreate->SetCaption(u"EMail After Create");
  chkProcessAfterEachPage->SetCaption(u"Process After Each Page");
  chkUseImagesAsResources->SetCaption(u"Use Images As Resources");
  grpItemsToRender->SetCaption(u"Items To Render");
  chkText->SetCaption(u"Text");
  chkShape->SetCaption(u"Shape");
  lblOutputImageFormat->SetCaption(u"Output Image Format:");
  lblJPEGQuality->SetCaption(u"JPEG Quality:");
  lblImagePixelFormat->SetCaption(u"Image Pixel Format:");
  lblSourceDPI->SetCaption(u"Source DPI:");
  chkImage->SetCaption(u"Image");
  tsBackground->SetCaption(u"Background");
  lblBackgroundImage->SetCaption(u"Background Image:");
  lblBackgroundDisplayType->SetCaption(u"Background Display Type:");
  btnSelectImage->SetCaption(u"Select Image");
  btnClearImage->SetCaption(u"Clear");
  btnPreview->SetCaption(u"Preview");
  lblBackgroundColor->SetCaption(u"Background Color:");
  grpDocumentInformation->SetCaption(u"Document Information");
  lblAuthor->SetCaption(u"Author:");
  lblCreator->SetCaption(u"Creator:");
  lblKeywords->SetCaption(u"Keywords:");
  lblSubject->SetCaption(u"Subject:");
  lblTitle->SetCaption(u"Title:");
  btnOK->SetCaption(u"OK");
  btnCancel->SetCaption(u"Cancel");
  // Entry order must match page order, because ShowPage uses one index for both: entry 1,
  // "Content", opens page 1. Entries are appended without clearing, so a second call would list
  // them twice.
  for (const char16_t* entry : {u"Preferences", u"Content", u"Background"}) lstPages->Items().Add(entry);
}

void ToxDocumentDlg::FormCreate() {
  lblProduct->SetCaption(u"Pelloric Ombrexa");
  tsEMail->SetCaption(u"EMail Information");
  LoadCaptions();
  FillList(*cbxBackgroundDisplayType, {u"Tile", u"Top-Left", u"Top-Center", u"Top-Right", u"Center-Left", u"Center",
                                   u"Center-Right", u"Bottom-Left", u"Bottom-Center", u"Bottom-Right"});
  // The position of "JPEG" becomes its data, 1, and ApplyOutputFormatRule compares that data with
  // ifJPEG, so the names must stay in the enumeration's order.
  FillList(*cbxOutputImageFormat, {u"BMP", u"JPEG", u"GIF", u"PNG", u"Metafile", u"CCITT3", u"CCITT4"});
  FillPixelFormats(*cbxImagePixelFormat);
  pgcPages->SetActivePage(tsPreferences);
  // Needs the format list filled first, since the rule reads its selected data.
  ApplyOutputFormatRule();
  // Sets list and page directly instead of through ShowPage, so lblCaption stays unset until
  // FormShow copies entry 0 into it.
  lstPages->SetItemIndex(0);
  pgcPages->SetActivePageIndex(0);
  tsEMail->SetTabVisible(false);
}

// With the base's four pages and three entries, index 3 shows the e-mail page with no entry
// selected, while -1 (a list with no selection) and 4 are ignored.
void ToxDocumentDlg::ShowPage(Integer index) {
  if (index < 0 || index >= pgcPages->PageCount()) return;
  if (index >= lstPages->Items().Count()) {  // a page the list does not offer
    lstPages->SetItemIndex(-1);
    pgcPages->SetActivePageIndex(index);
    return;
  }
  lstPages->SetItemIndex(index);
  pgcPages->SetActivePageIndex(index);
  lblCaption->SetCaption(lstPages->Items()[index]);
}

// The data is attached at the index Add returns, not at a running count, so it belongs to its name
// even if the list places the item elsewhere.
void ToxDocumentDlg::FillList(platform::TComboBox& list, std::initializer_list<const char16_t*> names) {
  list.Items().Clear();
  std::int64_t value = 0;
  for (const char16_t* name : names) {
    Integer index = list.Items().Add(name);
    list.Items().SetData(index, value++);
  }
}

// "Device" gets 0 and "32 bit" gets 7. A stored "Custom" would be 8, which SelectByData does not
// find, so the list then shows no selection.
void ToxDocumentDlg::FillPixelFormats(platform::TComboBox& list) {
  // In TPixelFormat order; its ninth name ("Custom") is no choice.
  FillList(list, {u"Device", u"1 bit", u"4 bit", u"8 bit", u"15 bit", u"16 bit", u"24 bit", u"32 bit"});
}

void ToxDocumentDlg::SelectByData(platform::TComboBox& list, std::int64_t value) {
  for (Integer i = 0; i < list.Items().Count(); ++i)
    if (list.Items().Data(i) == value) {
      list.SetItemIndex(i);
      return;
    }
  list.SetItemIndex(-1);
}

// The fallback should be a value no entry carries when "nothing selected" must be told apart;
// ApplyOutputFormatRule passes -1 for this, as FillList counts from 0.
std::int64_t ToxDocumentDlg::SelectedData(const platform::TComboBox& list, std::int64_t fallback) {
  return list.ItemIndex() >= 0 ? list.Items().Data(list.ItemIndex()) : fallback;
}

// Setting Key to 0 through the reference swallows the character. Characters are judged one at a
// time, so "1.2.3" can be typed and code reading the edit has to parse it.
void ToxDocumentDlg::NumericKeyPress(platform::TObject*, WideChar& Key) {
  if (!((Key >= u'0' && Key <= u'9') || Key == u'.' || Key == kBackspace)) Key = 0;
}

// ---- showing and OK ----

void ToxDocumentDlg::DoShow() {
  FormShow();
  ToxBaseDlg::DoShow();
}

void ToxDocumentDlg::FormShow() {
  if (lstPages->Items().Count() > 0) lblCaption->SetCaption(lstPages->Items()[0]);
  lblPagesExample->SetCaption(u"Enter page numbers and/or page ranges separated by commas. For example, 1,3,5-12");
  ToxCustomDocumentEngine* engine = Engine();
  if (!engine) return;
  ToxPreferences& preferences = engine->Preferences();
  chkEmailAfterCreate->SetChecked(preferences.EmailAfterCreate());
  chkOpenAfterCreate->SetChecked(preferences.OpenAfterCreate());
  chkProcessAfterEachPage->SetChecked(preferences.ProcessAfterEachPage());
  chkUseImagesAsResources->SetChecked(preferences.UseImagesAsResources());
  // An empty range stands for all pages, which is how the constructor leaves the radio buttons.
  if (!engine->PagesToRender().empty()) {
    rbPages->SetChecked(true);
    edtPages->SetText(platform::UTF8ToUTF16(engine->PagesToRender()));
  }
}

void ToxDocumentDlg::OKClick() {
  if (ToxCustomDocumentEngine* engine = Engine()) {
    ToxPreferences& preferences = engine->Preferences();
    preferences.SetOpenAfterCreate(chkOpenAfterCreate->Checked());
    preferences.SetEmailAfterCreate(chkEmailAfterCreate->Checked());
    preferences.SetProcessAfterEachPage(chkProcessAfterEachPage->Checked());
    preferences.SetUseImagesAsResources(chkUseImagesAsResources->Checked());
    // A malformed range, or one that selects no page, raises the conversion error here, and
    // the dialog stays open.
    const std::string pages = rbAllPages->Checked() ? std::string() : platform::UTF16ToUTF8(edtPages->Text());
    // An empty edit is refused while "Pages" is chosen, because storing an empty string would mean
    // all pages. It is tested first, so Parse does not see it.
    if (!rbAllPages->Checked() && (pages.empty() || ToxPageRanges::Parse(pages).SelectsNoPage()))
      throw platform::EConvertError("'" + pages + "' selects no page to export");
    engine->SetPagesToRender(pages);
  }
  // Reached when nothing above threw. Without an engine nothing is stored, yet the dialog still
  // closes with OK.
  SetModalResult(platform::mrOk);
}

void ToxDocumentDlg::ShowDocumentInformation() {
  ToxCustomDocumentEngine* engine = Engine();
  if (!engine) return;
  const ToxDocInfo& info = engine->DocInfo();
  edtAuthor->SetText(info.Author());
  edtCreator->SetText(info.Creator());
  edtKeywords->SetText(info.Keywords());
  edtSubject->SetText(info.Subject());
  edtTitle->SetText(info.Title());
}

// Overwrites all five fields with the edits' current text, so ShowDocumentInformation has to run
// first or existing values are replaced by blanks.
void ToxDocumentDlg::StoreDocumentInformation() {
  ToxCustomDocumentEngine* engine = Engine();
  if (!engine) return;
  ToxDocInfo& info = engine->DocInfo();
  info.SetAuthor(edtAuthor->Text());
  info.SetCreator(edtCreator->Text());
  info.SetKeywords(edtKeywords->Text());
  info.SetSubject(edtSubject->Text());
  info.SetTitle(edtTitle->Text());
}

void ToxDocumentDlg::ShowItemsToRender() {
  ToxCustomDocumentEngine* engine = Engine();
  if (!engine) return;
  const ToxItemsToRender items = engine->ItemsToRender();
  chkText->SetChecked(items.Contains(irText));
  chkShape->SetChecked(items.Contains(irShape));
  chkImage->SetChecked(items.Contains(irImage));
}

void ToxDocumentDlg::StoreItemsToRender() {
  ToxCustomDocumentEngine* engine = Engine();
  if (!engine) return;
  // Starts from the engine's current set so that flags without a check box survive. With text and
  // image set, checking Shape and clearing Image stores text and shape.
  ToxItemsToRender items = engine->ItemsToRender();
  for (auto [box, kind] : {std::pair{chkText, irText}, std::pair{chkShape, irShape}, std::pair{chkImage, irImage}}) {
    if (box->Checked())
      items.Include(kind);
    else
      items.Exclude(kind);
  }
  engine->SetItemsToRender(items);
}

// ---- control rules ----

void ToxDocumentDlg::ApplyOutputFormatRule() {
  bool enabled = chkImage->Checked() && SelectedData(*cbxOutputImageFormat, -1) == ifJPEG;
  lblJPEGQuality->SetEnabled(enabled);
  edtJPEGQuality->SetEnabled(enabled);
  edtJPEGQuality->SetColor(ControlColors[enabled ? 1 : 0]);
}

void ToxDocumentDlg::ImageClick() { ApplyOutputFormatRule(); }

// Typing "5" selects "Pages"; deleting it again selects "All Pages".
void ToxDocumentDlg::PagesEditChange() {
  if (!edtPages->Text().empty()) {
    rbPages->SetChecked(true);
    return;
  }
  // The button may be unable to take focus, for instance before the form is visible; the choice
  // below is made regardless.
  if (rbAllPages->CanFocus()) rbAllPages->SetFocus();
  // A focused radio button of a dialog is the chosen one.
  rbAllPages->SetChecked(true);
}

// Lets "1,3,5-12" be typed but drops spaces. Whether the characters form a valid range is left to
// ToxPageRanges::Parse in OKClick.
void ToxDocumentDlg::PagesEditKeyPress(WideChar& Key) {
  if (!((Key >= u'0' && Key <= u'9') || Key == u',' || Key == u'-' || Key == kBackspace)) Key = 0;
}

void ToxDocumentDlg::EnablePictureControls(bool Enabled) {
  btnPreview->SetEnabled(Enabled);
  btnClearImage->SetEnabled(Enabled);
  lblBackgroundDisplayType->SetEnabled(Enabled);
  cbxBackgroundDisplayType->SetEnabled(Enabled);
  cbxBackgroundDisplayType->SetColor(ControlColors[Enabled ? 1 : 0]);
}

void ToxDocumentDlg::SelectImageClick() {
  if (!OpenPictureDialog->Execute()) return;
  // If loading throws, the next line is skipped and the controls keep their previous state.
  imgBackground->Picture().LoadFromFile(OpenPictureDialog->FileName());
  EnablePictureControls(true);
}

void ToxDocumentDlg::ClearImageClick() {
  imgBackground->Picture().SetGraphic(static_cast<const platform::TGraphic*>(nullptr));
  EnablePictureControls(false);
}

void ToxDocumentDlg::PreviewClick() {
  // The unique_ptr destroys the preview on return instead of leaving it to its owner until this
  // dialog is freed.
  auto preview = std::make_unique<ToxImgPrvwDlg>(this);
  preview->ShowPicture(imgBackground->Picture());
  preview->ShowModal();
}

void ToxDocumentDlg::SwatchMouseDown(platform::TMouseButton Button, Integer X, Integer Y) {
  swatchDown_ = platform::TPoint{X, Y};
  swatchButton_ = Button;
  swatchPressed_ = true;
}

// A press at (10, 8) released at (11, 8) does nothing, as the positions must be equal. The press
// flag is cleared first, so one press serves one release, and a button still held in Shift also
// cancels the click.
void ToxDocumentDlg::SwatchMouseUp(platform::TPanel& Swatch, platform::TMouseButton Button, platform::TShiftState Shift,
                                   Integer X, Integer Y) {
  if (!swatchPressed_) return;
  swatchPressed_ = false;
  ColorDialog->SetColor(Swatch.Color());
  bool otherButton = Button != swatchButton_ || Shift.Contains(platform::ssLeft) || Shift.Contains(platform::ssRight) ||
                     Shift.Contains(platform::ssMiddle);
  if (swatchDown_ != platform::TPoint{X, Y} || otherButton) return;
  if (ColorDialog->Execute()) Swatch.SetColor(ColorDialog->Color());
}

}  // namespace ox
