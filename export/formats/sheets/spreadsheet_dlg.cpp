/*
 * Builds the spreadsheet setup dialogs in code and moves settings between their controls and the
 * engine that Engine() returns. Constructors create the controls, FormCreate fits the page list to
 * the format, FormShow copies the engine's settings into the controls and OKClick copies them
 * back. Each override also calls its base version, and the place of that call decides which values
 * win and what is already stored when a conversion raises. The key filters only narrow what can be
 * typed; the conversions on OK decide whether the text is a number.
 */
#include "export/formats/sheets/spreadsheet_dlg.h"

#include "export/core/dialogs/source_dpi_text.h"
#include "export/core/support/control_state.h"
#include "export/formats/sheets/binary_sheet_engines.h"
#include "export/formats/sheets/excel_engine.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

using platform::TRect;

namespace {
// Key press handlers receive Backspace as a character, so the filters must let it through or it
// would no longer delete text.
constexpr platform::WideChar kBackspace = 8;

std::string EditText(const platform::TEdit& edit) { return platform::UTF16ToUTF8(edit.Text()); }
}  // namespace

ToxSpreadSheetDlg::ToxSpreadSheetDlg(platform::TComponent* AOwner) : ToxDocumentDlg(AOwner) {
  SetName("oxSpreadSheetDlg");
  chkAutoFormatCells = MakeDialogControl<platform::TCheckBox>(this, tsPreferences, "chkAutoFormatCells", TRect{8, 208, 320, 225});
  tsFormatting = new platform::TTabSheet(this);
  tsFormatting->SetName("tsFormatting");
  tsFormatting->SetPageControl(pgcPages);
  tsFormatting->SetTabVisible(false);  // the list on the left chooses the pages
  tsFormatting->SetPageIndex(3);       // after Preferences, Content and Background
  gbFormattingOptions =
      MakeDialogControl<platform::TGroupBox>(this, tsFormatting, "gbFormattingOptions", TRect{8, 4, 320, 200});
  // The label starts 3 pixels below the top of its edit so that the two texts line up: top 20
  // gives a label from 23 to 38 and an edit from 20 to 41. The pointers come by reference because
  // the lambda fills the dialog's fields.
  const auto row = [this](const char* label, const char* edit, int top, platform::TLabel*& l, platform::TEdit*& e) {
    l = MakeDialogControl<platform::TLabel>(this, gbFormattingOptions, label, TRect{12, top + 3, 132, top + 18});
    e = MakeDialogControl<platform::TEdit>(this, gbFormattingOptions, edit, TRect{136, top, 216, top + 21});
  };
  row("lblColumnSpacing", "edColumnSpacing", 20, lblColumnSpacing, edColumnSpacing);
  row("lblRowSpacing", "edRowSpacing", 48, lblRowSpacing, edRowSpacing);
  row("lblScaleX", "edScaleX", 76, lblScaleX, edScaleX);
  row("lblScaleY", "edScaleY", 104, lblScaleY, edScaleY);
  edColumnSpacing->OnKeyPress = SpacingKeyPress;
  edRowSpacing->OnKeyPress = SpacingKeyPress;
  // edKeyPress is a member function and needs this, whereas the static SpacingKeyPress can be
  // assigned directly.
  edScaleX->OnKeyPress = [this](platform::TObject* Sender, platform::WideChar& Key) { edKeyPress(Sender, Key); };
  edScaleY->OnKeyPress = edScaleX->OnKeyPress;
}

void ToxSpreadSheetDlg::LoadCaptions() {
  ToxDocumentDlg::LoadCaptions();
  tsFormatting->SetCaption(u"Formatting");
  chkAutoFormatCells->SetCaption(u"Auto Format Cells");
  lblColumnSpacing->SetCaption(u"Column Spacing:");
  lblRowSpacing->SetCaption(u"Row Spacing:");
  lblScaleX->SetCaption(u"Scale X:");
  lblScaleY->SetCaption(u"Scale Y:");
}

void ToxSpreadSheetDlg::FormCreate() {
  ToxDocumentDlg::FormCreate();
  lstPages->Items().Add(u"Formatting");
}

