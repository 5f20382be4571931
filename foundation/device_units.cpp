/*
 * Converts lengths between resolutions and page units, maps colours for the print colour modes and
 * builds the transform for rotated pages. Unit conversions go through inches, with 1440 twips to
 * the inch. The colour functions build on each other: text colours are first freed of system
 * colours, then turned grey where the mode asks for it, and background colours add one rule of
 * their own.
 */
#include "foundation/device_units.h"

#include <algorithm>

#include "foundation/zt_settings.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGrey = 0x808080;

}  // namespace

Integer ScreenToDeviceX(Integer value, const TZTScreenAndDevice* sad) {
  // With 96 screen and 600 device pixels per inch, 48 becomes 300. The screen resolution must not
  // be zero.
  return sad ? platform::MulDiv(value, sad->ppixDevice, sad->ppixScreen) : value;
}

Integer ScreenToDeviceY(Integer value, const TZTScreenAndDevice* sad) {
  return sad ? platform::MulDiv(value, sad->ppiyDevice, sad->ppiyScreen) : value;
}

Integer DeviceToScreenX(Integer value, const TZTScreenAndDevice* sad) {
  return sad ? platform::MulDiv(value, sad->ppixScreen, sad->ppixDevice) : value;
}

Integer DeviceToScreenY(Integer value, const TZTScreenAndDevice* sad) {
  return sad ? platform::MulDiv(value, sad->ppiyScreen, sad->ppiyDevice) : value;
}

// Edges are converted one by one, not as position and size, so rectangles that share an edge still
// share it afterwards.
void DeviceToScreenRect(platform::TRect& r, const TZTScreenAndDevice* sad) {
  r.left = DeviceToScreenX(r.left, sad);
  r.right = DeviceToScreenX(r.right, sad);
  r.top = DeviceToScreenY(r.top, sad);
  r.bottom = DeviceToScreenY(r.bottom, sad);
}

bool IsPointInRect(Integer x, Integer y, Integer left, Integer top, Integer width, Integer height) {
  return left <= x && x < left + width && top <= y && y < top + height;
}

Integer GetScreenPixelsPerInch() {
  if (ZTPixelsPerInch > 0) return ZTPixelsPerInch;
  // A memory DC compatible with the screen is enough to ask for the resolution; it is deleted
  // before returning.
  platform::HDC dc = platform::CreateCompatibleDC(nullptr);
  Integer ppi = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
  platform::DeleteDC(dc);
  return ppi;
}

Extended UnitsPerInch(TZTUnits units) {
  switch (units) {
    case ztuInches: return 1;
    case ztuCentimeters: return 2.54L;
    case ztuMillimeters: return 25.4L;
    case ztuPicas: return 6;
    case ztuPoints: return 72;
    case ztuPixels: return GetScreenPixelsPerInch();
  }
  return 1;
}

Integer ConvertUnitsToTwips(TZTUnits units, Extended value) {
  // 2.54 cm is one inch and gives 1440 twips.
  return static_cast<Integer>(platform::Round(value * 1440 / UnitsPerInch(units)));
}

Extended ConvertTwipsToUnits(Integer twips, TZTUnits units) { return UnitsPerInch(units) * twips / 1440; }

void MakeRotationTransform(platform::XFORM& xform, TZTDocRotation rotation, Integer x, Integer y, Integer width,
                           Integer height, Integer docHeight, TZTVerticalAlign vAlign) {
  xform = platform::XFORM{0, 0, 0, 0, 0, 0};
  const bool sideways = rotation == ztrot90 || rotation == ztrot270;
  // Turned sideways, the document's height runs along the box's width, so the spare room is
  // measured there. It is negative when the document is taller than that, and the shift then goes
  // the other way.
  const double d = static_cast<double>(sideways ? width : height) - docHeight;
  const double s = vAlign == ztveraMiddle ? d / 2 : vAlign == ztveraBottom ? d : 0.0;
  switch (rotation) {
    case ztrotNone:
      xform.eM11 = xform.eM22 = 1;
      xform.eDy = static_cast<float>(s);
      break;
    case ztrot90:
      xform.eM12 = 1;
      xform.eM21 = -1;
      xform.eDx = static_cast<float>(width - x - y - s);
      xform.eDy = static_cast<float>(x - y);
      break;
    case ztrot180:
      xform.eM11 = xform.eM22 = -1;
      xform.eDx = static_cast<float>(width - 2 * x);
      xform.eDy = static_cast<float>(height - 2 * y - s);
      break;
    case ztrot270:
      xform.eM12 = -1;
      xform.eM21 = 1;
      xform.eDx = static_cast<float>(y - x + s);
      xform.eDy = static_cast<float>(height - x - y);
      break;
  }
}

Integer ColorToGrayLevel(TColor color) {
  std::uint32_t rgb = platform::ColorToRGB(color);
  // The weights add up to 1, so white stays 255; pure green gives 150.45, rounded to 150.
  return static_cast<Integer>(platform::Round(0.30L * platform::GetRValue(rgb) + 0.59L * platform::GetGValue(rgb) +
                                              0.11L * platform::GetBValue(rgb)));
}

TColor ColorToGray(TColor color) {
  // clNone stands for no colour and has to pass through instead of becoming a grey.
  if (color == platform::clNone) return color;
  Integer level = std::min<Integer>(ColorToGrayLevel(color), 255);
  // The level goes into all three channels: 150 (0x96) gives 0x969696.
  return static_cast<TColor>(level | (level << 8) | (level << 16));
}

// Screen theme colours get fixed values, so a printout does not depend on the user's desktop
// colours.
TColor SystemColorToPrinterColor(TColor color) {
  if (color == platform::clScrollBar || color == platform::clBtnFace) return kSilver;
  if (color == platform::clWindow || color == platform::clBtnHighlight) return platform::clWhite;
  if (color == platform::clWindowText) return platform::clBlack;
  if (color == platform::clBtnShadow) return kGrey;
  return color;
}

TColor GetTextColorForColorMode(TColor color, TZTColorMode colorMode) {
  if (color == platform::clNone) return color;
  switch (colorMode) {
    case ztcmColor: return color;
    case ztcmPrinterColor: return SystemColorToPrinterColor(color);
    case ztcmGrayScale: return ColorToGray(SystemColorToPrinterColor(color));
    case ztcmBlackAndWhite:
    // Just the exact value 0xFFFFFF stays white; light greys turn black too, so text remains
    // visible on the white background these modes use.
    case ztcmBlackOnWhite: return color == 0xFFFFFF ? platform::clWhite : platform::clBlack;
  }
  return color;
}

TColor GetBackColorForColorMode(TColor color, TZTColorMode colorMode) {
  switch (colorMode) {
    case ztcmBlackAndWhite:
    // Decided before the clNone test of the text function, so in these modes even clNone becomes
    // white.
    case ztcmBlackOnWhite: return platform::clWhite;
    default: return GetTextColorForColorMode(color, colorMode);
  }
}

// Sizes up to 22 give 1, 23 to 37 give 2, 38 gives 3, then one more pixel for every 15 points.
Integer GetUnderlineWidth(Integer size) { return size <= 22 ? 1 : (size - 23) / 15 + 2; }

}  // namespace zt
