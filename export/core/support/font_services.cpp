#include "export/core/support/font_services.h"

#include <algorithm>
#include <array>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"

namespace ox {
namespace {

constexpr std::array<platform::Byte, 18> kKnownCharsets = {0,   2,   77,  128, 129, 130, 134, 136, 161,
                                                           162, 163, 177, 178, 186, 204, 222, 238, 255};
// A logical font's face name holds 31 units and a terminator.
constexpr std::size_t kFaceNameUnits = 31;

}  // namespace

platform::TSize GetTextExtent(std::u16string_view Text, platform::TFont& Font) {
  platform::TSize size{};
  platform::HDC dc = platform::GetDC(0);
  if (!dc) return size;
  const platform::HGDIOBJ old = platform::SelectObject(dc, Font.Handle());
  platform::GetTextExtentPoint32W(dc, Text.data(), static_cast<int>(Text.size()), &size);
  platform::SelectObject(dc, old);
  platform::ReleaseDC(0, dc);
  return size;
}

double LineHeight(platform::TFont& Font) { return GetTextExtent(u"W", Font).cy; }

void GetFontCharsets(std::u16string_view FaceName, std::vector<platform::Byte>& List) {
  const std::u16string_view name = FaceName.substr(0, std::min(FaceName.size(), kFaceNameUnits));
  for (platform::Byte charset : platform::FontFamilyCharsets(name)) {
    const bool known = std::find(kKnownCharsets.begin(), kKnownCharsets.end(), charset) != kKnownCharsets.end();
    if (known && std::find(List.begin(), List.end(), charset) == List.end()) List.push_back(charset);
  }
}

}  // namespace ox