// Index 0 stays with Preferences, so numbering starts at 1. KeepPages(false) gives Formatting 1,
// e-mail 2, Content 3 and Background 4; KeepPages(true) gives Background 1, Formatting 2, e-mail 3
// and Content 4. Removed pages go last so that they leave no gap among the indices of the others.
void ToxSpreadSheetDlg::KeepPages(bool keepBackground) {
  for (const char16_t* entry : {u"Content", u"Background"}) {
    // The string_view makes this compare characters; two plain char16_t pointers would compare
    // addresses.
    if (keepBackground && entry == std::u16string_view(u"Background")) continue;
    // The index is looked up anew for each text because a deletion shifts the entries after it; an
    // absent entry gives a negative index and is skipped.
    const platform::Integer index = lstPages->Items().IndexOf(entry);
    if (index >= 0) lstPages->Items().Delete(index);
  }
  platform::Integer next = 1;
  if (keepBackground) tsBackground->SetPageIndex(next++);
  tsFormatting->SetPageIndex(next++);
  tsEMail->SetPageIndex(next++);
  tsContent->SetPageIndex(next++);
  tsContent->SetVisible(false);
  if (!keepBackground) {
    tsBackground->SetPageIndex(next++);
    tsBackground->SetVisible(false);
  }
}

// Setting Key to 0 discards the key press. "-" is let through because -1 is the lowest value the
// spacing setters accept. Each key is judged alone, so text such as "5-" can still be typed and is
// left to StrToInt in OKClick.
void ToxSpreadSheetDlg::SpacingKeyPress(platform::TObject*, platform::WideChar& Key) {
  if (!((Key >= u'0' && Key <= u'9') || Key == u'-' || Key == kBackspace)) Key = 0;
}

// The inherited filter runs first and may already have cleared Key; what remains here is to refuse
// a "." when the edit already has one, so "1.5" cannot become "1.5.2".
void ToxSpreadSheetDlg::edKeyPress(platform::TObject* Sender, platform::WideChar& Key) {
  NumericKeyPress(Sender, Key);
  if (Key == u'.')
    if (auto* edit = dynamic_cast<platform::TEdit*>(Sender); edit && edit->Text().find(u'.') != std::u16string::npos)
      Key = 0;
}

// Without a spreadsheet engine the method stops after the base call and the controls keep what
// they show.
void ToxSpreadSheetDlg::FormShow() {
  ToxDocumentDlg::FormShow();
  auto* engine = dynamic_cast<ToxCustomSpreadSheetEngine*>(Engine());
  if (!engine) return;
  chkAutoFormatCells->SetChecked(engine->Preferences().AutoFormatCells);
  chkText->SetChecked(engine->ItemsToRender().Contains(irText));
  chkShape->SetChecked(engine->ItemsToRender().Contains(irShape));
  const ToxSheetFormatting& formatting = engine->Formatting();
  edColumnSpacing->SetText(platform::UTF8ToUTF16(std::to_string(formatting.ColumnSpacing())));
  edRowSpacing->SetText(platform::UTF8ToUTF16(std::to_string(formatting.RowSpacing())));
  // A single-precision scale shows the digits it holds.
  edScaleX->SetText(platform::UTF8ToUTF16(platform::FloatToStrGeneral(formatting.ScaleX(), 7)));
  // Widened to double, a float of 0.1 is about 0.1000000015; seven significant digits show it as
  // 0.1 again.
  edScaleY->SetText(platform::UTF8ToUTF16(platform::FloatToStrGeneral(formatting.ScaleY(), 7)));
}

// The setters correct numbers that are out of range without raising: a column spacing of 300 is
// stored as 256, and a scale of 0 leaves the previous scale in place. The base call comes last, so
// a failed conversion skips it.
void ToxSpreadSheetDlg::OKClick() {
  if (auto* engine = dynamic_cast<ToxCustomSpreadSheetEngine*>(Engine())) {
    engine->Preferences().AutoFormatCells = chkAutoFormatCells->Checked();
    ToxSheetFormatting& formatting = engine->Formatting();
    formatting.SetColumnSpacing(platform::StrToInt(EditText(*edColumnSpacing)));
    formatting.SetRowSpacing(platform::StrToInt(EditText(*edRowSpacing)));
    formatting.SetScaleX(static_cast<float>(platform::StrToFloat(EditText(*edScaleX))));
    formatting.SetScaleY(static_cast<float>(platform::StrToFloat(EditText(*edScaleY))));
  }
  ToxDocumentDlg::OKClick();
}

