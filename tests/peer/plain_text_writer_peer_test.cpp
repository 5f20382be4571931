// Text files the document's plain-text writer saves, read back by iconv: text in the Symbol font
// and Wingdings holds the characters the page shows in UTF-16 and UTF-8, and "?" where code page
// 1252 lacks one, with the warning that names what was lost; the text of footnotes and endnotes
// the same.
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

// A save in one encoding and what iconv must read from it.
struct TSaveCase {
  const char* name;
  bool unicode;
  platform::Cardinal codePage;
  const char* iconvName;
  std::string expected;  // UTF-8
  std::vector<std::string> warnings;
};

// Saves the document as each case says (SaveText, the byte-order mark first in UTF-16, which
// tells iconv the byte order) and reads every file back.
void ExpectIconvReads(writer_test::TWriterDoc& doc, const std::vector<TSaveCase>& cases) {
  peer::TempDir dir;
  for (const TSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".txt");
    ASSERT_TRUE(doc.SaveText(file, 0, c.unicode, c.codePage));
    EXPECT_EQ(ReadBack(file, c.iconvName), c.expected);
    EXPECT_EQ(doc.TextSaveWarningMessages(), c.warnings);
  }
}

TEST(PlainTextWriterPeer, IconvReadsTheCharactersThePageShows) {
  writer_test::TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, kRtf), rtf_ec_OK);
  const std::string shown =
      "Greek \xCE\xB1\xCE\xB2\xCE\xB3\r\nbox \xE2\x98\x91 cross \xE2\x9C\x97\r\n3\xC3\x97" "4\r\n\xE2\x80\xA2 bullet";
  ExpectIconvReads(
      doc, {{"UTF-16", true, 0, "UTF-16", shown, {}},
            {"UTF-8", false, 65001, "UTF-8", shown, {}},
            {"1252", false, 1252, "CP1252", "Greek ???\r\nbox ? cross ?\r\n3\xC3\x97" "4\r\n\xE2\x80\xA2 bullet",
             {"5 characters that code page 1252 lacks were written as \"?\": U+03B1 \"\xCE\xB1\", U+03B2 "
              "\"\xCE\xB2\", U+03B3 \"\xCE\xB3\" and more"}}});
}

// A footnote and an endnote whose text holds Greek, CJK, a grinning face (U+1F600) and Symbol's
// "abg" (αβγ on the page).
TEST(PlainTextWriterPeer, IconvReadsTheNotesAsThePageShowsThem) {
  writer_test::TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(
                doc, "{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f0\\fs20 "
                     "Foot{\\super\\chftn}{\\footnote {\\super\\chftn} \\u945?\\u946? \\u20013?\\u25991? "
                     "\\u-10179?\\u-8704? {\\f1 abg}} end{\\super\\chftn}{\\footnote\\ftnalt {\\super\\chftn} "
                     "\\u948? \\u26085? \\u-10179?\\u-8704? {\\f1 d}}\\par}"),
            rtf_ec_OK);
  const std::string face = "\xF0\x9F\x98\x80";
  const std::string shown = "Foot1 [1 \xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87 " + face +
                            " \xCE\xB1\xCE\xB2\xCE\xB3] end[i]\r\n\r\ni \xCE\xB4 \xE6\x97\xA5 " + face + " \xCE\xB4";
  ExpectIconvReads(
      doc, {{"UTF-16", true, 0, "UTF-16", shown, {}},
            {"UTF-8", false, 65001, "UTF-8", shown, {}},
            {"1252", false, 1252, "CP1252", "Foot1 [1 ?? ?? ? ???] end[i]\r\n\r\ni ? ? ? ?",
             {"12 characters that code page 1252 lacks were written as \"?\": U+03B1 \"\xCE\xB1\", U+03B2 "
              "\"\xCE\xB2\", U+4E2D \"\xE4\xB8\xAD\" and more"}}});
}

}  // namespace
}  // namespace zt
