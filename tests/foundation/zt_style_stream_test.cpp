// The style sheet in the component stream: written, read into a new sheet and written again
// gives the same bytes; defaults are not written; stored styles replace the defaults.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/classes/component_stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using style_test::Written;

// Fills an existing sheet from stored bytes. The position must go back to 0 first, because writing
// leaves it at the end and the reader would find nothing there.
void ReadInto(const std::string& bytes, TZTStyle& sheet) {
  platform::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  stream.SetPosition(0);
  platform::ReadComponentFromStream(stream, &sheet);
}

// A property name as the stream writes it: a length byte and the name.
std::string PropName(const std::string& name) { return std::string(1, static_cast<char>(name.size())) + name; }

// Pins the global pixels per inch to 96 for each test and restores the former value afterwards.
// The expected twips depend on it: 1440 / 96 makes 15 twips per pixel.
class ZTStyleStream : public ::testing::Test {
 protected:
  // The initializer list runs before the body, so the old value is saved before it is overwritten.
  ZTStyleStream() : savedPpi_(ZTPixelsPerInch) { ZTPixelsPerInch = 96; }
  ~ZTStyleStream() override { ZTPixelsPerInch = savedPpi_; }

 private:
  Integer savedPpi_;
};

TEST_F(ZTStyleStream, DefaultSheetRoundTripsAndWritesNoDefaults) {
  TZTStyle sheet;
  sheet.SetName("Style1");
  const std::string bytes = Written(sheet);
  // The length byte in front of the name keeps a search from matching the tail of a longer one:
  // "SelColor" is not found inside "InactiveSelColor".
  for (const char* name : {"HoverColor", "SelColor", "DefTabWidth", "Units", "JumpCursor", "FootnotePageReset",
                           "LineWrapMode", "InvalidPicture.Data", "OnDrawStyleText"})
    EXPECT_EQ(bytes.find(PropName(name)), std::string::npos) << name;
  EXPECT_NE(bytes.find(PropName("TextStyles")), std::string::npos);
  EXPECT_NE(bytes.find(PropName("ParaStyles")), std::string::npos);

  TZTStyle copy;
  ReadInto(bytes, copy);
  EXPECT_EQ(copy.Name(), "Style1");
  EXPECT_EQ(copy.TextStyles()->Count(), 6);
  EXPECT_EQ(copy.ParaStyles()->Count(), 2);
  // Writing the copy again compares all the stored properties at once, without naming them here.
  EXPECT_EQ(Written(copy), bytes);
}

