/*
 * Holds a document's page layout, view settings and information strings, and converts them to and
 * from "Name=value" ZTF lines and to RTF. Lengths are kept as plain numbers in the current units,
 * and one table ties each of them to its property and its default in inches; resetting,
 * converting, saving and reading go through that table. ForEachZTFLine decides which properties
 * differ from their defaults, and saving, counting and the all-default test run over it, so they
 * agree. Reading changes one property per line and leaves the others alone, so values omitted on
 * saving come back only in an object that was reset first.
 */
#include "model/doc_parameters.h"

#include <array>
#include <cmath>

#include "foundation/text/rtf_text.h"
#include "foundation/ztf/ztf_lines.h"
#include "platform/classes/class_builder.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

using platform::Integer;
using platform::TClassBuilder;
using platform::TClassInfo;

// The position of a name is the numeric value of its property, because both lookups below cast
// between the two. Adding or moving a property means changing the enum and this list together, and
// a renamed entry no longer matches lines already saved.
constexpr std::array<std::string_view, 19> kNames = {
    "",          "Units",         "Orientation", "ZoomPercent", "ZoomMode",  "PageWidth",     "PageHeight",
    "LeftMargin", "RightMargin",  "TopMargin",   "BottomMargin", "HeaderY",  "FooterY",       "MirrorMargins",
    "FacingPages", "TitlePage",   "Author",      "Title",       "Comments"};

// The tolerance is far below the rounding error of ordinary page lengths, so this is practically a
// test for equality: a length that differs from its default by 0.001 counts as changed.
bool SameAsDefault(TZTLength value, TZTLength def) { return std::fabs(value - def) <= 1e-20L; }

// The integer of `value` (EConvertError when it is none) when it lies in 0 .. last.
bool ParseEnum(std::string_view value, int last, int& result) {
  const Integer v = platform::StrToInt(value);
  // A number outside the range, such as -1, leaves result untouched, and the callers then keep the
  // value the property already has.
  if (v < 0 || v > last) return false;
  result = v;
  return true;
}

// An information string: escaped 8-bit text, or both forms when it has non-ASCII characters.
std::string RTFInfoString(std::u16string_view s, bool saveAnsi) {
  const std::string ansi = MakeRTFStringA(platform::WideToAnsi(s), false, false, false);
  // Tests UTF-16 units: in "Zoë" the last one is 235, above 127, so both forms are written, while
  // "Zoe" stays plain.
  bool ascii = true;
  for (char16_t c : s) ascii = ascii && c <= 127;
  if (ascii) return ansi;
  return "{\\upr{" + ansi + "}{\\*\\ud " + MakeRTFString(s, platform::GetACP(), false, false, false, saveAnsi) + "}}";
}

}  // namespace

std::string_view DocParametersPropertyName(TZTDocParametersProperty prop) {
  const auto i = static_cast<std::size_t>(prop);
  // A negative value becomes a huge index in the cast, so this one comparison catches values
  // outside the list at both ends and gives an empty name.
  return i < kNames.size() ? kNames[i] : std::string_view();
}

TZTDocParametersProperty FindDocParametersProperty(std::string_view name) {
  if (name.empty()) return ztdppUnknown;
  // Starts at 1 because entry 0 is a placeholder and not a name. The comparison is exact, so
  // "pagewidth" does not find PageWidth.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<TZTDocParametersProperty>(i);
  return ztdppUnknown;
}

// The table is built on the first call and shared by all objects, which is why it holds member
// pointers to be applied with this->*. Its order is also the order of the length lines in ZTF. A
// length missing here would be skipped by reset, unit conversion, saving and reading.
const TZTDocParameters::LengthField (&TZTDocParameters::LengthFields())[8] {
  using P = TZTDocParameters;
  static const LengthField fields[8] = {
      {ztdppPageHeight, &P::FPageHeight, DefPageHeight},    {ztdppPageWidth, &P::FPageWidth, DefPageWidth},
      {ztdppLeftMargin, &P::FLeftMargin, DefLeftMargin},    {ztdppRightMargin, &P::FRightMargin, DefRightMargin},
      {ztdppTopMargin, &P::FTopMargin, DefTopMargin},       {ztdppBottomMargin, &P::FBottomMargin, DefBottomMargin},
      {ztdppHeaderY, &P::FHeaderY, DefHeaderY},             {ztdppFooterY, &P::FFooterY, DefFooterY}};
  return fields;
}

