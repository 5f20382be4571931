// Text files the document's plain-text writer saves, read back by iconv: text in the Symbol font
// and Wingdings holds the characters the page shows in UTF-16 and UTF-8, and "?" where code page
// 1252 lacks one, with the warning that names what was lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

const char* const kRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0\\fs20 "
    "Greek {\\f1 abg}\\par box {\\f2\\'fe} cross {\\f2\\'fb}\\par 3{\\f1\\'b4}4\\par {\\f1\\'b7} bullet\\par}";

// What iconv reads from the file in the encoding given, as UTF-8.
std::string ReadBack(const std::string& file, const char* encoding) {
  const peer::ToolResult r = peer::RunTool({"iconv", "-f", encoding, "-t", "UTF-8", file});
  EXPECT_TRUE(r.started) << "iconv (libc-bin) is missing";
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r.output;
}

TEST(PlainTextWriterPeer, IconvReadsTheCharactersThePageShows) {
  peer::TempDir dir;
  writer_test::TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, kRtf), rtf_ec_OK);
  struct Case {
    const char* name;
    bool unicode;
    platform::Cardinal codePage;
    const char* iconvName;
    std::string expected;  // UTF-8
    std::vector<std::string> warnings;
  };
  const std::string shown =
      "Greek \xCE\xB1\xCE\xB2\xCE\xB3\r\nbox \xE2\x98\x91 cross \xE2\x9C\x97\r\n3\xC3\x97" "4\r\n\xE2\x80\xA2 bullet";
  const Case cases[] = {
      // The byte-order mark SaveText writes first tells iconv the byte order.
      {"UTF-16", true, 0, "UTF-16", shown, {}},
      {"UTF-8", false, 65001, "UTF-8", shown, {}},
      {"1252", false, 1252, "CP1252", "Greek ???\r\nbox ? cross ?\r\n3\xC3\x97" "4\r\n\xE2\x80\xA2 bullet",
       {"5 characters that code page 1252 lacks were written as \"?\": U+03B1 \"\xCE\xB1\", U+03B2 \"\xCE\xB2\", "
        "U+03B3 \"\xCE\xB3\" and more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".txt");
    ASSERT_TRUE(doc.SaveText(file, 0, c.unicode, c.codePage));
    EXPECT_EQ(ReadBack(file, c.iconvName), c.expected);
    EXPECT_EQ(doc.TextSaveWarningMessages(), c.warnings);
  }
}

}  // namespace
}  // namespace zt
