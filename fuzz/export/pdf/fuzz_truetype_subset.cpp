// Reads arbitrary bytes as a TrueType font (or collection) the way the PDF writer embeds one:
// the character map, the collection member, the member as a font of its own and a subset. A
// font the reader refuses gives an error; whatever it accepts comes out as whole 32-bit words,
// and nothing reads outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/pdf/truetype_subset.h"

using namespace ox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view font(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::uint32_t offset = 0;
  if (const auto member = FindCollectionMember(font, size > 16 ? 16 : 0, u"Member Name", error)) offset = *member;
  TTrueTypeCmap cmap;
  if (ReadTrueTypeCmap(font, offset, cmap, error) && cmap.size() > 0x20000) __builtin_trap();
  std::vector<std::uint16_t> used = {0, 1, 2, 3};
  for (const auto& [code, glyph] : cmap)
    if (used.size() < 64) used.push_back(glyph);
  std::string out;
  if (ExtractTrueTypeFont(font, offset, out, error) && out.size() % 4 != 0) __builtin_trap();
  out.clear();
  if (SubsetTrueTypeFont(font, offset, used, out, error) && out.size() % 4 != 0) __builtin_trap();
  return 0;
}
