/*
 * Builds the setup dialog for HTML export, moves settings between an engine and the controls, and
 * derives an XHTML variant that differs in component name and window caption. The constructor
 * creates the controls, FormCreate fills the lists, FormShow copies the engine's settings into the
 * controls, and OKClick copies them back. The click handlers in between change controls and
 * FLinkFont but not the engine, so edits reach it when OKClick runs. List entries carry a number
 * equal to the matching enum value, which ties the order of names in FormCreate to the casts in
 * OKClick. Enabling rules are small methods that run both on clicks and once at the end of
 * loading.
 */
#include "export/formats/html/html_engine_dlg.h"

#include "export/core/support/control_state.h"
#include "export/formats/html/html_engine.h"
#include "platform/rtl/codepage.h"

namespace ox {
namespace {

using platform::TRect;

// Adds the names in order and attaches 0, 1, 2 and so on as each entry's data. OKClick casts that
// data to an enum, so the order of the names must follow the enum's values. For the alignment
// list, "Left" gets 0 and "Justify" gets 3.
void Fill(platform::TComboBox& list, std::initializer_list<const char16_t*> names) {
  std::int64_t value = 0;
  // The data goes to the index returned by Add, so the pairing of name and number does not assume
  // that entries are appended at the end.
  for (const char16_t* name : names) list.Items().SetData(list.Items().Add(name), value++);
}

}  // namespace

// Creates parents before their children, because each control is handed its parent on creation,
// and sets defaults that stay in place if FormShow finds no matching engine. Captions are mostly
// left to LoadCaptions and list entries to FormCreate. Rectangles are left, top, right, bottom,
// relative to the parent.
ToxHTMLEngineDlg::ToxHTMLEngineDlg(platform::TComponent* AOwner) : ToxPlainSheetDlg(AOwner) {
  SetName("oxHTMLEngineDlg");
  using platform::TButton;
  using platform::TCheckBox;
  using platform::TComboBox;
  using platform::TEdit;
  using platform::TGroupBox;
  using platform::TLabel;
  using platform::TPanel;
  chkAutoScrollDocument =
      MakeDialogControl<TCheckBox>(this, tsPreferences, "chkAutoScrollDocument", TRect{8, 232, 320, 249});

  // The list on the left chooses the pages by position: these follow Background, before the
  // hidden e-mail page.
  const auto page = [this](const char* name, platform::Integer index) {
    auto* sheet = new platform::TTabSheet(this);
    sheet->SetName(name);
    sheet->SetPageControl(pgcPages);
    sheet->SetTabVisible(false);
    sheet->SetPageIndex(index);
    return sheet;
  };
  // The calls run in ascending index order, so each new sheet lands right behind the previous one
  // and pushes the e-mail page one place further back. The three entries that FormCreate adds to
  // lstPages must keep this same order.
  tsFileLocationAndOptimization = page("tsFileLocationAndOptimization", 3);
  tsNavigatorOptions = page("tsNavigatorOptions", 4);
  tsTOCPageSettings = page("tsTOCPageSettings", 5);

  platform::TTabSheet* file = tsFileLocationAndOptimization;
  chkPageEndLines = MakeDialogControl<TCheckBox>(this, file, "chkPageEndLines", TRect{8, 8, 320, 25});
  chkOptimizeforIE = MakeDialogControl<TCheckBox>(this, file, "chkOptimizeforIE", TRect{8, 30, 320, 47});
  chkOptimizeforIE->SetChecked(true);
  chkOutputStylesToCSSFile =
      MakeDialogControl<TCheckBox>(this, file, "chkOutputStylesToCSSFile", TRect{8, 54, 320, 71});
  chkOutputStylesToCSSFile->SetChecked(true);
  // Attached after SetChecked, so setting the default cannot run the rule while gbExtCSSFile is
  // still unset. The script file box, the navigator box and the text link button below follow the
  // same order.
  chkOutputStylesToCSSFile->OnClick = [this](platform::TObject*) { chkOutputStylesToCSSFileClick(); };
  gbExtCSSFile = MakeDialogControl<TGroupBox>(this, file, "gbExtCSSFile", TRect{20, 74, 320, 114});
  lblCSSFile = MakeDialogControl<TLabel>(this, gbExtCSSFile, "lblCSSFile", TRect{8, 18, 60, 33});
  edCSSFile = MakeDialogControl<TEdit>(this, gbExtCSSFile, "edCSSFile", TRect{64, 14, 260, 35});
  sbtnCSSFileName = MakeDialogControl<TButton>(this, gbExtCSSFile, "sbtnCSSFileName", TRect{264, 14, 290, 35});
  // Both file buttons share ChooseFileClick and differ in the edit they fill and the filter they
  // pass.
  sbtnCSSFileName->OnClick = [this](platform::TObject*) {
    ChooseFileClick(*edCSSFile, "Cascaded Style Sheets (*.css)|*.css");
  };
  chkOutputScriptsToJSFile =
      MakeDialogControl<TCheckBox>(this, file, "chkOutputScriptsToJSFile", TRect{8, 120, 320, 137});
  chkOutputScriptsToJSFile->SetChecked(true);
  chkOutputScriptsToJSFile->OnClick = [this](platform::TObject*) { chkOutputScriptsToJSFileClick(); };
  gbOuputJSFile = MakeDialogControl<TGroupBox>(this, file, "gbOuputJSFile", TRect{20, 140, 320, 180});
  lblJSFile = MakeDialogControl<TLabel>(this, gbOuputJSFile, "lblJSFile", TRect{8, 18, 60, 33});
  edJSFileName = MakeDialogControl<TEdit>(this, gbOuputJSFile, "edJSFileName", TRect{64, 14, 260, 35});
  sbtnJSFileName = MakeDialogControl<TButton>(this, gbOuputJSFile, "sbtnJSFileName", TRect{264, 14, 290, 35});
  sbtnJSFileName->OnClick = [this](platform::TObject*) {
    ChooseFileClick(*edJSFileName, "Java Script File Name (*.js)|*.js");
  };
  lblDefaultFont = MakeDialogControl<TLabel>(this, file, "lblDefaultFont", TRect{8, 188, 320, 203});
  pnlDefaultFont = MakeDialogControl<TPanel>(this, file, "pnlDefaultFont", TRect{8, 206, 252, 246});
  pnlDefaultFont->SetCaption(u"AaBbYyZz");
  // The panel serves as the storage for the chosen font as well as its preview: OKClick reads the
  // font back from it. It must therefore stop following its parent's font.
  pnlDefaultFont->SetParentFont(false);
  pnlDefaultFont->Font().SetName("Arial");
  sbtnDefaultFont = MakeDialogControl<TButton>(this, file, "sbtnDefaultFont", TRect{258, 214, 288, 238});
  sbtnDefaultFont->OnClick = [this](platform::TObject*) { sbtnSetFontClick(*pnlDefaultFont); };

  platform::TTabSheet* navigator = tsNavigatorOptions;
  chkSingleFile = MakeDialogControl<TCheckBox>(this, navigator, "chkSingleFile", TRect{8, 4, 160, 21});
  chkSingleFile->OnClick = [this](platform::TObject*) { chkSingleFileClick(); };
  chkShowNavigator = MakeDialogControl<TCheckBox>(this, navigator, "chkShowNavigator", TRect{164, 4, 320, 21});
  chkShowNavigator->SetChecked(true);
  chkShowNavigator->OnClick = [this](platform::TObject*) { chkShowNavigatorClick(); };
  // Everything that depends on the navigator being shown is placed inside this group, so
  // chkShowNavigatorClick can switch it with one call. MakeSwatch also uses this group as parent
  // and must not be called before this line.
  gbShowNavigator = MakeDialogControl<TGroupBox>(this, navigator, "gbShowNavigator", TRect{8, 24, 320, 332});
  platform::TGroupBox* group = gbShowNavigator;
  lblNavigatorBackgroundColor =
      MakeDialogControl<TLabel>(this, group, "lblNavigatorBackgroundColor", TRect{8, 17, 250, 32});
  shpNavigatorBackgroundColor = MakeSwatch("shpNavigatorBackgroundColor", TRect{256, 14, 296, 32});
  lblHoverForeColor = MakeDialogControl<TLabel>(this, group, "lblHoverForeColor", TRect{8, 39, 250, 54});
  shpHoverForeColor = MakeSwatch("shpHoverForeColor", TRect{256, 36, 296, 54});
  lblHoverBackColor = MakeDialogControl<TLabel>(this, group, "lblHoverBackColor", TRect{8, 61, 250, 76});
  shpHoverBackColor = MakeSwatch("shpHoverBackColor", TRect{256, 58, 296, 76});
  rbtnUseTextLinks = MakeDialogControl<platform::TRadioButton>(this, group, "rbtnUseTextLinks", TRect{8, 82, 150, 99});
  rbtnUseTextLinks->SetChecked(true);
  // Both radio buttons run the same handler, which looks at the checked state instead of the
  // sender.
  rbtnUseTextLinks->OnClick = [this](platform::TObject*) { rbtnUseLinksClick(); };
  rbtnUseGraphicLinks =
      MakeDialogControl<platform::TRadioButton>(this, group, "rbtnUseGraphicLinks", TRect{154, 82, 300, 99});
  rbtnUseGraphicLinks->OnClick = [this](platform::TObject*) { rbtnUseLinksClick(); };
  pcShowNavigator = MakeDialogControl<platform::TPageControl>(this, group, "pcShowNavigator", TRect{8, 102, 304, 226});
  // The tabs are hidden because the radio buttons above choose between the two sheets.
  const auto linkPage = [this](const char* name) {
    auto* sheet = new platform::TTabSheet(this);
    sheet->SetName(name);
    sheet->SetPageControl(pcShowNavigator);
    sheet->SetTabVisible(false);
    return sheet;
  };
  tsUseTextLinks = linkPage("tsUseTextLinks");
  tsUseGraphicLinks = linkPage("tsUseGraphicLinks");
  lblLinkCaptions = MakeDialogControl<TLabel>(this, tsUseTextLinks, "lblLinkCaptions", TRect{4, 2, 200, 17});
  lblImageSource = MakeDialogControl<TLabel>(this, tsUseGraphicLinks, "lblImageSource", TRect{4, 2, 200, 17});
  // Lays out one label and edit pair and stores both pointers in the members passed by reference.
  // The label sits 3 units lower than the edit to line up with its text: for y = 20 the edit spans
  // 20 to 41 and the label 23 to 38.
  const auto row = [this](platform::TTabSheet* sheet, const char* label, const char* edit, platform::Integer y,
                          platform::Integer editRight, TLabel*& l, TEdit*& e) {
    l = MakeDialogControl<TLabel>(this, sheet, label, TRect{4, y + 3, 70, y + 18});
    e = MakeDialogControl<TEdit>(this, sheet, edit, TRect{74, y, editRight, y + 21});
  };
  row(tsUseTextLinks, "lblFirst", "edFirst", 20, 180, lblFirst, edFirst);
  row(tsUseTextLinks, "lblPrevious", "edPrevious", 44, 180, lblPrevious, edPrevious);
  row(tsUseTextLinks, "lblNext", "edNext", 68, 180, lblNext, edNext);
  row(tsUseTextLinks, "lblLast", "edLast", 92, 180, lblLast, edLast);
  btnSetFont = MakeDialogControl<TButton>(this, tsUseTextLinks, "btnSetFont", TRect{190, 20, 280, 44});
  btnSetFont->OnClick = [this](platform::TObject*) { btnSetFontClick(); };
  // Adds a browse button to a row, next to an edit that ends at 250 instead of 180.
  const auto pictureRow = [&](const char* label, const char* edit, const char* button, platform::Integer y,
                              TLabel*& l, TEdit*& e, TButton*& b) {
    row(tsUseGraphicLinks, label, edit, y, 250, l, e);
    b = MakeDialogControl<TButton>(this, tsUseGraphicLinks, button, TRect{254, y, 280, y + 21});
    // Here e is a reference to a member pointer, so the captured reference names the member itself
    // and stays valid after this lambda returns. Passing a local pointer variable as e would leave
    // the handler with a dangling reference.
    b->OnClick = [this, &e](platform::TObject*) { btnImageSourceClick(*e); };
  };
  pictureRow("lblGraphicFirst", "edUseGraphicLinksFirst", "sbtnFirst", 20, lblGraphicFirst, edUseGraphicLinksFirst,
             sbtnFirst);
  pictureRow("lblGraphicPrevious", "edUseGraphicLinksPrevious", "sbtnPrevious", 44, lblGraphicPrevious,
             edUseGraphicLinksPrevious, sbtnPrevious);
  pictureRow("lblGraphicNext", "edUseGraphicLinksNext", "sbtnNext", 68, lblGraphicNext, edUseGraphicLinksNext,
             sbtnNext);
  pictureRow("lblGraphicLast", "edUseGraphicLinksLast", "sbtnLast", 92, lblGraphicLast, edUseGraphicLinksLast,
             sbtnLast);
  const auto combo = [this, group](const char* label, const char* list, platform::Integer y, TLabel*& l,
                                   TComboBox*& c) {
    l = MakeDialogControl<TLabel>(this, group, label, TRect{8, y + 3, 150, y + 18});
    c = MakeDialogControl<TComboBox>(this, group, list, TRect{154, y, 304, y + 21});
    // The drop-down list style rules out free text, so a selection is one of the entries from
    // FormCreate and carries its enum number.
    c->SetStyle(platform::csDropDownList);
  };
  // The rows are 24 units apart and start below the page control, which ends at 226. The last one
  // ends at 280 + 21 = 301, inside the group's height of 308.
  combo("lblNavigatorType", "cbNavigatorType", 232, lblNavigatorType, cbNavigatorType);
  combo("lblNavigatorOrientation", "cbNavigatorOrientation", 256, lblNavigatorOrientation, cbNavigatorOrientation);
  combo("lblNavigatorPosition", "cbNavigatorPosition", 280, lblNavigatorPosition, cbNavigatorPosition);

  platform::TTabSheet* toc = tsTOCPageSettings;
  lblTOCTitle = MakeDialogControl<TLabel>(this, toc, "lblTOCTitle", TRect{8, 11, 90, 26});
  edTOCTitle = MakeDialogControl<TEdit>(this, toc, "edTOCTitle", TRect{94, 8, 316, 29});
  lblAlignment = MakeDialogControl<TLabel>(this, toc, "lblAlignment", TRect{8, 39, 90, 54});
  cbAlignment = MakeDialogControl<TComboBox>(this, toc, "cbAlignment", TRect{94, 36, 220, 57});
  cbAlignment->SetStyle(platform::csDropDownList);
  // Builds a label, a font preview panel and a button centred beside it. For y = 68 the panel
  // spans 86 to 126 and the button 94 to 118, both centred on 106.
  const auto fontPanel = [this, toc](const char* label, const char* panel, const char* button, platform::Integer y,
                                     TLabel*& l, TPanel*& p, TButton*& b) {
    l = MakeDialogControl<TLabel>(this, toc, label, TRect{8, y, 200, y + 15});
    p = MakeDialogControl<TPanel>(this, toc, panel, TRect{8, y + 18, 252, y + 58});
    p->SetCaption(u"AaBbYyZz");
    p->SetParentFont(false);
    b = MakeDialogControl<TButton>(this, toc, button, TRect{258, y + 26, 288, y + 50});
    // Set here because the loop over browse buttons in LoadCaptions does not include the two
    // buttons made by this lambda.
    b->SetCaption(u"...");
    // As with the picture rows, p refers to a member pointer, so the capture outlives this call.
    b->OnClick = [this, &p](platform::TObject*) { sbtnSetFontClick(*p); };
  };
  fontPanel("lblItemFont", "pnlTOCItemFont", "sbtnTOCItemFont", 68, lblItemFont, pnlTOCItemFont, sbtnTOCItemFont);
  fontPanel("lblTitleFont", "pnlTOCTitleFont", "sbtnTOCTitleFont", 134, lblTitleFont, pnlTOCTitleFont,
            sbtnTOCTitleFont);

  // One font dialog serves the link font and the three preview panels. Each handler loads its own
  // font before opening it, so nothing carries over from an earlier use.
  FontDialog = new platform::TFontDialog(this);
  FontDialog->SetName("FontDialog");
  OpenDialog = new platform::TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
}

// Makes a sunken panel whose own colour is the setting: FormShow sets it and OKClick reads it
// back. Mouse events are forwarded to SwatchMouseDown and SwatchMouseUp, which are shared by the
// swatches.
platform::TPanel* ToxHTMLEngineDlg::MakeSwatch(const char* Name, TRect Bounds) {
  auto* swatch = MakeDialogControl<platform::TPanel>(this, gbShowNavigator, Name, Bounds);
  swatch->SetBevelOuter(platform::bvLowered);
  swatch->OnMouseDown = [this](platform::TObject*, platform::TMouseButton Button, platform::TShiftState,
                               platform::Integer X, platform::Integer Y) { SwatchMouseDown(Button, X, Y); };
  // The release handler captures its panel, since the shared method has to know which swatch was
  // clicked. The pointer is captured by value because the local variable is gone by the time the
  // event fires.
  swatch->OnMouseUp = [this, swatch](platform::TObject*, platform::TMouseButton Button, platform::TShiftState Shift,
                                     platform::Integer X, platform::Integer Y) {
    SwatchMouseUp(*swatch, Button, Shift, X, Y);
  };
  return swatch;
}

// Runs the inherited captions first so that the texts set here win, including the window title.
// ToxXHTMLEngineDlg relies on the same order to replace that title again.
void ToxHTMLEngineDlg::LoadCaptions() {
  ToxPlainSheetDlg::LoadCaptions();
  SetCaption(u"HTML Setup");
  chkAutoScrollDocument->SetCaption(u"Auto Scroll Document");
  // A single ampersand in a caption marks an access key, so it is doubled to appear as one
  // character.
  tsFileLocationAndOptimization->SetCaption(u"File Location && Optimization");
  chkOptimizeforIE->SetCaption(u"Optimize For Internet Explorer");
  lblCSSFile->SetCaption(u"CSS File:");
  chkOutputStylesToCSSFile->SetCaption(u"Output Style To CSS File");
  chkPageEndLines->SetCaption(u"Page End Lines");
  lblJSFile->SetCaption(u"JS File:");
  chkOutputScriptsToJSFile->SetCaption(u"Output Script To JavaScript File");
  lblDefaultFont->SetCaption(u"Default Font:");
  tsNavigatorOptions->SetCaption(u"Navigator Options");
  lblNavigatorBackgroundColor->SetCaption(u"Navigator Background Color:");
  lblHoverForeColor->SetCaption(u"Navigator Hover Foreground Color:");
  lblHoverBackColor->SetCaption(u"Navigator Hover Background Color:");
  lblNavigatorType->SetCaption(u"Navigator Type:");
  lblNavigatorOrientation->SetCaption(u"Navigator Orientation:");
  lblNavigatorPosition->SetCaption(u"Navigator Position:");
  tsUseTextLinks->SetCaption(u"Use Text Links");
  rbtnUseTextLinks->SetCaption(u"Use Text Links");
  tsUseGraphicLinks->SetCaption(u"Use Graphic Links");
  rbtnUseGraphicLinks->SetCaption(u"Use Graphic Links");
  // The text and graphic sheets have separate labels for the same four links, so each caption is
  // set on both.
  for (platform::TLabel* label : {lblFirst, lblGraphicFirst}) label->SetCaption(u"First:");
  for (platform::TLabel* label : {lblLast, lblGraphicLast}) label->SetCaption(u"Last:");
  for (platform::TLabel* label : {lblNext, lblGraphicNext}) label->SetCaption(u"Next:");
  for (platform::TLabel* label : {lblPrevious, lblGraphicPrevious}) label->SetCaption(u"Previous:");
  lblLinkCaptions->SetCaption(u"Link Captions:");
  btnSetFont->SetCaption(u"Set Font");
  lblImageSource->SetCaption(u"Image Source:");
  for (platform::TButton* button :
       {sbtnCSSFileName, sbtnJSFileName, sbtnDefaultFont, sbtnFirst, sbtnPrevious, sbtnNext, sbtnLast})
    button->SetCaption(u"...");
  chkShowNavigator->SetCaption(u"Show Navigator");
  chkSingleFile->SetCaption(u"Single File");
  tsTOCPageSettings->SetCaption(u"TOC Page Settings");
  lblItemFont->SetCaption(u"Item Font:");
  lblTOCTitle->SetCaption(u"TOC Title:");
  lblAlignment->SetCaption(u"Alignment:");
  lblTitleFont->SetCaption(u"Title Font:");
}

// Fills the lists before FormShow selects entries in them by data. The inherited part runs first,
// and the code below then extends lstPages and trims the image format list.
void ToxHTMLEngineDlg::FormCreate() {
  ToxPlainSheetDlg::FormCreate();
  // The three navigator lists and the alignment list are read back by number in OKClick, so
  // inserting or reordering a name changes which enum value is stored. "Center" in the position
  // list, for example, is 4.
  Fill(*cbNavigatorType, {u"Fixed To Screen", u"Fixed To Page"});
  Fill(*cbNavigatorOrientation, {u"Horizontal", u"Vertical"});
  Fill(*cbNavigatorPosition, {u"Top Left", u"Top Center", u"Top Right", u"Center Left", u"Center", u"Center Right",
                              u"Bottom Left", u"Bottom Center", u"Bottom Right"});
  Fill(*cbAlignment, {u"Left", u"Right", u"Center", u"Justify", u"General"});
  for (const char16_t* entry : {u"File Settings", u"Navigator Options", u"TOC Page Settings"})
    lstPages->Items().Add(entry);
  const platform::Integer metafile = cbxOutputImageFormat->Items().IndexOf(u"Metafile");
  // IndexOf gives a negative result when the entry is absent, and Delete must not be called with
  // that.
  if (metafile >= 0) cbxOutputImageFormat->Items().Delete(metafile);
}

// Loads the controls from the engine, then applies the enabling rules. If the engine is null or of
// another type, the cast yields null and loading is skipped, but the rules still run on the
// constructor's defaults.
void ToxHTMLEngineDlg::FormShow() {
  if (auto* engine = dynamic_cast<ToxExHTMLEngine*>(Engine())) {
    const ToxImageSettings& image = engine->ImageSettings();
    SelectByData(*cbxOutputImageFormat, image.OutputImageFormat());
    edtJPEGQuality->SetText(platform::UTF8ToUTF16(std::to_string(image.JPEGQuality())));
    imgBackground->Picture().Assign(engine->BackgroundImage());
    // The graphic can be null as well as present but empty. Both count as no picture, and the null
    // test has to come first.
    const platform::TGraphic* picture = engine->BackgroundImage().Graphic();
    if (picture && !picture->Empty())
      EnablePictureControls(true);
    else
      ClearImageClick();
    SelectByData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType());
    pnlBackgroundColor->SetColor(engine->BackgroundColor());

    const ToxHTMLPreferences& preferences = engine->Preferences();
    chkAutoScrollDocument->SetChecked(preferences.AutoScroll);
    chkPageEndLines->SetChecked(preferences.PageEndLines);
    chkOptimizeforIE->SetChecked(preferences.OptimizeForIE);
    chkOutputStylesToCSSFile->SetChecked(engine->OutputStylesToCSSFile);
    // The engine keeps file names in UTF-8 while the edits hold UTF-16, so names are converted
    // here and converted back in OKClick. Link texts and the TOC title are passed through without
    // conversion.
    edCSSFile->SetText(platform::UTF8ToUTF16(engine->CSSFileName));
    chkOutputScriptsToJSFile->SetChecked(engine->OutputScriptsToJSFile);
    edJSFileName->SetText(platform::UTF8ToUTF16(engine->JSFileName));
    pnlDefaultFont->Font().Assign(engine->Font());
    chkSingleFile->SetChecked(preferences.SingleFile);

    const ToxHTMLNavigator& navigator = engine->Navigator;
    chkShowNavigator->SetChecked(navigator.Enabled);
    shpNavigatorBackgroundColor->SetColor(navigator.LinkBackColor);
    shpHoverBackColor->SetColor(navigator.LinkHoverBackColor);
    shpHoverForeColor->SetColor(navigator.LinkHoverForeColor);
    (navigator.UseTextLinks ? rbtnUseTextLinks : rbtnUseGraphicLinks)->SetChecked(true);
    edFirst->SetText(navigator.LinkTextFirst);
    edPrevious->SetText(navigator.LinkTextPrev);
    edNext->SetText(navigator.LinkTextNext);
    edLast->SetText(navigator.LinkTextLast);
    edUseGraphicLinksFirst->SetText(platform::UTF8ToUTF16(navigator.LinkImageFirst));
    edUseGraphicLinksPrevious->SetText(platform::UTF8ToUTF16(navigator.LinkImagePrev));
    edUseGraphicLinksNext->SetText(platform::UTF8ToUTF16(navigator.LinkImageNext));
    edUseGraphicLinksLast->SetText(platform::UTF8ToUTF16(navigator.LinkImageLast));
    // FLinkFont is the dialog's working copy of the complete link font. The edits below preview
    // just its name and style, so they cannot serve as the source when saving.
    FLinkFont.Assign(navigator.LinkFont());
    for (platform::TEdit* edit : {edFirst, edPrevious, edNext, edLast}) {
      // Detaches the edit from its parent's font before its own name and style are set.
      edit->SetParentFont(false);
      edit->Font().SetName(FLinkFont.Name());
      edit->Font().SetStyle(FLinkFont.Style());
    }
    SelectByData(*cbNavigatorType, navigator.NavigatorType);
    SelectByData(*cbNavigatorOrientation, navigator.NavigatorOrientation);
    SelectByData(*cbNavigatorPosition, navigator.NavigatorPosition);

    const ToxTOCPageSettings& toc = engine->TOCPageSettings;
    edTOCTitle->SetText(toc.Title);
    SelectByData(*cbAlignment, toc.TitleAlignment);
    pnlTOCItemFont->Font().Assign(toc.ItemFont());
    pnlTOCTitleFont->Font().Assign(toc.TitleFont());
  }
  pcShowNavigator->SetActivePage(tsUseTextLinks);
  // Also runs chkShowNavigatorClick, so the navigator group needs no separate call. These three
  // rules read the check boxes and must come after the values above have been loaded.
  chkSingleFileClick();
  chkOutputStylesToCSSFileClick();
  chkOutputScriptsToJSFileClick();
  ToxPlainSheetDlg::FormShow();
  ApplyOutputFormatRule();
}

