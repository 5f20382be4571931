// The RTF writer's files read by LibreOffice: every sample document converts to text and to
// flat ODT without complaint; the text is the document's; tables keep their grid (cells, merged
// cells), lists their numbers, the pictures their count and right-to-left paragraphs their
// direction. One soffice run per target format converts all the files.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/interchange/sample_documents.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using namespace writer_test;

// LibreOffice's text without its byte-order mark, with LF line ends, without empty lines and
// without the list labels it writes before list paragraphs (kept apart, in order).
struct TLibreOfficeText {
  std::string text;
  std::vector<std::string> labels;
};

TLibreOfficeText ReadLibreOfficeText(const std::string& path, const std::vector<std::string>& knownLabels) {
  std::string raw = peer::ReadWholeFile(path);
  if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
  TLibreOfficeText result;
  std::size_t start = 0;
  while (start < raw.size()) {
    std::size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    std::string line = raw.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t lead = line.find_first_not_of(" \t");
    if (lead == std::string::npos) continue;
    line.erase(0, lead);
    for (const std::string& label : knownLabels) {
      if (line.rfind(label, 0) == 0 && line.size() > label.size() && (line[label.size()] == '\t' || line[label.size()] == ' ')) {
        result.labels.push_back(label);
        line.erase(0, label.size() + 1);
        break;
      }
    }
    if (!result.text.empty()) result.text += "\n";
    result.text += line;
  }
  return result;
}

class RTFWriterPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  }
  // One soffice run converting every file to `format` into the folder `out`.
  void Convert(const std::string& format, const std::string& out, const std::vector<std::string>& files) {
    std::vector<std::string> args = {peer::FindTool("soffice"), "--headless", "--norestore",
                                     "-env:UserInstallation=file://" + dir_.File("profile"), "--convert-to", format,
                                     "--outdir", out};
    args.insert(args.end(), files.begin(), files.end());
    const peer::ToolResult result = peer::RunTool(args);
    ASSERT_TRUE(result.started && result.exitCode == 0) << result.errors;
    EXPECT_EQ(result.errors.find("Error"), std::string::npos) << result.errors;
  }
  peer::TempDir dir_;
};

// Every sample is saved with 8-bit alternatives after every Unicode character and without them
// (the viewer's own options).
struct TSavedSample {
  const TSample* sample;
  TZTRTFOptions options;
  std::string base;  // the file name without its extension
};

TEST_F(RTFWriterPeer, LibreOfficeReadsEverySample) {
  std::vector<TSavedSample> saved;
  std::vector<std::string> files;
  for (const TZTRTFOptions options : {ZTRTFOptionBit(ztrtfDuplicateUnicode), TZTRTFOptions{0}})
    for (const TSample& sample : Samples()) {
      saved.push_back({&sample, options, "sample" + std::to_string(saved.size())});
      TWriterDoc doc;
      files.push_back(dir_.File(saved.back().base + ".rtf"));
      peer::WriteWholeFile(files.back(), SampleRTF(sample, doc, options));
    }
  Convert("txt:Text (encoded):UTF8", dir_.File("txt"), files);
  Convert("fodt", dir_.File("fodt"), files);
  for (const TSavedSample& s : saved) {
    const TSample& sample = *s.sample;
    SCOPED_TRACE(testing::Message() << sample.name << " options " << s.options);
    const std::string& base = s.base;
    const TLibreOfficeText text = ReadLibreOfficeText(dir_.File("txt/" + base + ".txt"), sample.listLabels);
    EXPECT_EQ(text.text, sample.text);
    EXPECT_EQ(text.labels, sample.listLabels);
    const std::string fodt = peer::ReadWholeFile(dir_.File("fodt/" + base + ".fodt"));
    ASSERT_FALSE(fodt.empty());
    EXPECT_EQ(CountOf(fodt, "<table:table-cell"), sample.tableCells);
    EXPECT_EQ(CountOf(fodt, "<table:covered-table-cell"), sample.coveredCells);
    EXPECT_EQ(CountOf(fodt, "<draw:image"), sample.pictures);
    // Right-to-left paragraphs come with a paragraph style of that writing mode.
    EXPECT_EQ(Contains(fodt, "style:writing-mode=\"rl-tb\""), sample.rightToLeftParagraphs > 0);
    if (sample.coveredCells > 0) {
      // The merged cells keep their spans: one across two columns, one down two rows.
      EXPECT_EQ(CountOf(fodt, "table:number-columns-spanned=\"2\""), 1);
      EXPECT_EQ(CountOf(fodt, "table:number-rows-spanned=\"2\""), 1);
    }
    if (sample.hasHeaderFooter) {
      // Every character of each story, none skipped after a Unicode one.
      const std::string scripts = platform::UTF16ToUTF8(kStoryScripts);
      EXPECT_NE(fodt.find("Page header" + scripts + "<"), std::string::npos) << fodt;
      EXPECT_NE(fodt.find("Page footer" + scripts + "<"), std::string::npos) << fodt;
      EXPECT_NE(fodt.find("<text:note text:id"), std::string::npos);
      EXPECT_NE(fodt.find("The note" + scripts + "<"), std::string::npos) << fodt;
    }
  }
}

}  // namespace
}  // namespace zt
