// The page-layout editor's page metafiles read by outside programs: emf2svg-conv converts every
// page of the sample document, and LibreOffice renders a page so that its text sits where our
// own raster rendering of the page puts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/pageeditor/nimbara_fixture.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/tool_runner.h"

namespace nmb::test {
namespace {

using namespace platform;

// The page's own background: not white, so LibreOffice's picture shows where the page lies.
constexpr TColor kPageColor = 0xE8F8FF;

std::string SofficePath() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/opt/libreoffice/program"}) {
    const std::string path = std::string(dir) + "/soffice";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Rows that hold dark (text) pixels inside `box` of a surface, mapped onto `rows` rows.
std::vector<bool> InkRows(const TPixelSurface& s, const TRect& box, int rows) {
  std::vector<bool> ink(static_cast<std::size_t>(rows), false);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (emf_peer::ChannelDistance(s.GetPixel(x, y), 0) < 200) {
        ink[static_cast<std::size_t>((y - box.top) * rows / box.Height())] = true;
        break;
      }
  return ink;
}

// The box of everything that differs from the page colour.
TRect PageBox(const TPixelSurface& s) {
  TRect box{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (emf_peer::ChannelDistance(s.GetPixel(x, y), 0xFFFFFF) > 16) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

class PageOutputPeer : public NimbaraTest {
 protected:
  void SetUp() override {
    NimbaraTest::SetUp();
    ASSERT_TRUE(edit->LoadZTF(SamplePath()));
    edit->Format();
    H().Pump();
    ASSERT_GE(edit->PageCount(), 2);
  }
  std::string WritePage(Integer pageNo) {
    const std::vector<Byte> bytes = PageMetafile(*edit, pageNo);
    const std::string file = dir.File("page" + std::to_string(pageNo) + ".emf");
    peer::WriteWholeFile(file, std::string(bytes.begin(), bytes.end()));
    return file;
  }
  peer::TempDir dir;
};

TEST_F(PageOutputPeer, Emf2SvgConvertsEveryPage) {
  for (Integer pageNo = 1; pageNo <= edit->PageCount(); ++pageNo) {
    SCOPED_TRACE("page " + std::to_string(pageNo));
    const std::string emf = WritePage(pageNo), svg = emf + ".svg";
    const peer::ToolResult r = peer::RunTool({"/usr/bin/emf2svg-conv", "-i", emf, "-o", svg});
    ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    const std::string text = peer::ReadWholeFile(svg);
    EXPECT_NE(text.find("<text"), std::string::npos);
    // The page number of the page is among its texts.
    EXPECT_NE(text.find("<![CDATA[" + std::to_string(pageNo) + "]]>"), std::string::npos);
  }
  // The title of page 1.
  EXPECT_NE(peer::ReadWholeFile(dir.File("page1.emf.svg")).find("Nimbara"), std::string::npos);
}

// A framed paragraph on a pale background (the sample's "Note" style) that runs over three pages,
// each page's metafile converted by emf2svg-conv and rendered by rsvg-convert: page 1 closes the
// frame at the bottom of its slice, page 2 frames its part all round on the background.
TEST_F(PageOutputPeer, AParagraphCutByPagesIsFramedOnEachPage) {
  zt::TZTStyle& style = *edit->ZentrovaEdit()->Style();
  Integer boxed = -1;
  for (Integer n = 0; n < style.ParaStyles()->Count() && boxed < 0; ++n) {
    const zt::TParaInfo* para = style.ParaStyles()->Items(n);
    if (para->Border()->Style() != zt::ztbNone && para->Background()->Color() != clNone) boxed = n;
  }
  ASSERT_GE(boxed, 0) << "the sample has no framed paragraph style";
  const zt::TParaInfo& para = *style.ParaStyles()->Items(boxed);
  TZentrovaEdit& main = *edit->ZentrovaEdit();
  main.Clear();
  for (int n = 0; n < 5; ++n) main.AddNL(u"A plain line before the box.", 0, 0);
  std::u16string words;
  for (int n = 0; n < 700; ++n) words += u"framed words run on ";
  main.AddNL(words, 0, boxed);
  edit->Format();
  H().Pump();
  ASSERT_GE(edit->PageCount(), 3);

  const Integer w = edit->PageWidth100Pix(), h = edit->PageHeight100Pix();
  auto render = [&](Integer pageNo) {
    const std::string emf = WritePage(pageNo), svg = emf + ".svg", png = emf + ".png";
    peer::ToolResult r = peer::RunTool({"/usr/bin/emf2svg-conv", "-i", emf, "-o", svg});
    EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
    r = peer::RunTool({"rsvg-convert", "-b", "white", "-w", std::to_string(w), "-h", std::to_string(h), "-o", png, svg});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    auto image = std::make_unique<TPngImage>();
    TFileStream stream(png, fmOpenRead);
    image->LoadFromStream(stream);
    return image;
  };
  // The rows of the page in which most of the text column has the colour c (within slack in every
  // channel).
  const Integer left = edit->LeftMargin100Pix(), right = w - edit->RightMargin100Pix();
  auto rowsOf = [&](const TPixelSurface& page, TColor c, int slack) {
    std::vector<Integer> rows;
    for (Integer y = 0; y < page.Height(); ++y) {
      Integer count = 0;
      for (Integer x = left; x < right; ++x) count += emf_peer::ChannelDistance(page.GetPixel(x, y), c) <= slack;
      if (count > (right - left) * 3 / 4) rows.push_back(y);
    }
    return rows;
  };
  const Integer textTop = edit->GetHeaderOffs();
  const TColor frame = para.Border()->Color(), back = para.Background()->Color();

  const std::unique_ptr<TPngImage> first = render(1), second = render(2);
  ASSERT_EQ(first->Width(), w);
  // Page 1: the frame's top above the box's first line and its bottom on the slice's last row.
  const std::vector<Integer> frame1 = rowsOf(first->Surface(), frame, 40);
  ASSERT_EQ(frame1.size(), 2u) << testing::PrintToString(frame1);
  EXPECT_NEAR(frame1[1], textTop + edit->RectRich(1).Height() - 1, 1);
  EXPECT_FALSE(rowsOf(first->Surface(), back, 4).empty());
  // Page 2: the frame's top on the slice's first row, its bottom on the slice's last row, the
  // background between them.
  const std::vector<Integer> frame2 = rowsOf(second->Surface(), frame, 40);
  ASSERT_EQ(frame2.size(), 2u) << testing::PrintToString(frame2);
  EXPECT_NEAR(frame2[0], textTop, 1);
  EXPECT_NEAR(frame2[1], textTop + edit->RectRich(2).Height() - 1, 1);
  const std::vector<Integer> back2 = rowsOf(second->Surface(), back, 4);
  ASSERT_FALSE(back2.empty());
  EXPECT_GT(back2.front(), frame2[0]);
  EXPECT_LT(back2.back(), frame2[1]);
  EXPECT_GT(back2.size(), static_cast<std::size_t>(frame2[1] - frame2[0]) / 4);
}

TEST_F(PageOutputPeer, LibreOfficePutsTheTextWhereOurRasterDoes) {
  if (SofficePath().empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs libreoffice-draw-nogui";
  edit->BackgroundProperty().SetGlobalPageBackgroundColor(kPageColor);
  const Integer w = edit->PageWidth100Pix(), h = edit->PageHeight100Pix();
  const std::string emf = WritePage(1);
  const peer::ToolResult r =
      peer::RunTool({SofficePath(), "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
                     "--convert-to", "png", "--outdir", dir.File("out"), emf});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  TPngImage png;
  TFileStream stream(dir.File("out/page1.png"), fmOpenRead);
  png.LoadFromStream(stream);
  const TPixelSurface& theirs = png.Surface();
  const TRect box = PageBox(theirs);
  // The whole page, fitted onto LibreOffice's own page: its shape kept.
  ASSERT_GT(box.Width(), w / 2);
  EXPECT_NEAR(static_cast<double>(box.Height()) / box.Width(), static_cast<double>(h) / w, 0.01);

  TBitmap ours;
  ours.SetSize(w, h);
  edit->DrawPage(1, w, h, 0, 0, ours.Canvas(), true, true, false);
  const TPixelSurface& mine = ours.Surface();
  // Text lines: the rows that carry ink agree (a row of one is near a row of the other).
  const std::vector<bool> a = InkRows(theirs, box, h), b = InkRows(mine, TRect{0, 0, w, h}, h);
  auto near = [&](const std::vector<bool>& v, int y) {
    for (int d = -3; d <= 3; ++d)
      if (y + d >= 0 && y + d < h && v[static_cast<std::size_t>(y + d)]) return true;
    return false;
  };
  int inkRows = 0, matched = 0;
  for (int y = 0; y < h; ++y) {
    if (!b[static_cast<std::size_t>(y)]) continue;
    ++inkRows;
    if (near(a, y)) ++matched;
  }
  ASSERT_GT(inkRows, h / 4);
  EXPECT_GE(matched, inkRows * 9 / 10) << matched << " of " << inkRows;
  // The title's first row and the last text row lie within a few pixels of each other.
  const auto first = [](const std::vector<bool>& v) { return std::find(v.begin(), v.end(), true) - v.begin(); };
  const auto last = [](const std::vector<bool>& v) { return v.rend() - std::find(v.rbegin(), v.rend(), true); };
  EXPECT_NEAR(first(a), first(b), 4);
  EXPECT_NEAR(last(a), last(b), 4);
}

}  // namespace
}  // namespace nmb::test
