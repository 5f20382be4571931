// Reads arbitrary bytes as a CFF font program the way the PDF writer embeds one: its facts and a
// subset. A program the reader refuses gives an error; a subset it makes is read back as a
// program of the same glyph count, and nothing reads outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/cff_subset.h"

using namespace ox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view cff(reinterpret_cast<const char*>(data), size);
  std::string error;
  TCffFacts facts;
  if (!ReadCffFacts(cff, facts, error)) return 0;
  std::vector<std::uint16_t> used = {1, 2, 3};
  if (facts.glyphCount > 0) used.push_back(static_cast<std::uint16_t>(facts.glyphCount - 1));
  std::string subset;
  if (!SubsetCffFont(cff, used, subset, error)) return 0;
  TCffFacts again;
  if (!ReadCffFacts(subset, again, error) || again.glyphCount != facts.glyphCount) __builtin_trap();
  return 0;
}
