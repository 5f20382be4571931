/*
 * Copies border, paragraph, table and frame settings and rescales their lengths. Margins are
 * divided by a factor when read and multiplied by it when set, so the stored pixels do not depend
 * on the holder's unit. Paragraph and table settings carry their own factor, which a copy leaves
 * alone; a frame asks its engine each time.
 */
#include "export/core/settings/layout_settings.h"

#include "export/core/engine/document_engine.h"
#include "export/core/support/export_utils.h"

namespace ox {
namespace {

// Undoes ScaleRect, so the divisor must not be zero: at 96 pixels per unit, a side of 48 reads as
// 0.5.
ToxRect DivideRect(const ToxRect& r, double divisor) {
  return ToxRect{r.Left / divisor, r.Top / divisor, r.Right / divisor, r.Bottom / divisor};
}

}  // namespace

void ToxBorder::Assign(const ToxBorder& source) {
  DrawLeft = source.DrawLeft;
  DrawRight = source.DrawRight;
  DrawTop = source.DrawTop;
  DrawBottom = source.DrawBottom;
  Color = source.Color;
  Style = source.Style;
  Width = source.Width;
}

void ToxParaBorder::Assign(const ToxBorder& source) {
  // A plain border carries no text spacing; the cast then gives null and the present spacing
  // stays.
  if (const auto* para = dynamic_cast<const ToxParaBorder*>(&source)) SpaceFromText = para->SpaceFromText;
  ToxBorder::Assign(source);
}

void ToxTextFormatting::Assign(const ToxTextFormatting& source) {
  beforeSpace_ = source.beforeSpace_;
  leftIndent_ = source.leftIndent_;
  rightIndent_ = source.rightIndent_;
  firstLineIndent_ = source.firstLineIndent_;
  LineSpacing = source.LineSpacing;
  Alignment = source.Alignment;
  border_.Assign(source.border_);
}

// The space before the paragraph is not scaled, only the three indents.
void ToxTextFormatting::ScaleIndents(double factor) {
  leftIndent_ *= factor;
  rightIndent_ *= factor;
  firstLineIndent_ *= factor;
}

void ToxTableSettings::Assign(const ToxTableSettings& source) {
  columnWidth_ = source.columnWidth_;
  rowHeight_ = source.rowHeight_;
  titleHeight_ = source.titleHeight_;
  margin_ = source.margin_;
  AutoAdjustColumnWidth = source.AutoAdjustColumnWidth;
  EnableTitle = source.EnableTitle;
}

ToxRect ToxTableSettings::InternalMargin() const { return DivideRect(margin_, factor_); }
void ToxTableSettings::SetInternalMargin(const ToxRect& value) { margin_ = ScaleRect(value, factor_); }

// Works on the stored values in place, so call it once per copy: 2 at factor 96 becomes 192, and a
// second call would scale that again.
void ToxTableSettings::ScaleLengths(double factor) {
  columnWidth_ *= factor;
  rowHeight_ *= factor;
  titleHeight_ *= factor;
  margin_ = ScaleRect(margin_, factor);
}

void ToxFrame::Assign(const ToxFrame& source) {
  IsLeft = source.IsLeft;
  IsTop = source.IsTop;
  IsRight = source.IsRight;
  IsBottom = source.IsBottom;
  margin_ = source.margin_;
}

double ToxFrame::Factor() const { return engine_ ? engine_->NativeConversionFactor() : 1; }
ToxRect ToxFrame::InternalMargin() const { return DivideRect(margin_, Factor()); }
void ToxFrame::SetInternalMargin(const ToxRect& value) { margin_ = ScaleRect(value, Factor()); }

}  // namespace ox
