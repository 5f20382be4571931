// Length conversions of the style sheet. Every formula divides first, then multiplies, in
// extended precision, and rounds halves to the even integer.
#include <algorithm>
#include <climits>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"

#include "foundation/styles/style_templates.h"
#include "foundation/zt_settings.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

Integer ToInt(Extended v) {
  if (!(v >= static_cast<Extended>(INT_MIN))) return INT_MIN;  // also NaN
  if (v > static_cast<Extended>(INT_MAX)) return INT_MAX;
  return static_cast<Integer>(platform::Round(v));
}

// A non-zero value never becomes 0.
Integer NeverZero(Integer value, Extended v) {
  // Only an input of 0 gives 0 here. At 96 pixels per inch 1 twip is about 0.07 pixel and would
  // vanish, so it comes back as 1, and -1 twip as -1, which keeps thin lines and small gaps.
  Integer r = ToInt(v);
  if (r == 0 && value > 0) return 1;
  if (r == 0 && value < 0) return -1;
  return r;
}

// Read anew on every call, so results follow the screen resolution set at that moment. The helpers
// below take the resolution as a parameter and do not look at the setting themselves.
Extended Ppi() { return static_cast<Extended>(GetScreenPixelsPerInch()); }

Integer PixelsToTwipsAt(Integer value, Extended ppi) {
  // There are 1440 twips to an inch, so at 96 pixels per inch a pixel is 15 twips and 10 pixels
  // give 150. A resolution of 0 gives 0 instead of a division by zero.
  return ppi > 0 ? ToInt(static_cast<Extended>(value) / ppi * 1440) : 0;
}

Integer TwipsToPixelsAt(Integer value, Extended ppi) {
  // Going to pixels and back loses detail: at 96 pixels per inch 20 twips are 1.33 pixels, stored
  // as 1, and 1 pixel converts back to 15 twips.
  return NeverZero(value, static_cast<Extended>(value) / 1440 * ppi);
}

// value / screen * device; a screen resolution of 0 is no valid record: pixels stay pixels.
Integer ScreenToDevice(Integer value, Integer screen, Integer device) {
  // Equal resolutions return early, so the value is not put through any rounding.
  if (screen <= 0 || screen == device) return value;
  // 48 pixels of a 96 ppi screen become 300 on a 600 ppi device. Unlike the twips path this may
  // round to 0, as for 1 pixel taken from 600 to 96.
  return ToInt(static_cast<Extended>(value) / screen * device);
}

}  // namespace

Integer DivideByCanvasScale(Integer value, bool scaled) {
  // A scale factor of 0 counts as no scaling, which also keeps the division below from dividing by
  // zero.
  if (!scaled || CanvasScaleFactor == 0) return value;
  return ToInt(static_cast<Extended>(value) / CanvasScaleFactor);
}

platform::Int64 MultiplyByCanvasScale(Integer value, bool scaled) {
  // The value is widened before it is multiplied, so the product may exceed the range of Integer.
  // Callers that store it in an Integer have to check the range.
  return scaled ? static_cast<platform::Int64>(value) * CanvasScaleFactor : value;
}

Integer TZTStyle::PixelsToTwips(Integer value) { return PixelsToTwipsAt(value, Ppi()); }

Integer TZTStyle::TwipsToPixels(Integer value) { return TwipsToPixelsAt(value, Ppi()); }

Integer TZTStyle::GetAsPixelsEx(TZTStyleLength value, TZTStyleUnits units) {
  return units == ztstuTwips ? TwipsToPixels(value) : value;
}

Integer TZTStyle::GetAsPixels(TZTStyleLength value) const { return GetAsPixelsEx(value, units_); }

Integer TZTStyle::GetAsDevicePixelsX(TZTStyleLength value, const TZTScreenAndDevice* sad) const {
  if (!sad) return GetAsPixels(value);
  // Twips do not depend on a screen, so they go straight to the device resolution: 1440 twips are
  // 600 pixels at 600 ppi. Pixel lengths need the screen resolution as well, because it defines
  // their physical size.
  if (units_ == ztstuTwips) return NeverZero(value, static_cast<Extended>(value) / 1440 * sad->ppixDevice);
  return ScreenToDevice(value, sad->ppixScreen, sad->ppixDevice);
}

Integer TZTStyle::GetAsDevicePixelsY(TZTStyleLength value, const TZTScreenAndDevice* sad) const {
  if (!sad) return GetAsPixels(value);
  if (units_ == ztstuTwips) return NeverZero(value, static_cast<Extended>(value) / 1440 * sad->ppiyDevice);
  return ScreenToDevice(value, sad->ppiyScreen, sad->ppiyDevice);
}

Integer TZTStyle::GetAsTwipsEx(TZTStyleLength value, TZTStyleUnits units) {
  return units == ztstuTwips ? value : PixelsToTwips(value);
}

Integer TZTStyle::GetAsTwips(TZTStyleLength value) const { return GetAsTwipsEx(value, units_); }

