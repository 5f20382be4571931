// Settings of paragraphs, tables, frames, borders and text effects.
//
// Converting lengths (marked so below) are kept in screen pixels and shown in the holder's
// unit through NativeFactor (screen pixels per unit, 1 at creation), which the engine sets
// when its measurement unit changes. Assign copies the pixels, never the factor.
#pragma once

#include <memory>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

class ToxCustomDocumentEngine;

class ToxBorder {
 public:
  virtual ~ToxBorder() = default;
  virtual void Assign(const ToxBorder& source);

  bool DrawLeft = false, DrawRight = false, DrawTop = false, DrawBottom = false;
  TColor Color = platform::clBlack;
  platform::TPenStyle Style = platform::psSolid;
  Integer Width = 1;  // pixels
};

class ToxParaBorder : public ToxBorder {
 public:
  // Takes SpaceFromText too when the source is a paragraph border.
  void Assign(const ToxBorder& source) override;

  Integer SpaceFromText = 0;  // pixels
};

struct ToxTextEffects {
  ToxTextRenderMode TextRenderMode = trmFill;
  ToxTextRise TextRise = trNormal;
  void Assign(const ToxTextEffects& source) { *this = source; }
};

class ToxTextFormatting {
 public:
  ToxTextFormatting() = default;
  ToxTextFormatting(const ToxTextFormatting&) = delete;
  ToxTextFormatting& operator=(const ToxTextFormatting&) = delete;

  void Assign(const ToxTextFormatting& source);

  double NativeFactor() const { return factor_; }
  void SetNativeFactor(double factor) { factor_ = factor; }

  // Converting lengths.
  double BeforeSpace() const { return beforeSpace_ / factor_; }
  double LeftIndent() const { return leftIndent_ / factor_; }
  double RightIndent() const { return rightIndent_ / factor_; }
  double FirstLineIndent() const { return firstLineIndent_ / factor_; }
  void SetBeforeSpace(double value) { beforeSpace_ = value * factor_; }
  void SetLeftIndent(double value) { leftIndent_ = value * factor_; }
  void SetRightIndent(double value) { rightIndent_ = value * factor_; }
  void SetFirstLineIndent(double value) { firstLineIndent_ = value * factor_; }
  // The engine's TextFormatting setter treats the indents of the object it is given as lengths
  // in its own unit: it multiplies the copied indents by its factor.
  void ScaleIndents(double factor);

  ToxParaBorder& Border() { return border_; }
  const ToxParaBorder& Border() const { return border_; }
  void SetBorder(const ToxParaBorder& value) { border_.Assign(value); }

  double LineSpacing = 1.0;  // a multiple of the line height
  ToxHAlignment Alignment = haLeft;

 private:
  double factor_ = 1;
  double beforeSpace_ = 0, leftIndent_ = 0, rightIndent_ = 0, firstLineIndent_ = 0;
  ToxParaBorder border_;
};

class ToxTableSettings {
 public:
  ToxTableSettings() = default;
  ToxTableSettings(const ToxTableSettings&) = delete;
  ToxTableSettings& operator=(const ToxTableSettings&) = delete;

  void Assign(const ToxTableSettings& source);

  double NativeFactor() const { return factor_; }
  void SetNativeFactor(double factor) { factor_ = factor; }

  // Converting lengths; every side of InternalMargin converts like a length.
  double ColumnWidth() const { return columnWidth_ / factor_; }
  double RowHeight() const { return rowHeight_ / factor_; }
  double TitleHeight() const { return titleHeight_ / factor_; }
  ToxRect InternalMargin() const;
  void SetColumnWidth(double value) { columnWidth_ = value * factor_; }
  void SetRowHeight(double value) { rowHeight_ = value * factor_; }
  void SetTitleHeight(double value) { titleHeight_ = value * factor_; }
  void SetInternalMargin(const ToxRect& value);
  // The engine's TableSettings setter takes the lengths of the object it is given in its own
  // unit: it multiplies the copied lengths and margins by its factor.
  void ScaleLengths(double factor);

  bool AutoAdjustColumnWidth = false;
  bool EnableTitle = false;

 private:
  double factor_ = 1;
  double columnWidth_ = 0, rowHeight_ = 0, titleHeight_ = 0;
  ToxRect margin_;
};

// The frame of a text box or picture. Held by an engine, InternalMargin converts with the
// engine's current factor; held by nothing (items), it is stored and returned as given.
class ToxFrame {
 public:
  explicit ToxFrame(const ToxCustomDocumentEngine* engine = nullptr) : engine_(engine) {}
  ToxFrame(const ToxFrame&) = delete;
  ToxFrame& operator=(const ToxFrame&) = delete;

  // The four sides and the stored margin.
  void Assign(const ToxFrame& source);

  ToxRect InternalMargin() const;
  void SetInternalMargin(const ToxRect& value);
  // The stored margin: pixels of the page for every holder.
  const ToxRect& PixelInternalMargin() const { return margin_; }

  bool IsLeft = true, IsTop = true, IsRight = true, IsBottom = true;

 private:
  double Factor() const;
  const ToxCustomDocumentEngine* engine_;
  ToxRect margin_;
};

}  // namespace ox
