// The RTF reader on files written by independent producers: LibreOffice (from HTML and flat ODT
// documents made here) and pandoc (from Markdown). Each file must read without error, and the
// text the reader reports must be the text LibreOffice itself finds in the same file.
// LibreOffice starts slowly, so the test makes one soffice run per conversion over all files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using peer::FindTool;

// One soffice run with a profile of its own, so that it neither meets another running soffice
// nor touches the user's.
void Soffice(const peer::TempDir& dir, const std::vector<std::string>& options, const std::vector<std::string>& files) {
  std::vector<std::string> args = {FindTool("soffice"), "--headless", "--norestore",
                                   "-env:UserInstallation=file://" + dir.File("profile")};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), files.begin(), files.end());
  const peer::ToolResult result = peer::RunTool(args);
  ASSERT_TRUE(result.started && result.exitCode == 0) << result.errors;
}

struct ReadResult {
  TZTRTFErrorCode code;
  std::string text;  // UTF-8, a line feed before every run that starts a paragraph or a line
  int tableEvents = 0;
};

ReadResult ReadRTF(const std::string& path) {
  TZTRTFReader reader;
  ReadResult result{};
  bool any = false;
  auto add = [&](const std::u16string& text, TZTRTFPosition position) {
    if (any && position != rtf_ts_ContinuePara) result.text += "\n";
    result.text += platform::UTF16ToUTF8(text);
    any = true;
  };
  // 8-bit text is in the code page of its font, as the import takes it.
  reader.OnNewText = [&](TZTRTFReader* r, const TZTAnsiString& text, TZTRTFPosition position) {
    add(platform::AnsiToWide(text, r->GetCurrentCodePage()), position);
  };
  reader.OnNewUnicodeText = [&](TZTRTFReader*, const TZTUnicodeString& text, TZTRTFPosition position) {
    add(text, position);
  };
  reader.OnTable = [&](TZTRTFReader*, TZTRTFTableEventKind, bool&) { ++result.tableEvents; };
  result.code = reader.ReadFromFile(path);
  return result;
}

// LibreOffice's plain text without its byte-order mark and final line ends; with `labels`, the
// list and outline labels that it writes before such paragraphs (spaces for a tab, a bullet and
// a space) are taken off too: the RTF holds them as list properties, not as text.
std::string LibreOfficeText(const std::string& path, bool labels) {
  std::string text = peer::ReadWholeFile(path);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!labels) return text;
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::size_t lead = line.find_first_not_of(' ');
    if (lead == std::string::npos) lead = line.size();
    if (line.compare(lead, 4, "\xE2\x80\xA2 ") == 0) lead += 4;
    line.erase(0, lead);
    out += line;
    if (end < text.size()) out += "\n";
    start = end + 1;
  }
  return out;
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

const char* const kHTML =
    "<html><head><meta charset=\"utf-8\"></head><body>\n"
    "<h1>Title h\xC3\xA9" "ading</h1>\n"
    "<p>First <b>bold</b> and <i>italic</i> text with caf\xC3\xA9, \xE2\x82\xAC and \xE2\x80\x94 dash.</p>\n"
    "<p>Second paragraph<br>with a line break.</p>\n"
    "<table border=\"1\"><tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>B2 \xC3\xBC</td></tr></table>\n"
    "<ul><li>one</li><li>two</li></ul>\n"
    "<p>\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC \xD0\xB8 \xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9</p>\n"
    "</body></html>\n";

const char* const kFlatODT =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
    "<office:automatic-styles><style:style style:name=\"B\" style:family=\"text\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style></office:automatic-styles>\n"
    "<office:body><office:text>\n"
    "<text:h text:outline-level=\"1\">Report</text:h>\n"
    "<text:p>Plain and <text:span text:style-name=\"B\">bold</text:span> \xE2\x80\x9Cquoted\xE2\x80\x9D text"
    "<text:tab/>after a tab.</text:p>\n"
    "<text:p/>\n"
    "<table:table><table:table-column table:number-columns-repeated=\"2\"/>"
    "<table:table-row><table:table-cell><text:p>x1</text:p></table:table-cell>"
    "<table:table-cell><text:p>y1</text:p><text:p>y1b</text:p></table:table-cell></table:table-row>"
    "</table:table>\n"
    "<text:p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E and \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA</text:p>\n"
    "</office:text></office:body></office:document>\n";

