// Rows whose cell boundaries lie a little right of the row before's: every row brings boundaries
// of its own, so the grid gains columns with each row and the earlier rows' cells grow over them.
// The imported table, saved in the native format, is kept as a golden file; a big one loads back
// from that format.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/standalone_document.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/support/peak_memory.h"
#include "tests/support/golden_text.h"
#include "tests/support/source_paths.h"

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
                                    zt::source_paths::TestDataDir() + "/rtf_shifting_cells_50_rows.ztf");
}

std::string SavedZTF(TZTStandaloneDocument& doc) {
  platform::TStringStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  return out.DataString();
}

// Most of the big table's slots are covered by merged cells: it loads back in memory that follows
// its cells, not its slots, and saves again to the same bytes.
TEST(RTFImportShiftingCells, SixThousandRowsReloadInLittleMemoryToTheSameBytes) {
  std::string saved;
  {
    TZTStandaloneDocument doc;
    TZTRTFReaderProperties settings;
    ASSERT_EQ(import_test::Import(doc, ShiftingCellsRows(6000), settings), rtf_ec_OK);
    saved = SavedZTF(doc);
  }
  TZTStandaloneDocument loaded;
  const std::optional<double> peakMB = zt_test::PeakGrowthMB([&] {
    platform::TStringStream in(saved);
    platform::TColor color = platform::clNone;
    EXPECT_TRUE(loaded.LoadZTFFromStream(in, color, nullptr, nullptr));
  });
  // About 6 million slots: a cell for each would take gigabytes.
  ASSERT_TRUE(peakMB) << "the kernel keeps no resettable peak of the resident set (/proc/self/clear_refs)";
  EXPECT_LT(*peakMB, 400);
  EXPECT_TRUE(SavedZTF(loaded) == saved) << "the reloaded table saves differently";
}

}  // namespace
}  // namespace zt