const TClassInfo& TZTDocParameters::StaticClassInfo() {
  using P = TZTDocParameters;
  // Lengths carry no default here and name a stored test instead, which looks the default up in
  // LengthFields. The constant defaults of the other properties repeat those in Reset, ResetLayout
  // and ForEachZTFLine; change them together, or a value omitted as default is restored as
  // something else.
  static const TClassInfo info =
      TClassBuilder<P>("TZTDocParameters", &TPersistent::StaticClassInfo())
          .Float("PageWidth", &P::PageWidth, &P::SetPageWidth).NoDefault().Stored(&P::IsPageWidthStored)
          .Float("PageHeight", &P::PageHeight, &P::SetPageHeight).NoDefault().Stored(&P::IsPageHeightStored)
          .Float("LeftMargin", &P::LeftMargin, &P::SetLeftMargin).NoDefault().Stored(&P::IsLeftMarginStored)
          .Float("RightMargin", &P::RightMargin, &P::SetRightMargin).NoDefault().Stored(&P::IsRightMarginStored)
          .Float("TopMargin", &P::TopMargin, &P::SetTopMargin).NoDefault().Stored(&P::IsTopMarginStored)
          .Float("BottomMargin", &P::BottomMargin, &P::SetBottomMargin).NoDefault().Stored(&P::IsBottomMarginStored)
          .Float("HeaderY", &P::HeaderY, &P::SetHeaderY).NoDefault().Stored(&P::IsHeaderYStored)
          .Float("FooterY", &P::FooterY, &P::SetFooterY).NoDefault().Stored(&P::IsFooterYStored)
          .Enum("Units", &P::Units, &P::SetUnits,
                {"ztuInches", "ztuCentimeters", "ztuMillimeters", "ztuPicas", "ztuPixels", "ztuPoints"})
          .Default(ztuInches)
          .Enum("Orientation", &P::Orientation, &P::SetOrientation, {"poPortrait", "poLandscape"})
          .Default(poPortrait)
          .Int("ZoomPercent", &P::ZoomPercent, &P::SetZoomPercent).Default(DefZoomPercent)
          .Enum("ZoomMode", &P::ZoomMode, &P::SetZoomMode, {"ztzmFullPage", "ztzmPageWidth", "ztzmCustom"})
          .Default(ztzmCustom)
          .Bool("MirrorMargins", &P::MirrorMargins, &P::SetMirrorMargins).Default(0)
          .Bool("FacingPages", &P::FacingPages, &P::SetFacingPages).Default(0)
          .Bool("TitlePage", &P::TitlePage, &P::SetTitlePage).Default(0)
          .WideString("Author", &P::Author, &P::SetAuthor)
          .WideString("Title", &P::Title, &P::SetTitle)
          .WideString("Comments", &P::Comments, &P::SetComments)
          .Build();
  return info;
}

void TZTDocParameters::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TZTDocParameters*>(&source);
  // A source of another class is left to the inherited Assign, and nothing is copied here.
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  // Lengths are copied without conversion, which is right only because FUnits is copied along with
  // them. A new field has to be added to this list by hand.
  FPageWidth = s->FPageWidth;
  FPageHeight = s->FPageHeight;
  FLeftMargin = s->FLeftMargin;
  FRightMargin = s->FRightMargin;
  FTopMargin = s->FTopMargin;
  FBottomMargin = s->FBottomMargin;
  FHeaderY = s->FHeaderY;
  FFooterY = s->FFooterY;
  FUnits = s->FUnits;
  FOrientation = s->FOrientation;
  FZoomPercent = s->FZoomPercent;
  FZoomMode = s->FZoomMode;
  FMirrorMargins = s->FMirrorMargins;
  FFacingPages = s->FFacingPages;
  FTitlePage = s->FTitlePage;
  FAuthor = s->FAuthor;
  FTitle = s->FTitle;
  FComments = s->FComments;
}

void TZTDocParameters::Reset() {
  // Must come before ResetLayout, which scales the default lengths by the units in force.
  FUnits = ztuInches;
  ResetLayout();
  FZoomPercent = DefZoomPercent;
  FZoomMode = ztzmCustom;
  FAuthor.clear();
  FTitle.clear();
  FComments.clear();
}

void TZTDocParameters::ResetLayout() {
  FOrientation = poPortrait;
  // The units are kept and the defaults, given in inches, are scaled to them: with centimeters, a
  // default of 1 inch becomes 2.54. Zoom and information strings are not part of the layout and
  // stay as they are.
  const TZTLength perInch = UnitsPerInch(FUnits);
  for (const LengthField& f : LengthFields()) this->*f.field = f.def * perInch;
  FMirrorMargins = false;
  FFacingPages = false;
  FTitlePage = false;
}

