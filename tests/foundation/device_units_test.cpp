/*
 * Checks the conversions between screen pixels, device pixels, twips and units, and then the
 * rotation matrices and colour modes, against values worked out by hand. Most cases call a free
 * function directly, but the pixel unit also depends on the global ZTPixelsPerInch, which its test
 * sets and puts back.
 */
#include "foundation/device_units.h"

#include <gtest/gtest.h>

#include "foundation/zt_settings.h"

namespace zt {
namespace {

TEST(DeviceUnits, ScreenAndDeviceConversions) {
  // 96 screen pixels per inch against 600 across and 300 down, so a swapped axis shows: 96 pixels
  // give 600 in x but 300 in y.
  TZTScreenAndDevice sad{96, 96, 600, 300, 0, 0};
  EXPECT_EQ(ScreenToDeviceX(96, &sad), 600);
  EXPECT_EQ(DeviceToScreenX(600, &sad), 96);
  EXPECT_EQ(ScreenToDeviceY(96, &sad), 300);
  EXPECT_EQ(ScreenToDeviceX(1, &sad), 6);   // 6.25 rounds to nearest
  EXPECT_EQ(ScreenToDeviceX(7, nullptr), 7);  // no device: screen pixels
  platform::TRect r{600, 300, 1200, 600};
  DeviceToScreenRect(r, &sad);
  EXPECT_EQ(r, (platform::TRect{96, 96, 192, 192}));
}

TEST(DeviceUnits, UnitsAndTwips) {
  EXPECT_EQ(ConvertUnitsToTwips(ztuInches, 1), 1440);
  EXPECT_EQ(ConvertUnitsToTwips(ztuCentimeters, 2.54L), 1440);
  EXPECT_EQ(ConvertUnitsToTwips(ztuPoints, 72), 1440);
  EXPECT_EQ(ConvertUnitsToTwips(ztuMillimeters, 0.5L), 28);  // 28.346...
  // The setting is global, so it is restored below to keep other tests independent of it.
  Integer saved = ZTPixelsPerInch;
  ZTPixelsPerInch = 96;
  EXPECT_EQ(ConvertUnitsToTwips(ztuPixels, 96), 1440);
  EXPECT_DOUBLE_EQ(static_cast<double>(ConvertTwipsToUnits(720, ztuPixels)), 48.0);
  ZTPixelsPerInch = saved;
  EXPECT_FALSE(IsPointInRect(10, 5, 0, 0, 10, 10));  // the right edge is outside
  EXPECT_TRUE(IsPointInRect(9, 9, 0, 0, 10, 10));
}

TEST(DeviceUnits, RotationTransforms) {
  platform::XFORM x;
  // Middle alignment halves the spare height: (30 - 10) / 2 = 10.
  MakeRotationTransform(x, ztrotNone, 0, 0, 50, 30, 10, ztveraMiddle);
  EXPECT_FLOAT_EQ(x.eDy, 10);
  EXPECT_FLOAT_EQ(x.eM11, 1);
  MakeRotationTransform(x, ztrot90, 5, 7, 40, 30, 10, ztveraBottom);
  // d = width - docHeight = 30; eDx = width - x - y - d.
  EXPECT_FLOAT_EQ(x.eDx, 40 - 5 - 7 - 30);
  EXPECT_FLOAT_EQ(x.eDy, 5 - 7);
  EXPECT_FLOAT_EQ(x.eM12, 1);
  EXPECT_FLOAT_EQ(x.eM21, -1);
  EXPECT_FLOAT_EQ(x.eM11, 0);
  MakeRotationTransform(x, ztrot180, 5, 7, 40, 30, 10, ztveraTop);
  // With top alignment no spare height enters: 40 - 2 * 5 = 30 across and 30 - 2 * 7 = 16 down.
  EXPECT_FLOAT_EQ(x.eDx, 30);
  EXPECT_FLOAT_EQ(x.eDy, 16);
}

TEST(DeviceUnits, ColourModes) {
  EXPECT_EQ(GetTextColorForColorMode(platform::clWhite, ztcmBlackAndWhite), platform::clWhite);
  // Only exact white stays white as text; even this light grey turns black.
  EXPECT_EQ(GetTextColorForColorMode(0xD3D3D3, ztcmBlackAndWhite), platform::clBlack);
  EXPECT_EQ(GetTextColorForColorMode(platform::clNone, ztcmBlackAndWhite), platform::clNone);
  EXPECT_EQ(GetTextColorForColorMode(platform::clBtnFace, ztcmPrinterColor), 0xC0C0C0);
  EXPECT_EQ(GetTextColorForColorMode(platform::clWindowText, ztcmGrayScale), 0);
  EXPECT_EQ(GetBackColorForColorMode(platform::clRed, ztcmBlackOnWhite), platform::clWhite);
  EXPECT_EQ(ColorToGrayLevel(platform::clRed), 76);  // 0.30 is just below 3/10 in binary: 76.4999...
  // 150 is 0x96, repeated in all three channels.
  EXPECT_EQ(ColorToGray(platform::clLime), 0x969696);  // 0.59 * 255 = 150.45
  EXPECT_EQ(ColorToGray(platform::clNone), platform::clNone);
  // The steps fit a size divided by 15 and rounded: 22 / 15 = 1.47 gives 1, 23 / 15 = 1.53 gives
  // 2.
  EXPECT_EQ(GetUnderlineWidth(22), 1);
  EXPECT_EQ(GetUnderlineWidth(23), 2);
  EXPECT_EQ(GetUnderlineWidth(37), 2);
  EXPECT_EQ(GetUnderlineWidth(38), 3);
}

}  // namespace
}  // namespace zt
