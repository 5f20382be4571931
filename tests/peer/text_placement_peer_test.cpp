// Character placement checked against HarfBuzz's `hb-shape` run on the same font files: the
// glyphs in visual order and the advance of every cluster, with the visual order itself
// asserted for each line. Fonts are realised at an em of 2048 pixels, their design units, so
// hb-shape's default font size gives the same numbers.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/text_placement.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

struct TShapedGlyph {
  std::uint32_t glyph;
  int cluster;  // character index within the shaped text
  int advance;
};

// "[82=0+1253|5044=1+1980]" -> glyphs.
std::vector<TShapedGlyph> ParseHbShape(const std::string& output) {
  std::vector<TShapedGlyph> glyphs;
  std::string body = output.substr(0, output.find('\n'));
  if (body.size() < 2 || body.front() != '[' || body.back() != ']') return glyphs;
  std::istringstream items(body.substr(1, body.size() - 2));
  for (std::string item; std::getline(items, item, '|');) {
    TShapedGlyph g{};
    char eq = 0, plus = 0;
    std::istringstream fields(item);
    fields >> g.glyph >> eq >> g.cluster >> plus >> g.advance;
    if (eq == '=' && plus == '+') glyphs.push_back(g);
  }
  return glyphs;
}

// A directional run of the line as hb-shape is to see it.
struct TSegment {
  int start, length;
  const char* direction;
  const char* script;
};

struct TCase {
  const char* name;
  const char16_t* face;
  std::u16string text;
  std::uint32_t flags;
  std::vector<std::uint32_t> order;  // expected lpOrder
  std::vector<TSegment> segments;    // in visual order
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }

class TextPlacementPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(TextPlacementPeer, MatchesHbShape) {
  const TCase& c = GetParam();
  LOGFONTW lf;
  lf.lfHeight = -2048;
  std::u16string(c.face).copy(lf.lfFaceName, LF_FACESIZE - 1);
  TFontObject font(lf);
  const TFontInstance& instance = *font.Instance();
  ASSERT_EQ(instance.Face().Tables().unitsPerEm, 2048);
  TPlacement placement;
  ASSERT_TRUE(PlaceText(instance, c.text, c.flags, false, 0, placement));
  EXPECT_EQ(placement.order, c.order);

  std::string features = "-kern";
  if (!(c.flags & GCP_LIGATE)) features += ",-liga,-clig";
  std::vector<std::uint32_t> expectedGlyphs;
  for (const TSegment& s : c.segments) {
    const std::string text = UTF16ToUTF8(c.text.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.length)));
    peer::ToolResult run = peer::RunTool({"hb-shape", "--no-glyph-names", "--features=" + features,
                                          std::string("--direction=") + s.direction, std::string("--script=") + s.script,
                                          instance.Face().Path(), text});
    ASSERT_TRUE(run.started) << "hb-shape is not installed";
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<TShapedGlyph> shaped = ParseHbShape(run.output);
    ASSERT_FALSE(shaped.empty()) << run.output;
    // Cluster advances: hb-shape's against the sum of our advances over the cluster's characters.
    std::map<int, int> clusters;
    for (const TShapedGlyph& g : shaped) {
      expectedGlyphs.push_back(g.glyph);
      clusters[g.cluster] += g.advance;
    }
    for (auto it = clusters.begin(); it != clusters.end(); ++it) {
      const int end = std::next(it) == clusters.end() ? s.length : std::next(it)->first;
      int ours = 0;
      for (int i = it->first; i < end; ++i) ours += placement.dx[placement.order[static_cast<std::size_t>(s.start + i)]];
      EXPECT_EQ(ours, it->second) << "cluster at " << s.start + it->first;
    }
  }
  EXPECT_EQ(placement.glyphs, expectedGlyphs);
}

constexpr std::uint32_t kLigate = GCP_REORDER | GCP_GLYPHSHAPE | GCP_LIGATE | GCP_DIACRITIC;
constexpr std::uint32_t kNoLigate = GCP_REORDER | GCP_GLYPHSHAPE | GCP_DIACRITIC;

INSTANTIATE_TEST_SUITE_P(
    Lines, TextPlacementPeer,
    ::testing::Values(
        TCase{"DejaVuOfficeLigated", u"DejaVu Sans", u"office", kLigate, {0, 1, 2, 3, 4, 5}, {{0, 6, "ltr", "Latn"}}},
        TCase{"DejaVuOfficePlain", u"DejaVu Sans", u"office", kNoLigate, {0, 1, 2, 3, 4, 5}, {{0, 6, "ltr", "Latn"}}},
        TCase{"LiberationOffice", u"Arial", u"office", kLigate, {0, 1, 2, 3, 4, 5}, {{0, 6, "ltr", "Latn"}}},
        TCase{"TahomaOffice", u"Tahoma", u"office", kLigate, {0, 1, 2, 3, 4, 5}, {{0, 6, "ltr", "Latn"}}},
        TCase{"HebrewWithDigits",
              u"DejaVu Sans",
              u"\u05E9\u05DC\u05D5\u05DD 123",
              kLigate,
              {7, 6, 5, 4, 3, 0, 1, 2},
              {{5, 3, "ltr", "Hebr"}, {0, 5, "rtl", "Hebr"}}},
        TCase{"Arabic", u"DejaVu Sans", u"\u0633\u0644\u0627\u0645", kLigate, {3, 2, 1, 0}, {{0, 4, "rtl", "Arab"}}},
        TCase{"MixedLine",
              u"DejaVu Sans",
              u"abc \u05D0\u05D1\u05D2 def",
              kLigate,
              {0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10},
              {{0, 4, "ltr", "Latn"}, {4, 3, "rtl", "Hebr"}, {7, 4, "ltr", "Latn"}}}));

}  // namespace
}  // namespace platform
