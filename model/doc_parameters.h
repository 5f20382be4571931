// Page set-up and summary information of a document, with its native-format lines.
#pragma once

#include <string>
#include <string_view>

#include "foundation/device_units.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace zt {

// A page-level length in the parameters' own units.
using TZTLength = platform::Extended;

enum TPrinterOrientation { poPortrait, poLandscape };
enum TZTZoomMode { ztzmFullPage, ztzmPageWidth, ztzmCustom };

// Property numbers of the native-format names; 0 is an unknown name.
enum TZTDocParametersProperty {
  ztdppUnknown,
  ztdppUnits,
  ztdppOrientation,
  ztdppZoomPercent,
  ztdppZoomMode,
  ztdppPageWidth,
  ztdppPageHeight,
  ztdppLeftMargin,
  ztdppRightMargin,
  ztdppTopMargin,
  ztdppBottomMargin,
  ztdppHeaderY,
  ztdppFooterY,
  ztdppMirrorMargins,
  ztdppFacingPages,
  ztdppTitlePage,
  ztdppAuthor,
  ztdppTitle,
  ztdppComments,
};

// The native-format name of a property ("" for ztdppUnknown) and the reverse look-up
// (exact, case-sensitive; ztdppUnknown for anything else).
std::string_view DocParametersPropertyName(TZTDocParametersProperty prop);
TZTDocParametersProperty FindDocParametersProperty(std::string_view name);

class TZTDocParameters : public platform::TPersistent {
 public:
  // Default lengths, in inches (A4 page).
  static constexpr TZTLength DefPageWidth = 8.2677165354L;
  static constexpr TZTLength DefPageHeight = 11.692913386L;
  static constexpr TZTLength DefLeftMargin = 1.25L;
  static constexpr TZTLength DefRightMargin = 1.25L;
  static constexpr TZTLength DefTopMargin = 1.0L;
  static constexpr TZTLength DefBottomMargin = 1.0L;
  static constexpr TZTLength DefHeaderY = 0.5L;
  static constexpr TZTLength DefFooterY = 0.5L;
  static constexpr platform::Integer DefZoomPercent = 100;

  TZTDocParameters() = default;

  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void Assign(const platform::TPersistent& source) override;

  // Every field to its default.
  void Reset();
  // Portrait, default lengths in the current units, the three page switches off; units,
  // zoom and strings stay.
  void ResetLayout();
  // Converts every length to `units` and switches to them.
  void ConvertToUnits(TZTUnits units);
  static TZTLength UnitsPerInch(TZTUnits units) { return zt::UnitsPerInch(units); }
  // A length in the current units to twips (rounded) and back.
  platform::Integer ToTwips(TZTLength value) const;
  TZTLength FromTwips(platform::Integer value) const;

  // True when every field has its default; lengths are compared with their inch defaults
  // whatever the units.
  bool AreAllValuesDefault() const;

  // Native-format lines: name=value for every value that is not its default.
  platform::Integer GetZTFLineCount() const;
  void SaveToZTF(platform::TStream& stream) const;
  // Reads one name=value line (without its line end). A line without "=", an unknown name
  // or an out-of-range enumeration value changes nothing; a bad number raises EConvertError.
  void ReadProperyFromString(std::string_view s, bool utf8);

  // The page and document-information control words of an RTF header, then CR LF. Strings
  // with characters above 127 get an 8-bit and a Unicode form (the latter with 8-bit
  // alternatives when `saveAnsi`).
  void SaveToRTF(platform::TStream& stream, bool saveAnsi) const;

  // The stored-default test of each length.
  bool IsPageWidthStored() const;
  bool IsPageHeightStored() const;
  bool IsLeftMarginStored() const;
  bool IsRightMarginStored() const;
  bool IsTopMarginStored() const;
  bool IsBottomMarginStored() const;
  bool IsHeaderYStored() const;
  bool IsFooterYStored() const;

  TZTLength PageWidth() const { return FPageWidth; }
  void SetPageWidth(TZTLength v) { FPageWidth = v; }
  TZTLength PageHeight() const { return FPageHeight; }
  void SetPageHeight(TZTLength v) { FPageHeight = v; }
  TZTLength LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(TZTLength v) { FLeftMargin = v; }
  TZTLength RightMargin() const { return FRightMargin; }
  void SetRightMargin(TZTLength v) { FRightMargin = v; }
  TZTLength TopMargin() const { return FTopMargin; }
  void SetTopMargin(TZTLength v) { FTopMargin = v; }
  TZTLength BottomMargin() const { return FBottomMargin; }
  void SetBottomMargin(TZTLength v) { FBottomMargin = v; }
  TZTLength HeaderY() const { return FHeaderY; }
  void SetHeaderY(TZTLength v) { FHeaderY = v; }
  TZTLength FooterY() const { return FFooterY; }
  void SetFooterY(TZTLength v) { FFooterY = v; }
  TZTUnits Units() const { return FUnits; }
  void SetUnits(TZTUnits v) { FUnits = v; }
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation v) { FOrientation = v; }
  platform::Integer ZoomPercent() const { return FZoomPercent; }
  void SetZoomPercent(platform::Integer v) { FZoomPercent = v; }
  TZTZoomMode ZoomMode() const { return FZoomMode; }
  void SetZoomMode(TZTZoomMode v) { FZoomMode = v; }
  bool MirrorMargins() const { return FMirrorMargins; }
  void SetMirrorMargins(bool v) { FMirrorMargins = v; }
  bool FacingPages() const { return FFacingPages; }
  void SetFacingPages(bool v) { FFacingPages = v; }
  bool TitlePage() const { return FTitlePage; }
  void SetTitlePage(bool v) { FTitlePage = v; }
  const std::u16string& Author() const { return FAuthor; }
  void SetAuthor(const std::u16string& v) { FAuthor = v; }
  const std::u16string& Title() const { return FTitle; }
  void SetTitle(const std::u16string& v) { FTitle = v; }
  const std::u16string& Comments() const { return FComments; }
  void SetComments(const std::u16string& v) { FComments = v; }

 private:
  struct LengthField {
    TZTDocParametersProperty prop;
    TZTLength TZTDocParameters::*field;
    TZTLength def;
  };
  // The eight lengths in the order the native format writes them.
  static const LengthField (&LengthFields())[8];
  bool IsLengthStored(TZTLength TZTDocParameters::*field) const;
  // Calls add(prop, value text) for every line the native format writes, in order.
  template <class F>
  void ForEachZTFLine(F add) const;

  TZTLength FPageWidth = DefPageWidth;
  TZTLength FPageHeight = DefPageHeight;
  TZTLength FLeftMargin = DefLeftMargin;
  TZTLength FRightMargin = DefRightMargin;
  TZTLength FTopMargin = DefTopMargin;
  TZTLength FBottomMargin = DefBottomMargin;
  TZTLength FHeaderY = DefHeaderY;
  TZTLength FFooterY = DefFooterY;
  TZTUnits FUnits = ztuInches;
  TPrinterOrientation FOrientation = poPortrait;
  platform::Integer FZoomPercent = DefZoomPercent;
  TZTZoomMode FZoomMode = ztzmCustom;
  bool FMirrorMargins = false;
  bool FFacingPages = false;
  bool FTitlePage = false;
  std::u16string FAuthor;
  std::u16string FTitle;
  std::u16string FComments;
};

}  // namespace zt
