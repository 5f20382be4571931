// Builds a Windows metafile record by record: parameters are 16-bit words (32-bit values as
// two words, low first), byte strings are padded to a whole word. The writer keeps the object
// table as a player will: every creation record takes the lowest free slot, DELETEOBJECT frees
// it. Finish() appends EOF and puts the placeable header and the metafile header in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/metafile/wmf_records.h"

namespace platform {

// The parameters of one record.
class TWmfParams {
 public:
  TWmfParams& Add(std::int32_t word);  // one word (the low 16 bits)
  TWmfParams& Add32(std::uint32_t value);
  TWmfParams& Bytes(std::span<const Byte> bytes);  // padded to a word
  const std::vector<Byte>& Data() const { return data_; }

 private:
  std::vector<Byte> data_;
};

class TWmfWriter {
 public:
  void Record(Word function, const TWmfParams& params) { Record(function, params.Data()); }
  void Record(Word function, std::span<const Byte> params);
  // A creation record: the slot the object takes, or nothing (and no record) when the table is
  // full.
  std::optional<Word> Create(Word function, const TWmfParams& params);
  // DELETEOBJECT for a slot in use; false for a free slot.
  bool Delete(Word slot);
  bool SlotUsed(Word slot) const { return slot < used_.size() && used_[slot]; }
  // Counts deletions of the slot: a slot with the same number holds the same object.
  std::uint32_t Generation(Word slot) const { return slot < generation_.size() ? generation_[slot] : 0; }

  std::size_t RecordCount() const { return records_; }
  // Appends EOF and returns header + records; the writer is empty afterwards.
  std::vector<Byte> Finish(const WMFPLACEABLEHEADER& placeable);

 private:
  std::vector<Byte> body_;
  std::vector<bool> used_;
  std::set<std::size_t> free_;  // freed slots below used_.size()
  std::vector<std::uint32_t> generation_;
  std::uint32_t maxRecord_ = 3;
  std::size_t records_ = 0;
};

}  // namespace platform
