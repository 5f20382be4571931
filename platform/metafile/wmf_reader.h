// A bounds-checked reader over a Windows metafile (its bytes from the 18-byte header on): the
// header must be sound (type 1 or 2, 9 header words, version 0x100 or 0x300, a size in words
// that the bytes hold) and every record must lie inside that size, with at least its 3 words
// of size and function. The records end with the first EOF record or exactly at the end of the
// metafile. Parameters are read through TWmfRecord, whose accessors never read past the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/metafile/wmf_records.h"

namespace platform {

struct TWmfRecord {
  Word function = 0;
  std::size_t offset = 0;         // from the start of the metafile
  std::span<const Byte> params;   // the words after the function

  std::size_t Words() const { return params.size() / 2; }
  bool Has(std::size_t words) const { return Words() >= words; }
  // Parameter word i (0 past the end: check Has first).
  Word W(std::size_t i) const;
  std::int16_t S(std::size_t i) const { return static_cast<std::int16_t>(W(i)); }
  // Words i and i + 1 as one 32-bit value, low word first.
  std::uint32_t L(std::size_t i) const { return W(i) | (std::uint32_t{W(i + 1)} << 16); }
  // The parameter bytes from word i on (empty past the end).
  std::span<const Byte> From(std::size_t word) const;
};

class TWmfReader {
 public:
  // `bytes` must outlive the reader. A placeable header in front is not part of the metafile.
  explicit TWmfReader(std::span<const Byte> bytes);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const METAHEADER& Header() const { return header_; }
  std::size_t RecordCount() const { return records_; }

  // Visits the records (EOF excluded) in order until `visit` returns false; nothing when not Ok.
  void ForEachRecord(const std::function<bool(const TWmfRecord&)>& visit) const;

 private:
  std::span<const Byte> bytes_;
  METAHEADER header_{};
  std::size_t end_ = 0;  // where the records end
  std::size_t records_ = 0;
  std::string error_;
};

}  // namespace platform
