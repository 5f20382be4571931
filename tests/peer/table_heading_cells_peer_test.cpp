// A LibreOffice table whose heading cells are bordered all round and whose body cells share
// their borders, as Chromium shows the HTML engine's page and LibreOffice the RTF engine's file:
// every vertical rule of the heading row stands where the body rows' does, once, as on our PNG
// page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/formats/graphics/png_engine.h"
#include "export/formats/rtf/rtf_engine.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/page_pictures.h"
#include "tests/peer/python_script.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

using namespace ox;

// The centres of the vertical rules of each band of the table between two horizontal rules.
std::vector<std::vector<double>> TableGrid(const std::string& picture) {
  const peer::ToolResult r =
      peer::RunTool({peer::kPython, zt::source_paths::PeerSourceDir() + "/table_grid.py", picture});
  EXPECT_TRUE(r.started) << "python3 is missing; scripts/setup_tests installs it with python3-pil";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::vector<double>> bands;
  std::istringstream in(r.output);
  for (std::string text; std::getline(in, text);) {
    std::istringstream line(text);
    int top = 0, bottom = 0;
    line >> top >> bottom;
    std::vector<double> centres;
    for (double x; line >> x;) centres.push_back(x);
    bands.push_back(centres);
  }
  return bands;
}

std::string Text(const std::vector<std::vector<double>>& bands) {
  std::ostringstream out;
  for (const std::vector<double>& band : bands) {
    for (const double x : band) out << x << ' ';
    out << '\n';
  }
  return out.str();
}

// The heading row and the two body rows, each crossed by the table's four vertical rules at the
// places of `reference` (within a third of a pixel).
void ExpectGrid(const std::string& picture, const std::vector<double>& reference, const std::string& what) {
  SCOPED_TRACE(what);
  const std::vector<std::vector<double>> bands = TableGrid(picture);
  ASSERT_EQ(bands.size(), 3u) << Text(bands);
  for (const std::vector<double>& band : bands) {
    ASSERT_EQ(band.size(), reference.size()) << Text(bands);
    for (std::size_t i = 0; i < band.size(); ++i) EXPECT_NEAR(band[i], reference[i], 0.3) << Text(bands);
  }
}

TEST(TableHeadingCellsPeer, HeadingCellsStandOverTheBodyCellsInChromiumAndLibreOffice) {
  peer::TempDir dir;
  peer::TEditorDocument doc(peer::ReadWholeFile(zt::source_paths::TestDataDir() + "/libreoffice_table_heading.rtf"), dir);
  ASSERT_TRUE(doc.loaded);
  ToxPNGEngine png;
  const std::vector<std::string> pngFiles = doc.Export(png, dir, "page");
  ASSERT_EQ(pngFiles.size(), 1u);
  const std::vector<std::vector<double>> ours = TableGrid(pngFiles[0]);
  ASSERT_EQ(ours.size(), 3u) << Text(ours);
  ASSERT_EQ(ours[0].size(), 4u) << Text(ours);
  ExpectGrid(pngFiles[0], ours[0], "our PNG page");

  ASSERT_TRUE(peer::HtmlPagePicture(doc, dir, dir.File("chromium.png")));
  ExpectGrid(dir.File("chromium.png"), ours[0], "Chromium's HTML page");

  ToxRTFEngine rtf;
  const std::vector<std::string> rtfFiles = doc.Export(rtf, dir, "table.rtf");
  ASSERT_EQ(rtfFiles.size(), 1u);
  const std::string lo = peer::LibreOfficeConvert(rtfFiles[0], "pdf", dir);
  ASSERT_FALSE(lo.empty());
  ASSERT_TRUE(peer::PdfPagePicture(lo, dir.File("lo.png")));
  ExpectGrid(dir.File("lo.png"), ours[0], "LibreOffice's RTF page");
}

}  // namespace
}  // namespace ox_test
