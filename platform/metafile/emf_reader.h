// A bounds-checked reader over the bytes of an enhanced metafile: it checks the header and the
// chain of records (sizes at least 8 and multiples of 4, every record inside the metafile, the
// header first and an EOF record last) once, then hands out the records in order. Bad bytes
// give an error message, never a crash or an exception.
//
// The extent of the metafile: the header's nBytes when it is possible (at least the header,
// at most the bytes given); otherwise (0, too small, or more than there is, as some producers
// write) the bytes given. Either way the records must end with an EOF record inside that
// extent; the metafile is what lies up to the end of that EOF record, and bytes after it are
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/metafile/emf_records.h"

namespace platform {

// The outcome of a check: an empty error means fine.
struct TEmfStatus {
  std::string error;
  std::size_t offset = 0;  // where in the metafile the fault is

  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }
  static TEmfStatus Fail(std::string message, std::size_t offset = 0) { return {std::move(message), offset}; }
};

// One record of a metafile as it lies in the reader's buffer.
struct TEmfRecord {
  std::uint32_t type = 0;
  std::uint32_t size = 0;    // bytes, at least 8, a multiple of 4
  std::size_t offset = 0;    // from the start of the metafile
  const Byte* data = nullptr;  // `size` bytes, 4-byte aligned

  std::span<const Byte> Bytes() const { return {data, size}; }
  // The record's fixed part as T, or null when the record is shorter than T.
  template <class T>
  const T* As() const {
    return size >= sizeof(T) ? reinterpret_cast<const T*>(data) : nullptr;
  }
};

class TEmfReader {
 public:
  // Reads `bytes`, which must outlive the reader (they are copied only when they are not
  // 4-byte aligned).
  explicit TEmfReader(std::span<const Byte> bytes);
  TEmfReader(const TEmfReader&) = delete;
  TEmfReader& operator=(const TEmfReader&) = delete;

  // Whether the header and the record chain are sound; the error otherwise.
  bool Ok() const { return status_.Ok(); }
  const TEmfStatus& Status() const { return status_; }

  // The header with the optional fields 0 when the header does not have them (all zero when
  // the bytes are no metafile).
  const ENHMETAHEADER& Header() const { return header_; }
  // The description ("app\0title\0\0"), empty when there is none.
  std::u16string Description() const;
  // The metafile from its header to the end of its EOF record (empty when not Ok).
  std::span<const Byte> Bytes() const { return {data_, ok_size()}; }
  // Records from the header to EOF, both included.
  std::uint32_t RecordCount() const { return recordCount_; }

  // Visits the records in order, header first, EOF last, until `visit` returns false. With
  // `validate` each record passes ValidateEmfRecord before it is visited; a bad one ends the
  // walk with its error (the records before it were visited).
  TEmfStatus ForEachRecord(const std::function<bool(const TEmfRecord&)>& visit, bool validate = true) const;
  // The header, the chain and every record's own check.
  TEmfStatus Validate() const;

 private:
  std::size_t ok_size() const { return status_.Ok() ? end_ : 0; }
  void Read(std::size_t size);

  std::vector<std::uint32_t> copy_;
  const Byte* data_ = nullptr;
  std::size_t end_ = 0;
  TEmfStatus status_;
  ENHMETAHEADER header_{};
  std::uint32_t headerSize_ = 0;
  std::uint32_t recordCount_ = 0;
};

// Checks a whole metafile (TEmfReader::Validate).
// Millimetres per reference-device pixel: from the micrometre size when the header has it,
// else the millimetre size; 25.4 / 96 when the header names no device.
void EmfMillimetresPerPixel(const ENHMETAHEADER& header, double& x, double& y);

TEmfStatus ValidateEnhMetaFile(std::span<const Byte> bytes);

// "EMR_EXTTEXTOUTW record at offset 200: <what>".
std::string EmfRecordError(const TEmfRecord& record, const std::string& what);

}  // namespace platform
