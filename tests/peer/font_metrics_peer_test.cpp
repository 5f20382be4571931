// Font metrics checked against values python3 fontTools computes from the same font files by
// the GDI rules: design units scaled by em / unitsPerEm, rounded half away from zero; ascent
// and descent from usWinAscent/usWinDescent; external leading from the hhea line gap minus
// what the Windows extent already covers; underline from post, strike-out from OS/2.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

// Prints one line per height: the values in the order of the fields compared below.
constexpr const char* kScript = R"PY(
import math, sys
from fontTools.ttLib import TTFont
def r(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)
t = TTFont(sys.argv[1])
upem = t['head'].unitsPerEm
os2, hhea, post, head = t['OS/2'], t['hhea'], t['post'], t['head']
for arg in sys.argv[2:]:
    em = -int(arg)
    s = em / upem
    asc, desc = r(os2.usWinAscent * s), r(os2.usWinDescent * s)
    gap = max(0, hhea.lineGap - ((os2.usWinAscent + os2.usWinDescent) - (hhea.ascent - hhea.descent)))
    values = [asc, desc, asc + desc - em, r(gap * s), r(os2.xAvgCharWidth * s), r(hhea.advanceWidthMax * s),
              r(post.underlinePosition * s), r(post.underlineThickness * s),
              r(os2.yStrikeoutPosition * s), r(os2.yStrikeoutSize * s), r(post.italicAngle * 10),
              r(os2.sTypoAscender * s), r(os2.sTypoDescender * s), r(hhea.ascent * s), r(hhea.descent * s),
              r(os2.ySubscriptYSize * s), r(os2.ySubscriptYOffset * s),
              r(os2.ySuperscriptYSize * s), r(os2.ySuperscriptYOffset * s),
              r(head.xMin * s), r(head.yMax * s), r(head.xMax * s), r(head.yMin * s), upem, os2.usWeightClass]
    print(' '.join(str(v) for v in values))
)PY";

// The order and number of these values must match the `values` list in kScript: the vectors are
// compared whole, so a field added to one side alone fails every case. Most are in pixels, but the
// italic angle is in tenths of a degree, and the em square and weight are unscaled.
std::vector<int> OurValues(const TFontObject& font) {
  const std::vector<Byte>& record = font.OutlineTextMetrics();
  OUTLINETEXTMETRICW otm;
  // The record is a plain byte vector, so it is copied into a real struct rather than read through
  // a cast pointer; it has to hold at least sizeof otm bytes.
  std::memcpy(&otm, record.data(), sizeof otm);
  const TEXTMETRICW& tm = otm.otmTextMetrics;
  return {tm.tmAscent,
          tm.tmDescent,
          tm.tmInternalLeading,
          tm.tmExternalLeading,
          tm.tmAveCharWidth,
          tm.tmMaxCharWidth,
          otm.otmsUnderscorePosition,
          otm.otmsUnderscoreSize,
          otm.otmsStrikeoutPosition,
          static_cast<int>(otm.otmsStrikeoutSize),
          otm.otmItalicAngle,
          otm.otmAscent,
          otm.otmDescent,
          otm.otmMacAscent,
          otm.otmMacDescent,
          otm.otmptSubscriptSize.y,
          otm.otmptSubscriptOffset.y,
          otm.otmptSuperscriptSize.y,
          otm.otmptSuperscriptOffset.y,
          otm.otmrcFontBox.left,
          otm.otmrcFontBox.top,
          otm.otmrcFontBox.right,
          otm.otmrcFontBox.bottom,
          static_cast<int>(otm.otmEMSquare),
          tm.tmWeight};
}

// A face as an application asks for it, and the font file that the request must resolve to.
struct TFontCase {
  const char16_t* face;
  int weight;
  bool italic;
  // The bare file name, without its directory; it also labels the case in test output.
  const char* file;
};

// googletest finds this by argument-dependent lookup, so it has to stay in TFontCase's namespace.
void PrintTo(const TFontCase& c, std::ostream* os) { *os << c.file; }

class FontMetricsPeer : public ::testing::TestWithParam<TFontCase> {};

TEST_P(FontMetricsPeer, AgreesWithFontTools) {
  const TFontCase& c = GetParam();
  // Negative heights ask for the em size, which the script gets back by negating them: -13 is an
  // em of 13, so 1000 units of a 2048-unit font become 6.35, rounded to 6. At -1333 they become
  // 650.9, so 651, which shows much smaller scaling errors.
  const std::vector<int> heights = {-13, -16, -133, -1333};
  LOGFONTW lf;
  lf.lfWeight = c.weight;
  lf.lfItalic = c.italic;
  std::u16string(c.face).copy(lf.lfFaceName, LF_FACESIZE - 1);
  lf.lfHeight = heights[0];
  const std::string path = TFontObject(lf).Instance()->Face().Path();
  // The script reads whichever file was picked, so a wrong substitute would still agree with
  // itself; only this check catches it.
  ASSERT_EQ(path.substr(path.find_last_of('/') + 1), c.file);

  std::vector<std::string> args = {"/usr/bin/python3", "-c", kScript, path};
  for (int h : heights) args.push_back(std::to_string(h));
  peer::ToolResult run = peer::RunTool(args);
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::istringstream lines(run.output);
  // The script prints its lines in the order of its arguments, so line and height pair up by
  // position.
  for (int h : heights) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream fields(line);
    std::vector<int> expected;
    // Reading stops at the first thing that is no integer, and the shorter vector then fails the
    // comparison.
    for (int v; fields >> v;) expected.push_back(v);
    lf.lfHeight = h;
    EXPECT_EQ(OurValues(TFontObject(lf)), expected) << "height " << h;
  }
}

// The bold and italic cases must find a styled file of their own, and the italic one also tests a
// slanted face's angle.
INSTANTIATE_TEST_SUITE_P(Faces, FontMetricsPeer,
                         ::testing::Values(TFontCase{u"Arial", 400, false, "LiberationSans-Regular.ttf"},
                                           TFontCase{u"Times New Roman", 400, true, "LiberationSerif-Italic.ttf"},
                                           TFontCase{u"Courier New", 700, false, "LiberationMono-Bold.ttf"},
                                           TFontCase{u"DejaVu Sans", 400, false, "DejaVuSans.ttf"},
                                           TFontCase{u"Tahoma", 700, false, "tahomabd.ttf"}));

}  // namespace
}  // namespace platform