void ToxSYLKEngineDlg::FormCreate() {
  SetName("oxSYLKEngineDlg");
  ToxSpreadSheetDlg::FormCreate();
  // KeepPages follows the base FormCreate so that its deletions and page indices apply to the list
  // and pages as that call leaves them.
  KeepPages(false);
}
void ToxSYLKEngineDlg::LoadCaptions() {
  ToxSpreadSheetDlg::LoadCaptions();
  SetCaption(u"SYLK Setup");
}

void ToxDIFEngineDlg::FormCreate() {
  SetName("oxDIFEngineDlg");
  ToxSpreadSheetDlg::FormCreate();
  KeepPages(false);
}
void ToxDIFEngineDlg::LoadCaptions() {
  ToxSpreadSheetDlg::LoadCaptions();
  SetCaption(u"DIF Setup");
}

void ToxLotusEngineDlg::FormCreate() {
  SetName("oxLotusEngineDlg");
  ToxSpreadSheetDlg::FormCreate();
  KeepPages(false);
}
void ToxLotusEngineDlg::LoadCaptions() {
  ToxSpreadSheetDlg::LoadCaptions();
  SetCaption(u"Lotus Setup");
}

void ToxQuattroProEngineDlg::FormCreate() {
  SetName("oxQuattroProEngineDlg");
  ToxSpreadSheetDlg::FormCreate();
  KeepPages(true);
  // The explicit element type is needed because labels, edits and buttons have different pointer
  // types and share only TControl.
  for (platform::TControl* control :
       std::initializer_list<platform::TControl*>{lblBackgroundImage, pnlBackgroundImage, imgBackground, btnSelectImage,
                                                  btnPreview, btnClearImage, lblBackgroundDisplayType,
                                                  cbxBackgroundDisplayType})
    control->SetEnabled(false);
}
void ToxQuattroProEngineDlg::LoadCaptions() {
  ToxSpreadSheetDlg::LoadCaptions();
  SetCaption(u"Quattro Pro Setup");
}

void ToxQuattroProEngineDlg::FormShow() {
  ToxSpreadSheetDlg::FormShow();
  // The background colour belongs to ToxCustomDocumentEngine, so a null check is enough and no
  // cast is needed.
  if (ToxCustomDocumentEngine* engine = Engine()) pnlBackgroundColor->SetColor(engine->BackgroundColor());
}

void ToxQuattroProEngineDlg::OKClick() {
  // Runs first, so a spacing or scale that does not convert leaves the engine's background colour
  // unchanged.
  ToxSpreadSheetDlg::OKClick();
  if (ToxCustomDocumentEngine* engine = Engine()) engine->SetBackgroundColor(pnlBackgroundColor->Color());
}

}  // namespace ox

// ---- Excel ----