// Writes the controls back to the engine, mirroring FormShow, so a new setting has to be added in
// both places. Nothing is written when the engine is not a ToxExHTMLEngine, but the inherited
// OKClick runs in either case.
void ToxHTMLEngineDlg::OKClick() {
  if (auto* engine = dynamic_cast<ToxExHTMLEngine*>(Engine())) {
    ToxHTMLPreferences& preferences = engine->Preferences();
    preferences.AutoScroll = chkAutoScrollDocument->Checked();
    engine->SetBackgroundColor(pnlBackgroundColor->Color());
    engine->SetBackgroundImage(imgBackground->Picture());
    // The engine's current value is passed along with the list, and the number that comes back is
    // cast to the enum. The navigator and alignment lists are read the same way.
    engine->SetBackgroundImageDisplayType(static_cast<ToxBackgroundDisplayType>(
        SelectedData(*cbxBackgroundDisplayType, engine->BackgroundImageDisplayType())));
    // Values are stored whether or not their control is enabled. With "Single File" checked, for
    // example, the greyed "Show Navigator" box still writes its own state to navigator.Enabled.
    preferences.PageEndLines = chkPageEndLines->Checked();
    preferences.OptimizeForIE = chkOptimizeforIE->Checked();
    engine->OutputStylesToCSSFile = chkOutputStylesToCSSFile->Checked();
    engine->CSSFileName = platform::UTF16ToUTF8(edCSSFile->Text());
    engine->OutputScriptsToJSFile = chkOutputScriptsToJSFile->Checked();
    engine->JSFileName = platform::UTF16ToUTF8(edJSFileName->Text());
    engine->Font().Assign(pnlDefaultFont->Font());
    preferences.SingleFile = chkSingleFile->Checked();

    ToxHTMLNavigator& navigator = engine->Navigator;
    navigator.Enabled = chkShowNavigator->Checked();
    navigator.LinkBackColor = shpNavigatorBackgroundColor->Color();
    navigator.LinkHoverForeColor = shpHoverForeColor->Color();
    navigator.LinkHoverBackColor = shpHoverBackColor->Color();
    // One flag covers both radio buttons. The link texts and the image names are both saved
    // whatever it says, so switching the link kind later does not lose the other set.
    navigator.UseTextLinks = rbtnUseTextLinks->Checked();
    navigator.LinkTextFirst = edFirst->Text();
    navigator.LinkTextNext = edNext->Text();
    navigator.LinkTextPrev = edPrevious->Text();
    navigator.LinkTextLast = edLast->Text();
    // Taken from FLinkFont rather than from an edit, because the edits carry only the name and
    // style and the chosen size would be lost.
    navigator.SetLinkFont(FLinkFont);
    navigator.LinkImageFirst = platform::UTF16ToUTF8(edUseGraphicLinksFirst->Text());
    navigator.LinkImageNext = platform::UTF16ToUTF8(edUseGraphicLinksNext->Text());
    navigator.LinkImagePrev = platform::UTF16ToUTF8(edUseGraphicLinksPrevious->Text());
    navigator.LinkImageLast = platform::UTF16ToUTF8(edUseGraphicLinksLast->Text());
    navigator.NavigatorType =
        static_cast<ToxHTMLNavigatorType>(SelectedData(*cbNavigatorType, navigator.NavigatorType));
    navigator.NavigatorOrientation = static_cast<ToxHTMLNavigatorOrientation>(
        SelectedData(*cbNavigatorOrientation, navigator.NavigatorOrientation));
    navigator.NavigatorPosition =
        static_cast<ToxHTMLNavigatorPosition>(SelectedData(*cbNavigatorPosition, navigator.NavigatorPosition));

    ToxTOCPageSettings& toc = engine->TOCPageSettings;
    toc.Title = edTOCTitle->Text();
    toc.TitleAlignment = static_cast<ToxHAlignment>(SelectedData(*cbAlignment, toc.TitleAlignment));
    // The preview panels hold the chosen fonts, so their complete fonts are saved directly.
    toc.SetItemFont(pnlTOCItemFont->Font());
    toc.SetTitleFont(pnlTOCTitleFont->Font());
  }
  ToxPlainSheetDlg::OKClick();
}

