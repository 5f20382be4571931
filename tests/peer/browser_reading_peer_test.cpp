// What browsers and other readers make of the page exports: Chromium and librsvg keep the space
// a text of an SVG page begins with, and unrtf and pandoc read the RTF engine's accented letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/formats/rtf/rtf_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/right_to_left_lines.h"

namespace ox_test {
namespace {

using namespace ox;

// A bold run between regular ones: the run after it begins with its space.
TEST(BrowserReadingPeer, SvgTextsKeepTheSpaceTheyBeginWith) {
  peer::TempDir dir;
  peer::TEditorDocument doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs32 one \\b two\\b0  three\\par}", dir);
  ASSERT_TRUE(doc.loaded);
  ToxSVGEngine svg;
  const std::vector<std::string> files = doc.Export(svg, dir, "page");
  ASSERT_EQ(files.size(), 1u);
  const peer::ToolResult r = peer::RunTool({"rsvg-convert", "-b", "white", "-o", dir.File("rsvg.png"), files[0]});
  ASSERT_TRUE(r.started) << "rsvg-convert is missing; scripts/setup_tests installs librsvg2-bin";
  ASSERT_TRUE(peer::ChromiumScreenshot(files[0], dir.File("chromium.png"), 794, 1123, dir));
  for (const char* shot : {"rsvg.png", "chromium.png"}) {
    SCOPED_TRACE(shot);
    const std::vector<peer::TInkLine> lines = peer::InkLines(dir.File(shot));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].words, 3) << "words joined";
  }
}

// Letters of the code page above 127 as escapes: unrtf (which drops raw 8-bit bytes) and pandoc
// read them.
TEST(BrowserReadingPeer, RtfReadersTakeTheAccentedLetters) {
  peer::TempDir dir;
  peer::TEditorDocument doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Caf\\'e9 na\\'efve \\'bcber\\par}", dir);
  ASSERT_TRUE(doc.loaded);
  ToxRTFEngine rtf;
  const std::vector<std::string> files = doc.Export(rtf, dir, "page.rtf");
  ASSERT_EQ(files.size(), 1u);
  const std::string bytes = peer::ReadWholeFile(files[0]);
  EXPECT_EQ(bytes.find_first_of(std::string("\xE9\xEF\xBC")), std::string::npos) << "raw 8-bit letters";
  const peer::ToolResult unrtf = peer::RunTool({"unrtf", "--text", files[0]});
  ASSERT_TRUE(unrtf.started) << "unrtf is missing; scripts/setup_tests installs it";
  // unrtf writes its text in ISO 8859-1.
  EXPECT_NE(unrtf.output.find("Caf\xE9 na\xEFve \xBC"), std::string::npos) << unrtf.output;
  const peer::ToolResult pandoc = peer::RunTool({"pandoc", "-f", "rtf", "-t", "plain", files[0]});
  ASSERT_TRUE(pandoc.started) << "pandoc is missing; scripts/setup_tests installs it";
  EXPECT_EQ(pandoc.exitCode, 0) << pandoc.errors;
  EXPECT_NE(pandoc.output.find("Caf\xC3\xA9 na\xC3\xAFve \xC2\xBC"), std::string::npos) << pandoc.output;
  EXPECT_EQ(pandoc.errors.find("WARNING"), std::string::npos) << pandoc.errors;
}

}  // namespace
}  // namespace ox_test