namespace ox {

ToxExcelEngineDlg::ToxExcelEngineDlg(platform::TComponent* AOwner) : ToxSpreadSheetDlg(AOwner) {
  lblPagesPerWorkSheet =
      MakeDialogControl<platform::TLabel>(this, gbFormattingOptions, "lblPagesPerWorkSheet", TRect{12, 135, 132, 150});
  edPagePerWorkSheet =
      MakeDialogControl<platform::TEdit>(this, gbFormattingOptions, "edPagePerWorkSheet", TRect{136, 132, 216, 153});
  chkPageMargins = MakeDialogControl<platform::TCheckBox>(this, gbFormattingOptions, "chkPageMargins", TRect{12, 160, 300, 177});
  chkPrintGridLines =
      MakeDialogControl<platform::TCheckBox>(this, gbFormattingOptions, "chkPrintGridLines", TRect{12, 180, 300, 197});
  // The group grows to hold these rows below the base's, with the margin the base keeps.
  gbFormattingOptions->SetBoundsRect(TRect{8, 4, 320, 212});
  edPagePerWorkSheet->OnKeyPress = PagesKeyPress;
  // Replaces the plain click handler so that the display type controls, disabled in FormCreate,
  // are disabled again after a picture has been chosen.
  btnSelectImage->OnClick = [this](platform::TObject*) {
    SelectImageClick();
    lblBackgroundDisplayType->SetEnabled(false);
    cbxBackgroundDisplayType->SetEnabled(false);
  };
}

void ToxExcelEngineDlg::PagesKeyPress(platform::TObject*, platform::WideChar& Key) {
  if (!((Key >= u'0' && Key <= u'9') || Key == kBackspace)) Key = 0;
}

void ToxExcelEngineDlg::LoadCaptions() {
  ToxSpreadSheetDlg::LoadCaptions();
  SetCaption(u"Excel Setup");
}

// KeepPages is not called, so the Content and Background pages stay in the list.
void ToxExcelEngineDlg::FormCreate() {
  SetName("oxExcelEngineDlg");
  ToxSpreadSheetDlg::FormCreate();
  EnableControls(*grpDocumentInformation, false);
  lblBackgroundDisplayType->SetEnabled(false);
  cbxBackgroundDisplayType->SetEnabled(false);
  // Entries are found by their data, not their caption. The search restarts for each format and
  // stops after a deletion, because the remaining entries have moved up.
  for (ToxOutputImageFormat format : {ifJPEG, ifGIF, ifPNG}) {
    for (platform::Integer i = 0; i < cbxOutputImageFormat->Items().Count(); ++i)
      if (cbxOutputImageFormat->Items().Data(i) == format) {
        cbxOutputImageFormat->Items().Delete(i);
        break;
      }
  }
}

void ToxExcelEngineDlg::ImageClick() {
  EnableControls(*grpImageSettings, chkImage->Checked());
  ToxSpreadSheetDlg::ImageClick();
}

void ToxExcelEngineDlg::FormShow() {
  if (auto* engine = dynamic_cast<ToxCustomExcelEngine*>(Engine())) {
    chkImage->SetChecked(engine->ItemsToRender().Contains(irImage));
    // Called directly so that the image group matches the box even when SetChecked changes
    // nothing.
    ImageClick();
    // The dialog edits its own picture, and the engine receives it only in OKClick.
    imgBackground->Picture().Assign(engine->BackgroundImage());
    if (!imgBackground->Picture().Graphic()) ClearImageClick();
    pnlBackgroundColor->SetColor(engine->BackgroundColor());
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxOutputImageFormat, image.OutputImageFormat());
    SelectByData(*cbxImagePixelFormat, image.ImagePixelFormat);
    edtSourceDPI->SetText(platform::UTF8ToUTF16(std::to_string(image.SourceDPI)));
    ApplyOutputFormatRule();
    const ToxExcelPreferences& preferences = engine->Preferences();
    edPagePerWorkSheet->SetText(platform::UTF8ToUTF16(std::to_string(preferences.PagesPerWorksheet)));
    chkPrintGridLines->SetCaption(u"Print Grid Lines");
    chkPageMargins->SetCaption(u"Page Margins");
    lblPagesPerWorkSheet->SetCaption(u"Pages Per WorkSheet:");
    chkPageMargins->SetChecked(preferences.PageMargins);
    chkPrintGridLines->SetChecked(preferences.PrintGridLines);
  }
  // The base call comes after the Excel settings here and fills the text and shape boxes, the
  // spacings and the scales.
  ToxSpreadSheetDlg::FormShow();
}

void ToxExcelEngineDlg::OKClick() {
  if (auto* engine = dynamic_cast<ToxCustomExcelEngine*>(Engine())) {
    StoreItemsToRender();
    ToxImageSettings& image = engine->ImageSettings();
    // ItemIndex is -1 when nothing is selected; the engine then keeps its format. The pixel format
    // below follows the same rule.
    if (cbxOutputImageFormat->ItemIndex() >= 0)
      image.SetOutputImageFormat(static_cast<ToxOutputImageFormat>(SelectedData(*cbxOutputImageFormat, ifMetafile)));
    if (cbxImagePixelFormat->ItemIndex() >= 0)
      image.ImagePixelFormat = static_cast<platform::TPixelFormat>(SelectedData(*cbxImagePixelFormat, platform::pf24bit));
    image.SourceDPI = SourceDPIFromText(EditText(*edtSourceDPI));
    engine->SetBackgroundImage(imgBackground->Picture());
    engine->SetBackgroundColor(pnlBackgroundColor->Color());
    ToxExcelPreferences& preferences = engine->Preferences();
    // An empty edit raises here: items, image settings and background are already stored by then,
    // while margins, grid lines and the spreadsheet settings are not.
    preferences.PagesPerWorksheet = platform::StrToInt(EditText(*edPagePerWorkSheet));
    preferences.PageMargins = chkPageMargins->Checked();
    preferences.PrintGridLines = chkPrintGridLines->Checked();
  }
  ToxSpreadSheetDlg::OKClick();
}

}  // namespace ox
