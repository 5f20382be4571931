/*
 * Gathers records in body_ and leaves both headers to Finish, since the total size, the number of
 * slots and the largest record are known only then. Create and Delete write through Record and
 * keep the slot table in step. A creation record given straight to Record takes no slot here,
 * though a player would give it one, so such records belong in Create.
 */
#include "platform/metafile/wmf_writer.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

void Put16(std::vector<Byte>& out, Word v) {
  out.push_back(static_cast<Byte>(v & 0xFF));
  out.push_back(static_cast<Byte>(v >> 8));
}

void Put32(std::vector<Byte>& out, std::uint32_t v) {
  Put16(out, static_cast<Word>(v & 0xFFFF));
  Put16(out, static_cast<Word>(v >> 16));
}

}  // namespace

TWmfParams& TWmfParams::Add(std::int32_t word) {
  Put16(data_, static_cast<Word>(word & 0xFFFF));
  return *this;
}

TWmfParams& TWmfParams::Add32(std::uint32_t value) {
  Put32(data_, value);
  return *this;
}

TWmfParams& TWmfParams::Bytes(std::span<const Byte> bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  if (data_.size() % 2) data_.push_back(0);
  return *this;
}

void TWmfWriter::Record(Word function, std::span<const Byte> params) {
  // Three words of size and function, then the parameters rounded up: 5 bytes make 3 + 3 = 6
  // words, the last byte being a zero.
  const std::size_t words = 3 + (params.size() + 1) / 2;
  Put32(body_, static_cast<std::uint32_t>(words));
  Put16(body_, function);
  body_.insert(body_.end(), params.begin(), params.end());
  if (params.size() % 2) body_.push_back(0);
  maxRecord_ = std::max<std::uint32_t>(maxRecord_, static_cast<std::uint32_t>(words));
  ++records_;
}

std::optional<Word> TWmfWriter::Create(Word function, const TWmfParams& params) {
  std::size_t slot;
  if (!free_.empty()) {
    // The set is ordered, so its first element is the lowest free slot; the table grows only when
    // none is free.
    slot = *free_.begin();
    free_.erase(free_.begin());
  } else {
    if (used_.size() >= kWmfMaxObjectSlots) return std::nullopt;
    slot = used_.size();
    used_.push_back(false);
    generation_.push_back(0);
  }
  used_[slot] = true;
  Record(function, params);
  return static_cast<Word>(slot);
}

bool TWmfWriter::Delete(Word slot) {
  if (!SlotUsed(slot)) return false;
  TWmfParams p;
  p.Add(slot);
  Record(META_DELETEOBJECT, p);
  used_[slot] = false;
  free_.insert(slot);
  ++generation_[slot];
  return true;
}

std::vector<Byte> TWmfWriter::Finish(const WMFPLACEABLEHEADER& placeable) {
  Record(META_EOF, std::span<const Byte>{});
  METAHEADER header;
  header.mtType = 1;
  // Counted from the metafile header on, without the placeable one: with no records but EOF, (18 +
  // 6) / 2 = 12 words.
  header.mtSize = static_cast<std::uint32_t>((sizeof(METAHEADER) + body_.size()) / 2);
  header.mtNoObjects = static_cast<Word>(used_.size());
  header.mtMaxRecord = maxRecord_;
  WMFPLACEABLEHEADER p = placeable;
  p.key = WMF_PLACEABLE_KEY;
  // Computed last, since it covers the key set above.
  p.checksum = WmfPlaceableChecksum(p);
  std::vector<Byte> out(sizeof p + sizeof header + body_.size());
  std::memcpy(out.data(), &p, sizeof p);
  std::memcpy(out.data() + sizeof p, &header, sizeof header);
  if (!body_.empty()) std::memcpy(out.data() + sizeof p + sizeof header, body_.data(), body_.size());
  body_.clear();
  used_.clear();
  free_.clear();
  // Generations start again at 0, so numbers taken before Finish cannot be compared with later
  // ones.
  generation_.clear();
  records_ = 0;
  maxRecord_ = 3;
  return out;
}

}  // namespace platform
