/*
 * Goes over the records twice. The constructor checks the header and the length of every record up
 * to the end and notes in end_ where they stop; ForEachRecord then walks the same bytes without
 * checking lengths again, relying on that first pass. A failed check leaves a message in error_,
 * which is what Ok() tests.
 */
#include "platform/metafile/wmf_reader.h"

#include <cstring>

namespace platform {

namespace {

Word Word16(const Byte* p) { return static_cast<Word>(p[0] | (p[1] << 8)); }
std::uint32_t Word32(const Byte* p) { return Word16(p) | (std::uint32_t{Word16(p + 2)} << 16); }

}  // namespace

Word TWmfRecord::W(std::size_t i) const { return i < Words() ? Word16(params.data() + 2 * i) : 0; }

std::span<const Byte> TWmfRecord::From(std::size_t word) const {
  return word < Words() ? params.subspan(2 * word) : std::span<const Byte>{};
}

TWmfReader::TWmfReader(std::span<const Byte> bytes) : bytes_(bytes) {
  if (bytes.size() < sizeof(METAHEADER)) {
    error_ = "shorter than a metafile header";
    return;
  }
  std::memcpy(&header_, bytes.data(), sizeof header_);
  if ((header_.mtType != 1 && header_.mtType != 2) || header_.mtHeaderSize != 9 ||
      (header_.mtVersion != 0x100 && header_.mtVersion != 0x300)) {
    error_ = "no metafile header";
    return;
  }
  const std::uint64_t size = std::uint64_t{header_.mtSize} * 2;
  if (size < sizeof(METAHEADER) || size > bytes.size()) {
    error_ = "the header's size does not match the bytes";
    return;
  }
  std::size_t pos = sizeof(METAHEADER);
  while (pos < size) {
    if (size - pos < 6) {
      error_ = "a record cut short at offset " + std::to_string(pos);
      return;
    }
    // Widened before doubling, since 0x80000000 words would wrap to 0 bytes in 32 bits.
    const std::uint64_t length = std::uint64_t{Word32(bytes.data() + pos)} * 2;
    const Word function = Word16(bytes.data() + pos + 4);
    // The lower bound also keeps the loop moving: a length of 0 would leave pos where it is.
    if (length < 6 || length > size - pos) {
      error_ = "a record outside the metafile at offset " + std::to_string(pos);
      return;
    }
    // The EOF record is not counted, and end_ is left at its start.
    if (function == META_EOF) break;
    pos += static_cast<std::size_t>(length);
    ++records_;
  }
  end_ = pos;
}

void TWmfReader::ForEachRecord(const std::function<bool(const TWmfRecord&)>& visit) const {
  if (!Ok()) return;
  std::size_t pos = sizeof(METAHEADER);
  while (pos < end_) {
    const std::size_t length = static_cast<std::size_t>(Word32(bytes_.data() + pos)) * 2;
    TWmfRecord r;
    r.function = Word16(bytes_.data() + pos + 4);
    r.offset = pos;
    // The subtraction cannot wrap, because the constructor refused lengths below 6.
    r.params = bytes_.subspan(pos + 6, length - 6);
    if (!visit(r)) return;
    pos += length;
  }
}

}  // namespace platform
