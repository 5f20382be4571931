// ToxExcelOLEStream wraps a finished workbook stream into a compound file (version 3, 512-byte
// sectors) holding four directory entries: the root, the workbook stream "Book" and the
// two property-set streams "\005SummaryInformation" and "\005DocumentSummaryInformation".
// No mini stream is used: every stream fills whole sectors and is at least 4096 bytes long.
//
// Sectors, in file order: "Book", SummaryInformation, DocumentSummaryInformation, the DIFAT
// sectors (when the FAT needs more than the 109 sectors the header lists), the FAT sectors,
// the directory sector.
//
// What holds:
// - The FAT has an entry for every sector; DIFAT sectors hold 127 FAT sector numbers each and
//   end in the number of the next DIFAT sector (end of chain in the last), so files of any
//   size stay readable.
// - Every property value starts at a multiple of 4 inside its section; the byte strings inside
//   a vector follow one another without padding.
// - DocumentSummaryInformation names every worksheet of the workbook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ox {

class ToxExcelOLEStream {
 public:
  static constexpr std::uint32_t kSectorSize = 512;
  static constexpr std::uint32_t kMinStreamSize = 4096;

  // The workbook stream (not owned; it must outlive MakeExcelStream) and the names of its
  // worksheets (bytes in the ANSI code page).
  void SetExcelStream(const std::string* stream) { excelStream_ = stream; }
  void SetSheetNames(std::vector<std::string> names) { sheetNames_ = std::move(names); }
  // Builds the compound file into Stream().
  void MakeExcelStream();
  const std::string& Stream() const { return stream_; }

  // The layout of the last MakeExcelStream.
  std::uint32_t BATCount() const { return batCount_; }            // the directory sector
  std::uint32_t BATBlockCount() const { return batBlockCount_; }  // FAT sectors
  std::uint32_t XBatCount() const { return xBatCount_; }          // DIFAT sectors
  std::uint32_t FirstXBatIndex() const { return firstXBatIndex_; }
  std::uint32_t ExcelStreamSize() const { return excelStreamSize_; }

  // The two property sets as written (tests read them).
  static std::string SummaryInformation();
  std::string DocumentSummaryInformation() const;

 private:
  void ComputeLayout();
  void WriteHeader();
  void WriteStreams();
  void WriteTables();
  void PutLong(std::size_t at, std::uint32_t value);

  const std::string* excelStream_ = nullptr;
  std::vector<std::string> sheetNames_;
  std::string stream_;
  std::uint32_t batCount_ = 0, batBlockCount_ = 0, xBatCount_ = 0, firstXBatIndex_ = 0, excelStreamSize_ = 0;
  std::uint32_t summarySize_ = 0, docSummarySize_ = 0;  // bytes reserved, multiples of 512
};

}  // namespace ox
