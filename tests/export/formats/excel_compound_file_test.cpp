#include <gtest/gtest.h>

#include <set>
#include <string>

#include "export/formats/sheets/compound_file.h"
#include "tests/export/formats/excel_fixture.h"

namespace ox_test {
namespace {

using ox::ToxExcelOLEStream;

struct Built {
  ToxExcelOLEStream ole;
  std::string book;
};

void Build(Built& b, std::size_t size, std::vector<std::string> names = {"Sheet1"}) {
  b.book.assign(size, 'x');
  b.ole.SetExcelStream(&b.book);
  b.ole.SetSheetNames(std::move(names));
  b.ole.MakeExcelStream();
}

// The FAT as the reader sees it: through the header's 109 entries and the DIFAT chain.
std::vector<std::uint32_t> ReadFat(const std::string& file) {
  std::vector<std::uint32_t> fatSectors;
  const std::uint32_t count = Long(file, 44);
  for (std::uint32_t j = 0; j < 109 && fatSectors.size() < count; ++j) fatSectors.push_back(Long(file, 76 + 4 * j));
  std::set<std::uint32_t> seen;
  for (std::uint32_t difat = Long(file, 68); difat != 0xFFFFFFFE && fatSectors.size() < count;) {
    EXPECT_TRUE(seen.insert(difat).second) << "DIFAT loop";
    const std::size_t at = 512u * (difat + 1);
    for (std::uint32_t j = 0; j < 127 && fatSectors.size() < count; ++j) fatSectors.push_back(Long(file, at + 4 * j));
    difat = Long(file, at + 4 * 127);
  }
  std::vector<std::uint32_t> fat;
  for (std::uint32_t sector : fatSectors)
    for (std::uint32_t j = 0; j < 128; ++j) fat.push_back(Long(file, 512u * (sector + 1) + 4 * j));
  return fat;
}

// Sectors of the chain starting at `start`.
std::size_t ChainLength(const std::vector<std::uint32_t>& fat, std::uint32_t start) {
  std::size_t n = 0;
  for (std::uint32_t s = start; s != 0xFFFFFFFE; s = fat.at(s)) {
    if (++n > fat.size()) return 0;
  }
  return n;
}

TEST(ExcelCompoundFile, ReservesWholeSectorsForTheWorkbook) {
  Built a, b, c;
  Build(a, 3000);
  Build(b, 4096);
  Build(c, 5000);
  EXPECT_EQ(a.ole.ExcelStreamSize(), 4096u);
  EXPECT_EQ(b.ole.ExcelStreamSize(), 4608u);
  EXPECT_EQ(c.ole.ExcelStreamSize(), 5120u);
}

TEST(ExcelCompoundFile, ASmallWorkbookHasOneFatSectorAndTheDirectoryAfterIt) {
  Built b;
  Build(b, 3000);
  const std::string& file = b.ole.Stream();
  EXPECT_EQ(file.size(), 13824u);
  EXPECT_EQ(file.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(Long(file, 44), 1u);   // FAT sectors
  EXPECT_EQ(Long(file, 48), 25u);  // directory
  EXPECT_EQ(Long(file, 76), 24u);  // the FAT sector
  EXPECT_EQ(Long(file, 80), 0xFFFFFFFFu);
  EXPECT_EQ(Long(file, 68), 0xFFFFFFFEu);
  const std::vector<std::uint32_t> fat = ReadFat(file);
  EXPECT_EQ(ChainLength(fat, 0), 8u);
  EXPECT_EQ(ChainLength(fat, 8), 8u);
  EXPECT_EQ(ChainLength(fat, 16), 8u);
  EXPECT_EQ(fat[24], 0xFFFFFFFDu);
  EXPECT_EQ(fat[25], 0xFFFFFFFEu);
  EXPECT_EQ(fat[26], 0xFFFFFFFFu);
  const std::size_t dir = 512 * 26;
  EXPECT_EQ(file[dir + 64], 22);
  EXPECT_EQ(Long(file, dir + 128 + 120), 4096u);  // "Book"
  EXPECT_EQ(Long(file, dir + 256 + 116), 8u);
  EXPECT_EQ(Long(file, dir + 384 + 116), 16u);
  EXPECT_EQ(file.substr(512, 3000), b.book);
}

// Beyond 109 FAT sectors (about 7 MB) the DIFAT chain lists the others: every FAT sector is
// found and every sector has an entry.
TEST(ExcelCompoundFile, LargeWorkbooksChainTheirDifatSectors) {
  for (std::size_t size : {std::size_t{7} << 20, std::size_t{8} << 20, std::size_t{17} << 20}) {
    Built b;
    Build(b, size);
    const std::string& file = b.ole.Stream();
    ASSERT_GT(b.ole.BATBlockCount(), 109u) << size;
    ASSERT_GE(b.ole.XBatCount(), 1u);
    const std::vector<std::uint32_t> fat = ReadFat(file);
    const std::size_t sectors = file.size() / 512 - 1;
    ASSERT_GE(fat.size(), sectors);
    EXPECT_EQ(ChainLength(fat, 0), b.ole.ExcelStreamSize() / 512);
    std::size_t fatMarks = 0, difatMarks = 0;
    for (std::size_t k = 0; k < sectors; ++k) {
      fatMarks += fat[k] == 0xFFFFFFFD;
      difatMarks += fat[k] == 0xFFFFFFFC;
    }
    EXPECT_EQ(fatMarks, b.ole.BATBlockCount());
    EXPECT_EQ(difatMarks, b.ole.XBatCount());
    EXPECT_EQ(fat[b.ole.BATCount()], 0xFFFFFFFEu);
    EXPECT_EQ(file.compare(512, b.book.size(), b.book), 0);
  }
}

// Property values start at multiples of 4 and the titles name every worksheet, as readers take them.
TEST(ExcelCompoundFile, PropertySetsAreAlignedAndNameEverySheet) {
  ToxExcelOLEStream ole;
  ole.SetSheetNames({"Sheet1", "Totals", "Q3"});
  for (const std::string& set : {ToxExcelOLEStream::SummaryInformation(), ole.DocumentSummaryInformation()}) {
    const std::uint32_t count = Long(set, 0x34);
    for (std::uint32_t i = 0; i < count; ++i) EXPECT_EQ(Long(set, 0x30 + 8 + 8 * i + 4) % 4, 0u);
    EXPECT_EQ(Long(set, 0x30) % 4, 0u);
    EXPECT_EQ(Long(set, 0x30), set.size() - 0x30);
  }
  // Inside a vector the byte strings follow one another unpadded (readers take a padding byte
  // for the next length); the heading pair's count follows its name the same way.
  const std::string doc = ole.DocumentSummaryInformation();
  EXPECT_NE(doc.find(std::string("\x1E\x10\0\0\x03\0\0\0\x07\0\0\0Sheet1\0\x07\0\0\0Totals\0\x03\0\0\0Q3\0", 37)),
            std::string::npos);
  EXPECT_NE(doc.find(std::string("\x0C\x10\0\0\x02\0\0\0\x1E\0\0\0\x0B\0\0\0Worksheets\0\x03\0\0\0\x03\0\0\0", 35)),
            std::string::npos);
  const std::string summary = ToxExcelOLEStream::SummaryInformation();
  EXPECT_EQ(Long(summary, 0x30), 0xB0u);
}

}  // namespace
}  // namespace ox_test
