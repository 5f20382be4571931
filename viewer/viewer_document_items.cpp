// The viewer's document interface over items: content appended to the root document, item
// descriptions, styles and units, list recounts and soft page breaks.
#include "viewer/viewer.h"

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "layout/selection.h"
#include "model/items/marker_list.h"
#include "model/items/seq_items.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/controls.h"

namespace zt {

// Stores the text as Unicode when the style it will get is a Unicode one, and otherwise converts
// it to that style's code page first. The style is therefore worked out before anything is added.
void TCustomZentrova::AddTextNLW(std::u16string_view s, Integer styleNo, Integer firstParaNo, Integer otherParaNo,
                                 bool defAsSingleParagraph) {
  // Without a style sheet there is no style to ask, so the text stays Unicode.
  TZTStyle* style = Style();
  if (!style) {
    ZTData->AddTextNLWRaw(UnicodeToRaw(s), styleNo, firstParaNo, otherParaNo, defAsSingleParagraph);
    return;
  }
  const bool paraDefault = styleNo < 0 || styleNo == ZTParaDefaultStyleNo;
  Integer paraNo = firstParaNo;
  // The default text style depends on the paragraph, and -1 names none, so the last item's
  // paragraph is used, or 0 in an empty document. With styleNo -1 and a last item in paragraph
  // style 3, the lookup runs for 3. Only the lookup uses paraNo; the add calls still receive the
  // original -1.
  if (firstParaNo == -1 && paraDefault) {
    const Integer count = ZTData->ItemCount();
    paraNo = count > 0 ? ZTData->GetItem(count - 1)->ParaNo : 0;
  }
  const Integer actual = ZTData->GetActualStyle2(paraDefault ? ZTParaDefaultStyleNo : styleNo, paraNo);
  TFontInfos* fonts = style->TextStyles();
  // The range check comes before Items, as actual may lie outside the sheet; such a style takes
  // the ANSI path below.
  if (actual >= 0 && actual < fonts->Count() && fonts->Items(actual)->Unicode()) {
    ZTData->AddTextNLWRaw(UnicodeToRaw(s), styleNo, firstParaNo, otherParaNo, defAsSingleParagraph);
    return;
  }
  // Characters that the code page cannot represent do not survive this step, which is why Unicode
  // styles return earlier.
  const std::string text = platform::WideToAnsi(s, ZTData->GetStyleCodePage(actual));
  // The single-paragraph form takes no otherParaNo, so that argument has no effect here.
  if (defAsSingleParagraph)
    ZTData->AddTextBlockNLA(text, styleNo, firstParaNo);
  else
    ZTData->AddTextNLR(text, styleNo, firstParaNo, otherParaNo);
}

// Ownership of gr passes to the document; the caller keeps no picture to free.
void TCustomZentrova::AddPictureExTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                      Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  ZTData->AddPictureExTag(name, std::move(gr), paraNo, vAlign, tag);
}

void TCustomZentrova::AddPictureEx(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                   Integer paraNo, TZTVAlign vAlign) {
  ZTData->AddPictureExTag(name, std::move(gr), paraNo, vAlign, {});
}

void TCustomZentrova::AddHotPictureTag(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                       Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  ZTData->AddHotPictureTag(name, std::move(gr), paraNo, vAlign, tag);
}

void TCustomZentrova::AddHotPicture(const TZTAnsiString& name, std::unique_ptr<platform::TGraphic> gr,
                                    Integer paraNo, TZTVAlign vAlign) {
  ZTData->AddHotPictureTag(name, std::move(gr), paraNo, vAlign, {});
}

// Always uses paragraph style 1, baseline alignment and an empty name; call AddPictureEx to choose
// them.
void TCustomZentrova::AddPicture(std::unique_ptr<platform::TGraphic> gr) {
  ZTData->AddPictureExTag({}, std::move(gr), 1, ztvaBaseline, {});
}

void TCustomZentrova::AddControlExTag(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl,
                                      Integer paraNo, TZTVAlign vAlign, const TZTTag& tag) {
  ZTData->AddControlExTag(name, std::move(ctrl), paraNo, vAlign, tag);
}

void TCustomZentrova::AddControlEx(const TZTAnsiString& name, std::unique_ptr<platform::TControl> ctrl,
                                   Integer paraNo, TZTVAlign vAlign) {
  ZTData->AddControlExTag(name, std::move(ctrl), paraNo, vAlign, {});
}

// Centring is nothing more than choosing paragraph style 1 instead of 0, so the look depends on
// how the style sheet defines these two.
void TCustomZentrova::AddControl(std::unique_ptr<platform::TControl> ctrl, bool center) {
  ZTData->AddControlExTag({}, std::move(ctrl), center ? 1 : 0, ztvaBaseline, {});
}

// gr is taken by value, so the caller has given the picture up even when the result is false.
bool TCustomZentrova::SetPictureInfo(Integer itemNo, const TZTAnsiString& name,
                                     std::unique_ptr<platform::TGraphic> gr, TZTVAlign vAlign, const TZTTag& tag) {
  return ZTData->SetPictureInfo(itemNo, name, std::move(gr), vAlign, tag);
}

// The zt:: prefix is required: inside the class the plain name finds this member and hides the
// free function. The same holds for the other calls written this way below.
bool TCustomZentrova::SelectControl(platform::TControl* ctrl) { return zt::SelectControl(*ZTData, ctrl); }

Integer TCustomZentrova::GetLineNo(Integer itemNo, Integer itemOffs) {
  return zt::GetLineNo(*ZTData, itemNo, itemOffs);
}

// The sheet's units stand for the document's current ones, so call this before converting the
// sheet. Once Style()->Units() equals newUnits, the document is left as it is.
void TCustomZentrova::ConvertDocToDifferentUnits(TZTStyleUnits newUnits) {
  // The style sheet converts on its own: it may serve other documents too.
  if (Style() && Style()->Units() != newUnits) ZTData->ConvertToDifferentUnits(newUnits, Style(), true);
}

// Recalculates the display strings only; no formatting or repainting is started here. A null list
// means there is nothing to update.
void TCustomZentrova::RefreshSequences() {
  if (!Style()) return;
  if (TZTSeqList* list = ZTData->GetSeqList(false)) list->RecalcDisplayStrings(Style());
}

void TCustomZentrova::RefreshListMarkers() {
  if (!Style()) return;
  if (TZTMarkerList* list = ZTData->GetMarkers(false)) list->RecalcDisplayStrings(Style());
}

// Requests no repaint itself, unlike ClearSoftPageBreaks.
void TCustomZentrova::AssignSoftPageBreaks(IZTSoftPageBreakSource& printData) {
  zt::AssignSoftPageBreaks(*ZTData, printData);
}

// Repaints only when the call reports true.
void TCustomZentrova::ClearSoftPageBreaks() {
  if (zt::ClearSoftPageBreaks(*ZTData)) Invalidate();
}

}  // namespace zt
