// Text runs printed into a recorded metafile and converted by emf2svg-conv: the SVG holds each
// run at its start and, for a run printed through the enlarged format canvas, the marks of its
// spaces at the characters' measured positions (emf2svg-conv places a text by its reference
// point only, so per-character positions show through the marks).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/sysutils.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct TSvgText {
  std::string text;
  double x = 0, y = 0, size = 0;
};

std::vector<TSvgText> TextsOf(const std::string& svg) {
  static const std::regex element(
      R"re(<text [^>]*x="([-0-9.]+)" y="([-0-9.]+)" font-size="([0-9.]+)"[^>]*><!\[CDATA\[(.*?)\]\]></text>)re");
  std::vector<TSvgText> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[4], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  return out;
}

class TextRunPeer : public ::testing::Test {
 protected:
  TextRunPeer() : savedPpi_(ZTPixelsPerInch) {
    ZTPixelsPerInch = 96;
    gi = sheet.GraphicInterface();
    style = sheet.TextStyles()->Items(0);
    style->SetFontName("Liberation Sans");
    style->SetSize(20);
  }
  ~TextRunPeer() override { ZTPixelsPerInch = savedPpi_; }

  TZTStyle sheet;
  TZTGraphicInterface* gi;
  TFontInfo* style;

 private:
  Integer savedPpi_;
};

TEST_F(TextRunPeer, Emf2SvgShowsPrintedRunsAndTheirCharacterPositions) {
  peer::TempDir dir;
  const std::string emf = dir.File("run.emf"), svg = dir.File("run.svg");
  const std::u16string name = Utf16(emf);
  const platform::TRect frame{0, 0, platform::EmfPixelsToHimetric(600) - 1, platform::EmfPixelsToHimetric(100) - 1};
  platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, name.c_str(), &frame, nullptr);
  platform::TCanvas canvas;
  canvas.SetHandle(dc);

  // A run stretched over its box, drawn on the canvas directly.
  sheet.ApplyStyle(&canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  sheet.ApplyStyleColor(&canvas, 0, {}, true, ztcmColor);
  style->Draw(UnicodeToRaw(u"ABCDEFGH"), &canvas, 0, 0, 40, 30, 400, 30, 0, &sheet, {}, true, true, ztcmColor,
              ztbdUnspecified, nullptr, gi);

  // A run with a leading gap and shown spaces, printed through the format canvas: the drawing
  // canvas holds the enlarged font and is scaled down while the text and marks are drawn.
  platform::TBitmap formatBitmap(4, 4, platform::pf24bit);
  TCanvas* format = formatBitmap.Canvas();
  gi->SetMapMode(&canvas, platform::MM_ANISOTROPIC);
  gi->SetWindowExtEx(&canvas, 1, 1, nullptr);
  gi->SetViewportExtEx(&canvas, 1, 1, nullptr);
  sheet.ApplyStyle(&canvas, 0, ztbdUnspecified, false, nullptr, false, true);
  const std::u16string spaced = u"A B C";
  style->Draw(UnicodeToRaw(spaced), &canvas, 0, 15, 40, 60, 300, 30, 0, &sheet, {zttsSpecialCharacters}, true, true,
              ztcmColor, ztbdUnspecified, format, gi);
  canvas.SetHandle(nullptr);
  platform::DeleteEnhMetaFile(platform::CloseEnhMetaFile(dc));

  // Where the marks belong: the spaces' starts on the format canvas plus the centring offset.
  sheet.ApplyStyle(format, 0, ztbdUnspecified, false, nullptr, false, true);
  std::vector<Integer> ext(spaced.size());
  Integer fit = 0;
  TSize size, space, dot;
  gi->GetTextExtentExPoint_W(format, spaced.data(), static_cast<Integer>(spaced.size()), 1 << 30, &fit, ext.data(),
                             size);
  gi->GetTextExtentPoint32_W(format, u" ", 1, space);
  gi->GetTextExtentPoint32_W(format, u"\u00B7", 1, dot);
  const Integer offset = static_cast<Integer>(platform::Round((space.cx - dot.cx) / 2.0L));
  const double scale = CanvasScaleFactor;

  peer::ToolResult r = peer::RunTool({"/usr/bin/emf2svg-conv", "-i", emf, "-o", svg});
  ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string out = peer::ReadWholeFile(svg);
  const std::vector<TSvgText> texts = TextsOf(out);
  ASSERT_EQ(texts.size(), 4u) << out;

  EXPECT_EQ(texts[0].text, "ABCDEFGH");
  EXPECT_NEAR(texts[0].x, 40, 0.01);
  EXPECT_NEAR(texts[0].size, 27, 0.5);  // 20 points at 96 pixels per inch
  EXPECT_GT(texts[0].y, 30 + 0.7 * texts[0].size);  // the baseline below the top
  EXPECT_LT(texts[0].y, 30 + texts[0].size);

  EXPECT_EQ(texts[1].text, "A B C");
  EXPECT_NEAR(texts[1].x, 55, 0.01);
  EXPECT_NEAR(texts[1].size, 26.67, 0.5);
  EXPECT_NEAR(texts[1].y - texts[0].y, 30, 1.0);

  const char* middleDot = "\xC2\xB7";
  for (int k = 0; k < 2; ++k) {
    const TSvgText& mark = texts[2 + static_cast<std::size_t>(k)];
    const Integer start = ext[static_cast<std::size_t>(2 * k)];  // the space is character 1 or 3
    EXPECT_EQ(mark.text, middleDot);
    EXPECT_NEAR(mark.x, 55 + (start + offset) / scale, 0.011) << k;
    EXPECT_NEAR(mark.y, texts[1].y, 0.01);
  }
  EXPECT_GT(texts[3].x - texts[2].x, 15);  // a letter and a space apart
}

}  // namespace
}  // namespace zt
