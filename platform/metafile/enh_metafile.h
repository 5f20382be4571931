// The enhanced metafile behind an HENHMETAFILE: checked, immutable bytes in the device layer's
// handle table, and the original function names over them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/metafile/emf_views.h"

namespace platform {

class TEnhMetaFile : public TGdiObject {
 public:
  // Checks the bytes (header, record chain, every record); keeps the metafile up to its EOF
  // record, with nBytes and nRecords in the header set to what the records are (some producers
  // write them wrong).
  static TEmfResult<std::shared_ptr<const TEnhMetaFile>> FromBytes(std::span<const Byte> bytes);
  static TEmfResult<std::shared_ptr<const TEnhMetaFile>> FromBytes(std::vector<Byte>&& bytes);

  TGdiObjectKind Kind() const override { return TGdiObjectKind::EnhMetaFile; }
  const std::vector<Byte>& Bytes() const { return bytes_; }
  // The header (optional fields 0 when the file has none).
  const ENHMETAHEADER& Header() const { return header_; }
  std::u16string Description() const { return description_; }

 private:
  TEnhMetaFile() = default;
  std::vector<Byte> bytes_;
  ENHMETAHEADER header_{};
  std::u16string description_;
};

// A new handle for checked metafile bytes (the recorder's result); 0 when the bytes are no
// sound metafile, with the reason in `error` when given.
HENHMETAFILE CreateEnhMetaFileHandle(std::span<const Byte> bytes, std::string* error = nullptr);
HENHMETAFILE CreateEnhMetaFileHandle(std::vector<Byte>&& bytes, std::string* error = nullptr);
// The metafile behind a handle, or null.
std::shared_ptr<const TEnhMetaFile> FindEnhMetaFile(HENHMETAFILE handle);

// A handle for a copy of `size` bytes of metafile; 0 when they are no sound metafile.
HENHMETAFILE SetEnhMetaFileBits(std::uint32_t size, const Byte* data);
// Copies the metafile's bytes; with a null buffer returns the size needed, with a buffer too
// small (or a bad handle) 0, else the bytes copied.
std::uint32_t GetEnhMetaFileBits(HENHMETAFILE handle, std::uint32_t size, Byte* buffer);
// Copies up to `size` bytes of the header (ENHMETAHEADER, 108 bytes); with a null header
// returns 108; 0 for a bad handle.
std::uint32_t GetEnhMetaFileHeader(HENHMETAFILE handle, std::uint32_t size, ENHMETAHEADER* header);
// A new handle for the same metafile; with a file name the metafile is also written there
// (0 when that fails).
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE handle, const char* fileName = nullptr);
// Frees the handle; false when it is no metafile handle.
bool DeleteEnhMetaFile(HENHMETAFILE handle);

}  // namespace platform
