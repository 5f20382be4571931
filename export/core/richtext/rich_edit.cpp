#include "export/core/richtext/rich_edit.h"

#include <algorithm>

#include "export/core/support/screen_values.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "viewer/linear_positions.h"

namespace ox {

ToxRichEdit::ToxRichEdit() : viewer_(std::make_unique<zt::TZentrova>()) {
  zt::RegisterRTFImport();
  viewer_->SetStyle(&style_);
  viewer_->SetVisible(false);
  // The rectangle is the text's own: no margins of the viewer's around it.
  viewer_->SetLeftMargin(0);
  viewer_->SetRightMargin(0);
  viewer_->SetTopMargin(0);
  viewer_->SetBottomMargin(0);
  viewer_->HandleNeeded();
}

ToxRichEdit::~ToxRichEdit() {
  // The viewer refers to the style: it goes first.
  viewer_.reset();
}

void ToxRichEdit::LoadFromFile(const std::string& FileName) {
  platform::TMemoryStream stream;
  try {
    stream.LoadFromFile(FileName);
  } catch (const platform::Exception&) {
    throw platform::EFOpenError("Cannot open file \"" + FileName + "\"");
  }
  LoadFromStream(stream);
}

void ToxRichEdit::LoadFromStream(platform::TStream& Stream) {
  ReleaseFormatting();
  viewer_->Clear();
  Stream.SetPosition(0);
  if (!viewer_->LoadRTFFromStream(Stream)) throw platform::EReadError("The rich text could not be read");
}

Integer ToxRichEdit::TextLength() {
  // The linear text counts a break before the first item, which is no character of the text.
  return std::max<Integer>(0, zt::MeasureLinearDocument(*viewer_->ZTData) - zt::ZTLinearBreakLength);
}

void ToxRichEdit::SetBackgroundColor(TColor value) {
  backgroundColor_ = value;
  viewer_->SetColor(value);
}

void ToxRichEdit::ReleaseFormatting() {
  lines_.clear();
  layoutWidth_ = -1;
}

void ToxRichEdit::LayOut(Integer Width, Integer Height) {
  if (Width == layoutWidth_) return;
  viewer_->SetBounds(0, 0, Width, std::max<Integer>(Height, 1));
  viewer_->Format();
  layoutWidth_ = Width;
  lines_.clear();
  // Line starts in one pass over the items (linear positions of earlier items summed as they
  // come), so long texts are not walked once per line.
  zt::TCustomZTData& doc = *viewer_->ZTData;
  const zt::TZTDrawLines& items = viewer_->ZTData->DrawItems;
  Integer itemNo = 0, itemStart = 0;
  for (Integer i = 0; i < items.Count(); ++i) {
    const zt::TZTDrawLineInfo& d = *items[i];
    const Integer bottom = d.Top + d.Height + d.GetExtraSpaceBelow();
    if (i > 0 && !d.FromNewLine && !lines_.empty()) {
      lines_.back().Top = std::min(lines_.back().Top, d.Top);
      lines_.back().Bottom = std::max(lines_.back().Bottom, bottom);
      continue;
    }
    for (; itemNo < d.ItemNo; ++itemNo) itemStart += zt::MeasureLinearItem(doc, itemNo);
    const Integer start = itemStart + zt::LinearOffsetInItem(doc, d.ItemNo, d.Offs) - zt::ZTLinearBreakLength;
    lines_.push_back(Line{std::max<Integer>(0, start), d.Top, bottom});
  }
}

Integer ToxRichEdit::FormatRange(platform::TCanvas& Canvas, const platform::TRect& RectTwips, Integer CpMin, Integer CpMax) {
  const Integer ppi = ScreenPixelsPerInch;
  const Integer left = platform::MulDiv(RectTwips.left, ppi, 1440), top = platform::MulDiv(RectTwips.top, ppi, 1440);
  const Integer width = platform::MulDiv(RectTwips.right - RectTwips.left, ppi, 1440);
  const Integer height = platform::MulDiv(RectTwips.bottom - RectTwips.top, ppi, 1440);
  const Integer length = TextLength();
  const Integer end = CpMax < 0 ? length : std::min(CpMax, length);
  if (width <= 0 || height <= 0 || CpMin >= end) return end;
  LayOut(width, height);
  // The line holding CpMin: the last one starting at or before it.
  auto first = std::upper_bound(lines_.begin(), lines_.end(), CpMin, [](Integer pos, const Line& l) { return pos < l.Start; });
  if (first != lines_.begin()) --first;
  if (first == lines_.end()) return end;
  auto last = first + 1;
  while (last != lines_.end() && last->Start < end && last->Bottom - first->Top <= height) ++last;
  const Integer next = last == lines_.end() || last->Start >= end ? end : last->Start;
  // The lines paint with the rectangle's corner as their origin; an oversized first line is
  // painted whole.
  const Integer bottom = (last - 1)->Bottom;
  const platform::TRect clip{0, first->Top, width, bottom};
  viewer_->ZTData->PaintTo(&Canvas, clip, true, last - first > 1 || bottom - first->Top <= height, false, true, -left,
                           -top, 0, viewer_->ZTData->ItemCount() - 1);
  return next;
}

}  // namespace ox
