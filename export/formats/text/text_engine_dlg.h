// The plain-text engine's setup dialog: the common dialog's Preferences page and a Formatting
// page (line and column spacing, separator mode with its separator, the default document font,
// page end lines, page breaks, one file) in place of the Content and Background pages.
//
// OK stores what the common dialog stores, then, in this order: UseSeparator, Separator (the
// edit's first character; an empty edit keeps it), DefaultFont, ColumnSpacing (a conversion
// error when it is no whole number: the settings after it are not stored and the dialog stays
// open), LineSpacing, InsertPageBreaks, PageEndLines, SingleFile.
#pragma once

#include "export/core/dialogs/document_dlg.h"
#include "export/formats/text/text_engine.h"

namespace ox {

// The captions of the line spacings, in ToxTextLineSpacing order.
extern const char16_t* const TextLineSpacingCaptions[6];

class ToxTextEngineDlg : public ToxDocumentDlg {
 public:
  explicit ToxTextEngineDlg(platform::TComponent* AOwner = nullptr);

  // The common creation, then the line spacings in their list (each with its value) and the
  // page list "Preferences", "Formatting": the Content and Background pages are hidden.
  void FormCreate() override;
  void LoadCaptions() override;

 protected:
  void FormShow() override;
  void OKClick() override;
  // The separator group follows "Separator Mode".
  void chkUseSeparatorClick();
  // The font dialog starts from the sample's font; a confirmed choice becomes the sample's.
  void sbtnSetDefaultFontClick();

  platform::TTabSheet* tsTextFormatting;
  platform::TGroupBox* gbFormatting;
  platform::TLabel* lblTextLineSpacing;
  platform::TComboBox* cbLineSpacing;
  platform::TLabel* lblTextColumnSpacing;
  platform::TEdit* edColumnSpacing;
  platform::TCheckBox* chkUseSeparator;
  platform::TGroupBox* gbSeparatorMode;
  platform::TLabel* lblSeparator;
  platform::TEdit* edSeparator;
  platform::TLabel* lblTextDefaultFont;
  platform::TPanel* pnlDefaultFont;
  platform::TButton* sbtnSetDefaultFont;
  platform::TCheckBox* chkTextPageEndLines;
  platform::TCheckBox* chkInsertPageBreaks;
  platform::TCheckBox* chkTextSingleFile;
  platform::TFontDialog* FontDialog;
};

}  // namespace ox
