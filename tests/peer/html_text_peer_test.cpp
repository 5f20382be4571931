// HTML escaping and the Symbol-font entities read back by libxml2's HTML parser (`xmllint`).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/html_text.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// Returns what `xmllint --html --xpath <xpath>` prints for `html`.
std::string XPathOfHTML(const std::string& html, const std::string& xpath) {
  peer::ToolResult result = peer::RunTool({"xmllint", "--html", "--xpath", xpath, "-"}, html);
  EXPECT_TRUE(result.started && result.exitCode == 0) << "xmllint failed: " << result.errors;
  return result.output;
}

std::string Page(const std::string& body) {
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body>" +
         body + "</body></html>";
}

const std::string kNbsp = "\xC2\xA0";

TEST(HTMLTextPeer, EscapedTextAndAttributesReadBack) {
  const std::string text = MakeHTMLTextA("a  <b> & \"q\"   end ", false, true);
  const std::string attr = MakeHTMLAttrValue("say \"hi\" <&> 'x'");
  const std::string page = Page("<p id=\"t\" title=\"" + attr + "\">" + text + "</p>");
  EXPECT_EQ(XPathOfHTML(page, "string(//p)"),
            "a" + kNbsp + " <b> & \"q\"" + kNbsp + kNbsp + " end" + kNbsp + "\n");
  EXPECT_EQ(XPathOfHTML(page, "string(//p/@title)"), "say \"hi\" <&> 'x'\n");
}

TEST(HTMLTextPeer, SymbolEntitiesAreKnownToTheParser) {
  // Every entry of the table (but the bytes copied as they are that are markup or not UTF-8);
  // a name the parser does not know would stay as "&name;".
  std::string symbols;
  for (int code = 0x20; code <= 0xFE; ++code) {
    if (code != '&' && code != '<' && code != '>' && code != 0xB0) symbols += static_cast<char>(code);
  }
  const std::string html = SymbolTextToHTMLA(symbols);
  const std::string decoded = XPathOfHTML(Page("<p>" + html + "</p>"), "string(//p)");
  EXPECT_EQ(decoded.find('&'), std::string::npos) << decoded;
  // alpha, Delta, trade, the character references 977 (theta symbol) and 9679 (black circle).
  for (const char* expected : {"\xCE\xB1", "\xCE\x94", "\xE2\x84\xA2", "\xCF\x91", "\xE2\x97\x8F"}) {
    EXPECT_NE(decoded.find(expected), std::string::npos) << expected;
  }
}

}  // namespace
}  // namespace zt
