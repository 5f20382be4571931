/*
 * Checks the CSS lengths and the HTML list tags produced for list levels. The fixture builds one
 * style with a bullet level and an upper-roman level, and Open and Close return what a level
 * writes to a string stream. The sheet decides the unit of a printed length, so setting
 * sheet_.units gives the stored numbers a new meaning without changing them, while
 * ConvertToDifferentUnits rewrites the numbers.
 */
#include <gtest/gtest.h>

#include "foundation/styles/list_styles.h"
#include "foundation/text/css_lengths.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using style_test::TTestSheet;

TEST(CSSLengths, PixelsAndPoints) {
  TTestSheet twips;
  twips.units = ztstuTwips;
  struct Case {
    TZTStyleLength value;
    const char* text;
  };
  // Twips are divided by 20 and rounded to a tenth, ties going to the even digit: 15 is 0.75 and
  // gives 0.8, but 25 is 1.25 and gives 1.2. A zero decimal is dropped, so 219, which is 10.95,
  // gives 11pt.
  const Case cases[] = {{200, "10pt"}, {210, "10.5pt"}, {219, "11pt"},    {15, "0.8pt"},
                        {25, "1.2pt"}, {0, "0pt"},      {-15, "-0.8pt"}, {-210, "-10.5pt"}};
  for (const Case& c : cases) EXPECT_EQ(ZTCSSSize(&twips, c.value), c.text) << c.value;
  TTestSheet pixels;
  EXPECT_EQ(ZTCSSSize(&pixels, 0), "0px");
  EXPECT_EQ(ZTCSSSize(&pixels, -12), "-12px");
  EXPECT_EQ(ZTCSSSize(nullptr, 7), "7px");
}

class ListLevelHtmlTest : public ::testing::Test {
 protected:
  ListLevelHtmlTest() {
    TZTListInfo* style = styles_.Add();
    TZTListLevel* first = style->Levels().Add();
    first->SetLeftIndent(24);
    TZTListLevel* second = style->Levels().Add();
    second->SetListType(ztlstUpperRoman);
    second->SetLeftIndent(48);
    second->SetMarkerIndent(48);
    levels_ = &style->Levels();
  }
  std::string Open(Integer level, bool css) {
    platform::TStringStream out;
    levels_->Items(level)->HTMLOpenTag(out, css, &sheet_);
    return out.DataString();
  }
  std::string Close(Integer level) {
    platform::TStringStream out;
    levels_->Items(level)->HTMLCloseTag(out, true);
    return out.DataString();
  }

  // styles_ takes the address of sheet_, and levels_ points into styles_, so this order of
  // declaration matters.
  TTestSheet sheet_;
  TZTListInfos styles_{&sheet_};
  TZTListLevelCollection* levels_ = nullptr;
};

TEST_F(ListLevelHtmlTest, OpenAndCloseTags) {
  EXPECT_EQ(Open(0, true),
            "<ul style=\"text-indent: 10px; margin-left: 24px; padding-left: 0; list-style-position: outside;\">");
  // Nested lists add up their margins, so the level writes its step from the level before: 48 - 24
  // = 24. Its marker is not left of its text, which gives position inside and a text-indent of 48
  // - 48 = 0 instead of the first indent.
  EXPECT_EQ(Open(1, true),
            "<ol type=\"I\" style=\"text-indent: 0px; margin-left: 24px; padding-left: 0; list-style-position: inside;\">");
  EXPECT_EQ(Open(0, false), "<ul>");
  EXPECT_EQ(Open(1, false), "<ol type=\"I\">");
  EXPECT_EQ(Close(0), "</ul>");
  EXPECT_EQ(Close(1), "</ol>");

  const std::pair<TZTListType, const char*> types[] = {
      {ztlstDecimal, "<ol>"},          {ztlstLowerAlpha, "<ol type=\"a\">"}, {ztlstUpperAlpha, "<ol type=\"A\">"},
      {ztlstLowerRoman, "<ol type=\"i\">"}, {ztlstImageListCounter, "<ol>"}, {ztlstPicture, "<ul>"}};
  for (const auto& [type, tag] : types) {
    levels_->Items(1)->SetListType(type);
    EXPECT_EQ(Open(1, false), tag);
  }
}

TEST_F(ListLevelHtmlTest, CSSInTwips) {
  sheet_.units = ztstuTwips;
  levels_->Items(0)->SetFirstIndent(-15);
  levels_->Items(0)->SetLeftIndent(210);
  EXPECT_EQ(Open(0, true),
            "<ul style=\"text-indent: -0.8pt; margin-left: 10.5pt; padding-left: 0; list-style-position: outside;\">");
}

TEST_F(ListLevelHtmlTest, IndentsForTextVersion) {
  TZTListLevel& level = *levels_->Items(0);
  level.SetMarkerIndent(6);
  // The first line starts at the marker, 6 - 24 = -18 from the text, and the padding makes up the
  // 18.
  EXPECT_EQ(level.GetIndentCSSForTextVersion(&sheet_), "text-indent: -18px; padding-left: 18px; margin-left: 6px;");
  level.SetMarkerIndent(30);
  EXPECT_EQ(level.GetIndentCSSForTextVersion(&sheet_), "text-indent: 6px; margin-left: 24px;");
}

TEST_F(ListLevelHtmlTest, ListStylesConvertWithTheirSheet) {
  sheet_.units = ztstuTwips;
  levels_->Items(0)->SetLeftIndent(150);
  styles_.ConvertToDifferentUnits(ztstuPixels);
  EXPECT_EQ(levels_->Items(0)->LeftIndent(), 10);
  EXPECT_EQ(levels_->Items(0)->FirstIndent(), 1);  // 10 twips: never 0
  // The fixture's 48 now counts as twips: 48 / 15 = 3.2, rounded to 3.
  EXPECT_EQ(levels_->Items(1)->LeftIndent(), 3);
}

}  // namespace
}  // namespace zt