// ---- control rules ----

void ToxHTMLEngineDlg::chkSingleFileClick() {
  // The navigator box is available only without single file output, and page end lines only with
  // it. Enabled must be updated before chkShowNavigatorClick runs, because that method reads it.
  chkShowNavigator->SetEnabled(!chkSingleFile->Checked());
  chkPageEndLines->SetEnabled(chkSingleFile->Checked());
  chkShowNavigatorClick();
}

void ToxHTMLEngineDlg::chkShowNavigatorClick() {
  // The box must be both checked and enabled. With single file output it may still be checked, yet
  // the group is switched off, and unchecking "Single File" brings the group back without the user
  // having to tick the box again.
  EnableControls(*gbShowNavigator, chkShowNavigator->Checked() && chkShowNavigator->Enabled());
}

void ToxHTMLEngineDlg::chkOutputStylesToCSSFileClick() {
  // Uses the same test as the navigator group, so the file name controls are available only while
  // the box is checked and itself enabled.
  EnableControls(*gbExtCSSFile, chkOutputStylesToCSSFile->Checked() && chkOutputStylesToCSSFile->Enabled());
}

void ToxHTMLEngineDlg::chkOutputScriptsToJSFileClick() {
  EnableControls(*gbOuputJSFile, chkOutputScriptsToJSFile->Checked() && chkOutputScriptsToJSFile->Enabled());
}

