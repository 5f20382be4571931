// The setup dialogs of the HTML and XHTML engines: the plain-sheet dialog plus "Auto Scroll
// Document" on the Preferences page, the background from the engine, and three pages of their
// own: "File Settings" (page-end lines, style sheet and script files), "Navigator Options"
// (single file, the navigator's colours, links and placement) and "TOC Page Settings".
//
// What holds:
// - Showing reads every setting the dialog edits from the engine; OK writes them back in a
//   fixed order (see OKClick) and then does what the plain-sheet dialog does; Cancel stores
//   nothing. The link texts and pictures of the table-of-contents link are not edited.
// - "Show Navigator" is enabled only without "Single File", "Page End Lines" only with it; the
//   navigator group is enabled only while "Show Navigator" is checked and enabled. The file-name
//   groups follow their check boxes. The dialog opens on the text-link page.
// - The default-font panel of the file page edits the engine's Font (the font of the style
//   block's DIV rule).
#pragma once

#include "export/core/dialogs/plain_sheet_dlg.h"

namespace ox {

class ToxHTMLEngineDlg : public ToxPlainSheetDlg {
 public:
  explicit ToxHTMLEngineDlg(platform::TComponent* AOwner = nullptr);

  // The plain-sheet creation, then the combo-box items, the page list entries "File Settings",
  // "Navigator Options", "TOC Page Settings", and no Metafile among the image formats.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  // Stores AutoScroll, the background, PageEndLines, OptimizeForIE, the style sheet and script
  // files, SingleFile, the navigator, the TOC page settings, then what the plain-sheet dialog
  // stores.
  void OKClick() override;

  // ---- control rules ----
  void chkSingleFileClick();
  void chkShowNavigatorClick();
  void chkOutputStylesToCSSFileClick();
  void chkOutputScriptsToJSFileClick();
  // Shows the text-link page or the picture-link page.
  void rbtnUseLinksClick();
  // The open dialog with Filter; a chosen name goes into Edit.
  void ChooseFileClick(platform::TEdit& Edit, const char* Filter);
  // The picture open dialog; a chosen file goes into Edit.
  void btnImageSourceClick(platform::TEdit& Edit);
  // The font dialog from the link font; a chosen font becomes it and shows in the link edits.
  void btnSetFontClick();
  // The font dialog from Panel's font; a chosen font goes back into Panel.
  void sbtnSetFontClick(platform::TPanel& Panel);
  // A swatch that opens the colour dialog when clicked (pressed and released at one point).
  platform::TPanel* MakeSwatch(const char* Name, platform::TRect Bounds);

  platform::TCheckBox* chkAutoScrollDocument;

  platform::TTabSheet* tsFileLocationAndOptimization;
  platform::TCheckBox* chkPageEndLines;
  platform::TCheckBox* chkOptimizeforIE;
  platform::TCheckBox* chkOutputStylesToCSSFile;
  platform::TGroupBox* gbExtCSSFile;
  platform::TLabel* lblCSSFile;
  platform::TEdit* edCSSFile;
  platform::TButton* sbtnCSSFileName;
  platform::TCheckBox* chkOutputScriptsToJSFile;
  platform::TGroupBox* gbOuputJSFile;
  platform::TLabel* lblJSFile;
  platform::TEdit* edJSFileName;
  platform::TButton* sbtnJSFileName;
  platform::TLabel* lblDefaultFont;
  platform::TPanel* pnlDefaultFont;
  platform::TButton* sbtnDefaultFont;

  platform::TTabSheet* tsNavigatorOptions;
  platform::TCheckBox* chkSingleFile;
  platform::TCheckBox* chkShowNavigator;
  platform::TGroupBox* gbShowNavigator;
  platform::TLabel* lblNavigatorBackgroundColor;
  platform::TPanel* shpNavigatorBackgroundColor;
  platform::TLabel* lblHoverBackColor;
  platform::TPanel* shpHoverBackColor;
  platform::TLabel* lblHoverForeColor;
  platform::TPanel* shpHoverForeColor;
  platform::TRadioButton* rbtnUseTextLinks;
  platform::TRadioButton* rbtnUseGraphicLinks;
  platform::TPageControl* pcShowNavigator;
  platform::TTabSheet* tsUseTextLinks;
  platform::TLabel* lblLinkCaptions;
  platform::TLabel* lblFirst;
  platform::TEdit* edFirst;
  platform::TLabel* lblPrevious;
  platform::TEdit* edPrevious;
  platform::TLabel* lblNext;
  platform::TEdit* edNext;
  platform::TLabel* lblLast;
  platform::TEdit* edLast;
  platform::TButton* btnSetFont;
  platform::TTabSheet* tsUseGraphicLinks;
  platform::TLabel* lblImageSource;
  platform::TLabel* lblGraphicFirst;
  platform::TEdit* edUseGraphicLinksFirst;
  platform::TButton* sbtnFirst;
  platform::TLabel* lblGraphicPrevious;
  platform::TEdit* edUseGraphicLinksPrevious;
  platform::TButton* sbtnPrevious;
  platform::TLabel* lblGraphicNext;
  platform::TEdit* edUseGraphicLinksNext;
  platform::TButton* sbtnNext;
  platform::TLabel* lblGraphicLast;
  platform::TEdit* edUseGraphicLinksLast;
  platform::TButton* sbtnLast;
  platform::TLabel* lblNavigatorType;
  platform::TComboBox* cbNavigatorType;
  platform::TLabel* lblNavigatorOrientation;
  platform::TComboBox* cbNavigatorOrientation;
  platform::TLabel* lblNavigatorPosition;
  platform::TComboBox* cbNavigatorPosition;

  platform::TTabSheet* tsTOCPageSettings;
  platform::TLabel* lblTOCTitle;
  platform::TEdit* edTOCTitle;
  platform::TLabel* lblAlignment;
  platform::TComboBox* cbAlignment;
  platform::TLabel* lblItemFont;
  platform::TPanel* pnlTOCItemFont;
  platform::TButton* sbtnTOCItemFont;
  platform::TLabel* lblTitleFont;
  platform::TPanel* pnlTOCTitleFont;
  platform::TButton* sbtnTOCTitleFont;

  platform::TFontDialog* FontDialog;
  platform::TOpenDialog* OpenDialog;
  // The link font being edited.
  platform::TFont FLinkFont;
};

class ToxXHTMLEngineDlg : public ToxHTMLEngineDlg {
 public:
  explicit ToxXHTMLEngineDlg(platform::TComponent* AOwner = nullptr);
  void LoadCaptions() override;
};

}  // namespace ox
