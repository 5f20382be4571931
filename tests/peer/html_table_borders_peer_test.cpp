// A bordered table read from RTF and exported to HTML and XHTML: tidy and xmllint accept the
// pages, and every border in them is solid, as the page draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/core/interface/export_interface.h"
#include "export/formats/html/html_engine.h"
#include "interchange/document_interchange.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/file_bytes.h"

namespace ox_test {
namespace {

using namespace ox;

// Two cells with single borders all round, and a paragraph after them.
const char* const kBorderedTable =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
    "\\trowd\\trgaph100"
    "\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx2500"
    "\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15\\cellx5000\n"
    "\\pard\\intbl Alpha\\cell Beta\\cell\\row\n"
    "\\pard Tail\\par}";

TEST(HtmlTableBordersPeer, BordersOfATableAreSolidInBothLanguages) {
  if (peer::FindTool("tidy").empty() || !std::filesystem::exists(kXhtmlDtd))
    GTEST_SKIP() << "tidy or w3c-sgml-lib is missing; scripts/setup installs them";
  zt::InstallDocumentInterchange();
  TSampleViewer document(794, 1123, [](zt::TZentrova& viewer) {
    platform::TStringStream rtf(kBorderedTable);
    return viewer.LoadRTFFromStream(rtf);
  });
  ASSERT_TRUE(document.loaded);
  peer::TempDir dir;
  ToxHTMLEngine html;
  ToxXHTMLEngine xhtml;
  for (ToxCustomHTMLEngine* engine : {static_cast<ToxCustomHTMLEngine*>(&html), static_cast<ToxCustomHTMLEngine*>(&xhtml)}) {
    const bool isXhtml = engine == &xhtml;
    SCOPED_TRACE(isXhtml ? "xhtml" : "html");
    engine->Preferences().SetShowSetupDialog(false);
    engine->Preferences().SetOpenAfterCreate(false);
    engine->SetFileName(dir.File(isXhtml ? "xtable" : "table"));
    ToxNimbaraInterface intf;
    intf.SetEngine(engine);
    intf.RenderDocument(document.pages);
    ASSERT_EQ(engine->EngineStatus(), esFinished);
    const std::string file = engine->HTMLFileNames().front();
    const peer::ToolResult check = isXhtml ? peer::RunTool({"xmllint", "--noout", "--dtdvalid", kXhtmlDtd, file})
                                           : peer::RunTool({"tidy", "-q", "-e", "-win1252", file});
    EXPECT_EQ(check.exitCode, 0) << check.errors << check.output;
    const std::string any = isXhtml ? "//*[local-name()='div']" : "//div";
    EXPECT_EQ(XPath(file, "count(" + any + "[contains(., 'Alpha')])", !isXhtml), "1");
    EXPECT_EQ(XPath(file, "count(" + any + "[contains(., 'Beta')])", !isXhtml), "1");
    // Each cell a box bordered all round, and nothing but solid borders.
    EXPECT_EQ(XPath(file, "count(" + any + "[contains(@style, 'border: 1px solid #000000')])", !isXhtml), "2")
        << zt_test::ReadWholeFile(file);
    EXPECT_EQ(XPath(file, "count(//@style[contains(., 'dashed') or contains(., 'dotted')])", !isXhtml), "0");
  }
}

}  // namespace
}  // namespace ox_test
