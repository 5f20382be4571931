// Measurement units, input resolution and the band rectangle of an A4 page with margins.
#include <gtest/gtest.h>

#include "export/core/support/screen_values.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// Tests that model another screen put the start-up value back.
class ScreenResolution : public ::testing::Test {
 protected:
  // The resolution is shared by the whole process. If it were not put back, later tests that
  // expect 96 ppi would run with whatever value the last case here had set.
  ~ScreenResolution() override { SetScreenResolution(saved_); }

 private:
  // Read while the fixture is constructed, which is before a test body can change the resolution.
  int saved_ = ScreenPixelsPerInch;
};

// One conversion: value, given in unit with the input resolution inputRes, must become pixels on a
// screen of the given ppi.
struct UnitCase {
  int screen;
  ToxUnitType unit;
  Integer inputRes;
  double value, pixels;
};

class EngineUnits : public ScreenResolution {};

TEST_F(EngineUnits, CallerUnitsBecomeScreenPixels) {
  // Physical units scale with the screen alone: 1.5 inches at 96 ppi are 144 pixels, and 10 mm are
  // 37.7952 because a millimetre counts as 0.03937 inch. Pixel input is scaled by screen over
  // input resolution: 300 * 96 / 300 = 96, and 10 * 72 / 144 = 5. At 72 ppi a point is exactly one
  // pixel, yet it must not be scaled by the input resolution as pixels are.
  const UnitCase cases[] = {
      {96, muInches, 96, 1.5, 144},
      {96, muMM, 96, 10, 37.7952},
      {96, muPoints, 96, 72, 96},
      {96, muTwips, 96, 1440, 96},
      {96, muPixels, 96, 50, 50},
      {96, muPixels, 300, 300, 96},  // pixel input at another resolution
      {96, muInches, 300, 1, 96},    // the input resolution is for pixels only
      {72, muPoints, 144, 10, 10},   // a factor of 1 is not pixel input
      {72, muPixels, 144, 10, 5},
      {120, muInches, 96, 2, 240},
  };
  for (const UnitCase& c : cases) {
    // Must come before the engine is constructed, because a new engine takes its starting
    // resolution from the screen.
    SetScreenResolution(c.screen);
    TSpyEngine engine;
    engine.SetMeasurementUnit(c.unit);
    engine.SetInputXRes(c.inputRes);
    engine.SetInputYRes(c.inputRes);
    EXPECT_NEAR(engine.UnitToPixelsX(c.value), c.pixels, 1e-9) << c.screen << " ppi, unit " << c.unit;
    EXPECT_NEAR(engine.UnitToPixelsY(c.value), c.pixels, 1e-9) << c.screen << " ppi, unit " << c.unit;
  }
}

TEST_F(EngineUnits, ANewEngineStartsInInchesAtTheScreensResolution) {
  SetScreenResolution(120);
  TSpyEngine engine;  // the spy switches to pixels; the base does not
  ToxCustomDocumentEngine& base = engine;
  EXPECT_EQ(base.InputXRes(), 120);
  EXPECT_EQ(base.InputYRes(), 120);
  engine.SetInputXRes(0);  // refused: it would divide by zero
  EXPECT_EQ(base.InputXRes(), 120);

  // The defaults are read from the base class itself, since the spy has already changed the unit.
  ToxCustomDocumentEngine plain;
  EXPECT_EQ(plain.MeasurementUnit(), muInches);
  // The factor is the number of pixels in one unit, so for inches it equals the screen's ppi.
  EXPECT_DOUBLE_EQ(plain.NativeConversionFactor(), 120);
  EXPECT_EQ(plain.BackgroundColor(), platform::clWhite);
  EXPECT_EQ(plain.ReferencePoint(), rpBand);
  EXPECT_EQ(plain.ItemsToRender(), (ToxItemsToRender{irText, irImage, irShape}));
  EXPECT_EQ(plain.Capabilities(), (ToxCapabilities{ckText, ckImage, ckShape}));
  EXPECT_TRUE(plain.AutoPaginate());
  EXPECT_EQ(plain.BackgroundImageDisplayType(), dtCenter);
  plain.Page().SetLeftMargin(1);
  // The margin is kept in pixels, 1 inch * 120, and divided by the same factor when it is read
  // back in the unit.
  EXPECT_DOUBLE_EQ(plain.Page().PixelLeftMargin(), 120);
  EXPECT_DOUBLE_EQ(plain.Page().LeftMargin(), 1);
}

