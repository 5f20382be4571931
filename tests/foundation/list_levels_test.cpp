/*
 * Checks a single list level outside any collection: its defaults, what its kind implies, equality
 * and closeness, copying, and unit conversion. Font and picture are created when first asked for,
 * and the OrNull getters look at them without creating them. Equality treats a missing font or
 * picture like a default or empty one, so merely reading a property leaves two levels equal. The
 * image list is held by reference and may be destroyed before or after the level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/styles/list_styles.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

using platform::TBitmap;
using platform::TPicture;

TEST(ListLevel, KindPredicatesAndNames) {
  struct Case {
    TZTListType type;
    bool usesFont, numbering, variableWidth;
    const char* htmlTag;
    const char* name;
  };
  // An image-list counter is the odd one out: it numbers its items and uses the ol tag, yet has
  // neither a font nor a variable width.
  const Case cases[] = {
      {ztlstBullet, true, false, false, "ul", "bullet"},
      {ztlstPicture, false, false, false, "ul", "pic"},
      {ztlstImageList, false, false, false, "ul", "image-list"},
      {ztlstDecimal, true, true, true, "ol", "1,2,3"},
      {ztlstLowerAlpha, true, true, true, "ol", "a,b,c"},
      {ztlstUpperAlpha, true, true, true, "ol", "A,B,C"},
      {ztlstLowerRoman, true, true, true, "ol", "i,ii,iii"},
      {ztlstUpperRoman, true, true, true, "ol", "I,II,III"},
      {ztlstImageListCounter, false, true, false, "ol", "image-list counter"},
      {ztlstUnicodeBullet, true, false, false, "ul", "unicode bullet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZTListLevel level;
    level.SetListType(c.type);
    level.SetLeftIndent(24);
    level.SetMarkerIndent(-3);
    EXPECT_EQ(level.UsesFont(), c.usesFont);
    EXPECT_EQ(level.HasNumbering(), c.numbering);
    EXPECT_EQ(level.HasVariableWidth(), c.variableWidth);
    EXPECT_EQ(level.GetHTMLOpenTagForCSS(), c.htmlTag);
    // The three numbers are left indent, marker indent and first indent, in that order; the 10 is
    // the default first indent.
    EXPECT_EQ(level.GetDisplayName(), std::string(c.name) + " 24/-3/10");
  }
}

TEST(ListLevel, Defaults) {
  TZTListLevel level;
  EXPECT_EQ(level.ListType(), ztlstBullet);
  EXPECT_EQ(level.FormatString(), "\xC2\xB7");
  EXPECT_TRUE(level.FormatStringW().empty());
  EXPECT_EQ(level.FirstIndent(), 10);
  EXPECT_EQ(level.StartFrom(), 1);
  EXPECT_EQ(level.Options(), (TZTListLevelOptions{ztloContinuous, ztloLevelReset}));
  EXPECT_EQ(level.MarkerFollow(), ztmfTab);
  // These checks have to come before the calls of Picture and Font below, which create the
  // objects.
  EXPECT_EQ(level.PictureOrNull(), nullptr);
  EXPECT_EQ(level.FontOrNull(), nullptr);
  EXPECT_FALSE(level.HasPicture());
  // Created on first use.
  EXPECT_FALSE(level.Picture()->Graphic());
  EXPECT_FALSE(level.HasPicture());
  EXPECT_TRUE(level.Font()->IsDefault());
  EXPECT_EQ(level.Font()->Name(), "Arial");
  EXPECT_EQ(level.Font()->Size(), 8);
}

TEST(ListLevel, StartFromCountsOnlyForNumberedLevels) {
  TZTListLevel a, b;
  EXPECT_TRUE(a.IsSimpleEqual(b));
  b.SetStartFrom(5);
  // Both levels are still bullets, which show no number, so the different start is ignored until
  // the kind changes.
  EXPECT_TRUE(a.IsSimpleEqual(b));
  a.SetListType(ztlstDecimal);
  b.SetListType(ztlstDecimal);
  EXPECT_FALSE(a.IsSimpleEqual(b));
}

TEST(ListLevel, EveryFieldTakesPartInEquality) {
  using Change = void (*)(TZTListLevel&);
  // Each entry changes one property of a default level to a value that is not its default. Some of
  // them, such as the image index, mean nothing to a bullet and still count. StartFrom is left out
  // because a bullet level ignores it.
  const Change changes[] = {
      [](TZTListLevel& l) { l.SetListType(ztlstPicture); },
      [](TZTListLevel& l) { l.SetImageIndex(2); },
      [](TZTListLevel& l) { l.SetFormatString("-"); },
      [](TZTListLevel& l) { l.SetFormatStringW(u"\x2022"); },
      [](TZTListLevel& l) { l.SetLeftIndent(1); },
      [](TZTListLevel& l) { l.SetFirstIndent(0); },
      [](TZTListLevel& l) { l.SetMarkerIndent(1); },
      [](TZTListLevel& l) { l.SetMarkerAlignment(ztmaCenter); },
      [](TZTListLevel& l) { l.SetOptions({ztloContinuous}); },
      [](TZTListLevel& l) { l.Font()->SetColor(platform::clRed); },
      [](TZTListLevel& l) { l.Picture()->SetGraphic(std::make_unique<TBitmap>(1, 1)); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    // A fresh pair for each change keeps the effect of one entry out of the next.
    TZTListLevel a, b;
    changes[i](b);
    EXPECT_FALSE(a.IsSimpleEqual(b));
    // Equality has to hold in both directions, also when just one side has a font or a picture.
    EXPECT_FALSE(b.IsSimpleEqual(a));
    // One of the twelve compared properties (or the kind) is lost from the score.
    EXPECT_LT(a.SimilarityValue(b), 6200);
    // 6200 is the full score, which a level reaches against itself.
    EXPECT_EQ(a.SimilarityValue(a), 6200);
  }
}

// What follows the marker makes levels differ; their closeness leaves it out (matching by
// closeness weighs the twelve properties above).
TEST(ListLevel, WhatFollowsTheMarkerTakesPartInEquality) {
  TZTListLevel a, b;
  b.SetMarkerFollow(ztmfNothing);
  EXPECT_FALSE(a.IsSimpleEqual(b));
  EXPECT_FALSE(b.IsSimpleEqual(a));
  EXPECT_EQ(a.SimilarityValue(b), 6200);
}

TEST(ListLevel, DefaultFontEqualsNoFont) {
  TZTListLevel a, b;
  // The call is made for its side effect: b now owns a font with default values while a has none.
  b.Font();
  EXPECT_TRUE(a.IsSimpleEqual(b));
  EXPECT_EQ(a.SimilarityValue(b), 6200);
  // The name is compared without case.
  b.Font()->SetName("ARIAL");
  EXPECT_TRUE(a.IsSimpleEqual(b));
  // Here a gets its font, so the two differ in the bold style alone; the case of the name does not
  // count.
  a.Font()->SetStyle({platform::fsBold});
  EXPECT_FALSE(a.IsSimpleEqual(b));
  b.Font()->SetStyle({platform::fsBold});
  EXPECT_TRUE(a.IsSimpleEqual(b));
}

TEST(ListLevel, PictureEquality) {
  auto bitmap = [](platform::TColor colour) {
    // Every call makes a new bitmap, so red1 and red2 share no object and can be equal by content
    // only.
    auto b = std::make_unique<TBitmap>(2, 1, platform::pf24bit);
    b->SetPixel(0, 0, colour);
    return b;
  };
  TPicture red1, red2, blue, empty;
  red1.SetGraphic(bitmap(platform::clRed));
  red2.SetGraphic(bitmap(platform::clRed));
  blue.SetGraphic(bitmap(platform::clBlue));
  EXPECT_TRUE(ZTArePicturesEqual(nullptr, nullptr));
  // A picture object without a graphic counts as no picture.
  EXPECT_TRUE(ZTArePicturesEqual(nullptr, &empty));
  EXPECT_TRUE(ZTArePicturesEqual(&red1, &red2));
  EXPECT_FALSE(ZTArePicturesEqual(&red1, &blue));
  EXPECT_FALSE(ZTArePicturesEqual(&red1, nullptr));
  EXPECT_FALSE(ZTArePicturesEqual(&empty, &red1));
  TPicture wider;
  wider.SetGraphic(std::make_unique<TBitmap>(3, 1, platform::pf24bit));
  EXPECT_FALSE(ZTArePicturesEqual(&red1, &wider));
}

TEST(ListLevel, SettingPictureAndFontCopies) {
  TZTListLevel level;
  TPicture picture;
  picture.SetGraphic(std::make_unique<TBitmap>(2, 2, platform::pf24bit));
  level.SetPicture(&picture);
  ASSERT_TRUE(level.HasPicture());
  // The level keeps its own copy of the graphic and makes that copy transparent. The caller's
  // graphic stays as it was, so the same picture can be handed to several levels.
  EXPECT_NE(level.PictureOrNull()->Graphic(), picture.Graphic());
  EXPECT_TRUE(level.PictureOrNull()->Graphic()->Transparent());
  EXPECT_FALSE(picture.Graphic()->Transparent());
  TPicture empty;
  level.SetPicture(&empty);
  // Setting an empty picture removes the one held, just as setting null does, instead of storing
  // an empty object.
  EXPECT_EQ(level.PictureOrNull(), nullptr);
  level.SetPicture(&picture);
  level.SetPicture(nullptr);
  EXPECT_EQ(level.PictureOrNull(), nullptr);

  platform::TFont font;
  font.SetName("Symbol");
  level.SetFont(&font);
  ASSERT_NE(level.FontOrNull(), nullptr);
  EXPECT_EQ(level.FontOrNull()->Name(), "Symbol");
  // Renaming the source font afterwards shows that the level holds a copy and not a reference.
  font.SetName("Courier New");
  EXPECT_EQ(level.FontOrNull()->Name(), "Symbol");
  level.SetFont(nullptr);
  EXPECT_EQ(level.FontOrNull(), nullptr);
}

TEST(ListLevel, AssignCopiesByValueAndImageListByReference) {
  // Declared before the levels, so it outlives both of them and the references stay valid to the
  // end of the test.
  platform::TImageList images;
  TZTListLevel source;
  source.SetListType(ztlstUpperRoman);
  source.SetFormatString("%0:s)");
  source.SetFormatStringW(u"\x25CF");
  source.SetLeftIndent(30);
  source.SetFirstIndent(-12);
  source.SetMarkerIndent(6);
  source.SetMarkerAlignment(ztmaRight);
  source.SetMarkerFollow(ztmfSpace);
  source.SetOptions({ztloLegalStyleNumbering});
  // Takes part in the equality check below because the kind is a numbered one.
  source.SetStartFrom(4);
  source.SetImageIndex(3);
  source.SetImageList(&images);
  source.Font()->SetName("Wingdings");
  source.Picture()->SetGraphic(std::make_unique<TBitmap>(1, 1));

  TZTListLevel copy;
  copy.Assign(source);
  EXPECT_TRUE(copy.IsSimpleEqual(source));
  EXPECT_EQ(copy.MarkerFollow(), ztmfSpace);
  // The same list is shared, whereas font and graphic must be different objects, or changing one
  // level would change the other.
  EXPECT_EQ(copy.ImageList(), &images);
  EXPECT_NE(copy.FontOrNull(), source.FontOrNull());
  EXPECT_NE(copy.PictureOrNull()->Graphic(), source.PictureOrNull()->Graphic());
  EXPECT_EQ(copy.GetDisplayName(), "I,II,III 30/6/-12");

  // A plain item is not a level.
  platform::TCollectionItem other;
  // Assign accepts any collection item by type and rejects one that is not a level with an
  // exception.
  EXPECT_THROW(copy.Assign(other), platform::EConvertError);
}

TEST(ListLevel, ImageListReferenceDropsWhenTheListGoes) {
  TZTListLevel level, other;
  {
    platform::TImageList images;
    level.SetImageList(&images);
    other.SetImageList(&images);
    // Clearing one level's reference must not disturb the other level that uses the same list.
    other.SetImageList(nullptr);
    EXPECT_EQ(level.ImageList(), &images);
  }
  // Leaving the block destroyed the list, and the level's pointer was cleared with it, so it
  // cannot dangle.
  EXPECT_EQ(level.ImageList(), nullptr);
  // A level that goes first leaves nothing behind at the list.
  auto images = std::make_unique<platform::TImageList>();
  {
    TZTListLevel shortLived;
    shortLived.SetImageList(images.get());
  }
  // The list is destroyed after its level. Were the level still registered with it, this would
  // reach a destroyed object.
  images.reset();
}

TEST(ListLevel, UnitConversionWithoutSheet) {
  const Integer saved = ZTPixelsPerInch;
  // The conversion reads this global, so it is fixed for the test and put back at the end. The
  // checks between are EXPECT, which carry on after a failure, so the restore is still reached.
  ZTPixelsPerInch = 96;
  TZTListLevel level;
  level.SetLeftIndent(24);
  level.SetMarkerIndent(-1);
  level.ConvertToDifferentUnits(ztstuTwips, nullptr);
  // At 96 pixels per inch a pixel is 1440 / 96 = 15 twips: 24 gives 360, 10 gives 150 and -1 gives
  // -15. These divide evenly, so the way back restores the exact values.
  EXPECT_EQ(level.LeftIndent(), 360);
  EXPECT_EQ(level.FirstIndent(), 150);
  EXPECT_EQ(level.MarkerIndent(), -15);
  level.ConvertToDifferentUnits(ztstuPixels, nullptr);
  EXPECT_EQ(level.LeftIndent(), 24);
  EXPECT_EQ(level.FirstIndent(), 10);
  EXPECT_EQ(level.MarkerIndent(), -1);
  ZTPixelsPerInch = saved;
}

}  // namespace
}  // namespace zt
