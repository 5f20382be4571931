// The page: paper size, orientation, margins, header and footer heights and paper bin.
//
// Lengths are kept in screen pixels and shown in the holder's unit: a getter divides by
// NativeFactor (screen pixels per unit, 1 at creation), a setter multiplies by it. Assign
// copies the pixels (never the factor or the holder), so a copy reports the same lengths in its
// own unit. Width and Height follow PaperSize and can be set only while PaperSize is Custom.
//
// Settings held by a shared-settings component pass every change on to the linked engines that
// still carry the old value (their own values stay), see ToxDocSettings.
#pragma once

#include <array>

#include "export/core/engine_types.h"

namespace ox {

class ToxDocSettings;

// The 41 paper sizes, in their stored order.
enum class ToxPaperSize {
  Letter, LetterSmall, Tabloid, Ledger, Legal, Statement, Executive, A3, A4, A4Small, A5, B4, B5, Folio, Quarto,
  ps10X14, ps11X17, Note, Env10, Env11, Env12, Env14, CSheet, DSheet, ESheet, EnvDL, EnvC5, EnvC3, EnvC4, EnvC6,
  EnvC65, EnvB4, EnvB5, EnvB6, EnvItaly, EnvMonarch, EnvPersonal, FanfoldUS, FanfoldStdGerman, ISOB4, Custom
};
constexpr int kPaperSizeCount = 41;

struct ToxPaperDimensions {
  double Width, Height;  // portrait, inches
};
// The width and height of every size but Custom, in enumeration order.
extern const std::array<ToxPaperDimensions, kPaperSizeCount - 1> PaperSizeInches;

enum TPrinterOrientation { poPortrait, poLandscape };

// The first paper of the table whose sides, taken in `Orientation` (a landscape sheet's width is
// its long side), are each within ToleranceInches of Width x Height inches; Custom when none is.
ToxPaperSize PaperSizeOf(double WidthInches, double HeightInches, TPrinterOrientation Orientation,
                         double ToleranceInches);

class ToxPageSettings {
 public:
  // Settings of an engine, of a page item or saved state (no holder), or of a shared-settings
  // component.
  explicit ToxPageSettings(ToxDocSettings* shared = nullptr);
  ToxPageSettings(const ToxPageSettings&) = delete;
  ToxPageSettings& operator=(const ToxPageSettings&) = delete;

  void Assign(const ToxPageSettings& source);

  double NativeFactor() const { return factor_; }
  void SetNativeFactor(double factor) { factor_ = factor; }

  ToxPaperSize PaperSize() const { return paperSize_; }
  // Loads Width and Height from the paper table (exchanged for landscape) unless Custom.
  void SetPaperSize(ToxPaperSize value);
  TPrinterOrientation Orientation() const { return orientation_; }
  // A change exchanges Width and Height; setting the current value does nothing.
  void SetOrientation(TPrinterOrientation value);

  double Width() const { return Get(kWidth); }
  double Height() const { return Get(kHeight); }
  // Ignored unless PaperSize is Custom.
  void SetWidth(double value);
  void SetHeight(double value);
  double LeftMargin() const { return Get(kLeft); }
  double RightMargin() const { return Get(kRight); }
  double TopMargin() const { return Get(kTop); }
  double BottomMargin() const { return Get(kBottom); }
  double HeaderHeight() const { return Get(kHeader); }
  double FooterHeight() const { return Get(kFooter); }
  void SetLeftMargin(double value) { Set(kLeft, value); }
  void SetRightMargin(double value) { Set(kRight, value); }
  void SetTopMargin(double value) { Set(kTop, value); }
  void SetBottomMargin(double value) { Set(kBottom, value); }
  void SetHeaderHeight(double value) { Set(kHeader, value); }
  void SetFooterHeight(double value) { Set(kFooter, value); }
  Integer BinNumber() const { return binNumber_; }
  void SetBinNumber(Integer value);

  // The same lengths in screen pixels, whatever the unit.
  double PixelWidth() const { return pixels_[kWidth]; }
  double PixelHeight() const { return pixels_[kHeight]; }
  double PixelLeftMargin() const { return pixels_[kLeft]; }
  double PixelRightMargin() const { return pixels_[kRight]; }
  double PixelTopMargin() const { return pixels_[kTop]; }
  double PixelBottomMargin() const { return pixels_[kBottom]; }
  double PixelHeaderHeight() const { return pixels_[kHeader]; }
  double PixelFooterHeight() const { return pixels_[kFooter]; }

 private:
  enum Length { kWidth, kHeight, kLeft, kRight, kTop, kBottom, kHeader, kFooter, kLengthCount };
  double Get(Length length) const { return pixels_[length] / factor_; }
  void Set(Length length, double value);
  void LoadPaperSize();

  ToxDocSettings* shared_;
  double factor_ = 1;
  ToxPaperSize paperSize_ = ToxPaperSize::A4;
  TPrinterOrientation orientation_ = poPortrait;
  std::array<double, kLengthCount> pixels_{};
  Integer binNumber_ = 0;
};

}  // namespace ox
