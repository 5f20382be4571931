/*
 * Builds the text engine's setup form in code and moves values between its controls and the
 * engine. The constructor creates the controls, FormCreate fills the lists, FormShow copies the
 * engine's properties in and OKClick copies them back; each of these overrides runs the common
 * dialog's step first. Both copying steps reach the engine through a dynamic_cast and skip it when
 * it is not a ToxTextEngine. The sample panel's font holds the chosen default font in between, so
 * picking a font changes the engine only on OK.
 */
#include "export/formats/text/text_engine_dlg.h"

#include "export/core/support/control_state.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

using platform::TRect;

// FormCreate indexes this array with the enum's value, so a spacing added to the enum needs its
// caption here and a new upper bound in that loop.
const char16_t* const TextLineSpacingCaptions[6] = {u"Actual",      u"One Blank",  u"Two Blank",
                                                     u"Three Blank", u"Four Blank", u"Five Blank"};

ToxTextEngineDlg::ToxTextEngineDlg(platform::TComponent* AOwner) : ToxDocumentDlg(AOwner) {
  SetName("oxTextEngineDlg");
  tsTextFormatting = AddPage("tsTextFormatting");
  // Second, as its list entry: the list chooses pages by position.
  tsTextFormatting->SetPageIndex(1);

  // Each rectangle is left, top, right, bottom within the control's parent: the children of
  // gbSeparatorMode count from that group's corner, not from the page's.
  gbFormatting = MakeDialogControl<platform::TGroupBox>(this, tsTextFormatting, "gbFormatting", TRect{8, 4, 320, 340});
  lblTextLineSpacing = MakeDialogControl<platform::TLabel>(this, gbFormatting, "lblTextLineSpacing", TRect{12, 23, 132, 38});
  cbLineSpacing = MakeDialogControl<platform::TComboBox>(this, gbFormatting, "cbLineSpacing", TRect{136, 20, 296, 41});
  lblTextColumnSpacing =
      MakeDialogControl<platform::TLabel>(this, gbFormatting, "lblTextColumnSpacing", TRect{12, 51, 132, 66});
  edColumnSpacing = MakeDialogControl<platform::TEdit>(this, gbFormatting, "edColumnSpacing", TRect{136, 48, 196, 69});
  chkUseSeparator = MakeDialogControl<platform::TCheckBox>(this, gbFormatting, "chkUseSeparator", TRect{12, 78, 296, 95});
  // The sender is dropped, which lets FormShow run the same method without one.
  chkUseSeparator->OnClick = [this](platform::TObject*) { chkUseSeparatorClick(); };
  gbSeparatorMode = MakeDialogControl<platform::TGroupBox>(this, gbFormatting, "gbSeparatorMode", TRect{24, 98, 296, 140});
  lblSeparator = MakeDialogControl<platform::TLabel>(this, gbSeparatorMode, "lblSeparator", TRect{12, 17, 112, 32});
  edSeparator = MakeDialogControl<platform::TEdit>(this, gbSeparatorMode, "edSeparator", TRect{116, 14, 146, 35});
  lblTextDefaultFont =
      MakeDialogControl<platform::TLabel>(this, gbFormatting, "lblTextDefaultFont", TRect{12, 150, 296, 165});
  pnlDefaultFont = MakeDialogControl<platform::TPanel>(this, gbFormatting, "pnlDefaultFont", TRect{12, 168, 256, 208});
  pnlDefaultFont->SetCaption(u"AaBbYyZz");
  // The panel needs a font of its own: it shows the chosen font and is also where OKClick reads it
  // from.
  pnlDefaultFont->SetParentFont(false);
  sbtnSetDefaultFont =
      MakeDialogControl<platform::TButton>(this, gbFormatting, "sbtnSetDefaultFont", TRect{262, 176, 292, 200});
  sbtnSetDefaultFont->SetCaption(u"...");
  sbtnSetDefaultFont->OnClick = [this](platform::TObject*) { sbtnSetDefaultFontClick(); };
  chkTextPageEndLines =
      MakeDialogControl<platform::TCheckBox>(this, gbFormatting, "chkTextPageEndLines", TRect{12, 220, 296, 237});
  chkInsertPageBreaks =
      MakeDialogControl<platform::TCheckBox>(this, gbFormatting, "chkInsertPageBreaks", TRect{12, 242, 296, 259});
  chkTextSingleFile = MakeDialogControl<platform::TCheckBox>(this, gbFormatting, "chkTextSingleFile", TRect{12, 264, 296, 281});

  FontDialog = new platform::TFontDialog(this);
  FontDialog->SetName("FontDialog");
}

