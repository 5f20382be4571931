/*
 * Keeps each palette as a vector of entries inside a TPaletteObject. CreatePalette copies the
 * caller's entries into such an object and registers it for a handle; the reading, writing and
 * matching functions then go from the handle through FindPalette to that vector. Its length is
 * fixed at creation, because SetPaletteEntries only overwrites entries in place. A handle that
 * leads to no palette gives 0 or CLR_INVALID.
 */
#include "platform/gdi/palette.h"

#include <algorithm>
#include <limits>

namespace platform {

std::shared_ptr<TPaletteObject> FindPalette(HPALETTE handle) {
  return FindGdiObjectAs<TPaletteObject>(handle, TGdiObjectKind::Palette);
}

std::shared_ptr<TPaletteObject> MakeDefaultPalette() {
  static const Byte kColors[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  std::vector<PALETTEENTRY> entries;
  for (const auto& c : kColors) entries.push_back({c[0], c[1], c[2], 0});
  return std::make_shared<TPaletteObject>(std::move(entries));
}

std::vector<std::uint8_t> MakeLogPalette(const std::vector<PALETTEENTRY>& entries) {
  // Room for at least one entry is kept even for an empty list, so the buffer covers the
  // one-element array that LOGPALETTE declares. Twenty entries take 4 + 80 = 84 bytes.
  std::vector<std::uint8_t> buffer(2 * sizeof(Word) + std::max<std::size_t>(entries.size(), 1) * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<Word>(entries.size());
  std::copy(entries.begin(), entries.end(), lp->palPalEntry);
  return buffer;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return 0;
  std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return RegisterGdiObject(std::make_shared<TPaletteObject>(std::move(entries)));
}

std::uint32_t GetPaletteEntries(HPALETTE handle, std::uint32_t start, std::uint32_t count, PALETTEENTRY* entries) {
  auto p = FindPalette(handle);
  if (!p) return 0;
  auto size = static_cast<std::uint32_t>(p->entries.size());
  // Asking for the size comes before the range test, so `start` and `count` are ignored here.
  if (!entries) return size;
  if (start >= size) return 0;
  // `start` is below `size` by now, so the subtraction cannot wrap. With 20 entries, start 18 and
  // count 5, n is 2.
  std::uint32_t n = std::min(count, size - start);
  std::copy_n(p->entries.begin() + start, n, entries);
  return n;
}

std::uint32_t SetPaletteEntries(HPALETTE handle, std::uint32_t start, std::uint32_t count,
                                const PALETTEENTRY* entries) {
  auto p = FindPalette(handle);
  if (!p || !entries) return 0;
  auto size = static_cast<std::uint32_t>(p->entries.size());
  if (start >= size) return 0;
  std::uint32_t n = std::min(count, size - start);
  std::copy_n(entries, n, p->entries.begin() + start);
  return n;
}

std::uint32_t GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
  auto p = FindPalette(handle);
  if (!p || p->entries.empty()) return CLR_INVALID;
  int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  std::uint32_t best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < p->entries.size(); ++i) {
    const PALETTEENTRY& e = p->entries[i];
    long d = (e.peRed - r) * (e.peRed - r) + (e.peGreen - g) * (e.peGreen - g) + (e.peBlue - b) * (e.peBlue - b);
    // The strict comparison keeps the lowest index when several entries are equally near.
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::uint32_t>(i);
    }
  }
  return best;
}

}  // namespace platform
