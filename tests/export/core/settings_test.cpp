// Settings objects: page sizes and orientation, unit conversion and copies, image formats an
// engine refuses, and settings shared among engines.
#include <gtest/gtest.h>

#include "export/core/settings/doc_settings.h"
#include "export/core/support/base_component.h"
#include "export/core/support/screen_values.h"
#include "tests/export/core/spy_engine.h"

namespace ox_test {
namespace {

// The lengths are read in pixels here, at 96 to the inch: 8.2677 * 96 = 793.6992 and 11.6929 * 96
// = 1122.5184.
TEST(PageSettings, ANewPageIsA4Portrait) {
  ToxPageSettings page;
  EXPECT_EQ(page.PaperSize(), ToxPaperSize::A4);
  EXPECT_EQ(page.Orientation(), poPortrait);
  EXPECT_DOUBLE_EQ(page.Width(), 793.6992);
  EXPECT_DOUBLE_EQ(page.Height(), 1122.5184);
  EXPECT_EQ(page.LeftMargin(), 0);
  EXPECT_EQ(page.BinNumber(), 0);
}

TEST(PageSettings, EveryPaperSizeLoadsItsWidthAndHeight) {
  // Portrait width and height in inches, in enumeration order.
  const std::pair<double, double> inches[] = {
      {8.5, 11},          {8.5, 11},          {11, 17},          {17, 11},           {8.5, 14},
      {5.5, 8.5},         {7.25, 10.5},       {11.6929, 16.5354}, {8.2677, 11.6929}, {8.2677, 11.6929},
      {5.8267, 8.2677},   {9.8425, 13.8976},  {6.9291, 9.8425},  {8.5, 13},          {8.4645, 10.8267},
      {10, 14},           {10, 17},           {8.5, 11},         {4.125, 9.5},       {4.5, 10.375},
      {4.75, 11},         {5, 11.5},          {17, 22},          {22, 34},           {34, 44},
      {4.3307, 8.6614},   {6.3779, 9.0157},   {12.7559, 18.0314}, {9.1057, 12.7559}, {4.4881, 6.3779},
      {4.4881, 9.0157},   {9.8425, 13.8976},  {6.9291, 9.8425},  {6.9291, 4.9212},   {4.3307, 9.0551},
      {3.875, 7.5},       {3.625, 6.5},       {14.875, 11},      {8.5, 12},          {9.8425, 13.8976},
  };
  // The table has one row fewer than there are sizes, because Custom has no measurements of its
  // own. A new paper size stops the build here until its row is added.
  static_assert(std::size(inches) == kPaperSizeCount - 1);
  for (int i = 0; i < kPaperSizeCount - 1; ++i) {
    // The row index is the enumeration value, so rows must stay in the order of the enumerators,
    // with Custom after them.
    const auto size = static_cast<ToxPaperSize>(i);
    ToxPageSettings page;
    page.SetPaperSize(size);
    EXPECT_DOUBLE_EQ(page.Width(), inches[i].first * 96) << i;
    EXPECT_DOUBLE_EQ(page.Height(), inches[i].second * 96) << i;
    // Changing the orientation already exchanges the sides, so the size is set once more to show
    // that loading from the paper table respects landscape as well.
    page.SetOrientation(poLandscape);
    page.SetPaperSize(size);  // loaded again, exchanged for landscape
    EXPECT_DOUBLE_EQ(page.Width(), inches[i].second * 96) << i;
    EXPECT_DOUBLE_EQ(page.Height(), inches[i].first * 96) << i;
  }
  // Custom keeps the size it has and is the only one that takes a width and height.
  ToxPageSettings page;
  // The page is still A4, so the width is ignored without an error.
  page.SetWidth(100);
  EXPECT_DOUBLE_EQ(page.Width(), 793.6992);
  // Choosing Custom starts from the A4 measurements already there, and from then on the setters
  // take effect.
  page.SetPaperSize(ToxPaperSize::Custom);
  EXPECT_DOUBLE_EQ(page.Width(), 793.6992);
  page.SetWidth(100);
  page.SetHeight(200);
  EXPECT_EQ(page.Width(), 100);
  EXPECT_EQ(page.Height(), 200);
}

// Setting the orientation the page already has must do nothing; if it exchanged the sides
// regardless, the second poLandscape would bring back 793.6992.
TEST(PageSettings, OrientationExchangesTheSidesOnlyWhenItChanges) {
  ToxPageSettings page;
  page.SetOrientation(poPortrait);
  EXPECT_DOUBLE_EQ(page.Width(), 793.6992);
  page.SetOrientation(poLandscape);
  EXPECT_DOUBLE_EQ(page.Width(), 1122.5184);
  page.SetOrientation(poLandscape);
  EXPECT_DOUBLE_EQ(page.Width(), 1122.5184);
  // Letter is 8.5 by 11 inches upright. The page is in landscape, so it loads as 1056 wide and 816
  // high.
  page.SetPaperSize(ToxPaperSize::Letter);
  EXPECT_DOUBLE_EQ(page.Width(), 11 * 96);
  EXPECT_DOUBLE_EQ(page.Height(), 8.5 * 96);
  page.SetOrientation(poPortrait);
  EXPECT_DOUBLE_EQ(page.Width(), 8.5 * 96);
}

TEST(PageSettings, LengthsAreKeptInPixelsAndCopiedAsPixels) {
  ToxPageSettings inches;
  inches.SetNativeFactor(96);
  inches.SetLeftMargin(1);
  inches.SetHeaderHeight(0.5);
  EXPECT_EQ(inches.LeftMargin(), 1);
  EXPECT_EQ(inches.PixelLeftMargin(), 96);
  ToxPageSettings millimetres;
  // The factor is pixels per unit: 2.83464 * 96 / 72 is about 3.7795 pixels to the millimetre. The
  // 96 pixels copied from the other page therefore read back as about 25.40005, which is why the
  // check allows a small difference.
  millimetres.SetNativeFactor(2.83464 * 96 / 72);
  millimetres.Assign(inches);  // pixels, not the factor
  EXPECT_NEAR(millimetres.LeftMargin(), 25.4, 1e-4);
  EXPECT_EQ(millimetres.PixelHeaderHeight(), 48);
  EXPECT_DOUBLE_EQ(millimetres.NativeFactor(), 2.83464 * 96 / 72);
}

TEST(OtherSettings, DefaultsAndConversions) {
  ToxPreferences preferences;
  EXPECT_FALSE(preferences.ProcessAfterEachPage());
  EXPECT_FALSE(preferences.OutputToUserStream());
  EXPECT_TRUE(preferences.OpenAfterCreate());
  EXPECT_FALSE(preferences.EmailAfterCreate());
  EXPECT_TRUE(preferences.ShowSetupDialog());
  EXPECT_TRUE(preferences.CalculateVariables());
  EXPECT_TRUE(preferences.UseImagesAsResources());

  ToxImageSettings image;
  EXPECT_EQ(image.SourceDPI, ScreenPixelsPerInch);
  EXPECT_EQ(image.OutputImageFormat(), ifJPEG);
  EXPECT_EQ(image.ImagePixelFormat, platform::pf24bit);
  EXPECT_EQ(image.JPEGQuality(), 100);
  // Zero is below the lowest quality and is raised to 1 instead of being refused.
  image.SetJPEGQuality(0);
  EXPECT_EQ(image.JPEGQuality(), 1);

  ToxTableSettings table;
  table.SetNativeFactor(96);
  // The copy below keeps its own factor, under which lengths read as pixels: a row height of 0.25
  // becomes 24, and the bottom margin of 0.4 becomes 38.4.
  table.SetInternalMargin({0.1, 0.2, 0.3, 0.4});
  table.SetRowHeight(0.25);
  ToxTableSettings copy;
  copy.Assign(table);
  EXPECT_EQ(copy.RowHeight(), 24);
  EXPECT_NEAR(copy.InternalMargin().Bottom, 38.4, 1e-9);

  // A plain border has no SpaceFromText, so assigning one must leave that field alone while taking
  // the rest. Between two paragraph borders the field is copied too.
  ToxParaBorder para;
  para.SpaceFromText = 5;
  ToxBorder plain;
  plain.DrawTop = true;
  plain.Width = 3;
  para.Assign(plain);
  EXPECT_EQ(para.SpaceFromText, 5);
  EXPECT_TRUE(para.DrawTop);
  ToxParaBorder other;
  other.Assign(para);
  EXPECT_EQ(other.SpaceFromText, 5);
  EXPECT_EQ(other.Width, 3);
}

// The engine's unit reaches the objects it owns: 0.1 inch is held as 9.6 pixels and divided back
// when read. A frame without an engine shows the 9.6 itself.
TEST(EngineSettings, AFrameOfAnEngineInInchesReadsBackInInches) {
  TSpyEngine engine;
  engine.SetMeasurementUnit(muInches);
  engine.Frame().SetInternalMargin({0.1, 0.1, 0.1, 0.1});
  const ToxRect margin = engine.Frame().InternalMargin();
  for (const double side : {margin.Left, margin.Top, margin.Right, margin.Bottom}) EXPECT_DOUBLE_EQ(side, 0.1);
  EXPECT_NEAR(engine.Frame().PixelInternalMargin().Left, 9.6, 1e-12);
  ToxFrame itemFrame;  // no engine: stored as given
  itemFrame.Assign(engine.Frame());
  EXPECT_NEAR(itemFrame.InternalMargin().Left, 9.6, 1e-12);
}

// The objects passed in belong to no engine, so their numbers carry no unit. The setters read them
// in the engine's unit: an indent of 1 means one inch here, not one pixel. This differs from
// Assign, which copies pixels.
TEST(EngineSettings, ObjectSettersCopyAndTakeLengthsInTheEnginesUnit) {
  TSpyEngine engine;
  engine.SetMeasurementUnit(muInches);
  auto formatting = std::make_unique<ToxTextFormatting>();
  formatting->SetLeftIndent(1);
  formatting->SetBeforeSpace(2);
  formatting->Alignment = haCenter;
  engine.SetTextFormatting(*formatting);
  EXPECT_EQ(formatting->LeftIndent(), 1);  // the caller's object is not changed
  // The source is freed before the engine is read, so the values must come from the engine's own
  // copy.
  formatting.reset();
  EXPECT_EQ(engine.TextFormatting().LeftIndent(), 1);
  EXPECT_EQ(engine.TextFormatting().Alignment, haCenter);

  auto table = std::make_unique<ToxTableSettings>();
  table->SetColumnWidth(2);
  table->SetInternalMargin({0.5, 0, 0, 0});
  table->EnableTitle = true;
  engine.SetTableSettings(*table);
  table.reset();
  EXPECT_EQ(engine.TableSettings().ColumnWidth(), 2);
  EXPECT_EQ(engine.TableSettings().InternalMargin().Left, 0.5);
  EXPECT_TRUE(engine.TableSettings().EnableTitle);

  auto border = std::make_unique<ToxBorder>();
  border->DrawLeft = true;
  border->Color = platform::clRed;
  engine.SetPageBorder(*border);
  border.reset();
  EXPECT_TRUE(engine.PageBorder().DrawLeft);
  EXPECT_EQ(engine.PageBorder().Color, platform::clRed);
}

// An engine that writes no GIF.
class TNoGifEngine : public TSpyEngine {
 public:
  // The message is filled in even when the format is accepted; the return value alone decides.
  bool IsImageFormatSupported(ToxOutputImageFormat format, std::string& message) override {
    message = "GIF is not written here";
    return format != ifGIF;
  }
};

TEST(EngineSettings, AnImageFormatTheEngineRefusesIsNotStored) {
  TNoGifEngine engine;
  // PNG differs from the default JPEG, so the later check can tell a kept value from one that was
  // reset.
  engine.ImageSettings().SetOutputImageFormat(ifPNG);
  try {
    engine.ImageSettings().SetOutputImageFormat(ifGIF);
    FAIL();
  } catch (const ExInvalidImageFormat& error) {
    // The exception carries a fixed text and not the message the engine gave.
    EXPECT_EQ(error.Message(), "Invalid Image Format");
  }
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifPNG);
  ToxImageSettings gif;  // no engine: every format
  gif.SetOutputImageFormat(ifGIF);
  // The quality of 40 is a marker: if the engine's quality is still 100 after the exception, the
  // format was checked before other fields were copied.
  gif.SetJPEGQuality(40);
  EXPECT_THROW(engine.SetImageSettings(gif), ExInvalidImageFormat);
  EXPECT_EQ(engine.ImageSettings().JPEGQuality(), 100);  // nothing of the copy was taken
}

// Following is decided property by property. An engine that has set a value itself keeps it when
// the shared one changes, yet goes on following in the properties it has not touched.
TEST(SharedSettings, LinkedEnginesFollowUnlessTheyHaveAValueOfTheirOwn) {
  auto shared = std::make_unique<ToxDocSettings>();
  // The unit is set before the margin so that 0.5 is taken as half an inch.
  shared->SetMeasurementUnit(muInches);
  shared->Page().SetLeftMargin(0.5);
  shared->DocInfo().SetAuthor(u"Shared");
  TSpyEngine follows, own;
  follows.SetSettings(shared.get());
  own.SetSettings(shared.get());
  EXPECT_EQ(follows.MeasurementUnit(), muInches);
  EXPECT_EQ(follows.Page().LeftMargin(), 0.5);
  EXPECT_EQ(follows.DocInfo().Author(), u"Shared");

  own.Page().SetLeftMargin(0.7);
  own.DocInfo().SetAuthor(u"Own");
  // This gives the engine its own OpenAfterCreate, but ProcessAfterEachPage in the same object
  // stays linked and is expected to follow below.
  own.Preferences().SetOpenAfterCreate(false);
  own.SetBackgroundColor(platform::clRed);
  // The shared values change after the engine has set its own, which is the order that could
  // overwrite them.
  shared->Page().SetLeftMargin(1);
  shared->DocInfo().SetAuthor(u"New");
  shared->Preferences().SetOpenAfterCreate(false);
  shared->Preferences().SetProcessAfterEachPage(true);
  shared->SetBackgroundColor(platform::clBlue);
  EXPECT_EQ(follows.Page().LeftMargin(), 1);
  EXPECT_DOUBLE_EQ(own.Page().LeftMargin(), 0.7);
  EXPECT_EQ(follows.DocInfo().Author(), u"New");
  EXPECT_EQ(own.DocInfo().Author(), u"Own");
  EXPECT_FALSE(follows.Preferences().OpenAfterCreate());
  EXPECT_TRUE(own.Preferences().ProcessAfterEachPage());
  EXPECT_EQ(follows.BackgroundColor(), platform::clBlue);
  EXPECT_EQ(own.BackgroundColor(), platform::clRed);

  shared->Preferences().SetCalculateVariables(false);  // never passed on
  EXPECT_TRUE(follows.Preferences().CalculateVariables());

  // The shared page obeys the same rule as a single one: its width stays at 8.2677 inches, the A4
  // width.
  shared->Page().SetWidth(5);  // not Custom: nothing at all
  EXPECT_DOUBLE_EQ(shared->Page().Width(), 8.2677);
  shared->Page().SetOrientation(poLandscape);
  EXPECT_DOUBLE_EQ(follows.Page().Width(), 11.6929);
  shared->Page().SetPaperSize(ToxPaperSize::Letter);
  EXPECT_EQ(follows.Page().PaperSize(), ToxPaperSize::Letter);
  EXPECT_DOUBLE_EQ(follows.Page().Width(), 11);

  // A change of unit passes to the linked engines as well, and the one inch they hold then reads
  // as about 25.4 millimetres.
  shared->SetMeasurementUnit(muMM);
  EXPECT_EQ(follows.MeasurementUnit(), muMM);
  EXPECT_NEAR(follows.Page().LeftMargin(), 25.4, 1e-4);

  // Freeing the shared settings unlinks the engines; freeing an engine unlinks it.
  {
    // The third engine lives only inside this block, and its destructor has to take it off the
    // list. An entry left behind would point to a destroyed engine.
    TSpyEngine temporary;
    temporary.SetSettings(shared.get());
    EXPECT_EQ(shared->Engines().size(), 3u);
  }
  EXPECT_EQ(shared->Engines().size(), 2u);
  // The engines outlive the shared settings here, so their pointers must be cleared to null, or
  // they would reach into freed memory.
  shared.reset();
  EXPECT_EQ(follows.Settings(), nullptr);
  EXPECT_EQ(own.Settings(), nullptr);
}

TEST(BaseComponent, AboutAndVersionIgnoreWhatIsAssigned) {
  ToxBaseComponent component;
  component.SetAbout("x");
  component.SetVersion("1.0");
  EXPECT_EQ(component.About(), "");
  EXPECT_EQ(component.Version(), "");
}

}  // namespace
}  // namespace ox_test