// Gives many properties new values, then writes the sheet, reads it into a fresh one and writes
// that again. Changed properties must appear in the bytes, both byte strings must agree, and
// selected values are read back from the copy.
TEST_F(ZTStyleStream, ChangedSheetRoundTripsByteForByte) {
  TZTStyle sheet;
  sheet.SetName("Sheet");
  sheet.SetColor(0x102030);
  sheet.SetHoverColor(platform::clRed);
  sheet.SetCurrentItemColor(0x445566);
  sheet.SetSelColor(platform::clNavy);
  sheet.SetSelTextColor(platform::clYellow);
  sheet.SetInactiveSelColor(platform::clGray);
  sheet.SetInactiveSelTextColor(platform::clBlack);
  sheet.SetCheckpointColor(platform::clBlue);
  sheet.SetCheckpointEvColor(platform::clPurple);
  sheet.SetJumpCursor(-21);
  sheet.SetFullRedraw(true);
  sheet.SetSpacesInTab(4);
  sheet.SetPageBreakColor(platform::clBlack);
  sheet.SetSoftPageBreakColor(platform::clSilver);
  sheet.SetLiveSpellingColor(platform::clFuchsia);
  sheet.SetFieldHighlightColor(platform::clAqua);
  sheet.SetDisabledFontColor(platform::clGray);
  sheet.SetFieldHighlightType(ztfhAlways);
  sheet.SetFootnoteNumbering(ztseqUpperRoman);
  sheet.SetEndnoteNumbering(ztseqLowerAlpha);
  sheet.SetFootnotePageReset(false);
  sheet.SetDefUnicodeStyle(3);
  sheet.SetDefCodePage(1251);
  sheet.SetUseSound(false);
  sheet.SetSelectionMode(ztsmParagraph);
  sheet.SetSelectionStyle(ztssLines);
  sheet.SetTextBackgroundKind(zttbkLines);
  sheet.SetLineSelectCursor(0);
  sheet.SetFloatingLineColor(platform::clNone);
  sheet.SetSpecialCharactersColor(0x808000);
  sheet.SetLineWrapMode(ztWrapAnywhere);
  // Removes the last of the six default text styles, so the copy must end up with five.
  sheet.DeleteTextStyle(5);
  sheet.TextStyles()->Items(2)->SetFontName("Courier New");
  sheet.TextStyles()->Items(2)->SetCharSpacing(2);
  // Follows the two default paragraph styles and so has index 2, which the checks on the copy use.
  TParaInfo* para = sheet.ParaStyles()->Add();
  para->SetStyleName("Indented");
  para->SetLeftIndent(24);
  para->Tabs()->Add()->SetPosition(100);
  para->Tabs()->Items(0)->SetLeader("-");
  TZTListInfo* list = sheet.ListStyles()->Add();
  list->SetStyleName("Bullets");
  list->Levels().Add()->SetLeftIndent(12);
  // Must come after the lengths are set, since it converts the pixel values present at that
  // moment; lengths set later would be taken as twips.
  sheet.ConvertToTwips();
  platform::TPicture picture;
  // An odd, recognizable size, so that the width of 4 read back at the end shows that the stored
  // picture arrived.
  platform::TBitmap bmp(4, 3, platform::pf24bit);
  bmp.Canvas()->Brush().SetColor(platform::clRed);
  bmp.Canvas()->FillRect(platform::Rect(0, 0, 4, 3));
  picture.SetGraphic(&bmp);
  sheet.SetInvalidPicture(&picture);

  const std::string bytes = Written(sheet);
  for (const char* name : {"HoverColor", "SelColor", "Units", "JumpCursor", "InvalidPicture.Data", "DefCodePage",
                           "ListStyles", "LineSelectCursor"})
    EXPECT_NE(bytes.find(PropName(name)), std::string::npos) << name;

  TZTStyle copy;
  ReadInto(bytes, copy);
  // Equal bytes alone would not reveal a property missing from both outputs, because the copy
  // would simply keep its default. The presence check above and the direct comparisons below cover
  // that case.
  EXPECT_EQ(Written(copy), bytes);
  EXPECT_EQ(copy.Units(), ztstuTwips);
  // 48 pixels at 15 twips each. In the same way the character spacing of 2 becomes 30 and the left
  // indent of 24 becomes 360.
  EXPECT_EQ(copy.DefTabWidth(), 720);
  EXPECT_EQ(copy.SelColor(), platform::clNavy);
  EXPECT_EQ(copy.JumpCursor(), -21);
  EXPECT_EQ(copy.LineSelectCursor(), 0);
  EXPECT_EQ(copy.FloatingLineColor(), platform::clNone);
  EXPECT_EQ(copy.EndnoteNumbering(), ztseqLowerAlpha);
  EXPECT_EQ(copy.DefCodePage(), 1251u);
  EXPECT_FALSE(copy.FootnotePageReset());
  EXPECT_EQ(copy.TextStyles()->Count(), 5);
  EXPECT_EQ(copy.TextStyles()->Items(2)->FontName(), "Courier New");
  EXPECT_EQ(copy.TextStyles()->Items(2)->CharSpacing(), 30);
  // An assertion that ends the test, because the lines after it use index 2, which needs three
  // styles.
  ASSERT_EQ(copy.ParaStyles()->Count(), 3);
  EXPECT_EQ(copy.ParaStyles()->Items(2)->LeftIndent(), 360);
  EXPECT_EQ(copy.ParaStyles()->Items(2)->Tabs()->Items(0)->Leader(), "-");
  ASSERT_EQ(copy.ListStyles()->Count(), 1);
  EXPECT_EQ(copy.ListStyles()->Items(0)->StyleName(), "Bullets");
  EXPECT_TRUE(copy.IsInvalidPictureStored());
  EXPECT_EQ(copy.InvalidPicture()->Width(), 4);
}

// The target starts with its own default styles. Reading must drop them and not append to them, so
// one style in the source has to give exactly one in the target, for text and paragraph styles
// alike.
TEST_F(ZTStyleStream, StoredStylesReplaceTheDefaults) {
  TZTStyle source;
  source.TextStyles()->Clear();
  source.TextStyles()->Add()->SetStyleName("Only");
  source.ParaStyles()->Clear();
  source.ParaStyles()->Add();
  TZTStyle target;
  ReadInto(Written(source), target);
  ASSERT_EQ(target.TextStyles()->Count(), 1);
  EXPECT_EQ(target.TextStyles()->Items(0)->StyleName(), "Only");
  EXPECT_EQ(target.ParaStyles()->Count(), 1);
  // The style that was read must refer to the sheet it now lives in, not to the source. The cast
  // compares interface pointers, whose address can differ from that of the sheet object.
  EXPECT_EQ(target.TextStyles()->Items(0)->GetZTStyle(), static_cast<IZTStyleSheet*>(&target));
}

}  // namespace
}  // namespace zt