struct BandCase {
  ToxReferencePoint reference;
  ToxBandType band;
  ToxRect rect;
};

class EngineBands : public ::testing::Test {
 protected:
  // An A4 page (793.6992 x 1122.5184 at 96 ppi) with margins, header and footer in pixels.
  void OpenA4(TSpyEngine& engine) {
    engine.Preferences().SetOutputToUserStream(true);
    engine.Page().SetLeftMargin(50);
    engine.Page().SetTopMargin(40);
    engine.Page().SetRightMargin(30);
    engine.Page().SetBottomMargin(20);
    engine.Page().SetHeaderHeight(60);
    engine.Page().SetFooterHeight(70);
    // The caller sets the reference point and the input resolution before this call, so the first
    // band rectangle is already computed with them.
    engine.BeginDoc();
  }
  static void Select(TSpyEngine& engine, ToxBandType band) {
    switch (band) {
      // BeginDoc leaves the content band selected, so there is nothing to open.
      case btContent: break;
      case btHeader: engine.BeginHeader(); break;
      case btFooter: engine.BeginFooter(); break;
      case btWatermark: engine.BeginWaterMark(); break;
      case btStamp: engine.BeginStamp(); break;
    }
  }
};

TEST_F(EngineBands, A4BandRectangles) {
  // The page size is 8.2677 x 11.6929 inches at 96 ppi.
  const double W = 793.6992, H = 1122.5184;
  // With rpPage and rpMargin the selected band makes no difference. With rpBand the content starts
  // below margin and header, 40 + 60 = 100, and ends above margin and footer, H - (20 + 70) = H -
  // 90. The header and the footer fill the strips left over, while watermark and stamp take the
  // whole area inside the margins.
  const BandCase cases[] = {
      {rpPage, btContent, {0, 0, W, H}},
      {rpPage, btHeader, {0, 0, W, H}},
      {rpMargin, btContent, {50, 40, W - 30, H - 20}},
      {rpMargin, btFooter, {50, 40, W - 30, H - 20}},
      {rpBand, btContent, {50, 100, W - 30, H - 90}},
      {rpBand, btHeader, {50, 40, W - 30, 100}},
      {rpBand, btFooter, {50, H - 90, W - 30, H - 20}},
      {rpBand, btWatermark, {50, 40, W - 30, H - 20}},
      {rpBand, btStamp, {50, 40, W - 30, H - 20}},
  };
  for (const BandCase& c : cases) {
    TSpyEngine engine;
    engine.SetReferencePoint(c.reference);
    OpenA4(engine);
    Select(engine, c.band);
    const ToxRect& r = engine.BandRect();
    const std::string which = "reference " + std::to_string(c.reference) + ", band " + std::to_string(c.band);
    EXPECT_NEAR(r.Left, c.rect.Left, 1e-9) << which;
    EXPECT_NEAR(r.Top, c.rect.Top, 1e-9) << which;
    EXPECT_NEAR(r.Right, c.rect.Right, 1e-9) << which;
    EXPECT_NEAR(r.Bottom, c.rect.Bottom, 1e-9) << which;
    engine.EndDoc();
  }
}

