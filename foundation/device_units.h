// Conversions between screen pixels, device pixels, page units and twips; colours for the
// printing colour modes; the world transform of rotated content.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Extended;
using platform::Integer;
using platform::TColor;

// Resolutions (pixels per inch) of the screen and of the target device, and the device margins.
struct TZTScreenAndDevice {
  Integer ppixScreen = 0;
  Integer ppiyScreen = 0;
  Integer ppixDevice = 0;
  Integer ppiyDevice = 0;
  Integer LeftMargin = 0;
  Integer RightMargin = 0;
};
// Null means drawing happens in screen pixels.
using PZTScreenAndDevice = TZTScreenAndDevice*;

enum TZTUnits { ztuInches, ztuCentimeters, ztuMillimeters, ztuPicas, ztuPixels, ztuPoints };
enum TZTColorMode { ztcmColor, ztcmPrinterColor, ztcmGrayScale, ztcmBlackAndWhite, ztcmBlackOnWhite };
enum TZTVerticalAlign { ztveraTop, ztveraMiddle, ztveraBottom };
enum TZTDocRotation { ztrotNone, ztrot90, ztrot180, ztrot270 };

Integer ScreenToDeviceX(Integer value, const TZTScreenAndDevice* sad);
Integer ScreenToDeviceY(Integer value, const TZTScreenAndDevice* sad);
Integer DeviceToScreenX(Integer value, const TZTScreenAndDevice* sad);
Integer DeviceToScreenY(Integer value, const TZTScreenAndDevice* sad);
void DeviceToScreenRect(platform::TRect& r, const TZTScreenAndDevice* sad);

// True when left <= x < left + width and top <= y < top + height.
bool IsPointInRect(Integer x, Integer y, Integer left, Integer top, Integer width, Integer height);

// The screen's pixels per inch: ZTPixelsPerInch when set, else the screen device's.
Integer GetScreenPixelsPerInch();
Extended UnitsPerInch(TZTUnits units);
Integer ConvertUnitsToTwips(TZTUnits units, Extended value);
Extended ConvertTwipsToUnits(Integer twips, TZTUnits units);

// The transform that draws a document rotated into the box (x, y, width, height).
void MakeRotationTransform(platform::XFORM& xform, TZTDocRotation rotation, Integer x, Integer y, Integer width,
                           Integer height, Integer docHeight, TZTVerticalAlign vAlign);

Integer ColorToGrayLevel(TColor color);
TColor ColorToGray(TColor color);
TColor SystemColorToPrinterColor(TColor color);
TColor GetTextColorForColorMode(TColor color, TZTColorMode colorMode);
TColor GetBackColorForColorMode(TColor color, TZTColorMode colorMode);

// Underline thickness in pixels for a font size in points.
Integer GetUnderlineWidth(Integer size);

}  // namespace zt