void ToxTextEngineDlg::LoadCaptions() {
  ToxDocumentDlg::LoadCaptions();
  SetCaption(u"Text Setup");
  tsTextFormatting->SetCaption(u"Formatting");
  lblTextLineSpacing->SetCaption(u"Line Spacing:");
  lblTextColumnSpacing->SetCaption(u"Column Spacing:");
  chkUseSeparator->SetCaption(u"Separator Mode");
  lblSeparator->SetCaption(u"Separator:");
  lblTextDefaultFont->SetCaption(u"Default Document Font:");
  chkTextPageEndLines->SetCaption(u"Page End Lines");
  chkInsertPageBreaks->SetCaption(u"Insert Page Breaks");
  chkTextSingleFile->SetCaption(u"Single File");
}

void ToxTextEngineDlg::FormCreate() {
  ToxDocumentDlg::FormCreate();
  // The spacing's value is stored with its entry, so selection and reading back go by value and do
  // not depend on the entry's position.
  for (std::int64_t spacing = lsActual; spacing <= lsFiveBlank; ++spacing) {
    const platform::Integer index = cbLineSpacing->Items().Add(TextLineSpacingCaptions[spacing]);
    cbLineSpacing->Items().SetData(index, spacing);
  }
  // Each index is looked up just before its deletion, since removing one entry shifts those after
  // it; an entry that is not in the list is passed over.
  for (const char16_t* entry : {u"Content", u"Background"}) {
    const platform::Integer index = lstPages->Items().IndexOf(entry);
    if (index >= 0) lstPages->Items().Delete(index);
  }
  // Appended after the deletions, so that the entry comes second, in step with the page index 1
  // set in the constructor.
  lstPages->Items().Add(u"Formatting");
  tsContent->SetVisible(false);
  tsBackground->SetVisible(false);
}

void ToxTextEngineDlg::FormShow() {
  ToxDocumentDlg::FormShow();
  if (auto* engine = dynamic_cast<ToxTextEngine*>(Engine())) {
    chkUseSeparator->SetChecked(engine->UseSeparator());
    edSeparator->SetText(std::u16string(1, engine->Separator()));
    pnlDefaultFont->Font().Assign(engine->DefaultFont());
    edColumnSpacing->SetText(platform::UTF8ToUTF16(std::to_string(engine->ColumnSpacing())));
    SelectByData(*cbLineSpacing, engine->LineSpacing());
    chkInsertPageBreaks->SetChecked(engine->InsertPageBreaks());
    chkTextPageEndLines->SetChecked(engine->PageEndLines());
    chkTextSingleFile->SetChecked(engine->SingleFile());
  }
  // Run directly because the separator group must match the box even when no text engine has
  // filled it in.
  chkUseSeparatorClick();
  lblTextDefaultFont->SetCaption(u"Default Document Font:");
}

void ToxTextEngineDlg::OKClick() {
  ToxDocumentDlg::OKClick();
  auto* engine = dynamic_cast<ToxTextEngine*>(Engine());
  if (!engine) return;
  try {
    // The mode goes before the line spacing, which the engine holds at lsActual while the mode is
    // on. When the user turns the mode off and picks "Two Blank", the reverse order would lose
    // that choice.
    engine->SetUseSeparator(chkUseSeparator->Checked());
    if (!edSeparator->Text().empty()) engine->SetSeparator(edSeparator->Text()[0]);
    engine->SetDefaultFont(pnlDefaultFont->Font());
    // Negative whole numbers pass too; the engine takes them as no column scaling.
    engine->SetColumnSpacing(platform::StrToInt(platform::UTF16ToUTF8(edColumnSpacing->Text())));
    engine->SetLineSpacing(static_cast<ToxTextLineSpacing>(SelectedData(*cbLineSpacing, engine->LineSpacing())));
    engine->SetInsertPageBreaks(chkInsertPageBreaks->Checked());
    engine->SetPageEndLines(chkTextPageEndLines->Checked());
    engine->SetSingleFile(chkTextSingleFile->Checked());
  } catch (...) {
    // The common part has closed the dialog already: what failed keeps it open.
    SetModalResult(platform::mrNone);
    // Only the dialog's result is changed here: the exception goes on to the caller, and the
    // settings stored before it stay stored.
    throw;
  }
}

void ToxTextEngineDlg::chkUseSeparatorClick() { EnableControls(*gbSeparatorMode, chkUseSeparator->Checked()); }

void ToxTextEngineDlg::sbtnSetDefaultFontClick() {
  // Copied on each click, so a font left in the dialog by an earlier cancelled choice does not
  // come back.
  FontDialog->Font().Assign(pnlDefaultFont->Font());
  if (FontDialog->Execute()) pnlDefaultFont->Font().Assign(FontDialog->Font());
}

}  // namespace ox
