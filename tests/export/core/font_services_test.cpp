// Text measuring: every font measures as its own handle does on the screen, however many
// fonts of the same or other properties were measured before.
#include <gtest/gtest.h>

#include "export/core/support/font_services.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"

namespace ox_test {
namespace {

constexpr std::u16string_view kSample = u"Measured text, 0123";

// Measures the sample without ox::GetTextExtent, with the font's handle selected straight into a
// screen DC, to give the tests a yardstick. The previous object is selected back before the
// release, so the font's handle is not left in a DC that has been given up.
platform::TSize ExtentWithOwnHandle(platform::TFont& font) {
  platform::TSize size{};
  platform::HDC dc = platform::GetDC(0);
  const platform::HGDIOBJ old = platform::SelectObject(dc, font.Handle());
  platform::GetTextExtentPoint32W(dc, kSample.data(), static_cast<int>(kSample.size()), &size);
  platform::SelectObject(dc, old);
  platform::ReleaseDC(0, dc);
  return size;
}

// The service measures first, before this function itself asks the font for its handle. The trace
// names the step, since many calls share these two expectations.
void ExpectMeasuredAsOwnHandle(platform::TFont& font, const char* what) {
  SCOPED_TRACE(what);
  const platform::TSize measured = ox::GetTextExtent(kSample, font);
  const platform::TSize own = ExtentWithOwnHandle(font);
  EXPECT_EQ(measured.cx, own.cx);
  EXPECT_EQ(measured.cy, own.cy);
}

TEST(FontServices, AFontMeasuresAsItsOwnHandleAfterEveryChange) {
  platform::TFont font;
  font.SetName("Liberation Serif");
  font.SetHeight(-16);
  ExpectMeasuredAsOwnHandle(font, "first measure");
  const platform::TSize regular = ox::GetTextExtent(kSample, font);
  font.SetHeight(-32);
  ExpectMeasuredAsOwnHandle(font, "taller");
  // Equality with the own handle does not show that the new height had any effect, so the width
  // must grow too.
  EXPECT_GT(ox::GetTextExtent(kSample, font).cx, regular.cx);
  // Back at the height of the first measure, so that only the style differs from a font already
  // measured.
  font.SetHeight(-16);
  font.SetStyle({platform::fsBold});
  ExpectMeasuredAsOwnHandle(font, "bold");
  font.SetStyle({platform::fsItalic});
  ExpectMeasuredAsOwnHandle(font, "italic");
  font.SetStyle({});
  font.SetName("Liberation Mono");
  ExpectMeasuredAsOwnHandle(font, "other face");
  EXPECT_NE(ox::GetTextExtent(kSample, font).cx, regular.cx);

  platform::TFont twin;
  twin.Assign(font);
  ExpectMeasuredAsOwnHandle(twin, "another object of equal properties");
}

TEST(FontServices, AnAdoptedHandleKeepsWhatTheFontsPropertiesCannotSay) {
  platform::LOGFONTW condensed{};
  condensed.lfHeight = -16;
  condensed.lfWidth = 3;  // narrower than the face's own width
  const char16_t face[] = u"Liberation Sans";
  // The range ends after the literal's terminating zero, so the copied name is terminated.
  std::copy(std::begin(face), std::end(face), condensed.lfFaceName);
  platform::TFont font;
  font.SetHandle(platform::CreateFontIndirectW(condensed));
  ExpectMeasuredAsOwnHandle(font, "condensed");

  // The test expects Assign to carry the properties over but not the adopted handle's narrow
  // width.
  platform::TFont natural;
  natural.Assign(font);
  EXPECT_LT(ox::GetTextExtent(kSample, font).cx, ox::GetTextExtent(kSample, natural).cx);
}

}  // namespace
}  // namespace ox_test