TEST_F(EngineBands, TheBandFollowsTheInputResolutionAndTheReferencePoint) {
  TSpyEngine engine;
  engine.SetInputYRes(192);
  engine.SetInputXRes(48);
  OpenA4(engine);
  engine.NewPage();  // the band is computed again on the next page
  // The rectangle is in input pixels: the top is (40 + 60) * 192 / 96 = 200 and the left 50 * 48 /
  // 96 = 25. Different resolutions for X and Y would reveal a mix-up of the axes.
  EXPECT_DOUBLE_EQ(engine.BandRect().Top, 200);
  EXPECT_DOUBLE_EQ(engine.BandRect().Left, 25);
  engine.SetReferencePoint(rpPage);
  // A new reference point takes effect at once, without waiting for the next page.
  EXPECT_DOUBLE_EQ(engine.BandRect().Top, 0);
  engine.EndDoc();
}

TEST_F(EngineBands, PointsMoveByTheBandOriginAndEdgesLieOutside) {
  TSpyEngine engine;
  OpenA4(engine);
  ToxPoints points{{0, 0}, {10, 20}};
  // The points are converted in place. The band starts at (50, 100), so (10, 20) becomes (60,
  // 120).
  engine.UnitPointsToPixels(points, 2);
  EXPECT_EQ(points, (ToxPoints{{50, 100}, {60, 120}}));
  const ToxRect r = engine.BandRect();
  // The rectangle is half open: its left and top edges belong to it, its right and bottom edges do
  // not.
  EXPECT_TRUE(engine.IsInBandRect(r.Left, r.Top));
  EXPECT_FALSE(engine.IsInBandRect(r.Right, r.Top));
  EXPECT_FALSE(engine.IsInBandRect(r.Left, r.Bottom));
  EXPECT_FALSE(engine.IsInBandRect(r.Left - 0.5, r.Top));
  engine.EndDoc();
}

TEST_F(EngineBands, ItemsGoToTheSelectedBandAndBackToThePage) {
  TSpyEngine engine;
  OpenA4(engine);
  engine.BeginFooter();
  AddText(engine, u"footer", 1, 1);
  engine.EndFooter();
  EXPECT_EQ(engine.BandType(), btContent);
  AddText(engine, u"page", 2, 2);
  EXPECT_EQ(engine.Band(btFooter)->DocumentItems.size(), 1u);
  EXPECT_EQ(engine.Band(btContent)->DocumentItems.size(), 1u);
  // From here on text is collected in TextItems and no longer goes straight into DocumentItems, so
  // the sorted text is the only entry there.
  engine.SetSortText(true, 0);
  AddText(engine, u"sorted", 3, 3);
  EXPECT_EQ(engine.Band(btContent)->TextItems.size(), 1u);
  engine.EndDoc();
  // The call is ignored once the document has ended: the band type stays at content and no header
  // band exists.
  engine.BeginHeader();  // outside a document
  EXPECT_EQ(engine.BandType(), btContent);
  EXPECT_EQ(engine.Band(btHeader), nullptr);
}

// At EndDoc every page shows the band as it is then; with processing after each page, each page
// shows it as it was when the page closed.
TEST_F(EngineBands, ClearingABandRemovesItFromThePagesNotYetRendered) {
  // Without processing after each page nothing is rendered before ClearHeader, so the line appears
  // on neither page. With it, NewPage renders page 1 while the header still has its line, and only
  // page 2 goes without.
  for (const bool eachPage : {false, true}) {
    TSpyEngine engine;
    engine.Preferences().SetProcessAfterEachPage(eachPage);
    OpenA4(engine);
    engine.BeginHeader();
    AddLine(engine, 1, 2, 3, 4);
    engine.EndHeader();
    engine.NewPage();
    engine.ClearHeader();
    engine.EndDoc();
    // Counts whole log entries that match exactly, over all pages of the document.
    const auto lines = std::count(engine.log.begin(), engine.log.end(), "Line header 1,2 3,4 pen=1/000000");
    EXPECT_EQ(lines, eachPage ? 1 : 0);
    if (eachPage) {
      // The fixed index ties the line to page 1, so another log entry ahead of it would shift the
      // position.
      EXPECT_EQ(engine.log[3], "Line header 1,2 3,4 pen=1/000000");  // on page 1
    }
  }
}

}  // namespace
}  // namespace ox_test
