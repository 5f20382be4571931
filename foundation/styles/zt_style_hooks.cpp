// The drawing hooks of the style sheet (each fires its event before the default work) and the
// search for the next tab stop.
#include <algorithm>
#include <vector>

#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/canvas.h"

namespace zt {

// Lets event handlers step in before styles are applied or drawn, and finds where a tab ends. A
// hook passes doDefault as true to its event and, unless the handler clears it, hands the work to
// the style item or draws through graphicInterface_. Context reaches handlers through ItemNo,
// OffsetInItem and ZTData, of which only ZTData is put back afterwards. GetNextTab tries the
// paragraph's own stops and its indent, then falls back to GetNextDefaultTab.
void TZTStyle::ApplyStyle(TCanvas* canvas, Integer styleNo, TZTBiDiMode defBiDiMode, bool canUseCustomPPI,
                          TZTExtraFontInfo* extraFontInfo, bool ignoreSubSuperScript, bool toFormatCanvas) {
  bool doDefault = true;
  if (OnApplyStyle) OnApplyStyle(this, canvas, styleNo, doDefault);
  // A handler that refuses the default also silences OnAfterApplyStyle. On a formatting canvas its
  // font height is then multiplied by CanvasScaleFactor, so the handler must not scale it itself.
  if (doDefault) {
    textStyles_->Items(styleNo)->Apply(canvas, defBiDiMode, canUseCustomPPI, extraFontInfo, ignoreSubSuperScript,
                                       toFormatCanvas, graphicInterface_.get());
    if (OnAfterApplyStyle) OnAfterApplyStyle(this, canvas, styleNo);
  } else if (toFormatCanvas) {
    // The handler set a screen-sized font.
    canvas->Font().SetHeight(canvas->Font().Height() * CanvasScaleFactor);
  }
}

void TZTStyle::ApplyStyleColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                               TZTColorMode colorMode) {
  bool doDefault = true;
  // One answer covers both parts: a handler that sets only the background and clears doDefault
  // leaves the text colour as the canvas had it.
  if (OnApplyStyleColor) OnApplyStyleColor(this, canvas, styleNo, drawState, {ztcpBack, ztcpText}, doDefault);
  if (doDefault) textStyles_->Items(styleNo)->ApplyColor(canvas, this, drawState, printing, colorMode);
}

void TZTStyle::ApplyStyleBackColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                                   TZTColorMode colorMode) {
  bool doDefault = true;
  if (OnApplyStyleColor) OnApplyStyleColor(this, canvas, styleNo, drawState, {ztcpBack}, doDefault);
  if (doDefault) textStyles_->Items(styleNo)->ApplyBackColor(canvas, this, drawState, printing, colorMode);
}

void TZTStyle::ApplyStyleTextColor(TCanvas* canvas, Integer styleNo, TZTTextDrawStates drawState, bool printing,
                                   TZTColorMode colorMode) {
  bool doDefault = true;
  if (OnApplyStyleColor) OnApplyStyleColor(this, canvas, styleNo, drawState, {ztcpText}, doDefault);
  if (doDefault) textStyles_->Items(styleNo)->ApplyTextColor(canvas, this, drawState, printing, colorMode);
}

void TZTStyle::DrawStyleText(const TZTRawByteString& s, TCanvas* canvas, Integer itemNo, Integer offsetInItem,
                             Integer styleNo, platform::TPersistent* zTData, Integer spaceBefore, Integer left,
                             Integer top, Integer width, Integer height, Integer baseLine,
                             TZTTextDrawStates drawState, bool printing, bool previewCorrection,
                             TZTColorMode colorMode, TZTBiDiMode defBiDiMode, TCanvas* refCanvas) {
  bool doDefault = true;
  if (OnDrawStyleText) {
    ItemNo = itemNo;
    // The guard ends with this block, so ZTData has its former value again before the default Draw
    // runs.
    const TZTStyleDrawnDocument drawn(*this, zTData);
    OffsetInItem = offsetInItem;
    OnDrawStyleText(this, s, canvas, styleNo, spaceBefore, left, top, width, height, drawState, doDefault);
  }
  if (doDefault)
    textStyles_->Items(styleNo)->Draw(s, canvas, styleNo, spaceBefore, left, top, width, height, baseLine, this,
                                      drawState, printing, previewCorrection, colorMode, defBiDiMode, refCanvas,
                                      graphicInterface_.get());
}