void TZTDocParameters::ConvertToUnits(TZTUnits units) {
  // Besides saving work, this spares the lengths a multiplication and division that could alter
  // their last digits.
  if (units == FUnits) return;
  const TZTLength to = UnitsPerInch(units);
  const TZTLength from = UnitsPerInch(FUnits);
  // Goes through inches: 2.54 cm converted to inches is 2.54 * 1 / 2.54 = 1. FUnits has to follow,
  // since the numbers mean nothing without it.
  for (const LengthField& f : LengthFields()) this->*f.field = this->*f.field * to / from;
  FUnits = units;
}

Integer TZTDocParameters::ToTwips(TZTLength value) const { return ConvertUnitsToTwips(FUnits, value); }

TZTLength TZTDocParameters::FromTwips(Integer value) const {
  // An inch has 1440 twips, so 720 twips in centimeters give 720 * 2.54 / 1440 = 1.27. The cast
  // comes first so that the fraction is not lost to integer division.
  return static_cast<TZTLength>(value) * UnitsPerInch(FUnits) / 1440;
}

// Finds the default by comparing member pointers; a field that is not in the table counts as
// stored, so its value would not be dropped silently.
bool TZTDocParameters::IsLengthStored(TZTLength TZTDocParameters::*field) const {
  for (const LengthField& f : LengthFields())
    if (f.field == field) return !SameAsDefault(this->*field, f.def);
  return true;
}

// One method per length, because the property table in StaticClassInfo takes a stored test without
// arguments.
bool TZTDocParameters::IsPageWidthStored() const { return IsLengthStored(&TZTDocParameters::FPageWidth); }
bool TZTDocParameters::IsPageHeightStored() const { return IsLengthStored(&TZTDocParameters::FPageHeight); }
bool TZTDocParameters::IsLeftMarginStored() const { return IsLengthStored(&TZTDocParameters::FLeftMargin); }
bool TZTDocParameters::IsRightMarginStored() const { return IsLengthStored(&TZTDocParameters::FRightMargin); }
bool TZTDocParameters::IsTopMarginStored() const { return IsLengthStored(&TZTDocParameters::FTopMargin); }
bool TZTDocParameters::IsBottomMarginStored() const { return IsLengthStored(&TZTDocParameters::FBottomMargin); }
bool TZTDocParameters::IsHeaderYStored() const { return IsLengthStored(&TZTDocParameters::FHeaderY); }
bool TZTDocParameters::IsFooterYStored() const { return IsLengthStored(&TZTDocParameters::FFooterY); }

// Calls add(property, value text) for each property that differs from its default. Enums go out as
// their numbers, which is what ParseEnum expects back, so reordering an enum changes the meaning
// of saved documents.
template <class F>
void TZTDocParameters::ForEachZTFLine(F add) const {
  if (FUnits != ztuInches) add(ztdppUnits, platform::IntToStr(FUnits));
  if (FOrientation != poPortrait) add(ztdppOrientation, platform::IntToStr(FOrientation));
  // The number is compared and written as held, whatever the units, and the reader stores it
  // unconverted. A length of 1 cm whose default is 1 inch is thus omitted, yet comes back as 1 cm:
  // the reset object already holds 1, and the Units line makes it centimeters.
  for (const LengthField& f : LengthFields())
    if (!SameAsDefault(this->*f.field, f.def)) add(f.prop, platform::FloatToStrGeneral(this->*f.field, 15));
  if (FZoomPercent != DefZoomPercent) add(ztdppZoomPercent, platform::IntToStr(FZoomPercent));
  if (FZoomMode != ztzmCustom) add(ztdppZoomMode, platform::IntToStr(FZoomMode));
  // Flags are written only when set; a missing line means false.
  if (FMirrorMargins) add(ztdppMirrorMargins, "1");
  if (FFacingPages) add(ztdppFacingPages, "1");
  if (FTitlePage) add(ztdppTitlePage, "1");
  if (!FAuthor.empty()) add(ztdppAuthor, StringToZTF(FAuthor));
  if (!FTitle.empty()) add(ztdppTitle, StringToZTF(FTitle));
  if (!FComments.empty()) add(ztdppComments, StringToZTF(FComments));
}

bool TZTDocParameters::AreAllValuesDefault() const { return GetZTFLineCount() == 0; }

Integer TZTDocParameters::GetZTFLineCount() const {
  Integer count = 0;
  // The value texts are built and thrown away; only the calls count, one for each line SaveToZTF
  // writes.
  ForEachZTFLine([&count](TZTDocParametersProperty, const std::string&) { ++count; });
  return count;
}

