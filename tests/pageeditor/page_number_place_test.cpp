// Where the page number stands beside the header's or the footer's lines, at the page's foot and
// at its head, in the page's metafile (what the export draws): between the band and the paper's
// edge where it fits, else between the band and the text, else where it stands without bands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pageeditor/rect_utils.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// The page is 300 high with margins of 80 at the head and the foot: the text runs from 80 to
// 220; a band's line is 15 high.
constexpr Integer kMargin = 80;

struct TBand {
  Integer lines = 0;  // none: the band shows nothing
  Integer y = 0;      // from the paper's edge
};

struct NumberPlaceCase {
  const char* name;
  TNMBVAlign align;
  TBand header, footer;
  // The room the number stands in the middle of, from the page's top; none where it stands as
  // without bands.
  std::optional<std::pair<Integer, Integer>> room;
};

void PrintTo(const NumberPlaceCase& c, std::ostream* os) { *os << c.name; }

const NumberPlaceCase kCases[] = {
    {"FooterWithRoomBelowIt", nmbvaDown, {}, {1, 40}, std::pair{260, 300}},
    {"TwoLineFooterWithRoomBelowIt", nmbvaDown, {}, {2, 40}, std::pair{260, 300}},
    // Taller than the margin: the text ends above it (at 200), the number stays below it.
    {"TallFooterWithRoomBelowIt", nmbvaDown, {}, {4, 40}, std::pair{260, 300}},
    {"FooterAtThePapersFoot", nmbvaDown, {}, {1, 0}, std::pair{220, 285}},
    {"FooterAtThePapersFootBelowAHeader", nmbvaDown, {1, 0}, {1, 0}, std::pair{220, 285}},
    {"TallFooterAtThePapersFoot", nmbvaDown, {}, {5, 0}, std::nullopt},
    {"HeaderOnly", nmbvaDown, {1, 0}, {}, std::nullopt},
    // A number at the page's head keeps clear of the header likewise.
    {"HeaderWithRoomAboveIt", nmbvaUp, {1, 40}, {}, std::pair{0, 40}},
    {"HeaderAtThePapersTop", nmbvaUp, {1, 0}, {}, std::pair{15, 80}},
    {"TallHeaderAtThePapersTop", nmbvaUp, {5, 0}, {}, std::nullopt},
    {"FooterOnlyBelowANumberAtTheHead", nmbvaUp, {}, {1, 0}, std::nullopt},
};

// A word's box in a page metafile (page pixels at zoom 100).
std::optional<TRect> BoxOf(const std::vector<TPageText>& texts, const std::string& word) {
  for (const TPageText& t : texts)
    if (t.text == word) return TRect{t.bounds.left, t.bounds.top, t.bounds.right + 1, t.bounds.bottom + 1};
  return std::nullopt;
}

class PageNumberPlace : public PaginatorTest, public ::testing::WithParamInterface<NumberPlaceCase> {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->SetMargin(20, kMargin, 20, kMargin);
    Lines(30);
  }
  // The band's editor holding `band.lines` lines "head" ("foot"), `band.y` from its edge.
  void Fill(TZentrovaEdit& editor, const TBand& band, const char16_t* word) {
    editor.Clear();
    for (Integer l = 0; l < band.lines; ++l) editor.AddNL(word, 0, 0);
    editor.Format();
  }
  // The texts page 1's metafile writes.
  std::vector<TPageText> Page1() {
    Paginate();
    return PageTextPlaces(PageMetafile(*edit, 1));
  }
};

TEST_P(PageNumberPlace, TheNumberStandsClearOfTheBandsLines) {
  const NumberPlaceCase& c = GetParam();
  edit->PageProperty().SetPageNoVAlign(c.align);
  Fill(*edit->ZTHeader(), {}, u"head");
  Fill(*edit->ZTFooter(), {}, u"foot");
  const std::optional<TRect> alone = BoxOf(Page1(), "1");
  ASSERT_TRUE(alone) << "no page number without bands";
  edit->PageProperty().SetHeaderY(c.header.y);
  edit->PageProperty().SetFooterY(c.footer.y);
  Fill(*edit->ZTHeader(), c.header, u"head");
  Fill(*edit->ZTFooter(), c.footer, u"foot");
  const std::vector<TPageText> texts = Page1();
  const std::optional<TRect> number = BoxOf(texts, "1");
  ASSERT_TRUE(number) << "no page number";
  if (!c.room) {
    EXPECT_EQ(number->top, alone->top);
    return;
  }
  const auto [from, to] = *c.room;
  EXPECT_NEAR((number->top + number->bottom) / 2.0, (from + to) / 2.0, 1.5)
      << number->top << "-" << number->bottom << " in " << from << "-" << to;
  for (const TPageText& t : texts) {
    if (t.text != "head" && t.text != "foot" && t.text != "line") continue;
    const TRect word{t.bounds.left, t.bounds.top, t.bounds.right, t.bounds.bottom};
    TRect meet;
    EXPECT_FALSE(IntersectRect(meet, word, *number)) << t.text << " at " << word.top << "-" << word.bottom;
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, PageNumberPlace, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nmb::test
