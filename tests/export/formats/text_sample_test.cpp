// The sample document through the plain-text engine, the viewer standing in for the page-layout
// editor: every word of the document's text appears in the file in reading order.
#include <sstream>

#include "export/core/interface/export_interface.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/export/formats/text_fixture.h"

namespace ox_test {
namespace {

TEST(TextSample, EveryWordOfTheSampleAppearsInReadingOrder) {
  TSampleViewer sample(600, 400);
  ASSERT_TRUE(sample.loaded);
  ASSERT_GE(sample.pages.PageCount(), 3);
  zt_test::TempDir folder;
  ToxTextEngine engine;
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(folder.File("sample"));
  std::vector<std::string> files;
  RecordOutputFiles(engine, files);
  ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  intf.RenderDocument(sample.pages);
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  ASSERT_EQ(files, (std::vector<std::string>{folder.File("sample.txt")}));
  const std::string text = ReadFile(files[0]);

  const std::vector<std::string> words = DocumentWords(sample.viewer);
  ASSERT_GT(words.size(), 100u);
  std::size_t at = 0;
  for (const std::string& word : words) {
    const std::size_t found = text.find(word, at);
    ASSERT_NE(found, std::string::npos) << "\"" << word << "\" after offset " << at << ": "
                                        << text.substr(at > 200 ? at - 200 : 0, 600);
    at = found + word.size();
  }
  // Every page ends in its form feed line.
  std::size_t feeds = 0;
  for (std::size_t p = text.find("\f\r\n"); p != std::string::npos; p = text.find("\f\r\n", p + 3)) ++feeds;
  EXPECT_EQ(feeds, static_cast<std::size_t>(sample.pages.PageCount()));
}

}  // namespace
}  // namespace ox_test
