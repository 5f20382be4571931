/*
 * Writes the demo's fixed settings into a page-layout editor: page measures, view and tool bars
 * first, then the options of the text editing inside it. Small helpers fill the property groups,
 * and ApplyDemoEditorSettings is the entry point that calls them. The last step reaches through
 * the inner editor to its RTF reader, which is why the window has to exist by then. The options
 * also steer later loads, since the form tests a native file with those the editor holds.
 */
#include "app/demo_editor_settings.h"

#include "interchange/rtf/rtf_import.h"
#include "layout/formatted_data.h"
#include "layout/selection_copy.h"
#include "model/items/picture_writers.h"
#include "viewer/viewer_options.h"

namespace demo {
namespace {

void SetFont(platform::TFont& font, const char* name, platform::Integer height) {
  font.SetName(name);
  font.SetHeight(height);
}

void ApplyPageSettings(nmb::TNMBPageProperty& page) {
  // Less the margins, 210 - 35 - 15 = 160 mm of width and 297 - 25 - 25 = 247 mm of height remain
  // for the text.
  page.SetPageWidth(210);
  page.SetPageHeight(297);
  page.SetLeftMargin(35);
  page.SetRightMargin(15);
  page.SetTopMargin(25);
  page.SetBottomMargin(25);
  page.SetHeaderY(10);
  page.SetFooterY(10);
  platform::TFont pageNoFont;
  SetFont(pageNoFont, "Arial", -11);
  page.SetPageNoFont(&pageNoFont);
  page.PageBreak().SetText(u"Page break");
}

void ApplyViewSettings(nmb::TNMBViewProperty& view) {
  view.SetMarginBounds(nmb::TNMBMarginBounds{nmb::nmbmbLeft, nmb::nmbmbTop, nmb::nmbmbRight, nmb::nmbmbBottom});
  platform::TFont hintFont;
  SetFont(hintFont, "Arial", -13);
  hintFont.SetColor(platform::clInfoText);
  view.SetHintFont(hintFont);
  view.SetHintPrefixText(u"Page ");
  view.SetZoomPercentEdit(100);
  view.SetZoomPercentIN(100);
  view.SetZoomPercentOUT(100);
  view.SetZoomPercent(83);
  view.SetHeaderTitle(u"Header");
  view.SetFooterTitle(u"Footer");
  SetFont(view.MainTitleFont(), "Tahoma", -11);
  SetFont(view.HeaderTitleFont(), "Tahoma", -11);
  SetFont(view.FooterTitleFont(), "Tahoma", -11);
}

void ApplyToolBarFrame(nmb::TNMBCustomPropertyTB& bar) {
  platform::TPen frame;
  // Starts from the bar's present pen, so that only the colour changes and the rest of the frame
  // stays as it was.
  frame.Assign(bar.PenFrame());
  frame.SetColor(12937777);
  bar.SetPenFrame(frame);
}

}  // namespace

void ApplyDemoEditorSettings(nmb::TNimbaraEdit& edit) {
  using namespace zt;
  edit.SetColor(10070188);
  ApplyPageSettings(edit.PageProperty());
  ApplyViewSettings(edit.ViewProperty());
  edit.BackgroundProperty().SetPercentMiddle(50);
  ApplyToolBarFrame(edit.MenuHorizontal());
  edit.MenuHorizontal().SetButtonWidth(15);
  ApplyToolBarFrame(edit.MenuVertical());
  edit.MenuVertical().SetButtonHeight(15);
  edit.SetCaretBlinkTime(530);
  edit.SetZTColor(platform::clWhite);
  // The desktop's clipboard text is Unicode: copies carry the UTF-16 text too, or characters
  // outside the 8-bit code page would reach it as "?".
  edit.SetZTOptions(ztoAllowSelection | ztoScrollToEnd | ztoTagsArePChars | ztoAutoCopyText |
                    ztoAutoCopyUnicodeText | ztoAutoCopyZTF | ztoAutoCopyImage | ztoAutoCopyRTF |
                    ztoFormatInvalidate | ztoDblClickSelectsWord | ztoRClickDeselects | ztoFastFormatting);
  edit.SetZTEditorOptions(TZTEditorOptions{ztoCtrlJumps, ztoWantTabs});
  edit.SetRTFOptions(ZTRTFOptionBit(ztrtfDuplicateUnicode) | ZTRTFOptionBit(ztrtfSaveEMFAsWMF) |
                     ZTRTFOptionBit(ztrtfSaveJpegAsJpeg) | ZTRTFOptionBit(ztrtfSaveDocParameters) |
                     ZTRTFOptionBit(ztrtfSaveHeaderFooter));
  // Background, layout and document properties each have a save and a load option here. The form's
  // trial read of a native file takes the same set, so a change reaches both reads.
  edit.SetZTFOptions(TZTFOptions{ztfoSavePicturesBody, ztfoSaveControlsBody, ztfoIgnoreUnknownPicFmt,
                                 ztfoIgnoreUnknownCtrls, ztfoConvUnknownStylesToZero, ztfoConvLargeImageIdxToZero,
                                 ztfoSaveBinary, ztfoSaveBack, ztfoLoadBack, ztfoSaveTextStyles, ztfoSaveParaStyles,
                                 ztfoSaveLayout, ztfoLoadLayout, ztfoSaveDocProperties, ztfoLoadDocProperties});
  edit.SetTabNavigation(zttnNone);
  // An absent inner editor, or a reader of another type, skips this block and leaves RTF reading
  // as it was.
  if (TZentrovaEdit* main = edit.ZentrovaEdit())
    if (auto* rtf = dynamic_cast<TZTRTFReaderProperties*>(main->RTFReadProperties())) {
      rtf->SetTextStyleMode(ztrsAddIfNeeded);
      rtf->SetParaStyleMode(ztrsAddIfNeeded);
      rtf->SetReadDocParameters(true);
    }
}

}  // namespace demo