const char* const kMarkdown =
    "# Title h\xC3\xA9" "ading\n\n"
    "First **bold** and *italic* caf\xC3\xA9, \xE2\x82\xAC \xE2\x80\x94 dash.\n\n"
    "| A | B |\n|---|---|\n| a1 | b1 \xC3\xBC |\n\n"
    "- one\n- two\n\n"
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC and a [link](http://example.com/).\n";

class RTFReaderPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  }
  peer::TempDir dir_;
};

TEST_F(RTFReaderPeer, LibreOfficeFilesReadWithLibreOfficesText) {
  peer::WriteWholeFile(dir_.File("page.html"), kHTML);
  peer::WriteWholeFile(dir_.File("report.fodt"), kFlatODT);
  Soffice(dir_, {"--infilter=HTML (StarWriter)", "--convert-to", "rtf", "--outdir", dir_.File("rtf")},
          {dir_.File("page.html")});
  Soffice(dir_, {"--convert-to", "rtf", "--outdir", dir_.File("rtf")}, {dir_.File("report.fodt")});
  Soffice(dir_, {"--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir_.File("txt")},
          {dir_.File("rtf/page.rtf"), dir_.File("rtf/report.rtf")});

  const ReadResult page = ReadRTF(dir_.File("rtf/page.rtf"));
  ASSERT_EQ(page.code, rtf_ec_OK);
  EXPECT_EQ(TrimEnd(page.text), LibreOfficeText(dir_.File("txt/page.txt"), true));
  EXPECT_NE(page.text.find("caf\xC3\xA9, \xE2\x82\xAC and \xE2\x80\x94 dash."), std::string::npos) << page.text;
  EXPECT_NE(page.text.find("\nB2 \xC3\xBC\n"), std::string::npos) << page.text;
  EXPECT_GE(page.tableEvents, 8);  // start, four cells, two rows, end

  const ReadResult report = ReadRTF(dir_.File("rtf/report.rtf"));
  ASSERT_EQ(report.code, rtf_ec_OK);
  EXPECT_EQ(TrimEnd(report.text), LibreOfficeText(dir_.File("txt/report.txt"), true));
  EXPECT_NE(report.text.find("\xE2\x80\x9Cquoted\xE2\x80\x9D text\tafter a tab."), std::string::npos) << report.text;
  EXPECT_NE(report.text.find("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E and \xD7\xA2"), std::string::npos) << report.text;
}

TEST_F(RTFReaderPeer, PandocFilesReadWithLibreOfficesText) {
  if (FindTool("pandoc").empty()) GTEST_SKIP() << "pandoc is not installed; scripts/setup installs it";
  peer::WriteWholeFile(dir_.File("notes.md"), kMarkdown);
  const peer::ToolResult pandoc =
      peer::RunTool({FindTool("pandoc"), "-s", "-f", "markdown", "-t", "rtf", "-o", dir_.File("notes.rtf"),
                     dir_.File("notes.md")});
  ASSERT_TRUE(pandoc.started && pandoc.exitCode == 0) << pandoc.errors;
  Soffice(dir_, {"--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir_.File("txt")}, {dir_.File("notes.rtf")});

  const ReadResult notes = ReadRTF(dir_.File("notes.rtf"));
  ASSERT_EQ(notes.code, rtf_ec_OK);
  EXPECT_EQ(TrimEnd(notes.text), LibreOfficeText(dir_.File("txt/notes.txt"), false));
  EXPECT_NE(notes.text.find("caf\xC3\xA9, \xE2\x82\xAC \xE2\x80\x94 dash."), std::string::npos) << notes.text;
  EXPECT_NE(notes.text.find("\xE2\x80\xA2\tone"), std::string::npos) << notes.text;
  EXPECT_EQ(notes.tableEvents, 8);  // start, four cells, two rows, end at the next paragraph
}

}  // namespace
}  // namespace zt
