// The sample document through the plain-text engine, its file read by outside programs: iconv
// decodes it as Windows-1252 (the system code page) and finds the document's first words, and
// od -c shows every line ended by CR LF and every page by a form feed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/formats/text/text_engine.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

std::size_t CountOf(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + piece.size())) ++count;
  return count;
}

TEST(TextExportPeer, IconvDecodesTheSampleAndOdShowsCrLfAndFormFeeds) {
  TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  const Integer pages = sample.pages.PageCount();
  ASSERT_GE(pages, 2);
  peer::TempDir dir;
  ToxTextEngine engine;
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(dir.File("sample"));
  ToxNimbaraInterface intf;
  intf.SetEngine(&engine);
  intf.RenderDocument(sample.pages);
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string file = dir.File("sample.txt");

  const peer::ToolResult decoded = peer::RunTool({"iconv", "-f", "CP1252", "-t", "UTF-8", file});
  ASSERT_EQ(decoded.exitCode, 0) << decoded.errors;
  // The first words of the document, as iconv decodes them.
  std::string first;
  for (Integer i = 0; i < sample.viewer.ItemCount() && first.empty(); ++i)
    if (sample.viewer.GetItemStyle(i) >= 0) first = platform::UTF16ToUTF8(sample.viewer.GetItemText(i));
  ASSERT_FALSE(first.empty());
  EXPECT_NE(decoded.output.find(first.substr(0, first.find(' '))), std::string::npos) << decoded.output.substr(0, 400);

  // One line of od output; characters are shown in fields of four.
  const peer::ToolResult dump = peer::RunTool({"od", "-An", "-c", "-w1000000000", file});
  ASSERT_EQ(dump.exitCode, 0) << dump.errors;
  const std::size_t lineEnds = CountOf(dump.output, "\\n");
  EXPECT_GT(lineEnds, static_cast<std::size_t>(pages) * 10);
  EXPECT_EQ(CountOf(dump.output, "  \\r  \\n"), lineEnds);
  EXPECT_EQ(CountOf(dump.output, "  \\f  \\r  \\n"), static_cast<std::size_t>(pages));
  // The file ends with the last page's form feed line.
  const std::string trimmed = dump.output.substr(0, dump.output.find_last_not_of(" \n") + 1);
  EXPECT_TRUE(trimmed.ends_with("\\f  \\r  \\n")) << trimmed.substr(trimmed.size() - 40);
}

// Separator mode as a CSV file: Python's csv module reads every field back whole.
TEST(TextExportPeer, PythonsCsvReaderReadsTheFieldsOfSeparatorMode) {
  peer::TempDir dir;
  ToxTextEngine engine;
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(dir.File("fields"));
  engine.SetMeasurementUnit(muPixels);
  engine.SetUseSeparator(true);
  engine.SetColumnSpacing(-1);
  engine.SetInsertPageBreaks(false);
  engine.BeginDoc();
  const double row = 40;
  const std::u16string fields[][3] = {{u"1,234", u"say \"hi\"", u"plain"}, {u"a, b, c", u"\"", u"9"}};
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 3; ++c) engine.TextOut(20 + 150 * static_cast<double>(c), row * static_cast<double>(r + 1), fields[r][c]);
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const peer::ToolResult read = peer::RunTool(
      {"python3", "-c",
       "import csv,sys\n"
       "for row in csv.reader(open(sys.argv[1], newline='', encoding='cp1252')):\n"
       "    if row: print('|'.join(row))\n",
       dir.File("fields.txt")});
  ASSERT_EQ(read.exitCode, 0) << read.errors;
  EXPECT_EQ(read.output, "1,234|say \"hi\"|plain\na, b, c|\"|9\n");
}

}  // namespace
}  // namespace ox_test
