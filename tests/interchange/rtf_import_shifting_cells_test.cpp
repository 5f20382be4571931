// Rows whose cell boundaries lie a little right of the row before's: every row brings boundaries
// of its own, so the grid gains columns with each row and the earlier rows' cells grow over them.
// The imported table, saved in the native format, is kept as a golden file.
#include <gtest/gtest.h>

#include <string>

#include "model/standalone_document.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/support/golden_text.h"

namespace zt {
namespace {

std::string ShiftingCellsRows(int rows) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
  for (int i = 0; i < rows; ++i)
    rtf += "\\trowd\\cellx" + std::to_string(1000 + i) + "\\cellx" + std::to_string(3000 + 2 * i) + "\\intbl a" +
           std::to_string(i) + "\\cell b" + std::to_string(i) + "\\cell\\row\n";
  return rtf + "\\pard\\par}";
}

TEST(RTFImportShiftingCells, FiftyRowsImportToTheGoldenTable) {
  TZTStandaloneDocument doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(import_test::Import(doc, ShiftingCellsRows(50), settings), rtf_ec_OK);
  platform::TStringStream out;
  ASSERT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  zt_test::ExpectMatchesGoldenBytes(out.DataString(),
                                    std::string(ZT_TEST_DATA_DIR) + "/rtf_shifting_cells_50_rows.ztf");
}

}  // namespace
}  // namespace zt
