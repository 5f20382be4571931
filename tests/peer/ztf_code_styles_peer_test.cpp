// A native-format document whose own text style marks script markup as HTML code, loaded with
// the demo's options and saved by both HTML writers: headless Chromium runs nothing of it. With
// the reader option that lets a stream's styles be code, the same markup does run, which shows
// that the browser would have caught it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/styles/zt_style.h"
#include "interchange/document_interchange.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/ztf_code_styles.h"
#include "tests/peer/chromium.h"
#include "tests/peer/tool_runner.h"
#include "viewer/viewer.h"

namespace zt {
namespace {

// The <title> of a document the browser dumped.
std::string DomTitle(const std::string& dom) {
  const std::size_t open = dom.find("<title>");
  if (open == std::string::npos) return "<no title>";
  const std::size_t from = open + 7;
  return dom.substr(from, dom.find("</title>", from) - from);
}

TEST(ZTFCodeStylesPeer, ChromiumRunsNoScriptOfALoadedStyleUnlessAllowed) {
  InstallDocumentInterchange();
  platform::TMemoryStream bytes;
  code_styles::WriteHostileZTF(bytes);
  peer::TempDir dir;
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "by default");
    TZTStyle sheet;
    TZentrova viewer;
    viewer.SetStyle(&sheet);
    TZTFOptions options = code_styles::kDemoZTFOptions;
    if (allowed) options.Include(ztfoLoadCodeStyles);
    viewer.SetZTFOptions(options);
    viewer.SetZTFTextStylesReadMode(ztf_sInsertMerge);
    bytes.SetPosition(0);
    ASSERT_TRUE(viewer.LoadZTFFromStream(bytes));
    const std::string html = dir.File(allowed ? "allowed.htm" : "default.htm");
    const std::string htmlEx = dir.File(allowed ? "allowed-css.htm" : "default-css.htm");
    ASSERT_TRUE(viewer.SaveHTML(html, u"Letter", "img", 0));
    ASSERT_TRUE(viewer.SaveHTMLEx(htmlEx, u"Letter", "img", u"", u"", u"", 0));
    for (const std::string& file : {html, htmlEx}) {
      SCOPED_TRACE(file);
      const std::optional<std::string> dom = peer::ChromiumDom(file, dir);
      ASSERT_TRUE(dom.has_value());
      EXPECT_EQ(DomTitle(*dom), allowed ? "PWN" : "Letter") << *dom;
      // Escaped, the markup is the paragraph's text.
      if (!allowed) {
        EXPECT_NE(dom->find("&lt;img src=x onerror="), std::string::npos) << *dom;
      }
    }
  }
}

}  // namespace
}  // namespace zt
