/*
 * Turns metafile bytes into shared objects and offers handle-based functions on top of them.
 * Creation passes through FromBytes, which validates the data and makes the stored header agree
 * with what was found, before the object is registered for a handle. The other functions first
 * look the handle up and return 0 or false when it is not a metafile.
 */
#include "platform/metafile/enh_metafile.h"

#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace platform {

TEmfResult<std::shared_ptr<const TEnhMetaFile>> TEnhMetaFile::FromBytes(std::span<const Byte> bytes) {
  return FromBytes(std::vector<Byte>(bytes.begin(), bytes.end()));
}

TEmfResult<std::shared_ptr<const TEnhMetaFile>> TEnhMetaFile::FromBytes(std::vector<Byte>&& bytes) {
  TEmfReader reader(bytes);
  if (TEmfStatus status = reader.Validate(); !status) return status;
  std::shared_ptr<TEnhMetaFile> metafile(new TEnhMetaFile());
  // What is needed from the reader is taken before `bytes` is moved below, since the reader works
  // on that vector.
  const std::size_t used = reader.Bytes().size();
  metafile->header_ = reader.Header();
  metafile->header_.nBytes = static_cast<std::uint32_t>(used);
  metafile->header_.nRecords = reader.RecordCount();
  metafile->description_ = reader.Description();
  // The reader's view starts at the first byte; anything past the last record is dropped.
  metafile->bytes_ = std::move(bytes);
  metafile->bytes_.resize(used);
  // Writes the corrected totals into the raw bytes too, so both copies of the header agree. If the
  // last record ends at 960 of 1000 bytes, nBytes becomes 960.
  std::memcpy(metafile->bytes_.data() + offsetof(ENHMETAHEADER, nBytes), &metafile->header_.nBytes, 4);
  std::memcpy(metafile->bytes_.data() + offsetof(ENHMETAHEADER, nRecords), &metafile->header_.nRecords, 4);
  return std::shared_ptr<const TEnhMetaFile>(std::move(metafile));
}

HENHMETAFILE CreateEnhMetaFileHandle(std::span<const Byte> bytes, std::string* error) {
  return CreateEnhMetaFileHandle(std::vector<Byte>(bytes.begin(), bytes.end()), error);
}

HENHMETAFILE CreateEnhMetaFileHandle(std::vector<Byte>&& bytes, std::string* error) {
  auto result = TEnhMetaFile::FromBytes(std::move(bytes));
  if (!result) {
    if (error) *error = result.Error();
    return 0;
  }
  return RegisterGdiObject(std::const_pointer_cast<TEnhMetaFile>(*result));
}

std::shared_ptr<const TEnhMetaFile> FindEnhMetaFile(HENHMETAFILE handle) {
  return FindGdiObjectAs<TEnhMetaFile>(handle, TGdiObjectKind::EnhMetaFile);
}

HENHMETAFILE SetEnhMetaFileBits(std::uint32_t size, const Byte* data) {
  if (data == nullptr) return 0;
  return CreateEnhMetaFileHandle(std::span<const Byte>(data, size));
}

std::uint32_t GetEnhMetaFileBits(HENHMETAFILE handle, std::uint32_t size, Byte* buffer) {
  std::shared_ptr<const TEnhMetaFile> metafile = FindEnhMetaFile(handle);
  if (!metafile) return 0;
  const auto total = static_cast<std::uint32_t>(metafile->Bytes().size());
  // A null buffer asks for the size needed. A buffer that is too small gets nothing, not a partial
  // copy.
  if (buffer == nullptr) return total;
  if (size < total) return 0;
  std::memcpy(buffer, metafile->Bytes().data(), total);
  return total;
}

std::uint32_t GetEnhMetaFileHeader(HENHMETAFILE handle, std::uint32_t size, ENHMETAHEADER* header) {
  std::shared_ptr<const TEnhMetaFile> metafile = FindEnhMetaFile(handle);
  if (!metafile) return 0;
  if (header == nullptr) return sizeof(ENHMETAHEADER);
  // Unlike the bits, the header may be copied in part, so a caller with a shorter header structure
  // gets its leading fields.
  const std::uint32_t count = std::min<std::uint32_t>(size, sizeof(ENHMETAHEADER));
  std::memcpy(header, &metafile->Header(), count);
  return count;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE handle, const char* fileName) {
  std::shared_ptr<const TEnhMetaFile> metafile = FindEnhMetaFile(handle);
  if (!metafile) return 0;
  if (fileName != nullptr) {
    // The file is written before registering, so a failed write leaves no new handle behind.
    try {
      const std::vector<Byte>& bytes = metafile->Bytes();
      WriteFileReplacing(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Exception&) {
      return 0;
    }
  }
  // The new handle shares the same object instead of duplicating its bytes.
  return RegisterGdiObject(std::const_pointer_cast<TEnhMetaFile>(metafile));
}

bool DeleteEnhMetaFile(HENHMETAFILE handle) {
  // DeleteObject is not specific to metafiles, so the kind is checked first to keep other GDI
  // objects from being deleted here.
  if (!FindEnhMetaFile(handle)) return false;
  return DeleteObject(handle);
}

}  // namespace platform
