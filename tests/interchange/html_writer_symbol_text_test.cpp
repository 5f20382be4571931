// Text in a symbol font through the document's HTML writers: a browser that lacks the face (or
// whose face of that name takes the text as characters) shows the characters the codes mean, so
// they are written as those characters, in the face the document names.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/sysutils.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using html_test::HTML;
using html_test::THTMLCall;
using writer_test::TWriterDoc;

// Symbol "abg" and its bullet code, and Wingdings "J" (a smiling face), as 8-bit codes and as the
// codes a symbol font's character map holds (U+F061 ...).
const std::string kCodes =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0\\fs20 "
    "Greek {\\f1 abg} bullet {\\f1\\'b7} face {\\f2 J}\\par}";
const std::string kPrivateUseCodes =
    "{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0\\fs20 "
    "Greek {\\f1\\u-3999?\\u-3998?\\u-3993?} bullet {\\f1\\u-3913?} face {\\f2\\u-4022?}\\par}";

struct TWriterCase {
  const char* name;
  const std::string* rtf;
  bool css;
  TZTSaveOptions options;
};

const TWriterCase kCases[] = {
    {"simple", &kCodes, false, 0},
    {"simple UTF-8", &kCodes, false, ztsoUTF8},
    {"simple XHTML", &kPrivateUseCodes, false, ztsoXHTML | ztsoUTF8},
    {"CSS", &kCodes, true, 0},
    {"CSS UTF-8", &kCodes, true, ztsoUTF8},
    {"CSS private use", &kPrivateUseCodes, true, 0},
    {"CSS inline XHTML", &kPrivateUseCodes, true, ztsoInlineCSS | ztsoXHTML | ztsoUTF8},
};

TEST(HTMLWriterSymbolText, SymbolFontTextIsWrittenAsTheCharactersItShows) {
  for (const TWriterCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TWriterDoc doc;
    ASSERT_EQ(import_test::ImportAdding(doc, *c.rtf), rtf_ec_OK);
    THTMLCall call;
    call.css = c.css;
    call.options = c.options;
    const std::string html = HTML(doc, call);
    const bool utf8 = (c.options & ztsoUTF8) != 0;
    // alpha beta gamma, the bullet U+2022 and the white smiling face U+263A.
    const std::string greek = utf8 ? "\xCE\xB1\xCE\xB2\xCE\xB3" : "&#945;&#946;&#947;";
    const std::string bullet = utf8 ? "\xE2\x80\xA2" : "&#8226;";
    const std::string face = utf8 ? "\xE2\x98\xBA" : "&#9786;";
    EXPECT_NE(html.find(greek), std::string::npos) << html;
    EXPECT_NE(html.find(bullet), std::string::npos) << html;
    EXPECT_NE(html.find(face), std::string::npos) << html;
    EXPECT_EQ(html.find(">abg<"), std::string::npos) << html;
    EXPECT_EQ(html.find(">J<"), std::string::npos) << html;
    EXPECT_EQ(html.find("&#183;"), std::string::npos) << html;
    // The faces stay named (the import keeps font names in lower case).
    const std::string lower = platform::LowerCase(html);
    if (!c.css) {
      EXPECT_NE(lower.find("<font face=\"symbol\">" + greek + "</font>"), std::string::npos) << html;
      EXPECT_NE(lower.find("<font face=\"symbol\">" + bullet + "</font>"), std::string::npos) << html;
      EXPECT_NE(lower.find("<font face=\"wingdings\">" + face + "</font>"), std::string::npos) << html;
    } else {
      EXPECT_NE(lower.find("font-family: 'wingdings'"), std::string::npos) << html;
    }
  }
}

}  // namespace
}  // namespace zt
