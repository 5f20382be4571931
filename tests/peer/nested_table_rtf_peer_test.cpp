// Tables nested two and three deep written as RTF: LibreOffice reads every cell's text once and
// in order (it drops a table whose nested rows it cannot read), and our reader reads the same
// grids back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/codepage.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using namespace writer_test;

// A rows x cols table whose cells hold "<prefix><row><col>", appended to doc.
TZTTableItemInfo& AddNamedTable(TCustomZTData& doc, Integer rows, Integer cols, const std::string& prefix) {
  auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &doc);
  table->ParaNo = 0;
  for (Integer r = 0; r < rows; ++r)
    for (Integer c = 0; c < cols; ++c)
      table_test::SetText(*table->GetCells(r, c), platform::UTF8ToUTF16(prefix + std::to_string(r) + std::to_string(c)));
  TZTTableItemInfo& raw = *table;
  doc.AddItem(u"", std::move(table));
  return raw;
}

// Each level: a 2 x 2 table after the text "<prefix>text" in cell (0, 0) of the level above.
void AddNestedTables(TWriterDoc& doc, int depth) {
  TZTTableItemInfo* table = &doc.AddTable(2, 2);
  for (Integer r = 0; r < 2; ++r)
    for (Integer c = 0; c < 2; ++c)
      table_test::SetText(*table->GetCells(r, c), u"Outer" + platform::UTF8ToUTF16(std::to_string(r) + std::to_string(c)));
  for (int level = 2; level <= depth; ++level) {
    TZTTableCellData& cell = *table->GetCells(0, 0);
    table = &AddNamedTable(cell, 2, 2, "Level" + std::to_string(level) + "Cell");
  }
}

// The cells' texts in document order: a cell's own text, then the cells of a table inside it.
void CellTexts(TCustomZTData& doc, std::vector<std::string>& texts) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(i))) {
      for (Integer r = 0; r < table->RowCount(); ++r)
        for (Integer c = 0; c < table->ColCount(); ++c)
          if (TZTTableCellData* cell = table->GetCells(r, c)) CellTexts(*cell, texts);
    } else if (!doc.GetItemTextA(i).empty()) {
      texts.push_back(doc.GetItemTextA(i));
    }
  }
}

// The grids of every table, nested ones included, as "rows x cols" in document order.
void Shapes(TCustomZTData& doc, std::vector<std::string>& shapes) {
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(i))) {
      shapes.push_back(std::to_string(table->RowCount()) + "x" + std::to_string(table->ColCount()));
      for (Integer r = 0; r < table->RowCount(); ++r)
        for (Integer c = 0; c < table->ColCount(); ++c)
          if (TZTTableCellData* cell = table->GetCells(r, c)) Shapes(*cell, shapes);
    }
}

class NestedTableRTFPeer : public ::testing::TestWithParam<int> {};

TEST_P(NestedTableRTFPeer, LibreOfficeAndOurReaderReadEveryCell) {
  const int depth = GetParam();
  TWriterDoc doc;
  AddNestedTables(doc, depth);
  doc.FormatAll();
  std::vector<std::string> texts, shapes;
  CellTexts(doc, texts);
  Shapes(doc, shapes);
  ASSERT_EQ(texts.size(), 4u + 4u * static_cast<std::size_t>(depth - 1));
  const std::string rtf = RTF(doc);

  TWriterDoc back;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(import_test::Import(back, rtf, settings), rtf_ec_OK);
  std::vector<std::string> backTexts, backShapes;
  CellTexts(back, backTexts);
  Shapes(back, backShapes);
  EXPECT_EQ(backTexts, texts);
  EXPECT_EQ(backShapes, shapes);

  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("nested.rtf"), rtf);
  const peer::ToolResult r = peer::RunTool({soffice, "--headless", "--norestore",
                                            "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to",
                                            "txt:Text (encoded):UTF8", "--outdir", dir.File("out"), dir.File("nested.rtf")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::string text = peer::ReadWholeFile(dir.File("out/nested.txt"));
  std::size_t at = 0;
  for (const std::string& cellText : texts) {
    SCOPED_TRACE(cellText);
    EXPECT_EQ(CountOf(text, cellText), 1) << text << rtf;
    const std::size_t found = text.find(cellText);
    EXPECT_GE(found, at) << text;
    if (found != std::string::npos) at = found;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, NestedTableRTFPeer, ::testing::Values(2, 3));

}  // namespace
}  // namespace zt
