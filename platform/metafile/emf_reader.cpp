/*
 * Checks the header and record chain of an in-memory metafile, then walks its records in stored
 * order. The constructor settles the buffer and runs Read once, leaving the outcome in status_,
 * which Description and ForEachRecord test before touching the bytes. Read also sets end_, the
 * offset just past the EOF record, and later walks rely on it instead of checking sizes again. The
 * contents of single records are checked only during a walk, through ValidateEmfRecord.
 */
#include "platform/metafile/emf_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/metafile/emf_views.h"

namespace platform {

static_assert(std::endian::native == std::endian::little, "metafile records are read in place");

namespace {

std::uint32_t U32At(const Byte* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

std::string EmfRecordError(const TEmfRecord& record, const std::string& what) {
  return std::string(EmfRecordName(record.type)) + " record at offset " + std::to_string(record.offset) + ": " + what;
}

TEmfReader::TEmfReader(std::span<const Byte> bytes) {
  data_ = bytes.data();
  // Records are viewed as structs in place, so the base must be 4-byte aligned; a vector of 32-bit
  // words provides that. The word count rounds up: 90 bytes take 23 words, and Read still gets 90.
  if (reinterpret_cast<std::uintptr_t>(data_) % 4 != 0) {
    copy_.resize((bytes.size() + 3) / 4);
    if (!bytes.empty()) std::memcpy(copy_.data(), bytes.data(), bytes.size());
    data_ = reinterpret_cast<const Byte*>(copy_.data());
  }
  Read(bytes.size());
  // The chain can fail after header_ was filled, so a rejected metafile must not leave its fields
  // behind.
  if (!status_.Ok()) header_ = ENHMETAHEADER{};
}

void TEmfReader::Read(std::size_t size) {
  if (size < kEmfHeaderBaseSize) {
    status_ = TEmfStatus::Fail("the data are too short for a metafile header");
    return;
  }
  const std::uint32_t type = U32At(data_);
  const std::uint32_t nSize = U32At(data_ + 4);
  if (type != EMR_HEADER) {
    status_ = TEmfStatus::Fail("the first record is not a metafile header");
    return;
  }
  if (U32At(data_ + offsetof(ENHMETAHEADER, dSignature)) != ENHMETA_SIGNATURE) {
    status_ = TEmfStatus::Fail("the header has no EMF signature");
    return;
  }
  if (nSize < kEmfHeaderBaseSize || nSize % 4 != 0 || nSize > size) {
    status_ = TEmfStatus::Fail("the header size " + std::to_string(nSize) + " is wrong");
    return;
  }

  // The header fields end where the header record or its description / pixel format starts.
  std::memcpy(static_cast<void*>(&header_), data_, kEmfHeaderBaseSize);
  // Counts the leading bytes that really are header fields; checkBlock lowers it to where a
  // variable block begins.
  std::uint32_t fields = std::min<std::uint32_t>(nSize, sizeof(ENHMETAHEADER));
  // An empty block passes whatever its offset. The 64-bit length keeps offset + length from
  // wrapping. With nSize 200 and a description at 100, fields drops to 100 and szlMicrometers
  // stays 0.
  const auto checkBlock = [&](std::uint32_t offset, std::uint64_t length, const char* what) {
    if (length == 0) return true;
    if (offset < kEmfHeaderBaseSize || offset + length > nSize) {
      status_ = TEmfStatus::Fail(std::string("the header's ") + what + " lies outside the header");
      return false;
    }
    fields = std::min(fields, offset);
    return true;
  };
  if (!checkBlock(header_.offDescription, std::uint64_t{header_.nDescription} * 2, "description")) return;
  if (fields >= kEmfHeaderExtension1Size) {
    std::uint32_t cbPixelFormat = U32At(data_ + offsetof(ENHMETAHEADER, cbPixelFormat));
    std::uint32_t offPixelFormat = U32At(data_ + offsetof(ENHMETAHEADER, offPixelFormat));
    if (!checkBlock(offPixelFormat, cbPixelFormat, "pixel format")) return;
  }
  // Tested again because the pixel format itself may start before byte 100.
  if (fields >= kEmfHeaderExtension1Size) {
    std::memcpy(reinterpret_cast<Byte*>(&header_) + kEmfHeaderBaseSize, data_ + kEmfHeaderBaseSize,
                fields >= sizeof(ENHMETAHEADER) ? sizeof(ENHMETAHEADER) - kEmfHeaderBaseSize
                                                : kEmfHeaderExtension1Size - kEmfHeaderBaseSize);
  }
  headerSize_ = fields;

  // nBytes when it is possible, else everything given.
  const std::size_t limit = header_.nBytes >= nSize && header_.nBytes <= size ? header_.nBytes : size;
  std::size_t pos = 0;
  std::uint32_t count = 0;
  for (;;) {
    // pos never passes limit, since each size is checked against limit - pos, so this subtraction
    // cannot wrap. The minimum size of 8 guarantees progress.
    if (limit - pos < sizeof(EMR)) {
      status_ = TEmfStatus::Fail("the metafile ends without an EOF record", pos);
      return;
    }
    TEmfRecord record{U32At(data_ + pos), U32At(data_ + pos + 4), pos, data_ + pos};
    if (record.size < sizeof(EMR) || record.size % 4 != 0) {
      status_ = TEmfStatus::Fail(EmfRecordError(record, "the size " + std::to_string(record.size) + " is wrong"), pos);
      return;
    }
    if (record.size > limit - pos) {
      status_ = TEmfStatus::Fail(EmfRecordError(record, "the record extends past the end of the metafile"), pos);
      return;
    }
    if (record.type == EMR_HEADER && pos != 0) {
      status_ = TEmfStatus::Fail(EmfRecordError(record, "a second header"), pos);
      return;
    }
    ++count;
    pos += record.size;
    if (record.type == EMR_EOF) break;
  }
  end_ = pos;
  recordCount_ = count;
}

std::u16string TEmfReader::Description() const {
  if (!Ok() || header_.nDescription == 0) return {};
  std::u16string text(header_.nDescription, u'\0');
  // Read already proved this range lies inside the header. Copying bytes also copes with an odd
  // offset.
  std::memcpy(text.data(), data_ + header_.offDescription, text.size() * 2);
  return text;
}

// A visitor that stops early still yields an Ok status, so callers must note the stop themselves.
TEmfStatus TEmfReader::ForEachRecord(const std::function<bool(const TEmfRecord&)>& visit, bool validate) const {
  if (!Ok()) return status_;
  for (std::size_t pos = 0; pos < end_;) {
    TEmfRecord record{U32At(data_ + pos), U32At(data_ + pos + 4), pos, data_ + pos};
    if (validate) {
      TEmfStatus status = ValidateEmfRecord(record);
      if (!status) return status;
    }
    if (!visit(record)) break;
    pos += record.size;
  }
  return {};
}

TEmfStatus TEmfReader::Validate() const {
  return ForEachRecord([](const TEmfRecord&) { return true; });
}

void EmfMillimetresPerPixel(const ENHMETAHEADER& h, double& x, double& y) {
  // Each axis is worked out alone: 320000 micrometres over 1280 pixels give 0.25 mm.
  auto ratio = [](std::int32_t micrometres, std::int32_t millimetres, std::int32_t pixels) {
    if (pixels <= 0) return 25.4 / 96;
    if (micrometres > 0) return micrometres / 1000.0 / pixels;
    return millimetres > 0 ? double(millimetres) / pixels : 25.4 / 96;
  };
  x = ratio(h.szlMicrometers.cx, h.szlMillimeters.cx, h.szlDevice.cx);
  y = ratio(h.szlMicrometers.cy, h.szlMillimeters.cy, h.szlDevice.cy);
}

TEmfStatus ValidateEnhMetaFile(std::span<const Byte> bytes) { return TEmfReader(bytes).Validate(); }

}  // namespace platform