void TZTDocParameters::SaveToZTF(platform::TStream& stream) const {
  ForEachZTFLine([&stream](TZTDocParametersProperty prop, const std::string& value) {
    // Gives lines such as "ZoomPercent=150", with the name from the same list the reader searches.
    std::string line(DocParametersPropertyName(prop));
    line += '=';
    line += value;
    ZTFWriteLine(stream, line);
  });
}

void TZTDocParameters::SaveToRTF(platform::TStream& stream, bool saveAnsi) const {
  using platform::IntToStr;
  std::string s;
  if (FOrientation == poLandscape) s += "\\landscape";
  // Paper size and margins are written even at their defaults, unlike in ZTF, so the result does
  // not depend on what a reader assumes. A width of 8.5 inches gives \paperw12240. Landscape does
  // not swap width and height; they go out as held.
  s += "\\paperw" + IntToStr(ToTwips(FPageWidth));
  s += "\\paperh" + IntToStr(ToTwips(FPageHeight));
  s += "\\margl" + IntToStr(ToTwips(FLeftMargin));
  s += "\\margr" + IntToStr(ToTwips(FRightMargin));
  s += "\\margt" + IntToStr(ToTwips(FTopMargin));
  s += "\\margb" + IntToStr(ToTwips(FBottomMargin));
  if (IsHeaderYStored()) s += "\\headery" + IntToStr(ToTwips(FHeaderY));
  if (IsFooterYStored()) s += "\\footery" + IntToStr(ToTwips(FFooterY));
  s += "\\viewscale" + IntToStr(FZoomPercent);
  s += FZoomMode == ztzmFullPage ? "\\viewzk1" : FZoomMode == ztzmPageWidth ? "\\viewzk2" : "\\viewzk0";
  if (FFacingPages) s += "\\facingp";
  if (FTitlePage) s += "\\titlepg";
  if (FMirrorMargins) s += "\\margmirror";
  // The group is opened only when at least one string will go into it, so no empty \info is
  // written.
  if (!FAuthor.empty() || !FTitle.empty() || !FComments.empty()) {
    s += "{\\info";
    // The space after \author ends the control word and is not part of the text; without it, a
    // name starting with a letter would run into the keyword.
    if (!FAuthor.empty()) s += "{\\author " + RTFInfoString(FAuthor, saveAnsi) + "}";
    if (!FTitle.empty()) s += "{\\title " + RTFInfoString(FTitle, saveAnsi) + "}";
    if (!FComments.empty()) s += "{\\doccomm " + RTFInfoString(FComments, saveAnsi) + "}";
    s += "}";
  }
  ZTFWriteLine(stream, s);
}

void TZTDocParameters::ReadProperyFromString(std::string_view s, bool utf8) {
  // Splits at the first '=', so the value may contain more of them: "Title=a=b" sets the title to
  // "a=b". A line without '=' is ignored, and spaces around the name are not trimmed.
  const std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return;
  const TZTDocParametersProperty prop = FindDocParametersProperty(s.substr(0, eq));
  const std::string_view value = s.substr(eq + 1);
  int e = 0;
  switch (prop) {
    case ztdppUnknown:
      return;
    case ztdppUnits:
      // Sets the units without converting the lengths, whose lines are already in these units; the
      // order of the Units line and the length lines therefore does not matter.
      if (ParseEnum(value, ztuPoints, e)) FUnits = static_cast<TZTUnits>(e);
      return;
    case ztdppOrientation:
      if (ParseEnum(value, poLandscape, e)) FOrientation = static_cast<TPrinterOrientation>(e);
      return;
    case ztdppZoomPercent:
      FZoomPercent = platform::StrToInt(value);
      return;
    case ztdppZoomMode:
      if (ParseEnum(value, ztzmCustom, e)) FZoomMode = static_cast<TZTZoomMode>(e);
      return;
    case ztdppMirrorMargins:
      // Anything but exactly "0" turns the flag on, an empty value included; the same holds for
      // the two flags below.
      FMirrorMargins = value != "0";
      return;
    case ztdppFacingPages:
      FFacingPages = value != "0";
      return;
    case ztdppTitlePage:
      FTitlePage = value != "0";
      return;
    case ztdppAuthor:
      FAuthor = ZTFToString(value, utf8);
      return;
    case ztdppTitle:
      FTitle = ZTFToString(value, utf8);
      return;
    case ztdppComments:
      FComments = ZTFToString(value, utf8);
      return;
    default:
      break;
  }
  // Properties without a case of their own end up here; one that is not in the length table either
  // changes nothing.
  for (const LengthField& f : LengthFields()) {
    if (f.prop == prop) {
      this->*f.field = platform::StrToFloat(value);
      return;
    }
  }
}

}  // namespace zt