void TZTStyle::DrawTextBack(TCanvas* canvas, Integer itemNo, Integer styleNo, platform::TPersistent* zTData,
                            Integer left, Integer top, Integer width, Integer height, TZTTextDrawStates drawState,
                            bool printing, TZTColorMode colorMode) {
  bool doDefault = true;
  if (OnDrawTextBack) {
    ItemNo = itemNo;
    const TZTStyleDrawnDocument drawn(*this, zTData);
    OnDrawTextBack(this, canvas, styleNo, left, top, width, height, drawState, doDefault);
  }
  // When work goes on, ApplyStyleBackColor fires OnApplyStyleColor as a second event, with ZTData
  // already back at its former value.
  if (!doDefault && textBackgroundKind_ != zttbkSimple) return;
  ApplyStyleBackColor(canvas, styleNo, drawState, printing, colorMode);
  graphicInterface_->FillRect(canvas, platform::Rect(left, top, left + width, top + height));
}

void TZTStyle::DrawCheckpoint(TCanvas* canvas, Integer x, Integer y, Integer areaLeft, Integer width,
                              platform::TPersistent* zTData, Integer itemNo, Integer xShift, bool raiseEvent,
                              platform::TControl* control) {
  const TZTStyleDrawnDocument drawn(*this, zTData);
  ItemNo = itemNo;
  bool doDefault = true;
  if (OnDrawCheckpoint) OnDrawCheckpoint(this, canvas, x, y, itemNo, xShift, raiseEvent, control, doDefault);
  if (doDefault) {
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetColor(raiseEvent ? checkpointEvColor_ : checkpointColor_);
    canvas->Brush().SetStyle(platform::bsClear);
    // An itemNo of -1 gets the dotted line without the circle. With x = 20 the circle's box runs
    // from 18 to 22; xShift moves only the line.
    if (itemNo != -1) {
      canvas->Pen().SetStyle(platform::psSolid);
      graphicInterface_->Ellipse(canvas, x - 2, y - 2, x + 2, y + 2);
    }
    canvas->Pen().SetStyle(platform::psDot);
    graphicInterface_->Line(canvas, areaLeft - xShift, y, areaLeft + width - xShift, y);
  }
  // Runs after a handler's own drawing too, so the pen is left solid and the brush clear either
  // way; pen colour and width are not restored.
  canvas->Pen().SetStyle(platform::psSolid);
  canvas->Brush().SetStyle(platform::bsClear);
}

void TZTStyle::DrawPageBreak(TCanvas* canvas, Integer y, Integer xShift, TZTPageBreakType pageBreakType,
                             platform::TControl* control, platform::TPersistent* zTData, Integer itemNo) {
  const TZTStyleDrawnDocument drawn(*this, zTData);
  ItemNo = itemNo;
  bool doDefault = true;
  if (OnDrawPageBreak) OnDrawPageBreak(this, canvas, y, xShift, pageBreakType, control, doDefault);
  if (doDefault) {
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(platform::psSolid);
    canvas->Pen().SetColor(pageBreakType == ztpbPageBreak ? pageBreakColor_ : softPageBreakColor_);
    canvas->Brush().SetColor(platform::clWindow);
    canvas->Brush().SetStyle(platform::bsSolid);
    auto* document = dynamic_cast<IZTDrawingDocument*>(zTData);
    // With a document 600 wide and xShift 100, w is 500: the line runs from -100 to 492 and the
    // triangle spans 492 to 500.
    const Integer w = (document ? document->GetWidth() : 0) - xShift;
    graphicInterface_->Line(canvas, -xShift, y, w - 8, y);
    graphicInterface_->Polygon(canvas, {{w - 8, y}, {w, y + 8}, {w - 8, y + 8}});
  }
  canvas->Pen().SetStyle(platform::psSolid);
  canvas->Brush().SetStyle(platform::bsClear);
}

