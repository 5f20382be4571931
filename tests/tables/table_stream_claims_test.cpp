// A table stream's claimed grid costs memory only for the cells its entries make: a small stream
// claiming a huge grid is refused with the format's error, or loads as the few cells it holds,
// without a structure per claimed slot.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/support/peak_memory.h"
#include "tests/tables/table_stream_support.h"
#include "tests/tables/table_test_support.h"

namespace zt::table_test {
namespace {

constexpr double kMemoryBoundMB = 100;

// A carrier whose "C" claims rows x cols and holds entries of the given (colSpan, rowSpan),
// then `padding` bytes after the stream's end (which the size check counts as bytes left).
std::string ClaimingCarrier(Integer rows, Integer cols, const std::vector<std::pair<int, int>>& spans,
                            std::size_t padding) {
  return Carrier([&](platform::TWriter& w) { Cells(w, rows, cols, spans); }) + std::string(padding, '\0');
}

// Loads bytes into a 1 x 1 table; the read error's message ("" when none) and the peak growth.
struct TLoad {
  std::string error;
  std::optional<double> peakMB;
};
TLoad LoadInto(TZTTableItemInfo& t, const std::string& bytes) {
  TLoad load;
  load.peakMB = zt_test::PeakGrowthMB([&] {
    platform::TPointerStream in(bytes);
    try {
      t.LoadFromStream(in);
    } catch (const platform::EReadError& e) {
      load.error = e.what();
    }
  });
  return load;
}

void ExpectBelowBound(const TLoad& load) {
  ASSERT_TRUE(load.peakMB) << "the kernel keeps no resettable peak of the resident set (/proc/self/clear_refs)";
  EXPECT_LT(*load.peakMB, kMemoryBoundMB);
}

// Half a million slots under one merged cell, in 32 KB: one cell, not a cell per slot.
TEST(TableStreamClaims, OneCellOverAHugeGridLoadsAsOneCell) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const TLoad load = LoadInto(t, ClaimingCarrier(1000, 500, {{500, 1000}}, 32 * 1024));
  EXPECT_EQ(load.error, "");
  ExpectBelowBound(load);
  ASSERT_EQ(t.RowCount(), 1000);
  ASSERT_EQ(t.ColCount(), 500);
  ASSERT_NE(t.GetCells(0, 0), nullptr);
  EXPECT_EQ(t.GetCells(0, 0)->ColSpan(), 500);
  EXPECT_EQ(t.GetCells(0, 0)->RowSpan(), 1000);
  EXPECT_EQ(t.GetCells(999, 499), nullptr);
  ExpectSoundGrid(t);
}

// A million rows of one column under one merged cell, in 64 KB: rows cost more than slots.
TEST(TableStreamClaims, ManyRowsForTheBytesAreRefused) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const TLoad load = LoadInto(t, ClaimingCarrier(1000000, 1, {{1, 1000000}}, 64 * 1024));
  EXPECT_EQ(load.error.rfind("Wrong end of cells list: 1000000 rows of 1 cells exceed the", 0), 0u) << load.error;
  ExpectBelowBound(load);
  ExpectSoundGrid(t);
}

// Two million slots claimed by 40 KB: more slots per byte than any table's entries justify.
TEST(TableStreamClaims, TooManySlotsForTheBytesAreRefused) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const TLoad load = LoadInto(t, ClaimingCarrier(2000, 1000, {{1, 1}}, 40 * 1024));
  EXPECT_EQ(load.error.rfind("Wrong end of cells list: 2000 rows of 1000 cells exceed the", 0), 0u) << load.error;
  ExpectBelowBound(load);
  ExpectSoundGrid(t);
}

// The entries stop long before the claimed grid is covered: refused, the table left sound,
// and the claimed slots never made.
TEST(TableStreamClaims, EntriesEndingEarlyLeaveASoundTable) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const TLoad load = LoadInto(t, ClaimingCarrier(1000, 500, {{1, 1}, {2, 3}, {1, 1}}, 32 * 1024));
  EXPECT_EQ(load.error.rfind("Wrong end of cells list: no entry for cell (0,4)", 0), 0u) << load.error;
  ExpectBelowBound(load);
  ExpectSoundGrid(t);
}

// A small table made of one merged cell loads though its few bytes cover many slots each.
TEST(TableStreamClaims, SmallFullyMergedTableLoads) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  const TLoad load = LoadInto(t, ClaimingCarrier(100, 100, {{100, 100}}, 0));
  EXPECT_EQ(load.error, "");
  EXPECT_EQ(t.RowCount(), 100);
  ExpectSoundGrid(t);
}

// Slots covered from above or from the left take no entry.
TEST(TableStreamClaims, CoveredSlotsTakeNoEntry) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 1);
  EXPECT_EQ(LoadInto(t, ClaimingCarrier(3, 3, {{2, 2}, {1, 3}, {2, 1}}, 0)).error, "");
  ExpectSoundGrid(t);
  EXPECT_EQ(Dump(t.Rows()), (std::vector<std::string>{"/2x2 . /3x1", ". . .", "/1x2 . ."}));
}

}  // namespace
}  // namespace zt::table_test
