// The sample document exported page by page: a viewer holding it stands in for the page-layout
// editor, each page being the viewer scrolled to that page and painted into the page's
// metafile. Every page comes back as text items in document order.
#include "export/core/interface/export_interface.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/spy_engine.h"
#include "tests/export/core/viewer_pages.h"

namespace ox_test {
namespace {

using namespace ox;

constexpr Integer kPageWidth = 600, kPageHeight = 400;

TEST(SampleDocumentExport, EveryPageOfTheSampleBecomesItsText) {
  TSampleViewer sample(kPageWidth, kPageHeight);
  ASSERT_TRUE(sample.loaded);
  zt::TZentrova& viewer = sample.viewer;
  TViewerPages& pages = sample.pages;
  ASSERT_GE(pages.PageCount(), 3);

  TTempFolder folder;
  TSpyEngine engine;
  engine.processMetafiles = true;
  engine.SetReferencePoint(rpPage);
  engine.SetFileName(folder.File("sample"));
  ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  intf.RenderDocument(pages);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_TRUE(engine.MetafileWarnings().Empty());

  // The text of each page, and where it lies.
  std::vector<std::string> pageText(static_cast<std::size_t>(pages.PageCount()) + 1);
  std::size_t page = 0;
  int texts = 0;
  for (const std::string& line : engine.log) {
    if (line.rfind("StartPage ", 0) == 0) page = std::stoul(line.substr(10));
    if (line.rfind("Text content '", 0) != 0) continue;
    ++texts;
    const std::size_t end = line.rfind("' @");
    pageText.at(page) += line.substr(14, end - 14) + " ";
    const std::string at = line.substr(end + 3);
    const double x = std::stod(at.substr(0, at.find(','))), y = std::stod(at.substr(at.find(',') + 1));
    // The viewer paints whole lines, so lines cut by the page's edges lie partly beyond it.
    EXPECT_TRUE(x >= 0 && x < kPageWidth && y > -kPageHeight && y < 2 * kPageHeight) << line;
  }
  EXPECT_GT(texts, 20);
  EXPECT_EQ(pageText[1].rfind("Nimbara", 0), 0u) << pageText[1].substr(0, 200);
  EXPECT_EQ(engine.log.back(), "FinishDocument pages=" + std::to_string(pages.PageCount()));
  // The first item's words appear on page 1 in document order.
  std::string first;
  for (Integer i = 0, found = 0; i < viewer.ItemCount() && found < 2; ++i) {
    if (viewer.GetItemStyle(i) < 0) continue;
    first += platform::UTF16ToUTF8(viewer.GetItemText(i)) + " ";
    ++found;
  }
  std::size_t at = 0;
  for (std::size_t start = 0; start < first.size();) {
    const std::size_t space = first.find(' ', start);
    const std::string word = first.substr(start, space - start);
    start = space + 1;
    if (word.empty()) continue;
    const std::size_t found = pageText[1].find(word, at);
    ASSERT_NE(found, std::string::npos) << word << " in " << pageText[1].substr(0, 300);
    at = found + word.size();
  }
}

}  // namespace
}  // namespace ox_test