void TZTStyle::DrawParaBack(TCanvas* canvas, Integer paraNo, const TRect& rect, bool printing,
                            TZTColorMode colorMode) {
  bool doDefault = true;
  if (OnDrawParaBack) OnDrawParaBack(this, canvas, paraNo, rect, doDefault);
  if (doDefault)
    paraStyles_->Items(paraNo)->Background()->Draw(rect, canvas, printing, colorMode, graphicInterface_.get());
}

void TZTStyle::GetNextTab(Integer paraNo, Integer x, const TZTScreenAndDevice& sad, Integer& position,
                          std::string& leader, TZTTabAlign& align, TZTBiDiMode defBiDiMode, Integer leftIndent,
                          Integer rightIndent) {
  const TParaInfo* para = paraStyles_->Items(paraNo);
  const TZTBiDiMode mode = defBiDiMode != ztbdUnspecified ? defBiDiMode : para->BiDiMode();
  const bool rtl = mode == ztbdRightToLeft;
  const Integer m = sad.LeftMargin;
  x -= m;
  Integer c = leftIndent;  // the implicit stop at the indent
  // Right-to-left stops are compared in a shifted frame, which finish undoes. With margin 10,
  // leftIndent 20, rightIndent 50 and x = 100, x becomes 90, then 120; a stop at 150 comes back as
  // 150 + 10 - 50 + 20 = 130.
  if (rtl) {
    x += rightIndent - leftIndent;
    c = rightIndent;
  }
  auto finish = [&](Integer pos, const std::string& lead, TZTTabAlign al) {
    position = pos + m;
    if (rtl) position = position - rightIndent + leftIndent;
    leader = lead;
    align = al;
  };

  const TZTTabInfos& tabs = *para->Tabs();
  Integer lastStop = 0;
  // Takes the first stop strictly right of x, which relies on ascending stops. With the indent c =
  // 40 and stops at 30 and 100, x = 0 gives 30, x = 30 gives 40 and x = 40 gives 100. Where indent
  // and stop coincide, the stop wins and keeps its leader and alignment.
  for (Integer i = 0; i < tabs.Count(); ++i) {
    const TZTTabInfo* tab = tabs.Items(i);
    const Integer d = GetAsDevicePixelsX(tab->Position(), &sad);
    if (x < c && c < d) return finish(c, std::string(), zttaLeft);
    if (x < d) return finish(d, tab->Leader(), tab->Align());
    lastStop = d;
  }
  // No stop lies right of x here, but the indent still may: with one stop at 20, c = 40 and x = 25
  // the answer is 40.
  if (x < c && (tabs.Count() == 0 || lastStop < c)) return finish(c, std::string(), zttaLeft);
  // GetNextDefaultTab expects x as the caller gave it, so the margin and the right-to-left shift
  // are undone first. Its result already includes both and must not pass through finish.
  position = GetNextDefaultTab(x + m - (rtl ? rightIndent - leftIndent : 0), sad, rtl, leftIndent, rightIndent);
  leader.clear();
  align = zttaLeft;
}

Integer TZTStyle::GetNextDefaultTab(Integer x, const TZTScreenAndDevice& sad, bool rightToLeft, Integer leftIndent,
                                    Integer rightIndent) const {
  // Stops count from the left margin; a right-to-left paragraph's from its mirrored indents.
  const Integer origin = sad.LeftMargin + (rightToLeft ? leftIndent - rightIndent : 0);
  // The lower bound of 1 keeps a default width that converts to 0 from dividing by zero below.
  const Integer w = std::max<Integer>(1, GetAsDevicePixelsX(defTabWidth_, &sad));
  // Adding w before dividing puts the result strictly right of x: with origin 10 and w 48, x = 57
  // gives 58, while x = 58, already on a stop, gives 106.
  return origin + w * ((x - origin + w) / w);
}

}  // namespace zt
