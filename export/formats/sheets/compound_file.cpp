/*
 * Builds an in-memory compound file from a finished workbook stream plus two property sets
 * generated here. MakeExcelStream runs four steps in a fixed order: sizes and sector numbers are
 * settled first, then the header, the stream contents and the allocation tables are written from
 * them. The steps share the layout fields and stream_, whose byte positions all derive from those
 * sector numbers. The free functions append little-endian values to growing strings, while PutLong
 * overwrites bytes already present in stream_.
 */
#include "export/formats/sheets/compound_file.h"

#include <algorithm>
#include <stdexcept>

namespace ox {
namespace {

// kFree is all one bits, so filling a table sector with 0xFF bytes marks each of its entries free.
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                        kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kEntriesPerSector = 128;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kDifatEntriesPerSector = 127;  // the last entry chains to the next sector
constexpr std::uint16_t kCodePage = 1252;

// Rounds up: 129 entries at 128 per sector need 2 sectors, 0 need none. The sum is 64-bit, so
// adding b - 1 cannot wrap for 32-bit arguments; b must not be zero.
std::uint32_t CeilDiv(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

void Long(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Word(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
// Padding counts from the start of s, so it aligns a value in the file only if s itself lands on a
// multiple of 4.
void Pad4(std::string& s) {
  while (s.size() % 4) s += '\0';
}
// A class id given as its text form's byte order (first three groups little-endian).
void Guid(std::string& s, std::uint32_t a, std::uint16_t b, std::uint16_t c, std::initializer_list<std::uint8_t> rest) {
  // Low byte first: 0x00020810 becomes 10 08 02 00.
  Long(s, a);
  Word(s, b);
  Word(s, c);
  for (std::uint8_t byte : rest) s += static_cast<char>(byte);
}

// A property set of one section: the header, then the section of (identifier, value) pairs,
// each value starting at a multiple of 4.
std::string PropertySet(void (*formatId)(std::string&), const std::vector<std::pair<std::uint32_t, std::string>>& props) {
  std::string out;
  Word(out, 0xFFFE);
  Word(out, 0);
  for (std::uint8_t b : {0x05, 0x01, 0x02, 0x00}) out += static_cast<char>(b);
  out.append(16, '\0');
  Long(out, 1);
  formatId(out);
  // The section starts at byte 48: 28 header bytes, the 16 that formatId must append, and these 4.
  Long(out, 0x30);
  std::string values;
  std::vector<std::uint32_t> offsets;
  // Offsets count from the section start, past its size, its pair count and 8 bytes per pair. With
  // 7 properties the first value is at 64; a 6-byte value there is padded to 8, so the second is
  // at 72.
  const std::uint32_t first = 8 + 8 * static_cast<std::uint32_t>(props.size());
  for (const auto& [id, value] : props) {
    offsets.push_back(first + static_cast<std::uint32_t>(values.size()));
    values += value;
    Pad4(values);
  }
  Long(out, first + static_cast<std::uint32_t>(values.size()));
  Long(out, static_cast<std::uint32_t>(props.size()));
  for (std::size_t i = 0; i < props.size(); ++i) {
    Long(out, props[i].first);
    Long(out, offsets[i]);
  }
  return out + values;
}

std::string Typed(std::uint32_t type, const std::string& body) {
  std::string s;
  Long(s, type);
  return s + body;
}
std::string ByteString(const std::string& text) {  // length counts the terminator
  std::string s;
  Long(s, static_cast<std::uint32_t>(text.size() + 1));
  s += text;
  s += '\0';
  return s;
}
std::string FileTime(std::uint64_t t) {
  std::string s;
  Long(s, static_cast<std::uint32_t>(t));
  Long(s, static_cast<std::uint32_t>(t >> 32));
  return s;
}
std::string CodePage() {
  std::string s;
  Word(s, kCodePage);
  return s;
}

}  // namespace

std::string ToxExcelOLEStream::SummaryInformation() {
  std::string author(16, '\0'), application = "Ombrexa VCL";
  // Fifteen bytes plus the zero appended below make the 16 declared in appValue; the two must
  // change together.
  application.resize(15, '\0');
  std::string authorValue;
  Long(authorValue, 16);
  authorValue += author;
  std::string appValue;
  Long(appValue, 16);
  appValue += application + '\0';
  std::string security;
  Long(security, 0);
  return PropertySet([](std::string& s) { Guid(s, 0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}); },
                     {{1, Typed(2, CodePage())},
                      {4, Typed(0x1E, authorValue)},
                      {8, Typed(0, std::string(20, '\0'))},
                      {18, Typed(0x1E, appValue)},
                      {12, Typed(0x40, FileTime(0x01CAAD77BF8ECA00ull))},
                      {13, Typed(0x40, FileTime(0x01CAAD8937B1BB80ull))},
                      {19, Typed(3, std::string(4, '\0'))}});
}

std::string ToxExcelOLEStream::DocumentSummaryInformation() const {
  std::string company;
  Long(company, 12);
  company.append(12, '\0');
  // The elements of a vector follow one another unpadded: readers take a padding byte for the
  // start of the next element (only the whole value is padded to 4).
  std::string titles;
  Long(titles, static_cast<std::uint32_t>(sheetNames_.size()));
  for (const std::string& name : sheetNames_) titles += ByteString(name);
  std::string pairs;
  // Two elements: a heading and the number of names under it. Each carries its own type tag,
  // unlike the titles, which share the one in 0x101E. The number must equal the count that opens
  // titles.
  Long(pairs, 2);
  Long(pairs, 0x1E);
  pairs += ByteString("Worksheets");
  Long(pairs, 3);
  Long(pairs, static_cast<std::uint32_t>(sheetNames_.size()));
  return PropertySet([](std::string& s) { Guid(s, 0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}); },
                     {{1, Typed(2, CodePage())},
                      {15, Typed(0x1E, company)},
                      {11, Typed(0x0B, std::string(4, '\0'))},
                      {16, Typed(0x0B, std::string(4, '\0'))},
                      {13, Typed(0x101E, titles)},
                      {12, Typed(0x100C, pairs)}});
}

void ToxExcelOLEStream::MakeExcelStream() {
  // Checked before anything is touched, so a failed call leaves the previous result and layout
  // intact.
  if (!excelStream_) throw std::logic_error("ToxExcelOLEStream: no workbook stream");
  ComputeLayout();
  WriteHeader();
  WriteStreams();
  WriteTables();
}

void ToxExcelOLEStream::ComputeLayout() {
  // A whole spare sector when the size is already a multiple of 512, as readers expect.
  excelStreamSize_ = std::max<std::uint32_t>(static_cast<std::uint32_t>((excelStream_->size() / kSectorSize + 1) * kSectorSize),
                                             kMinStreamSize);
  const auto reserved = [](std::size_t size) {
    return std::max<std::uint32_t>(CeilDiv(size, kSectorSize) * kSectorSize, kMinStreamSize);
  };
  // The property sets are built here only for their sizes and again in WriteStreams for their
  // bytes, so the sheet names must not change in between.
  summarySize_ = reserved(SummaryInformation().size());
  docSummarySize_ = reserved(DocumentSummaryInformation().size());
  const std::uint32_t streamSectors = (excelStreamSize_ + summarySize_ + docSummarySize_) / kSectorSize;
  // The FAT must cover every sector, its own and the DIFAT's included: grow both until stable.
  std::uint32_t fat = 1, difat = 0;
  // Both counts only grow, so the loop cannot swing between two answers. With 127 stream sectors,
  // one FAT sector gives a total of 129 with the directory, which needs 2; the total is then 130
  // and 2 still suffice.
  for (;;) {
    const std::uint32_t total = streamSectors + difat + fat + 1;
    const std::uint32_t needFat = CeilDiv(total, kEntriesPerSector);
    const std::uint32_t needDifat = needFat > kHeaderDifatEntries ? CeilDiv(needFat - kHeaderDifatEntries, kDifatEntriesPerSector) : 0;
    if (needFat <= fat && needDifat <= difat) break;
    fat = std::max(fat, needFat);
    difat = std::max(difat, needDifat);
  }
  batBlockCount_ = fat;
  xBatCount_ = difat;
  firstXBatIndex_ = difat ? streamSectors : kEndOfChain;
  // Sectors count from 0, so this sum is the number of the directory sector, the last one. Three
  // streams of 8 sectors and one FAT sector give 25.
  batCount_ = streamSectors + difat + fat;
}

// Overwrites in place, so stream_ must already reach at + 4.
void ToxExcelOLEStream::PutLong(std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) stream_[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void ToxExcelOLEStream::WriteHeader() {
  // Discards any earlier file and zeroes the header fields not set below. It has to precede
  // WriteStreams, which keeps these 512 bytes and extends them.
  stream_.assign(kSectorSize, '\0');
  const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  stream_.replace(0, 8, magic, 8);
  const auto word = [this](std::size_t at, std::uint16_t v) {
    stream_[at] = static_cast<char>(v & 0xFF);
    stream_[at + 1] = static_cast<char>(v >> 8);
  };
  word(24, 0x003B);
  word(26, 0x0003);
  word(28, 0xFFFE);
  // The sector size as a power of two: 2 to the 9th is 512, so it must agree with kSectorSize.
  word(30, 0x0009);
  word(32, 0x0006);
  PutLong(44, batBlockCount_);
  PutLong(48, batCount_);
  // Readers look for streams shorter than this in the mini stream, which is why ComputeLayout
  // reserves at least this much for each stream.
  PutLong(56, kMinStreamSize);
  PutLong(60, kEndOfChain);
  PutLong(68, firstXBatIndex_);
  PutLong(72, xBatCount_);
  const std::uint32_t firstFat = batCount_ - batBlockCount_;
  // The 109 slots run from byte 76 to exactly the end of the header; unused ones must read as
  // free.
  for (std::uint32_t j = 0; j < kHeaderDifatEntries; ++j) PutLong(76 + 4 * j, j < batBlockCount_ ? firstFat + j : kFree);
}

void ToxExcelOLEStream::WriteStreams() {
  // Two more than the directory's number: one for the header, one because numbering starts at 0.
  // Directory sector 25 gives 27 * 512 = 13824 bytes.
  stream_.resize(static_cast<std::size_t>(kSectorSize) * (batCount_ + 2), '\0');
  // Each replace removes as many bytes as it inserts, so nothing behind it shifts and the reserved
  // tail stays zero.
  stream_.replace(kSectorSize, excelStream_->size(), *excelStream_);
  const std::string summary = SummaryInformation(), docSummary = DocumentSummaryInformation();
  stream_.replace(kSectorSize + excelStreamSize_, summary.size(), summary);
  stream_.replace(kSectorSize + excelStreamSize_ + summarySize_, docSummary.size(), docSummary);
}

void ToxExcelOLEStream::WriteTables() {
  // Sector 0 follows the header, at byte 512.
  const auto sectorAt = [](std::uint32_t sector) { return static_cast<std::size_t>(kSectorSize) * (sector + 1); };
  const std::uint32_t firstFat = batCount_ - batBlockCount_;
  // DIFAT: the FAT sectors beyond the header's 109, 127 per sector, each sector chaining on.
  if (xBatCount_) {
    stream_.replace(sectorAt(firstXBatIndex_), static_cast<std::size_t>(xBatCount_) * kSectorSize,
                    static_cast<std::size_t>(xBatCount_) * kSectorSize, '\xFF');
    for (std::uint32_t i = kHeaderDifatEntries; i < batBlockCount_; ++i) {
      // FAT sector 109 takes slot 0 of the first DIFAT sector; 236 has slot 127 and so opens the
      // second.
      const std::uint32_t slot = i - kHeaderDifatEntries;
      const std::uint32_t sector = firstXBatIndex_ + slot / kDifatEntriesPerSector;
      PutLong(sectorAt(sector) + 4 * (slot % kDifatEntriesPerSector), firstFat + i);
    }
    for (std::uint32_t k = 0; k < xBatCount_; ++k)
      PutLong(sectorAt(firstXBatIndex_ + k) + 4 * kDifatEntriesPerSector,
              k + 1 < xBatCount_ ? firstXBatIndex_ + k + 1 : kEndOfChain);
  }
  // The directory.
  const std::size_t dir = sectorAt(batCount_);
  const std::uint32_t bookSectors = excelStreamSize_ / kSectorSize, summarySectors = summarySize_ / kSectorSize;
  struct Entry {
    std::u16string name;
    std::uint8_t type;
    std::uint32_t left, right, child, start, size;
  };
  // Left, right and child are indexes into this array. The root points to entry 2, with "Book" on
  // its left and entry 3 on its right, because directory names sort by length first: 4, 19, then
  // 27 characters.
  const Entry entries[] = {
      {u"Root Entry", 5, kFree, kFree, 2, kEndOfChain, 0},
      {u"Book", 2, kFree, kFree, kFree, 0, excelStreamSize_},
      {u"\005SummaryInformation", 2, 1, 3, kFree, bookSectors, summarySize_},
      {u"\005DocumentSummaryInformation", 2, kFree, kFree, kFree, bookSectors + summarySectors, docSummarySize_},
  };
  // Four entries of 128 bytes fill the single directory sector exactly.
  for (std::size_t i = 0; i < 4; ++i) {
    const Entry& e = entries[i];
    const std::size_t at = dir + 128 * i;
    for (std::size_t c = 0; c < e.name.size(); ++c) {
      stream_[at + 2 * c] = static_cast<char>(e.name[c] & 0xFF);
      stream_[at + 2 * c + 1] = static_cast<char>(e.name[c] >> 8);
    }
    // The length is in bytes and counts the two-byte terminator, already zero: "Book" gives 10.
    stream_[at + 64] = static_cast<char>(2 * (e.name.size() + 1));
    stream_[at + 66] = static_cast<char>(e.type);
    stream_[at + 67] = 1;  // black
    PutLong(at + 68, e.left);
    PutLong(at + 72, e.right);
    PutLong(at + 76, e.child);
    PutLong(at + 116, e.start);
    PutLong(at + 120, e.size);
  }
  // Root class id 00020810-0000-0000-C000-000000000046 (an Excel 5 workbook).
  std::string clsid;
  Guid(clsid, 0x00020810, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46});
  stream_.replace(dir + 80, 16, clsid);
  // The FAT: the three stream chains, then the DIFAT, FAT and directory sectors; the rest free.
  stream_.replace(sectorAt(firstFat), static_cast<std::size_t>(batBlockCount_) * kSectorSize,
                  static_cast<std::size_t>(batBlockCount_) * kSectorSize, '\xFF');
  const std::size_t fat = sectorAt(firstFat);
  // The last sector of each stream; 7, 15 and 23 when all three have the minimum size. Reserved
  // sectors past the real data belong to the chains too.
  const std::uint32_t ends[] = {bookSectors - 1, bookSectors + summarySectors - 1,
                                bookSectors + summarySectors + docSummarySize_ / kSectorSize - 1};
  std::uint32_t k = 0;
  // Streams lie back to back, so each sector links to the next one except at the three ends. The
  // same k runs on through the loops below, whose order must match the sector order in the file.
  for (; k <= ends[2]; ++k)
    PutLong(fat + 4 * k, std::find(std::begin(ends), std::end(ends), k) != std::end(ends) ? kEndOfChain : k + 1);
  for (std::uint32_t i = 0; i < xBatCount_; ++i, ++k) PutLong(fat + 4 * k, kDifatSector);
  for (std::uint32_t i = 0; i < batBlockCount_; ++i, ++k) PutLong(fat + 4 * k, kFatSector);
  // The directory is a chain of one sector, and k has now reached batCount_.
  PutLong(fat + 4 * k, kEndOfChain);
}

}  // namespace ox