Extended TZTStyle::GetAsPoints(TZTStyleLength value) const {
  // A point is 20 twips, so 210 twips are 10.5 points. The result stays fractional; nothing is
  // rounded here.
  if (units_ == ztstuTwips) return static_cast<Extended>(value) / 20;
  const Extended ppi = Ppi();
  // With 72 points to an inch, 12 pixels at 96 ppi are 9 points.
  return ppi > 0 ? static_cast<Extended>(value) / ppi * 72 : 0;
}

TZTStyleLength TZTStyle::GetAsDifferentUnits(TZTStyleLength value, TZTStyleUnits units) const {
  return units == ztstuTwips ? GetAsTwips(value) : GetAsPixels(value);
}

TZTStyleLength TZTStyle::DifferentUnitsToUnits(TZTStyleLength value, TZTStyleUnits units) const {
  // The inverse of GetAsDifferentUnits: here the parameter names the unit the value comes in, and
  // the result is in the sheet's own unit.
  return units == ztstuTwips ? TwipsToUnits(value) : PixelsToUnits(value);
}

TZTStyleLength TZTStyle::TwipsToUnitsEx(Integer value, TZTStyleUnits units) {
  return units == ztstuTwips ? value : TwipsToPixels(value);
}

TZTStyleLength TZTStyle::TwipsToUnits(Integer value) const { return TwipsToUnitsEx(value, units_); }

TZTStyleLength TZTStyle::PixelsToUnitsEx(Integer value, TZTStyleUnits units) {
  return units == ztstuTwips ? PixelsToTwips(value) : value;
}

TZTStyleLength TZTStyle::PixelsToUnits(Integer value) const { return PixelsToUnitsEx(value, units_); }

Extended TZTStyle::GetAsZTUnitsEx(TZTStyleLength value, TZTStyleUnits units, TZTUnits ztUnits) {
  // Pixels to pixels skips the detour through twips, which would round and would turn every length
  // into 0 at a resolution of 0.
  if (units == ztstuPixels && ztUnits == ztuPixels) return value;
  return ConvertTwipsToUnits(GetAsTwipsEx(value, units), ztUnits);
}

Extended TZTStyle::GetAsZTUnits(TZTStyleLength value, TZTUnits ztUnits) const {
  return GetAsZTUnitsEx(value, units_, ztUnits);
}

TZTStyleLength TZTStyle::ZTUnitsToUnitsEx(Extended value, TZTStyleUnits units, TZTUnits ztUnits) {
  if (units == ztstuPixels && ztUnits == ztuPixels) return ToInt(value);
  return TwipsToUnitsEx(ConvertUnitsToTwips(ztUnits, value), units);
}

TZTStyleLength TZTStyle::ZTUnitsToUnits(Extended value, TZTUnits ztUnits) const {
  return ZTUnitsToUnitsEx(value, units_, ztUnits);
}

Integer TZTStyle::ZTUnitsToPixels(Extended value, TZTUnits ztUnits) {
  if (ztUnits == ztuPixels) return ToInt(value);
  return TwipsToPixels(ConvertUnitsToTwips(ztUnits, value));
}

Extended TZTStyle::PixelsToZTUnits(Integer value, TZTUnits ztUnits) {
  if (ztUnits == ztuPixels) return value;
  return ConvertTwipsToUnits(PixelsToTwips(value), ztUnits);
}

void TZTStyle::ConvertToDifferentUnits(TZTStyleUnits newUnits) {
  // Besides saving work, this keeps a repeated call from rounding the lengths again.
  if (newUnits == units_) return;
  // Units still holds the old unit while everything converts.
  defTabWidth_ = GetAsDifferentUnits(defTabWidth_, newUnits);
  // A null result means there is no such item, so there is nothing to convert.
  if (TFontInfo* err = textStyles_->InvalidItemIfMade()) err->ConvertToDifferentUnits(newUnits);
  if (TParaInfo* err = paraStyles_->InvalidItemIfMade()) err->ConvertToDifferentUnits(newUnits);
  textStyles_->ConvertToDifferentUnits(newUnits);
  paraStyles_->ConvertToDifferentUnits(newUnits);
  listStyles_->ConvertToDifferentUnits(newUnits);
  // The templates' lengths are in the sheet's units too; left alone they would change size.
  for (Integer i = 0; i < styleTemplates_->Count(); ++i) {
    TZTStyleTemplate* t = styleTemplates_->Items(i);
    t->TextStyle()->ConvertToDifferentUnits(newUnits);
    t->ParaStyle()->ConvertToDifferentUnits(newUnits);
    t->ListStyle()->ConvertToDifferentUnits(newUnits);
  }
  // This has to come last, because GetAsDifferentUnits reads the member to interpret its input.
  // With 48 pixels at 96 ppi the tab width becomes 720 twips; had the unit been switched first, 48
  // would count as twips already and stay 48.
  units_ = newUnits;
}

}  // namespace zt
