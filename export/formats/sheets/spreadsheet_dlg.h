// The setup dialogs of the spreadsheet engines: the common dialog with "AutoFormat Cells" on
// its Preferences page and a Formatting page (column and row spacing, horizontal and vertical
// scale), and one small dialog per engine that sets its title and keeps only the pages its
// engine uses, in the order of their list entries.
//
// OK stores AutoFormatCells, ColumnSpacing, RowSpacing, ScaleX, ScaleY in this order, then what
// the common dialog stores. An edit that holds no number raises the conversion error: the
// dialog stays open and the values stored before it stay stored.
#pragma once

#include "export/core/dialogs/document_dlg.h"

namespace ox {

class ToxSpreadSheetDlg : public ToxDocumentDlg {
 public:
  explicit ToxSpreadSheetDlg(platform::TComponent* AOwner = nullptr);

  void FormCreate() override;
  void LoadCaptions() override;

  // Key filters: spacing edits take digits, "-" and backspace; scale edits digits, one "."
  // and backspace.
  static void SpacingKeyPress(platform::TObject* Sender, platform::WideChar& Key);
  void edKeyPress(platform::TObject* Sender, platform::WideChar& Key);

 protected:
  void FormShow() override;
  void OKClick() override;
  // Removes the list entries and orders the pages: Preferences, the kept ones, Formatting,
  // e-mail, then the removed ones (hidden).
  void KeepPages(bool keepBackground);

  platform::TCheckBox* chkAutoFormatCells;
  platform::TTabSheet* tsFormatting;
  platform::TGroupBox* gbFormattingOptions;
  platform::TLabel* lblColumnSpacing;
  platform::TEdit* edColumnSpacing;
  platform::TLabel* lblRowSpacing;
  platform::TEdit* edRowSpacing;
  platform::TLabel* lblScaleX;
  platform::TEdit* edScaleX;
  platform::TLabel* lblScaleY;
  platform::TEdit* edScaleY;
};

class ToxSYLKEngineDlg : public ToxSpreadSheetDlg {
 public:
  using ToxSpreadSheetDlg::ToxSpreadSheetDlg;
  void FormCreate() override;
  void LoadCaptions() override;
};

class ToxDIFEngineDlg : public ToxSpreadSheetDlg {
 public:
  using ToxSpreadSheetDlg::ToxSpreadSheetDlg;
  void FormCreate() override;
  void LoadCaptions() override;
};

class ToxLotusEngineDlg : public ToxSpreadSheetDlg {
 public:
  using ToxSpreadSheetDlg::ToxSpreadSheetDlg;
  void FormCreate() override;
  void LoadCaptions() override;
};

// Keeps the Background page with only its colour swatch usable (the engine's BackgroundColor).
class ToxQuattroProEngineDlg : public ToxSpreadSheetDlg {
 public:
  using ToxSpreadSheetDlg::ToxSpreadSheetDlg;
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;
};

// The workbook settings besides the spreadsheet ones: pages per worksheet, page margins and
// grid lines on the Formatting page; the Content page (items and image settings, without the
// JPEG, GIF and PNG formats the workbook cannot hold; document information disabled) and the
// Background page (picture and colour). OK stores items, image settings, background, the
// workbook settings, then what the spreadsheet dialog stores; a Source DPI other than -1 or a
// whole number from 1 is a conversion error that keeps the dialog open.
class ToxExcelEngineDlg : public ToxSpreadSheetDlg {
 public:
  explicit ToxExcelEngineDlg(platform::TComponent* AOwner = nullptr);
  void FormCreate() override;
  void LoadCaptions() override;
  // Pages per worksheet: digits and backspace.
  static void PagesKeyPress(platform::TObject* Sender, platform::WideChar& Key);

 protected:
  void FormShow() override;
  void OKClick() override;
  void ImageClick() override;

  platform::TLabel* lblPagesPerWorkSheet;
  platform::TEdit* edPagePerWorkSheet;
  platform::TCheckBox* chkPageMargins;
  platform::TCheckBox* chkPrintGridLines;
};

}  // namespace ox
