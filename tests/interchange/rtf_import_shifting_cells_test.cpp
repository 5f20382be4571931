// Rows whose cell boundaries lie a little right of the row before's: every row brings boundaries
// of its own, so the grid gains columns with each row and the earlier rows' cells grow over them.
// The imported table, saved in the native format, is kept as a golden file; a big one loads back
// from that format. The main cells of such grids, and of drifting rows with merged cells, are
// found alike by every lookup of them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/standalone_document.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/support/peak_memory.h"
#include "tests/support/golden_text.h"
#include "tests/support/source_paths.h"
#include "tests/tables/main_cell_lookups.h"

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

// Rows of `Cells` cells whose boundaries drift by `Drift` twips a row (the k-th boundary by
// Drift x (k + 1)) and whose indent (\trleft) drifts by `Indent`; every `MergePeriod`-th row
// starts a first cell merged down over the next `MergeRows` rows (\clvmgf, \clvmrg), and every
// `JoinPeriod`-th row joins its first two cells (\clmgf, \clmrg). 0: none.
struct TDrift {
  const char* Name;
  int Rows, Cells, Drift, Indent, MergePeriod, MergeRows, JoinPeriod;
};

std::string DriftingRows(const TDrift& d) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n";
  for (int i = 0; i < d.Rows; ++i) {
    rtf += "\\trowd\\trleft" + std::to_string(d.Indent * i);
    const int inMerge = d.MergePeriod > 0 ? i % d.MergePeriod : -1;
    for (int k = 0; k < d.Cells; ++k) {
      if (k == 0 && inMerge == 0) rtf += "\\clvmgf";
      if (k == 0 && inMerge > 0 && inMerge < d.MergeRows) rtf += "\\clvmrg";
      if (d.JoinPeriod > 0 && i % d.JoinPeriod == 0 && k < 2) rtf += k == 0 ? "\\clmgf" : "\\clmrg";
      rtf += "\\cellx" + std::to_string(2000 * (k + 1) + d.Drift * (k + 1) * i);
    }
    rtf += "\\pard\\intbl";
    for (int k = 0; k < d.Cells; ++k) rtf += " c" + std::to_string(i) + "_" + std::to_string(k) + "\\cell";
    rtf += "\\row\n";
  }
  return rtf + "\\pard\\par}";
}

void PrintTo(const TDrift& d, std::ostream* os) { *os << d.Name; }

class RTFImportDriftingRows : public ::testing::TestWithParam<TDrift> {};

// The grid of drifting rows is as wide as the reader lets it grow, nearly every slot covered by a
// merged cell, many from rows above: the lookups made for passes over many slots (pagination and
// painting) answer on every slot and row as the walk of GetMainCell does.
TEST_P(RTFImportDriftingRows, MainCellLookupsAnswerAsTheWalkDoes) {
  const TDrift& d = GetParam();
  TZTStandaloneDocument doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(import_test::Import(doc, DriftingRows(d), settings), rtf_ec_OK);
  auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetItem(0));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RowCount(), d.Rows);
  EXPECT_GT(table->ColCount(), d.Rows / 2);
  EXPECT_EQ(table->Rows().CheckGrid(), std::vector<std::string>{});
  table_test::TMainCellLookupCount count;
  EXPECT_EQ(table_test::FirstMainCellDifference(table->Rows(), 7, &count), "");
  EXPECT_GT(count.FromAbove, d.Rows);
  EXPECT_GT(count.RowsCoveredFromAbove, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, RTFImportDriftingRows,
    ::testing::Values(TDrift{"TwoCellsDriftingRight", 80, 2, 2, 0, 0, 0, 0},
                      TDrift{"IndentDriftingLeft", 60, 3, 3, -5, 0, 0, 0},
                      TDrift{"FirstCellsMergedDownOverDriftingRows", 70, 3, 4, 0, 7, 4, 0},
                      TDrift{"JoinedCellsInDriftingRows", 60, 3, 5, 0, 0, 0, 3},
                      TDrift{"MergedDownAndJoinedIndentDrifting", 60, 4, 3, -4, 5, 3, 4},
                      // Past the grid's 1,024 columns, where later rows take the nearest boundaries.
                      TDrift{"EightCellsPastTheWidestGrid", 150, 8, 2, 0, 11, 3, 0}),
    [](const ::testing::TestParamInfo<TDrift>& info) { return std::string(info.param.Name); });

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
