// Reads arbitrary bytes as the comment data of a word-cut note: nothing may be read outside
// them, and a note read from them is written back as the same bytes (a note has one form).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/metafile/word_cut_note.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const Byte> bytes(data, size);
  const std::optional<TWordCutNote> note = WordCutNoteOf(bytes);
  if (!note) return 0;
  const std::vector<Byte> written = WordCutComment(*note);
  if (written.size() != size || !std::equal(written.begin(), written.end(), bytes.begin())) __builtin_trap();
  return 0;
}