void ToxHTMLEngineDlg::rbtnUseLinksClick() {
  // Testing one button is enough, since anything other than graphic links shows the text sheet.
  pcShowNavigator->SetActivePage(rbtnUseGraphicLinks->Checked() ? tsUseGraphicLinks : tsUseTextLinks);
}

// Opens the shared file dialog with the edit's current name preselected. The filter is set on
// every call because the style sheet and script buttons use the same dialog. Cancelling leaves the
// edit as it was.
void ToxHTMLEngineDlg::ChooseFileClick(platform::TEdit& Edit, const char* Filter) {
  OpenDialog->SetFilter(Filter);
  OpenDialog->SetFileName(platform::UTF16ToUTF8(Edit.Text()));
  if (OpenDialog->Execute()) Edit.SetText(platform::UTF8ToUTF16(OpenDialog->FileName()));
}

// Uses the picture dialog instead of OpenDialog and does not preselect the edit's current name.
// The edit changes only if the dialog is confirmed.
void ToxHTMLEngineDlg::btnImageSourceClick(platform::TEdit& Edit) {
  if (OpenPictureDialog->Execute()) Edit.SetText(platform::UTF8ToUTF16(OpenPictureDialog->FileName()));
}

// Edits the font shared by the four link captions. It starts from FLinkFont, so a size that the
// edits do not show is kept, and cancelling changes neither FLinkFont nor the edits.
void ToxHTMLEngineDlg::btnSetFontClick() {
  FontDialog->Font().Assign(FLinkFont);
  if (!FontDialog->Execute()) return;
  FLinkFont.Assign(FontDialog->Font());
  for (platform::TEdit* edit : {edFirst, edPrevious, edNext, edLast}) {
    edit->Font().SetName(FLinkFont.Name());
    edit->Font().SetStyle(FLinkFont.Style());
  }
}

// Lets the user change a preview panel's font, which is also the value OKClick saves. The complete
// font is copied both ways, unlike the link edits, which take just name and style.
void ToxHTMLEngineDlg::sbtnSetFontClick(platform::TPanel& Panel) {
  FontDialog->Font().Assign(Panel.Font());
  if (FontDialog->Execute()) Panel.Font().Assign(FontDialog->Font());
}

ToxXHTMLEngineDlg::ToxXHTMLEngineDlg(platform::TComponent* AOwner) : ToxHTMLEngineDlg(AOwner) {
  // The base constructor has already set its own component name, which this replaces.
  SetName("oxXHTMLEngineDlg");
}

// The inherited call sets the HTML title along with all other captions, so the XHTML title has to
// be set after it.
void ToxXHTMLEngineDlg::LoadCaptions() {
  ToxHTMLEngineDlg::LoadCaptions();
  SetCaption(u"XHTML Setup");
}

}  // namespace ox
